/*
 * Reads and writes profile data over HTTP and reports each outcome as one request result. A
 * profile load is a chain in which each reply starts the next request and adds to the same pending
 * result: the profile endpoint, the public record of the login it named, then the permissions if
 * the profile is the user's own. A change of name or weight reads the encoded configuration, edits
 * it and uploads it with the revisions just read. The other calls are single requests whose
 * replies pass through the same refusal check.
 */
#include "src/features/profile/service.hpp"

#include <ctime>
#include <memory>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/net/form_encoding.hpp"
#include "src/net/http_client.hpp"
#include "src/util/base64.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::features::profile::service {

namespace {

using net::RequestResult;

constexpr const char* configSections = "profile,progress_policy";

// Answers a shared null when the record is no object or lacks the key, so lookups can be nested
// without checks in between. Otherwise the reference points into the record, which must outlive
// it.
const Json& member(const Json& record, const char* key) {
  static const Json none;
  if (!record.is_object()) return none;
  auto it = record.find(key);
  return it == record.end() ? none : *it;
}

bool isRecord(const Json& value) { return value.is_object(); }

// A 2xx reply whose data says `ok` false is a refusal: the code it names (already the result's
// code), else "http_error".
RequestResult refusedUnlessAccepted(RequestResult result) {
  // Only a literal false refuses; a reply without data or without `ok` stays accepted.
  if (result.ok && result.data && member(*result.data, "ok") == false) result.ok = false;
  return result;
}

RequestResult failure(const std::string& code, Json message = Json()) {
  RequestResult result = net::request_result::refused(code);
  if (!message.is_null()) result.message = std::move(message);
  return result;
}

// The device's local date, "%Y-%m-%d".
std::string today() {
  auto seconds = static_cast<std::time_t>(engine::runtime().wallMs() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[16] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// Text that cannot be read as a number, and a missing value, become 0.
Json numberOrZero(const Json& value) { return util::lenient_number::read(value).value_or(Json(0)); }

// Each permission as a number: numbers and numeric texts as they read, any other set value 1.
Json permissionNumber(const Json& value) {
  // The number reading comes first, so the text "0" stays 0 instead of counting as a set value.
  if (auto number = util::lenient_number::read(value)) return *number;
  if (value.is_null() || value == false) return 0;
  return 1;
}

// The own profile unless the reply says otherwise; asked by id it must say `is_self` true.
bool isOwnProfile(const Json& profile, bool askedById) {
  const Json& flag = member(profile, "is_self");
  // The two comparisons differ when the flag is missing: without an id the profile counts as own,
  // with an id as another's.
  return askedById ? flag == true : flag != false;
}

bool isRevisionConflict(const RequestResult& upload) {
  // One branch is a temporary, so the expression yields a copy, and the reference keeps that copy
  // alive to the end of the function.
  const Json& code = upload.data ? member(*upload.data, "code") : Json();
  // A code in the reply's data wins over the request result's code.
  const std::string named = code.is_string() ? code.get<std::string>() : upload.code;
  return named == "config_revision_conflict" || named == "body_weight_revision_conflict";
}

// Puts the public reply into the profile data: its three parts, then every key the data lacks.
void mergePublicPart(Json& data, const Json& reply) {
  // The caller has already checked that the reply holds this record; a const lookup cannot add a
  // missing key.
  data["public_profile"] = reply["public_profile"];
  const Json& results = member(reply, "significant_results");
  // Anything but an array becomes an empty one, so later readers can iterate both lists without a
  // check.
  data["significant_results"] = results.is_array() ? results : Json::array();
  const Json& badges = member(reply, "strength_achievements");
  data["strength_achievements"] = badges.is_array() ? badges : Json::array();
  for (const auto& [key, value] : reply.items()) {
    // What the profile endpoint sent wins over the public reply. This loop must run after the
    // three assignments, or their older values would stay or unchecked ones would be copied in.
    if (key != "ok" && !data.contains(key)) data[key] = value;
  }
}

}  // namespace

struct Service::Road {
  std::string baseUrl, profileEndpoint;
  // Only the pointer is copied, so the message lookup itself must live until the last reply that
  // still asks for the locale.
  i18n::runtime::MessageLookup* i18n;
  std::string locale() const {
    std::string language = i18n ? i18n->getLocale() : std::string{};
    return language.empty() ? "en" : language;
  }
};

namespace {

using Road = Service::Road;

void readPermissions(const Road& road, Callback callback) {
  net::http_client::requestForm(road.baseUrl, "/social_get.php", Json::object(), [callback](RequestResult result) {
    // A successful request without `ok` true and a settings record is turned into a failure. One
    // that had already failed keeps its own code.
    if (result.ok && !(result.data && member(*result.data, "ok") == true && isRecord(member(*result.data, "settings")))) {
      result.ok = false;
      result.code = invalidPermissionsPayload;
    }
    callback(result);
  });
}

// The pending result must hold an object as data. It is shared because it has to survive two
// replies, each handled in its own callback.
void completeProfile(const Road& road, bool own, std::shared_ptr<RequestResult> pending, const std::string& login,
                     Callback callback) {
  // Encoding keeps a login containing "&" or "=" from breaking the query apart.
  const std::string path = "/users.php?format=mobile_json&user=" + net::form_encoding::percentEncode(login) +
                           "&locale=" + net::form_encoding::percentEncode(road.locale());
  net::http_client::request(road.baseUrl, path, "GET", std::nullopt, [road, own, pending, callback](RequestResult reply) {
    const bool usable = reply.ok && reply.data && member(*reply.data, "ok") == true &&
                        isRecord(member(*reply.data, "public_profile"));
    RequestResult& profileResult = *pending;
    // The public part is required: without it the whole load fails, although the result still
    // carries the data of the first step.
    if (!usable) {
      profileResult.ok = false;
      profileResult.code = publicProfileUnavailable;
      profileResult.message = reply.message;
      return callback(profileResult);
    }
    mergePublicPart(*profileResult.data, *reply.data);
    if (!own) return callback(profileResult);
    // A failing permission read keeps whatever permissions the profile endpoint sent.
    readPermissions(road, [pending, callback](const RequestResult& permissions) {
      // An ok result already implies a settings record, since readPermissions checked it, so both
      // lookups are direct.
      if (permissions.ok) (*pending->data)["permissions"] = (*permissions.data)["settings"];
      callback(*pending);
    });
  });
}

// One round of read, edit and upload. A retry starts again from the read, because it needs both
// the newer document and its new revisions.
void updateAttempt(const Road& road, const Json& changes, int attempt, Callback callback) {
  // Taken once per round and sent with both requests, so a round that crosses midnight still
  // speaks of a single day.
  const std::string date = today();
  Json readFields = {{"target_scope", "self"}, {"sections", configSections}, {"body_weight_on", date}, {"locale", road.locale()}};
  net::http_client::requestForm(road.baseUrl, "/cget.php", readFields, [road, changes, attempt, date, callback](RequestResult read) {
    if (!read.ok) return callback(read);
    const Json& data = read.data ? *read.data : Json();
    // `config_b64` is consulted only when `cfg_b64` is not a string.
    const Json& encoded = member(data, "cfg_b64").is_string() ? member(data, "cfg_b64") : member(data, "config_b64");
    if (!encoded.is_string()) return callback(failure(missingConfig));
    // With exceptions off, malformed text parses to a discarded value, which is no object and so
    // ends as invalidConfig.
    Json document = Json::parse(util::base64::decode(encoded.get<std::string>()), nullptr, false);
    if (!document.is_object()) return callback(failure(invalidConfig));
    if (changes.contains("user_name")) {
      const Json& name = changes["user_name"];
      document["user_name"] = name.is_string() ? name.get<std::string>() : util::text_form::of(name);
    }
    if (changes.contains("body_weight")) document["body_weight"] = numberOrZero(changes["body_weight"]);
    // The decoded document goes back with its untouched keys. The revisions are those of the read
    // above, which lets the service notice a change made in between.
    Json uploadFields = {{"cfg_action", "profile_update"},
                         {"document_scope", "partial"},
                         {"sections", configSections},
                         {"cfg_b64", util::base64::encode(document.dump())},
                         {"config_rev", numberOrZero(member(data, "config_rev"))},
                         {"body_weight_on", date},
                         {"body_weight_revision", numberOrZero(member(data, "body_weight_revision"))},
                         {"locale", road.locale()}};
    net::http_client::requestForm(road.baseUrl, "/cupload.php", uploadFields, [road, changes, attempt, callback](RequestResult upload) {
      // The conflict is looked for before the refusal check, whatever the result's `ok` says. A
      // second conflict is reported to the caller, so there are at most two rounds.
      if (attempt == 1 && isRevisionConflict(upload)) return updateAttempt(road, changes, 2, callback);
      callback(refusedUnlessAccepted(std::move(upload)));
    });
  });
}

}  // namespace

// A null context is accepted: the base URL is then empty and the locale falls back to "en".
Service::Service(const core::app_context::AppContextPtr& context, const Options& options)
    : baseUrl(context ? context->serverBaseUrl : std::string{}),
      profileEndpoint(options.profileEndpoint),
      i18n_(context ? context->i18n : nullptr) {
  if (profileEndpoint.empty()) throw Error("profileEndpoint is required");
}

Service::Road Service::road() const { return {baseUrl, profileEndpoint, i18n_}; }

std::string Service::locale() const { return road().locale(); }

void Service::loadProfile(const Json& userId, Callback callback) {
  Json fields = {{"action", "get"}};
  auto id = util::lenient_number::read(userId);
  if (id) fields["user_id"] = *id;
  const bool askedById = id.has_value();
  net::http_client::requestForm(baseUrl, profileEndpoint, fields, [road = road(), askedById, callback](RequestResult result) {
    result = refusedUnlessAccepted(std::move(result));
    if (!result.ok) return callback(result);
    // Later steps write into the data by key, so it has to be an object even when the reply
    // brought none.
    if (!result.data || !result.data->is_object()) result.data = Json::object();
    const bool own = isOwnProfile(member(*result.data, "profile"), askedById);
    // Adds the profile record itself when the reply has none.
    if (!own) (*result.data)["profile"]["is_self"] = false;
    const Json& login = member(member(*result.data, "profile"), "login");
    // Without a login there is no public record to ask for, so the load ends here as a success
    // with what it has.
    if (!login.is_string() || login.get<std::string>().empty()) return callback(result);
    // Copied out because `login` refers into the result that the next statement moves away.
    const std::string name = login.get<std::string>();
    completeProfile(road, own, std::make_shared<RequestResult>(std::move(result)), name, callback);
  });
}

void Service::loadPermissions(Callback callback) { readPermissions(road(), std::move(callback)); }

void Service::savePermissions(const Json& values, Callback callback) {
  Json fields = Json::object();
  if (values.is_object()) {
    // Values that are no object send an empty form.
    for (const auto& [key, value] : values.items()) fields[key] = permissionNumber(value);
  }
  net::http_client::requestForm(baseUrl, "/social_settings_save.php", fields,
                                [callback](RequestResult result) { callback(refusedUnlessAccepted(std::move(result))); });
}

void Service::updateProfile(const Json& changes, Callback callback) {
  updateAttempt(road(), changes, 1, std::move(callback));
}

void Service::loadAvatar(Callback callback) {
  Json body = {{"media_kind", "avatar"}, {"active_only", true}, {"limit", 1}};
  net::http_client::request(baseUrl, "/user_get_media.php", "POST", body, [callback](RequestResult result) {
    result = refusedUnlessAccepted(std::move(result));
    if (result.ok && result.data) {
      const Json& items = member(*result.data, "items");
      // An empty list adds no `avatar` key, and the call still succeeds.
      if (items.is_array() && !items.empty()) (*result.data)["avatar"] = items.front();
    }
    callback(result);
  });
}

void Service::saveAvatar(const std::string& dataUrl, Callback callback) {
  Json body = {{"media_kind", "avatar"}, {"title", "avatar"}, {"is_active", true}, {"data_url", dataUrl}};
  net::http_client::request(baseUrl, "/user_upload_media.php", "POST", body,
                            [callback](RequestResult result) { callback(refusedUnlessAccepted(std::move(result))); });
}

}  // namespace zem::features::profile::service
