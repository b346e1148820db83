#pragma once
// The one domain the trainer edition hands the shell. It joins three domains in slots (coach
// console, nutrition, training) and the athlete context: it maps every workspace route to the
// domain that serves it, loads the training reference and the athlete context before any domain
// route, applies the person being viewed to the nutrition and training domains, and turns that
// person into the access policy that shapes the navigation and the tab bars.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/trainer/route_map.hpp"
#include "domains/trainer/context_controller.hpp"
#include "domains/trainer/domain_slots.hpp"
#include "src/core/app_context.hpp"
#include "src/navigation/trainer_composition.hpp"

namespace zem::domains::nutrition::domain { struct NutritionDomain; }

namespace zem::apps::trainer::composition {

namespace shell = features::shell::domain;
namespace domain_slots = domains::trainer::domain_slots;
using Runtime = navigation::trainer_composition::TrainerComposition;
using AppContextPtr = core::app_context::AppContextPtr;

struct Options {
  std::shared_ptr<Runtime> navigation;  // required
  // Each slot's domain; the placeholders until the real domains land.
  std::function<domain_slots::TrainerSlotPtr(const AppContextPtr&)> trainer;
  std::function<domain_slots::NutritionSlotPtr(const AppContextPtr&)> nutrition;
  std::function<domain_slots::TrainingSlotPtr(const AppContextPtr&)> training;
  // What the athlete context is fetched through; the plain request client when none.
  domains::training::request_client::RequestClientPtr contextClient;
};

class Composition : public shell::Domain, public std::enable_shared_from_this<Composition> {
 public:
  Composition(const AppContextPtr& context, Options options);

  // The athlete context and whether an access reload runs, for tests.
  const domains::trainer::context_controller::ContextController& context() const { return *controller_; }
  bool accessReloading() const { return accessReloading_; }

 private:
  using Entry = route_map::Entry;
  struct PendingNavigation {
    std::string route, reason;
  };

  void wire();
  void wireDispatch();
  void wireTabs();

  // composition.cpp
  void attachDomains(const shell::AttachContext& shellContext);
  domain_slots::AttachContext domainContext(route_map::Slot slot);
  // The attach context handed to the slot's domain, whose `route` follows the dispatch.
  domain_slots::AttachContext& contextOf(route_map::Slot slot);
  shell::Domain* domainOf(route_map::Slot slot) const;
  std::array<shell::Domain*, 3> allDomains() const;
  // The entry for the route becomes current (choosing its chart kind silently), then the
  // visibility update; answers the entry.
  const Entry* resolve(const std::string& route);
  void updateVisibility();
  std::string currentAppRoute() const;
  template <typename Context>
  Context forDomain(const Context& context, const Entry& entry);
  void resetAll();
  void destroyAll();

  // composition_chains.cpp
  void ensureContext(shell::LoadCallback done);
  void runPrepare(shell::LoadCallback done);
  void runRouteChain(const std::string& route, shell::LoadCallback done);
  void runRefreshChain(const std::string& route, shell::LoadCallback done);
  void loadDomainRoute(const Entry& entry, bool refresh, shell::LoadCallback done);
  // Marks the shell's route load as running until it ends: its answer went to the shell, the
  // shell gave up on it at the route load limit, or a newer load took its place. A navigation
  // asked meanwhile is made when it ends.
  shell::LoadCallback routeLoad(shell::LoadCallback done);
  void endRouteLoad(std::uint64_t number);
  // The shell ignores a navigation while a route load runs: asked then, it follows the load's end.
  void navigateShell(const std::string& route, const std::string& reason);

  // subject_switching.cpp
  // Answers whether the domains were reset because another person is shown now.
  bool applySubject();
  std::optional<std::string> setAccess(const std::optional<std::string>& currentRoute);
  void resetDomains(bool withTrainer);
  void chooseSubject(const Json& userId, const std::string& route);
  void chooseChartSubject(const Json& userId, const std::string& route);
  void openSubject(const Json& userId, const std::string& appRoute);
  void openProfile(const Json& userId, const std::optional<std::string>& returnRoute);
  void showPermissions() const;
  void reloadAfterAccessChange();
  void reloadOnResume();
  // Applies the reloaded list after a resume and moves or redraws for it.
  void finishResume();
  std::optional<double> drawContextAccessory(const shell::AccessoryContext& accessory);
  std::optional<double> drawNavigationAccessory(const shell::AccessoryContext& accessory);

  core::app_context::AppContext& app_;  // owns the shell that owns this composition
  std::shared_ptr<Runtime> runtime_;
  domain_slots::TrainerSlotPtr trainer_;
  domain_slots::NutritionSlotPtr nutrition_;
  domain_slots::TrainingSlotPtr training_;
  domains::trainer::context_controller::ContextControllerPtr controller_;

  std::optional<shell::AttachContext> shell_;
  domain_slots::AttachContext trainerContext_, nutritionContext_, trainingContext_;
  const Entry* current_ = nullptr;
  bool visibleFlag_ = false;
  bool visibleKnown_ = false;  // false: the next visibility update tells every domain
  shell::Domain* visible_ = nullptr;
  bool accessReloading_ = false;
  // Whose data the nutrition and training domains hold; none after they were reset.
  std::optional<std::int64_t> appliedUserId_;
  // The number of the shell's latest route load, whether it still runs, and the timer that ends
  // it with the shell's own limit.
  std::uint64_t routeLoad_ = 0;
  bool routeLoadRunning_ = false;
  engine::TimerHandle routeLoadLimit_ = 0;
  std::optional<PendingNavigation> pending_;
  std::uint64_t generation_ = 0;  // raised by reset and destroy: late reload answers are dropped
};

using CompositionPtr = std::shared_ptr<Composition>;

// The nutrition slot's domain when the options name none: the diary with the food library,
// collections, settings and chart.
std::shared_ptr<domains::nutrition::domain::NutritionDomain> nutritionDomain(const AppContextPtr& context);

// Raises "trainer navigation runtime is required" without `navigation`.
CompositionPtr create(const AppContextPtr& context, Options options);

}  // namespace zem::apps::trainer::composition
