/*
 * Fetches the training reference once and shares it through the app context. Calls to `load` that
 * arrive during a request wait for that request's reply, and later ones are answered from memory.
 * A document is published only after its shape has been checked; a failure clears it and leaves
 * the next `load` free to ask again.
 */
#include "domains/training/reference_store.hpp"

#include "engine/error.hpp"
#include "src/core/app_context.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::training::reference_store {

namespace {

const Json* member(const Json& document, const char* key) {
  auto it = document.find(key);
  return it == document.end() ? nullptr : &*it;
}

bool isListOf(const Json* value, std::size_t size) { return value && value->is_array() && value->size() == size; }

bool isRecord(const Json* value) { return value && value->is_object(); }

}  // namespace

bool isValid(const Json& document) {
  if (!document.is_object()) return false;
  if (!isListOf(member(document, "MUSCLES"), muscleCount) ||
      !isListOf(member(document, "MUSCLE_LEVELS"), muscleCount)) {
    return false;
  }
  const Json* types = member(document, "MUSCLE_GROUP_TYPES");
  const Json* counts = member(document, "MUSCLE_GROUP_COUNTS");
  // The two lists run in parallel, one count for each group type, so their lengths must agree.
  if (!types || !types->is_array() || !isListOf(counts, types->size())) return false;
  double total = 0;
  for (const auto& count : *counts) total += util::lenient_number::readDouble(count).value_or(0);
  // The counts have to share out exactly `muscleCount` muscles. An entry that can't be read as a
  // number adds 0, which leaves the sum short unless the others make up for it.
  if (total != static_cast<double>(muscleCount)) return false;
  return isRecord(member(document, "PULL_PUSH_LEGS")) && isRecord(member(document, "EXERCISES_GROUP_USED")) &&
         isRecord(member(document, "MUSCLES_EXERCISES"));
}

ReferenceStore::ReferenceStore(core::app_context::AppContext& context, request_client::RequestClientPtr client)
    : context_(context), client_(client ? std::move(client) : request_client::plain()) {}

void ReferenceStore::load(Callback callback) {
  // Answers before `load` returns, so a caller must be ready for its callback to run at once.
  if (status_ == Status::ready && data_) {
    request_client::RequestResult cached;
    cached.ok = true;
    cached.status = 200;
    cached.data = *data_;
    cached.cached = true;
    if (callback) callback(std::move(cached));
    return;
  }
  // Queued before the status check, so that a caller joining a running request is answered too. An
  // empty callback may be queued; it is skipped later.
  waiters_.push_back(std::move(callback));
  if (status_ == Status::loading) return;
  status_ = Status::loading;
  // The reference names no language and no athlete: it is the same document for everyone.
  client_->request(context_.serverBaseUrl, "/reference.json", "GET", std::nullopt,
                   [weak = weak_from_this()](request_client::RequestResult reply) {
                     // The weak handle keeps a pending request from prolonging the store's life; a
                     // reply that comes after its end is dropped.
                     if (auto store = weak.lock()) store->finish(std::move(reply));
                   });
}

void ReferenceStore::finish(request_client::RequestResult reply) {
  if (reply.ok && reply.data && isValid(*reply.data)) {
    status_ = Status::ready;
    data_ = std::make_shared<const Json>(*reply.data);
  } else {
    status_ = Status::error;
    data_.reset();
    // A reply that succeeded but failed the check is turned into an error that keeps only its
    // status; other failures reach the waiters unchanged.
    if (reply.ok) {
      int status = reply.status;
      reply = {};
      reply.status = status;
      reply.code = invalidPayloadCode;
      reply.message = invalidPayloadCode;
    }
  }
  context_.trainingReference = data_;
  // State is settled and the list emptied before the callbacks run, so one that calls `load` again
  // gets the cached document or, after a failure, starts a new request.
  auto waiters = std::move(waiters_);
  waiters_.clear();
  for (auto& waiter : waiters) {
    if (waiter) waiter(reply);
  }
}

// Null until a load has succeeded, and again after a failed one; it starts no request.
std::shared_ptr<const Json> ReferenceStore::peek() const { return context_.trainingReference; }

std::shared_ptr<ReferenceStore> get(core::app_context::AppContext* context, request_client::RequestClientPtr client) {
  if (!context) throw Error("app context is required");
  // `client` counts only on the call that creates the store.
  if (!context->trainingReferenceStore) {
    context->trainingReferenceStore = std::make_shared<ReferenceStore>(*context, std::move(client));
  }
  return context->trainingReferenceStore;
}

}  // namespace zem::domains::training::reference_store
