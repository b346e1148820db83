#pragma once
// The nutrition targets of one date. First the arithmetic the controller applies to its draft
// in place: grams, grams per kilogram of the body or lean weight and the daily energy target are
// derived from each other by the calculation mode; carbohydrate fills what energy protein and fat
// leave in the energy modes. These make no request and keep no state.
//
// Then the controller of the settings page: it loads the weight, energy and target replies of
// the draft's date (a load asked while one runs joins it), keeps a draft with its baseline per
// block, previews the energy target of unsaved inputs 250 ms after the last edit, and saves as a
// chain (weight, then energy, then targets, then a reload) with one re-read and repeat after a
// revision conflict of the energy or targets step. Answers that arrive after `reset`, after the
// owner is gone or after a newer load change nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/nutrition/load_status.hpp"
#include "domains/nutrition/service.hpp"
#include "engine/json.hpp"
#include "engine/timers.hpp"

namespace zem::domains::nutrition::features::settings::screen { struct BuildContext; }

namespace zem::domains::nutrition::features::settings::controller {

// floor(value x 10^decimals + 0.5) / 10^decimals; a value that is not a number counts as 0.
double rounding(const Json& value, int decimals);

// 1 (Monday) to 7 of a "%Y-%m-%d" text, a day or month past its range rolling over into the next.
std::optional<int> weekdayNumber(const std::string& date);

// The day's entry of the weekly targets, else the calculation's target, else the weekly average.
std::optional<double> weekdayEnergyTarget(const Json& shadow, const Json& result, const std::string& date);

double bodyWeight(const Json& draft);
double leanWeight(const Json& draft);
// "protein", "fat" or "carb": the lean weight on the "lean" basis, else the body weight.
double basisWeight(const Json& draft, const std::string& macro);

void recalculateTargets(Json& draft, std::optional<double> energyTarget);
// After the user typed the macro's grams: the grams per kilogram follow them, unrounded.
void gramsEntered(Json& draft, const std::string& macro);
void applyGoalPreset(Json& draft);
// Under 19 there is no body fat, no daily steps and no strength training in the calculation.
void applyMinorAgeRule(Json& draft);

inline constexpr double previewDelayMs = 250;

using service::Callback;
using service::RequestResult;

struct Dirty {
  bool weight = false;
  bool energy = false;
  bool targets = false;
};

struct State {
  LoadStatus status = LoadStatus::idle;
  Json draft;     // the values shown and edited
  Json baseline;  // as last loaded or saved, block by block; null before a load
  std::optional<double> energyTarget;
  std::optional<double> baselineEnergyTarget;
  std::optional<std::string> baselineEnergyFingerprint;
  Json baselineTargets;
  bool energyDependencyDirty = false;  // a saved weight leaves the energy block to be saved
  bool targetDependencyDirty = false;  // a saved weight leaves the targets block to be saved
  bool targetManualDirty = false;      // the user changed a target since the last load, save or cancel
  Dirty dirty;
  bool saving = false;
  std::string saveError;       // empty: none
  std::string saveErrorBlock;  // "weight", "energy", "targets" or empty
  bool trainerMode = false;
  engine::TimerHandle previewTimer = 0;
  long previewGeneration = 0;
};

struct Options {
  std::shared_ptr<service::Service> service;  // required
  std::function<void()> invalidate;           // required
  std::function<bool()> isAlive;              // default: always
  std::function<bool()> isTrainerMode;        // default: never
  std::function<void()> onWeight;             // after a saved weight, before the energy step
};

// The screen's callbacks.
struct Ui {
  std::function<void()> load;
  std::function<void(const std::string& key, const Json& value)> change;
  std::function<void(int day, const Json& value)> week;
  std::function<void()> weight, energy, targets;
  std::function<void()> cancelWeight, cancelEnergy, cancelTargets;
};

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  // Raises "nutrition service is required" or "invalidate callback is required".
  static std::shared_ptr<Controller> create(Options options);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // {ok, cached} at once while the page is ready, else a load.
  void prepare(Callback callback);
  void refresh(Callback callback);
  void reset();
  void destroy();
  // The page through the settings screen; both first note whether an athlete is viewed.
  double height(double width);
  // From the context the owner gives (theme, width, parent, contentHeight, add, uiImage); the
  // controller adds the screen's callbacks.
  void build(screen::BuildContext context);

  // Edits of the screen.
  void change(const std::string& key, const Json& value);
  void week(int day, const Json& value);
  void saveWeight();
  void saveEnergy();
  void saveTargets();
  void cancelWeight();
  void cancelEnergy();
  void cancelTargets();

  State state;
  Ui ui;

 private:
  struct Load;
  enum class Step { energy, targets };

  explicit Controller(Options options);
  bool alive() const { return !options_.isAlive || options_.isAlive(); }
  bool trainer() const { return options_.isTrainerMode && options_.isTrainerMode(); }
  // Wraps an answer so that it runs only while the owner lives and no reset came between.
  std::function<void(RequestResult)> current(std::function<void(Controller&, RequestResult)> then);

  void load(Callback callback);
  void startLoad();
  void fill(const Json& data);
  void setBaseline();
  void recomputeDirty();
  void recalculate();
  void backToBaselineEnergy();
  void restoreTargets();

  void schedulePreview();
  void cancelPreview();
  void sendPreview(long generation);

  void startChain();
  void runStep(Step step, bool repeated);
  void stepSucceeded(Step step, const RequestResult& result);
  void saveFailed(const std::string& block, const RequestResult& result);
  void endChain();

  Options options_;
  std::shared_ptr<Load> load_;  // the newest load; its waiters are joined while it runs
  long epoch_ = 0;              // grows at every reset
};

}  // namespace zem::domains::nutrition::features::settings::controller
