/*
 * Builds the service's requests and carries the session between them. Each of the three request
 * calls joins the URL, fills headers and body, and gathers its cookies, session first; they all
 * end in send, which adds the Cookie header and hands the request to the engine. When the reply
 * comes, it is turned into a RequestResult, its cookies update the session store, and only then
 * does the caller's callback run. The next request reads the store afresh, so a login or logout
 * takes effect there without the caller passing anything on.
 */
#include "src/net/http_client.hpp"

#include "engine/runtime.hpp"
#include "src/net/form_encoding.hpp"
#include "src/net/multipart.hpp"
#include "src/net/session_origin.hpp"
#include "src/net/session_store.hpp"
#include "src/net/set_cookie.hpp"
#include "src/util/ascii_case.hpp"
#include "src/util/base64.hpp"

namespace zem::net::http_client {

namespace {

using util::ascii_case::lowerCase;

// The leading run of two or more letters a to z of the lower-cased text ("pt-BR" -> "pt").
std::string languageCode(const std::string& text) {
  std::string lower = lowerCase(text);
  std::size_t end = 0;
  while (end < lower.size() && lower[end] >= 'a' && lower[end] <= 'z') ++end;
  // A lone letter is no language: "x-test" gives an empty text, which addLanguage then ignores.
  return end >= 2 ? lower.substr(0, end) : std::string{};
}

std::string languageOfFields(const Json& fields) {
  if (!fields.is_object() || !fields.contains("locale")) return {};
  return languageCode(form_encoding::fieldText(fields["locale"]));
}

std::string languageOfQuery(const std::string& path) {
  constexpr std::string_view name = "locale=";
  std::string lower = lowerCase(path);
  // A hit counts only right after "?" or "&", so in "/a?mylocale=de&locale=fr" the first one,
  // preceded by "y", is passed over and "fr" is the answer.
  for (auto at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
    if (at > 0 && (lower[at - 1] == '?' || lower[at - 1] == '&')) return languageCode(lower.substr(at + name.size()));
  }
  return {};
}

bool consistsOf(const std::string& text, std::string_view extra) {
  // Empty text fails, which also drops an option cookie whose value is null or false, as fieldText
  // makes both empty.
  if (text.empty()) return false;
  for (char c : text) {
    bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alphanumeric && extra.find(c) == std::string_view::npos) return false;
  }
  return true;
}

std::string joinUrl(const std::string& baseUrl, const std::string& path) {
  std::string base = baseUrl;
  if (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

// The session cookies stay off plain-http hosts other than loopback.
std::string sessionCookiesFor(const std::string& url) {
  std::string header = cookieHeader();
  return session_origin::maySendSession(url) ? header : std::string{};
}

struct Cookies {
  std::string header;
  void add(const std::string& cookie) {
    // Empty cookies are skipped here, so callers can pass on whatever they got and the header
    // never gets a stray "; ".
    if (cookie.empty()) return;
    if (!header.empty()) header += "; ";
    header += cookie;
  }
  void addOptions(const RequestOptions& options) {
    for (const auto& [name, value] : options.cookies) {
      std::string text = form_encoding::fieldText(value);
      // Names and values go out unescaped; a ";" or a line break in either would end the cookie
      // early, so such an entry is left out whole.
      if (consistsOf(name, "_") && consistsOf(text, "_.-")) {
        add(name + "=" + text);
      }
    }
  }
};

engine::HttpRequest baseRequest(const std::string& url, const std::string& method) {
  engine::HttpRequest request;
  request.method = method;
  request.url = url;
  request.headers = {{"Accept", "application/json"}, {"X-ZEM-Request", "1"}};
  return request;
}

// The language travels twice, as a cookie and as a header. It needs no escaping because
// languageCode lets through nothing but the letters a to z.
void addLanguage(engine::HttpRequest& request, Cookies& cookies, const std::string& language) {
  if (language.empty()) return;
  cookies.add("zem_locale=" + language);
  request.headers.emplace_back("Accept-Language", language);
}

// sessionSent: whether the request could carry the session, so that its 401 speaks of it.
void adoptSessionCookies(const std::string& path, bool sessionSent, const RequestResult& result,
                         const engine::HttpResponse& response) {
  auto cookies = set_cookie::parse(response.headers);
  // The server session and the token are handled apart: a reply may renew one and delete the
  // other. A PHPSESSID with an empty value that is not a deletion changes nothing.
  if (auto session = set_cookie::find(cookies, "PHPSESSID", false)) {
    if (session->deletes) {
      session_store::setServerSessionId(std::nullopt);
    } else if (!session->value.empty()) {
      session_store::setServerSessionId(session->value);
    }
  }
  bool isSuccess = result.status >= 200 && result.status <= 299;
  // What the reply says about the token comes before what the path implies. A logout reply that
  // sets a well-formed token therefore stores it, while one with no token cookie, or with a
  // malformed value, falls through to the logout rule and forgets the token if its status is 2xx.
  auto token = set_cookie::find(cookies, "zem_token", true);
  if (token && token->deletes) {
    session_store::forgetToken();
  } else if (token && session_store::isWellFormedToken(token->value)) {
    session_store::storeToken(token->value);
  } else if (path.find("action=logout") != std::string::npos && isSuccess) {
    session_store::forgetToken();
  } else if (path.find("action=status") != std::string::npos && result.status == 401 && sessionSent &&
             session_store::token()) {
    session_store::forgetToken();
  }
}

engine::RequestId send(engine::HttpRequest request, const Cookies& cookies, const std::string& path,
                       Callback callback) {
  if (!cookies.header.empty()) request.headers.emplace_back("Cookie", cookies.header);
  // Worked out before the request is moved away, and captured by value with the path, since the
  // reply arrives after this function has returned.
  bool sessionSent = session_origin::maySendSession(request.url);
  return engine::runtime().http().request(request, [path, sessionSent, callback = std::move(callback)](
                                                       const engine::HttpResponse& response) {
    RequestResult result = request_result::fromResponse(response);
    // The store is updated before the callback, so a request started inside the callback already
    // carries the new session.
    adoptSessionCookies(path, sessionSent, result, response);
    callback(std::move(result));
  });
}

// "data:<type>;base64,<text>": the media type (no ";", no line break) and the text.
std::optional<std::pair<std::string, std::string>> splitDataUrl(const std::string& url) {
  constexpr std::string_view prefix = "data:", marker = ";base64,";
  if (!url.starts_with(prefix)) return std::nullopt;
  // The media type ends at the first ";" or line break, and the marker must start right there. For
  // "data:image/png;base64,AAAA" the end is 14 and the text starts at 22;
  // "data:image/png;charset=x;base64,AAAA" is refused because another parameter comes first.
  auto end = url.find_first_of(";\r\n", prefix.size());
  if (end == std::string::npos || end == prefix.size() || url.compare(end, marker.size(), marker) != 0) {
    return std::nullopt;
  }
  std::string text = url.substr(end + marker.size());
  if (text.empty()) return std::nullopt;
  return std::pair{url.substr(prefix.size(), end - prefix.size()), std::move(text)};
}

}  // namespace

engine::RequestId request(const std::string& baseUrl, const std::string& path, const std::string& method,
                          const std::optional<Json>& body, Callback callback, const RequestOptions& options) {
  std::string url = joinUrl(baseUrl, path);
  auto http = baseRequest(url, method.empty() ? "GET" : method);
  if (body) {
    http.headers.emplace_back("Content-Type", "application/json");
    // A text cut inside a multi-byte character must not keep the call from being answered.
    http.body = body->dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  http.timeoutSeconds = options.timeout;
  std::string language = body ? languageOfFields(*body) : std::string{};
  // The body's locale wins; the query is looked at only when the body is absent or names no usable
  // language.
  if (language.empty()) language = languageOfQuery(path);

  Cookies cookies;
  cookies.add(sessionCookiesFor(url));
  addLanguage(http, cookies, language);
  cookies.addOptions(options);
  return send(std::move(http), cookies, path, std::move(callback));
}

engine::RequestId requestForm(const std::string& baseUrl, const std::string& path, const Json& fields,
                              Callback callback, const RequestOptions& options) {
  std::string url = joinUrl(baseUrl, path);
  auto http = baseRequest(url, "POST");
  http.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  http.body = form_encoding::encode(fields);
  http.timeoutSeconds = options.timeout;

  Cookies cookies;
  cookies.add(sessionCookiesFor(url));
  // Unlike request, a form takes its language from the fields alone and does not look at the
  // query.
  addLanguage(http, cookies, languageOfFields(fields));
  cookies.addOptions(options);
  return send(std::move(http), cookies, path, std::move(callback));
}

std::optional<engine::RequestId> requestMultipartDataUrl(const std::string& baseUrl, const std::string& path,
                                                         const Json& fields, const std::string& fileFieldName,
                                                         const std::string& dataUrl, const std::string& fileName,
                                                         Callback callback) {
  // Both refusals happen before a request exists, so the callback runs inside this call and the
  // caller must be ready for that.
  auto parts = splitDataUrl(dataUrl);
  if (!parts) {
    callback(request_result::refused("invalid_image"));
    return std::nullopt;
  }
  multipart::FilePart file{fileFieldName.empty() ? "image" : fileFieldName, fileName.empty() ? "image.png" : fileName,
                           parts->first, util::base64::decode(parts->second)};
  auto body = multipart::build(fields, file);
  if (!body) {
    callback(request_result::refused("invalid_field_name"));
    return std::nullopt;
  }
  std::string url = joinUrl(baseUrl, path);
  auto http = baseRequest(url, "POST");
  // The header must name the very boundary the content was built with, or the server cannot split
  // the parts.
  http.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + body->boundary);
  http.body = std::move(body->content);

  Cookies cookies;
  cookies.add(sessionCookiesFor(url));
  return send(std::move(http), cookies, path, std::move(callback));
}

std::string cookieHeader() {
  Cookies cookies;
  // Reading the token may load it from its file on the first call. The URL plays no part here;
  // sessionCookiesFor decides whether the result may be sent.
  if (const auto& token = session_store::token()) cookies.add("zem_token=" + *token);
  if (const auto& session = session_store::serverSessionId()) cookies.add("PHPSESSID=" + *session);
  return cookies.header;
}

}  // namespace zem::net::http_client
