// Construction, routing and dispatch: every operation of the shell goes to the domain of the
// route it names, under that domain's own route.
#include "apps/trainer/composition.hpp"

#include "apps/trainer/placeholder_slots.hpp"
#include "domains/nutrition/domain.hpp"
#include "domains/nutrition/domain_graph.hpp"
#include "domains/nutrition/domain_settings.hpp"
#include "domains/trainer/context_service.hpp"
#include "domains/training/domain.hpp"
#include "engine/error.hpp"
#include "engine/runtime.hpp"

namespace zem::apps::trainer::composition {

namespace {

// The height answered for a route that has no entry, where build would throw instead.
constexpr double unmappedHeight = 240;

// Fills in just the slots the caller left empty, so a test or an edition can replace one domain
// and keep the rest. The navigation runtime has no default, and its absence is reported before any
// domain is constructed.
Options withDefaults(Options options) {
  if (!options.navigation) throw Error("trainer navigation runtime is required");
  if (!options.trainer) options.trainer = placeholder_slots::trainer;
  if (!options.nutrition) options.nutrition = nutritionDomain;
  if (!options.training) options.training = domains::training::domain::slot;
  if (!options.contextClient) options.contextClient = domains::training::request_client::plain();
  return options;
}

}  // namespace

std::shared_ptr<domains::nutrition::domain::NutritionDomain> nutritionDomain(const AppContextPtr& context) {
  namespace nutrition = domains::nutrition;
  nutrition::domain::Options built;
  built.controllers.foods = nutrition::domain_controllers::foodsFactory();
  built.controllers.collections = nutrition::domain_controllers::collectionsFactory();
  built.controllers.settings = nutrition::domain_settings::factory();
  built.controllers.graph = nutrition::domain_graph::factory();
  return nutrition::domain::create(context, std::move(built));
}

// Domains are created before wire() because the wired callbacks use them without a null check. No
// weak pointer to this object can be taken yet: weak_from_this() works only once the shared
// pointer owns the object, so the code that needs one runs later, from attach or a load.
Composition::Composition(const AppContextPtr& context, Options given) : app_(*context) {
  const Options options = withDefaults(std::move(given));
  runtime_ = options.navigation;
  trainer_ = options.trainer(context);
  nutrition_ = options.nutrition(context);
  training_ = options.training(context);
  controller_ = domains::trainer::context_controller::create(
      domains::trainer::context_service::create(app_, options.contextClient));
  wire();
}

// Shared ownership is required, not a convenience. The domain callbacks and load chains lock a
// weak pointer to the composition, and without a shared owner each lock would fail and the
// callback would skip its work.
CompositionPtr create(const AppContextPtr& context, Options options) {
  return std::make_shared<Composition>(context, std::move(options));
}

std::array<shell::Domain*, 3> Composition::allDomains() const {
  return {trainer_.get(), nutrition_.get(), training_.get()};
}

shell::Domain* Composition::domainOf(route_map::Slot slot) const {
  switch (slot) {
    case route_map::Slot::trainer: return trainer_.get();
    case route_map::Slot::nutrition: return nutrition_.get();
    case route_map::Slot::training: return training_.get();
  }
  return nullptr;
}

// Returns a reference to the stored context, so that build and loadDomainRoute can write the
// domain's current route into it.
domain_slots::AttachContext& Composition::contextOf(route_map::Slot slot) {
  switch (slot) {
    case route_map::Slot::trainer: return trainerContext_;
    case route_map::Slot::nutrition: return nutritionContext_;
    case route_map::Slot::training: break;
  }
  return trainingContext_;
}

// Gives a domain the shell's context with navigation translated from its own route names to the
// application's. It dereferences shell_, so attachDomains must have stored the shell context
// first. The callbacks hold weak pointers because the contexts are members of the composition: a
// strong pointer would make it own itself and never be freed.
domain_slots::AttachContext Composition::domainContext(route_map::Slot slot) {
  domain_slots::AttachContext context;
  // Copies just the shell's part of the context; the fields that the derived type adds keep their
  // defaults until they are set below.
  static_cast<shell::AttachContext&>(context) = *shell_;
  // The shell's route is an application route, which the domain would not recognise as its own.
  context.route.clear();
  std::weak_ptr<Composition> weak = weak_from_this();
  context.navigate = [weak, slot](const std::string& domainRoute, const std::string& reason, bool replace) {
    auto self = weak.lock();
    // After destroy the shell context is gone, and a late navigation from a domain is dropped.
    if (!self || !self->shell_) return;
    // The current chart kind goes into the lookup along with the domain route, so the application
    // route is chosen for the chart now selected. A route the map doesn't know throws rather than
    // leaving the user where they are without notice.
    const auto appRoute = route_map::appRoute(slot, domainRoute, self->training_->graphKind());
    if (!appRoute) throw Error(std::string("unknown ") + route_map::slotName(slot) + " route " + domainRoute);
    self->shell_->navigate(*appRoute, reason, replace);
  };
  context.onTrainerAccessChanged = [weak](const std::string&) {
    if (auto self = weak.lock()) self->reloadAfterAccessChange();
  };
  // Only the trainer slot receives the callbacks that switch the person or open a profile; in the
  // other two contexts they stay unset.
  if (slot == route_map::Slot::trainer) {
    context.openSubject = [weak](const Json& userId, const std::string& appRoute) {
      if (auto self = weak.lock()) self->openSubject(userId, appRoute);
    };
    context.openProfile = [weak](const Json& userId, const std::optional<std::string>& returnRoute) {
      if (auto self = weak.lock()) self->openProfile(userId, returnRoute);
    };
  }
  return context;
}

// The order matters: shell_ is set before domainContext reads it, all three contexts are filled
// before the first domain attaches, and resolve comes last so that domains hear about visibility
// only after they were attached.
void Composition::attachDomains(const shell::AttachContext& shellContext) {
  shell_ = shellContext;
  nutritionContext_ = domainContext(route_map::Slot::nutrition);
  trainingContext_ = domainContext(route_map::Slot::training);
  trainerContext_ = domainContext(route_map::Slot::trainer);
  if (trainer_->attach) trainer_->attach(trainerContext_);
  if (nutrition_->attach) nutrition_->attach(nutritionContext_);
  if (training_->attach) training_->attach(trainingContext_);
  resolve(shellContext.route);
}

// This is more than a lookup. Even a question such as height or canRefresh makes its route
// current, may switch the chart kind and may change which domain is visible. An unmapped route
// sets current_ to null, which hides all three domains.
const route_map::Entry* Composition::resolve(const std::string& route) {
  current_ = route_map::find(route);
  if (current_ && current_->graphKind) training_->selectGraphKind(*current_->graphKind, true);
  updateVisibility();
  return current_;
}

// Tells the domains only when the visible one changes. A null visible_ can mean that all were told
// they are hidden or that none was told yet, and visibleKnown_ separates the two. Going from
// nutrition to training, for example, sends false to nutrition, true to training and false to
// trainer; a second call for another training route sends nothing.
void Composition::updateVisibility() {
  shell::Domain* wanted = visibleFlag_ && current_ ? domainOf(current_->slot) : nullptr;
  if (visibleKnown_ && wanted == visible_) return;
  visibleKnown_ = true;
  visible_ = wanted;
  for (shell::Domain* domain : {domainOf(route_map::Slot::nutrition), domainOf(route_map::Slot::training),
                                domainOf(route_map::Slot::trainer)}) {
    if (domain->setVisible) domain->setVisible(domain == wanted);
  }
}

std::string Composition::currentAppRoute() const { return current_ ? current_->appRoute : runtime_->runtimeHome(); }

// Works on a copy since the shell's context is const and must keep the application route; only the
// route differs in what the domain receives.
template <typename Context>
Context Composition::forDomain(const Context& context, const Entry& entry) {
  Context copy = context;
  copy.route = entry.domainRoute;
  return copy;
}

// Returns to the state before a subject was loaded but keeps shell_, so the composition can be
// prepared again without a new attach. Clearing visibleKnown_ makes the next visibility update
// reach each domain even if the same one is wanted, and the raised generation_ lets reload answers
// already under way be recognised as late.
void Composition::resetAll() {
  resetDomains(true);
  controller_->reset();
  runtime_->setAccess(Json::object(), std::nullopt);
  current_ = nullptr;
  visibleKnown_ = false;
  pending_.reset();
  ++generation_;
}

// Goes further than reset: it drops the shell context, so later navigation requests end at the
// shell_ check, and it stops the route load timer. With routeLoadRunning_ false, a load that
// answers afterwards finds nothing to end. The domain objects themselves live on until the
// composition is released.
void Composition::destroyAll() {
  for (shell::Domain* domain : allDomains()) {
    if (domain->destroy) domain->destroy();
  }
  appliedUserId_.reset();
  controller_->reset();
  current_ = nullptr;
  visibleKnown_ = false;
  shell_.reset();
  pending_.reset();
  routeLoadRunning_ = false;
  engine::runtime().cancelTimer(routeLoadLimit_);
  ++generation_;
}

// Fills the shell's callbacks. They capture this directly because they are members of the same
// object. Route loads and refreshes are wrapped in routeLoad so that navigation asked meanwhile is
// held back; prepare is not wrapped and leaves routeLoadRunning_ alone.
void Composition::wire() {
  attach = [this](const shell::AttachContext& context) { attachDomains(context); };
  prepare = [this](shell::LoadCallback done) { runPrepare(std::move(done)); };
  prepareRoute = [this](const std::string& route, shell::LoadCallback done) {
    runRouteChain(route, routeLoad(std::move(done)));
  };
  refreshRoute = [this](const std::string& route, shell::LoadCallback done) {
    runRefreshChain(route, routeLoad(std::move(done)));
  };
  wireDispatch();
  wireTabs();
  setVisible = [this](bool flag) {
    visibleFlag_ = flag;
    updateVisibility();
  };
  // Only the domain of the current route hears a system event. On a resume it hears it before the
  // access reload begins.
  onSystem = [this](const engine::Event& event) {
    if (current_) {
      shell::Domain* domain = domainOf(current_->slot);
      if (domain->onSystem) domain->onSystem(event);
    }
    if (event.type == "applicationResume" && shell_) reloadOnResume();
  };
  // Only the diary holds edits that are sent later.
  flushPendingEdits = [this](std::function<void(bool)> done) {
    if (nutrition_->flushPendingEdits) return nutrition_->flushPendingEdits(std::move(done));
    done(true);
  };
  reset = [this] { resetAll(); };
  destroy = [this] { destroyAll(); };
}

// Most callbacks here follow one pattern: resolve the route, check that the domain supplies the
// hook, then call it with the domain's own route. Where the hook is missing, a neutral answer is
// given. The height and build hooks are called without that check, so every slot's domain must
// supply both.
void Composition::wireDispatch() {
  height = [this](const std::string& route, double width, double viewportHeight,
                  const ui::core::responsive::Metrics& metrics) {
    const Entry* entry = resolve(route);
    if (!entry) return unmappedHeight;
    return domainOf(entry->slot)->height(entry->domainRoute, width, viewportHeight, metrics);
  };
  // Refreshing is allowed unless the domain says no; an unmapped route and a domain without the
  // hook both answer true.
  canRefresh = [this](const std::string& route) {
    const Entry* entry = resolve(route);
    if (!entry) return true;
    shell::Domain* domain = domainOf(entry->slot);
    return !domain->canRefresh || domain->canRefresh(entry->domainRoute);
  };
  scrollOptions = [this](const std::string& route) -> std::optional<shell::ScrollOptions> {
    const Entry* entry = resolve(route);
    if (!entry || !domainOf(entry->slot)->scrollOptions) return std::nullopt;
    return domainOf(entry->slot)->scrollOptions(entry->domainRoute);
  };
  build = [this](const shell::BuildContext& context) {
    const Entry* entry = resolve(context.route);
    if (!entry) throw Error("unknown trainer composition route " + context.route);
    // The stored attach context is updated before building, so during the build it already names
    // the route being built.
    contextOf(entry->slot).route = entry->domainRoute;
    domainOf(entry->slot)->build(forDomain(context, *entry));
  };
  // Zero stands for no header in each case: unmapped route, missing hook, or a domain that answers
  // with no value. The shell therefore receives a number every time, and the footer height below
  // works the same way.
  fixedHeader = [this](const shell::HeaderContext& context) -> std::optional<double> {
    const Entry* entry = resolve(context.route);
    if (!entry || !domainOf(entry->slot)->fixedHeader) return 0.0;
    return domainOf(entry->slot)->fixedHeader(forDomain(context, *entry)).value_or(0);
  };
  fixedFooterHeight = [this](const std::string& route, double width) -> std::optional<double> {
    const Entry* entry = resolve(route);
    if (!entry || !domainOf(entry->slot)->fixedFooterHeight) return 0.0;
    return domainOf(entry->slot)->fixedFooterHeight(entry->domainRoute, width).value_or(0);
  };
  fixedFooter = [this](const shell::FooterContext& context) {
    const Entry* entry = resolve(context.route);
    if (entry && domainOf(entry->slot)->fixedFooter) domainOf(entry->slot)->fixedFooter(forDomain(context, *entry));
  };
  floating = [this](const shell::FloatingContext& context) {
    const Entry* entry = resolve(context.route);
    if (entry && domainOf(entry->slot)->floating) domainOf(entry->slot)->floating(forDomain(context, *entry));
  };
  overlay = [this](const shell::OverlayContext& context) {
    const Entry* entry = resolve(context.route);
    if (entry && domainOf(entry->slot)->overlay) domainOf(entry->slot)->overlay(forDomain(context, *entry));
  };
  back = [this](const std::string& route) {
    const Entry* entry = resolve(route);
    return entry && domainOf(entry->slot)->back && domainOf(entry->slot)->back(entry->domainRoute);
  };
  // Asks the domain of the current route and does not resolve one from the intent. If there is no
  // domain or no hook, nothing can hold the user back, so proceed runs at once and the answer is
  // true.
  requestLeave = [this](const shell::LeaveIntent& intent, std::function<void()> proceed) {
    shell::Domain* domain = current_ ? domainOf(current_->slot) : nullptr;
    if (domain && domain->requestLeave) return domain->requestLeave(intent, std::move(proceed));
    proceed();
    return true;
  };
  dismissLeave = [this] {
    shell::Domain* domain = current_ ? domainOf(current_->slot) : nullptr;
    return domain && domain->dismissLeave && domain->dismissLeave();
  };
  resolveRoute = [this](const std::string& route) -> std::optional<std::string> {
    return runtime_->resolveRoute(route);
  };
  // Uses find for both routes, since resolve would make the old route current again for a moment.
  // Within one slot the domain gets both of its own routes. Across slots, say from a nutrition
  // route to a training one, only training is called, with an empty origin; nutrition learns that
  // it was left through setVisible when resolve runs at the end.
  onRouteChange = [this](const std::string& fromRoute, const std::string& toRoute, const std::string& reason) {
    const Entry* from = route_map::find(fromRoute);
    const Entry* to = route_map::find(toRoute);
    if (from && to && from->slot == to->slot) {
      if (domainOf(to->slot)->onRouteChange) domainOf(to->slot)->onRouteChange(from->domainRoute, to->domainRoute, reason);
    } else if (to && domainOf(to->slot)->onRouteChange) {
      domainOf(to->slot)->onRouteChange("", to->domainRoute, reason);
    }
    resolve(toRoute);
  };
  onLocaleChange = [this](const std::string& newLocale, const std::string& oldLocale) {
    // Hidden domains are told as well, since one of them may be shown next without another locale
    // change.
    for (shell::Domain* domain : allDomains()) {
      if (domain->onLocaleChange) domain->onLocaleChange(newLocale, oldLocale);
    }
  };
  openRestTimerTarget = [this] {
    if (training_->openRestTimerTarget) training_->openRestTimerTarget();
  };
}

}  // namespace zem::apps::trainer::composition
