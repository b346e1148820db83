// The controller's side of the next-week planning: the progress merge after the week's sets are
// out, the planned week and its load variants, its upload, and the progress window the planned
// week is built with, as the planning dialogs read and save it.
#include <array>

#include "domains/training/week/controller.hpp"
#include "domains/training/week/model.hpp"
#include "domains/training/week/progress_history.hpp"
#include "domains/training/week/progress_loader.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/net/request_result.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::training::week::controller {
namespace {

using util::record_fields::field;

constexpr std::array<const char*, 5> flagKeys{"custom_type_progress", "freeze_progress", "freeze_progress_pull",
                                              "freeze_progress_push", "freeze_progress_legs"};
// Each suffix makes one minimum and one maximum key, "_pull" giving `min_progress_pull` and
// `max_progress_pull`; the empty one names the general pair. With the five flags that makes
// thirteen values.
constexpr std::array<const char*, 4> suffixes{"", "_pull", "_push", "_legs"};
constexpr double defaultMinimum = 0.01;
constexpr double defaultMaximum = 0.025;

// Stored windows carry their flags as booleans, numbers or texts; "1" must not read as unfrozen.
bool storedFlag(const Json& value) { return util::truthiness::isTrueOrOne(value) || value == Json("1"); }

// Unlike the flags, a bound stored as text is not converted: "0.02" gives the fallback.
double storedBound(const Json& value, double fallback) { return value.is_number() ? value.get<double>() : fallback; }

// A request can succeed while its body reports a failure, so both are checked. A true result also
// means that `data` is there and can be read by the caller.
bool replyOk(const RequestResult& result) {
  return result.ok && result.data && field(*result.data, "ok") == Json(true);
}

}  // namespace

Json Controller::progressWindow() const {
  Json window = Json::object();
  for (const char* key : flagKeys) window[key] = storedFlag(field(config, key));
  for (const char* suffix : suffixes) {
    const std::string minimum = std::string("min_progress") + suffix, maximum = std::string("max_progress") + suffix;
    window[minimum] = storedBound(field(config, minimum), defaultMinimum);
    window[maximum] = storedBound(field(config, maximum), defaultMaximum);
  }
  return window;
}

void Controller::saveProgressWindow(const Json& values, Callback callback) {
  if (util::truthiness::isTrueOrOne(field(trainer, "is_trainer_mode"))) {
    // A coach's window belongs to the athlete: it is never written through the week's transport.
    RequestResult refused = net::request_result::refused("progress_window_edit_forbidden");
    refused.message = webT("gwndprg.errors.permissions");
    if (callback) callback(std::move(refused));
    return;
  }
  if (!ownersSession()) {
    if (callback) callback(net::request_result::refused(notOwnerCode));
    return;
  }
  // Starts from the full window, so a caller that passes only `freeze_progress` still sends all
  // thirteen values. Keys the window does not know are ignored.
  Json patch = progressWindow();
  if (values.is_object())
    for (auto& [key, value] : patch.items())
      if (values.contains(key)) value = values[key];
  // The patch is captured by value because it is adopted only once the answer arrives; `configRev`
  // goes along as the revision these values were read at.
  service_->saveProgressWindow(
      patch, configRev,
      guarded(
          [patch](Controller& controller, const RequestResult& result) {
            // A refused save leaves `config` and `configRev` alone, and the caller still receives
            // the result.
            if (!result.ok) return;
            if (result.data) {
              const Json& revision = field(*result.data, "config_rev");
              if (revision.is_number()) controller.configRev = revision.get<std::int64_t>();
            }
            // Written key by key, so that the other entries of `config`, such as `progress`, stay.
            for (const auto& [key, value] : patch.items()) controller.config[key] = value;
            controller.invalidate();
          },
          std::move(callback)));
}

Json Controller::buildPlanningWeek(const planning::Choices& choices, bool merge) const {
  // A loaded week takes precedence over the first-week draft, and the flag tells the builder which
  // of the two it was given.
  const bool continues = model::hasWeek(week);
  const Json& base = continues ? week : firstWeekDraft;
  if (!model::hasWeek(base)) return Json();
  return planning::buildWeek({base, continues, config, planningExercises}, choices, merge,
                             engine::runtime().wallMs() / 1000);
}

TargetVariants Controller::planningVariants(const Json& planned, std::size_t training, std::size_t exercise) const {
  const Json& trainings = util::record_fields::list(planned, "trainings");
  // The zero check comes first because positions are unsigned: 0 - 1 would wrap to a huge index.
  // The positions refer to the planned week passed in, not to `week`.
  if (training < 1 || training > trainings.size()) return {std::nullopt, variant_model::unavailableCode};
  const Json& exercises = util::record_fields::list(trainings[training - 1], "exercises");
  if (exercise < 1 || exercise > exercises.size()) return {std::nullopt, variant_model::unavailableCode};
  auto built = variant_model::build(config, planned, exercises[exercise - 1], planningExercises);
  return {std::move(built.list), built.code};
}

void Controller::finalizeProgress(Callback callback) { waitForSets(0, std::move(callback)); }

void Controller::waitForSets(int round, Callback callback) {
  // Asked again in every round, so a change of the signed-in user during the wait ends it with a
  // refusal.
  if (!ownersSession()) return callback(net::request_result::refused(notOwnerCode));
  // Stands before the conflict check: a conflict refuses only while sets are unsent or one is on
  // the wire.
  if (!hasDirty()) return mergeProgress(std::move(callback));
  if (state_ == State::conflict) return callback(net::request_result::refused("data_revision_conflict"));
  // Rounds 0 to 99 each flush and pause 100 ms, so the refusal comes in round 100, after about 10
  // seconds.
  if (round >= pendingSetRounds) return callback(net::request_result::refused("pending_sets"));
  // Called in every round because one flush sends at most one set; several waiting sets need
  // several rounds.
  flush();
  // The chain ends by itself within its rounds; closing the flow does not stop it.
  engine::runtime().performWithDelay(pendingSetPauseMs, [self = weak_from_this(), round, callback = std::move(callback)] {
    // The timer holds the controller weakly and does not keep it alive. If it has gone, the caller
    // still gets an answer.
    if (auto controller = self.lock()) controller->waitForSets(round + 1, callback);
    else callback(net::request_result::refused("pending_sets"));
  });
}

void Controller::mergeProgress(Callback callback) {
  // The same choice of week as in `buildPlanningWeek`, so the merge and the plan start from the
  // same data.
  const Json& base = model::hasWeek(week) ? week : firstWeekDraft;
  if (util::truthiness::isTrueOrOne(field(trainer, "is_trainer_mode"))) {
    // A coach sees the merge the athlete's week would give; the athlete's history stays theirs.
    auto merged = progress_loader::process(progress_history::of(config), base, config, planningExercises);
    // Built by hand in the shape of an upload's answer, so callers read both alike; `saved` is
    // false because nothing was sent. In this branch the callback runs before the method returns.
    RequestResult computed;
    computed.ok = true;
    computed.data = Json{{"ok", true},
                         {"summary", std::move(merged.summary)},
                         {"status", std::move(merged.status)},
                         {"progress", std::move(merged.progress)},
                         {"saved", false}};
    return callback(std::move(computed));
  }
  service_->syncProgress(base, config, planningExercises, nullptr,
                         guarded(
                             [](Controller& controller, const RequestResult& result) {
                               if (!replyOk(result)) return;
                               const Json& revision = field(*result.data, "config_rev");
                               // Without the new revision, the next `saveProgressWindow` would
                               // send the one from before this upload.
                               if (revision.is_number()) controller.configRev = revision.get<std::int64_t>();
                               if (result.data->contains("progress")) controller.config["progress"] = (*result.data)["progress"];
                             },
                             std::move(callback)));
}

void Controller::applyPlanning(const Json& planned, bool merge, Callback callback) {
  if (!ownersSession()) return callback(net::request_result::refused(notOwnerCode));
  // Refuses at once instead of waiting as `finalizeProgress` does; a set still on the wire counts
  // as unsent too.
  if (hasDirty()) return callback(net::request_result::refused("pending_sets"));
  // `guarded` does not fit here, since it would call back right after the upload, whereas the
  // caller is to hear only once the reload has ended.
  auto generation = generation_;
  service_->applyWeek(planned, dataRev, merge,
                      [self = weak_from_this(), generation, callback = std::move(callback)](RequestResult result) {
                        auto controller = self.lock();
                        // After a switch of person the answer only reaches its caller.
                        if (!controller || controller->generation_ != generation || !result.ok)
                          return callback(std::move(result));
                        // Comes before `prepare`, while `week` still gives the key of the week
                        // being replaced.
                        controller->clearOwnDraft();
                        // `finishLoad` keeps the selected training if it is in range, so the
                        // choice of the first one has to be made before the reload.
                        controller->trainingIndex = 1;
                        // Holds the upload's result until the reload is over. The reload's own
                        // result is ignored: if it fails, the caller still hears that the upload
                        // succeeded.
                        auto applied = std::make_shared<RequestResult>(std::move(result));
                        controller->prepare([applied, callback](RequestResult) { callback(std::move(*applied)); });
                      });
}

}  // namespace zem::domains::training::week::controller
