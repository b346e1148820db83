// The training domain's `plans` and `weights` routes: their route objects over the plans and
// weights controllers, wired to the domain's redraw, the week's "no_plan" and the leave guard.
#include "domains/training/domain.hpp"

namespace zem::domains::training::domain {

// Each callback holds the domain weakly: the domain owns both routes, so a strong capture would
// let them keep each other alive. `weak_from_this` yields a usable pointer only once a
// `shared_ptr` owns the domain, so this cannot run from the constructor.
void Domain::wirePlansAndWeights() {
  std::weak_ptr<Domain> weak = weak_from_this();
  auto redraw = [weak] {
    if (auto self = weak.lock()) self->redraw();
  };
  plansRoute_ = plans::screen_route::PlansRoute::create(
      plans_, {.invalidate = redraw,
               .noPlan =
                   [weak] {
                     auto self = weak.lock();
                     return self && self->week_->state() == week::controller::State::noPlan;
                   },
               .requestLeave =
                   [weak](const shell::LeaveIntent& intent, std::function<void()> proceed) {
                     auto self = weak.lock();
                     // Answers false once the domain is gone, and `proceed` is then dropped
                     // uncalled.
                     return self && self->guard_->request(intent, std::move(proceed));
                   },
               .navigate =
                   [weak](const std::string& route, const std::string& reason) {
                     auto self = weak.lock();
                     // Does nothing while no context with a navigate callback is attached; `true`
                     // is the replace flag.
                     if (self && self->attached_ && self->attached_->navigate) self->attached_->navigate(route, reason, true);
                   },
               .reloadWeek =
                   [weak] {
                     auto self = weak.lock();
                     if (!self) return;
                     // The result is ignored, so a failed load redraws as well. The domain is
                     // locked again because it may be gone by then.
                     self->week_->prepare([weak](const net::RequestResult&) {
                       if (auto owner = weak.lock()) owner->redraw();
                     });
                   }});
  weightsRoute_ = weights::screen_route::WeightsRoute::create(weights_, {.invalidate = redraw});
}

}  // namespace zem::domains::training::domain
