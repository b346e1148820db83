/*
 * Turns presses on the week page, its footer and its dialogs into calls on the week controller,
 * and draws the page and the open dialog from the state that results. One slot, dialog, holds
 * whatever dialog is open: overlay picks the drawing by its type and kind, while the callbacks
 * replace or empty the slot and ask for a redraw. Controller answers may arrive after the user has
 * moved on, so callbacks hold the route weakly, and those that empty or replace the slot on an
 * answer first check that it still holds their dialog. build also keeps the theme that openSet
 * needs.
 */
#include "domains/training/week/screen_route.hpp"

#include <algorithm>

#include "src/net/failure_text.hpp"
#include "src/util/record_fields.hpp"
#include "domains/training/week/screen_set_entry.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/input_modal.hpp"

namespace zem::domains::training::week::screen_route {
namespace {

using util::record_fields::field;
using util::record_fields::list;
using screen::TargetDialog;
using screen::TargetDialogPtr;
using screen::WeekDialogPtr;

void notice(const std::string& title, const std::string& message) {
  engine::runtime().native().showAlert(title, message, {webT("main.week.apply_plan_cancel")}, [](int) {});
}

// The refusal "pending_sets" (sets unsaved or a request under way) reads as the saving text.
std::string writeFailure(const net::RequestResult& result) {
  return result.code == "pending_sets" ? webT("main.status.saving") : net::failure_text::orCode(result);
}

}  // namespace

// The constructor is private, so make_shared cannot be used. The route must be owned by a
// shared_ptr: otherwise weak_from_this gives an empty pointer and every handler built here would
// silently do nothing.
std::shared_ptr<WeekRoute> WeekRoute::create(controller::ControllerPtr week, Options options) {
  return std::shared_ptr<WeekRoute>(new WeekRoute(std::move(week), std::move(options)));
}

WeekRoute::WeekRoute(controller::ControllerPtr week, Options options)
    : week_(std::move(week)), options_(std::move(options)) {
  if (options_.settings) view = storedView(options_.settings->get("trainingWeekView"));
}

screen::View WeekRoute::storedView(const Json& setting) {
  screen::View stored;
  const Json& progress = field(setting, "progress");
  stored.progress = progress.is_null() || progress == Json(true);
  stored.advanced = field(setting, "advanced") == Json(true);
  return stored;
}

void WeekRoute::redraw() const {
  if (options_.invalidate) options_.invalidate();
}

// Takes the index from the controller, so it has to run after selectTraining; before it, the old
// training would be stored.
void WeekRoute::storeSelection() const {
  if (options_.settings) options_.settings->set("trainingWeekSelection", week_->trainingIndex);
}

screen::Actions WeekRoute::actions() {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  // Wraps a handler so that it runs only while the route exists. The locked pointer is held for
  // the whole call, so the route survives even if the handler drops its last other owner.
  auto with = [weak](auto fn) {
    return [weak, fn](auto... args) {
      if (auto self = weak.lock()) fn(*self, args...);
    };
  };
  screen::Actions actions;
  actions.setRir = with([](WeekRoute& self, std::size_t exercise, std::size_t set, std::int64_t value) {
    const Json* training = self.week_->training();
    if (!training) return;
    const Json& exercises = list(*training, "exercises");
    // Exercises and sets count from 1, so exercise 1 is exercises[0]. Refusing 0 also keeps the
    // unsigned exercise - 1 from wrapping round.
    if (exercise < 1 || exercise > exercises.size()) return;
    const Json& sets = list(exercises[exercise - 1], "sets");
    if (set < 1 || set > sets.size()) return;
    // editSet is given the whole set, so the copy carries the other fields along with the new rir.
    // An entry that is not an object starts as an empty one.
    Json copy = sets[set - 1].is_object() ? sets[set - 1] : Json::object();
    copy["rir"] = value;
    self.week_->editSet(exercise, set, copy);
  });
  actions.finishWeek = with([](WeekRoute& self) { self.startPlanning(false); });
  actions.createWeek = with([](WeekRoute& self) { self.startPlanning(true); });
  actions.selectTraining = with([](WeekRoute& self, std::int64_t index) {
    // The focused set is known by its indices within a training, so after a switch it would point
    // at a set of another training; it is dropped along with the scroll position.
    self.week_->selectTraining(index);
    self.storeSelection();
    self.scrollOffset = 0;
    self.view.focusSet.reset();
    self.redraw();
  });
  actions.rir = with([](WeekRoute& self) {
    self.dialog = std::make_shared<screen::WeekDialog>("rir");
    self.redraw();
  });
  actions.applyPlan = with([](WeekRoute& self) { self.applyPlan(); });
  actions.toggleGuide = with([](WeekRoute& self) {
    self.view.guide = !self.view.guide;
    self.redraw();
  });
  // Only "advanced" picks the advanced flag; any other name sets progress. Both flags are stored
  // together as one object, so the unchanged one is not lost.
  actions.toggleView = with([](WeekRoute& self, const std::string& flag, bool value) {
    (flag == "advanced" ? self.view.advanced : self.view.progress) = value;
    if (self.options_.settings)
      self.options_.settings->set("trainingWeekView", {{"progress", self.view.progress}, {"advanced", self.view.advanced}});
    self.redraw();
  });
  actions.plans = with([](WeekRoute& self) {
    if (self.options_.navigate) self.options_.navigate("plans", "week_no_plan");
  });
  actions.fill = with([](WeekRoute& self, std::size_t exercise, bool clear) {
    self.week_->fillExercise(exercise, clear);
    self.redraw();
  });
  actions.editTarget = with([](WeekRoute& self, std::size_t exercise) { self.editTarget(exercise); });
  actions.openSet = with([](WeekRoute& self, std::size_t exercise, std::size_t set, const std::string& name) {
    self.openSet(exercise, set, name);
  });
  actions.dismissEarlierSets = with([](WeekRoute& self) { self.week_->dismissEarlierSets(); });
  return actions;
}

// The input dialog lives outside the dialog slot, which is why back asks for it separately.
// Nothing opens when there are no options or no theme. The indices are fixed at opening, so the
// values go to the set that was pressed.
void WeekRoute::openSet(std::size_t exercise, std::size_t set, const std::string& name) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  auto options = screen::setEntryOptions({.week = *week_, .view = view, .exercise = exercise, .set = set,
                                          .field = name, .theme = theme_,
                                          .apply = [weak, exercise, set](const Json& values) {
                                            auto self = weak.lock();
                                            if (!self) return;
                                            self->week_->editSet(exercise, set, values);
                                            self->view.focusSet.reset();
                                            self->redraw();
                                          }});
  if (options && options->theme) ui::controls::input_modal::open(*options);
}

void WeekRoute::editTarget(std::size_t exercise) {
  auto variants = week_->targetVariants(exercise);
  // No list means the target cannot be edited now: the code "started" gets its own text, any other
  // code the general one.
  if (!variants.list) {
    engine::runtime().native().showAlert(
        webT("main.variant_editor.edit_target"),
        webT(variants.code == "started" ? "main.variant_editor.locked_started" : "main.variant_editor.unavailable"),
        {webT("main.week.apply_plan_cancel")}, [](int) {});
    return;
  }
  auto target = std::make_shared<TargetDialog>();
  target->ei = exercise;
  const Json* training = week_->training();
  // The index counts from 1 and must be in range here, as the subscript does not check it.
  target->exercise = training ? list(*training, "exercises")[exercise - 1] : Json::object();
  target->name = screen::exerciseName(target->exercise);
  target->data = std::move(*variants.list);
  target->selectedKey = target->data.currentKey;
  // With no variants to choose from, manual entry opens at once. The true marks it as direct, so
  // its back closes the dialog instead of leading to an empty list.
  if (target->data.items.empty())
    dialog = screen::manualTarget(target, true);
  else
    dialog = target;
  redraw();
}

// These callbacks hold the dialog weakly as well as the route, so a press that arrives after the
// dialog has been dropped does nothing.
screen::TargetCallbacks WeekRoute::targetCallbacks(const TargetDialogPtr& target) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  std::weak_ptr<TargetDialog> own = target;
  auto with = [weak, own](auto fn) {
    return [weak, own, fn](auto... args) {
      auto self = weak.lock();
      auto dialog = own.lock();
      if (self && dialog) fn(*self, dialog, args...);
    };
  };
  screen::TargetCallbacks callbacks;
  callbacks.showOther = with([](WeekRoute& self, const TargetDialogPtr& dialog, bool value) {
    dialog->showOther = value;
    self.redraw();
  });
  callbacks.select = with([](WeekRoute& self, const TargetDialogPtr& dialog, const std::string& key) {
    dialog->selectedKey = key;
    self.redraw();
  });
  callbacks.close = with([](WeekRoute& self, const TargetDialogPtr& dialog) {
    // A late press must not close another dialog that has since taken the slot.
    if (self.dialog != dialog) return;
    self.dialog.reset();
    self.redraw();
  });
  callbacks.manual = with([](WeekRoute& self, const TargetDialogPtr& dialog) {
    const Json* training = self.week_->training();
    const Json& exercises = training ? list(*training, "exercises") : util::record_fields::none();
    // Takes the exercise afresh from the training, which may have changed since the dialog opened.
    // If the index no longer fits, the earlier copy stays.
    if (dialog->ei >= 1 && dialog->ei <= exercises.size()) dialog->exercise = exercises[dialog->ei - 1];
    self.dialog = screen::manualTarget(dialog, false);
    self.redraw();
  });
  callbacks.accept = with([weak](WeekRoute& self, const TargetDialogPtr& dialog) {
    auto item = std::find_if(dialog->data.items.begin(), dialog->data.items.end(),
                             [&](const variant_model::Variant& v) { return v.key == dialog->selectedKey; });
    // A selected key that matches none of the variants sends nothing and leaves the dialog as it
    // is.
    if (item == dialog->data.items.end()) return;
    // Set before the request goes out, so that even an answer given at once finds the flag on and
    // can clear it.
    dialog->saving = true;
    self.redraw();
    // The answer holds the dialog strongly, so it can be compared and written to even after it has
    // left the slot. Success empties the slot only if it still holds this dialog; failure keeps
    // the dialog for another try.
    self.week_->setTarget(dialog->ei, *item, dialog->data.rir, [weak, dialog](net::RequestResult result) {
      auto route = weak.lock();
      if (!route) return;
      if (result.ok) {
        if (route->dialog == dialog) route->dialog.reset();
      } else {
        dialog->saving = false;
        dialog->error = net::failure_text::orCode(result);
      }
      route->redraw();
    });
  });
  return callbacks;
}

screen::ManualCallbacks WeekRoute::manualCallbacks(const screen::ManualTargetDialogPtr& manual) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  screen::ManualCallbacks callbacks;
  // One callback with two meanings: without a value the name is the new mode, with a value it
  // names the number to set. "weight" with 80 sets the weight to 80; any other name with a value
  // sets the repetitions.
  callbacks.change = [weak, manual](const std::string& name, std::optional<double> value) {
    auto self = weak.lock();
    if (!self) return;
    if (!value)
      manual->mode = name;
    else
      (name == "weight" ? manual->weight : manual->rep) = *value;
    self->redraw();
  };
  callbacks.back = [weak, manual] {
    auto self = weak.lock();
    if (!self || self->dialog != manual) return;
    // A dialog opened directly has no options list worth returning to. Otherwise the parent goes
    // back into the slot as the same object, with its selection kept.
    if (manual->direct)
      self->dialog.reset();
    else
      self->dialog = manual->parent;
    self->redraw();
  };
  callbacks.accept = [weak, manual] {
    auto self = weak.lock();
    // The parent is required because it carries the exercise index, the reserve, the saving flag
    // and the error for this request. The variant sent has only repetitions and weight filled in.
    if (!self || !manual->parent) return;
    auto parent = manual->parent;
    parent->saving = true;
    variant_model::Variant chosen;
    chosen.rep = manual->rep;
    chosen.weight = manual->weight;
    self->week_->setTarget(parent->ei, chosen, parent->data.rir, [weak, manual](net::RequestResult result) {
      auto route = weak.lock();
      if (!route) return;
      auto parent = manual->parent;
      // The failure is written to the parent before the slot is checked, so the parent does not
      // stay marked as saving if the user has already stepped back to it.
      if (!result.ok) {
        parent->saving = false;
        parent->error = net::failure_text::orCode(result);
      }
      // Only while this dialog is still open: after a reset or a move on, the answer shows nothing.
      if (route->dialog != manual) return;
      // After a failure the parent takes the slot, since the error text was stored there.
      if (result.ok)
        route->dialog.reset();
      else
        route->dialog = parent;
      route->redraw();
    });
  };
  return callbacks;
}

// Both callbacks compare the slot with their own dialog by pointer, and the answer to a pick
// compares once more, because the dialog may have been closed while the request ran.
screen::RirCallbacks WeekRoute::rirCallbacks(const WeekDialogPtr& rir) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  screen::RirCallbacks callbacks;
  callbacks.pick = [weak, rir](std::int64_t value) {
    auto self = weak.lock();
    if (!self || self->dialog != rir) return;
    self->week_->setRir(value, [weak, rir](net::RequestResult result) {
      auto route = weak.lock();
      if (!route || route->dialog != rir) return;
      // A failure keeps the dialog; the redraw arms its keys again.
      if (!result.ok)
        notice(webT("main.week.fix_rir_title"), writeFailure(result));
      else
        route->dialog.reset();
      route->redraw();
    });
  };
  callbacks.close = [weak, rir] {
    auto self = weak.lock();
    if (!self || self->dialog != rir) return;
    self->dialog.reset();
    self->redraw();
  };
  return callbacks;
}

// Button 0 cancels and button 1 confirms; any other index counts as a refusal. The answer handler
// captures nothing of the route, so a failed write is reported even if the route has gone by then.
void WeekRoute::applyPlan() {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  engine::runtime().native().showAlert(
      webT("main.week.apply_plan_title"),
      webT("main.week.apply_plan_text") + "\n\n" + webT("main.week.apply_plan_filled_removed"),
      {webT("main.week.apply_plan_cancel"), webT("main.week.apply_plan_confirm")}, [weak](int index) {
        auto self = weak.lock();
        if (!self || index != 1) return;
        self->week_->applyPlan([](net::RequestResult result) {
          if (!result.ok) notice(webT("main.week.apply_plan_title"), writeFailure(result));
        });
      });
}

// Both footer choices share this path and differ in the controller method passed as resolve. The
// title also labels the confirming button, which is index 1. The redraw follows success and
// failure alike.
void WeekRoute::confirm(const std::string& titleKey, const std::string& messageKey,
                        void (controller::Controller::*resolve)(controller::Callback)) {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  engine::runtime().native().showAlert(webT(titleKey), webT(messageKey), {webT("main.week.apply_plan_cancel"), webT(titleKey)},
                                       [weak, resolve](int index) {
                                         auto self = weak.lock();
                                         if (!self || index != 1) return;
                                         ((*self->week_).*resolve)([weak](net::RequestResult) {
                                           if (auto route = weak.lock()) route->redraw();
                                         });
                                       });
}

screen::FooterActions WeekRoute::footerActions() {
  std::weak_ptr<WeekRoute> weak = weak_from_this();
  // The two handlers are placed by position, so their order must match the fields of
  // FooterActions: accepting the server's version first, sending one's own second.
  return {[weak] {
            if (auto self = weak.lock())
              self->confirm("main.status.accept_server_version", "main.status.accept_server_version_confirm",
                            &controller::Controller::acceptServer);
          },
          [weak] {
            if (auto self = weak.lock())
              self->confirm("main.status.send_my_version", "main.status.send_my_version_confirm",
                            &controller::Controller::sendMine);
          }};
}

// Looks for the first planned set without repetitions and focuses it. The flag stays on while
// there is no week to search, so a later drawing tries again. Once a search starts the flag is
// spent, even if nothing is found.
bool WeekRoute::focusTimerLaunch(double width) {
  if (!timerLaunch || !model::hasWeek(week_->week) || screen::isWelcome(*week_)) return false;
  timerLaunch = false;
  const Json& trainings = list(week_->week, "trainings");
  // The selected training is searched first, then the rest in order: with 2 selected out of 3, the
  // order is 2, 1, 3.
  std::vector<std::int64_t> order{week_->trainingIndex};
  for (std::int64_t i = 1; i <= static_cast<std::int64_t>(trainings.size()); ++i)
    if (i != week_->trainingIndex) order.push_back(i);
  for (std::int64_t training : order) {
    // Only the selected index can fall outside the range, as the others are counted from the list
    // itself.
    if (training < 1 || training > static_cast<std::int64_t>(trainings.size())) continue;
    const Json& exercises = list(trainings[static_cast<std::size_t>(training - 1)], "exercises");
    for (std::size_t e = 0; e < exercises.size(); ++e) {
      // Exercises without a target are passed over. In the others the first set with no
      // repetitions wins: repetitions of 5, 5 and 0 put the focus on set 3.
      if (util::record_fields::number(exercises[e], "target_rep") <= 0) continue;
      const Json& sets = list(exercises[e], "sets");
      for (std::size_t s = 0; s < sets.size(); ++s) {
        if (util::record_fields::number(sets[s], "rep") > 0) continue;
        // Selected before the offset is computed, because focusOffset gets the controller and no
        // training number, so its indices refer to the selected training.
        week_->selectTraining(training);
        storeSelection();
        view.focusSet = screen::FocusSet{static_cast<std::int64_t>(e + 1), static_cast<std::int64_t>(s + 1)};
        scrollOffset = screen::focusOffset(*week_, width, view, view.focusSet->exerciseIndex, view.focusSet->setIndex);
        // build calls this in the middle of a drawing, so the redraw is put off until that drawing
        // is over.
        engine::runtime().performWithDelay(1, [weak = weak_from_this()] {
          if (auto self = weak.lock()) self->redraw();
        });
        return true;
      }
    }
  }
  return false;
}

double WeekRoute::height(double width, double viewportHeight) const {
  return week_->loadFailed ? viewportHeight : screen::height(*week_, width, view);
}

void WeekRoute::build(const screen::BuildContext& context) {
  theme_ = context.theme;
  if (week_->loadFailed) return screen::loadError(context);
  // Has to come before the scroll window is placed and the page built, since it may change the
  // training, the focused set and the scroll offset that both use.
  focusTimerLaunch(context.width);
  scrollOffset = window_.place(scrollOffset, context.viewportHeight, context.contentHeight);
  screen::build(context, *week_, view, actions(), window_.built());
}

double WeekRoute::footerHeight(double width) const {
  return week_->loadFailed ? 0 : screen::footerHeight(*week_, width);
}

void WeekRoute::footer(const screen::FooterContext& context) { screen::footer(context, *week_, footerActions()); }

bool WeekRoute::overlay(const screen::OverlayContext& context) {
  if (!dialog) return false;
  // The planning flow goes first because it uses the same target and manual dialog types with
  // callbacks of its own. In the other order its manual dialog would be drawn with the callbacks
  // of the current week.
  if (overlayPlanning(context)) return true;
  if (dialog->kind == "rir") {
    if (context.markModal) context.markModal();
    screen::rirModal(context, model::integer(field(week_->week, "rir_shift"), 0, 4), rirCallbacks(dialog));
    return true;
  }
  if (auto target = std::dynamic_pointer_cast<TargetDialog>(dialog); target && dialog->kind == "target") {
    if (context.markModal) context.markModal();
    screen::targetModal(context, target, targetCallbacks(target));
    return true;
  }
  if (auto manual = std::dynamic_pointer_cast<screen::ManualTargetDialog>(dialog)) {
    if (context.markModal) context.markModal();
    screen::manualTargetModal(context, manual, manualCallbacks(manual));
    return true;
  }
  return false;
}

bool WeekRoute::back() {
  // An open input dialog takes the key alone; the dialog slot keeps its content until the next
  // press.
  if (ui::controls::input_modal::isOpen()) {
    ui::controls::input_modal::close();
    return true;
  }
  if (!dialog) return false;
  // The summary steps back to the options; any other dialog closes, the whole planning with it.
  if (auto summary = std::dynamic_pointer_cast<screen::PlanningSummary>(dialog))
    dialog = summary->parent;
  else
    dialog.reset();
  redraw();
  return true;
}

// The scroll handling gets a weak route and pointers to its members, so scrolling updates this
// route's own offset and window without keeping the route alive.
features::shell::domain::ScrollOptions WeekRoute::scrollOptions() {
  return {scrollOffset, ui::core::scroll_window::follow(weak_from_this(), &WeekRoute::scrollOffset,
                                                        &WeekRoute::window_, &WeekRoute::redraw)};
}

// Asks for no redraw and leaves the view flags and timerLaunch as they are. Requests under way are
// not stopped here, but their answers find another slot content and do not reopen the dialog.
void WeekRoute::reset() {
  window_.cancel();
  dialog.reset();
  scrollOffset = 0;
}

}  // namespace zem::domains::training::week::screen_route
