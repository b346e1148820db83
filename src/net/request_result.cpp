/*
 * Makes the record a request ends in, from a real reply, a refusal or a cached answer. All three
 * fill the same fields, so callers need not know which one happened.
 */
#include "src/net/request_result.hpp"

namespace zem::net::request_result {

namespace {

// Neither missing, null nor false.
bool isSet(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && !it->is_null() && !(it->is_boolean() && !it->get<bool>());
}

}  // namespace

RequestResult fromResponse(const engine::HttpResponse& response) {
  // A transport failure brings the platform's text in place of a body.
  const std::string& text = response.isError && response.body.empty() ? response.errorText : response.body;
  RequestResult result;
  result.status = response.status;
  result.ok = !response.isError && result.status >= 200 && result.status <= 299;
  if (!text.empty()) {
    Json parsed = Json::parse(text, nullptr, false);
    // Text that is not JSON comes back as discarded rather than thrown, and leaves data unset.
    if (!parsed.is_discarded() && !parsed.is_null()) result.data = std::move(parsed);
  }
  bool isObject = result.data && result.data->is_object();
  if (isObject && isSet(*result.data, "code")) {
    const Json& code = (*result.data)["code"];
    // A code that is no text is kept in its JSON form, so 42 becomes "42".
    result.code = code.is_string() ? code.get<std::string>() : code.dump();
  } else {
    // Set even on success: a 204 with no body has ok true and the code "http_error".
    result.code = response.isError ? "network_error" : "http_error";
  }
  // The error keeps its JSON type, so readers must not assume a text.
  result.message = isObject && isSet(*result.data, "error") ? (*result.data)["error"] : Json(text);
  return result;
}

RequestResult refused(const std::string& code) {
  RequestResult result;
  result.code = code;
  result.message = code;
  return result;
}

RequestResult answeredFromCache() {
  RequestResult result;
  result.ok = true;
  result.status = 200;
  result.cached = true;
  result.data = Json{{"ok", true}, {"cached", true}};
  return result;
}

}  // namespace zem::net::request_result
