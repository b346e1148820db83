#pragma once
// The reminder status: when the user last trained, filled in the food diary and recorded a
// body weight, as the service knows it.
#include <functional>

#include "src/core/app_context.hpp"
#include "src/net/request_result.hpp"

namespace zem::features::reminders::service {

inline constexpr const char* kStatusPath = "/mobile_reminder_status.php";

using Callback = std::function<void(net::RequestResult)>;

class Service {
 public:
  explicit Service(core::app_context::AppContextPtr context);
  // A reply that is not an object with `ok` true fails with "invalid_reminder_status".
  void load(Callback callback);

 private:
  core::app_context::AppContextPtr context_;
};

}  // namespace zem::features::reminders::service
