#pragma once
// The training week as the service delivers it (`trainings` -> `exercises` -> `sets`) and the
// pure rules every week screen and the planning share: a set's normalised values and signature,
// its effective repetition reserve, the estimated one-repetition maximum (1RM, Epley) of sets,
// previous results and targets, the plan outcome of an exercise, the status numbers the page
// shows, and a saved draft laid over a fresh week. Records stay JSON, so fields this module does
// not know travel on; every value is read leniently (a missing or unreadable number counts as 0,
// an unreadable reserve as none) and no function raises on what it is given.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/json.hpp"

namespace zem::domains::training::week::model {

// Comparisons of 1RM values and of fractions allow this much.
inline constexpr double tolerance = 0.000001;

// The status numbers of the week page (image "st_<n>.png").
namespace status {
inline constexpr int notDone = 1;            // not done, not completely done, or not valid
inline constexpr int progress = 2;           // done completely, above the previous 1RM
inline constexpr int progressElsewhere = 3;  // the same exercise made progress elsewhere this week
inline constexpr int noProgress = 4;         // done completely without progress
inline constexpr int removed = 5;            // removed from the plan
inline constexpr int noTarget = 7;           // the exercise has no target
}  // namespace status

struct SetMetrics {
  double oneRm = 0;    // the set's 1RM less the body-weight part, never below 0
  double percent = 0;  // the weight as a share of the target 1RM less the body-weight part
};

struct ExerciseMetrics {
  double previousOneRm = 0;  // each less the body-weight part, never below 0
  double targetOneRm = 0;
};

struct PlanOutcome {
  bool completed = false;
  bool progress = false;
  bool nonProgressive = false;  // there was a previous 1RM and the target does not exceed it
  bool completedNonProgressive = false;
  bool failed = false;
  double bestRm = 0;  // the started set with the highest 1RM: its 1RM, effective repetitions, weight
  double bestRep = 0;
  double bestWeight = 0;
};

struct AppliedDraft {
  Json week;                    // a copy of the week with the draft's set values laid over it
  Json dirty = Json::object();  // dirty key -> {`base`, `mutation`} (each only when the draft had a text)
};

// The value as a number (0 when none), rounded down and clamped to low..high.
std::int64_t integer(const Json& value, std::int64_t low, std::int64_t high);

// A copy with `rep`, `cheat_rep`, `dropset` whole in 0..999, `weight` rounded half up to one
// decimal in -1000..10000, `rir` whole in 0..4 (removed when it is no number); other fields kept.
Json normalizeSet(const Json& set);
// {"rep":8,"weight":62.5,"cheat_rep":0,"dropset":0,"rir":null} of the normalised set: the
// service compares it to the character.
std::string signature(const Json& set);
// The dirty key of 1-based positions: "1:3:2".
std::string dirtyKey(std::size_t training, std::size_t exercise, std::size_t set);

// `week_code`, else `week_no`, else `week_num`, as text; empty without a week.
std::string weekKey(const Json& week);
bool hasWeek(const Json& week);
bool hasPlan(const Json& config);
// The plan changed for some exercise or set and the change is not applied yet.
bool hasChanges(const Json& week);

// The set's reserve, else the exercise's, else the week's, else 0; whole in 0..4.
std::int64_t effectiveRir(const Json& week, const Json& exercise, const Json& set);
// Drops the exercise's own reserve when it equals (clamped) the old or the new week reserve.
bool normalizePlanningExerciseRir(Json& exercise, std::int64_t oldWeekRir, std::int64_t newWeekRir);

bool setValid(const Json& exercise, const Json& set);
SetMetrics setMetrics(const Json& week, const Json& exercise, const Json& set);
ExerciseMetrics exerciseMetrics(const Json& week, const Json& exercise);
PlanOutcome planOutcome(const Json& week, const Json& exercise);
int setStatus(const Json& week, const Json& exercise, const Json& set);
// Positions from 1.
int exerciseStatus(const Json& week, std::size_t trainingPosition, std::size_t exercisePosition);
// The names of the exercises whose own status is progress: one walk of the week serves the
// status of every card of a drawing.
using ProgressedNames = std::unordered_set<std::string>;
ProgressedNames progressedNames(const Json& week);
int exerciseStatus(const Json& week, std::size_t trainingPosition, std::size_t exercisePosition,
                   const ProgressedNames& progressed);

// The draft counts only for the same week key and the same scope, compared as text (57 and "57"
// are one scope); its entries for sets the week does not have are dropped.
AppliedDraft applyDraft(const Json& week, const Json& draft, const Json& scope);

}  // namespace zem::domains::training::week::model
