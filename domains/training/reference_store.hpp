#pragma once
// The training reference document "/reference.json" (the 45 muscles, the muscle groups, the
// reference exercises with their weight steps and repetition ranges), loaded once per app
// context and shared by every screen that needs it. A load asked while one runs waits for it,
// so one request answers every caller, in the order they asked. A document that fails the checks
// counts as no document, and the next load asks again.
#include <memory>
#include <vector>

#include "domains/training/request_client.hpp"
#include "src/core/load_status.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::training::reference_store {

using request_client::Callback;

inline constexpr std::size_t muscleCount = 45;
inline constexpr const char* invalidPayloadCode = "invalid_reference_payload";

// The checks every user of the document relies on: `MUSCLES` and `MUSCLE_LEVELS` of 45 entries,
// `MUSCLE_GROUP_TYPES` and `MUSCLE_GROUP_COUNTS` of one length with the counts adding up to 45,
// and `PULL_PUSH_LEGS`, `EXERCISES_GROUP_USED` and `MUSCLES_EXERCISES` records.
bool isValid(const Json& document);

class ReferenceStore : public std::enable_shared_from_this<ReferenceStore> {
 public:
  using Status = core::LoadStatus;

  ReferenceStore(core::app_context::AppContext& context, request_client::RequestClientPtr client);

  // Answers exactly once with a result whose `data` is the document on success; a loaded
  // document answers at once, before this returns, as {ok, 200, the document} (`cached`).
  void load(Callback callback = {});
  // The context's `trainingReference`: the last document that passed the checks.
  std::shared_ptr<const Json> peek() const;

  Status status() const { return status_; }

 private:
  void finish(request_client::RequestResult reply);

  core::app_context::AppContext& context_;  // owns this store
  request_client::RequestClientPtr client_;
  Status status_ = Status::idle;
  std::shared_ptr<const Json> data_;
  std::vector<Callback> waiters_;
};

// The context's one store, made and kept in its `trainingReferenceStore` by the first call,
// which also fixes the client (the plain request client when none is given); later calls
// ignore the client. Raises "app context is required" without a context.
std::shared_ptr<ReferenceStore> get(core::app_context::AppContext* context,
                                    request_client::RequestClientPtr client = nullptr);

}  // namespace zem::domains::training::reference_store
