/*
 * Requests the reminder status in the user's language and checks the reply's shape before passing
 * it on. A reply that passes as good holds an object, so the receiver may use its data without a
 * test.
 */
#include "src/features/reminders/service.hpp"

#include "i18n/runtime/message_lookup.hpp"
#include "src/net/http_client.hpp"

namespace zem::features::reminders::service {

Service::Service(core::app_context::AppContextPtr context) : context_(std::move(context)) {}

void Service::load(Callback callback) {
  // The context's own texts come first; the shared instance serves when there are none.
  auto& lookup = context_->i18n ? *context_->i18n : i18n::runtime::instance();
  net::http_client::requestForm(context_->serverBaseUrl, kStatusPath, {{"locale", lookup.getLocale()}},
                                [callback = std::move(callback)](net::RequestResult result) {
                                  // The tests run in this order because an absent body must not be
                                  // dereferenced.
                                  if (result.ok && !(result.data && result.data->is_object() &&
                                                     result.data->value("ok", Json()) == Json(true))) {
                                    result.ok = false;
                                    result.code = "invalid_reminder_status";
                                  }
                                  callback(std::move(result));
                                });
}

}  // namespace zem::features::reminders::service
