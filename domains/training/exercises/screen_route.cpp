/*
 * Joins the exercise controller to the screen's drawing functions and decides which dialog lies
 * over the list. A dialog's slot (cardMenu, filter, reps or muscleMap) holds its state object, and
 * callbacks carry that object so that a late answer can compare it with the slot. The close
 * methods mark the state, wait out a delay in closeLater and then empty the slot, while back and
 * reset empty it at once and cancel the timer. Callbacks that need the route hold it weakly and do
 * nothing once it is gone.
 */
#include "domains/training/exercises/screen_route.hpp"

#include <algorithm>

#include "domains/training/exercises/biomechanics_dialogs.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/net/failure_text.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::exercises::screen_route {

namespace {

using util::json_member::member;

// Shows a failed result under a translated title with one button; which button was pressed is
// ignored, so callers do not wait for the alert.
void alert(const std::string& titleKey, const net::RequestResult& result, const std::string& buttonKey) {
  engine::runtime().native().showAlert(webT(titleKey), net::failure_text::orCode(result), {webT(buttonKey)}, [](int) {});
}

// A stale result is a failure that callers drop without an alert or a redraw. A successful result
// is never stale, whatever its code.
bool stale(const net::RequestResult& result) { return !result.ok && result.code == controller::staleCode; }

}  // namespace

// With shown true, "Muscles" and 2 give "Muscles (2)"; otherwise the count is left out.
std::string countedLabel(const std::string& text, std::size_t count, bool shown) {
  return shown ? text + " (" + std::to_string(count) + ")" : text;
}

// The route must be owned by a shared_ptr: its methods take weak_from_this, which is empty without
// such an owner, and their callbacks would then silently do nothing.
std::shared_ptr<ExercisesRoute> ExercisesRoute::create(controller::ControllerPtr exercises, Options options) {
  return std::shared_ptr<ExercisesRoute>(new ExercisesRoute(std::move(exercises), std::move(options)));
}

ExercisesRoute::ExercisesRoute(controller::ControllerPtr exercises, Options options)
    : exercises_(std::move(exercises)), options_(std::move(options)) {}

void ExercisesRoute::redraw() const {
  if (options_.invalidate) options_.invalidate();
}

// Passes every result on, failures and stale ones included, and leaves the judgement to the
// caller. The callback does not touch the route, so it needs no weak pointer.
void ExercisesRoute::load(shell::LoadCallback done) {
  exercises_->prepare([done = std::move(done)](const net::RequestResult& result) { done(shell::fromRequest(result)); });
}

// Redraws after a failed request too, so the cards are drawn again from whatever the controller
// holds; only a stale answer is ignored.
void ExercisesRoute::reload() {
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  exercises_->prepare([weak](const net::RequestResult& result) {
    auto self = weak.lock();
    if (self && !stale(result)) self->redraw();
  });
}

screen::HeaderOptions ExercisesRoute::headerOptions() {
  // This local name hides the member filter: here it means the controller's active filter, while
  // self->filter below is the state of the open filter dialog.
  const auto& filter = exercises_->filter;
  const auto counts = controller::picker::counts(filter, exercises_->groups);
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  auto opener = [weak](const char* kind) {
    // kind is kept as a bare pointer, so opener may only be given strings that outlive the header,
    // such as the literals below.
    return [weak, kind] {
      auto self = weak.lock();
      if (!self) return;
      // The dialog gets a Draft object of its own, and the controller's filter is changed only
      // when applyFilter hands the draft back.
      self->filter = std::make_shared<FilterState>(
          FilterState{kind, std::make_shared<controller::Draft>(self->exercises_->filterDraft(kind)), false});
      self->redraw();
    };
  };
  screen::HeaderOptions options;
  options.query = filter.query;
  // Groups show their count only while some are left out: 3 of 8 adds "(3)", 8 of 8 adds nothing.
  // Muscles and flags instead show theirs as soon as one is chosen.
  options.groupLabel =
      countedLabel(webT("exercise_editor.groups"), counts.groups, counts.groups < exercises_->groups.size());
  options.muscleLabel = countedLabel(webT("exercise_editor.muscles"), counts.muscles, counts.muscles > 0);
  options.otherLabel = countedLabel(webT("exercise_editor.other"), counts.flags, counts.flags > 0);
  options.onReset = [weak] {
    if (auto self = weak.lock()) {
      self->exercises_->resetFilters();
      self->redraw();
    }
  };
  options.onGroup = opener("groups");
  options.onMuscle = opener("muscles");
  options.onOther = opener("other");
  // Typing sends no request; the text goes into the filter and the redraw asks for the filtered
  // list again.
  options.onQuery = [weak](const std::string& text) {
    if (auto self = weak.lock()) {
      self->exercises_->filter.query = text;
      self->redraw();
    }
  };
  return options;
}

// The shared answer for changes made on a card. Success ends here without a redraw; a failure is
// shown and the list is read again.
controller::Callback ExercisesRoute::cardChangeAnswer() {
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  return [weak](const net::RequestResult& result) {
    auto self = weak.lock();
    if (!self || result.ok || stale(result)) return;
    alert("exercise_editor.page_title", result, "exercise_editor.cancel");
    // The card shows the stored state again.
    self->reload();
  };
}

screen::CardOptions ExercisesRoute::cardOptions() {
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  screen::CardOptions options;
  options.weightRanges = exercises_->weightRanges;
  options.canInteract = [weak] {
    auto self = weak.lock();
    return self && !self->dialogOpen();
  };
  // Every action checks again: a card drawn before a dialog opened may still be touched.
  auto with = [weak](auto act) {
    // Locking into self also keeps the route alive until act returns, whatever act sets off.
    return [weak, act](const ItemPtr& item, auto&&... args) {
      auto self = weak.lock();
      if (self && !self->dialogOpen()) act(*self, item, args...);
    };
  };
  options.onFavorite = with([](ExercisesRoute& self, const ItemPtr& item, bool on) {
    self.exercises_->favoriteItem(item, on, self.cardChangeAnswer());
  });
  options.onUpdate = with([](ExercisesRoute& self, const ItemPtr& item, const std::string& key, const Json& minimum,
                             const Json& maximum) {
    // The card keeps its item until the next redraw: a reps save from it must send this range.
    (*item)["step_key"] = key;
    // A bound that cannot be read as a number is sent as 0.
    self.exercises_->update(item, key, util::lenient_number::readDouble(minimum).value_or(0),
                            util::lenient_number::readDouble(maximum).value_or(0), self.cardChangeAnswer());
  });
  options.onReps = with([](ExercisesRoute& self, const ItemPtr& item) {
    self.reps = std::make_shared<RepsState>(RepsState{item, false});
    self.redraw();
  });
  options.onMuscleMap = with([](ExercisesRoute& self, const ItemPtr& item) {
    // Without the hook, overlay would have nothing to draw for this state, so the slot stays
    // empty.
    if (!self.hooks.muscleMap) return;
    self.muscleMap = std::make_shared<MuscleMapState>(MuscleMapState{item, muscle_map::MapMode::muscles});
    self.redraw();
  });
  options.onMenu = with([](ExercisesRoute& self, const ItemPtr& item) {
    self.cardMenu = std::make_shared<CardMenuState>();
    self.cardMenu->item = item;
    self.redraw();
  });
  return options;
}

double ExercisesRoute::header(const shell::HeaderContext& context) {
  return screen::header(context, headerOptions());
}

// Measures the same filtered list that build draws, so the two must keep using the same source.
double ExercisesRoute::height(double width) const { return screen::height(exercises_->filtered(), width); }

void ExercisesRoute::build(const shell::BuildContext& context) {
  // The offset is placed before the window is read below, so the cards are built for the position
  // kept here.
  scrollOffset = window_.place(scrollOffset, context.viewportHeight, context.contentHeight);
  auto options = cardOptions();
  options.window = window_.built();
  screen::build(context, exercises_->filtered(), options);
}

shell::ScrollOptions ExercisesRoute::scrollOptions() {
  return {scrollOffset, ui::core::scroll_window::follow(weak_from_this(), &ExercisesRoute::scrollOffset,
                                                        &ExercisesRoute::window_, &ExercisesRoute::redraw)};
}

// Draws one dialog at most, the first filled slot in the order below, and returns whether one is
// open. Each callback carries the state it was drawn for, which lets the apply methods refuse a
// tap from a dialog that has since been replaced.
bool ExercisesRoute::overlay(const shell::OverlayContext& context) {
  if (!dialogOpen()) return false;
  if (context.markModal) context.markModal();
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  if (auto state = cardMenu) {
    // One state serves the menu and what follows it: no kind draws the menu itself, "plan" the
    // plan dialog, and other kinds go to the hook.
    if (!state->kind) {
      screen::cardMenu(context, state->item, [weak, state](const std::string& kind) {
        if (auto self = weak.lock()) self->pickFromMenu(state, kind);
      }, [weak] { if (auto self = weak.lock()) self->closeCardMenu(); });
    } else if (*state->kind == "plan") {
      screen::planModal(context, state->item, exercises_->currentPlan.value_or(Json::object()),
                        [weak, state](const std::vector<std::int64_t>& lessons) {
                          if (auto self = weak.lock()) self->applyPlan(state, lessons);
                        },
                        [weak] { if (auto self = weak.lock()) self->closeCardMenu(); });
    } else if (hooks.cardDialog) {
      hooks.cardDialog(context, state, *this);
    }
    return true;
  }
  if (auto state = filter) {
    screen::filterModal(context, state->kind, exercises_->groups, exercises_->muscleGroups, exercises_->muscles,
                        state->draft,
                        [weak, state](const controller::Draft& draft) {
                          if (auto self = weak.lock()) self->applyFilter(state, draft);
                        },
                        [weak] { if (auto self = weak.lock()) self->closeFilter(); });
    return true;
  }
  if (auto state = reps) {
    screen::repsModal(context, state->item, [weak, state](int minimum, int maximum) {
      if (auto self = weak.lock()) self->applyReps(state, minimum, maximum);
    }, [weak] { if (auto self = weak.lock()) self->closeReps(); });
    return true;
  }
  if (hooks.muscleMap) hooks.muscleMap(context, muscleMap, *this);
  return true;
}

// Runs fired after the closing delay, unless cancelPending or cancelAllPending stops it first. The
// redraw at the end lets the dialog be drawn with its closing mark already set. cancelled undoes
// what was done ahead of time and may be null.
void ExercisesRoute::closeLater(const std::shared_ptr<void>& state, std::function<void()> fired,
                                std::function<void()> cancelled) {
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  PendingClose pending{state, 0, std::move(cancelled)};
  pending.timer = engine::runtime().timers().performWithDelay(
      screen::closeDelayMs, [weak, state, fired = std::move(fired)] {
        auto self = weak.lock();
        if (!self) return;
        auto& list = self->pending_;
        // The entry goes before fired runs, so that a close begun from within fired does not meet
        // the finished one.
        list.erase(std::remove_if(list.begin(), list.end(), [&](const PendingClose& p) { return p.state == state; }),
                   list.end());
        fired();
      });
  pending_.push_back(std::move(pending));
  redraw();
}

// Stops the delayed close of one state, if there is one. With restore true its cancelled callback
// runs, as when the user goes back; with false the close is just forgotten, as when a saved answer
// has made it needless.
void ExercisesRoute::cancelPending(const std::shared_ptr<void>& state, bool restore) {
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->state != state) continue;
    engine::runtime().timers().cancel(it->timer);
    // cancelled runs while the loop still holds its iterator, so it must not add to or remove from
    // pending_.
    if (restore && it->cancelled) it->cancelled();
    pending_.erase(it);
    return;
  }
}

// Only stops the timers; neither fired nor cancelled is called for any entry.
void ExercisesRoute::cancelAllPending() {
  for (const PendingClose& pending : pending_) engine::runtime().timers().cancel(pending.timer);
  pending_.clear();
}

// Closes the menu and can open a follow-up for the same item: picking "plan" closes the menu, and
// after the delay a new state with kind "plan" makes overlay draw the plan dialog.
void ExercisesRoute::closeCardMenu(std::optional<std::string> followUpKind) {
  auto state = cardMenu;
  // The closing mark makes a second tap during the delay harmless: no second timer is started.
  if (!state || state->closing) return;
  state->closing = true;
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  closeLater(state, [weak, state, followUpKind] {
    auto self = weak.lock();
    // If the slot was emptied or refilled during the delay, the newer state is left alone.
    if (!self || self->cardMenu != state) return;
    self->cardMenu.reset();
    if (followUpKind) {
      // A new object is needed: the old one is marked closing, and callbacks still carrying it
      // must no longer match the slot.
      self->cardMenu = std::make_shared<CardMenuState>();
      self->cardMenu->item = state->item;
      self->cardMenu->kind = followUpKind;
    }
    self->redraw();
  }, nullptr);
}

void ExercisesRoute::closeFilter() {
  auto state = filter;
  if (!state || state->closing) return;
  state->closing = true;
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  closeLater(state, [weak, state] {
    auto self = weak.lock();
    if (!self || self->filter != state) return;
    self->filter.reset();
    self->redraw();
  }, nullptr);
}

void ExercisesRoute::closeReps() {
  auto state = reps;
  if (!state || state->closing) return;
  state->closing = true;
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  closeLater(state, [weak, state] {
    auto self = weak.lock();
    if (!self || self->reps != state) return;
    self->reps.reset();
    self->redraw();
  }, nullptr);
}

// Shows the new range at once but sends it only after the delay. With 8 to 12 changed to 10 to 15,
// the item holds 10 to 15 right away; going back before the timer fires restores 8 to 12 and sends
// nothing.
void ExercisesRoute::applyReps(const std::shared_ptr<RepsState>& state, int minimum, int maximum) {
  // A second call must stop here, or before would record the new range as the old one.
  if (reps != state || state->closing) return;
  state->closing = true;
  Json& item = *state->item;
  const Json before[] = {member(item, "reps_min"), member(item, "reps_max")};
  item["reps_min"] = minimum;
  item["reps_max"] = maximum;
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  closeLater(state,
             [weak, state, minimum, maximum] {
               auto self = weak.lock();
               if (!self) return;
               // The slot is emptied only if it still holds this dialog, but the range is saved in
               // either case.
               if (self->reps == state) self->reps.reset();
               self->redraw();
               self->exercises_->update(state->item, util::text_form::of(member(*state->item, "step_key")), minimum,
                                        maximum, self->cardChangeAnswer());
             },
             [item = state->item, minimum = before[0], maximum = before[1]] {
               auto restore = [&](const char* field, const Json& value) {
                 // A null stands for a field that was absent, so the key is removed again instead
                 // of being stored as null.
                 if (value.is_null()) item->erase(field);
                 else (*item)[field] = value;
               };
               restore("reps_min", minimum);
               restore("reps_max", maximum);
             });
}

void ExercisesRoute::applyFilter(const std::shared_ptr<FilterState>& state, const controller::Draft& draft) {
  if (filter != state) return;
  // The filter is set before the close starts, so the redraw that begins the close already shows
  // the new list.
  exercises_->applyFilter(state->kind, draft);
  closeFilter();
}

// Loads what the chosen dialog needs while the menu stays open, and only then turns the menu's
// state into that dialog. A plan needs no load, since overlay takes it from the controller.
void ExercisesRoute::pickFromMenu(const std::shared_ptr<CardMenuState>& state, const std::string& kind) {
  if (cardMenu != state || state->loading || state->closing) return;
  if (kind == "plan") return closeCardMenu("plan");
  // The history and biomechanics dialogs come with their hook.
  if (!hooks.cardDialog) return;
  // Pairs the controller method to call with the title its failure is shown under, so one request
  // and one answer serve all three kinds.
  struct Load {
    void (controller::Controller::*read)(const ItemPtr&, controller::Callback);
    const char* titleKey;
  };
  Load load;
  if (kind == "progress") load = {&controller::Controller::loadProgress, "progress_editor.history"};
  else if (kind == "groups") load = {&controller::Controller::loadGroups, "exercise_editor.muscle_groups"};
  else if (kind == "muscles") load = {&controller::Controller::loadMuscles, "exercise_editor.individual_muscles"};
  else return;
  // Set before the request, so that further picks are refused and an answer arriving during the
  // call can still clear it.
  state->loading = true;
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  ((*exercises_).*load.read)(state->item, [weak, state, kind, titleKey = load.titleKey](const net::RequestResult& result) {
    auto self = weak.lock();
    if (!self || self->cardMenu != state) return;
    state->loading = false;
    if (!result.ok) {
      // The menu stays open with loading cleared, so the user can pick again.
      if (!stale(result)) alert(titleKey, result, "progress_editor.close");
      return;
    }
    // Setting kind is what makes the next overlay draw the dialog; data and draft are filled
    // before the redraw for that reason.
    state->kind = kind;
    state->data = *result.data;
    if (kind != "progress") {
      state->draft = member(*result.data, "effective");
      state->onlyNonzero = true;
    }
    self->redraw();
  });
}

// The dialog stays open until the answer comes: a failure leaves it there with an alert, a success
// removes it without the closing delay.
void ExercisesRoute::applyPlan(const std::shared_ptr<CardMenuState>& state, const std::vector<std::int64_t>& lessons) {
  if (cardMenu != state || state->closing) return;
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  exercises_->plan(state->item, lessons, [weak, state](const net::RequestResult& result) {
    auto self = weak.lock();
    if (!self || stale(result)) return;
    if (!result.ok) return alert("exercise_editor.page_title", result, "exercise_editor.cancel");
    // Only the state it was sent from goes; a menu opened since stays.
    if (self->cardMenu == state) {
      // The user may have begun to close the dialog while the request ran; that timer has nothing
      // left to do.
      self->cancelPending(state, false);
      self->cardMenu.reset();
    }
    self->redraw();
  });
}

void ExercisesRoute::saveProgress(const std::shared_ptr<CardMenuState>& state, const Json& sessions) {
  // The list and editor offer changes only with the history's own right; the catalogue's right is
  // what the server checks, so without it nothing is sent.
  if (exercises_->canEditProgress != true) {
    // A refusal made here takes the same path to the user as one from the server, with its own
    // translated message.
    auto refused = net::request_result::refused("progress_edit_forbidden");
    refused.message = webT("progress_editor.save_error");
    return alert("progress_editor.history", refused, "progress_editor.close");
  }
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  exercises_->saveProgress(state->item, sessions, [weak, state](const net::RequestResult& result) {
    auto self = weak.lock();
    if (!self || stale(result)) return;
    // A failure keeps the editor with its rows.
    if (!result.ok) return alert("progress_editor.history", result, "progress_editor.close");
    // The answer replaces the history shown and the editor is dropped, but the dialog itself stays
    // open.
    state->data = *result.data;
    state->editor.reset();
    self->redraw();
  });
}

void ExercisesRoute::saveVector(const std::shared_ptr<CardMenuState>& state, const Json& vector) {
  // Only these two kinds have a vector to save; for others nothing is sent.
  if (!state->kind || (*state->kind != "groups" && *state->kind != "muscles")) return;
  const std::string kind = *state->kind;
  std::weak_ptr<ExercisesRoute> weak = weak_from_this();
  // One answer serves both requests, with its own copy of kind to choose the alert's title.
  auto answer = [weak, state, kind](const net::RequestResult& result) {
    auto self = weak.lock();
    if (!self || stale(result)) return;
    // A failure keeps the draft and the filter.
    if (!result.ok) return alert(biomechanics_dialogs::titleKey(kind), result, "progress_editor.close");
    // Only the state it was sent from goes; a menu opened since stays.
    if (self->cardMenu == state) {
      self->cancelPending(state, false);
      self->cardMenu.reset();
    }
    self->redraw();
  };
  if (kind == "groups") exercises_->saveGroups(state->item, vector, std::move(answer));
  else exercises_->saveMuscles(state->item, vector, std::move(answer));
}

// Takes away one dialog per call, without the closing delay, and returns false when none was open.
// A reps change still waiting to be sent is undone on the way.
bool ExercisesRoute::back() {
  auto closeNow = [this](auto& slot) {
    // The slot must still hold its state here, since that pointer is how the pending close is
    // found.
    cancelPending(slot, true);
    slot.reset();
    return true;
  };
  if (muscleMap) return closeNow(muscleMap);
  if (cardMenu) return closeNow(cardMenu);
  if (reps) return closeNow(reps);
  if (filter) return closeNow(filter);
  return false;
}

void ExercisesRoute::reset() {
  // Timers stop before the slots are emptied, so no delayed close or reps save runs after the
  // reset.
  cancelAllPending();
  window_.cancel();
  scrollOffset = 0;
  cardMenu.reset();
  filter.reset();
  reps.reset();
  muscleMap.reset();
  exercises_->reset();
}

}  // namespace zem::domains::training::exercises::screen_route
