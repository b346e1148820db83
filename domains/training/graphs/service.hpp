#pragma once
// The progress charts' calls: the viewed user's training configuration together with the training
// reference, the users whose charts may be chosen, a progress history save and a progress policy
// save. It goes through the plain request client, never the trainer transport: the viewed user
// travels as `user_id`, so no athlete cookie is sent. Every call answers once; a reply of the
// wrong form fails with its call's code.
#include <memory>
#include <string>

#include "domains/training/progress_policy_service.hpp"
#include "domains/training/request_client.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::training::graphs::service {

using request_client::Callback;
using request_client::RequestResult;

inline constexpr const char* referenceLoadCode = "reference_load";
inline constexpr const char* invalidUserCode = "invalid_graph_user_payload";
inline constexpr const char* invalidConfigCode = "invalid_graph_config";
inline constexpr const char* invalidReferenceCode = "invalid_reference_payload";
inline constexpr const char* invalidUsersCode = "invalid_graph_users_payload";
inline constexpr const char* invalidProgressCode = "invalid_graph_progress_payload";
inline constexpr const char* invalidPolicyCode = "invalid_progress_policy_payload";

class GraphsService {
 public:
  // The context must outlive the service.
  GraphsService(core::app_context::AppContext& context, request_client::RequestClientPtr client);

  // On success `data` is {config, reference, user, config_rev}. userId above 0 names another user.
  void loadContext(const Json& userId, Callback callback);
  void loadUsers(Callback callback);
  void saveProgress(const Json& userId, const std::string& name, const Json& sessions, const Json& configRev,
                    Callback callback);
  void saveProgressPolicy(const Json& payload, const Json& configRev, Callback callback);

 private:
  void post(const char* path, Json fields, bool (*accepted)(const Json&), const char* invalidCode, Callback callback);

  core::app_context::AppContext& context_;
  request_client::RequestClientPtr client_;
  std::shared_ptr<progress_policy_service::ProgressPolicyService> policy_;
};

using GraphsServicePtr = std::shared_ptr<GraphsService>;

std::shared_ptr<GraphsService> create(core::app_context::AppContext& context,
                                      request_client::RequestClientPtr client = request_client::plain());

}  // namespace zem::domains::training::graphs::service
