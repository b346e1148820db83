/*
 * Sends the interface language to the context endpoint and checks the reply's shape before handing
 * it on, so a receiver of an ok result may read `subjects` as a list without testing.
 */
#include "domains/trainer/context_service.hpp"

#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"

namespace zem::domains::trainer::context_service {

namespace {

constexpr const char* path = "/trainer_mobile_context_api.php";
constexpr const char* invalidPayload = "invalid_trainer_context_payload";

bool isContextPayload(const std::optional<Json>& data) {
  if (!data || !data->is_object()) return false;
  auto ok = data->find("ok");
  auto subjects = data->find("subjects");
  // The JSON boolean true is required; a number 1 in `ok` compares unequal and makes the payload
  // invalid.
  return ok != data->end() && *ok == true && subjects != data->end() && subjects->is_array();
}

}  // namespace

ContextService::ContextService(const core::app_context::AppContext& context,
                               training::request_client::RequestClientPtr client)
    : context_(context), client_(client ? std::move(client) : training::request_client::plain()) {}

void ContextService::load(Callback callback) {
  std::string locale = context_.i18n ? context_.i18n->getLocale() : i18n::runtime::instance().getLocale();
  // The reply handler holds the callback and nothing of the service, so it does not rely on the
  // service still existing when the reply comes.
  client_->requestForm(context_.serverBaseUrl, path, Json{{"locale", locale}},
                       [callback = std::move(callback)](net::RequestResult result) {
                         if (result.ok && !isContextPayload(result.data)) {
                           // Status and data stay as received; a result that had already failed
                           // keeps its own code.
                           result.ok = false;
                           result.code = invalidPayload;
                         }
                         callback(std::move(result));
                       });
}

ContextServicePtr create(const core::app_context::AppContext& context,
                         training::request_client::RequestClientPtr client) {
  return std::make_shared<ContextService>(context, std::move(client));
}

}  // namespace zem::domains::trainer::context_service
