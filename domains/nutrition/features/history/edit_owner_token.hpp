#pragma once
// The token that names this installation as the owner of a past day's edit session. It stands
// beside the session cookie as the session's key, so its random groups come from the engine's
// secure source; it is kept in the settings so that a restarted app resumes its own sessions.
#include <string>

namespace zem::core::local_settings { class LocalSettings; }

namespace zem::domains::nutrition::features::history::edit_owner_token {

inline constexpr const char* settingKey = "historyEditOwnerToken";

// "mobile-%08x-%08x-%08x": two random groups of 0..2147483647, then the wall time in seconds.
std::string make();

// The stored token; an absent or empty one is replaced by a new one, which is stored.
std::string current(core::local_settings::LocalSettings& settings);

}  // namespace zem::domains::nutrition::features::history::edit_owner_token
