#pragma once
// Where the rows of the strength results table come from: the signed-in user's own best
// results (their login from the profile, then their public page's `strength_results`), or one
// of the two public ratings of the last seven days. Every load answers once with a request
// result whose data carries `strength_results`; a reply of the wrong form fails with its code.
#include <memory>
#include <string>

#include "domains/training/request_client.hpp"
#include "domains/training/strength_results/mode.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::training::strength_results::service {

using request_client::Callback;
using request_client::RequestResult;

inline constexpr const char* invalidProfileCode = "invalid_profile_payload";
inline constexpr const char* invalidResultsCode = "invalid_strength_results_payload";
inline constexpr const char* invalidRatingCode = "invalid_rating_payload";

class StrengthResultsService {
 public:
  // The context must outlive the service.
  StrengthResultsService(const core::app_context::AppContext& context, request_client::RequestClientPtr client);

  void load(Callback callback, Mode mode = Mode::yours);

 private:
  void loadOwn(Callback callback);
  void loadRating(Mode mode, Callback callback);

  const core::app_context::AppContext& context_;
  request_client::RequestClientPtr client_;
};

using StrengthResultsServicePtr = std::shared_ptr<StrengthResultsService>;

std::shared_ptr<StrengthResultsService> create(const core::app_context::AppContext& context,
                                               request_client::RequestClientPtr client = request_client::plain());

}  // namespace zem::domains::training::strength_results::service
