// The plan dialogs of the `plans` route: how each opens, what its presses do, the overlay that
// draws the one open dialog and the back key that closes it.
#include <algorithm>
#include <cmath>

#include "domains/training/exercises/dialog_panel.hpp"
#include "domains/training/exercises/screen.hpp"
#include "domains/training/plans/screen_route.hpp"
#include "domains/training/week/screen_route.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/net/failure_text.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::screen_route {

namespace {

using dialog_states::PickerMode;
using dialog_states::PlanMode;
using util::record_fields::field;

void alert(const std::string& title, const std::string& message) {
  exercises::dialog_panel::alert(title, message, webT("plans.common.ok"));
}

void pageAlert(const std::string& message) { alert(webT("plans.page_title"), message); }

// Whitespace counts as blank, so a caption of three spaces is refused just like an empty one.
bool blank(const std::string& text) {
  return util::text_form::trimmed(text).empty();
}

// A null record gives an empty string, so callers may pass the result of a lookup without testing
// it first.
std::string captionOf(const Json* record) { return record ? util::text_form::of(field(*record, "caption")) : ""; }

// The rows of a lesson (1-based) of a list of lessons; none when missing.
const Json* rowsAt(const Json& lessons, std::int64_t lesson) {
  // Bounds are checked on the 1-based number before the index is formed: with three lessons, 3
  // reads index 2, while 0 and 4 give null.
  if (!lessons.is_array() || lesson < 1 || lesson > static_cast<std::int64_t>(lessons.size())) return nullptr;
  const Json& rows = lessons[static_cast<std::size_t>(lesson - 1)];
  return rows.is_array() ? &rows : nullptr;
}

// The fallback is static because the result is a reference. Without a selected plan callers get an
// empty array, in which rowsAt finds no lesson.
const Json& selectedLessons(const controller::Controller& plans) {
  static const Json none = Json::array();
  const Json* plan = plans.selected();
  return plan ? field(*plan, "lessons") : none;
}

}  // namespace

// The epoch is copied when the request is made and compared when the reply comes: a request made
// at epoch 3 is dropped once epoch_ has moved to 4. The route is held weakly, so a pending reply
// neither keeps it alive nor touches it after it is gone.
controller::Callback PlansRoute::whileCurrent(
    std::function<void(PlansRoute& self, const net::RequestResult& result)> answer) {
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  return [weak, epoch = epoch_, answer = std::move(answer)](const net::RequestResult& result) {
    auto self = weak.lock();
    if (self && self->epoch_ == epoch) answer(*self, result);
  };
}

// The state is filled in locally and stored only at the end, so a return on the way (no plan to
// copy, an unhandled mode) leaves planDialog as it was and redraws nothing.
void PlansRoute::openCreate(PlanMode mode) {
  auto state = std::make_shared<dialog_states::PlanDialog>();
  state->mode = mode;
  state->makeCurrent = true;
  if (mode == PlanMode::current) {
    state->caption = webT("plans.dynamic.new_plan");
    // The new plan is preset as current only when the user has none yet; with one plan already
    // there the choice starts switched off.
    state->makeCurrent = plans_->plans.empty();
  } else if (mode == PlanMode::saveAs) {
    const Json* plan = plans_->selected();
    if (!plan) return;
    std::string name = captionOf(plan);
    if (name.empty()) name = webT("plans.dynamic.plan_name");
    state->caption = webT("plans.mine.copy_caption", {{"name", name}});
    state->makeCurrent = false;
  } else if (mode == PlanMode::ready) {
    state->caption = plans_->defaultCaption();
  } else if (mode == PlanMode::mine) {
    const Json* source = plans_->mineSelected();
    if (!source) return;
    state->caption = webT("plans.mine.copy_caption", {{"name", captionOf(source)}});
  } else if (mode == PlanMode::smart) {
    state->caption = plans_->smartDefaultCaption();
  } else {
    return;
  }
  planDialog = std::move(state);
  redraw();
}

// Each opening makes a new state object. The callbacks from pickerActions compare it by pointer,
// so controls drawn for an earlier picker stop acting once this one takes its place.
void PlansRoute::openAdd(std::int64_t lesson) {
  auto state = std::make_shared<dialog_states::PickerDialog>();
  state->lessonIndex = lesson;
  state->filter = plans_->newExerciseFilter();
  picker = std::move(state);
  redraw();
}

// The row is checked against the list it will be replaced in: in a lesson of four rows, row 5 or
// row 0 opens nothing. Its key and caption are copied into the state, so the dialog holds no
// reference into the plan.
void PlansRoute::openReplace(std::int64_t lesson, std::int64_t row, bool smart) {
  const Json* rows = rowsAt(smart ? plans_->smart.lessons : selectedLessons(*plans_), lesson);
  if (!rows || row < 1 || row > static_cast<std::int64_t>(rows->size())) return;
  const Json& replaced = (*rows)[static_cast<std::size_t>(row - 1)];
  auto state = std::make_shared<dialog_states::PickerDialog>();
  state->mode = PickerMode::replace;
  state->smart = smart;
  state->lessonIndex = lesson;
  state->exerciseIndex = row;
  state->targetKey = util::text_form::of(field(replaced, "key"));
  state->targetCaption = captionOf(&replaced);
  state->filter = plans_->newExerciseFilter();
  picker = std::move(state);
  redraw();
}

void PlansRoute::openMove(std::int64_t lesson, std::int64_t row) {
  auto state = std::make_shared<dialog_states::MoveDialog>();
  state->sourceLessonIndex = state->targetLessonIndex = lesson;
  state->sourceExerciseIndex = row;
  // The target starts at the row's own place, but no further than the count allows: row 3 stays 3
  // with four positions and becomes 2 with two.
  state->targetPosition = std::min(row, plans_->movePositionCount(lesson, row, lesson));
  moveDialog = std::move(state);
  redraw();
}

void PlansRoute::openSwap(std::int64_t lesson) {
  auto state = std::make_shared<dialog_states::SwapDialog>();
  state->index = lesson;
  state->count = selectedLessons(*plans_).is_array() ? selectedLessons(*plans_).size() : 0;
  swapDialog = std::move(state);
  redraw();
}

// The current mode closes the dialog at once. The others leave it open while the request runs and
// close it from the reply, so a failed write usually leaves the typed caption on screen for
// another try.
void PlansRoute::applyPlanDialog(const std::string& caption, bool makeCurrent) {
  auto state = planDialog;
  // A second tap while the first one's write runs would save a second copy.
  if (!state || plans_->writing) return;
  if (blank(caption)) {
    alert(webT("plans.create_modal.title"), webT("plans.dynamic.enter_plan_name"));
    return;
  }
  // The user may close this dialog with the back key and open another before the reply comes.
  // Comparing the pointer makes the reply close only the dialog that sent it.
  auto closeIfShown = [state](PlansRoute& self) {
    if (self.planDialog == state) self.planDialog.reset();
  };
  const PlanMode mode = state->mode;
  // No continuation is passed here, so there is no reply to wait for before closing.
  if (mode == PlanMode::current) {
    plans_->create(caption, makeCurrent);
    planDialog.reset();
    return redraw();
  }
  if (mode == PlanMode::saveAs) {
    // An empty plan is refused before any request, and the dialog stays open behind the message.
    if (auto empty = plans_->emptyCaption()) return pageAlert(webT("plans.dynamic.cannot_save_empty_plan", {{"name", *empty}}));
    plans_->saveAs(caption, makeCurrent, whileCurrent([closeIfShown](PlansRoute& self, const net::RequestResult& result) {
      // A failed save whose data carries "reloaded" set to true also closes the dialog, though the
      // message still reports the failure. Other failures leave it open.
      const bool reloaded = !result.ok && result.data && result.data->is_object() &&
                            result.data->value("reloaded", false) == true;
      if (result.ok || reloaded) closeIfShown(self);
      self.redraw();
      pageAlert(result.ok ? webT("plans.status.saved") : net::failure_text::orCode(result));
    }));
    return redraw();
  }
  if (mode == PlanMode::mine) {
    plans_->copyMine(caption, makeCurrent, whileCurrent([closeIfShown](PlansRoute& self, const net::RequestResult& result) {
      if (result.ok) {
        closeIfShown(self);
        // The week is loaded again before the redraw, since the copied plan may change what it
        // shows.
        if (self.options_.reloadWeek) self.options_.reloadWeek();
      }
      self.redraw();
      pageAlert(result.ok ? webT("plans.status.saved") : net::failure_text::orCode(result));
    }));
    return redraw();
  }
  // The week's "no plan" counts as it was at the press, not when the reply comes.
  const bool hadNoPlan = options_.noPlan && options_.noPlan();
  auto answer = whileCurrent([closeIfShown, hadNoPlan, mode](PlansRoute& self, const net::RequestResult& result) {
    // A failure leaves both the section and the dialog alone, so the user can press Apply again.
    if (!result.ok) {
      self.redraw();
      return pageAlert(net::failure_text::orCode(result));
    }
    closeIfShown(self);
    // A first plan leads to the week, and the section stays on the templates it came from. With an
    // earlier plan the route stays and turns to the current section instead.
    if (hadNoPlan) {
      self.section = mode == PlanMode::smart ? "smart" : "ready";
      if (self.options_.navigate) self.options_.navigate("week", "first_plan_created");
      return;
    }
    self.section = "current";
    self.redraw();
  });
  if (mode == PlanMode::smart) plans_->applySmart(caption, makeCurrent, std::move(answer));
  else plans_->apply(caption, makeCurrent, std::move(answer));
  redraw();
}

// Needs an open picker, as it is dereferenced without a test. The smart week finds the replaced
// exercise by its row number, the selected plan by its key.
std::vector<exercise_picker_model::PickerRow> PlansRoute::pickerRows() const {
  const auto& state = *picker;
  const auto* filter = &state.filter;
  if (state.smart) return plans_->smartExercisePickerItems(state.lessonIndex, state.exerciseIndex, filter);
  return plans_->exercisePickerItems(state.lessonIndex, state.targetKey, filter);
}

void PlansRoute::applyPicker(const std::string& key) {
  auto state = picker;
  if (!state) return;
  bool done = false;
  // The smart flag is tested before the mode, because openReplace sets the replace mode for smart
  // rows too; the other order would change the selected plan instead of the generated week.
  if (state->smart) done = plans_->replaceSmartExercise(state->lessonIndex, state->exerciseIndex, key);
  else if (state->mode == PickerMode::replace) done = plans_->replaceExercise(state->lessonIndex, state->exerciseIndex, key);
  else done = plans_->addExercise(state->lessonIndex, key);
  // A refused change keeps the picker open under the alert, so another exercise can be chosen.
  if (done) picker.reset();
  else alert(webT("plans.exercise_modal.title"), webT("plans.dynamic.no_available_exercises"));
  redraw();
}

// Built anew for each drawing of the picker. The closures share ownership of the state, so its
// address can't be reused by a later picker while an old control still holds it, and the pointer
// comparison stays reliable.
screen::PickerActions PlansRoute::pickerActions() {
  auto state = picker;
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  // Every action acts on the picker it was drawn for and redraws.
  auto with = [weak, state](auto change) {
    return [weak, state, change](auto... args) {
      auto self = weak.lock();
      if (!self || !state || self->picker != state) return;
      change(*self, *state, args...);
      self->redraw();
    };
  };
  using State = dialog_states::PickerDialog;
  screen::PickerActions actions;
  actions.close = with([](PlansRoute& self, State&) { self.picker.reset(); });
  // The selection and the scroll offset belong to the old list: the chosen key may no longer be in
  // the new one, and the offset may lie past its end.
  actions.resetFilters = with([](PlansRoute& self, State& s) {
    self.plans_->resetExerciseFilter(s.filter);
    s.selectedKey.reset();
    s.listOffset = 0;
  });
  actions.openFilter = with([](PlansRoute& self, State& s, const std::string& kind) {
    s.filterKind = kind;
    s.filterDraft = std::make_shared<exercise_picker_model::Draft>(self.plans_->exerciseFilterDraft(s.filter, kind));
  });
  actions.compareGroups = with([](PlansRoute&, State& s, bool on) {
    s.filter.compareGroups = on;
    s.selectedKey.reset();
  });
  actions.query = with([](PlansRoute&, State& s, const std::string& text) {
    s.filter.query = text;
    s.selectedKey.reset();
    s.listOffset = 0;
  });
  actions.select = with([](PlansRoute&, State& s, const std::string& key) { s.selectedKey = key; });
  // Not wrapped by `with`, because applyPicker redraws by itself and a second redraw would follow.
  actions.apply = [weak, state](const std::string& key) {
    auto self = weak.lock();
    if (self && state && self->picker == state) self->applyPicker(key);
  };
  // The list builds the rows near its viewport: a scroll past them redraws once it settles.
  actions.scrolled = [weak, state, drawnAt = state ? state->listOffset : 0.0](double offset) {
    state->listOffset = offset;
    auto self = weak.lock();
    if (!self || std::abs(offset - drawnAt) < screen::pickerWindowMargin) return;
    auto& timers = engine::runtime().timers();
    // Cancelling first leaves one pending redraw at most: scrolls at 0, 100 and 200 ms past the
    // margin give a single redraw, about 350 ms in.
    timers.cancel(self->pickerSettle_);
    self->pickerSettle_ = timers.performWithDelay(settleMs, [weak] {
      if (auto owner = weak.lock()) owner->redraw();
    });
  };
  return actions;
}

void PlansRoute::applyFilterDialog(const exercise_picker_model::Draft& draft) {
  auto state = picker;
  if (!state || !state->filterKind) return;
  // Must come before closeFilterDialog, which clears the filter kind read here. That call also
  // does the redraw.
  plans_->applyExerciseFilter(state->filter, *state->filterKind, draft);
  state->selectedKey.reset();
  state->listOffset = 0;
  closeFilterDialog();
}

void PlansRoute::closeFilterDialog() {
  if (!picker) return;
  picker->filterKind.reset();
  picker->filterDraft.reset();
  redraw();
}

// While a filter kind is set, the filter dialog is drawn in place of the list, and the picker's
// state waits underneath. The caller makes sure that a picker is open.
void PlansRoute::overlayPicker(const OverlayContext& context) {
  auto state = picker;
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  if (state->filterKind) {
    // The draft lives in the picker's state, so the same object is handed over at each redraw
    // instead of a new one.
    if (!state->filterDraft) state->filterDraft = std::make_shared<exercise_picker_model::Draft>();
    exercises::screen::filterModal(
        context, *state->filterKind, plans_->groups, plans_->muscleGroups, plans_->muscles, state->filterDraft,
        [weak, state](const exercise_picker_model::Draft& chosen) {
          auto self = weak.lock();
          if (self && self->picker == state) self->applyFilterDialog(chosen);
        },
        [weak, state] {
          auto self = weak.lock();
          if (self && self->picker == state) self->closeFilterDialog();
        });
    return;
  }
  const auto counts = plans_->exerciseFilterCounts(state->filter);
  screen::exercisePickerModal(context, *state, pickerRows(),
                              {counts.groups, counts.muscles, counts.flags,
                               plans_->groups.is_array() ? plans_->groups.size() : 0},
                              pickerActions());
}

void PlansRoute::chooseMoveLesson(const Json& lesson) {
  const auto number = util::lenient_number::readDouble(lesson);
  if (!moveDialog || !number) return;
  auto& m = *moveDialog;
  // The cast drops a fraction, so 2.9 selects lesson 2.
  m.targetLessonIndex = static_cast<std::int64_t>(*number);
  // The new lesson may offer fewer positions: position 5 becomes 3 when the count is 3, while
  // position 2 stays.
  m.targetPosition =
      std::min(m.targetPosition, plans_->movePositionCount(m.sourceLessonIndex, m.sourceExerciseIndex, m.targetLessonIndex));
  redraw();
}

void PlansRoute::chooseMovePosition(const Json& position) {
  if (!moveDialog) return;
  auto& m = *moveDialog;
  const auto number = util::lenient_number::readDouble(position);
  const auto count = plans_->movePositionCount(m.sourceLessonIndex, m.sourceExerciseIndex, m.targetLessonIndex);
  // With four positions, 9 becomes 4 and 0 becomes 1; a value that is no number gives 1 as well.
  m.targetPosition = number ? std::clamp<std::int64_t>(static_cast<std::int64_t>(*number), 1, count) : 1;
  redraw();
}

void PlansRoute::applyMove() {
  if (!moveDialog) return;
  const auto& m = *moveDialog;
  // A refused move keeps the dialog, without a message.
  if (plans_->moveExerciseTo(m.sourceLessonIndex, m.sourceExerciseIndex, m.targetLessonIndex, m.targetPosition))
    moveDialog.reset();
  redraw();
}

// Lessons, position count and preview are worked out again at each drawing, so a choice only has
// to change the dialog's state and redraw.
void PlansRoute::overlayMove(const OverlayContext& context) {
  const auto& s = *moveDialog;
  screen::MoveChoices choices;
  choices.lessons = plans_->moveLessonOptions(s.sourceLessonIndex, s.sourceExerciseIndex);
  choices.positionCount = plans_->movePositionCount(s.sourceLessonIndex, s.sourceExerciseIndex, s.targetLessonIndex);
  choices.preview =
      plans_->movePreviewRows(s.sourceLessonIndex, s.sourceExerciseIndex, s.targetLessonIndex, s.targetPosition);
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  // Turns a member function into a callback that holds the route weakly. The wrapped methods test
  // for an open move dialog themselves.
  auto call = [weak](auto method) {
    return [weak, method](auto... args) {
      if (auto self = weak.lock()) ((*self).*method)(args...);
    };
  };
  screen::moveExerciseModal(context, s, choices, call(&PlansRoute::chooseMoveLesson),
                            call(&PlansRoute::chooseMovePosition), call(&PlansRoute::applyMove),
                            [weak] {
                              auto self = weak.lock();
                              if (!self) return;
                              self->moveDialog.reset();
                              self->redraw();
                            });
}

void PlansRoute::pickSwap(std::int64_t lesson) {
  if (!swapDialog) return;
  // Copied now because the swap runs after the delay.
  const std::int64_t index = swapDialog->index;
  pressSwap([index, lesson](PlansRoute& self) { self.plans_->swapLesson(index, lesson); });
}

// Goes through the same press as a choice, so a cancel also closes after the delay, and a lesson
// tapped after it is ignored.
void PlansRoute::cancelSwap() {
  pressSwap([](PlansRoute&) {});
}

void PlansRoute::pressSwap(std::function<void(PlansRoute&)> action) {
  auto state = swapDialog;
  // One press per opening: a redraw between two taps does not let the second one through.
  if (!state || state->pressed) return;
  // Not cleared again: the next opening makes a new state object with its own flag.
  state->pressed = true;
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  swapTimer_ = engine::runtime().timers().performWithDelay(swapDelayMs, [weak, state, action = std::move(action)] {
    auto self = weak.lock();
    // If the dialog was closed or replaced during the delay, the swap is dropped.
    if (!self || self->swapDialog != state) return;
    action(*self);
    self->swapDialog.reset();
    self->redraw();
  });
}

bool PlansRoute::overlay(const OverlayContext& context) {
  if (numberDialog.overlay && numberDialog.overlay(context)) return true;
  if (!dialogOpen()) return false;
  // Reached only when one of the route's own dialogs is open; a frame without one is not marked
  // here.
  if (context.markModal) context.markModal();
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  if (auto state = planDialog) {
    screen::createModal(
        context, state,
        [weak](const std::string& caption, bool makeCurrent) {
          if (auto self = weak.lock()) self->applyPlanDialog(caption, makeCurrent);
        },
        [weak, state] {
          auto self = weak.lock();
          if (!self || self->planDialog != state) return;
          self->planDialog.reset();
          self->redraw();
        });
  } else if (picker) {
    overlayPicker(context);
  } else if (moveDialog) {
    overlayMove(context);
  } else if (auto state = swapDialog) {
    screen::swapModal(
        context, *state,
        [weak](std::int64_t lesson) {
          if (auto self = weak.lock()) self->pickSwap(lesson);
        },
        [weak] {
          if (auto self = weak.lock()) self->cancelSwap();
        });
  }
  return true;
}

bool PlansRoute::back() {
  if (numberDialog.back && numberDialog.back()) return true;
  if (swapDialog) {
    // A press may be waiting out its delay; without the cancel its timer would still fire after
    // the dialog is closed.
    engine::runtime().timers().cancel(swapTimer_);
    swapDialog.reset();
  } else if (moveDialog) {
    moveDialog.reset();
  } else if (planDialog) {
    planDialog.reset();
  } else if (picker && picker->filterKind) {
    picker->filterKind.reset();
    picker->filterDraft.reset();
  } else if (picker) {
    picker.reset();
  } else {
    return false;
  }
  redraw();
  return true;
}

}  // namespace zem::domains::training::plans::screen_route
