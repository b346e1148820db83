/*
 * Turns catalogue, history and biomechanics operations into form posts and hands each checked
 * reply to the caller's callback. The public methods choose an action name, its fields and the
 * ReplyKind expected back, then meet in `post`, which adds action and language and sends the
 * request. On the way back `passes` decides whether a reported success has the promised form.
 * Writes carry the caller's `config_rev`, and their reply has the same form as that of the
 * matching read. Nothing is cached between calls.
 */
#include "domains/training/exercises/service.hpp"

#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/util/json_member.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::exercises::service {

namespace {

using util::json_member::member;

std::string formText(const Json& value) { return util::text_form::of(value); }

// An empty array satisfies a key, and the elements are not looked at.
bool lists(const Json& reply, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    if (!member(reply, key).is_array()) return false;
  }
  return true;
}

}  // namespace

// `config_rev` must be a JSON number: 7 passes while the text "7" fails, whatever the lists hold.
bool passes(const Json& reply, ReplyKind kind) {
  if (!reply.is_object() || member(reply, "ok") != true || !member(reply, "config_rev").is_number()) return false;
  switch (kind) {
    case ReplyKind::list: return lists(reply, {"items"});
    case ReplyKind::history: return lists(reply, {"sessions"});
    case ReplyKind::groups: return lists(reply, {"effective", "system", "groups"});
    case ReplyKind::muscles: return lists(reply, {"effective", "system", "groups", "muscles"});
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new kind lacks its case.
  return false;
}

ExercisesService::ExercisesService(core::app_context::AppContext& context, request_client::RequestClientPtr transport)
    : context_(context), transport_(transport ? std::move(transport) : request_client::plain()) {}

// `fields` is the caller's own copy to fill; an `action` or `locale` already in it would be
// overwritten.
void ExercisesService::post(const char* action, Json fields, ReplyKind kind, Callback callback) {
  fields["action"] = action;
  // Read anew for each request, so a language change shows in the next reply. The context's own
  // i18n wins over the global runtime.
  fields["locale"] = context_.i18n ? context_.i18n->getLocale() : i18n::runtime::instance().getLocale();
  transport_->requestForm(context_.serverBaseUrl, path, fields,
                          [kind, callback = std::move(callback)](RequestResult result) {
                            // Status and message stay as the request client set them.
                            if (result.ok && !(result.data && passes(*result.data, kind))) {
                              // A success without data, or with data of the wrong form, becomes a
                              // failure here. A reply that had already failed keeps its own code.
                              result.ok = false;
                              result.code = invalidCode;
                            }
                            // Runs on both paths. The lambda holds the kind and the callback but
                            // not the service, so the answer does not depend on the service still
                            // existing.
                            callback(std::move(result));
                          });
}

void ExercisesService::load(Callback callback) { post("list", Json::object(), ReplyKind::list, std::move(callback)); }

void ExercisesService::favorite(const std::string& key, bool on, const Json& revision, Callback callback) {
  post("set_favorite", {{"key", key}, {"favorite", on ? "1" : "0"}, {"config_rev", formText(revision)}},
       ReplyKind::list, std::move(callback));
}

void ExercisesService::update(const std::string& key, const std::string& stepKey, double repsMin, double repsMax,
                              const Json& revision, Callback callback) {
  post("update_exercise",
       {{"key", key},
        {"step_key", stepKey},
        {"reps_min", util::text_form::ofNumber(repsMin)},
        {"reps_max", util::text_form::ofNumber(repsMax)},
        {"config_rev", formText(revision)}},
       ReplyKind::list, std::move(callback));
}

// Lessons that are not an array go out as "[]", so null names no workout, while [0,2] is sent as
// the text "[0,2]".
void ExercisesService::plan(const std::string& key, const Json& lessons, const Json& revision, Callback callback) {
  post("plan_membership",
       {{"key", key}, {"lessons", (lessons.is_array() ? lessons : Json::array()).dump()}, {"config_rev", formText(revision)}},
       ReplyKind::list, std::move(callback));
}

void ExercisesService::progress(const std::string& key, Callback callback) {
  post("progress", {{"key", key}}, ReplyKind::history, std::move(callback));
}

// The sessions are serialised as they stand, without the array check of `plan`. The reply must
// again hold `sessions`, so a caller can handle it like that of `progress`.
void ExercisesService::saveProgress(const std::string& key, const Json& sessions, const Json& revision,
                                    Callback callback) {
  post("save_progress", {{"key", key}, {"sessions", sessions.dump()}, {"config_rev", formText(revision)}},
       ReplyKind::history, std::move(callback));
}

void ExercisesService::groups(const std::string& key, Callback callback) {
  post("biomechanics_groups", {{"key", key}}, ReplyKind::groups, std::move(callback));
}

void ExercisesService::saveGroups(const std::string& key, const Json& vector, const Json& revision, Callback callback) {
  post("save_group_vector", {{"key", key}, {"vector", vector.dump()}, {"config_rev", formText(revision)}},
       ReplyKind::groups, std::move(callback));
}

void ExercisesService::muscles(const std::string& key, Callback callback) {
  post("biomechanics_muscles", {{"key", key}}, ReplyKind::muscles, std::move(callback));
}

// The reply needs the `muscles` list besides the three that a groups reply holds.
void ExercisesService::saveMuscles(const std::string& key, const Json& vector, const Json& revision,
                                   Callback callback) {
  post("save_muscle_vector", {{"key", key}, {"vector", vector.dump()}, {"config_rev", formText(revision)}},
       ReplyKind::muscles, std::move(callback));
}

ExercisesServicePtr create(core::app_context::AppContext& context, request_client::RequestClientPtr transport) {
  return std::make_shared<ExercisesService>(context, std::move(transport));
}

}  // namespace zem::domains::training::exercises::service
