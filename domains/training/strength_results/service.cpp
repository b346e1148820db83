/*
 * Fetches the rows for one mode and brings the replies to a common form. A rating takes one
 * request, and its `items` are copied to `strength_results`; own results take two in sequence,
 * because the login found in the profile goes into the second path. Transport failures pass
 * through unchanged, while a reply of the wrong form becomes a refusal that keeps the reply's
 * status.
 */
#include "domains/training/strength_results/service.hpp"

#include "domains/training/service_locale.hpp"
#include "src/core/app_context.hpp"
#include "src/net/form_encoding.hpp"
#include "src/util/json_member.hpp"

namespace zem::domains::training::strength_results::service {

namespace {

using net::form_encoding::percentEncode;
using util::json_member::member;

RequestResult refusedAs(const char* code, const RequestResult& reply) {
  RequestResult result = net::request_result::refused(code);
  result.status = reply.status;
  return result;
}

// The type test must come first, as `get_ref` throws on a value that isn't a string.
bool isNonEmptyText(const Json& value) { return value.is_string() && !value.get_ref<const std::string&>().empty(); }

// The rating's name in its reply, which must be the one asked for.
const char* ratingName(Mode rating) { return rating == Mode::oneRm ? "one_rm" : "weight"; }

}  // namespace

StrengthResultsService::StrengthResultsService(const core::app_context::AppContext& context,
                                               request_client::RequestClientPtr client)
    : context_(context), client_(client ? std::move(client) : request_client::plain()) {}

void StrengthResultsService::load(Callback callback, Mode mode) {
  if (mode == Mode::yours) return loadOwn(std::move(callback));
  loadRating(mode, std::move(callback));
}

void StrengthResultsService::loadRating(Mode mode, Callback callback) {
  const std::string path = std::string(mode == Mode::oneRm ? "/top1pm.php" : "/topw.php") +
                           "?format=mobile_json&locale=" + percentEncode(service_locale::of(context_));
  client_->request(context_.serverBaseUrl, path, "GET", std::nullopt,
                   [mode, callback = std::move(callback)](RequestResult reply) {
                     if (!reply.ok) return callback(std::move(reply));
                     // A reply without a body becomes a null value here, which then fails the
                     // object test.
                     const Json& data = reply.data ? *reply.data : Json();
                     // The `mode` test refuses a reply for the other rating: "weight" is turned
                     // down when `oneRm` was asked for. The array test also protects the read of
                     // `items` below, since the constant `[]` of the JSON type needs the key to
                     // exist.
                     if (!data.is_object() || member(data, "ok") != true || member(data, "mode") != ratingName(mode) ||
                         !member(data, "items").is_array()) {
                       return callback(refusedAs(invalidRatingCode, reply));
                     }
                     (*reply.data)["strength_results"] = data["items"];
                     callback(std::move(reply));
                   });
}

void StrengthResultsService::loadOwn(Callback callback) {
  // The reply handler holds the context's address and its own share of the client instead of
  // `this`, so the service may be gone before the profile arrives. The context may not.
  const core::app_context::AppContext* context = &context_;
  auto client = client_;
  client_->requestForm(
      context_.serverBaseUrl, "/user_profile_api.php", Json{{"action", "get"}},
      [context, client, callback = std::move(callback)](RequestResult reply) mutable {
        if (!reply.ok) return callback(std::move(reply));
        const Json& login = member(member(reply.data, "profile"), "login");
        // Without a login there is no page to ask for, so the load ends here with a single request
        // made.
        if (!isNonEmptyText(login)) return callback(refusedAs(invalidProfileCode, reply));
        const std::string path = "/users.php?format=mobile_json&user=" + percentEncode(login.get<std::string>()) +
                                 "&locale=" + percentEncode(service_locale::of(*context));
        client->request(context->serverBaseUrl, path, "GET", std::nullopt,
                        [callback = std::move(callback)](RequestResult page) {
                          if (!page.ok) return callback(std::move(page));
                          const Json& data = page.data ? *page.data : Json();
                          if (!data.is_object() || member(data, "ok") != true ||
                              !member(data, "strength_results").is_array()) {
                            return callback(refusedAs(invalidResultsCode, page));
                          }
                          callback(std::move(page));
                        });
      });
}

std::shared_ptr<StrengthResultsService> create(const core::app_context::AppContext& context,
                                               request_client::RequestClientPtr client) {
  return std::make_shared<StrengthResultsService>(context, std::move(client));
}

}  // namespace zem::domains::training::strength_results::service
