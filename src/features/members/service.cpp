/*
 * Turns requests from the members table into HTTP calls and hands the outcome to the callback it
 * was given. load() fetches the list and checks the reply's shape first; action() lets
 * actionCall() pick path and fields, then sends them or refuses at once. The base address is fixed
 * at construction, while the locale is looked up on each load, so a language change takes effect
 * with the next one.
 */
#include "src/features/members/service.hpp"

#include "i18n/runtime/message_lookup.hpp"
#include "src/features/service_site.hpp"
#include "src/navigation/json_values.hpp"
#include "src/net/form_encoding.hpp"
#include "src/net/http_client.hpp"

namespace zem::features::members::service {

namespace {

using navigation::json_values::field;

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }
bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isMembersReply(const Json& data) {
  return data.is_object() && field(data, "ok") == true && field(data, "items").is_array();
}

}  // namespace

ActionCall actionCall(const Json& row, const Json& memberAction) {
  const Json& code = field(memberAction, "action");
  const std::string action = code.is_string() ? code.get<std::string>() : std::string{};
  // Whole codes are tested before the prefixes below: "friend_invite" also starts with "friend_"
  // and would otherwise go out as a declined request.
  if (action == "friend_invite" || action == "coach_request" || action == "coach_invite") {
    return {"/social_invite_send.php", {{"action", action}, {"target_login", field(row, "login")}}};
  }
  const char* kind = startsWith(action, "friend_") ? "friend_request" : startsWith(action, "coach_") ? "coach_request" : nullptr;
  if (!kind) return {};
  // "friend_accept" becomes kind friend_request with decision accept; a prefixed code with any
  // other ending is sent as decline.
  return {"/social_invite_action.php",
          {{"kind", kind},
           {"request_id", field(memberAction, "request_id")},
           {"decision", endsWith(action, "accept") ? "accept" : "decline"}}};
}

Service::Service(const core::app_context::AppContextPtr& context)
    : baseUrl(service_site::baseUrl(context)), context_(context) {}

std::string Service::locale() const {
  const auto* lookup = context_ ? context_->i18n : nullptr;
  if (!lookup || lookup->getLocale().empty()) return "en";
  return lookup->getLocale();
}

void Service::load(Callback callback) {
  net::http_client::request(baseUrl, "/members.php?format=mobile_json&locale=" + net::form_encoding::percentEncode(locale()),
                            "GET", std::nullopt, [callback = std::move(callback)](net::RequestResult result) {
                              // A request that already failed keeps its own code. Missing data
                              // becomes a null Json, which fails the check like any other wrong
                              // shape.
                              if (result.ok && !isMembersReply(result.data.value_or(Json()))) {
                                result.ok = false;
                                result.code = "invalid_members_payload";
                              }
                              callback(result);
                            });
}

void Service::action(const Json& row, const Json& memberAction, Callback callback) {
  const ActionCall call = actionCall(row, memberAction);
  // The refusal reaches the callback before action() returns, so callers must be ready for a
  // synchronous answer.
  if (call.path.empty()) return callback(net::request_result::refused("unsupported_action"));
  net::http_client::requestForm(baseUrl, call.path, call.fields,
                                [callback = std::move(callback)](net::RequestResult result) { callback(result); });
}

}  // namespace zem::features::members::service
