/*
 * Sends the chart pages' requests and turns their answers into one `RequestResult` for each
 * callback. Most calls go through `post`, which adds the locale and lets a predicate judge the
 * form of a successful reply; the policy save goes through `policy_` and is judged in its own
 * handler. The context load joins two independent answers in a shared `ContextLoad` and leaves the
 * verdict to `decide`. A reply that fails its check becomes a refusal with the call's code and the
 * reply's status, while a request that failed on its own is passed on unchanged.
 */
#include "domains/training/graphs/service.hpp"

#include <optional>

#include "domains/training/reference_store.hpp"
#include "domains/training/service_locale.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/util/base64.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::training::graphs::service {

namespace {

using util::json_member::member;

// Without a `messageKey` the message stays as `refused(code)` left it; the status is copied so the
// caller still sees how the server answered.
RequestResult refusedAs(const char* code, int status, const std::string& messageKey = {}) {
  RequestResult result = net::request_result::refused(code);
  result.status = status;
  if (!messageKey.empty()) result.message = webT(messageKey);
  return result;
}

bool isNonEmptyText(const Json& value) { return value.is_string() && !value.get_ref<const std::string&>().empty(); }

// Absent data reads as a static null value, so the form checks can run on it and simply fail. The
// reference otherwise points into `result`, which must outlive it and must not be moved from while
// it is in use.
const Json& dataOf(const RequestResult& result) {
  static const Json none;
  return result.data ? *result.data : none;
}

// Only the JSON value true counts: a 1 or the text "true" under `ok` is refused.
bool isOkRecord(const Json& reply) { return reply.is_object() && member(reply, "ok") == true; }

bool isUsersReply(const Json& reply) {
  return isOkRecord(reply) && member(reply, "current_user").is_object() && member(reply, "friends").is_array();
}

bool isProgressReply(const Json& reply) {
  return isOkRecord(reply) && member(reply, "config_rev").is_number() && member(reply, "sessions").is_array();
}

Json numberOr0(const Json& value) { return util::lenient_number::read(value).value_or(Json(0)); }

// Both answers of a context load, decided once the second is in.
struct ContextLoad {
  // Empty until its answer has arrived, which is how `settle` knows whether the other one is still
  // awaited.
  std::optional<RequestResult> user, reference;
  Callback callback;
};

// Precondition: both answers are in. The order of checks picks the code reported when several
// things are wrong: a failed user request wins over a failed reference, and that wins over a
// malformed user reply.
RequestResult decide(ContextLoad& load) {
  RequestResult& read = *load.user;
  if (!read.ok) return std::move(read);
  const RequestResult& reference = *load.reference;
  if (!reference.ok) return refusedAs(referenceLoadCode, reference.status, "graphs.error.reference_load");
  const Json& reply = dataOf(read);
  if (!isOkRecord(reply) || !isNonEmptyText(member(reply, "cfg_b64")) || !member(reply, "user").is_object()) {
    return refusedAs(invalidUserCode, read.status, "graphs.error.user_load");
  }
  // The check above proved that `cfg_b64` exists, which the const `[]` access requires. Parsing
  // runs with exceptions off, so broken JSON gives a discarded value that is neither object nor
  // array and ends in the refusal below.
  Json config = Json::parse(util::base64::decode(reply["cfg_b64"].get<std::string>()), nullptr, false);
  if (!config.is_object() && !config.is_array()) return refusedAs(invalidConfigCode, read.status, "graphs.error.cfg_missing");
  if (!dataOf(reference).is_object()) return refusedAs(invalidReferenceCode, read.status, "graphs.error.reference_load");
  RequestResult result;
  result.ok = true;
  result.status = read.status;
  // `reply` still refers into `load.user`, so `user` and the reference are copied here; only the
  // freshly parsed config is moved.
  result.data = Json{{"config", std::move(config)},
                     {"reference", dataOf(reference)},
                     {"user", reply["user"]},
                     {"config_rev", numberOr0(member(reply, "config_rev"))}};
  return result;
}

}  // namespace

// `policy_` is built from the member `client_`, not from the moved-from parameter, so both share
// one client even when null was passed. This relies on `client_` being declared before `policy_`
// in the class.
GraphsService::GraphsService(core::app_context::AppContext& context, request_client::RequestClientPtr client)
    : context_(context),
      client_(client ? std::move(client) : request_client::plain()),
      policy_(progress_policy_service::create(context_, client_)) {}

// A null `accepted` lets every reply through unchecked, and `invalidCode` is then unused. The
// handler captures the code as a bare pointer, so it has to outlive the request, as the header's
// constants do. The service itself is not captured.
void GraphsService::post(const char* path, Json fields, bool (*accepted)(const Json&), const char* invalidCode,
                         Callback callback) {
  fields["locale"] = service_locale::of(context_);
  client_->requestForm(context_.serverBaseUrl, path, fields,
                       [accepted, invalidCode, callback = std::move(callback)](RequestResult reply) {
                         if (reply.ok && accepted && !accepted(dataOf(reply))) {
                           return callback(refusedAs(invalidCode, reply.status));
                         }
                         callback(std::move(reply));
                       });
}

void GraphsService::loadContext(const Json& userId, Callback callback) {
  // Shared by both reply handlers, so it lives until the later one is done, whichever that is.
  auto load = std::make_shared<ContextLoad>();
  load->callback = std::move(callback);
  auto settle = [load] {
    // Runs after each answer but goes on only when both are in. The callback is taken out before
    // it is called, so a further `settle` finds none and cannot answer twice.
    if (load->user && load->reference && load->callback) std::exchange(load->callback, nullptr)(decide(*load));
  };
  Json fields = Json::object();
  // An id that is unreadable, 0 or negative is left out, so the request names no user. The test
  // uses the double, but the field carries the value as `read` gives it.
  if (auto id = util::lenient_number::readDouble(userId); id && *id > 0) fields["user_id"] = *util::lenient_number::read(userId);
  // No predicate here: `decide` checks this reply, because its verdict also depends on the
  // reference.
  post("/graph_user_get.php", std::move(fields), nullptr, nullptr, [load, settle](RequestResult reply) {
    load->user = std::move(reply);
    settle();
  });
  reference_store::get(&context_)->load([load, settle](RequestResult reply) {
    load->reference = std::move(reply);
    settle();
  });
}

void GraphsService::loadUsers(Callback callback) {
  post("/graph_users_get.php", Json::object(), isUsersReply, invalidUsersCode, std::move(callback));
}

void GraphsService::saveProgress(const Json& userId, const std::string& name, const Json& sessions,
                                 const Json& configRev, Callback callback) {
  // The sessions travel as JSON text inside one form field; anything but an array is sent as "[]".
  // An unreadable user id or revision is sent as 0.
  Json fields = {{"action", "save_progress"},
                 {"user_id", numberOr0(userId)},
                 {"key", name},
                 {"sessions", (sessions.is_array() ? sessions : Json::array()).dump()},
                 {"config_rev", numberOr0(configRev)}};
  post("/graph_user_save.php", std::move(fields), isProgressReply, invalidProgressCode, std::move(callback));
}

void GraphsService::saveProgressPolicy(const Json& payload, const Json& configRev, Callback callback) {
  // The cast drops a fraction, so 7.9 becomes 7; an unreadable revision counts as 0.
  const auto revision = static_cast<std::int64_t>(util::lenient_number::readDouble(configRev).value_or(0));
  policy_->save(payload, revision, [callback = std::move(callback)](RequestResult reply) {
    const Json& data = dataOf(reply);
    // Looser than `isProgressReply`: the revision need only be readable as a number. `data` points
    // into `reply`, so this check has to come before the move below.
    if (reply.ok && (!isOkRecord(data) || !util::lenient_number::readDouble(member(data, "config_rev")))) {
      return callback(refusedAs(invalidPolicyCode, reply.status));
    }
    callback(std::move(reply));
  });
}

std::shared_ptr<GraphsService> create(core::app_context::AppContext& context, request_client::RequestClientPtr client) {
  return std::make_shared<GraphsService>(context, std::move(client));
}

}  // namespace zem::domains::training::graphs::service
