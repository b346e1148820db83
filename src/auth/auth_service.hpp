#pragma once
// Calls to the sign-in endpoint and the browser login built on them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/services.hpp"
#include "src/core/app_context.hpp"
#include "src/net/http_client.hpp"

namespace zem::auth::auth_service {

struct LoginOptions {
  bool forceLogin = false;
};

class AuthService {
 public:
  explicit AuthService(core::app_context::AppContextPtr context);

  // GET of the session status; ok when signed in. A 401 makes the client forget the token.
  engine::RequestId hasSession(net::http_client::Callback callback);
  // Browser sign-in, code exchange and session check; calls back exactly once unless cancelled.
  // Raises "auth app id is required" for a context without an edition id.
  void login(net::http_client::Callback callback, const LoginOptions& options = {});
  engine::RequestId logout(net::http_client::Callback callback);
  // Also drops the answer of a login already past the browser (exchanging or checking).
  void cancelLogin();
  bool handleLaunchUrl(const std::string& url);

  core::app_context::AppContextPtr context;
  std::string baseUrl;
  std::string state;  // of the last login started

 private:
  // Counts cancellations; a login answers only while the count it started under holds.
  std::shared_ptr<std::uint64_t> cancellations_ = std::make_shared<std::uint64_t>(0);
};

// Whom a successful session check names: the reply's `user_id` (a number or its text) when it is
// a whole number above 0. The login answers with its own session check, so it names them too.
std::optional<std::int64_t> confirmedUserId(const net::RequestResult& checked);

// 48 capital letters from the secure random source.
std::string newState();

}  // namespace zem::auth::auth_service
