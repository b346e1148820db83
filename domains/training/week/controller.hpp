#pragma once
// The state holder of the workout week. It loads the week, lets the user log sets offline first
// (memory and the draft file at once, the service 900 ms later, one set on the wire at a time),
// retries on the 15, 30, 60 s ladder, polls for changes made elsewhere while visible and idle,
// and carries the week's other writes (reserve shift, a target, the plan application) and the
// two ways out of a revision conflict. Its flush, retry and poll timers are its own one-shot
// engine timers, untouched by redraws. A generation guards every answer against a switch of
// person: an answer from before `prepare` or `destroy` changes nothing and still reaches its
// caller. It owns no drawing; it asks for one through the invalidate callback.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/week/draft_store.hpp"
#include "domains/training/week/model.hpp"
#include "domains/training/week/planning.hpp"
#include "domains/training/week/service.hpp"
#include "domains/training/week/variant_model.hpp"
#include "engine/json.hpp"
#include "engine/timers.hpp"
#include "src/core/session_lifecycle.hpp"
#include "src/util/memo.hpp"

namespace zem::domains::training::week::controller {

using service::Callback;
using service::RequestResult;

inline constexpr double editFlushMs = 900;
inline constexpr double confirmedFlushMs = 80;
inline constexpr double restoredFlushMs = 100;
inline constexpr double visibleFlushMs = 10;
inline constexpr double pollMs = 10000;
inline constexpr double retryDelaysMs[] = {15000, 30000, 60000};
// The progress merge waits for unsent sets this often, this long apart (about 10 s).
inline constexpr int pendingSetRounds = 100;
inline constexpr double pendingSetPauseMs = 100;

struct Options {
  Json trainingIndex;                // the training selected first; 1 when no number
  std::function<void()> onActivity;  // after each set the service confirms
  // A set save answered 401 (with the reply's code, else "unauthorized"): sending stops until the
  // next load, the edit stays.
  std::function<void(const std::string& code)> onUnauthorized;
  // The draft file; the documents directory's when absent.
  std::optional<draft_store::DraftStore> draftStore;
  // Who is signed in. The week and its edits belong to the person confirmed when their load
  // began, and go out only under that person's session; without one nothing is checked.
  std::shared_ptr<const core::session_lifecycle::SessionLifecycle> session;
};

// What a write of a week answers when the session is not the week owner's: nothing was sent.
inline constexpr const char* notOwnerCode = "unauthorized";

// What a target variant list answers: the list, or nothing with "started" or "unavailable";
// "no_history" may come with a list.
struct TargetVariants {
  std::optional<variant_model::VariantList> list;
  std::string code;
};

// A set logged on this device for a week the service has replaced since: its payload names no
// week, so it cannot go to the new one, and the page lists it for the user to enter again.
struct EarlierSet {
  Json exercise;  // the exercise's `name`, `capt` and `caption` as they were
  Json set;       // the set's values
};

// What the page may do with the week: edit it, only look (a coach's view), choose in a revision
// conflict, or welcome a person without a week (with or without a plan).
enum class State { loading, ready, readonly, noWeek, noPlan, conflict };
// What the footer says of the week's writes; `none` until a load has settled it.
enum class Sync { none, clean, saving, saved, offline, error, conflict };

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  static std::shared_ptr<Controller> create(service::WeekServicePtr service, Options options = {});
  ~Controller();

  State state() const { return state_; }
  Sync sync() const { return sync_; }
  // For pictures and fixtures that draw the page in a state without loading one.
  void holdState(State state) { state_ = state; }
  void holdSync(Sync sync) { sync_ = sync; }

  // Written only by the controller. Whoever changes `week` from outside it, in place or whole,
  // calls `weekChanged`: what the page keeps of the week is keyed by its revision.
  Json week;                      // null until a load finds a week
  Json firstWeekDraft;            // null unless the server proposed one with trainings
  Json config = Json::object();
  Json planningExercises = Json::object();
  Json trainer = Json::object();
  std::int64_t dataRev = 0;
  std::int64_t configRev = 0;
  std::int64_t trainingIndex = 1;
  std::string syncMessage;
  Json dirty = Json::object();  // dirty key -> {`base`, `mutation`}
  bool visible = true;
  // The last load failed and no week of this person was shown before it: the page shows the
  // load error. After one was, the week stays and the footer shows the failure.
  bool loadFailed = false;
  // The signed-in user's sets kept for earlier weeks, in week and position order.
  std::vector<EarlierSet> earlierSets;

  void setInvalidate(std::function<void()> fn);
  void prepare(Callback callback);
  // The selected training, or nullptr.
  const Json* training() const;
  // The names that progressed anywhere in the week, kept while the week's revision stays: the page
  // asks on every redraw, and working them out walks every set of the week.
  const model::ProgressedNames& progressedNames() const;
  // Moves on with every change of `week`; no two weeks, of this controller or another, share one,
  // so that what is kept by it never compares the week itself.
  std::uint64_t weekRevision() const { return weekRevision_; }
  // `week` was changed from outside the controller.
  void weekChanged();
  std::int64_t selectTraining(const Json& index);
  bool editSet(std::size_t exercise, std::size_t set, const Json& values);
  void fillExercise(std::size_t exercise, bool clear);
  void setRir(std::int64_t rir, Callback callback);
  TargetVariants targetVariants(std::size_t exercise) const;
  void setTarget(std::size_t exercise, const variant_model::Variant& variant, std::int64_t rir, Callback callback);
  void applyPlan(Callback callback);
  void discardAndReload(Callback callback);
  void acceptServer(Callback callback);
  // The thirteen progress-window values read from `config`: flags true only for true, 1 or "1";
  // a missing minimum 0.01, a missing maximum 0.025.
  Json progressWindow() const;
  // Saves the given values over the ones read now and adopts them; a coach is refused without a
  // request, and an answer after a newer load changes nothing.
  void saveProgressWindow(const Json& values, Callback callback);
  // The next week planned from the loaded week, else from the first-week draft; null with
  // neither. Changes nothing here.
  Json buildPlanningWeek(const planning::Choices& choices, bool merge) const;
  // The load variants of an exercise of a planned week (positions from 1), or "unavailable".
  TargetVariants planningVariants(const Json& planned, std::size_t training, std::size_t exercise) const;
  // Sends the unsent sets first (a conflict or sets still unsent after the wait refuse), then
  // merges the week into the progress history: uploaded for the user's own week, computed only
  // for a coach. On success `data` holds `summary`, `status`, `progress` and `saved`.
  void finalizeProgress(Callback callback);
  // Uploads the planned week ("pending_sets" while sets are unsent), then reloads the week on its
  // first training; the callback gets the upload's result after the reload.
  void applyPlanning(const Json& planned, bool merge, Callback callback);
  void sendMine(Callback callback);
  // The user has read the list of earlier weeks' sets: the list and the drafts it came from go.
  void dismissEarlierSets();
  bool hasDirty() const { return !dirty.empty() || inFlight_; }
  void setVisible(bool visible);
  void destroy();

  // One flush step: sends one waiting set when nothing blocks it.
  void flush();

 private:
  Controller(service::WeekServicePtr service, Options options);

  struct SetPosition {
    std::size_t training = 0, exercise = 0, set = 0;  // from 1
  };
  static std::optional<SetPosition> parseKey(const std::string& key);
  Json* setAt(const SetPosition& position);
  Json* exerciseAt(std::size_t training, std::size_t exercise);
  // The one road by which the controller puts a whole week in place: its revision moves on.
  void replaceWeek(Json fresh);
  std::string scope() const;
  draft_store::Owner owner() const;

  void finishLoad(std::uint64_t generation, std::optional<std::int64_t> loadedFor, const RequestResult& result);
  std::optional<std::int64_t> signedInUser() const;
  // The session is the week owner's: only then does anything of the week go to the service.
  bool ownersSession() const;
  void fetchReference(std::uint64_t generation);
  void writeDraft();
  // Removes the draft of the loaded week of the person viewed; every other draft stays.
  void clearOwnDraft();
  void collectEarlierSets();
  void scheduleFlush(double delayMs);
  // The retry ladder's next rung; when it fires, the sets held back go out again too.
  void scheduleRetry();
  // A waiting set the flush may send now: none of those the service refused until the retry.
  std::optional<std::string> nextToSend() const;
  // After an answer: the next set goes out soon, else the footer says what holds the rest.
  void settleSync();
  void schedulePoll();
  void poll();
  void sendSet(const std::string& key, const SetPosition& position);
  void finishSetSave(const std::string& key, const std::string& sentSignature, RequestResult result);
  void enterConflict(std::string message = {});
  // A week write that failed for good: the service's message, if it has one to show, on the footer.
  void showFailure(const RequestResult& result);
  void waitForSets(int round, Callback callback);
  void mergeProgress(Callback callback);
  void invalidate() const;
  // The generation-guarded continuation of a request: dropped with the controller, and under a
  // newer generation it only reaches the caller.
  template <typename Fn>
  Callback guarded(Fn apply, Callback callback = nullptr);

  service::WeekServicePtr service_;
  Options options_;
  State state_ = State::loading;
  Sync sync_ = Sync::none;
  draft_store::DraftStore draft_;
  std::function<void()> invalidate_;
  std::uint64_t generation_ = 0;
  bool inFlight_ = false;
  bool reserveUpdate_ = false;
  bool unauthorized_ = false;  // a 401 stopped sending until the next load
  // A load showed a week of the person viewed (until `destroy`), and the week state before the
  // latest load began: a failed reload returns to it.
  bool weekShown_ = false;
  State shownState_ = State::loading;
  // The person confirmed when the load that showed the week began: the owner of the week, of its
  // edits and of every write made from it.
  std::optional<std::int64_t> owner_;
  // Dirty keys the service refused, with its message: they wait for the retry timer or an edit.
  std::map<std::string, std::string> heldBack_;
  std::vector<std::string> earlierWeeks_;  // the week keys `earlierSets` came from
  int retryStep_ = 1;
  engine::TimerHandle flushTimer_ = 0, retryTimer_ = 0, pollTimer_ = 0;
  std::uint64_t weekRevision_;
  mutable util::Memo<model::ProgressedNames, std::uint64_t> progressed_;
};

using ControllerPtr = std::shared_ptr<Controller>;

// What a set save's answer asks of the controller: only the conflict codes stop the sending; a
// 401 waits for the next sign-in; every other failure is tried again on the retry ladder. A set
// the service refused (a 4xx but for 401, 408 and 429) waits there alone: the other sets go on.
enum class SetAnswer { confirmed, conflict, unauthorized, refused, retry };
SetAnswer classifySetAnswer(const RequestResult& result);

template <typename Fn>
Callback Controller::guarded(Fn apply, Callback callback) {
  return [self = weak_from_this(), generation = generation_, apply = std::move(apply),
          callback = std::move(callback)](RequestResult result) mutable {
    auto controller = self.lock();
    if (controller && controller->generation_ == generation) apply(*controller, result);
    if (callback) callback(std::move(result));
  };
}

}  // namespace zem::domains::training::week::controller
