#pragma once
// The process-wide session: the token (kept in its file) and the server session id (memory only).
#include <optional>
#include <string>
#include <string_view>

namespace zem::net::session_store {

inline constexpr std::string_view tokenFileName = "zembrik_session_cookie.txt";
// Read in the simulator when the token file cannot be; never written.
inline constexpr std::string_view simulatorTokenFileName = "zembrik_simulator_cookie.txt";
// The version tag that the service puts before the token's ".".
inline constexpr std::string_view tokenVersionTag = "z1";

// The version tag, ".", then one or more URL-safe Base64 characters, nothing else.
bool isWellFormedToken(std::string_view text);

// Reads the token file on first need; from then on memory is the truth.
const std::optional<std::string>& token();
// In memory, and in the token file (owner-only, replaced through a temporary file). When the
// file cannot be written the token lives in memory for the run.
void storeToken(const std::string& token);
// None in memory and the token file deleted.
void forgetToken();

const std::optional<std::string>& serverSessionId();
void setServerSessionId(std::optional<std::string> id);

// Back to the state of a fresh process: nothing read, nothing held (tests start each case here).
void reset();

}  // namespace zem::net::session_store
