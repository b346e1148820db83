/*
 * Drives the plans page: it keeps the current section, measures and draws it, and turns presses
 * into controller calls, dialogs and redraws. The route owns the smart route and shares the
 * controller with it, so edits made in one section are seen by the others. Callbacks hold the
 * route weakly and do nothing once it is gone. A change of section passes through selectSection,
 * which may wait for a leave check, and then through enter, which starts the loading the section
 * needs. Height and drawing choose by the same section name and have to stay in agreement.
 */
#include "domains/training/plans/screen_route.hpp"

#include <algorithm>

#include "domains/training/week/screen_route.hpp"
#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/net/failure_text.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::screen_route {

namespace {

using dialog_states::PlanMode;

// Shows a message with a single button and ignores the answer, so the code after it goes on
// without waiting.
void notice(const std::string& message) {
  engine::runtime().native().showAlert(webT("plans.page_title"), message, {webT("plans.common.ok")}, [](int) {});
}

// Any name but the first three gets the tab of the coach's plans.
ui::controls::tabs::Item tabOf(const std::string& section) {
  ui::controls::tabs::Item item;
  const std::string folder = screen::uiFolder;
  if (section == "current") {
    item.text = mobileT("plans.tab_current");
    item.image = folder + "tab_plancur.png";
  } else if (section == "ready") {
    item.text = mobileT("plans.tab_ready");
    item.image = folder + "tab_plantmp.png";
  } else if (section == "smart") {
    item.text = "Smart";
    item.image = folder + "tab_smart.png";
    item.imageThemeAdaptive = false;
  } else {
    item.text = webT("plans.tabs.mine");
    item.image = folder + "tab_plancur.png";
  }
  return item;
}

}  // namespace

// The order here is the order of the tabs, and their numbers are derived from it. With no current
// plan and the coach's plans off, the result is ready, smart.
std::vector<std::string> tabSections(bool noPlan, bool mineEnabled) {
  std::vector<std::string> shown;
  if (!noPlan) shown.push_back("current");
  shown.push_back("ready");
  shown.push_back("smart");
  if (mineEnabled) shown.push_back("mine");
  return shown;
}

PlansRoute::PlansRoute(controller::ControllerPtr plans, Options options)
    : plans_(std::move(plans)), options_(std::move(options)) {}

// The callbacks need a weak pointer to the route, which exists only once a shared pointer owns it;
// hence the smart route is made after construction. A strong pointer in them would form a cycle,
// as the route owns the smart route.
std::shared_ptr<PlansRoute> PlansRoute::create(controller::ControllerPtr plans, Options options) {
  auto route = std::shared_ptr<PlansRoute>(new PlansRoute(plans, std::move(options)));
  std::weak_ptr<PlansRoute> weak = route;
  // Save and a row's replacement open the plan dialog in its smart mode and the exercise picker.
  route->smart_ = smart_route::SmartRoute::create(
      plans, {.invalidate =
                  [weak] {
                    if (auto self = weak.lock()) self->redraw();
                  },
              .shown =
                  [weak] {
                    auto self = weak.lock();
                    // Lets the smart route ask whether its section is the one on the page.
                    return self && self->section == "smart";
                  },
              .openSave =
                  [weak](const std::string&) {
                    if (auto self = weak.lock()) self->openCreate(PlanMode::smart);
                  },
              .openReplace =
                  [weak](const smart_route::Replacement& replacement) {
                    // The last argument marks a replacement from the smart section; the current
                    // plan's rows pass false.
                    if (auto self = weak.lock()) self->openReplace(replacement.day, replacement.position, true);
                  }});
  // The smart number dialog comes before the plan dialogs in the overlay and the back order.
  route->numberDialog = {.overlay =
                             [weak](const OverlayContext& context) {
                               auto self = weak.lock();
                               // With the route gone this answers false, the same as having
                               // nothing to show.
                               return self && self->smart_->overlay(context);
                             },
                         .back =
                             [weak] {
                               auto self = weak.lock();
                               return self && self->smart_->back();
                             }};
  return route;
}

void PlansRoute::redraw() const {
  if (options_.invalidate) options_.invalidate();
}

// Leaves the current section when there is no plan to show in it; other sections stay. Without a
// `noPlan` option a plan is taken to exist.
void PlansRoute::followWeek() {
  if (section == "current" && options_.noPlan && options_.noPlan()) section = "ready";
}

// The fallback is the current section, as in build, so an unexpected name is measured as what gets
// drawn.
double PlansRoute::height(double width) const {
  if (section == "ready") return screen::height(*plans_, width);
  if (section == "mine") return screen::mineHeight(*plans_, width);
  if (section == "smart") return smart_->height(width);
  return screen::currentHeight(*plans_, width);
}

void PlansRoute::build(const screen::BuildContext& context) {
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  auto redraw = [weak] {
    if (auto self = weak.lock()) self->redraw();
  };
  // Makes a handler for one mode: the outer call fixes the mode, the inner one runs at the press.
  auto opening = [weak](PlanMode mode) {
    return [weak, mode] {
      if (auto self = weak.lock()) self->openCreate(mode);
    };
  };
  if (section == "ready") {
    screen::build(context, *plans_, opening(PlanMode::ready), redraw);
  } else if (section == "mine") {
    screen::buildMine(context, *plans_, {redraw, opening(PlanMode::mine)});
  } else if (section == "smart") {
    smart_->build(context);
  } else {
    screen::buildCurrent(context, *plans_, actions());
  }
}

// The section is settled first, so that the selected tab is among those shown.
TabLevel PlansRoute::secondaryTabs() {
  followWeek();
  const auto shown = tabSections(options_.noPlan && options_.noPlan(), plans_->mineEnabled);
  TabLevel level;
  level.level = 2;
  const auto at = std::find(shown.begin(), shown.end(), section);
  // Tabs count from 1. With ready, smart and mine shown, the smart section is number 2; a section
  // without a tab selects the first.
  level.selected = at == shown.end() ? 1 : static_cast<int>(at - shown.begin()) + 1;
  for (const auto& s : shown) level.items.push_back(tabOf(s));
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  // The handler keeps the list its tabs were drawn from, so a number still means the same section
  // if the set of tabs changes before the press. A number out of range leads to the first tab.
  level.onChange = [weak, shown](int index) {
    auto self = weak.lock();
    if (!self) return;
    const bool inRange = index >= 1 && index <= static_cast<int>(shown.size());
    self->selectSection(shown[inRange ? static_cast<std::size_t>(index - 1) : 0]);
    self->redraw();
  };
  return level;
}

ScrollOptions PlansRoute::scrollOptions() {
  ScrollOptions options;
  // A section not scrolled yet gets an entry of 0 here and opens at its top.
  options.initialOffset = offsets[section];
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  // The name is taken now, not at the scroll, so a late event of the old section cannot overwrite
  // the offset of the new one.
  options.onScroll = [weak, shown = section](double offset) {
    if (auto self = weak.lock()) self->offsets[shown] = offset;
  };
  return options;
}

// Throws on a name outside `sections` and does nothing for the section already open, which spares
// the user the leave check.
void PlansRoute::selectSection(const std::string& target) {
  if (std::find(sections.begin(), sections.end(), target) == sections.end()) throw Error("invalid plans section");
  if (target == section) return;
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  auto proceed = [weak, target] {
    if (auto self = weak.lock()) self->enter(target);
  };
  // The check receives the change as a callback, so the section may change later or not at all.
  // Without a check it changes at once.
  if (options_.requestLeave) options_.requestLeave({"plans_section", target, std::nullopt}, std::move(proceed));
  else proceed();
}

// Prepares the plans first, then loads what the open section needs besides. `done` gets the plans'
// reply if both steps succeed, otherwise the reply of the step that failed.
void PlansRoute::load(controller::Callback done) {
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  plans_->prepare([weak, done = std::move(done)](const net::RequestResult& plansReply) {
    auto self = weak.lock();
    // `done` is called even if the route is gone, so the caller is not left waiting.
    if (!self || !plansReply.ok) return done(plansReply);
    // Placed before the section tests, since it may move the page from current to ready.
    self->followWeek();
    if (self->section == "smart") {
      return self->smart_->enter([done, plansReply](const net::RequestResult& meta) {
        done(meta.ok ? plansReply : meta);
      });
    }
    if (self->section == "mine") {
      return self->plans_->loadMine([done, plansReply](const net::RequestResult& mineReply) {
        done(mineReply.ok ? plansReply : mineReply);
      });
    }
    done(plansReply);
  });
}

void PlansRoute::enter(const std::string& target) {
  // Set before any loading starts, so a redraw in the meantime already shows the new section.
  section = target;
  if (target == "smart") return smart_->enter([](const net::RequestResult&) {});
  if (target != "mine") return redraw();
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  // The reply is not examined here: buildMine reads the status and the error from the controller,
  // so a failure needs only the redraw.
  plans_->loadMine([weak](const net::RequestResult&) {
    if (auto self = weak.lock()) self->redraw();
  });
}

screen::CurrentActions PlansRoute::actions() {
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  // Wraps an edit so that a redraw follows it, and skips both if the route is gone. The open
  // argument list lets one wrapper serve handlers with none to three arguments. Actions that open
  // a dialog or ask first go without it.
  auto with = [weak](auto fn) {
    return [weak, fn](auto... args) {
      if (auto self = weak.lock()) {
        fn(*self, args...);
        self->redraw();
      }
    };
  };
  screen::CurrentActions actions;
  actions.redraw = with([](PlansRoute&) {});
  actions.create = [weak] {
    if (auto self = weak.lock()) self->openCreate(PlanMode::current);
  };
  actions.saveAs = [weak] {
    if (auto self = weak.lock()) self->openCreate(PlanMode::saveAs);
  };
  actions.swapLesson = [weak](std::int64_t lesson) {
    if (auto self = weak.lock()) self->openSwap(lesson);
  };
  actions.addExercise = [weak](std::int64_t lesson) {
    if (auto self = weak.lock()) self->openAdd(lesson);
  };
  actions.replaceExercise = [weak](std::int64_t lesson, std::int64_t row) {
    if (auto self = weak.lock()) self->openReplace(lesson, row, false);
  };
  actions.moveExerciseTo = [weak](std::int64_t lesson, std::int64_t row) {
    if (auto self = weak.lock()) self->openMove(lesson, row);
  };
  actions.deletePlan = [weak] {
    if (auto self = weak.lock()) self->confirmDelete();
  };
  actions.setCurrent = with([](PlansRoute& self) { self.plans_->setCurrent(); });
  actions.save = [weak] {
    if (auto self = weak.lock()) self->save();
  };
  actions.cancel = with([](PlansRoute& self) { self.plans_->discard(); });
  actions.addLesson = with([](PlansRoute& self) { self.plans_->addLesson(); });
  actions.deleteLesson = with([](PlansRoute& self, std::int64_t lesson) { self.plans_->deleteLesson(lesson); });
  actions.deleteExercise = with(
      [](PlansRoute& self, std::int64_t lesson, std::int64_t row) { self.plans_->deleteExercise(lesson, row); });
  actions.moveExercise = with([](PlansRoute& self, std::int64_t lesson, std::int64_t row, std::int64_t delta) {
    self.plans_->moveExercise(lesson, row, delta);
  });
  actions.setSets = with([](PlansRoute& self, std::int64_t lesson, std::int64_t row, std::int64_t sets) {
    self.plans_->setSets(lesson, row, sets);
  });
  return actions;
}

// A plan with an empty part is refused before anything is written, and the message names that
// part.
void PlansRoute::save() {
  if (auto empty = plans_->emptyCaption()) {
    notice(webT("plans.dynamic.cannot_save_empty_plan", {{"name", *empty}}));
    return;
  }
  plans_->save(whileCurrent([](PlansRoute& self, const net::RequestResult& result) {
    self.redraw();  // Save is enabled again
    notice(result.ok ? webT("plans.status.saved") : net::failure_text::orCode(result));
  }));
  redraw();  // Save shows disabled while the write runs
}

void PlansRoute::confirmDelete() {
  const Json* plan = plans_->selected();
  if (!plan) return;
  const std::string caption = util::text_form::of(util::record_fields::field(*plan, "caption"));
  std::weak_ptr<PlansRoute> weak = weak_from_this();
  // The question returns at once and the deletion happens in its callback. Buttons count from 0 in
  // the order given, so only 1 deletes.
  engine::runtime().native().showAlert(
      webT("plans.action.delete_plan"), webT("plans.dynamic.confirm_delete_plan", {{"name", caption}}),
      {webT("plans.common.cancel"), webT("plans.action.delete_plan")}, [weak](int button) {
        auto self = weak.lock();
        if (!self || button != 1) return;
        self->plans_->deleteSelected();
        self->redraw();
      });
}

// Takes the route back to its starting state. The timers are cancelled before the dialogs are
// dropped, so none of them fires for a dialog that no longer exists. The section returns to
// current, and followWeek moves it on later if there is no plan.
void PlansRoute::reset() {
  ++epoch_;
  engine::runtime().timers().cancel(swapTimer_);
  engine::runtime().timers().cancel(pickerSettle_);
  planDialog.reset();
  picker.reset();
  moveDialog.reset();
  swapDialog.reset();
  section = "current";
  offsets.clear();
  smart_->reset();
}

}  // namespace zem::domains::training::plans::screen_route
