#pragma once
// One request as an endpoint sees it: its query, body, cookies and signed-in user, and the
// ways to answer it. What cannot be answered normally is thrown as an HttpError.
#include <httplib.h>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/json.hpp"
#include "tools/stand_in/database.hpp"

namespace zem::stand_in {

// Answered as {"ok": false, "code": code, "error": message} with the status.
struct HttpError : std::runtime_error {
  HttpError(int status, std::string code, const std::string& message = {})
      : std::runtime_error(message.empty() ? code : message), status(status), code(std::move(code)) {}
  int status;
  std::string code;
};

struct User {
  std::int64_t id = 0;
  std::string login, name;
};

// What the service shares with every call.
struct Context {
  Database& db;
  std::int64_t nowSeconds;  // Unix time of this request
  std::string today;        // YYYY-MM-DD
};

class Call {
 public:
  Call(const httplib::Request& request, httplib::Response& response, Context context);

  const httplib::Request& request;
  httplib::Response& response;
  Database& db;
  const std::int64_t nowSeconds;
  const std::string today;

  // A query parameter; a query that does not decode is a 400.
  std::optional<std::string> query(const std::string& name);
  // The body as form fields (400 "invalid_form" when it does not decode).
  const std::map<std::string, std::string>& form();
  // The body as a JSON object (400 "invalid_json" when it is not one; an empty body is {}).
  const Json& json();
  std::optional<std::string> cookie(const std::string& name) const;
  // The language the app asked for (the `zem_locale` cookie it sends with a `locale` field, else a
  // `locale` query parameter), "en" when the request carries none.
  std::string locale();
  // The `action` of the query, else of a JSON body (where the app's JSON APIs carry it).
  std::optional<std::string> action();

  // The user of the session token; 401 "unauthorized" without a valid one.
  const User& user();
  // The user whose data this request is about: the signed-in user, or the athlete named by the
  // zem_trainer_target_user_id cookie when the user coaches them (else 403
  // "trainer_relation_revoked") and the athlete allows `permission` (else 403 `deniedCode`).
  std::int64_t subjectUser(const std::string& permission, const std::string& deniedCode);
  // The same without a permission: the athlete of the cookie when the user coaches them (else 403
  // "trainer_relation_revoked"), the signed-in user when there is no cookie or it names them.
  std::int64_t coachedUser();

  static constexpr const char* targetCookie = "zem_trainer_target_user_id";

  void replyJson(const Json& body, int status = 200);
  void replyError(int status, const std::string& code, const std::string& message = {});
  void replyHtml(const std::string& page, int status = 200);
  void redirect(const std::string& location);
  // HttpOnly and Path=/ always; a negative max age leaves it a session cookie.
  void setCookie(const std::string& name, const std::string& value, int maxAgeSeconds = -1);
  // A fresh PHPSESSID for this reply (once, however often it is asked for).
  void renewServerSession();

 private:
  std::optional<std::map<std::string, std::string>> query_, form_;
  std::optional<Json> json_;
  std::optional<User> user_;
  std::map<std::string, std::string> cookies_;
  bool sessionRenewed_ = false;
};

// A field of the call's form body, "" when the form lacks it.
std::string field(Call& call, const std::string& name);

}  // namespace zem::stand_in
