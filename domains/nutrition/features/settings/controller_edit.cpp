// The settings controller's loads, edits and energy preview.
#include <chrono>
#include <regex>
#include <utility>

#include "domains/nutrition/features/settings/controller.hpp"
#include "domains/nutrition/features/settings/draft.hpp"
#include "domains/nutrition/local_date.hpp"
#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::settings::controller {

namespace {

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// These keys are stored as text. Any other key except the date and the strength switch is stored
// as a number when the value reads as one.
bool isTextKey(const std::string& key) {
  return key == "calc_mode_code" || key == "sex_code" || key == "activity_model_code" || key == "goal_code" ||
         key == "strength_distribution_mode" || endsWith(key, "_basis_code");
}

bool isTargetKey(const std::string& key) {
  for (const char* target : draft::targetKeys) {
    if (key == target) return true;
  }
  return false;
}

// Tells edits that can move the energy target from those that only redistribute it. "_g" is sought
// anywhere in the key, so "protein_g" and "protein_g_per_kg" ask for no preview, while "weight_kg"
// does, since it holds "_kg" and not "_g".
bool asksPreview(const std::string& key) {
  return key != "calc_mode_code" && key != "target_kcal" && key.find("_g") == std::string::npos &&
         !endsWith(key, "_basis_code");
}

// Only a day of the calendar written "%Y-%m-%d".
bool isCalendarDate(const std::string& text) {
  static const std::regex form("^(\\d{4})-(\\d{2})-(\\d{2})$");
  std::smatch match;
  if (!std::regex_match(text, match, form)) return false;
  namespace chrono = std::chrono;
  // The pattern admits digits only, so `stoi` has nothing to reject here. `ok` then refuses what
  // the pattern lets through: "2023-02-29" matches it but is no day of the calendar.
  const chrono::year_month_day day{chrono::year{std::stoi(match[1])},
                                   chrono::month{static_cast<unsigned>(std::stoi(match[2]))},
                                   chrono::day{static_cast<unsigned>(std::stoi(match[3]))}};
  return day.ok();
}

// Until a load fills it the draft holds nothing but today's date, which is why readers elsewhere
// pass a default for the other keys.
Json initialDraft() { return {{"date", local_date::today()}}; }

}  // namespace

// One request and the callbacks waiting for it. The object's address also serves as its identity:
// an answer is current only while `load_` still points to the same object.
struct Controller::Load {
  std::vector<Callback> waiters;
};

// The callbacks are stored inside the controller itself, so they hold it weakly; a shared pointer
// in them would form a cycle and the controller would never be destroyed. The constructor is
// private, hence `new` in place of `make_shared`.
std::shared_ptr<Controller> Controller::create(Options options) {
  if (!options.service) throw Error("nutrition service is required");
  if (!options.invalidate) throw Error("invalidate callback is required");
  std::shared_ptr<Controller> controller(new Controller(std::move(options)));
  std::weak_ptr<Controller> weak = controller;
  auto bind = [weak](void (Controller::*method)()) {
    return [weak, method] {
      if (auto self = weak.lock()) ((*self).*method)();
    };
  };
  controller->ui.load = [weak] {
    if (auto self = weak.lock()) self->load(nullptr);
  };
  controller->ui.change = [weak](const std::string& key, const Json& value) {
    if (auto self = weak.lock()) self->change(key, value);
  };
  controller->ui.week = [weak](int day, const Json& value) {
    if (auto self = weak.lock()) self->week(day, value);
  };
  controller->ui.weight = bind(&Controller::saveWeight);
  controller->ui.energy = bind(&Controller::saveEnergy);
  controller->ui.targets = bind(&Controller::saveTargets);
  controller->ui.cancelWeight = bind(&Controller::cancelWeight);
  controller->ui.cancelEnergy = bind(&Controller::cancelEnergy);
  controller->ui.cancelTargets = bind(&Controller::cancelTargets);
  return controller;
}

Controller::Controller(Options options) : options_(std::move(options)) { state.draft = initialDraft(); }

Controller::~Controller() { engine::runtime().cancelTimer(state.previewTimer); }

// The epoch is taken when the answer is wrapped, not when it arrives. A request sent in epoch 3 is
// dropped once `reset` has made it 4, even if the controller is busy with the same date again.
std::function<void(RequestResult)> Controller::current(std::function<void(Controller&, RequestResult)> then) {
  std::weak_ptr<Controller> weak = weak_from_this();
  return [weak, epoch = epoch_, then = std::move(then)](RequestResult result) {
    auto self = weak.lock();
    if (!self || !self->alive() || self->epoch_ != epoch) return;
    then(*self, std::move(result));
  };
}

void Controller::prepare(Callback callback) {
  if (state.status == LoadStatus::ready) {
    if (callback) callback(net::request_result::answeredFromCache());
    return;
  }
  load(std::move(callback));
}

void Controller::refresh(Callback callback) { load(std::move(callback)); }

// Joins a running load. A change of date and the end of a save call `startLoad` directly instead,
// because there the running answer would be of the wrong date or too old.
void Controller::load(Callback callback) {
  if (state.status != LoadStatus::loading || !load_) startLoad();
  if (callback) load_->waiters.push_back(std::move(callback));
}

void Controller::startLoad() {
  state.status = LoadStatus::loading;
  auto running = std::make_shared<Load>();
  load_ = running;
  std::weak_ptr<Controller> weak = weak_from_this();
  const std::string date = state.draft.value("date", "");
  // The answer does not go through `current`, because a superseded load must still call its
  // waiters. It keeps its own `running` object, so that list survives when `load_` moves on to a
  // newer load.
  options_.service->loadNutritionSettings(date, [weak, running, epoch = epoch_](RequestResult result) {
    auto self = weak.lock();
    if (!self || !self->alive()) return;
    const bool isCurrent = self->epoch_ == epoch && self->load_ == running;
    if (isCurrent) {
      self->load_.reset();
      if (result.ok) {
        self->state.status = LoadStatus::ready;
        self->fill(result.data.value_or(Json::object()));
      } else {
        self->state.status = LoadStatus::error;
      }
    }
    // The list is emptied and `load_` released before the callbacks run, so a waiter that asks for
    // a refresh starts a new load and does not join the finished one. A redraw is asked for here
    // only when nobody waited.
    auto waiters = std::exchange(running->waiters, {});
    for (auto& waiter : waiters) waiter(result);
    if (waiters.empty() && isCurrent) self->options_.invalidate();
  });
}

// The order matters: the recalculation needs the energy target of this reply, and the baseline
// must be taken after it. Taken before, the derived values would differ from the baseline and a
// fresh page could show unsaved changes.
void Controller::fill(const Json& data) {
  const std::string date = state.draft.value("date", "");
  state.draft = draft::fill(data.is_object() ? data : Json::object(), date);
  state.energyTarget = draft::energyTargetOf(data.value("energy", Json::object()), date);
  recalculate();
  setBaseline();
}

void Controller::setBaseline() {
  state.baseline = state.draft;
  state.baselineEnergyTarget = state.energyTarget;
  state.baselineEnergyFingerprint = draft::energyFingerprint(state.draft);
  state.baselineTargets = draft::targetSnapshot(state.draft);
  state.energyDependencyDirty = false;
  state.targetDependencyDirty = false;
  state.targetManualDirty = false;
  recomputeDirty();
}

// Compares the draft with the baseline block by block. A dependency flag keeps its block dirty
// even when the values are equal, and without a baseline fingerprint the energy block counts as
// dirty.
void Controller::recomputeDirty() {
  const Json& baseline = state.baseline.is_object() ? state.baseline : Json::object();
  state.dirty.weight = draft::differs(state.draft, baseline, draft::weightKeys);
  state.dirty.energy = state.energyDependencyDirty || !state.baselineEnergyFingerprint ||
                       draft::energyFingerprint(state.draft) != *state.baselineEnergyFingerprint;
  state.dirty.targets = state.targetDependencyDirty || draft::differs(state.draft, baseline, draft::targetKeys);
}

void Controller::recalculate() { recalculateTargets(state.draft, state.energyTarget); }

void Controller::restoreTargets() { draft::copyKeys(state.draft, state.baselineTargets, draft::snapshotKeys); }

// Used when edits have brought the energy inputs back to the saved ones: the known target returns
// without a request. Targets changed by hand are kept and recalculated; otherwise the snapshot is
// put back, so no trace of the preview remains.
void Controller::backToBaselineEnergy() {
  cancelPreview();
  state.energyTarget = state.baselineEnergyTarget;
  if (state.targetManualDirty) {
    recalculate();
  } else {
    restoreTargets();
  }
  recomputeDirty();
}

void Controller::change(const std::string& key, const Json& value) {
  if (trainer() && key == "weight_kg") return;
  if (key == "date") {
    // A date that is no day of the calendar, or one that would move a running save, is refused.
    const std::string date = util::text_form::of(value);
    if (state.saving || !isCalendarDate(date)) return;
    state.draft["date"] = date;
    // `startLoad` replaces a load still running for the former date, whose late answer then no
    // longer fills the draft.
    state.status = LoadStatus::idle;
    options_.invalidate();
    startLoad();
    return;
  }
  if (isTargetKey(key)) state.targetManualDirty = true;
  if (key == "strength_enabled") {
    state.draft[key] = value == true;
  } else if (isTextKey(key)) {
    state.draft[key] = util::text_form::of(value);
  } else {
    // Text that does not read as a number stays as typed, so the draft can hold text under a
    // numeric key. Code that needs a number reads it leniently again.
    state.draft[key] = util::lenient_number::read(value).value_or(value);
  }
  // Cuts "_g" off, "protein_g" becoming "protein". The grams per kilogram must follow before the
  // recalculation below, which works from the draft.
  if (key == "protein_g" || key == "fat_g" || key == "carb_g") gramsEntered(state.draft, key.substr(0, key.size() - 2));
  if (key == "goal_code") applyGoalPreset(state.draft);
  applyMinorAgeRule(state.draft);
  const bool preview = asksPreview(key);
  // Checked after the preset and the age rule, since both can rewrite the draft. An input typed
  // and then typed back ends here, with the waiting preview cancelled.
  if (preview && state.baselineEnergyFingerprint &&
      draft::energyFingerprint(state.draft) == *state.baselineEnergyFingerprint) {
    backToBaselineEnergy();
    options_.invalidate();
    return;
  }
  // Works with the last known energy target; the preview brings the new one later and recalculates
  // again.
  recalculate();
  recomputeDirty();
  options_.invalidate();
  if (preview) schedulePreview();
}

// Pads the week to seven entries, so day 7 is written at index 6 whatever was there. Unlike
// `change`, an unreadable value becomes 0. The targets wait for the preview, as the energy target
// is still the old one.
void Controller::week(int day, const Json& value) {
  if (day < 1 || day > 7) return;
  Json& days = state.draft["training_week"];
  if (!days.is_array()) days = Json::array();
  while (days.size() < 7) days.push_back(0);
  days[day - 1] = util::lenient_number::read(value).value_or(0);
  if (state.baselineEnergyFingerprint && draft::energyFingerprint(state.draft) == *state.baselineEnergyFingerprint) {
    backToBaselineEnergy();
    options_.invalidate();
    return;
  }
  recomputeDirty();
  options_.invalidate();
  schedulePreview();
}

// Each edit restarts the wait: edits at 0 and 200 ms lead to one request at 450 ms. The generation
// is read after `cancelPreview` has raised it, else this preview would be stale from the start.
void Controller::schedulePreview() {
  cancelPreview();
  const long generation = state.previewGeneration;
  std::weak_ptr<Controller> weak = weak_from_this();
  state.previewTimer = engine::runtime().performWithDelay(previewDelayMs, [weak, generation] {
    if (auto self = weak.lock()) {
      self->state.previewTimer = 0;
      self->sendPreview(generation);
    }
  });
}

// Stopping the timer prevents a request not yet sent; raising the generation makes the answer to
// one already sent count for nothing. Both are needed.
void Controller::cancelPreview() {
  ++state.previewGeneration;
  engine::runtime().cancelTimer(state.previewTimer);
  state.previewTimer = 0;
}

void Controller::sendPreview(long generation) {
  const std::string date = state.draft.value("date", "");
  options_.service->calculateNutritionEnergy(
      date, draft::energyPayload(state.draft), current([generation, date](Controller& self, RequestResult result) {
        // A failed preview is dropped silently and the last target stays.
        if (self.state.previewGeneration != generation || !result.ok) return;
        self.state.energyTarget = draft::energyTargetOf(result.data.value_or(Json::object()), date);
        self.recalculate();
        self.recomputeDirty();
        self.options_.invalidate();
      }));
}

// The generation is carried over the fresh state so that its numbers do not repeat, and the raised
// epoch cuts off running loads, previews and save steps.
void Controller::reset() {
  cancelPreview();
  ++epoch_;
  load_.reset();
  const long generation = state.previewGeneration;
  state = State{};
  state.draft = initialDraft();
  state.previewGeneration = generation;
}

// Stops the preview only. Loads and saves under way still answer while the controller and its
// owner live.
void Controller::destroy() { cancelPreview(); }

}  // namespace zem::domains::nutrition::features::settings::controller
