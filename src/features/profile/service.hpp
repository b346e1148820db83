#pragma once
// The shell's access to profiles and the avatar. The calls to the service are not built yet:
// every load answers at once with nothing to show.
#include <functional>
#include <string>

#include "engine/json.hpp"
#include "src/core/app_context.hpp"
#include "src/net/request_result.hpp"

namespace zem::features::profile::service {

struct Options {
  std::string profileEndpoint;  // required
};

using Callback = std::function<void(const net::RequestResult&)>;

class Service {
 public:
  // Raises "profileEndpoint is required".
  Service(const core::app_context::AppContextPtr& context, const Options& options);
  // userId that is not a number loads the signed-in user's own profile.
  void loadProfile(const Json& userId, Callback callback);
  // The result's data carries `avatar` when the user has one.
  void loadAvatar(Callback callback);

  std::string profileEndpoint;
};

}  // namespace zem::features::profile::service
