#pragma once
// Load variants of a week exercise: pairs of repetitions and weight with their estimated
// one-repetition maximum (1RM, Epley), each tagged by how it stands against the exercise's
// progress window, and the automatic choice among them. Also the per-exercise planning data
// (repetition range, weight steps, body-weight flags) built from the training reference when the
// service sends none. Pure functions: no state, no I/O, nothing raised; every number is read
// leniently. The history is only ever read in place, never copied.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/week/model.hpp"
#include "engine/json.hpp"

namespace zem::domains::training::week::variant_model {

namespace tag {
inline constexpr const char* frozen = "frozen";
inline constexpr const char* green = "green";    // inside the window
inline constexpr const char* violet = "violet";  // above it
inline constexpr const char* red = "red";        // below it
}  // namespace tag

inline constexpr const char* unavailableCode = "unavailable";
inline constexpr const char* noHistoryCode = "no_history";
inline constexpr const char* invalidTargetRepCode = "invalid_target_rep";

// Fractions of change of the 1RM per week (0.01 is 1 %).
struct ProgressWindow {
  double minimum = 0.01;
  double maximum = 0.03;
  bool frozen = false;
};

struct Pair {
  double rep = 0;
  double weight = 0;
};

struct Variant {
  double rep = 0;     // including the reserve
  double weight = 0;  // on the bar, without the body-weight share
  double rm = 0;
  std::string tag;
  std::string text;
  bool alternative = false;
  bool currentOnly = false;
  bool autoEligible = false;
  bool forcedProgress = false;
  std::string key;
};

struct VariantList {
  std::vector<Variant> items;
  std::string currentKey;
  std::string selectedKey;
  std::int64_t rir = 0;
  Json meta = Json::object();  // the planning exercise
  double bodyWeight = 0;
  // The rest is set only for a list with a base.
  bool hasBase = false;
  std::optional<Pair> previous;
  double baseRm = 0, minRm = 0, maxRm = 0;
  bool frozen = false;
  double planRm = 0, planRep = 0, planWeight = 0;
  std::optional<std::size_t> forcedProgress;  // position in `items`
  bool weightRangeExhausted = false;
  bool repCeilingReached = false;
};

struct BuildResult {
  std::optional<VariantList> list;  // absent only with "unavailable"
  std::string code;                 // "unavailable", "no_history" or empty
};

struct Target {
  std::optional<Pair> value;
  std::string code;  // "invalid_target_rep" without a value
};

struct OneRmPoint {
  double rm = 0, rep = 0, weight = 0;
};

struct OneRmChoice {
  double rep = 0, weight = 0, rm = 0, score = 0, pairScore = 0;
};

// "12:62.5000"
std::string variantKey(double rep, double weight);

// Epley on the load (the body-weight share of `meta` plus the weight); 0 when either is not above 0.
double estimateOneRm(double reps, double weight, const Json& meta, double bodyWeight);
// group: the cluster to use in separate push/pull/legs mode; absent means the config's entry.
ProgressWindow policy(const Json& config, const std::string& name, const std::optional<std::string>& group);
bool hasStarted(const Json& exercise);
Json planningFromReference(const Json& reference, const Json& config, const Json& week);

BuildResult build(const Json& config, const Json& week, const Json& exercise, const Json& planning);
// mode: "low" takes the lowest green 1RM; anything else the middle one.
std::optional<Variant> selectAutomatic(const VariantList& list, const std::string& mode);
Target target(const Variant& variant, std::int64_t reserve);
// The best set of a failed week, to plan a comeback from; `history` is not read.
std::optional<OneRmPoint> comebackTarget(const Json& history, const model::PlanOutcome& outcome);
std::optional<OneRmChoice> selectForOneRm(const Json& week, const Json& exercise, const Json& planning, double rm,
                                          std::optional<double> refRep, std::optional<double> refWeight);
std::string formatOneRm(double value);
std::string describe(double rep, double weight, std::int64_t reserve, double rm);

struct BestPrevious {
  Pair pair;
  double rm = 0;
};
std::optional<BestPrevious> bestPrevious(const Json& config, const Json& week, const Json& exercise,
                                         const Json& planning);
// "frozen", "new", "progress" or "repeat".
std::string previewDecision(const Json& config, const Json& week, const Json& exercise, const Json& planning);

}  // namespace zem::domains::training::week::variant_model
