#pragma once
// The shell's access to profiles, permissions and the avatar on the service. A profile is read
// in two steps (the profile endpoint, then the public part of that login) and, for the own
// profile, completed with the permission settings. Name and body weight live in the user's
// training configuration and change by rewriting its profile sections under their revisions.
// The service keeps no state between calls: two calls may run at once and answer in any order.
#include <functional>
#include <string>

#include "engine/json.hpp"
#include "src/core/app_context.hpp"
#include "src/net/request_result.hpp"

namespace zem::features::profile::service {

struct Options {
  std::string profileEndpoint;  // required
};

// Called exactly once per call; a failure is the request result with `ok` false.
using Callback = std::function<void(const net::RequestResult&)>;

// Codes of the service's own failures; the request client's codes pass through unchanged.
inline constexpr const char* publicProfileUnavailable = "public_profile_unavailable";
inline constexpr const char* invalidPermissionsPayload = "invalid_permissions_payload";
inline constexpr const char* missingConfig = "missing_config";
inline constexpr const char* invalidConfig = "invalid_config";

class Service {
 public:
  // What a call's answers need, copied into them so that they outlive the service.
  struct Road;

  // Raises "profileEndpoint is required".
  Service(const core::app_context::AppContextPtr& context, const Options& options);

  // userId that is not a number loads the signed-in user's own profile. The data holds
  // `profile` (its `is_self` false for another account's), `public_profile`,
  // `significant_results`, `strength_achievements` and, for the own profile, `permissions`.
  void loadProfile(const Json& userId, Callback callback);
  // The data's `settings` is the permission record.
  void loadPermissions(Callback callback);
  // Values by permission key, each sent as a number (true 1, false or none 0).
  void savePermissions(const Json& values, Callback callback);
  // changes: {`user_name`} and/or {`body_weight`}; retried once after a revision conflict.
  void updateProfile(const Json& changes, Callback callback);
  // The result's data carries `avatar`, the active media item, when the user has one.
  void loadAvatar(Callback callback);
  // dataUrl: "data:image/png;base64,..." or JPEG; sent unchanged.
  void saveAvatar(const std::string& dataUrl, Callback callback);

  // The current language of message lookup, else "en".
  std::string locale() const;

  std::string baseUrl;
  std::string profileEndpoint;

 private:
  Road road() const;
  i18n::runtime::MessageLookup* i18n_ = nullptr;
};

}  // namespace zem::features::profile::service
