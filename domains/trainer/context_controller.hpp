#pragma once
// Keeps the athlete context (the list of subjects the coach may open) and the one selected.
// Only the reply of the latest load changes the state; every caller of `load` is answered once:
// an overtaken load with its own result, unapplied, and one overtaken by `reset` with a failure
// "trainer_context_reset", so a chain waiting on it stops there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/trainer/context_service.hpp"
#include "src/core/load_status.hpp"

namespace zem::domains::trainer::context_controller {

using context_service::Callback;

inline constexpr const char* resetCode = "trainer_context_reset";

// Where the athlete context's load stands.
using Status = core::LoadStatus;

class ContextController : public std::enable_shared_from_this<ContextController> {
 public:
  explicit ContextController(context_service::ContextServicePtr service);

  Status status() const { return status_; }
  Json subjects = Json::array();
  std::int64_t selectedUserId = 0;
  Json revision;

  void load(Callback callback);
  // The selected subject, else the first; none for an empty list.
  std::optional<Json> selected() const;
  // Selects the subject with that id (a number or numeric text); none, and no change, when absent.
  std::optional<Json> select(const Json& userId);
  // One dropdown entry {value, text} per subject, in list order.
  std::vector<Json> options() const;
  // Whose charts the training domain may show: the first subject and everyone else in the list.
  Json graphPayload() const;
  void reset();

 private:
  void apply(const net::RequestResult& result);

  Status status_ = Status::idle;
  context_service::ContextServicePtr service_;
  std::uint64_t loadNumber_ = 0;
  std::uint64_t lastReset_ = 0;
};

using ContextControllerPtr = std::shared_ptr<ContextController>;

ContextControllerPtr create(context_service::ContextServicePtr service);

}  // namespace zem::domains::trainer::context_controller
