#pragma once
// The coach console's one endpoint: the coach's athletes with their week, diary and weight
// summaries and the signals raised against the coach's thresholds, which it also saves. The
// request carries no athlete cookie: the console is the coach's own, whoever is being viewed.
#include <memory>

#include "domains/training/request_client.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::trainer::console_service {

using training::request_client::Callback;

inline constexpr const char* invalidPayload = "invalid_trainer_console_payload";

class ConsoleService {
 public:
  // The context must outlive the service; its base URL and language are read at each call.
  ConsoleService(const core::app_context::AppContext& context, training::request_client::RequestClientPtr client);

  // Each callback gets the request result once. A reply that is not a record whose `ok` is true,
  // whose `athletes` is a list and whose `settings` is a record fails with `invalidPayload`.
  void load(Callback callback);
  // Sends the three thresholds as given; the reply is a load's.
  void saveSettings(const Json& settings, Callback callback);

 private:
  void post(Json fields, Callback callback);

  const core::app_context::AppContext& context_;
  training::request_client::RequestClientPtr client_;
};

using ConsoleServicePtr = std::shared_ptr<ConsoleService>;

// `new` of the module; the plain request client when none is given.
ConsoleServicePtr create(const core::app_context::AppContext& context,
                         training::request_client::RequestClientPtr client = training::request_client::plain());

}  // namespace zem::domains::trainer::console_service
