/*
 * Loads the diary day from the service, keeps the user's edits to it, sends them back and draws
 * the day through a replaceable set of screen functions. Unsent work lives in two places:
 * `dirty_`, which the delayed autosave sends, and `waitingSave_`, which collects the asks to save
 * now. Both paths meet in `sendSave()` and then `sendDay()`, where `state.saving` keeps a second
 * save, close or reopen from starting. A 409 starts a reload that decides between the local and
 * the service's day, and a 401 holds the edits until a sign-in. `reset()` raises `generation_`, so
 * answers to requests from before it no longer touch the state. Layout expects `height()` before
 * `build()`, because it fills the state that drawing reads.
 */
#include "domains/nutrition/features/today/controller.hpp"

#include <algorithm>
#include <utility>

#include "domains/nutrition/features/today/barcode_merge_modal.hpp"
#include "domains/nutrition/features/today/screen.hpp"
#include "domains/nutrition/wire_records.hpp"
#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "src/core/polling_coordinator.hpp"
#include "src/net/failure_text.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::today::controller {

namespace {

// The order is shared with `displayDefaults_` and with the flags in `changeDisplay()`: index 0
// must mean the same option in all three places.
constexpr const char* displayKeys[3] = {"showSavedMacros", "showMacroMass", "showEthanol"};

RequestResult succeeded() {
  RequestResult result;
  result.ok = true;
  return result;
}

// The result is a reference into `result`, so it must not outlive it. An answer without data, or
// without a "day", gives the static null value instead, which callers tell apart with
// `is_object()`.
const Json& replyDay(const RequestResult& result) {
  static const Json none;
  if (!result.data || !result.data->is_object() || !result.data->contains("day")) return none;
  return (*result.data)["day"];
}

std::string failureCode(const RequestResult& result, const char* fallback) {
  return result.code.empty() ? fallback : result.code;
}

bool hasNamedItem(const diary_state::DiaryDay& day) {
  return std::any_of(day.items.begin(), day.items.end(), [](const ItemPtr& item) { return diary_state::hasName(*item); });
}

// The drawn controls hold these functions, perhaps longer than the controller lives. The weak
// pointer means they neither keep it alive nor call into it once it is gone, when a tap simply
// does nothing.
template <typename Method>
auto forward(std::weak_ptr<Controller> self, Method method) {
  return [self, method](auto&&... args) {
    if (auto controller = self.lock()) ((*controller).*method)(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

// The poll timer can only be set here, after the shared pointer exists, since its job needs a weak
// pointer to the controller. The controller is looked up twice, once when the timer fires and
// again when the deferred job runs, because it may be released in between.
std::shared_ptr<Controller> Controller::create(Options options) {
  auto controller = std::shared_ptr<Controller>(new Controller(std::move(options)));
  std::weak_ptr<Controller> self = controller;
  controller->pollTimer_ = engine::runtime().performWithDelay(
      pollIntervalMs,
      [self] {
        auto controller = self.lock();
        if (!controller) return;
        controller->options_.defer("nutrition.today.request", [self] {
          if (auto controller = self.lock()) controller->pollRequest();
        });
      },
      0);
  return controller;
}

// Throws when a required option is absent, before anything is read from the context. Each screen
// function is filled in on its own, so an owner may replace just one, say `build`, and keep the
// diary screen's other ones.
Controller::Controller(Options options) : screen(std::move(options.screen)), options_(std::move(options)) {
  if (!options_.context) throw Error("today controller requires context");
  if (!options_.service) throw Error("today controller requires service");
  if (!options_.invalidate) throw Error("today controller requires invalidate");
  if (!options_.scrollPositions) throw Error("today controller requires scrollPositions");
  if (!options_.uiImage) throw Error("today controller requires uiImage");
  if (!options_.defer) {
    options_.defer = [](const std::string& key, std::function<void()> job) {
      return core::polling_coordinator::instance().defer(key, std::move(job));
    };
  }
  // The diary screen draws unless the owner hands in another one (tests do).
  const Screen diary = today::screen::module();
  if (!screen.height) screen.height = diary.height;
  if (!screen.itemOffset) screen.itemOffset = diary.itemOffset;
  if (!screen.hasNutrition) screen.hasNutrition = diary.hasNutrition;
  if (!screen.build) screen.build = diary.build;
  if (!screen.mergeDialog) {
    screen.mergeDialog = [](const OverlayContext& context, diary_state::BarcodeMerge& merge,
                            const MergeCallbacks& callbacks) { barcode_merge_modal::build(context, &merge, callbacks); };
  }
  session_ = options_.context->session;
  editSubject_ = options_.service->subject();
  Json stored = options_.context->settings ? options_.context->settings->get("today", Json::object()) : Json::object();
  // Only a stored literal true turns an option on. An absent key, another type such as 1 or
  // "true", or settings that are no object all leave it off.
  for (int i = 0; i < 3; ++i) {
    displayDefaults_[i] = stored.is_object() && stored.contains(displayKeys[i]) && stored[displayKeys[i]] == true;
  }
  resetState();
}

// Only stops timers, and not even that once the engine's runtime is gone. Unsent edits are handed
// over by `reset()` or `destroy()`, so an owner with edits to keep has to call one of them first.
Controller::~Controller() {
  if (!engine::hasRuntime()) return;
  cancelEditTimers();
  engine::runtime().cancelTimer(pollTimer_);
}

bool Controller::alive() const { return !destroyed_ && (!options_.isAlive || options_.isAlive()); }

std::optional<std::int64_t> Controller::signedInUser() const {
  return session_ ? session_->confirmedUserId() : std::nullopt;
}

// With no session object at all, everyone counts as the owner, so saving works without sign-in
// handling.
bool Controller::ownersSession() const { return !session_ || session_->isConfirmedUser(owner_); }

// More than a question: when the session is not the owner's, it also marks the edits as held and
// stops the autosave. Callers therefore put it last in their conditions, so that it runs only when
// a save would otherwise go out.
bool Controller::holdUnlessOwner() {
  if (ownersSession()) return false;
  signedOut_ = true;
  engine::runtime().cancelTimer(autosaveTimer_);
  return true;
}

void Controller::redraw() {
  if (alive()) options_.invalidate();
}

// Loading ------------------------------------------------------------------------------------

void Controller::prepare(Callback callback) {
  // A load after a save met 401 comes after a sign-in, maybe of someone else.
  if (signedOut_) keepForSignIn();
  // A reload would replace the edits the service has not taken yet; the autosave sends them.
  if (state.status == LoadStatus::ready && hasDay() && (hasUnsentEdits() || state.saving)) {
    // Answers at once with `cached` set, so the caller can tell that nothing was fetched. After
    // `keepForSignIn()` has moved the held edits aside, `dirty_` and `waitingSave_` are empty, and
    // the load below goes ahead unless a save is still on the wire.
    RequestResult cached = succeeded();
    cached.cached = true;
    if (callback) callback(std::move(cached));
    return;
  }
  load(std::move(callback), false);
}

void Controller::retry() { load(nullptr, false); }

// At most one load runs for the current state. A second ask joins it: its callback is added to the
// list, and if either ask followed a conflict, the whole run counts as one that did.
void Controller::load(Callback callback, bool afterConflict) {
  if (load_) {
    if (callback) load_->callbacks.push_back(std::move(callback));
    load_->afterConflict = load_->afterConflict || afterConflict;
    return;
  }
  auto run = std::make_shared<LoadRun>();
  run->generation = generation_;
  run->owner = signedInUser();
  run->afterConflict = afterConflict;
  if (callback) run->callbacks.push_back(std::move(callback));
  // Stored before the request goes out, so that even an answer given inside the call finds `load_
  // == run` and can release it.
  load_ = run;
  auto token = session_ ? session_->token() : 0;
  state.status = LoadStatus::loading;
  state.foods = Json::array();
  state.displayOpen = false;
  options_.service->loadToday(guarded([run, token](Controller& controller, RequestResult result) {
    if (controller.session_ && !controller.session_->isCurrent(token)) {
      // An answer for a signed-out session: nobody hears of it.
      if (controller.load_ == run) controller.load_.reset();
      return;
    }
    controller.finishLoad(run, std::move(result));
  }));
}

// A conflict reload after a refused save: the service's day may hold nothing but this device's
// own earlier save, whose answer was lost. Then the local day, edits since included, goes on top of
// it; only a day changed elsewhere replaces the local edits.
void Controller::reloadAfterConflict(double refusedRevision) {
  // The first refused revision is kept until a reload succeeds, so a later refusal cannot replace
  // it while reloads are failing.
  if (!refusedRevision_) refusedRevision_ = refusedRevision;
  load(nullptr, true);
}

// Answers true when the local day stays. That takes the same date and status, a revision that
// moved on from the refused one, and content equal to a form this device has sent or loaded. For
// example, a save at revision 4 reaches the service but its answer is lost; the next save, still
// at 4, is refused. The reload brings revision 5 with the content of the lost save, so the local
// day takes over 5 and its later edits go out on top. Any other content means a change from
// elsewhere, and the answer is false.
bool Controller::keepOwnEdits(const RequestResult& result) {
  if (!refusedRevision_ || !hasDay()) return false;
  auto fresh = diary_state::DiaryPayload::fromJson(result.data).day;
  auto& local = *state.day();
  if (!fresh || fresh->logDate() != local.logDate() || fresh->statusCode() != local.statusCode() ||
      fresh->revision() == *refusedRevision_) {
    return false;
  }
  // Both sides of the comparison pass through `daySaveForm()`. Comparing the raw days instead
  // would let fields outside the save form decide the outcome.
  Json held = wire_records::daySaveForm(fresh->toJson());
  if (std::find(knownForms_.begin(), knownForms_.end(), held) == knownForms_.end()) return false;
  local.fields["revision"] = fresh->fields.contains("revision") ? fresh->fields["revision"] : Json(0);
  knownForms_ = {held};
  state.status = LoadStatus::ready;
  state.code.clear();
  state.statusCode = 0;
  state.errorMessage.clear();
  // The retry carries the empty-replace rule of the last save sent. `startWaitingSave()` checks it
  // again against the items the day has by then.
  if (waitingSave_ || wire_records::daySaveForm(local.toJson()) != held) {
    saveNow(lastSaveEmptyReplace_, nullptr);
  } else {
    dirty_ = false;
    state.clearAction();
    dropDraft();
  }
  return true;
}

// The steps depend on their order: `keepOwnEdits()` reads `refusedRevision_` before it is cleared,
// and `droppedEdits` must be known before `dirty_` and `waitingSave_` are emptied. A run from
// before a `reset()` changes no state, but its callbacks still get the answer. With callbacks
// present, redrawing and the reaction to a 401 are left to them.
void Controller::finishLoad(const std::shared_ptr<LoadRun>& run, RequestResult result) {
  if (load_ == run) load_.reset();
  bool current = run->generation == generation_;
  bool keptEdits = current && result.ok && keepOwnEdits(result);
  bool droppedEdits = current && result.ok && !keptEdits && hasUnsentEdits();
  if (current && result.ok) refusedRevision_.reset();
  // The service's day takes the place of the local edits: their draft goes with them.
  if (droppedEdits) dropDraft();
  if (current && result.ok && !keptEdits) {
    owner_ = run->owner;
    state.status = LoadStatus::ready;
    state.payload = diary_state::DiaryPayload::fromJson(result.data);
    // After a conflict the failure recorded by the refused save stays in the state, so the user
    // can still be told why the edits were replaced.
    if (!run->afterConflict) state.clearAction();
    state.code.clear();
    state.statusCode = 0;
    state.errorMessage.clear();
    // The service's day replaced the local one: nothing is left to send.
    dirty_ = false;
    waitingSave_.reset();
    engine::runtime().cancelTimer(autosaveTimer_);
    rememberHeldDay();
    takeUpWaitingEdits();
  } else if (current && !result.ok) {
    state.status = LoadStatus::error;
    state.code = result.code;
    state.statusCode = result.status;
    state.errorMessage = util::text_form::of(result.message);
    engine::runtime().log("[nutrition.today] load failed\t" + std::to_string(result.status) + "\t" + result.code + "\t" +
                          state.errorMessage);
  }
  if (current) {
    // Replaced edits were never sent, so whoever waits for a flush must hear false although the
    // load itself succeeded.
    if (droppedEdits) {
      answerFlush(false);
    } else {
      settleFlush(result.ok);
    }
  }
  if (run->callbacks.empty()) {
    if (!current) return;
    if (result.status == 401 && options_.unauthorized) options_.unauthorized(result);
    redraw();
    return;
  }
  for (auto& callback : run->callbacks) callback(result);
}

// Saving -------------------------------------------------------------------------------------

void Controller::markDirty(double delayMs) {
  // The counter lets the answer of a save see whether edits arrived after it was sent. The subject
  // is noted now, so a save sent later still goes out for the user who made the edit.
  dirty_ = true;
  ++editCounter_;
  editSubject_ = options_.service->subject();
  scheduleAutosave(delayMs);
  keepDraft();
}

// Each call replaces the pending timer, so a run of quick edits leads to one save, `delayMs` after
// the last of them. The id is zeroed when the timer fires, so that later cancels do not refer to a
// finished timer.
void Controller::scheduleAutosave(double delayMs) {
  engine::runtime().cancelTimer(autosaveTimer_);
  autosaveTimer_ = engine::runtime().performWithDelay(delayMs, guarded([](Controller& controller) {
    controller.autosaveTimer_ = 0;
    controller.autosave(nullptr);
  }));
}

service::SaveOptions Controller::saveOptions(bool emptyReplace) const { return {emptyReplace, editSubject_}; }

// Without `withStatus` only the revision is taken over. That is for answers that are already
// behind the local edits: the next save needs the new revision, while the local status must stay.
void Controller::adoptSavedDay(diary_state::DiaryDay& day, const RequestResult& result, bool withStatus) {
  const Json& saved = replyDay(result);
  if (!saved.is_object()) return;
  if (saved.contains("revision")) day.fields["revision"] = saved["revision"];
  if (withStatus && saved.contains("status_code")) day.fields["status_code"] = saved["status_code"];
}

// The common path of saves, closes and reopens. The answer's function holds the service, the
// session and the flight itself, so a follow-up can go out even when the controller no longer
// exists.
void Controller::sendDay(const std::function<void(Callback)>& send, SaveHandler handler) {
  auto flight = std::make_shared<InFlight>();
  inFlight_ = flight;
  state.saving = true;
  auto generation = generation_;
  send([self = weak_from_this(), flight, generation, service = options_.service, session = session_,
        handler = std::move(handler)](RequestResult result) {
    // A follow-up is the unsent day that `sendUnsentEdits()` left behind. It is handled before the
    // controller is looked up and takes the revision just answered: if the save went out at 7 and
    // came back as 8, the follow-up is sent at 8. After a 409 there is no revision to build on, so
    // it is not sent.
    if (auto followUp = std::move(flight->followUp); followUp && result.status != 409) {
      const Json& saved = replyDay(result);
      if (result.ok && saved.is_object() && saved.contains("revision")) followUp->day["revision"] = saved["revision"];
      if (!session || session->isConfirmedUser(followUp->owner)) {
        service->saveDay(followUp->day, [](RequestResult) {}, followUp->options);
      } else if (auto controller = self.lock(); controller && !controller->signedOutEdits_) {
        day_draft::Draft held;
        held.owner = followUp->owner.value_or(0);
        held.day = followUp->day;
        held.emptyReplace = followUp->options.emptyReplace;
        held.waiting = day_draft::Waiting::signIn;
        controller->signedOutEdits_ = std::move(held);
      }
    }
    auto controller = self.lock();
    if (!controller || !controller->alive()) return;
    // After a `reset()` a newer request may have taken this place; only the flight's own entry is
    // cleared.
    if (controller->inFlight_ == flight) controller->inFlight_.reset();
    bool current = generation == controller->generation_;
    bool ok = result.ok;
    // Cleared before the handler runs, because the handler may start the next request itself, as
    // closing a day does after its autosave. The waiting save starts only if the handler left the
    // wire free, and the flush is settled last, when it is known whether anything is still being
    // sent.
    if (current) controller->state.saving = false;
    handler(*controller, std::move(result), current);
    if (current && !controller->state.saving) controller->startWaitingSave();
    if (current) controller->settleFlush(ok);
  });
}

void Controller::autosave(Callback callback) {
  if (signedOut_ || holdUnlessOwner()) {
    if (callback) callback(net::request_result::refused("unauthorized"));
    return;
  }
  // A save now that failed goes out again as it was asked, empty-replace rule included.
  if (hasDay() && waitingSave_) return saveNow(false, std::move(callback));
  // Nothing to send counts as success, and so does a closed day. The refusal for a busy wire
  // further down leaves `dirty_` set, so those edits are still due.
  if (!hasDay() || !dirty_ || state.day()->isClosed()) {
    if (callback) callback(succeeded());
    return;
  }
  // A conflict reload decides what goes out next.
  if (state.saving || reloadingAfterConflict()) {
    if (callback) callback(net::request_result::refused("save_in_progress"));
    return;
  }
  // Suppose the counter is 5 when the save goes out. If it is still 5 at the answer, everything
  // was sent and `dirty_` is cleared. If typing made it 6, the answer covers only the older edits:
  // the day takes the new revision, stays dirty and is saved again after `resaveDelayMs`.
  auto counter = editCounter_;
  auto day = state.day();
  sendSave(day, saveOptions(),
          [counter, day, callback](Controller& controller, RequestResult result, bool current) {
            if (current && controller.state.day()) {
              auto& state = controller.state;
              if (result.ok && counter == controller.editCounter_) {
                controller.adoptSavedDay(*day, result, true);
                controller.dirty_ = false;
                state.clearAction();
              } else if (result.ok) {
                // Edits came in during the flight: send them on top of the new revision soon.
                if (replyDay(result).is_object()) {
                  controller.adoptSavedDay(*day, result, false);
                  controller.markDirty(resaveDelayMs);
                }
              } else {
                state.failAction(failureCode(result, "save_failed"), net::failure_text::of(result));
                // A 401 waits for a sign-in, and a 409 is left to the reload that `sendSave()`
                // starts after this handler. Other failures are tried again on the timer.
                if (result.status == 401) {
                  controller.holdForSignIn(result);
                } else if (result.status != 409) {
                  controller.scheduleAutosave(retryDelayMs);
                }
              }
              if (result.ok && controller.options_.onActivity) controller.options_.onActivity();
            }
            if (callback) callback(result);
            if (current) controller.redraw();
          });
}

// Asks add up in one `waitingSave_`: callbacks are collected, and the delete rule stays on once
// any of them set it. Clearing `afterFailure` lets a failed save go out again. While another
// request is on the wire, nothing is sent here; its answer in `sendDay()` starts the waiting save.
void Controller::saveNow(bool deleteRule, Callback callback) {
  if (!hasDay()) {
    if (callback) callback(net::request_result::refused("save_in_progress"));
    return;
  }
  editSubject_ = options_.service->subject();
  if (!waitingSave_) waitingSave_.emplace();
  waitingSave_->deleteRule = waitingSave_->deleteRule || deleteRule;
  waitingSave_->afterFailure = false;
  if (callback) waitingSave_->callbacks.push_back(std::move(callback));
  engine::runtime().cancelTimer(autosaveTimer_);
  if (!state.saving) startWaitingSave();
}

// The one save now that the asks since the last save add up to, sent when nothing else is.
void Controller::startWaitingSave() {
  // `afterFailure` blocks the start that `sendDay()` makes right after each answer. Without it, a
  // failed save would be resent at once, over and over, instead of waiting for the retry timer.
  if (!waitingSave_ || waitingSave_->afterFailure || state.saving || reloadingAfterConflict() || !hasDay() ||
      signedOut_ || holdUnlessOwner())
    return;
  // Taken out before sending, so that an ask made during the flight opens a fresh entry rather
  // than being counted as part of this save.
  WaitingSave waiting = std::move(*waitingSave_);
  waitingSave_.reset();
  auto day = state.day();
  engine::runtime().cancelTimer(autosaveTimer_);
  // Cleared at sending, not at the answer as in `autosave()`: an edit during the flight sets
  // `dirty_` again, and the answer must leave that mark alone.
  ++editCounter_;
  dirty_ = false;
  // The delete rule alone does not permit an empty day to replace the stored one. If a named item
  // is left, the save goes out as an ordinary one; only with none left is `emptyReplace` set.
  sendSave(day, saveOptions(waiting.deleteRule && !hasNamedItem(*day)),
          [day, deleteRule = waiting.deleteRule, callbacks = std::move(waiting.callbacks)](
              Controller& controller, RequestResult result, bool current) {
            if (current) {
              if (result.ok) {
                controller.adoptSavedDay(*day, result, true);
                controller.state.clearAction();
                if (controller.options_.onActivity) controller.options_.onActivity();
              } else {
                controller.state.failAction(failureCode(result, "save_failed"), net::failure_text::of(result));
                // What was added or removed stays on screen and waits for the autosave's retry.
                auto& waiting = controller.waitingSave_;
                // If someone asked for a save during the flight, that entry exists with
                // `afterFailure` off and may go out without the retry delay. Only an entry made
                // here has to wait.
                if (!waiting) waiting.emplace().afterFailure = true;
                waiting->deleteRule = waiting->deleteRule || deleteRule;
                if (result.status == 401) {
                  controller.holdForSignIn(result);
                } else if (result.status != 409) {
                  controller.scheduleAutosave(retryDelayMs);
                }
              }
            }
            for (const auto& callback : callbacks) callback(result);
            if (current) controller.redraw();
          });
}

// A save of the day, whose form is remembered as one the service may hold from now on.
void Controller::sendSave(const diary_state::DayPtr& day, const service::SaveOptions& options, SaveHandler handler) {
  // Body, form and revision are taken together, because the live day can change before the answer.
  // The form is remembered before sending: if the answer gets lost, the service may hold this
  // content all the same, and `keepOwnEdits()` has to recognise it. A success narrows the list to
  // this one form.
  Json sent = day->toJson();
  Json form = wire_records::daySaveForm(sent);
  double revision = day->revision();
  if (std::find(knownForms_.begin(), knownForms_.end(), form) == knownForms_.end()) knownForms_.push_back(form);
  lastSaveEmptyReplace_ = options.emptyReplace;
  sendDay([&](Callback answer) { options_.service->saveDay(sent, std::move(answer), options); },
          [form, revision, handler = std::move(handler)](Controller& controller, RequestResult result, bool current) {
            bool ok = result.ok;
            bool conflict = result.status == 409;
            if (current && ok) controller.knownForms_ = {form};
            if (current) {
              controller.lastFailure_.reset();
              if (!ok) controller.lastFailure_ = SaveFailure{result.status, failureCode(result, "save_failed"),
                                                             net::failure_text::of(result)};
            }
            handler(controller, std::move(result), current);
            if (current && conflict && controller.hasDay()) controller.reloadAfterConflict(revision);
            if (!current) return;
            // Confirmed with nothing left to send: the day's draft has done its work.
            if (ok && !controller.hasUnsentEdits() && !controller.saveOnTheWire()) {
              controller.dropDraft();
            } else {
              controller.keepDraft();
            }
          });
  // An answer given inside `sendDay()` has already cleared `inFlight_`, hence the check. Closing
  // and reopening do not set this mark.
  if (inFlight_) inFlight_->isSave = true;
  keepDraft();
}

void Controller::rememberHeldDay() {
  knownForms_.clear();
  if (hasDay()) knownForms_.push_back(wire_records::daySaveForm(state.day()->toJson()));
}

// Both can be empty while a save now is on the wire, since `startWaitingSave()` clears them at
// sending. Code that needs everything confirmed must look at `state.saving` too.
bool Controller::hasUnsentEdits() const { return dirty_ || waitingSave_.has_value(); }

// Edits the autosave or a waiting save would have sent go out now, for the subject they were
// made for; their answer changes nothing here.
void Controller::sendUnsentEdits() {
  if (signedOut_ || !ownersSession()) return keepForSignIn();
  if (!hasDay() || !hasUnsentEdits() || state.day()->isClosed()) return;
  const auto& day = *state.day();
  bool emptyReplace = waitingSave_ && waitingSave_->deleteRule && !hasNamedItem(day);
  // A full copy of day, options and owner, because `reset()` clears those members right after this
  // call.
  DetachedSave save{day.toJson(), saveOptions(emptyReplace), owner_};
  // Its answer is heard by nobody: the draft keeps the edits, knowing the service may hold them.
  Json form = wire_records::daySaveForm(save.day);
  if (std::find(knownForms_.begin(), knownForms_.end(), form) == knownForms_.end()) knownForms_.push_back(form);
  keepDraft();
  // Sent directly, the day would carry the revision from before the running save. Attached to the
  // flight, it waits for that answer and takes its revision.
  if (state.saving && inFlight_) {
    inFlight_->followUp = std::move(save);
  } else {
    options_.service->saveDay(save.day, [](RequestResult) {}, save.options);
  }
}

void Controller::holdForSignIn(const RequestResult& result) {
  // Set before the owner's `unauthorized` runs, so that a save it might trigger is already
  // refused.
  signedOut_ = true;
  engine::runtime().cancelTimer(autosaveTimer_);
  keepDraft();
  if (options_.unauthorized) options_.unauthorized(result);
}

void Controller::keepForSignIn() {
  signedOut_ = false;
  // Held edits go out only through the same user's next sign-in, never as a conflict's own edits.
  refusedRevision_.reset();
  if (!hasDay() || !hasUnsentEdits()) return;
  // The unsent day moves out of the live state, and clearing both marks afterwards lets the next
  // load replace it. It is written to storage only when its owner is known, but is held in memory
  // either way.
  signedOutEdits_ = draftOfDay();
  signedOutEdits_->waiting = day_draft::Waiting::signIn;
  if (draftOwner() > 0) day_draft::save(*signedOutEdits_);
  dirty_ = false;
  waitingSave_.reset();
  engine::runtime().cancelTimer(autosaveTimer_);
}

void Controller::flush() {
  if (!hasUnsentEdits() || !hasDay() || state.saving) return;
  engine::runtime().cancelTimer(autosaveTimer_);
  autosave(nullptr);
}

// `done` is called once, with true only when nothing is left to send. The answer and the time
// limit compete for it: whichever comes first takes the function out of `wait`, and the other
// finds it empty.
void Controller::flushPendingEdits(std::function<void(bool allSent)> done) {
  if (!done) return;
  // Asked by a signed-in shell: the user who made the held edits may send them again.
  const auto subject = options_.service->subject();
  if (signedOut_ && subject.userId > 0 && subject.userId == editSubject_.userId && ownersSession()) signedOut_ = false;
  if (signedOut_) return done(false);
  if (destroyed_ || (!state.saving && !reloadingAfterConflict() && !hasUnsentEdits())) {
    done(!hasUnsentEdits());
    return;
  }
  auto wait = std::make_shared<FlushWait>();
  wait->done = std::move(done);
  // The limit answers even when the controller is gone by then.
  wait->limit = engine::runtime().performWithDelay(flushLimitMs, [self = weak_from_this(), wait] {
    if (!wait->done) return;
    if (auto controller = self.lock()) std::erase(controller->flushWaits_, wait);
    std::exchange(wait->done, nullptr)(false);
  });
  flushWaits_.push_back(wait);
  sendForFlush();
}

// One round of a flush. It autosaves, and `settleFlush()` calls it again after the answer. If A is
// on the wire while B is typed, A's answer leaves the day dirty, a second round sends B, and only
// then do the waiters hear true.
void Controller::sendForFlush() {
  if (state.saving || reloadingAfterConflict()) return;
  if (!hasUnsentEdits()) return answerFlush(true);
  if (!hasDay() || state.day()->isClosed()) return answerFlush(false);
  engine::runtime().cancelTimer(autosaveTimer_);
  autosave(nullptr);
}

// Edits made while a save was on the wire go out in the next round; a failure ends the wait.
void Controller::settleFlush(bool lastOk) {
  if (flushWaits_.empty() || state.saving || reloadingAfterConflict()) return;
  if (!lastOk) return answerFlush(false);
  sendForFlush();
}

void Controller::answerFlush(bool allSent) {
  // The list is moved out first, since a `done` may ask for another flush and add to `flushWaits_`
  // during the loop.
  auto waits = std::move(flushWaits_);
  flushWaits_.clear();
  for (const auto& wait : waits) {
    if (!wait->done) continue;
    engine::runtime().cancelTimer(wait->limit);
    std::exchange(wait->done, nullptr)(allSent);
  }
}

// Close and reopen ---------------------------------------------------------------------------

void Controller::toggleClosed() {
  if (!hasDay() || state.saving || holdUnlessOwner()) return;
  auto day = state.day();
  bool closing = !day->isClosed();
  // Closing saves open edits first and then calls this method again from the answer. Edits typed
  // during that save leave `dirty_` set, so the second call saves once more before it closes.
  if (closing && dirty_) {
    autosave(guarded([](Controller& controller, RequestResult result) {
      if (result.ok) controller.toggleClosed();
    }));
    return;
  }
  state.clearAction();
  sendDay(
      [&](Callback answer) {
        if (closing) {
          options_.service->closeDay(day->toJson(), std::move(answer));
        } else {
          options_.service->reopenDay(day->toJson(), std::move(answer));
        }
      },
      [](Controller& controller, RequestResult result, bool current) {
        if (!current) return;
        auto& state = controller.state;
        if (result.ok) {
          if (result.data && result.data->is_object()) state.payload = diary_state::DiaryPayload::fromJson(result.data);
          state.status = LoadStatus::ready;
          controller.dirty_ = false;
          // The close sent the whole day and the answer is the service's day: a save that failed
          // before has nothing left to send.
          engine::runtime().cancelTimer(controller.autosaveTimer_);
          // Emptied before the callbacks run, so a save one of them asks for is kept.
          if (auto waiting = std::exchange(controller.waitingSave_, std::nullopt)) {
            for (const auto& callback : waiting->callbacks) callback(result);
          }
          controller.rememberHeldDay();
          controller.lastFailure_.reset();
          controller.dropDraft();
        } else {
          state.failAction(failureCode(result, "save_failed"), net::failure_text::of(result));
          if (result.status == 401) controller.holdForSignIn(result);
        }
        controller.redraw();
      });
  redraw();
}

// Layout and drawing -------------------------------------------------------------------------

double Controller::height(double width, double viewportHeight,
                          const std::optional<ui::core::responsive::Metrics>& metrics) {
  // Besides measuring, this sets the orientation, viewport height and welcome flag that drawing
  // reads. `build()` refreshes `readOnly` alone, so the others hold whatever the last call here
  // gave them.
  state.readOnly = options_.isReadOnly && options_.isReadOnly();
  state.viewportHeight = viewportHeight;
  if (metrics && !metrics->orientation.empty()) {
    state.isLandscape = metrics->orientation == "landscape";
  } else {
    auto area = ui::core::responsive::metrics();
    state.isLandscape = area.width > area.height;
  }
  auto* settings = options_.context->settings;
  if (state.status == LoadStatus::ready && hasDay()) {
    // The welcome shows until a day with nutrition has been seen once; that moment is stored, and
    // later empty days no longer bring it back. Without settings nothing is remembered, and each
    // empty day shows it.
    bool seen = settings && settings->get("nutritionWelcomeSeen", false) == true;
    bool hasNutrition = screen.hasNutrition && screen.hasNutrition(*state.day());
    if (hasNutrition && !seen && settings) settings->set("nutritionWelcomeSeen", true);
    state.showWelcome = !seen && !hasNutrition;
  }
  double contentHeight = screen.height ? screen.height(state, width, viewportHeight) : 0;
  // Works once per request: the scroll position moves to the item, and the index is cleared so
  // that the next redraw does not pull the list back there.
  if (state.revealIndex) {
    if (screen.itemOffset) (*options_.scrollPositions)["today"] = screen.itemOffset(state, width, *state.revealIndex);
    state.revealIndex.reset();
  }
  return contentHeight;
}

void Controller::build(const DrawContext& context) {
  state.readOnly = options_.isReadOnly && options_.isReadOnly();
  if (!screen.build) return;
  DiaryBuildContext diary;
  static_cast<DrawContext&>(diary) = context;
  diary.baseUrl = options_.context->serverBaseUrl;
  diary.uiImage = options_.uiImage;
  diary.actions = actions();
  screen.build(diary, state);
}

void Controller::overlay(const OverlayContext& context) {
  if (state.barcodeMerge && screen.mergeDialog) screen.mergeDialog(context, *state.barcodeMerge, mergeCallbacks());
}

DiaryActions Controller::actions() {
  std::weak_ptr<Controller> self = weak_from_this();
  DiaryActions actions;
  actions.onRetry = forward(self, &Controller::retry);
  actions.onToggleClosed = forward(self, &Controller::toggleClosed);
  actions.onItemChange = forward(self, &Controller::changeItem);
  actions.onMassChange = forward(self, &Controller::changeMass);
  actions.onSaveManual = forward(self, &Controller::saveManual);
  actions.onReplaceManual = forward(self, &Controller::replaceManual);
  actions.onDelete = forward(self, &Controller::deleteItem);
  // This and the two barcode actions copy the owner's function and do not go through the
  // controller. An owner that gave none gets an action that does nothing.
  actions.onEditImage = [editImage = options_.editImage](const ItemPtr& item) {
    if (editImage) editImage(item);
  };
  actions.onFoodSearch = forward(self, &Controller::searchFoods);
  actions.onAddFood = forward(self, &Controller::addFood);
  actions.onAddManual = forward(self, &Controller::addManual);
  actions.onScanBarcode = [scan = options_.scanBarcode] {
    if (scan) scan();
  };
  actions.onBrowseBarcode = [browse = options_.scanBarcodeBrowse] {
    if (browse) browse();
  };
  actions.onToggleDisplay = forward(self, &Controller::toggleDisplay);
  actions.onDisplayChange = forward(self, &Controller::changeDisplay);
  return actions;
}

void Controller::toggleDisplay() {
  state.displayOpen = !state.displayOpen;
  redraw();
}

void Controller::changeDisplay(const std::string& key, bool on) {
  bool* flags[3] = {&state.showSavedMacros, &state.showMacroMass, &state.showEthanol};
  // An unknown key changes no flag. All three are written together because "today" is stored as
  // one object, and writing a single key would lose the other two.
  for (int i = 0; i < 3; ++i) {
    if (key == displayKeys[i]) *flags[i] = on;
  }
  if (options_.onEthanolChanged) options_.onEthanolChanged(state.showEthanol);
  if (auto* settings = options_.context->settings) {
    settings->set("today", {{displayKeys[0], state.showSavedMacros},
                            {displayKeys[1], state.showMacroMass},
                            {displayKeys[2], state.showEthanol}});
  }
  redraw();
}

void Controller::setImageError(const std::optional<std::string>& code) {
  state.failAction(code.value_or("image_save_failed"));
}

// Route, reset and teardown ------------------------------------------------------------------

void Controller::onRouteChange(const std::string& routeLeft, const std::string& routeEntered) {
  // Acts only on leaving the diary. Blank hand-entered forms go before the flush, so a pending
  // save does not carry them; removing them does not by itself mark the day as changed.
  if (routeLeft != "today" || routeEntered == "today") return;
  state.barcodeMerge.reset();
  state.displayOpen = false;
  if (auto day = state.day()) {
    std::erase_if(day->items, [](const ItemPtr& item) { return diary_state::isBlankManual(*item); });
  }
  flush();
}

void Controller::resetState() {
  state = DiaryState{};
  state.showSavedMacros = displayDefaults_[0];
  state.showMacroMass = displayDefaults_[1];
  state.showEthanol = displayDefaults_[2];
}

void Controller::cancelEditTimers() {
  engine::runtime().cancelTimer(autosaveTimer_);
  engine::runtime().cancelTimer(searchTimer_);
  cancelSimilar();
}

void Controller::reset() {
  // Waiters are answered and edits handed over first, while the day, its owner and the save marks
  // still exist. Raising `generation_` then makes earlier answers stale. Dropping `inFlight_` does
  // not lose a follow-up, because the answer's function in `sendDay()` holds the flight too.
  answerFlush(!hasUnsentEdits() && !state.saving);
  sendUnsentEdits();
  cancelEditTimers();
  ++generation_;
  load_.reset();
  refusedRevision_.reset();
  waitingSave_.reset();
  inFlight_.reset();
  resetState();
  owner_.reset();
  knownForms_.clear();
  lastSaveEmptyReplace_ = false;
  signedOut_ = false;
  lastFailure_.reset();
  dirty_ = false;
  ++editCounter_;
}

// Hands over edits as `reset()` does, but leaves the state as it is: `destroyed_` makes `alive()`
// false, which stops redraws and the handling of later save answers. The poll timer, which
// `reset()` keeps running, ends here. A second call does nothing.
void Controller::destroy() {
  if (destroyed_) return;
  answerFlush(!hasUnsentEdits() && !state.saving);
  sendUnsentEdits();
  cancelEditTimers();
  engine::runtime().cancelTimer(pollTimer_);
  destroyed_ = true;
}

}  // namespace zem::domains::nutrition::features::today::controller
