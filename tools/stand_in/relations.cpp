/*
 * Yes-or-no lookups on the friendship and coaching tables, plus helpers that read form fields and
 * format the request's time. Each lookup asks for one row and treats a null result as no.
 */
#include "tools/stand_in/relations.hpp"

#include <charconv>
#include <ctime>

namespace zem::stand_in::relations {

// Directional: a row for user 1 and friend 2 does not answer the question for 2 and 1.
bool areFriends(Database& db, std::int64_t a, std::int64_t b) {
  return !db.queryOne("SELECT 1 FROM friendships WHERE user_id = ? AND friend_id = ?", {a, b}).is_null();
}

bool coaches(Database& db, std::int64_t coach, std::int64_t athlete) {
  return !db.queryOne("SELECT 1 FROM coach_athletes WHERE coach_id = ? AND athlete_id = ?", {coach, athlete}).is_null();
}

bool isCoachAccount(Database& db, std::int64_t user) {
  return !db.queryOne("SELECT 1 FROM coach_accounts WHERE user_id = ?", {user}).is_null();
}

// Coaching is tried both ways round, but friendship only from a to b.
bool related(Database& db, std::int64_t a, std::int64_t b) {
  return areFriends(db, a, b) || coaches(db, a, b) || coaches(db, b, a);
}

User userById(Database& db, std::int64_t id) {
  Json row = db.queryOne("SELECT id, login, name FROM users WHERE id = ?", {id});
  if (row.is_null()) throw HttpError(404, "unknown_user", "no such user");
  return {row["id"].get<std::int64_t>(), row["login"].get<std::string>(), row["name"].get<std::string>()};
}

std::int64_t idField(Call& call, const std::string& name) {
  const std::string text = textField(call, name);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end check is what refuses
  // "12abc". Numbers too large for 64 bits set the error; "-5" is accepted.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw HttpError(400, "invalid_" + name, name + " must be a whole number");
  }
  return value;
}

std::string textField(Call& call, const std::string& name) {
  const auto& fields = call.form();
  auto it = fields.find(name);
  return it == fields.end() ? std::string() : it->second;
}

std::string stamp(const Call& call) {
  std::time_t seconds = call.nowSeconds;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  // The text takes 16 characters and a terminator for a four-digit year.
  char text[20];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}

}  // namespace zem::stand_in::relations
