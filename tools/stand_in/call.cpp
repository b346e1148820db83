/*
 * Gives endpoints a lazily decoded view of one request and writes their answers into the response.
 * Query, form, JSON body and user are each worked out on first use and kept for the rest of the
 * call, while cookies are split in the constructor. Failures leave as HttpError. The user checks
 * build on each other: subjectUser needs coachedUser, which needs user, which needs the token
 * cookie.
 */
#include "tools/stand_in/call.hpp"

#include <regex>
#include <utility>

#include "tools/stand_in/coach_rights.hpp"
#include "tools/stand_in/crypto.hpp"
#include "tools/stand_in/sessions.hpp"
#include "tools/stand_in/wire.hpp"

namespace zem::stand_in {

namespace {

std::optional<std::int64_t> positiveId(const std::string& text) {
  // Eighteen digits stay below the 64-bit limit, so the sum below cannot overflow; a nineteenth
  // could.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value <= 0) return std::nullopt;
  return value;
}

}  // namespace

Call::Call(const httplib::Request& request, httplib::Response& response, Context context)
    : request(request),
      response(response),
      db(context.db),
      nowSeconds(context.nowSeconds),
      today(std::move(context.today)),
      cookies_(wire::cookies(request.get_header_value("Cookie"))) {}

// A failed decode leaves query_ empty, so asking again throws again instead of reporting a missing
// parameter.
std::optional<std::string> Call::query(const std::string& name) {
  if (!query_) {
    auto at = request.target.find('?');
    query_ = wire::decodeForm(at == std::string::npos ? std::string_view() : std::string_view(request.target).substr(at + 1));
    if (!query_) throw HttpError(400, "invalid_query", "the query does not decode");
  }
  auto it = query_->find(name);
  if (it == query_->end()) return std::nullopt;
  return it->second;
}

const std::map<std::string, std::string>& Call::form() {
  if (!form_) {
    form_ = wire::decodeForm(request.body);
    if (!form_) throw HttpError(400, "invalid_form", "the form body does not decode");
  }
  return *form_;
}

const Json& Call::json() {
  if (!json_) {
    if (request.body.empty()) {
      json_ = Json::object();
    } else {
      // The false turns off parse exceptions; broken text comes back as a discarded value and gets
      // the same 400 as an array or a number.
      Json parsed = Json::parse(request.body, nullptr, false);
      if (parsed.is_discarded() || !parsed.is_object()) {
        throw HttpError(400, "invalid_json", "the body is not a JSON object");
      }
      json_ = std::move(parsed);
    }
  }
  return *json_;
}

std::optional<std::string> Call::cookie(const std::string& name) const {
  auto it = cookies_.find(name);
  if (it == cookies_.end()) return std::nullopt;
  return it->second;
}

std::string Call::locale() {
  static const std::regex code("[a-z]{2,3}");
  // The cookie is tried first, and a value of another shape, such as "en-US", falls through to the
  // query. Both are read before the loop starts, so an undecodable query throws even when the
  // cookie is good.
  for (const auto& sent : {cookie("zem_locale"), query("locale")}) {
    if (sent && std::regex_match(*sent, code)) return *sent;
  }
  return "en";
}

std::optional<std::string> Call::action() {
  if (auto named = query("action")) return named;
  // A prefix test, so "application/json; charset=utf-8" also counts. Other bodies are not parsed
  // here, which keeps a form post from failing as invalid JSON.
  if (request.get_header_value("Content-Type").rfind("application/json", 0) != 0) return std::nullopt;
  auto it = json().find("action");
  if (it == json().end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The token is looked up once per call; without a valid one user_ stays empty and this throws each
// time.
const User& Call::user() {
  if (!user_) {
    auto token = cookie(sessions::tokenCookie);
    if (token) user_ = sessions::userOfToken(db, *token, nowSeconds);
    if (!user_) throw HttpError(401, "unauthorized", "sign in first");
  }
  return *user_;
}

std::int64_t Call::coachedUser() {
  std::int64_t self = user().id;
  auto named = cookie(targetCookie);
  if (!named) return self;
  auto target = positiveId(*named);
  // Naming oneself needs no coach_athletes row. A malformed id is an empty optional, which never
  // equals self, so it goes on to the 403 rather than quietly meaning the signed-in user.
  if (target == self) return self;
  if (!target || db.queryOne("SELECT 1 AS one FROM coach_athletes WHERE coach_id = ? AND athlete_id = ?",
                             {self, *target}).is_null()) {
    throw HttpError(403, "trainer_relation_revoked", "you do not coach this user");
  }
  return *target;
}

std::int64_t Call::subjectUser(const std::string& permission, const std::string& deniedCode) {
  std::int64_t self = user().id;
  std::int64_t target = coachedUser();
  if (target == self) return self;
  // The athlete's settings decide, not the coach's; a user's own data returned above without a
  // permission check.
  if (!coach_rights::allows(db, target, permission)) throw HttpError(403, deniedCode, "the athlete does not share this");
  return target;
}

void Call::replyJson(const Json& body, int status) {
  response.status = status;
  response.set_content(body.dump(), "application/json; charset=utf-8");
}

void Call::replyError(int status, const std::string& code, const std::string& message) {
  replyJson({{"ok", false}, {"code", code}, {"error", message.empty() ? code : message}}, status);
}

void Call::replyHtml(const std::string& page, int status) {
  response.status = status;
  response.set_content(page, "text/html; charset=utf-8");
}

void Call::redirect(const std::string& location) {
  response.status = 302;
  response.set_header("Location", location);
}

void Call::setCookie(const std::string& name, const std::string& value, int maxAgeSeconds) {
  std::string cookie = name + "=" + value + "; Path=/; HttpOnly; SameSite=Lax";
  if (maxAgeSeconds >= 0) cookie += "; Max-Age=" + std::to_string(maxAgeSeconds);
  // In cpp-httplib set_header adds a header rather than replacing one, so one reply can set
  // several cookies.
  response.set_header("Set-Cookie", cookie);
}

void Call::renewServerSession() {
  // std::exchange returns the old flag while setting it, so a second request returns before
  // another cookie is added.
  if (std::exchange(sessionRenewed_, true)) return;
  setCookie(sessions::serverSessionCookie, crypto::randomToken(24));
}

// An absent field and an empty one look the same to the caller, and a body that does not decode
// still throws.
std::string field(Call& call, const std::string& name) {
  const auto& form = call.form();
  auto it = form.find(name);
  return it == form.end() ? std::string() : it->second;
}

}  // namespace zem::stand_in
