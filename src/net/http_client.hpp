#pragma once
// The one road to the web service: wire conventions, session cookies, body encodings.
// Every call answers its callback exactly once, from the event loop, unless cancelled through
// its handle (engine::runtime().http().cancel).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json.hpp"
#include "engine/services.hpp"
#include "src/net/request_result.hpp"

namespace zem::net::http_client {

using Callback = std::function<void(RequestResult)>;

struct RequestOptions {
  std::optional<double> timeout;  // seconds; the platform's default without it
  // Sent after the client's own cookies. Names of letters, digits and "_", values (texts or
  // numbers) of letters, digits, "_", "." and "-"; other entries are dropped.
  std::vector<std::pair<std::string, Json>> cookies;
};

// A JSON body when `body` is given; `method` empty means "GET".
engine::RequestId request(const std::string& baseUrl, const std::string& path, const std::string& method,
                          const std::optional<Json>& body, Callback callback, const RequestOptions& options = {});

// POST of the fields as a form body.
engine::RequestId requestForm(const std::string& baseUrl, const std::string& path, const Json& fields,
                              Callback callback, const RequestOptions& options = {});

// POST of the fields and one file part decoded from a "data:<type>;base64,<text>" URL. A malformed
// URL ("invalid_image") or a name the body cannot carry ("invalid_field_name") is answered before
// this returns, with no handle. Empty names mean "image" and "image.png".
std::optional<engine::RequestId> requestMultipartDataUrl(const std::string& baseUrl, const std::string& path,
                                                         const Json& fields, const std::string& fileFieldName,
                                                         const std::string& dataUrl, const std::string& fileName,
                                                         Callback callback);

// "zem_token=...; PHPSESSID=..." for those held; empty when neither is.
std::string cookieHeader();

}  // namespace zem::net::http_client
