#pragma once
// The client of "/training_weights_api.php": the subject's working-weight ranges, and a range's
// create, update and delete. Every call names its `action` and the language, goes through the
// given transport (the trainer transport adds a coached athlete's cookie), and answers its
// callback once; a reply that succeeded without the weights list form fails as
// "invalid_weights_payload".
#include <memory>
#include <string>
#include <vector>

#include "domains/training/request_client.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::training::weights::service {

using request_client::Callback;
using request_client::RequestResult;

inline constexpr const char* path = "/training_weights_api.php";
inline constexpr const char* invalidPayloadCode = "invalid_weights_payload";

// A weights list reply; `broken_links` is required in a list reply only.
bool isWeightsReply(const Json& reply, bool list);

class WeightsService {
 public:
  // The context must outlive the service.
  WeightsService(core::app_context::AppContext& context, request_client::RequestClientPtr transport);

  void load(Callback callback);
  void create(const std::string& caption, const std::vector<double>& values, double revision, Callback callback);
  void update(const Json& range, const std::string& caption, const std::vector<double>& values, double revision,
              Callback callback);
  void remove(const Json& range, double revision, Callback callback);

 private:
  void post(const char* action, Json fields, Callback callback);

  core::app_context::AppContext& context_;
  request_client::RequestClientPtr transport_;
};

using WeightsServicePtr = std::shared_ptr<WeightsService>;

// `new` of the module; the plain request client when no transport is given.
WeightsServicePtr create(core::app_context::AppContext& context, request_client::RequestClientPtr transport = nullptr);

}  // namespace zem::domains::training::weights::service
