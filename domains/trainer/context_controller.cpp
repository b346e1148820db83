/*
 * Numbers the loads so that a late reply can be recognised, and keeps the subject list, the
 * selected id and the revision in step with the newest one. A load goes through the service and
 * its reply through apply, which replaces the list and repairs the selection; selected, select,
 * options and graphPayload then answer from that list without a request. Subjects are looked up by
 * numeric id, so they match whether the id came as a number or as text.
 */
#include "domains/trainer/context_controller.hpp"

#include "domains/trainer/subject.hpp"

namespace zem::domains::trainer::context_controller {

namespace {

const Json* findSubject(const Json& subjects, std::int64_t userId) {
  for (const Json& entry : subjects)
    if (subject::userId(entry) == userId) return &entry;
  return nullptr;
}

// The fields of a subject that the graphs read, with the shared ones in every entry.
Json graphUser(const Json& entry, const char* idField) {
  Json user = Json::object();
  if (entry.contains("user_id")) user[idField] = entry["user_id"];
  for (const char* name : {"login", "display_name", "display_label"})
    if (entry.contains(name)) user[name] = entry[name];
  if (entry.contains("display_name")) user["display_short"] = entry["display_name"];
  user["role_code"] = "athlete";
  return user;
}

}  // namespace

ContextController::ContextController(context_service::ContextServicePtr service) : service_(std::move(service)) {}

void ContextController::load(Callback callback) {
  std::uint64_t number = ++loadNumber_;
  status_ = Status::loading;
  // weak_from_this needs a shared_ptr owner, which create provides; without one the lock below
  // fails and the caller gets resetCode even for a good reply.
  std::weak_ptr<ContextController> weak = weak_from_this();
  service_->load([weak, number, callback = std::move(callback)](net::RequestResult result) {
    auto self = weak.lock();
    // With load 1 pending, reset makes both counters 2, so 2 >= 1 refuses its reply; the next load
    // is number 3 and passes.
    if (!self || self->lastReset_ >= number) {
      callback(net::request_result::refused(resetCode));
      return;
    }
    if (number == self->loadNumber_) self->apply(result);
    callback(std::move(result));
  });
}

void ContextController::apply(const net::RequestResult& result) {
  // A failed load leaves the previous list, selection and revision in place.
  if (!result.ok) {
    status_ = Status::error;
    return;
  }
  status_ = Status::ready;
  // Dereferenced without a test because the service turns an ok reply lacking a payload into a
  // failure.
  const Json& data = *result.data;
  subjects = data.contains("subjects") && data["subjects"].is_array() ? data["subjects"] : Json::array();
  revision = data.contains("revision") ? data["revision"] : Json();
  // The selection survives a reload while its id is still listed: 7 stays with [3, 7], becomes 3
  // with [3, 9] and 0 with an empty list.
  if (!findSubject(subjects, selectedUserId))
    selectedUserId = subjects.empty() ? 0 : subject::userId(subjects.front());
}

std::optional<Json> ContextController::selected() const {
  if (const Json* found = findSubject(subjects, selectedUserId)) return *found;
  if (subjects.empty()) return std::nullopt;
  return subjects.front();
}

std::optional<Json> ContextController::select(const Json& userId) {
  std::int64_t id = subject::idFrom(userId);
  const Json* found = findSubject(subjects, id);
  if (!found) return std::nullopt;
  selectedUserId = id;
  return *found;
}

std::vector<Json> ContextController::options() const {
  std::vector<Json> entries;
  for (const Json& entry : subjects)
    entries.push_back({{"value", std::to_string(subject::userId(entry))}, {"text", subject::label(entry)}});
  return entries;
}

Json ContextController::graphPayload() const {
  Json friends = Json::array();
  for (const Json& entry : subjects) {
    // A subject without a kind reads as "self" and is left out too.
    if (subject::kind(entry) == "self") continue;
    Json user = graphUser(entry, "user_id");
    user["is_my_athlete"] = subject::kind(entry) == "athlete" ? 1 : 0;
    friends.push_back(std::move(user));
  }
  Json current = subjects.empty() ? Json{{"role_code", "athlete"}} : graphUser(subjects.front(), "id");
  return {{"current_user", std::move(current)}, {"friends", std::move(friends)}};
}

void ContextController::reset() {
  lastReset_ = ++loadNumber_;
  status_ = Status::idle;
  subjects = Json::array();
  selectedUserId = 0;
  revision = Json();
}

ContextControllerPtr create(context_service::ContextServicePtr service) {
  return std::make_shared<ContextController>(std::move(service));
}

}  // namespace zem::domains::trainer::context_controller
