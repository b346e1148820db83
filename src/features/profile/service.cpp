#include "src/features/profile/service.hpp"

#include "engine/error.hpp"

namespace zem::features::profile::service {

namespace {

net::RequestResult nothingToShow() {
  net::RequestResult result;
  result.ok = true;
  result.data = Json::object();
  return result;
}

}  // namespace

Service::Service(const core::app_context::AppContextPtr&, const Options& options)
    : profileEndpoint(options.profileEndpoint) {
  if (profileEndpoint.empty()) throw Error("profileEndpoint is required");
}

void Service::loadProfile(const Json&, Callback callback) { callback(nothingToShow()); }

void Service::loadAvatar(Callback callback) { callback(nothingToShow()); }

}  // namespace zem::features::profile::service
