#pragma once
// Fetches the people the signed-in coach may open: themself, the athletes they coach and their
// friends, each with the rights granted. The request carries no athlete cookie: the list is the
// coach's own, whoever is being viewed.
#include <memory>

#include "domains/training/request_client.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::trainer::context_service {

using training::request_client::Callback;

class ContextService {
 public:
  // The context must outlive the service; its base URL and language are read at each load.
  ContextService(const core::app_context::AppContext& context, training::request_client::RequestClientPtr client);

  // The callback gets the request result once. A reply that is not a record whose `ok` is true
  // and whose `subjects` is a list fails with "invalid_trainer_context_payload".
  void load(Callback callback);

 private:
  const core::app_context::AppContext& context_;
  training::request_client::RequestClientPtr client_;
};

using ContextServicePtr = std::shared_ptr<ContextService>;

// `new` of the module; the plain request client when none is given.
ContextServicePtr create(const core::app_context::AppContext& context,
                         training::request_client::RequestClientPtr client = training::request_client::plain());

}  // namespace zem::domains::trainer::context_service
