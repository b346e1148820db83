#pragma once
#include <string_view>

namespace zem::net::session_origin {

// Whether the session token and server session id may travel to this URL: https, or plain
// http to a loopback host (127.0.0.0/8, localhost, [::1]) for local runs.
bool maySendSession(std::string_view url);

}  // namespace zem::net::session_origin
