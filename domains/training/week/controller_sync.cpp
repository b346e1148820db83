// The controller's traffic with the service: the set flush and its answers, the revision poll,
// the reserve shift, a target, the plan application and the conflict resolutions.
#include <algorithm>

#include "domains/training/week/controller.hpp"
#include "src/net/failure_text.hpp"
#include "domains/training/week/model.hpp"
#include "engine/runtime.hpp"

namespace zem::domains::training::week::controller {
namespace {

// The reference points into the result itself, or at a shared empty object when the data is absent
// or no object, so lookups need no null check. It must not be used after the result is moved.
const Json& replyOf(const RequestResult& result) {
  static const Json empty = Json::object();
  return result.data && result.data->is_object() ? *result.data : empty;
}

// Both the transport and the document must agree, and only the boolean true counts: an "ok" of 1
// or "true" is no confirmation.
bool replyOk(const RequestResult& result) { return result.ok && replyOf(result).value("ok", Json()) == Json(true); }

std::string replyCode(const RequestResult& result) {
  auto it = replyOf(result).find("code");
  return it != replyOf(result).end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool isConflictCode(const std::string& code) {
  return code == "set_revision_conflict" || code == "exercise_identity_conflict" || code == "data_revision_conflict";
}

std::string text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.is_null() ? std::string() : value.dump();
}

// A reply without a numeric revision leaves the known one as it was instead of resetting it to 0.
void takeRevision(const Json& reply, const char* key, std::int64_t& into) {
  auto it = reply.find(key);
  if (it != reply.end() && it->is_number()) into = it->get<std::int64_t>();
}

// A 2xx whose document says no becomes a failure with the document's code (the result's own when
// it has none, as for a body that is no JSON document) and error.
void foldRefusal(RequestResult& result) {
  // A result that failed already keeps its own code and message; only a successful status with an
  // unconfirmed document is rewritten.
  if (!result.ok || replyOk(result)) return;
  result.ok = false;
  if (std::string code = replyCode(result); !code.empty()) result.code = code;
  result.message = replyOf(result).value("error", Json());
}

}  // namespace

// The order decides: a conflict code is looked at before the status, so a 409 carrying
// "set_revision_conflict" is a conflict, not a refusal. A plain 422 is refused, while 429, 503 or
// a 200 whose document says no without a conflict code is retried.
SetAnswer classifySetAnswer(const RequestResult& result) {
  if (replyOk(result)) return SetAnswer::confirmed;
  if (isConflictCode(replyCode(result))) return SetAnswer::conflict;
  if (result.status == 401) return SetAnswer::unauthorized;
  const bool busy = result.status == 408 || result.status == 429;
  if (result.status >= 400 && result.status < 500 && !busy) return SetAnswer::refused;
  return SetAnswer::retry;
}

// Each call replaces the pending flush, so several calls in a row lead to one flush after the last
// of them. The weak pointer lets the controller go while the timer still runs.
void Controller::scheduleFlush(double delayMs) {
  engine::runtime().cancelTimer(flushTimer_);
  flushTimer_ = engine::runtime().performWithDelay(delayMs, [self = weak_from_this()] {
    if (auto controller = self.lock()) controller->flush();
  });
}

// Climbs the delay ladder: the step counts from 1, so the first failure waits retryDelaysMs[0],
// the second [1], and the third and later ones [2]. finishSetSave puts the step back to 1.
void Controller::scheduleRetry() {
  engine::runtime().cancelTimer(retryTimer_);
  retryTimer_ = engine::runtime().performWithDelay(retryDelaysMs[retryStep_ - 1], [self = weak_from_this()] {
    if (auto controller = self.lock()) {
      // Refused sets get another try only here; without the clearing nextToSend would go on
      // skipping them.
      controller->heldBack_.clear();
      controller->flush();
    }
  });
  retryStep_ = std::min(retryStep_ + 1, 3);
}

// Held-back keys are still dirty but skipped, so one refused set does not block those after it.
std::optional<std::string> Controller::nextToSend() const {
  for (auto it = dirty.begin(); it != dirty.end(); ++it)
    if (!heldBack_.contains(it.key())) return it.key();
  return std::nullopt;
}

// Picks the state from what is left: a sendable set means saving and another flush, only held-back
// sets mean an error with the text of the first one, and nothing left means saved.
void Controller::settleSync() {
  if (nextToSend()) {
    sync_ = Sync::saving;
    scheduleFlush(confirmedFlushMs);
  } else if (!heldBack_.empty()) {
    sync_ = Sync::error;
    syncMessage = heldBack_.begin()->second;
  } else {
    sync_ = Sync::saved;
  }
}

// The conflict state also makes flush return early, so no set goes out until one of the
// resolutions has run.
void Controller::enterConflict(std::string message) {
  state_ = State::conflict;
  sync_ = Sync::conflict;
  syncMessage = std::move(message);
}

void Controller::showFailure(const RequestResult& result) {
  sync_ = Sync::error;
  syncMessage = net::failure_text::of(result);
}

// Set flush -------------------------------------------------------------------------------------

void Controller::flush() {
  // While loading, edits held from before a switch of person must not go out under another
  // person's cookie.
  // A coach's view sends nothing either, whatever it holds, and no session but the owner's does.
  if (inFlight_ || !visible || state_ == State::conflict || state_ == State::loading || state_ == State::readonly ||
      unauthorized_ || !ownersSession())
    return;
  // One set goes out per flush: sendSet marks the request in flight, and finishSetSave schedules
  // the next flush through settleSync. An entry whose key does not parse or names no set in the
  // week is dropped, and the search starts again from the beginning.
  while (auto next = nextToSend()) {
    const std::string key = *next;
    auto position = parseKey(key);
    if (position && setAt(*position)) {
      sendSet(key, *position);
      return;
    }
    dirty.erase(key);
  }
  // Reached when no set could be sent, either because none is dirty or because those left are held
  // back.
  settleSync();
  invalidate();
}

// The key must be in dirty and the position must name a set of the week, as flush has checked;
// nothing is checked again here.
void Controller::sendSet(const std::string& key, const SetPosition& position) {
  const Json& set = *setAt(position);
  const Json& exercise = *exerciseAt(position.training, position.exercise);
  const Json& entry = dirty[key];
  // Taken now because the set may be edited while the request is out; finishSetSave compares it
  // with the set's signature at that time.
  std::string sentSignature = model::signature(set);
  inFlight_ = true;
  sync_ = Sync::saving;
  // A missing or null value becomes an empty text; anything else keeps its type, so a numeric
  // plan_item_id goes out as a number.
  auto textOr = [](const Json& record, const char* name) {
    auto it = record.find(name);
    return it != record.end() && !it->is_null() ? *it : Json("");
  };
  auto numberOr = [](const Json& record, const char* name) {
    auto it = record.find(name);
    return it != record.end() && it->is_number() ? *it : Json(0);
  };
  // Positions count from 1 in the controller and from 0 in the payload: key "2:1:3" goes out as
  // training_index 1, exercise_index 0, set_index 2.
  Json payload = {{"action", "set"},
                  {"data_rev", dataRev},
                  {"base_set_signature", entry.value("base", "")},
                  {"mutation_id", entry.value("mutation", "")},
                  {"training_index", position.training - 1},
                  {"exercise_index", position.exercise - 1},
                  {"set_index", position.set - 1},
                  {"exercise_name", textOr(exercise, "name")},
                  {"plan_item_id", textOr(exercise, "plan_item_id")},
                  {"rep", numberOr(set, "rep")},
                  {"weight", numberOr(set, "weight")},
                  {"cheat_rep", numberOr(set, "cheat_rep")},
                  {"dropset", numberOr(set, "dropset")}};
  // Sent only when the set has a reserve of its own; without one the set follows the exercise's or
  // the week's, and a 0 here would say something else.
  if (set.contains("rir") && set["rir"].is_number()) payload["rir"] = set["rir"];
  // The key and the signature are captured by value, since dirty and the week may change before
  // the answer comes.
  service_->saveSet(payload, guarded([key, sentSignature](Controller& controller, RequestResult& result) {
    controller.finishSetSave(key, sentSignature, result);
  }));
}

// The flight ends first, whatever the answer, because flush and poll do nothing while inFlight_ is
// set.
void Controller::finishSetSave(const std::string& key, const std::string& sentSignature, RequestResult result) {
  inFlight_ = false;
  const Json& reply = replyOf(result);
  switch (classifySetAnswer(result)) {
    case SetAnswer::confirmed: {
      // Taken before the next set goes out, because sendSet puts dataRev into every payload.
      takeRevision(reply, "data_rev", dataRev);
      // A set the service keeps refusing climbs the ladder whatever the others do.
      if (heldBack_.empty()) retryStep_ = 1;
      auto position = parseKey(key);
      Json* set = position ? setAt(*position) : nullptr;
      // Only an unchanged set is settled. If 8 repetitions were sent and the user has typed 10
      // since, the signatures differ, the key stays dirty and settleSync schedules a flush with
      // the new values.
      if (set && model::signature(*set) == sentSignature) {
        dirty.erase(key);
        // The service's form of the set replaces the local one, which is why weekChanged must
        // follow.
        if (reply.contains("set") && reply["set"].is_object()) {
          *set = reply["set"];
          weekChanged();
        }
      }
      // Written after the erase, so that a confirmed set is not found in the draft and sent again
      // on the next load.
      writeDraft();
      if (options_.onActivity) options_.onActivity();
      settleSync();
      break;
    }
    // The dirty entries stay as they are, so that sendMine can still list them.
    case SetAnswer::conflict:
      enterConflict();
      break;
    case SetAnswer::unauthorized:
      // The flag stops flush from sending anything more, and the draft written below keeps the
      // edits meanwhile.
      unauthorized_ = true;
      showFailure(result);
      writeDraft();
      if (options_.onUnauthorized) options_.onUnauthorized(result.code.empty() ? "unauthorized" : result.code);
      break;
    case SetAnswer::refused:
      // Sent again only on the ladder or once edited; the sets after it go out meanwhile.
      heldBack_[key] = net::failure_text::of(result);
      writeDraft();
      // The retry and the flush have separate timers, so settleSync can send the other sets at
      // once while the refused one waits its turn.
      scheduleRetry();
      settleSync();
      break;
    case SetAnswer::retry:
      // Unlike a refusal this holds back no single key and skips settleSync: the answer schedules
      // nothing but the retry, which then starts with the first sendable set.
      sync_ = result.code == "network_error" ? Sync::offline : Sync::error;
      syncMessage = net::failure_text::of(result);
      writeDraft();
      scheduleRetry();
      break;
  }
  invalidate();
}

// Revision poll ---------------------------------------------------------------------------------

void Controller::schedulePoll() {
  // The timer fires once and poll has to arm it again. Cancelling comes before the check, so a
  // call on a hidden controller or one without a week stops the polling.
  engine::runtime().cancelTimer(pollTimer_);
  if (!visible || !model::hasWeek(week)) return;
  pollTimer_ = engine::runtime().performWithDelay(pollMs, [self = weak_from_this()] {
    if (auto controller = self.lock()) controller->poll();
  });
}

void Controller::poll() {
  // An answer may reload the week, so with a save in flight or edits unsent the poll only begins
  // another wait.
  if (!visible || inFlight_ || !dirty.empty()) {
    schedulePoll();
    return;
  }
  service_->revision(guarded([](Controller& controller, RequestResult& result) {
    const Json& reply = replyOf(result);
    auto it = reply.find("data_rev");
    // A reply without a numeric revision counts as changed: a needless reload is preferred to an
    // overlooked change.
    bool changed = it == reply.end() || !it->is_number() || it->get<std::int64_t>() != controller.dataRev;
    // A failed poll never reloads; like an unchanged revision it waits another pollMs.
    if (replyOk(result) && changed)
      controller.prepare([self = controller.weak_from_this()](RequestResult) {
        if (auto again = self.lock()) again->invalidate();
      });
    else
      controller.schedulePoll();
  }));
}

// Week writes -----------------------------------------------------------------------------------

void Controller::setRir(std::int64_t rir, Callback callback) {
  // Refusals come before any state changes. Unsent sets have to go out first, because the reply
  // may bring a whole week in place of the one they were entered in.
  if (!ownersSession()) return callback(net::request_result::refused(notOwnerCode));
  if (hasDirty()) return callback(net::request_result::refused("pending_sets"));
  // inFlight_ keeps flush and poll still until the answer, so no set is sent with a revision this
  // write is about to change.
  inFlight_ = reserveUpdate_ = true;
  sync_ = Sync::saving;
  invalidate();
  service_->setRir(dataRev, rir, guarded([](Controller& controller, RequestResult& result) {
    controller.inFlight_ = controller.reserveUpdate_ = false;
    // Must run before the branches below, which test result.ok and would otherwise take a refusal
    // inside a 2xx for success.
    foldRefusal(result);
    const Json& reply = replyOf(result);
    if (result.ok) {
      // A reply without a week, or with one that has no trainings, leaves the shown week in place.
      if (reply.contains("week") && model::hasWeek(reply["week"])) controller.replaceWeek(reply["week"]);
      takeRevision(reply, "data_rev", controller.dataRev);
      controller.sync_ = Sync::saved;
    } else if (replyCode(result) == "data_revision_conflict") {
      controller.enterConflict();
    } else {
      controller.showFailure(result);
    }
    controller.invalidate();
  }, std::move(callback)));
}

TargetVariants Controller::targetVariants(std::size_t exercise) const {
  const Json* selected = training();
  // Null without an open training, without a list of exercises, or outside its range: positions
  // count from 1, so with three exercises both 0 and 4 give null. Each of these answers "started",
  // as an exercise with work done does.
  const Json* owner = selected && selected->contains("exercises") && (*selected)["exercises"].is_array() &&
                              exercise >= 1 && exercise <= (*selected)["exercises"].size()
                          ? &(*selected)["exercises"][exercise - 1]
                          : nullptr;
  if (!owner || variant_model::hasStarted(*owner)) return {std::nullopt, "started"};
  auto built = variant_model::build(config, week, *owner, planningExercises);
  return {std::move(built.list), built.code};
}

void Controller::setTarget(std::size_t exercise, const variant_model::Variant& variant, std::int64_t rir,
                           Callback callback) {
  // Fixed at the call and captured for the answer, so the target lands on the same exercise even
  // if another training has been opened meanwhile.
  auto training = static_cast<std::size_t>(trainingIndex);
  if (!exerciseAt(training, exercise) || state_ != State::ready)
    return callback(net::request_result::refused(variant_model::unavailableCode));
  if (!ownersSession()) return callback(net::request_result::refused(notOwnerCode));
  if (hasDirty()) return callback(net::request_result::refused("pending_sets"));
  // Yields a value or a code that says why there is none; the code goes to the caller as the
  // refusal.
  auto target = variant_model::target(variant, rir);
  if (!target.value) return callback(net::request_result::refused(target.code));
  const Json& owner = *exerciseAt(training, exercise);
  auto textOr = [&](const char* name) { return owner.contains(name) && !owner[name].is_null() ? owner[name] : Json(""); };
  Json fields = {{"data_rev", dataRev},
                 {"training_index", training - 1},
                 {"exercise_index", exercise - 1},
                 {"plan_item_id", textOr("plan_item_id")},
                 {"exercise_name", textOr("name")},
                 {"target_rep", target.value->rep},
                 {"target_weight", target.value->weight}};
  inFlight_ = true;
  sync_ = Sync::saving;
  invalidate();
  service_->setTarget(fields, guarded([training, exercise, sent = *target.value](Controller& controller,
                                                                              RequestResult& result) {
    controller.inFlight_ = false;
    foldRefusal(result);
    const Json& reply = replyOf(result);
    std::string code = replyCode(result);
    if (result.ok) {
      // Looked up again, as the week may have been replaced while the request was out; an exercise
      // that is gone is skipped. The service's numbers win, and the sent ones fill in where the
      // reply has none.
      if (Json* changed = controller.exerciseAt(training, exercise)) {
        (*changed)["target_rep"] = reply.contains("target_rep") && reply["target_rep"].is_number() ? reply["target_rep"] : Json(sent.rep);
        (*changed)["target_weight"] =
            reply.contains("target_weight") && reply["target_weight"].is_number() ? reply["target_weight"] : Json(sent.weight);
        controller.weekChanged();
      }
      takeRevision(reply, "data_rev", controller.dataRev);
      controller.sync_ = Sync::saved;
    } else if (code == "data_revision_conflict" || code == "exercise_identity_conflict") {
      controller.enterConflict();
    } else {
      controller.showFailure(result);
    }
    controller.invalidate();
  }, std::move(callback)));
}

void Controller::applyPlan(Callback callback) {
  if (!ownersSession()) return callback(net::request_result::refused(notOwnerCode));
  if (hasDirty()) return callback(net::request_result::refused("pending_sets"));
  // Tied to the generation: after a switch of person the reply is another person's week.
  service_->applyPlan(guarded([](Controller& controller, RequestResult& result) {
    // A refusal leaves the week and both revisions untouched.
    if (!replyOk(result)) return;
    const Json& reply = replyOf(result);
    if (reply.contains("week") && model::hasWeek(reply["week"])) controller.replaceWeek(reply["week"]);
    takeRevision(reply, "data_rev", controller.dataRev);
    takeRevision(reply, "config_rev", controller.configRev);
    controller.writeDraft();  // drops entries whose sets the new week no longer has
    controller.invalidate();
  }, std::move(callback)));
}

// Conflict resolutions --------------------------------------------------------------------------

void Controller::discardAndReload(Callback callback) {
  // The draft and the dirty entries go before the load, which would otherwise find the discarded
  // edits and bring them back.
  clearOwnDraft();
  dirty = Json::object();
  sync_ = Sync::none;
  prepare(std::move(callback));
}

void Controller::acceptServer(Callback callback) {
  // A flush or retry still waiting must not fire into the reload, and a save still unanswered must
  // not hold back the flushes and polls that follow it.
  engine::runtime().cancelTimer(flushTimer_);
  engine::runtime().cancelTimer(retryTimer_);
  inFlight_ = false;
  discardAndReload(std::move(callback));
}

void Controller::sendMine(Callback callback) {
  if (state_ != State::conflict || !model::hasWeek(week)) return callback(net::request_result::refused("no_conflict"));
  if (!ownersSession()) return callback(net::request_result::refused(notOwnerCode));
  // The request carries the whole local week; this list only tells which of its sets were edited
  // here. Entries whose exercise is no longer in the week are left out.
  Json dirtySets = Json::array();
  for (const auto& [key, entry] : dirty.items()) {
    auto position = parseKey(key);
    Json* exercise = position ? exerciseAt(position->training, position->exercise) : nullptr;
    if (!exercise) continue;
    // Always gives text, unlike the payload of sendSet: an id of 42 becomes "42", and a missing or
    // null one is empty.
    auto textOf = [&](const char* name) {
      auto it = exercise->find(name);
      return it == exercise->end() || it->is_null() ? std::string() : text(*it);
    };
    // The exercise is found only when the key parsed, so position holds a value here.
    dirtySets.push_back({{"training_index", position->training - 1},
                         {"exercise_index", position->exercise - 1},
                         {"set_index", position->set - 1},
                         {"plan_item_id", textOf("plan_item_id")},
                         {"exercise_name", textOf("name")}});
  }
  sync_ = Sync::saving;
  invalidate();
  // The value at the time of sending, compared with the controller's own when the answer comes.
  auto generation = generation_;
  service_->resolveConflict(week, dataRev, dirtySets, [self = weak_from_this(), generation,
                                                       callback = std::move(callback)](RequestResult result) mutable {
    auto controller = self.lock();
    // After a switch of person the answer only reaches its caller.
    if (!controller || controller->generation_ != generation) return callback(std::move(result));
    if (isConflictCode(replyCode(result))) {
      // The week moved on again since, or another device replaced it: the load shows the
      // service's week. The sets stay in the draft: a week still the same one meets its conflict
      // again, and the sets of a replaced week are listed as the earlier week's.
      controller->writeDraft();
      controller->prepare([self, result = std::move(result), callback = std::move(callback)](RequestResult) mutable {
        if (auto loaded = self.lock()) loaded->invalidate();
        callback(std::move(result));
      });
      return;
    }
    // Any other failure returns to the conflict with its reason; the edits are untouched, so
    // either resolution can be chosen again.
    if (!replyOk(result)) {
      controller->enterConflict(net::failure_text::of(result));
      controller->invalidate();
      return callback(std::move(result));
    }
    // The service has accepted the week with these edits, so they are dropped before the reload,
    // which would otherwise take them for unsent ones.
    controller->clearOwnDraft();
    controller->dirty = Json::object();
    takeRevision(replyOf(result), "data_rev", controller->dataRev);
    // The reload's own generation decides whether its answer may mark the week saved.
    auto reload = std::make_shared<std::uint64_t>();
    // The load's generation is known only once prepare has returned, so the callback holds a
    // shared slot that is filled afterwards. If the generation has moved on by the time the load
    // ends, sync_ is left alone, but the caller still gets the result.
    controller->prepare([self, reload, callback = std::move(callback)](RequestResult load) mutable {
      auto loaded = self.lock();
      if (loaded && loaded->generation_ == *reload && load.ok) {
        loaded->sync_ = Sync::saved;
        loaded->invalidate();
      }
      callback(std::move(load));
    });
    *reload = controller->generation_;
  });
}

}  // namespace zem::domains::training::week::controller
