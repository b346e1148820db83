#pragma once
// The members directory's calls: the member table prepared by the service for the current
// language, and the friendship and coaching invitations sent or answered from its rows.
#include <functional>
#include <string>

#include "engine/json.hpp"
#include "src/core/app_context.hpp"
#include "src/net/request_result.hpp"

namespace zem::features::members::service {

using Callback = std::function<void(const net::RequestResult&)>;

// What a member action's code asks for.
struct ActionCall {
  std::string path;  // empty: no call ("unsupported_action")
  Json fields = Json::object();
};
// The call of an action code for a row and its member action.
ActionCall actionCall(const Json& row, const Json& memberAction);

class Service {
 public:
  explicit Service(const core::app_context::AppContextPtr& context);
  // The current language of the context's message lookup; "en" when it has none.
  std::string locale() const;
  // A reply that is no object, whose `ok` is not exactly true or whose `items` is no list fails
  // with "invalid_members_payload".
  void load(Callback callback);
  void action(const Json& row, const Json& memberAction, Callback callback);

  std::string baseUrl;

 private:
  core::app_context::AppContextPtr context_;
};

}  // namespace zem::features::members::service
