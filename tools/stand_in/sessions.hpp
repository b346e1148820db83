#pragma once
// Session tokens and one-time sign-in codes. Both are random texts handed out once and kept
// only as their SHA-256, so a copy of the database signs nobody in.
#include <cstdint>
#include <optional>
#include <string>

#include "tools/stand_in/call.hpp"
#include "tools/stand_in/database.hpp"

namespace zem::stand_in::sessions {

inline constexpr const char* tokenCookie = "zem_token";
inline constexpr const char* serverSessionCookie = "PHPSESSID";
// The version tag the app expects before the token's ".".
inline constexpr const char* tokenVersionTag = "z1";
inline constexpr std::int64_t codeLifetimeSeconds = 120;
inline constexpr std::int64_t tokenLifetimeSeconds = 30 * 24 * 3600;

enum class Kind { app, web };

// "z1." and 32 random bytes in URL-safe Base64.
std::string issueToken(Database& db, std::int64_t userId, Kind kind, std::int64_t now);
std::optional<User> userOfToken(Database& db, const std::string& token, std::int64_t now, Kind kind = Kind::app);
void endToken(Database& db, const std::string& token);

// A code for one exchange by the app that asked with this state.
std::string issueCode(Database& db, std::int64_t userId, const std::string& app, const std::string& state,
                      std::int64_t now);
// The user when the code is known, unexpired and was issued for this app and state. Any
// attempt uses the code up, so a replayed or guessed one never works twice.
std::optional<std::int64_t> redeemCode(Database& db, const std::string& code, const std::string& app,
                                       const std::string& state, std::int64_t now);

}  // namespace zem::stand_in::sessions
