#pragma once
// Saves changes of the progress window into the user's training config: a read of the section
// "progress_policy", the patch written over it, and an upload under the revision just read.
// When another save got in between (a revision conflict), the whole cycle runs once more; a
// second conflict reaches the caller. Saves are not queued: two at once each run their own cycle.
#include <cstdint>
#include <memory>

#include "domains/training/request_client.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::training::progress_policy_service {

using request_client::Callback;

class ProgressPolicyService {
 public:
  // The context must outlive the service; its base URL and language are read at each save.
  ProgressPolicyService(const core::app_context::AppContext& context, request_client::RequestClientPtr client);

  // patch: section keys and their new values. fallbackRevision goes out when the read names
  // none. The callback gets the last upload's result (a 2xx whose document is not `ok` true
  // counts as failed) or the read's failure, exactly once.
  void save(const Json& patch, std::int64_t fallbackRevision, Callback callback);

 private:
  const core::app_context::AppContext& context_;
  request_client::RequestClientPtr client_;
};

// `new` of the module; the plain request client when none is given.
std::shared_ptr<ProgressPolicyService> create(const core::app_context::AppContext& context,
                                              request_client::RequestClientPtr client = request_client::plain());

}  // namespace zem::domains::training::progress_policy_service
