// /mobile_auth.php: the browser sign-in page, the exchange of its one-time code for a session
// token, the session check and the sign-out.
#include <regex>

#include "tools/stand_in/crypto.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/sessions.hpp"
#include "tools/stand_in/sign_in_page.hpp"
#include "tools/stand_in/wire.hpp"

namespace zem::stand_in::endpoints {

namespace {

constexpr const char* path = "/mobile_auth.php";
// The browser's own session on the sign-in page, so only a forced login asks again.
constexpr const char* webCookie = "zem_web";
constexpr const char* wrongLogin = "Wrong login or password.";

// The app names its callback scheme ("zembrik-" + app), so only plain ids are taken.
bool validApp(const std::string& app) { return std::regex_match(app, std::regex("[a-z][a-z0-9_]{0,31}")); }
bool validState(const std::string& state) { return std::regex_match(state, std::regex("[A-Za-z0-9_-]{1,128}")); }

std::string field(const std::map<std::string, std::string>& fields, const std::string& name) {
  auto it = fields.find(name);
  return it == fields.end() ? std::string() : it->second;
}

sign_in_page::Fields pageFields(Call& call, const std::map<std::string, std::string>& form) {
  bool posted = call.request.method == "POST";
  auto value = [&](const std::string& name) { return posted ? field(form, name) : call.query(name).value_or(""); };
  sign_in_page::Fields fields{value("app"), value("state"), value("locale"), value("transport")};
  if (!validApp(fields.app) || !validState(fields.state)) {
    throw HttpError(400, "invalid_request", "app and state are required");
  }
  return fields;
}

// Where the browser goes with a fresh code: the app's scheme, from a page that says sign-in is
// done (a redirect would leave the filled form on screen), or in the simulator the page that its
// web view watches.
void sendBack(Call& call, const sign_in_page::Fields& fields, std::int64_t userId) {
  std::string code = sessions::issueCode(call.db, userId, fields.app, fields.state, call.nowSeconds);
  std::string parameters = "code=" + wire::percentEncode(code) + "&state=" + wire::percentEncode(fields.state);
  if (fields.transport == "simulator") {
    call.redirect("http://" + call.request.get_header_value("Host") + path + "?action=simulator_callback&" + parameters);
  } else {
    call.replyHtml(sign_in_page::signedIn("zembrik-" + fields.app + "://auth?" + parameters));
  }
}

void start(Call& call) {
  static const std::map<std::string, std::string> none;
  bool posted = call.request.method == "POST";
  const auto& form = posted ? call.form() : none;
  sign_in_page::Fields fields = pageFields(call, form);
  if (!posted) {
    auto web = call.cookie(webCookie);
    auto known = web ? sessions::userOfToken(call.db, *web, call.nowSeconds, sessions::Kind::web) : std::nullopt;
    if (known && call.query("force_login") != "1") return sendBack(call, fields, known->id);
    return call.replyHtml(sign_in_page::render(fields));
  }
  fields.login = field(form, "login");
  Json user = call.db.queryOne("SELECT id, password_hash FROM users WHERE login = ?", {fields.login});
  // A missing login costs a hash as a wrong password does, so timing tells neither apart.
  std::string stored = user.is_null() ? crypto::hashPassword("") : user["password_hash"].get<std::string>();
  if (!crypto::verifyPassword(field(form, "password"), stored) || user.is_null()) {
    fields.error = wrongLogin;
    return call.replyHtml(sign_in_page::render(fields), 401);
  }
  std::int64_t userId = user["id"].get<std::int64_t>();
  call.setCookie(webCookie, sessions::issueToken(call.db, userId, sessions::Kind::web, call.nowSeconds));
  sendBack(call, fields, userId);
}

void simulatorCallback(Call& call) { call.replyHtml(sign_in_page::signedIn()); }

std::string text(const Json& body, const char* name) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_string()) throw HttpError(400, "invalid_request", std::string(name) + " is required");
  return it->get<std::string>();
}

void exchange(Call& call) {
  const Json& body = call.json();
  auto userId = sessions::redeemCode(call.db, text(body, "code"), text(body, "app"), text(body, "state"), call.nowSeconds);
  if (!userId) throw HttpError(401, "invalid_code", "the sign-in code is unknown, used or expired");
  call.setCookie(sessions::tokenCookie, sessions::issueToken(call.db, *userId, sessions::Kind::app, call.nowSeconds));
  // A new server session with the new token, never one the client brought along.
  call.renewServerSession();
  call.replyJson({{"ok", true}});
}

void status(Call& call) { call.replyJson({{"ok", true}, {"user_id", call.user().id}}); }

void logout(Call& call) {
  sessions::endToken(call.db, *call.cookie(sessions::tokenCookie));
  call.setCookie(sessions::tokenCookie, "deleted", 0);
  call.replyJson({{"ok", true}});
}

}  // namespace

void addAuth(Service& service) {
  service.add({{"GET", "POST"}, path, "start", Access::open, start});
  service.add({{"GET"}, path, "simulator_callback", Access::open, simulatorCallback});
  service.add({{"POST"}, path, "exchange", Access::open, exchange});
  service.add({{"GET"}, path, "status", Access::signedIn, status});
  service.add({{"POST"}, path, "logout", Access::signedIn, logout});
}

}  // namespace zem::stand_in::endpoints
