// The load chains: the training reference and the athlete context come before any domain route,
// so the domains always load for the person being viewed with the policy in force.
#include "apps/trainer/composition.hpp"
#include "engine/runtime.hpp"

namespace zem::apps::trainer::composition {

namespace {

// The prepare chain's successful paths attach the home route, which may differ from the one known
// before the access policy was set.
shell::LoadResult withHome(shell::LoadResult result, const std::string& home) {
  result.homeRoute = home;
  return result;
}

}  // namespace

// Makes sure the athlete context is loaded and put into force before done is called. When it is
// ready already, nothing is fetched and done runs before this method returns, so callers must not
// rely on a delay. The subject is applied before the access in both branches.
void Composition::ensureContext(shell::LoadCallback done) {
  if (controller_->status() == domains::trainer::context_controller::Status::ready) {
    applySubject();
    setAccess(std::nullopt);
    return done(shell::cachedOk());
  }
  controller_->load([weak = weak_from_this(), done = std::move(done)](const net::RequestResult& result) {
    auto self = weak.lock();
    if (self && result.ok) {
      self->applySubject();
      self->setAccess(std::nullopt);
    }
    // Runs even if the composition is gone or the load failed, so the caller is not left waiting.
    done(shell::fromRequest(result));
  });
}

// A refresh falls back to prepareRoute when the domain has no refreshRoute, and a domain with
// neither hook counts as loaded. The context's route is written first because a hook may answer
// immediately.
void Composition::loadDomainRoute(const Entry& entry, bool refresh, shell::LoadCallback done) {
  contextOf(entry.slot).route = entry.domainRoute;
  shell::Domain* domain = domainOf(entry.slot);
  if (refresh && domain->refreshRoute) return domain->refreshRoute(entry.domainRoute, std::move(done));
  if (domain->prepareRoute) return domain->prepareRoute(entry.domainRoute, std::move(done));
  done(shell::cachedOk());
}

// Runs reference, athlete context and home route strictly one after another; the first failure
// ends the chain with that step's own result. The callback is copied into each step, not moved,
// because both the early exits and the next step need it.
void Composition::runPrepare(shell::LoadCallback done) {
  std::weak_ptr<Composition> weak = weak_from_this();
  training_->prepareReference([weak, done](const shell::LoadResult& reference) {
    auto self = weak.lock();
    if (!reference.ok || !self) return done(reference);
    self->ensureContext([weak, done](const shell::LoadResult& context) {
      auto self = weak.lock();
      if (!context.ok || !self) return done(context);
      // Read only now, since ensureContext may have changed the access that decides which route is
      // home.
      const std::string home = self->runtime_->runtimeHome();
      const Entry* entry = self->resolve(home);
      if (!entry) return done(withHome(shell::cachedOk(), home));
      self->loadDomainRoute(*entry, false, [done, home](const shell::LoadResult& answer) {
        done(withHome(answer, home));
      });
    });
  });
}

void Composition::runRouteChain(const std::string& route, shell::LoadCallback done) {
  std::weak_ptr<Composition> weak = weak_from_this();
  training_->prepareReference([weak, route, done](const shell::LoadResult& reference) {
    auto self = weak.lock();
    if (!reference.ok || !self) return done(reference);
    self->ensureContext([weak, route, done](const shell::LoadResult& context) {
      auto self = weak.lock();
      if (!context.ok || !self) return done(context);
      // The context load may have changed the policy: the route shown moves once this load ends.
      const std::string resolved = self->runtime_->resolveRoute(route);
      // Suppose route A was asked and the policy turns it into B. B is loaded right away, the
      // shell gets its answer for the load of A, and endRouteLoad then navigates to B. Navigating
      // here directly would be ignored, as the shell's load is still running.
      if (resolved != route) self->pending_ = PendingNavigation{resolved, "trainer_access_changed"};
      const Entry* entry = self->resolve(resolved);
      if (!entry) return done(shell::cachedOk());
      self->loadDomainRoute(*entry, false, done);
    });
  });
}

// Fetches the athlete context even when it is ready, unlike ensureContext, and does not load the
// training reference again.
void Composition::runRefreshChain(const std::string& route, shell::LoadCallback done) {
  controller_->load([weak = weak_from_this(), route, done](const net::RequestResult& result) {
    auto self = weak.lock();
    if (!result.ok || !self) return done(shell::fromRequest(result));
    self->applySubject();
    const Entry* entry = self->resolve(route);
    if (!entry) return done(shell::cachedOk());
    self->loadDomainRoute(*entry, true, done);
  });
}

// The number tells loads apart. If load 4 is running when load 5 starts, the late answer of 4
// still goes to its own done, but endRouteLoad(4) sees that 5 is the latest and leaves the running
// flag and the timer alone.
shell::LoadCallback Composition::routeLoad(shell::LoadCallback done) {
  const std::uint64_t number = ++routeLoad_;
  routeLoadRunning_ = true;
  engine::runtime().cancelTimer(routeLoadLimit_);
  // Set after the shell's own limit for this load, so that it fires after the shell gave up.
  routeLoadLimit_ = engine::runtime().performWithDelay(shell::routeLoadLimitMs, [weak = weak_from_this(), number] {
    if (auto self = weak.lock()) self->endRouteLoad(number);
  });
  return [weak = weak_from_this(), number, done = std::move(done)](const shell::LoadResult& result) {
    // The shell must have its answer first: until then it treats the load as running and would
    // ignore the navigation that endRouteLoad may make.
    done(result);
    if (auto self = weak.lock()) self->endRouteLoad(number);
  };
}

void Composition::endRouteLoad(std::uint64_t number) {
  // The answer and the timer can both arrive for one load; whichever comes second stops here.
  if (number != routeLoad_ || !routeLoadRunning_) return;
  routeLoadRunning_ = false;
  engine::runtime().cancelTimer(routeLoadLimit_);
  routeLoadLimit_ = 0;
  if (!pending_) return;
  // Copied and cleared before navigating, because the navigation can start another load that
  // stores its own pending request.
  const PendingNavigation asked = *pending_;
  pending_.reset();
  navigateShell(asked.route, asked.reason);
}

// Only one request is kept while a load runs, so the last one asked wins.
void Composition::navigateShell(const std::string& route, const std::string& reason) {
  if (!shell_) return;
  if (routeLoadRunning_) {
    pending_ = PendingNavigation{route, reason};
    return;
  }
  shell_->navigate(route, reason, true);
}

}  // namespace zem::apps::trainer::composition
