/*
 * Loads the console and saves its thresholds through one form request to one path, the two
 * differing only in their `action` field. Both go through `post`, which adds the language and
 * checks the reply's shape before handing it on. Replies are not cached here.
 */
#include "domains/trainer/console_service.hpp"

#include "domains/trainer/console_settings.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"

namespace zem::domains::trainer::console_service {

namespace {

constexpr const char* path = "/trainer_console_api.php";

bool isConsolePayload(const std::optional<Json>& data) {
  if (!data || !data->is_object()) return false;
  auto ok = data->find("ok");
  auto athletes = data->find("athletes");
  auto settings = data->find("settings");
  return ok != data->end() && *ok == true && athletes != data->end() && athletes->is_array() &&
         settings != data->end() && settings->is_object();
}

}  // namespace

ConsoleService::ConsoleService(const core::app_context::AppContext& context,
                               training::request_client::RequestClientPtr client)
    : context_(context), client_(client ? std::move(client) : training::request_client::plain()) {}

void ConsoleService::load(Callback callback) { post({{"action", "load"}}, std::move(callback)); }

// A missing key is sent as its range's minimum, so without `weight_stale_days` the form carries 1.
// Values present are not clamped here.
void ConsoleService::saveSettings(const Json& settings, Callback callback) {
  Json fields = {{"action", "save_settings"}};
  for (const auto& range : console_settings::ranges())
    fields[range.key] = settings.contains(range.key) ? settings[range.key] : Json(range.minimum);
  post(std::move(fields), std::move(callback));
}

void ConsoleService::post(Json fields, Callback callback) {
  fields["locale"] = context_.i18n ? context_.i18n->getLocale() : i18n::runtime::instance().getLocale();
  // The handler captures the callback alone, not `this`, so it does not need the service to be
  // alive when the reply comes.
  client_->requestForm(context_.serverBaseUrl, path, fields, [callback = std::move(callback)](net::RequestResult result) {
    // Only a successful result is checked, so a failed request keeps its own code.
    if (result.ok && !isConsolePayload(result.data)) {
      result.ok = false;
      result.code = invalidPayload;
    }
    callback(std::move(result));
  });
}

ConsoleServicePtr create(const core::app_context::AppContext& context,
                         training::request_client::RequestClientPtr client) {
  return std::make_shared<ConsoleService>(context, std::move(client));
}

}  // namespace zem::domains::trainer::console_service
