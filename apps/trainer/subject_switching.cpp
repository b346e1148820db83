// Whose data the screens show: applying the selected subject to the domains, the access policy,
// the ways the subject changes, and the reloads after lost access and on resume.
#include "apps/trainer/access_policy.hpp"
#include "apps/trainer/composition.hpp"
#include "apps/trainer/level_tabs.hpp"
#include "domains/trainer/context_accessory.hpp"
#include "domains/trainer/subject.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/text_form.hpp"

namespace zem::apps::trainer::composition {

namespace subject = domains::trainer::subject;
namespace accessory_bar = domains::trainer::context_accessory;

namespace {

constexpr const char* chartsHome = "graphs.training.group";

}  // namespace

// Empties the domains and forgets whose data they held, so the next applySubject sees no former
// person. With withTrainer false the console keeps its state, as in openSubject.
void Composition::resetDomains(bool withTrainer) {
  if (withTrainer && trainer_->reset) trainer_->reset();
  nutrition_->reset();
  training_->reset();
  appliedUserId_.reset();
}

// Hands the selected person to the domains. Returns true only when it had to empty them because
// another id was applied before; false also covers no selection, a first call and a call right
// after resetDomains.
bool Composition::applySubject() {
  const auto shown = controller_->selected();
  if (!shown) return false;
  const std::int64_t userId = subject::userId(*shown);
  // Another person than the domains hold: their records and revisions must not meet the new one.
  const bool switched = appliedUserId_ && *appliedUserId_ != userId;
  // The reset clears appliedUserId_, so switched is worked out before it and the new id is stored
  // after it.
  if (switched) resetDomains(false);
  appliedUserId_ = userId;
  training_->setGraphUser(userId, controller_->graphPayload());
  nutrition_->setGraphUser(userId);
  // The list may write the id as text; the domains take it as the number it names.
  Json applied = *shown;
  applied["user_id"] = userId;
  if (training_->setSubject) training_->setSubject(applied);
  if (nutrition_->setSubject) nutrition_->setSubject(applied);
  return switched;
}

// Access follows the selected person, so select has to come first. A returned value is the route
// that replaces currentRoute; callers with a target of their own pass nullopt.
std::optional<std::string> Composition::setAccess(const std::optional<std::string>& currentRoute) {
  return runtime_->setAccess(access_policy::forSubject(controller_->selected()), currentRoute);
}

// The switch waits until requestLeave runs the callback, which holds a weak pointer because the
// composition may be gone by then.
void Composition::chooseSubject(const Json& userId, const std::string& route) {
  shell::LeaveIntent intent{.kind = "subject", .target = util::text_form::of(userId)};
  requestLeave(intent, [weak = weak_from_this(), userId, route] {
    auto self = weak.lock();
    if (!self) return;
    const auto chosen = self->controller_->select(userId);
    if (!chosen) return;
    // Emptied even when the same person is chosen again; applySubject then finds no former id and
    // does not reset twice.
    self->resetDomains(true);
    self->applySubject();
    self->setAccess(std::nullopt);
    std::string target = route;
    // From training.week, choosing another person leads to graphs.training.group, while choosing
    // oneself keeps training.week. A chart route is kept for both, and an empty route ends at the
    // runtime's home only for oneself.
    if (!target.starts_with("graphs.") && subject::kind(*chosen) != "self") target = chartsHome;
    if (target.empty()) target = self->runtime_->runtimeHome();
    self->navigateShell(self->runtime_->resolveRoute(target), "trainer_subject");
  });
}

// Unlike chooseSubject, this asks for no leave and keeps the given route for whoever is chosen.
void Composition::chooseChartSubject(const Json& userId, const std::string& route) {
  if (!controller_->select(userId)) return;
  resetDomains(true);
  applySubject();
  setAccess(std::nullopt);
  navigateShell(runtime_->resolveRoute(route), "trainer_graph_subject");
}

void Composition::openSubject(const Json& userId, const std::string& appRoute) {
  if (!controller_->select(userId)) return;
  resetDomains(false);
  applySubject();
  setAccess(std::nullopt);
  navigateShell(runtime_->resolveRoute(appRoute.empty() ? chartsHome : appRoute), "trainer_console_subject");
}

// There is no forced reset: applySubject empties the domains only if a different id was applied.
// The selection stays changed even when the shell has no profile callback.
void Composition::openProfile(const Json& userId, const std::optional<std::string>& returnRoute) {
  if (!controller_->select(userId)) return;
  applySubject();
  if (shell_ && shell_->openProfile) shell_->openProfile(userId, returnRoute);
}

// For oneself or with no selection there is no alert. Each row becomes one line, such as the week
// label followed by yes or no.
void Composition::showPermissions() const {
  const auto shown = controller_->selected();
  if (!shown || subject::kind(*shown) == "self") return;
  const std::pair<const char*, const char*> rows[] = {
      {"trainer.permissions.graphs", "can_view_graphs"},   {"trainer.permissions.nutrition", "can_view_nutrition"},
      {"trainer.permissions.week", "can_view_week"},       {"trainer.permissions.create_week", "can_create_week"},
      {"trainer.permissions.edit_plan", "can_edit_plan"},
  };
  std::string message;
  for (const auto& [label, flag] : rows) {
    if (!message.empty()) message += "\n";
    message += mobileT(label) + ": " +
               mobileT(subject::granted(*shown, flag) ? "trainer.permissions.yes" : "trainer.permissions.no");
  }
  engine::runtime().native().showAlert(mobileT("trainer.permissions.title"), message,
                                       {mobileT("trainer.permissions.close")}, [](int) {});
}

void Composition::reloadAfterAccessChange() {
  // While a reload is running further calls are dropped, so a burst of them leads to one load.
  if (accessReloading_ || !shell_) return;
  accessReloading_ = true;
  controller_->load([weak = weak_from_this(), generation = generation_](const net::RequestResult& result) {
    auto self = weak.lock();
    if (!self) return;
    // Cleared before the checks below, or an early return would block later reloads.
    self->accessReloading_ = false;
    if (generation != self->generation_ || !self->shell_) return;
    if (!result.ok) {
      // Only 401 is passed on to the shell; after another failure the domains keep what they hold.
      if (result.status == 401 && self->shell_->onUnauthorized) self->shell_->onUnauthorized(result.code);
      return;
    }
    self->resetDomains(true);
    self->applySubject();
    const std::string current = self->currentAppRoute();
    const auto replacement = self->setAccess(current);
    // Without a replacement the current route is resolved again, now under the new access.
    self->navigateShell(replacement.value_or(self->runtime_->resolveRoute(current)), "trainer_access_changed");
  });
}

void Composition::reloadOnResume() {
  controller_->load([weak = weak_from_this(), generation = generation_](const net::RequestResult& result) {
    auto self = weak.lock();
    if (!self || generation != self->generation_ || !self->shell_ || !result.ok) return;
    const auto shown = self->controller_->selected();
    // appliedUserId_ still names the person from before the load, while selected() gives the one
    // after it. If they are equal or either is missing, there is no switch to prepare for.
    if (!shown || !self->appliedUserId_ || *self->appliedUserId_ == subject::userId(*shown)) {
      return self->finishResume();
    }
    // The person shown left the list: the domains are emptied for the one shown now, but the
    // diary's unsent edits go out for the person they were made for first. Whether all of them
    // arrived, the former person's data must not stay editable as the new one's.
    self->flushPendingEdits([weak, generation](bool) {
      auto self = weak.lock();
      if (self && generation == self->generation_ && self->shell_) self->finishResume();
    });
  });
}

// Callers have checked shell_. A replacement that differs from the current route comes first,
// because navigating there also covers a switch; one equal to it counts as no move.
void Composition::finishResume() {
  const bool switched = applySubject();
  const std::string current = currentAppRoute();
  const auto replacement = setAccess(current);
  if (replacement && *replacement != current) {
    navigateShell(*replacement, "trainer_access_resume");
  } else if (switched) {
    // The domains were emptied for another person: the route shown loads again.
    navigateShell(current, "trainer_access_resume");
  } else if (shell_->invalidate) {
    shell_->invalidate();
  }
}

// This bar and the one in drawNavigationAccessory exclude each other: this one needs
// trainer.console visible, the other needs it hidden and a chart route. 0.0 is returned without
// drawing.
std::optional<double> Composition::drawContextAccessory(const shell::AccessoryContext& accessory) {
  if (!runtime_->isConfiguredVisible("trainer.console")) return 0.0;
  std::weak_ptr<Composition> weak = weak_from_this();
  return accessory_bar::build(
      accessory, *controller_,
      [weak, route = accessory.route](const Json& userId) {
        if (auto self = weak.lock()) self->chooseSubject(userId, route);
      },
      [weak] {
        if (auto self = weak.lock()) self->showPermissions();
      });
}

std::optional<double> Composition::drawNavigationAccessory(const shell::AccessoryContext& accessory) {
  if (runtime_->isConfiguredVisible("trainer.console") || !route_map::isChart(accessory.route)) return 0.0;
  std::weak_ptr<Composition> weak = weak_from_this();
  return accessory_bar::build(
      accessory, *controller_,
      [weak, route = accessory.route](const Json& userId) {
        if (auto self = weak.lock()) self->chooseChartSubject(userId, route);
      },
      nullptr, {.force = true, .showPermissions = false});
}

// The hooks are stored in the composition itself and use this directly. The navigate function is
// handed on inside a query and may be kept longer, so it holds a weak pointer.
void Composition::wireTabs() {
  primaryTabs = [this](const std::string& route, const shell::PrimaryTabsQuery& query) {
    // An open social page or a shell route gets two tabs, itself and the way home; other routes
    // get the runtime's top routes.
    if (query.socialOpen) return std::vector<std::string>{shell::socialTab, runtime_->runtimeHome()};
    if (shell::isShellRoute(route)) return std::vector<std::string>{route, runtime_->runtimeHome()};
    return runtime_->topRoutes();
  };
  primaryTabVisual = [this](const std::string& routeId) { return level_tabs::primaryTabVisual(*runtime_, routeId); };
  navigationVisual = [](const std::string& groupId, const std::string& routeId) {
    return level_tabs::navigationVisual(groupId, routeId);
  };
  navigationLevels = [this](const std::string& route) {
    level_tabs::Query query;
    query.entry = resolve(route);
    query.route = route;
    // The entry may be null and secondaryTabs unset; trainingLevel stays empty then, as it does
    // for the other slots.
    if (query.entry && query.entry->slot == route_map::Slot::training && training_->secondaryTabs) {
      query.trainingLevel = training_->secondaryTabs(query.entry->domainRoute);
    }
    query.navigate = [weak = weak_from_this()](const std::string& target, const std::string& reason) {
      auto self = weak.lock();
      if (self && self->shell_) self->shell_->navigate(target, reason, false);
    };
    return level_tabs::navigationLevels(*runtime_, query);
  };
  contextAccessory = [this](const shell::AccessoryContext& accessory) { return drawContextAccessory(accessory); };
  navigationAccessory = [this](const shell::AccessoryContext& accessory) { return drawNavigationAccessory(accessory); };
}

}  // namespace zem::apps::trainer::composition
