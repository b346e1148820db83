#pragma once
// How the plans controller's requests come back: through `guarded`, which drops a reply that a
// reset or a newer load overtook, and `answering`, which answers the caller exactly once.
#include <memory>

#include "domains/training/plans/controller.hpp"
#include "src/net/request_result.hpp"

namespace zem::domains::training::plans::controller {

template <typename Handle>
Callback Controller::guarded(Ticket ticket, Handle handle) {
  std::weak_ptr<Controller> weak = weak_from_this();
  return [weak, ticket, handle = std::move(handle)](RequestResult result) mutable {
    auto self = weak.lock();
    if (!self || !self->isCurrent(ticket)) {
      handle.stale();
      return;
    }
    handle(*self, std::move(result));
  };
}

// A continuation that answers its caller whatever becomes of the reply; `apply` may change what the
// caller is answered.
template <typename Apply>
struct Answering {
  Apply apply;
  Callback callback;
  void stale() { callback(net::request_result::refused(staleReplyCode)); }
  template <typename Self>
  void operator()(Self& self, RequestResult result) {
    apply(self, result);
    callback(std::move(result));
  }
};

template <typename Apply>
Answering<Apply> answering(Apply apply, Callback callback) {
  return {std::move(apply), std::move(callback)};
}

}  // namespace zem::domains::training::plans::controller
