// The next-week planning flow of the `week` route: the options record is the flow's root in the
// route's dialog slot, the summary, progress window, exercise settings and target choice records
// point back to it, and the planned week lives in it until the preview's accept uploads it.
#include <algorithm>

#include "src/net/failure_text.hpp"
#include "src/util/record_fields.hpp"
#include "domains/training/week/screen_route.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::training::week::screen_route {
namespace {

using util::record_fields::field;
using util::record_fields::list;
using screen::PlanningOptions;
using screen::PlanningOptionsPtr;
using screen::TargetDialog;
using screen::TargetDialogPtr;

// Moves the next-week planning through its dialogs by swapping what sits in `dialog` and changing
// the root record's `kind`. Starting the flow requests the progress; the load form's build step
// then fills the planned week and turns the same record into the preview. From there the settings,
// target and manual dialogs edit single exercises of that week in place and hand the slot back to
// the root. overlayPlanning draws whatever the slot holds and builds its callbacks. Those
// callbacks hold the route weakly, so an answer or tap that outlives the route does nothing, and
// they change the state first and redraw afterwards.
constexpr double choiceRedrawMs = 100;

// Success needs three things: the request went through, it brought a body, and the body's own "ok"
// is exactly true.
bool replyOk(const net::RequestResult& result) { return result.ok && result.data && field(*result.data, "ok") == Json(true); }

// Takes JSON numbers only: text that reads as a number still gives the fallback. The cast drops
// the fraction, so 2.9 becomes 2, and no range is enforced here.
std::int64_t whole(const Json& value, std::int64_t fallback) {
  auto number = util::lenient_number::readDouble(value);
  return number && value.is_number() ? static_cast<std::int64_t>(*number) : fallback;
}

// Positions count from 1, so 0 is out of range; callers use that by passing 0 for a target without
// a training. The pointer leads into `options.week` and is good only until that week or its arrays
// are replaced.
Json* plannedExercise(PlanningOptions& options, std::size_t training, std::size_t exercise) {
  Json& trainings = options.week["trainings"];
  if (!trainings.is_array() || training < 1 || training > trainings.size()) return nullptr;
  Json& exercises = trainings[training - 1]["exercises"];
  if (!exercises.is_array() || exercise < 1 || exercise > exercises.size()) return nullptr;
  return &exercises[exercise - 1];
}

// Converts the variant for the given reserve and writes repetitions and weight as a pair. When the
// conversion yields no value the exercise keeps its earlier target.
void setTarget(Json& exercise, const variant_model::Variant& variant, std::int64_t reserve) {
  auto chosen = variant_model::target(variant, reserve);
  if (!chosen.value) return;
  exercise["target_rep"] = util::decimal_rounding::jsonNumber(chosen.value->rep);
  exercise["target_weight"] = util::decimal_rounding::jsonNumber(chosen.value->weight);
}

// The exercise's own value, else the planned week's.
const Json& ownOrWeek(const Json& exercise, const Json& week, const char* key) {
  // Only null passes the question on to the week; an own value of 0 is kept as the exercise's
  // choice.
  const Json& own = field(exercise, key);
  return own.is_null() ? field(week, key) : own;
}

// The first key holding a non-empty text wins, in the listed order: with an empty "capt" and a
// "caption" of "Squat" the result is "Squat". Without any such text the name is empty.
std::string planningName(const Json& exercise) {
  for (const char* key : {"capt", "caption", "name"})
    if (field(exercise, key).is_string() && !exercise[key].get<std::string>().empty()) return exercise[key].get<std::string>();
  return {};
}

}  // namespace

// Finds the root from whichever dialog of the flow is open, one step up for most and two for the
// manual target. Null means the slot is empty or holds a dialog outside this flow, which
// overlayPlanning and runProgress both rely on.
PlanningOptionsPtr WeekRoute::planningRoot() const {
  if (auto options = std::dynamic_pointer_cast<PlanningOptions>(dialog)) return options;
  if (auto summary = std::dynamic_pointer_cast<screen::PlanningSummary>(dialog)) return summary->parent;
  if (auto window = std::dynamic_pointer_cast<screen::ProgressWindowDialog>(dialog)) return window->parent;
  if (auto settings = std::dynamic_pointer_cast<screen::PlanningExerciseSettings>(dialog)) return settings->parent;
  // A target dialog can have another kind of parent; the failed cast then yields null and the
  // dialog is not counted as planning.
  auto targetRoot = [](const TargetDialogPtr& target) {
    return target ? std::dynamic_pointer_cast<PlanningOptions>(target->parent) : nullptr;
  };
  if (auto target = std::dynamic_pointer_cast<TargetDialog>(dialog)) return targetRoot(target);
  if (auto manual = std::dynamic_pointer_cast<screen::ManualTargetDialog>(dialog)) return targetRoot(manual->parent);
  return nullptr;
}

// Creates a fresh root each time, so choices of an earlier planning run do not carry over.
void WeekRoute::startPlanning(bool firstWeek) {
  auto options = std::make_shared<PlanningOptions>();
  options->firstWeek = firstWeek;
  const Json& shift = field(week_->week, "rir_shift");
  // A first week starts with reserve 0 whatever the week says. Otherwise the week's own shift is
  // read with the bounds 0 and 4, and a shift that is no number gives 2.
  options->rir = firstWeek ? 0 : shift.is_number() ? model::integer(shift, 0, 4) : 2;
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  // The retry closure is stored inside the record it refers to, so a strong pointer here would
  // make the record own itself and never be freed.
  std::weak_ptr<PlanningOptions> own = options;
  options->retryProgress = [weak, own] {
    auto self = weak.lock();
    auto record = own.lock();
    if (self && record) self->runProgress(record);
  };
  // The slot must be filled before the request starts: runProgress redraws at once, and its reply
  // is dropped when planningRoot() does not find this record.
  dialog = options;
  runProgress(options);
}

// Serves the first load and every retry alike, hence the reset of the earlier error and ready flag
// before asking again.
void WeekRoute::runProgress(const PlanningOptionsPtr& options) {
  options->progressLoading = true;
  options->progressError.reset();
  options->progressReady = false;
  // Shows the loading state before the request is sent.
  redraw();
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  // The reply keeps the record alive but not the route. An answer for a closed flow, or for one
  // started anew with another record, is ignored.
  week_->finalizeProgress([weak, options](net::RequestResult result) {
    auto self = weak.lock();
    // While a dialog of the same flow is open the answer still lands on its root.
    if (!self || self->planningRoot() != options) return;
    options->progressLoading = false;
    if (replyOk(result)) {
      options->summary = field(*result.data, "summary");
      options->progressReady = true;
    } else {
      // Sets still waiting to be saved get the saving message; any other failure is turned into
      // text from its code.
      options->progressError = result.code == "pending_sets" ? webT("main.status.saving") : net::failure_text::orCode(result);
    }
    // Redraws even when a child dialog is on top, since the root's new state shows once that child
    // closes.
    self->redraw();
  });
}

// Builds the load form's handlers. All of them go through one wrapper, so each body can assume a
// living route and record.
screen::PlanningLoadCallbacks WeekRoute::loadCallbacks(const PlanningOptionsPtr& options) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  // Turns a handler taking route and record into a plain callback. The captured record pointer
  // keeps the reference valid during the call, and arguments are passed on by value.
  auto with = [weak, options](auto fn) {
    return [weak, options, fn](auto... args) {
      if (auto self = weak.lock()) fn(*self, *options, args...);
    };
  };
  screen::PlanningLoadCallbacks callbacks;
  // One entry for every control of the form, told apart by name. An unknown name changes nothing
  // but still leads to the delayed redraw.
  callbacks.change = with([weak, options](WeekRoute&, PlanningOptions& record, const std::string& name, const Json& value) {
    if (name == "mode") {
      // Anything but text falls back to "mid", and "mid" has no variation, so both amounts are
      // cleared at once and cannot return when the mode changes again.
      record.mode = value.is_string() ? value.get<std::string>() : "mid";
      if (record.mode == "mid") record.delta = record.size = 0;
    } else if (name == "advanced") {
      record.advanced = value == Json(true);
    } else {
      // Picks the number to change by name. The current value serves as the fallback, so
      // unreadable input leaves it as it was.
      std::int64_t* slot = name == "rir" ? &record.rir : name == "strength" ? &record.strength
                         : name == "delta" ? &record.delta : name == "size" ? &record.size : nullptr;
      if (slot) *slot = whole(value, *slot);
    }
    // The redraw waits a moment after the choice. By then the form may be closed or covered by
    // another dialog, so the slot is checked again when the delay ends.
    engine::runtime().performWithDelay(choiceRedrawMs, [weak, options] {
      auto self = weak.lock();
      if (self && self->dialog == options) self->redraw();
    });
  });
  // Plans the week from the record's choices and turns the form into the preview.
  callbacks.build = with([options](WeekRoute& self, PlanningOptions& record, bool merge) {
    Json planned = self.week_->buildPlanningWeek(record, merge);
    // A null plan leaves the form and any earlier planned week untouched.
    if (planned.is_null()) return;
    // Kept because the preview's accept later sends it together with the week.
    record.merge = merge;
    record.week = std::move(planned);
    // Goes up with each new week here and with each accepted edit below, marking that the content
    // of `week` may have changed.
    ++record.weekRevision;
    // Stored next to the week because applySettings later judges an edited exercise by this
    // configuration and these exercises.
    record.config = self.week_->config;
    record.planningExercises = self.week_->planningExercises;
    record.error.clear();
    // The record stays in the slot; only its kind changes, and the overlay draws the preview
    // instead of the form.
    record.kind = "planning_preview";
    self.redraw();
  });
  callbacks.close = with([options](WeekRoute& self, PlanningOptions&) {
    // Closes only when the form itself is in the slot, so a late tap cannot remove a dialog opened
    // meanwhile.
    if (self.dialog != options) return;
    self.dialog.reset();
    self.redraw();
  });
  callbacks.progressWindow = with([options](WeekRoute& self, PlanningOptions&) {
    auto window = std::make_shared<screen::ProgressWindowDialog>();
    // The parent link is what lets planningRoot() find the flow while this window is open, and
    // what cancel and save return to.
    window->parent = options;
    window->values = self.week_->progressWindow();
    self.dialog = window;
    self.redraw();
  });
  callbacks.repRange = with([](WeekRoute& self, PlanningOptions& record) {
    // The repetition range is another view of the root, not a dialog of its own, so there is no
    // parent to set.
    record.kind = "planning_rep_range";
    self.redraw();
  });
  callbacks.summary = with([options](WeekRoute& self, PlanningOptions& record) {
    auto summary = std::make_shared<screen::PlanningSummary>();
    summary->parent = options;
    // Takes the summary that the last successful progress reply left in the record.
    summary->summary = record.summary;
    self.dialog = summary;
    self.redraw();
  });
  callbacks.retry = with([](WeekRoute&, PlanningOptions& record) {
    if (record.retryProgress) record.retryProgress();
  });
  return callbacks;
}

// Filled by position: first accept with both bounds, then back without them. Both end in the load
// form, and the bounds are stored exactly as the dialog gives them.
screen::RepRangeCallbacks WeekRoute::repRangeCallbacks(const PlanningOptionsPtr& options) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  return {[weak, options](std::int64_t minimum, std::int64_t maximum) {
            auto self = weak.lock();
            if (!self) return;
            options->minRep = minimum;
            options->maxRep = maximum;
            options->kind = "planning_load";
            self->redraw();
          },
          [weak, options] {
            auto self = weak.lock();
            if (!self) return;
            options->kind = "planning_load";
            self->redraw();
          }};
}

// Edits collect in the window's own values and reach the controller only through save, so cancel
// can simply drop the window.
screen::ProgressWindowCallbacks WeekRoute::windowCallbacks(const screen::ProgressWindowDialogPtr& window) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  screen::ProgressWindowCallbacks callbacks;
  callbacks.change = [weak, window](const std::optional<std::string>& key, const Json& value) {
    auto self = weak.lock();
    if (!self) return;
    // A call without a key stores nothing and serves only to redraw.
    if (key) window->values[*key] = value;
    self->redraw();
  };
  callbacks.openRange = [weak, window](const std::string& suffix) {
    auto self = weak.lock();
    if (!self) return;
    // Only notes which range was asked for; drawing it is left to the window's next redraw.
    window->rangeSuffix = suffix;
    self->redraw();
  };
  callbacks.cancel = [weak, window] {
    auto self = weak.lock();
    if (!self || self->dialog != window) return;
    self->dialog = window->parent;
    self->redraw();
  };
  callbacks.save = [weak, window] {
    auto self = weak.lock();
    // One save at a time: further taps are ignored until the reply clears the flag.
    if (!self || window->saving) return;
    window->saving = true;
    window->error.clear();
    self->redraw();
    // The reply may come after the window was cancelled, which is why the handler checks the slot
    // again before changing it.
    self->week_->saveProgressWindow(window->values, [weak, window](net::RequestResult result) {
      auto route = weak.lock();
      if (!route) return;
      // Cleared for success and failure alike, so a failed save can be tried again with the values
      // still in the window.
      window->saving = false;
      if (result.ok) {
        // Returns to the load form only if this window is still open; otherwise the user has moved
        // on and the slot is left alone.
        if (route->dialog == window) route->dialog = window->parent;
      } else {
        window->error = net::failure_text::orCode(result);
      }
      route->redraw();
    });
  };
  return callbacks;
}

// Builds the preview's handlers. Tapping an exercise opens a dialog over a copy of its data, while
// the planned week itself changes only on that dialog's accept.
screen::PreviewCallbacks WeekRoute::previewCallbacks(const PlanningOptionsPtr& options) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  screen::PreviewCallbacks callbacks;
  callbacks.target = [weak, options](std::size_t training, std::size_t exercise) {
    auto self = weak.lock();
    // Null covers both a vanished route and a position that the planned week does not have.
    Json* planned = self ? plannedExercise(*options, training, exercise) : nullptr;
    if (!planned) return;
    auto variants = self->week_->planningVariants(options->week, training, exercise);
    auto target = std::make_shared<TargetDialog>();
    target->kind = "planning_target";
    target->parent = options;
    target->ti = training;
    target->ei = exercise;
    target->exercise = *planned;
    target->name = planningName(*planned);
    // Without a list of variants the dialog still gets enough for a manual choice: the reserve, an
    // empty list of steps and the body weight. With no steps the manual grid offers the single
    // weight 0.
    if (variants.list) {
      target->data = std::move(*variants.list);
    } else {
      const Json& ownRir = field(*planned, "rir");
      // The exercise's own reserve counts if it is a number, then the week's, then 0.
      target->data.rir = whole(ownRir.is_number() ? ownRir : field(options->week, "rir_shift"), 0);
      target->data.meta = {{"steps", Json::array()}};
      target->data.bodyWeight = util::record_fields::number(options->week, "body_weight");
    }
    // Starting on the current plan keeps the dialog's accept button disabled until another row is
    // picked.
    target->selectedKey = target->data.currentKey;
    target->showOther = true;
    // With nothing to list, the manual dialog opens directly, and the flag makes its back button
    // return to the preview instead of an empty list.
    if (target->data.items.empty()) self->dialog = screen::manualTarget(target, true);
    else self->dialog = target;
    self->redraw();
  };
  // Fills a separate record with the values now in force, taken from the exercise or inherited
  // from the week, so that cancel leaves no trace.
  callbacks.settings = [weak, options](std::size_t training, std::size_t exercise) {
    auto self = weak.lock();
    Json* planned = self ? plannedExercise(*options, training, exercise) : nullptr;
    if (!planned) return;
    auto settings = std::make_shared<screen::PlanningExerciseSettings>();
    settings->parent = options;
    settings->ti = training;
    settings->ei = exercise;
    settings->name = planningName(*planned);
    const Json& ownRir = field(*planned, "rir");
    settings->rir = whole(ownRir.is_null() ? field(options->week, "rir_shift") : ownRir, 0);
    const Json& mode = ownOrWeek(*planned, options->week, "mode");
    settings->mode = mode.is_string() ? mode.get<std::string>() : "mid";
    settings->delta = whole(ownOrWeek(*planned, options->week, "delta"), 0);
    // The form's size is stored in the week under "reps_size_pm"; applySettings writes it back
    // under the same key.
    settings->size = whole(ownOrWeek(*planned, options->week, "reps_size_pm"), 0);
    self->dialog = settings;
    self->redraw();
  };
  // The one place in the flow that hands the planned week to applyPlanning.
  callbacks.accept = [weak, options] {
    auto self = weak.lock();
    if (!self) return;
    // Set before the upload and taken back only on failure; after a success the record is finished
    // with.
    options->saving = true;
    options->error.clear();
    self->redraw();
    self->week_->applyPlanning(options->week, options->merge, [weak, options](net::RequestResult result) {
      auto route = weak.lock();
      if (!route) return;
      if (result.ok) {
        // Settings are optional for the route, so the selection is stored only when they exist.
        if (route->options_.settings) route->options_.settings->set("trainingWeekSelection", 1);
        route->scrollOffset = 0;
        // Another dialog may have taken the slot while the upload ran; it is left open.
        if (route->dialog == options) route->dialog.reset();
      } else {
        // The preview stays with the edited week intact, shows the reason and can be accepted
        // again.
        options->saving = false;
        options->error = net::failure_text::orCode(result);
      }
      route->redraw();
    });
  };
  callbacks.back = [weak, options] {
    auto self = weak.lock();
    if (!self || self->dialog != options) return;
    // For a first week, going back ends the flow; otherwise the load form returns with its earlier
    // choices still in the record.
    if (options->firstWeek) self->dialog.reset();
    else options->kind = "planning_load";
    self->redraw();
  };
  // Holds the record weakly too, unlike the other handlers, so keeping this callback does not keep
  // a closed preview alive. It redraws only while the preview is what is shown.
  callbacks.redraw = [weak, shown = std::weak_ptr<PlanningOptions>(options)] {
    auto self = weak.lock();
    auto record = shown.lock();
    if (self && record && self->dialog == record && record->kind == "planning_preview") self->redraw();
  };
  return callbacks;
}

// Works on the settings record alone until accept, which carries the values into the planned week.
screen::ExerciseSettingsCallbacks WeekRoute::settingsCallbacks(const std::shared_ptr<screen::PlanningExerciseSettings>& settings) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  screen::ExerciseSettingsCallbacks callbacks;
  callbacks.change = [weak, settings](const std::string& name, const Json& value) {
    auto self = weak.lock();
    if (!self) return;
    if (name == "mode") {
      settings->mode = value.is_string() ? value.get<std::string>() : "mid";
      // The same rule as in the load form: "mid" has neither delta nor size.
      if (settings->mode == "mid") settings->delta = settings->size = 0;
    } else if (name == "rir") {
      settings->rir = whole(value, settings->rir);
    } else if (name == "delta") {
      settings->delta = whole(value, settings->delta);
    } else if (name == "size") {
      settings->size = whole(value, settings->size);
    }
    self->redraw();
  };
  callbacks.cancel = [weak, settings] {
    auto self = weak.lock();
    if (!self) return;
    self->dialog = settings->parent;
    self->redraw();
  };
  callbacks.accept = [weak, settings] {
    auto self = weak.lock();
    if (!self) return;
    // Must come before the slot changes and the redraw, or the preview would be drawn with the old
    // target.
    applySettings(*self->week_, *settings);
    self->dialog = settings->parent;
    self->redraw();
  };
  return callbacks;
}

// Writes the new settings into the exercise and finds a target that fits them. What the old plan
// meant is read first, then the settings are written, then the variants are computed from the
// changed week; that order matters throughout.
void applySettings(const controller::Controller& week, const screen::PlanningExerciseSettings& settings) {
  PlanningOptions& options = *settings.parent;
  Json* exercise = plannedExercise(options, settings.ti, settings.ei);
  if (!exercise) return;
  // Raised before the early returns below, because the settings are written even when the target
  // stays.
  ++options.weekRevision;
  const Json config = options.config.is_object() ? options.config : Json::object();
  // Has to be taken while the exercise still carries its planned reserve, mode and flags; after
  // the writes below it would judge the new settings.
  const std::string decision =
      variant_model::previewDecision(config, options.week, *exercise, options.planningExercises);
  // This and the reserve may refer into the exercise itself, so their sum is computed before "rir"
  // is overwritten. A target of 8 with reserve 2 gives 10 effective repetitions.
  const Json& targetRep = field(*exercise, "target_rep");
  const Json& reserve = field(*exercise, "rir").is_number() ? field(*exercise, "rir") : field(options.week, "rir_shift");
  const double effectiveTarget = (targetRep.is_number() ? targetRep.get<double>() : 0) +
                                 (reserve.is_number() ? reserve.get<double>() : 0);
  const double weight = util::record_fields::number(*exercise, "target_weight");

  // An empty mode counts as "mid", which forces both amounts to 0 whatever the settings record
  // holds.
  const bool mid = settings.mode.empty() || settings.mode == "mid";
  (*exercise)["rir"] = settings.rir;
  (*exercise)["mode"] = mid ? "mid" : settings.mode;
  (*exercise)["delta"] = mid ? 0 : settings.delta;
  (*exercise)["reps_size_pm"] = mid ? 0 : settings.size;
  // These marks describe the old target and would be wrong for the new one. Two of them are set
  // again below when they apply.
  for (const char* flag : {"carried_target", "skipped_target", "transferred_target", "weight_range_exhausted",
                           "rep_ceiling_reached"})
    exercise->erase(flag);

  // Reads the planned week, which by now contains the new settings.
  auto variants = week.planningVariants(options.week, settings.ti, settings.ei);
  // Without variants or an earlier result there is nothing to derive a target from, so the old one
  // remains beside the new settings.
  if (!variants.list || !variants.list->previous) return;
  const auto& list = *variants.list;
  std::optional<variant_model::Variant> chosen;
  // With 10 effective repetitions and a new reserve of 3 the target becomes 7 at the same weight,
  // and 7 + 3 is again 10. A reserve of 10 or more would leave no repetition, so that case goes on
  // to the search below.
  if (decision == "repeat" && static_cast<double>(list.rir) < effectiveTarget) {
    // The same effective repetitions at the same weight.
    (*exercise)["target_rep"] = util::decimal_rounding::jsonNumber(effectiveTarget - static_cast<double>(list.rir));
    (*exercise)["target_weight"] = util::decimal_rounding::jsonNumber(weight);
    return;
  }
  if (decision == "repeat") {
    // Looks for another pair near the planned 1RM, or the base one when no positive plan exists.
    // If none is found the old target stays.
    if (auto choice = variant_model::selectForOneRm(options.week, *exercise, options.planningExercises,
                                                     list.planRm > 0 ? list.planRm : list.baseRm, effectiveTarget, weight)) {
      chosen.emplace();
      chosen->rep = choice->rep;
      chosen->weight = choice->weight;
    }
  } else {
    // Any decision other than repeating takes the automatic choice, and the marks for exhausted
    // ranges are set only when the decision is to progress.
    chosen = variant_model::selectAutomatic(list, "normal");
    if (decision == "progress") {
      if (list.weightRangeExhausted) (*exercise)["weight_range_exhausted"] = true;
      if (list.repCeilingReached) (*exercise)["rep_ceiling_reached"] = true;
    }
  }
  if (chosen) setTarget(*exercise, *chosen, list.rir);
}

// Handlers for the target dialog inside the planning. Selecting only moves the mark in the dialog;
// accept copies the marked variant into the planned week.
screen::TargetCallbacks WeekRoute::planningTargetCallbacks(const TargetDialogPtr& target) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  // Null when the dialog belongs to something other than the planning; accept and close then do
  // nothing.
  auto options = std::dynamic_pointer_cast<PlanningOptions>(target->parent);
  screen::TargetCallbacks callbacks;
  callbacks.showOther = [weak, target](bool value) {
    if (auto self = weak.lock()) {
      target->showOther = value;
      self->redraw();
    }
  };
  callbacks.select = [weak, target](const std::string& key) {
    if (auto self = weak.lock()) {
      target->selectedKey = key;
      self->redraw();
    }
  };
  callbacks.accept = [weak, target, options] {
    auto self = weak.lock();
    if (!self || !options) return;
    // Only the planned week changes; nothing goes to the service before the preview's accept.
    auto item = std::find_if(target->data.items.begin(), target->data.items.end(),
                             [&](const variant_model::Variant& v) { return v.key == target->selectedKey; });
    Json* exercise = plannedExercise(*options, target->ti.value_or(0), target->ei);
    // A key that matches no row, or an exercise no longer there, leaves the target alone; the
    // dialog still closes to the preview.
    if (item != target->data.items.end() && exercise) setTarget(*exercise, *item, target->data.rir);
    ++options->weekRevision;
    self->dialog = options;
    self->redraw();
  };
  callbacks.close = [weak, options] {
    auto self = weak.lock();
    if (!self || !options) return;
    self->dialog = options;
    self->redraw();
  };
  callbacks.manual = [weak, target] {
    auto self = weak.lock();
    if (!self) return;
    // Opened from the list, so its back button returns to this dialog with the selection kept.
    self->dialog = screen::manualTarget(target, false);
    self->redraw();
  };
  return callbacks;
}

// Takes the week's own manual handlers and replaces accept and back, the two that differ in
// planning.
screen::ManualCallbacks WeekRoute::planningManualCallbacks(const screen::ManualTargetDialogPtr& manual) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  // The parent must exist, as it is read without a check; overlayPlanning ensures this by asking
  // for the root first.
  auto target = manual->parent;
  auto options = std::dynamic_pointer_cast<PlanningOptions>(target->parent);
  screen::ManualCallbacks callbacks = manualCallbacks(manual);  // the grid's choices are the week's
  callbacks.accept = [weak, manual, target, options] {
    auto self = weak.lock();
    if (!self || !options) return;
    // The user's pick becomes a variant with only repetitions and weight set, so that it passes
    // through the same conversion as a listed one.
    variant_model::Variant chosen;
    chosen.rep = manual->rep;
    chosen.weight = manual->weight;
    if (Json* exercise = plannedExercise(*options, target->ti.value_or(0), target->ei))
      setTarget(*exercise, chosen, target->data.rir);
    ++options->weekRevision;
    self->dialog = options;
    self->redraw();
  };
  callbacks.back = [weak, manual, target, options] {
    auto self = weak.lock();
    if (!self || self->dialog != manual) return;
    // Direct means no list was shown before, so back goes to the preview; otherwise to the target
    // dialog.
    if (manual->direct) self->dialog = options;
    else self->dialog = target;
    self->redraw();
  };
  return callbacks;
}

// Returns false without drawing when the open dialog is not part of the planning, leaving it to
// the caller. The callbacks are built anew on each pass, so lasting state belongs in the records.
bool WeekRoute::overlayPlanning(const screen::OverlayContext& context) {
  if (!planningRoot()) return false;
  if (context.markModal) context.markModal();
  if (auto options = std::dynamic_pointer_cast<PlanningOptions>(dialog)) {
    // Two kinds have their own view, and any other kind is drawn as the load form.
    if (options->kind == "planning_rep_range") screen::planningRepRangeModal(context, *options, repRangeCallbacks(options));
    else if (options->kind == "planning_preview") screen::planningPreviewModal(context, options, previewCallbacks(options));
    else screen::planningLoadModal(context, *options, loadCallbacks(options));
  } else if (auto summary = std::dynamic_pointer_cast<screen::PlanningSummary>(dialog)) {
    std::weak_ptr<WeekRoute> weak = weak_from_this();
    // Read-only, so a single close handler is enough; it checks the slot so that a second tap has
    // no effect.
    screen::planningSummaryModal(context, *summary, [weak, summary] {
      auto self = weak.lock();
      if (!self || self->dialog != summary) return;
      self->dialog = summary->parent;
      self->redraw();
    });
  } else if (auto window = std::dynamic_pointer_cast<screen::ProgressWindowDialog>(dialog)) {
    screen::progressWindowModal(context, window, windowCallbacks(window));
  } else if (auto settings = std::dynamic_pointer_cast<screen::PlanningExerciseSettings>(dialog)) {
    screen::planningExerciseSettingsModal(context, *settings, settingsCallbacks(settings));
  } else if (auto target = std::dynamic_pointer_cast<TargetDialog>(dialog)) {
    screen::targetModal(context, target, planningTargetCallbacks(target));
  } else if (auto manual = std::dynamic_pointer_cast<screen::ManualTargetDialog>(dialog)) {
    screen::manualTargetModal(context, manual, planningManualCallbacks(manual));
  }
  return true;
}

}  // namespace zem::domains::training::week::screen_route
