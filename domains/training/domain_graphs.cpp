// The `graphs` route of the training domain: the graphs controller over the plain request client
// (the viewed user travels in the requests themselves), and the route object that keeps the
// graph kind, the page callbacks and the 1RM history editor.
#include "domains/training/domain.hpp"
#include "domains/training/graphs/service.hpp"

namespace zem::domains::training::domain {

void Domain::wireGraphs() {
  std::weak_ptr<Domain> weak = weak_from_this();
  auto redraw = [weak] {
    if (auto self = weak.lock()) self->redraw();
  };
  auto graphs = graphs::controller::create(graphs::service::create(context_));
  graphs->setInvalidate(redraw);
  graphsRoute_ = graphs::screen_route::GraphsRoute::create(
      std::move(graphs), {.invalidate = redraw, .navigate = [weak](const std::string& route, const std::string& reason,
                                                                   bool replace) {
                            auto self = weak.lock();
                            if (self && self->attached_ && self->attached_->navigate)
                              self->attached_->navigate(route, reason, replace);
                          }});
  std::weak_ptr<graphs::screen_route::GraphsRoute> route = graphsRoute_;
  setGraphUser = [route](std::int64_t userId, const Json& payload) {
    if (auto owner = route.lock()) owner->setUser(userId, payload);
  };
  graphKind = [route] {
    auto owner = route.lock();
    return owner ? owner->kind() : std::string("group");
  };
  selectGraphKind = [route](const std::string& kind, bool silent) {
    auto owner = route.lock();
    return owner && owner->selectKind(kind, silent);
  };
  navigationAccessory = [route](const shell::AccessoryContext& context) -> std::optional<double> {
    auto owner = route.lock();
    return owner ? owner->navigationAccessory(context) : 0.0;
  };
}

}  // namespace zem::domains::training::domain
