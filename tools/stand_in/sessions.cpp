/*
 * Issues, checks and ends session tokens and one-time codes. The issuing functions return the
 * plain text and store its SHA-256 hash; the others hash the text they are given and search by
 * that hash, so both sides must hash exactly the same text. The caller passes the current time in
 * Unix seconds, and a row counts only while its expires_at is greater than that.
 */
#include "tools/stand_in/sessions.hpp"

#include "tools/stand_in/crypto.hpp"

namespace zem::stand_in::sessions {

namespace {

// These texts are stored in the token rows and compared in userOfToken, so changing one would
// orphan the tokens already issued.
const char* kindName(Kind kind) { return kind == Kind::app ? "app" : "web"; }

}  // namespace

std::string issueToken(Database& db, std::int64_t userId, Kind kind, std::int64_t now) {
  std::string token = std::string(tokenVersionTag) + "." + crypto::randomToken();
  // The hash covers the whole token, tag and dot included.
  db.execute("INSERT INTO session_tokens (token_hash, user_id, kind, expires_at) VALUES (?, ?, ?, ?)",
             {crypto::sha256Hex(token), userId, kindName(kind), now + tokenLifetimeSeconds});
  return token;
}

// A token of the other kind finds no row, even when it is unexpired.
std::optional<User> userOfToken(Database& db, const std::string& token, std::int64_t now, Kind kind) {
  Json row = db.queryOne(
      "SELECT u.id, u.login, u.name FROM session_tokens t JOIN users u ON u.id = t.user_id"
      " WHERE t.token_hash = ? AND t.kind = ? AND t.expires_at > ?",
      {crypto::sha256Hex(token), kindName(kind), now});
  if (row.is_null()) return std::nullopt;
  return User{row["id"].get<std::int64_t>(), row["login"].get<std::string>(), row["name"].get<std::string>()};
}

// Works for both kinds; an unknown token deletes nothing and raises no error.
void endToken(Database& db, const std::string& token) {
  db.execute("DELETE FROM session_tokens WHERE token_hash = ?", {crypto::sha256Hex(token)});
}

std::string issueCode(Database& db, std::int64_t userId, const std::string& app, const std::string& state,
                      std::int64_t now) {
  std::string code = crypto::randomToken();
  db.execute("INSERT INTO sign_in_codes (code_hash, user_id, app, state, expires_at) VALUES (?, ?, ?, ?, ?)",
             {crypto::sha256Hex(code), userId, app, state, now + codeLifetimeSeconds});
  return code;
}

std::optional<std::int64_t> redeemCode(Database& db, const std::string& code, const std::string& app,
                                       const std::string& state, std::int64_t now) {
  std::string hash = crypto::sha256Hex(code);
  return db.transaction([&]() -> std::optional<std::int64_t> {
    Json row = db.queryOne("SELECT user_id, app, state, expires_at FROM sign_in_codes WHERE code_hash = ?", {hash});
    if (row.is_null()) return std::nullopt;
    db.execute("DELETE FROM sign_in_codes WHERE code_hash = ?", {hash});
    // A code issued at second 1000 expires at 1120: it still works at 1119 and is refused at 1120.
    bool matches = crypto::equalSecret(row["state"].get<std::string>(), state) && row["app"] == app &&
                   row["expires_at"].get<std::int64_t>() > now;
    if (!matches) return std::nullopt;
    return row["user_id"].get<std::int64_t>();
  });
}

}  // namespace zem::stand_in::sessions
