#pragma once
// The week controller's one road to the service: the week bootstrap with everything the week
// screens need, set edits, the week's reserve, a target, a plan application, whole-week uploads
// (a conflict kept on the client's side, a planned week), the revision poll, the progress sync
// (the week's results merged into the freshly read history and uploaded under its revision) and
// progress-window saves. It sends through the trainer transport, so every call carries the
// coached athlete's cookie; it never retries, but for one new cycle of the progress sync after a
// revision conflict. Every operation answers its callback exactly once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "domains/training/progress_policy_service.hpp"
#include "domains/training/request_client.hpp"
#include "domains/training/week/progress_loader.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::training::week::service {

using request_client::Callback;
using request_client::RequestResult;

inline constexpr const char* invalidPayloadCode = "invalid_week_payload";

// `process` of the progress merge, or a stand-in for it.
using MergeFunction =
    std::function<progress_loader::MergeResult(const Json& history, const Json& week, const Json& config,
                                               const Json& planning)>;

// "mobile-<epoch seconds>-<eight random digits>": one per pending set edit, kept when it is resent.
std::string mutationId();

class WeekService : public std::enable_shared_from_this<WeekService> {
 public:
  // The context must outlive the service.
  WeekService(core::app_context::AppContext& context, request_client::RequestClientPtr transport);

  // On success `data` is the bootstrap document, its clusters overlaid on the reference's.
  void bootstrap(Callback callback);
  void reference(Callback callback);
  // An action document for "/week_set_update.php"; a set edit's `rir` goes out only as a number.
  void saveSet(const Json& payload, Callback callback);
  void revision(Callback callback);
  void setRir(const Json& weekRevision, std::int64_t reserve, Callback callback);
  void setTarget(const Json& fields, Callback callback);
  void applyPlan(Callback callback);
  // dirtySets: {`training_index`, `exercise_index`, `set_index`, `plan_item_id`, `exercise_name`}.
  void resolveConflict(const Json& week, const Json& weekRevision, const Json& dirtySets, Callback callback);
  // merge: rebuild the current week in place rather than create the next one.
  void applyWeek(const Json& week, const Json& weekRevision, bool merge, Callback callback);
  // On success `data` holds `config_rev`, `summary`, `status`, `progress` and `saved` (false
  // when the merge changed nothing and no upload was made).
  void syncProgress(Json week, Json config, Json planning, MergeFunction merge, Callback callback);
  void saveProgressWindow(const Json& patch, std::int64_t configRevision, Callback callback);

  bool analyticsOpened() const { return analyticsOpened_; }

 private:
  std::string locale() const;
  void postForm(const std::string& path, Json fields, Callback callback);

  core::app_context::AppContext& context_;
  request_client::RequestClientPtr transport_;
  std::shared_ptr<progress_policy_service::ProgressPolicyService> policy_;
  bool analyticsOpened_ = false;
};

using WeekServicePtr = std::shared_ptr<WeekService>;

// `new` of the module; the plain request client when no transport is given.
WeekServicePtr create(core::app_context::AppContext& context, request_client::RequestClientPtr transport = nullptr);

}  // namespace zem::domains::training::week::service
