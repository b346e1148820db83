#pragma once
// Who is whose friend, coach or athlete, and the checks the social endpoints share.
#include <cstdint>
#include <string>

#include "tools/stand_in/call.hpp"
#include "tools/stand_in/database.hpp"

namespace zem::stand_in::relations {

bool areFriends(Database& db, std::int64_t a, std::int64_t b);
bool coaches(Database& db, std::int64_t coach, std::int64_t athlete);
bool isCoachAccount(Database& db, std::int64_t user);
// Friends, or one coaches the other.
bool related(Database& db, std::int64_t a, std::int64_t b);
// The user of the id, or 404 "unknown_user".
User userById(Database& db, std::int64_t id);
// A form field that must hold a whole number (400 "invalid_<name>" otherwise).
std::int64_t idField(Call& call, const std::string& name);
std::string textField(Call& call, const std::string& name);
// "YYYY-MM-DD HH:MM" of the request's time (UTC).
std::string stamp(const Call& call);

}  // namespace zem::stand_in::relations
