/*
 * Loads a workout week, lays the user's unsent sets over it and turns edits into changes of that
 * week backed by a draft. A load starts in `prepare`, which opens a new generation, and ends in
 * `finishLoad`, which settles owner, state and timers. An edit goes through `editSet`, which
 * changes `week` in place, notes the position in `dirty` and writes the draft before it schedules
 * a flush. `dirty` holds a set's base and mutation id while its values live in `week`, so the two
 * must stay in step.
 */
#include "domains/training/week/controller.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <regex>
#include <tuple>

#include "src/net/failure_text.hpp"
#include "domains/training/week/model.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::training::week::controller {
namespace {

const Json& field(const Json& record, const char* key) { return util::json_member::member(record, key); }

// Rounds down, so 7.9 reads as 7; the fallback stands in for a value that cannot be read as a
// number.
std::int64_t revisionOr(const Json& value, std::int64_t fallback) {
  auto number = util::lenient_number::readDouble(value);
  return number ? static_cast<std::int64_t>(std::floor(*number)) : fallback;
}

// Taken from one count for every controller: a controller made where a gone one lived never
// starts on a revision kept for the gone one's week.
std::uint64_t nextWeekRevision() {
  // The first revision given out is 1, and the atomic increment keeps two controllers from drawing
  // the same number even on different threads.
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

// The constructor is private, so `std::make_shared` could not reach it. Ownership by a
// `shared_ptr` is required: the service callbacks hold `weak_from_this()`, which could not be
// locked without one.
std::shared_ptr<Controller> Controller::create(service::WeekServicePtr service, Options options) {
  return std::shared_ptr<Controller>(new Controller(std::move(service), std::move(options)));
}

// `options_` is declared before `draft_` and so is filled first; the draft store has to be read
// from the member, because the parameter has been moved from by then.
Controller::Controller(service::WeekServicePtr service, Options options)
    : service_(std::move(service)),
      options_(std::move(options)),
      draft_(options_.draftStore ? *options_.draftStore : draft_store::create()),
      weekRevision_(nextWeekRevision()) {
  // Only the lower bound can be applied here: 2.9 becomes 2, while 0, -3 or an unreadable value
  // becomes 1. The upper bound waits for `finishLoad`, when the number of trainings is known.
  auto index = util::lenient_number::readDouble(options_.trainingIndex);
  trainingIndex = index ? std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(*index))) : 1;
}

Controller::~Controller() {
  for (auto timer : {flushTimer_, retryTimer_, pollTimer_}) engine::runtime().cancelTimer(timer);
}

// Needed after each in-place change too, since `progressedNames` goes by the revision and would
// otherwise return names worked out from the older content.
void Controller::weekChanged() { weekRevision_ = nextWeekRevision(); }

void Controller::replaceWeek(Json fresh) {
  week = std::move(fresh);
  weekChanged();
}

void Controller::setInvalidate(std::function<void()> fn) {
  // An empty function is ignored, so a callback once set can be replaced but not removed.
  if (fn) invalidate_ = std::move(fn);
}

void Controller::invalidate() const {
  if (invalidate_) invalidate_();
}

std::string Controller::scope() const { return draft_store::scopeOf(trainer); }

draft_store::Owner Controller::owner() const { return draft_store::ownerOf(trainer); }

std::optional<std::int64_t> Controller::signedInUser() const {
  return options_.session ? options_.session->confirmedUserId() : std::nullopt;
}

// `owner_` changes only when a load succeeds, so after a failed reload the check still runs
// against the person whose week is on screen.
bool Controller::ownersSession() const { return !options_.session || options_.session->isConfirmedUser(owner_); }

// Load ----------------------------------------------------------------------------------------

void Controller::prepare(Callback callback) {
  // From here on, answers to earlier requests carry an old generation and are dropped. Their
  // continuations will therefore not clear the flags below, which is why they are reset here.
  ++generation_;
  inFlight_ = reserveUpdate_ = unauthorized_ = false;
  heldBack_.clear();
  engine::runtime().cancelTimer(pollTimer_);
  // The loading state is not remembered: a second `prepare` before the first has answered keeps
  // the state from before both, and a failed reload can still return to it.
  if (weekShown_ && state_ != State::loading) shownState_ = state_;
  state_ = State::loading;
  auto generation = generation_;
  // The signed-in user is captured when the request starts, not when it is answered, so a sign-in
  // change in between cannot make the new user the owner of this week.
  service_->bootstrap([self = weak_from_this(), generation, loadedFor = signedInUser(),
                       callback = std::move(callback)](RequestResult result) {
    auto controller = self.lock();
    if (controller) controller->finishLoad(generation, loadedFor, result);
    // Runs even if the controller is gone or the answer is stale. `finishLoad` only borrows the
    // result, so it can still be moved to the caller here.
    if (callback) callback(std::move(result));
  });
}

void Controller::finishLoad(std::uint64_t generation, std::optional<std::int64_t> loadedFor,
                            const RequestResult& result) {
  if (generation != generation_) return;
  if (!result.ok) {
    if (!weekShown_) {
      loadFailed = true;
      return;
    }
    // A reload of the week on screen (a change seen by the poll, a return to the page): the week
    // stays as it was, open to edits, and the poll tries again. A conflict whose sets are gone
    // (resolved, its reload failed) holds nothing more to choose between.
    state_ = shownState_ == State::conflict && dirty.empty() ? State::ready : shownState_;
    sync_ = state_ == State::conflict ? Sync::conflict : Sync::error;
    syncMessage = net::failure_text::of(result);
    if (syncMessage.empty()) syncMessage = mobileT("common.load_error");
    // A week shown read-only or in conflict gets no flush here, only the poll.
    if (!dirty.empty() && state_ == State::ready) scheduleFlush(restoredFlushMs);
    schedulePoll();
    return;
  }
  loadFailed = false;
  owner_ = loadedFor;
  // An answer without an object for its data is read as an empty one, so the code below needs no
  // further check of its shape.
  const Json data = result.data && result.data->is_object() ? *result.data : Json::object();
  auto tableOr = [&](const char* key) {
    const Json& value = field(data, key);
    return value.is_object() ? value : Json::object();
  };
  config = tableOr("config");
  firstWeekDraft = model::hasWeek(field(data, "first_week_draft")) ? field(data, "first_week_draft") : Json();
  planningExercises = tableOr("planning_exercises");
  // Has to be in place before `owner()` and `scope()` are used below: both are worked out from
  // `trainer`, and with the former value the draft of another person could be looked up.
  trainer = tableOr("trainer");
  dataRev = revisionOr(field(data, "data_rev"), 0);
  configRev = revisionOr(field(data, "config_rev"), 0);

  const Json& fresh = field(data, "week");
  weekShown_ = model::hasWeek(fresh);
  if (!weekShown_) {
    replaceWeek(Json());
    state_ = model::hasPlan(config) ? State::noWeek : State::noPlan;
    collectEarlierSets();  // none without a week to tell them from
    return;
  }
  const bool readonly = util::truthiness::isTrueOrOne(field(trainer, "is_trainer_mode"));
  // Sets go out only for the signed-in user who logged them, and never from a coach's view.
  auto stored = readonly ? std::nullopt : draft_.find(owner(), model::weekKey(fresh));
  // Without a stored draft a null is passed. The result brings both the week to show and the dirty
  // entries that belong to it, and the two are taken over together.
  auto applied = model::applyDraft(fresh, stored ? *stored : Json(), Json(scope()));
  replaceWeek(std::move(applied.week));
  dirty = std::move(applied.dirty);
  if (planningExercises.empty()) fetchReference(generation);
  // Entries restored without a text for `base` or `mutation` get one now. `writeDraft` below then
  // stores the new mutation id, so a later load finds the same id instead of making another.
  for (auto& [key, entry] : dirty.items()) {
    if (!field(entry, "base").is_string()) entry["base"] = "";
    if (!field(entry, "mutation").is_string()) entry["mutation"] = service::mutationId();
  }
  state_ = readonly ? State::readonly : State::ready;
  // Must follow the state assignment, since nothing is collected unless the state is ready; in a
  // read-only view the call just empties the lists.
  collectEarlierSets();
  auto count = static_cast<std::int64_t>(field(week, "trainings").size());
  // With 3 trainings a selected 5 becomes 3. The inner `max` keeps the upper bound at 1 for a week
  // with no trainings, as `std::clamp` needs a lower bound no greater than the upper.
  trainingIndex = std::clamp<std::int64_t>(trainingIndex, 1, std::max<std::int64_t>(1, count));
  if (!dirty.empty()) {
    sync_ = Sync::offline;
    writeDraft();
    scheduleFlush(restoredFlushMs);
  } else {
    sync_ = Sync::clean;
  }
  schedulePoll();
}

void Controller::fetchReference(std::uint64_t generation) {
  // Fills in the exercises after the week is already on show. A failed answer, or one from before
  // a newer load, leaves `planningExercises` as it is and asks for no redraw.
  service_->reference([self = weak_from_this(), generation](RequestResult result) {
    auto controller = self.lock();
    if (!controller || controller->generation_ != generation || !result.ok || !result.data ||
        !result.data->is_object())
      return;
    controller->planningExercises =
        variant_model::planningFromReference(*result.data, controller->config, controller->week);
    controller->invalidate();
  });
}

// Selection and edits ---------------------------------------------------------------------------

Json* Controller::exerciseAt(std::size_t training, std::size_t exercise) {
  // Positions count from 1, so training 2, exercise 1 is `trainings[1]`, `exercises[0]`. The
  // pointer leads into `week` itself: writes through it change the week, and it must not be kept
  // across `replaceWeek`.
  if (!model::hasWeek(week) || training < 1 || exercise < 1) return nullptr;
  Json& trainings = week["trainings"];
  if (!trainings.is_array() || training > trainings.size()) return nullptr;
  Json& exercises = trainings[training - 1]["exercises"];
  if (!exercises.is_array() || exercise > exercises.size()) return nullptr;
  return &exercises[exercise - 1];
}

Json* Controller::setAt(const SetPosition& position) {
  Json* exercise = exerciseAt(position.training, position.exercise);
  if (!exercise || !exercise->is_object()) return nullptr;
  Json& sets = (*exercise)["sets"];
  if (!sets.is_array() || position.set < 1 || position.set > sets.size()) return nullptr;
  return &sets[position.set - 1];
}

std::optional<Controller::SetPosition> Controller::parseKey(const std::string& key) {
  // "2:1:3" gives training 2, exercise 1, set 3; a sign, a space or a missing part gives nothing.
  // A zero passes here and is turned away by `exerciseAt` or `setAt`.
  static const std::regex shape("^([0-9]+):([0-9]+):([0-9]+)$");
  std::smatch match;
  if (!std::regex_match(key, match, shape)) return std::nullopt;
  return SetPosition{std::stoul(match[1]), std::stoul(match[2]), std::stoul(match[3])};
}

const Json* Controller::training() const {
  if (!model::hasWeek(week)) return nullptr;
  const Json& trainings = week["trainings"];
  if (!trainings.is_array() || trainingIndex < 1 || static_cast<std::size_t>(trainingIndex) > trainings.size())
    return nullptr;
  return &trainings[trainingIndex - 1];
}

const model::ProgressedNames& Controller::progressedNames() const {
  return progressed_.get([this] { return model::progressedNames(week); }, weekRevision_);
}

std::int64_t Controller::selectTraining(const Json& index) {
  auto number = util::lenient_number::readDouble(index);
  // Only a JSON number selects: 2.7 gives 2, while a text or null falls back to the first
  // training. Too large a number ends on the last one.
  std::int64_t wanted = number && index.is_number() ? static_cast<std::int64_t>(std::floor(*number)) : 1;
  auto count = static_cast<std::int64_t>(field(week, "trainings").size());
  trainingIndex = std::clamp<std::int64_t>(wanted, 1, std::max<std::int64_t>(1, count));
  return trainingIndex;
}

bool Controller::editSet(std::size_t exercise, std::size_t set, const Json& values) {
  SetPosition position{static_cast<std::size_t>(trainingIndex), exercise, set};
  Json* stored = setAt(position);
  // Edits are taken only in the ready state and not while a reserve update is under way; `false`
  // tells the caller that nothing was changed.
  if (!stored || state_ != State::ready || reserveUpdate_) return false;
  Json normalized = model::normalizeSet(values.is_object() ? values : Json::object());
  const Json& owner = *exerciseAt(position.training, exercise);
  // A `rir` equal to what the exercise gives anyway is not stored on the set. If the exercise
  // gives 2, choosing 2 removes the set's own value and choosing 3 keeps it.
  if (normalized.contains("rir") &&
      normalized["rir"].get<std::int64_t>() == model::effectiveRir(week, owner, Json::object()))
    normalized.erase("rir");
  // Entering the values the set already has makes no dirty entry, no draft and no request.
  if (model::signature(*stored) == model::signature(normalized)) return false;
  std::string key = model::dirtyKey(position.training, exercise, set);
  heldBack_.erase(key);  // the user's new values may be what the service takes
  // Must run before the values are overwritten, as `base` is the signature from before the edit. A
  // key already dirty keeps its entry: going from 8 repetitions to 9 and then 10 leaves `base` at
  // the signature with 8.
  if (!dirty.contains(key)) dirty[key] = {{"base", model::signature(*stored)}, {"mutation", service::mutationId()}};
  if (!stored->is_object()) *stored = Json::object();
  // Values are merged in, so members of the set that the normalized form does not name survive.
  // For that reason a dropped `rir` has to be erased separately below.
  for (const auto& [name, value] : normalized.items()) (*stored)[name] = value;
  if (!normalized.contains("rir")) stored->erase("rir");
  // A set logged with repetitions dates its exercise, as the service does on saving it: the week
  // as loaded knows only the times of earlier sets, and the progress merge dates the session by it.
  if (model::integer(field(normalized, "rep"), 0, 999) > 0) {
    (*exerciseAt(position.training, exercise))["time"] = engine::runtime().wallMs() / 1000;
  }
  weekChanged();
  writeDraft();
  sync_ = Sync::saving;
  syncMessage.clear();
  scheduleFlush(editFlushMs);
  invalidate();
  return true;
}

void Controller::fillExercise(std::size_t exercise, bool clear) {
  Json* owner = exerciseAt(static_cast<std::size_t>(trainingIndex), exercise);
  if (!owner || !field(*owner, "sets").is_array()) return;
  // `editSet` changes the exercise while the loop runs; the copy keeps targets and sets as they
  // were at the start.
  const Json copy = *owner;
  const Json& sets = copy["sets"];
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const Json& set = sets[i];
    // Filling skips sets that already have repetitions: with a target of 8, sets of 10, 0, 0
    // become 10, 8, 8. Clearing goes over every set.
    if (!clear && model::integer(field(set, "rep"), 0, 999) != 0) continue;
    Json values = {{"rep", clear ? 0 : std::max<std::int64_t>(0, model::integer(field(copy, "target_rep"), 0, 999))},
                   {"weight", clear ? Json(0) : (field(copy, "target_weight").is_null() ? Json(0) : copy["target_weight"])},
                   {"cheat_rep", 0},
                   {"dropset", 0}};
    // Only a set with a `rir` of its own passes one on; `editSet` drops it again when it matches
    // the exercise's.
    if (!model::normalizeSet(set).value("rir", Json()).is_null()) values["rir"] = model::effectiveRir(week, copy, set);
    editSet(exercise, i + 1, values);
  }
}

// Draft -----------------------------------------------------------------------------------------

void Controller::writeDraft() {
  if (!model::hasWeek(week) || dirty.empty()) {
    clearOwnDraft();
    return;
  }
  Json entries = Json::object();
  // Also prunes `dirty`: a key that no longer leads to a set in the week is erased, and `erase`
  // returns the next entry, so that path skips the increment.
  for (auto it = dirty.begin(); it != dirty.end();) {
    auto position = parseKey(it.key());
    Json* set = position ? setAt(*position) : nullptr;
    if (!set) {
      it = dirty.erase(it);
      continue;
    }
    // The exercise's names go along: should the week be replaced, the set is listed by them.
    Json names = Json::object();
    const Json& exercise = *exerciseAt(position->training, position->exercise);
    for (const char* key : {"name", "capt", "caption"})
      if (field(exercise, key).is_string()) names[key] = exercise[key];
    // The value is read from the week at this moment, so the draft holds the latest edit beside
    // the base from before the first one.
    entries[it.key()] = {{"base", (*it)["base"]},
                         {"mutation", (*it)["mutation"]},
                         {"value", model::normalizeSet(*set)},
                         {"exercise", std::move(names)}};
    ++it;
  }
  // Pruning may have left nothing, and an empty draft is removed rather than kept.
  if (entries.empty()) {
    clearOwnDraft();
    return;
  }
  const draft_store::Owner by = owner();
  draft_.keep({{"scope", by.scope}, {"auth_user_id", by.user}, {"week_key", model::weekKey(week)}, {"dirty", entries}});
}

// Goes by the present `trainer` and `week`, so it has to run before a load replaces them.
void Controller::clearOwnDraft() { draft_.drop(owner(), model::weekKey(week)); }

void Controller::collectEarlierSets() {
  earlierSets.clear();
  earlierWeeks_.clear();
  if (state_ != State::ready) return;
  for (const Json& draft : draft_.others(owner(), model::weekKey(week))) {
    const Json& entries = field(draft, "dirty");
    if (!entries.is_object()) continue;
    std::vector<std::pair<SetPosition, EarlierSet>> sets;
    for (const auto& [key, entry] : entries.items()) {
      auto position = parseKey(key);
      const Json& value = field(entry, "value");
      if (!position || !value.is_object()) continue;
      sets.push_back({*position, {field(entry, "exercise"), model::normalizeSet(value)}});
    }
    if (sets.empty()) continue;
    // Sorted by number because keys compared as text would put exercise 10 before exercise 2.
    std::stable_sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
      return std::tie(a.first.training, a.first.exercise, a.first.set) <
             std::tie(b.first.training, b.first.exercise, b.first.set);
    });
    // Only weeks that gave at least one set are noted, so `dismissEarlierSets` drops just the
    // drafts whose sets were listed.
    earlierWeeks_.push_back(draft_store::weekKeyOf(draft));
    for (auto& [position, set] : sets) earlierSets.push_back(std::move(set));
  }
}

void Controller::dismissEarlierSets() {
  for (const std::string& key : earlierWeeks_) draft_.drop(owner(), key);
  earlierSets.clear();
  earlierWeeks_.clear();
  invalidate();
}

// Visibility and teardown -----------------------------------------------------------------------

void Controller::setVisible(bool shown) {
  visible = shown;
  if (!visible) {
    // Hiding stops the poll alone; the flush and retry timers go on, so unsent sets can still
    // leave.
    engine::runtime().cancelTimer(pollTimer_);
    return;
  }
  if (!dirty.empty())
    scheduleFlush(visibleFlushMs);
  else
    schedulePoll();
}

void Controller::destroy() {
  // Answers still on their way are stale from here and cannot alter the week.
  ++generation_;
  weekShown_ = false;
  inFlight_ = reserveUpdate_ = false;
  for (auto timer : {flushTimer_, retryTimer_, pollTimer_}) engine::runtime().cancelTimer(timer);
  // Needs `week`, `trainer` and `dirty` untouched, since they decide what is kept and under which
  // owner and week; a later `prepare` can restore the sets from it.
  writeDraft();
}

}  // namespace zem::domains::training::week::controller
