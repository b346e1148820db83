#pragma once
// Holds the diary of the active day: loads it, applies the user's edits, saves them (five
// seconds after the last change, at once after an add, a replacement, a merge or a delete),
// closes and reopens the day, searches foods, offers similar foods for hand-entered items,
// merges a scanned barcode into a personal food and follows changes made elsewhere through a
// revision poll. Only one save of the day is on the wire at a time; a save asked meanwhile waits
// for it, and one that failed waits for the autosave's retry. Edits not yet sent when the
// controller is reset or destroyed still go out, and no load replaces a day that holds them, but
// the reload after a revision conflict with a change made elsewhere. Edits a save met 401 with
// wait for the same user's next sign-in instead: no other session sends them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/nutrition/features/today/diary_state.hpp"
#include "domains/nutrition/service.hpp"
#include "engine/display.hpp"
#include "engine/timers.hpp"
#include "src/core/session_lifecycle.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/core/scroll_window.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::nutrition::features::today::controller {

using diary_state::DiaryState;
using diary_state::ItemPtr;
using service::Callback;
using service::RequestResult;

inline constexpr double autosaveDelayMs = 5000;
inline constexpr double resaveDelayMs = 500;
inline constexpr double retryDelayMs = 15000;
inline constexpr double searchDelayMs = 220;
inline constexpr double similarDelayMs = 280;
inline constexpr double deleteWindowMs = 2100;
inline constexpr double mergeWaitMs = 100;
inline constexpr double pollIntervalMs = 10000;
inline constexpr double flushLimitMs = 30000;

// Scroll offsets by route, shared with the domain; the controller writes "today".
using ScrollPositions = std::map<std::string, double>;
using Add = std::function<void(const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                               double y)>;

// What the domain's build context hands on to the diary.
struct DrawContext {
  ui::design::theme::ThemePtr theme;
  double width = 0;
  engine::Group* parent = nullptr;
  double contentHeight = 0;
  double viewportHeight = 0;
  Add add;
  std::optional<ui::core::scroll_window::Range> cards;  // the item cards to build; all when none
};

struct OverlayContext {
  ui::design::theme::ThemePtr theme;
  ui::core::responsive::Metrics metrics;
  engine::Group* root = nullptr;
  Add add;
  std::function<void()> markModal;
};

// The screen's callbacks.
struct DiaryActions {
  std::function<void()> onRetry, onToggleClosed;
  std::function<void(const ItemPtr& item, const std::string& key, const Json& value)> onItemChange;
  std::function<void(const ItemPtr& item, const Json& mass)> onMassChange;
  std::function<void(const ItemPtr& item)> onSaveManual;
  std::function<void(const ItemPtr& item, const Json& food)> onReplaceManual;
  std::function<void(const ItemPtr& item)> onDelete, onEditImage;
  std::function<void(const std::string& query)> onFoodSearch;
  std::function<void(const Json& food)> onAddFood;
  std::function<void()> onAddManual, onScanBarcode, onBrowseBarcode, onToggleDisplay;
  std::function<void(const std::string& key, bool on)> onDisplayChange;
  // A past day opened from the history; today's diary sets none of them.
  std::function<void()> onHistoryExit, onHistoryEdit, onHistoryDelete, onHistorySave, onHistoryCancel;
};

struct DiaryBuildContext : DrawContext {
  std::string baseUrl;
  std::function<std::string(const std::string& name)> uiImage;
  DiaryActions actions;
};

struct MergeCallbacks {
  // key "name_source", "macros_source" or "catalog_name_source"; value "personal" or "scanned"
  std::function<void(const std::string& key, const std::string& value)> option;
  std::function<void()> confirm, cancel;
};

// The diary screen and the merge dialog the controller draws with.
struct Screen {
  std::function<double(const DiaryState& state, double width, double viewportHeight)> height;
  std::function<double(const DiaryState& state, double width, int index)> itemOffset;
  std::function<bool(const diary_state::DiaryDay& day)> hasNutrition;
  std::function<void(const DiaryBuildContext& context, DiaryState& state)> build;
  std::function<void(const OverlayContext& context, diary_state::BarcodeMerge& merge, const MergeCallbacks& callbacks)>
      mergeDialog;
};

struct Options {
  core::app_context::AppContext* context = nullptr;  // required: settings, session, serverBaseUrl
  std::shared_ptr<service::Service> service;         // required
  std::function<void()> invalidate;                   // required
  std::function<void(const RequestResult& result)> unauthorized;
  std::function<bool()> isAlive;   // default: always
  std::function<bool()> isActive;  // the diary is on screen; default: never
  std::function<void(const ItemPtr& item)> editImage;
  std::shared_ptr<ScrollPositions> scrollPositions;  // required
  std::function<std::string(const std::string& name)> uiImage;  // required
  std::function<void(bool on)> onEthanolChanged;
  std::function<bool()> isReadOnly;  // the diary shown is another person's
  std::function<void()> scanBarcode, scanBarcodeBrowse;
  std::function<void()> onActivity;  // after every successful save of the day
  // Runs a background job now or once nothing holds it off; default: the polling coordinator.
  std::function<bool(const std::string& key, std::function<void()> job)> defer;
  Screen screen;
};

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  // `new`: raises "today controller requires <option>" for a missing required option, and
  // starts the revision poll.
  static std::shared_ptr<Controller> create(Options options);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  void prepare(Callback callback);
  double height(double width, double viewportHeight, const std::optional<ui::core::responsive::Metrics>& metrics);
  void build(const DrawContext& context);
  void overlay(const OverlayContext& context);
  void onRouteChange(const std::string& routeLeft, const std::string& routeEntered);
  // Sends the edits the autosave is waiting with now; the domain calls it when the app goes to
  // the background.
  void flush();
  // Sends the edits not yet sent at once and waits for their answers, and for a save already on
  // the wire; `done` hears exactly once, within 30 s, whether everything reached the service.
  void flushPendingEdits(std::function<void(bool allSent)> done);
  void reset();
  void destroy();
  void setImageError(const std::optional<std::string>& code);
  void addBarcodeFood(const std::optional<Json>& food, const Json& barcode);
  DiaryState& displayState() { return state; }
  // Edits the autosave or a waiting save has not sent yet.
  bool hasUnsentEdits() const;
  DiaryActions actions();

  // The actions, one by one.
  void retry();
  void toggleClosed();
  void changeItem(const ItemPtr& item, const std::string& key, const Json& value);
  void changeMass(const ItemPtr& item, const Json& mass);
  void saveManual(const ItemPtr& item);
  void replaceManual(const ItemPtr& item, const Json& food);
  void deleteItem(const ItemPtr& item);
  void searchFoods(const std::string& query);
  void addFood(const Json& food);
  void addManual();
  void toggleDisplay();
  void changeDisplay(const std::string& key, bool on);
  MergeCallbacks mergeCallbacks();

  DiaryState state;
  Screen screen;

 private:
  explicit Controller(Options options);

  struct LoadRun {
    std::uint64_t generation = 0;
    std::vector<Callback> callbacks;
    bool afterConflict = false;  // keeps the conflict's error line
  };
  // A save of the day asked while another one was on the wire.
  struct WaitingSave {
    bool deleteRule = false;  // empty-replace once no named item is left
    bool afterFailure = false;  // a save now that failed: it waits for the autosave's retry
    std::vector<Callback> callbacks;
  };
  // Edits still to go out after a reset, waiting for the revision of the save on the wire.
  struct DetachedSave {
    Json day;
    service::SaveOptions options;
  };
  struct InFlight {
    std::optional<DetachedSave> followUp;
  };
  // The edits a signed-out session could not send, kept for the next sign-in of the same user:
  // the day as edited, whether its save confirmed an empty day, and the forms the service may
  // hold of it.
  struct SignedOutEdits {
    std::int64_t userId = 0;
    Json day;
    bool deleteRule = false;
    std::vector<Json> knownForms;
  };
  // A caller of flushPendingEdits, answered by the first of the outcome and its time limit.
  struct FlushWait {
    std::function<void(bool allSent)> done;
    engine::TimerHandle limit = 0;
  };
  using SaveHandler = std::function<void(Controller& controller, RequestResult result, bool current)>;

  bool alive() const;
  void redraw();
  // A callback that runs only while this controller and its owner live.
  template <typename Fn>
  auto guarded(Fn fn);
  bool hasDay() const { return static_cast<bool>(state.day()); }
  bool reloadingAfterConflict() const { return load_ && load_->afterConflict; }

  void load(Callback callback, bool afterConflict);
  void finishLoad(const std::shared_ptr<LoadRun>& run, RequestResult result);
  void reloadAfterConflict(double refusedRevision);
  // The service's day holds only what this device wrote or read: the local day goes on top of it.
  bool keepOwnEdits(const RequestResult& result);
  void markDirty(double delayMs = autosaveDelayMs);
  void scheduleAutosave(double delayMs);
  void autosave(Callback callback);
  void saveNow(bool deleteRule, Callback callback);
  void startWaitingSave();
  // Puts a save, close or reopen of the day on the wire; the handler hears whether a reset came
  // in between (then it must leave the state alone).
  void sendDay(const std::function<void(Callback)>& send, SaveHandler handler);
  void sendSave(const diary_state::DayPtr& day, const service::SaveOptions& options, SaveHandler handler);
  // The day now shown is the service's: it is the one form known to be held.
  void rememberHeldDay();
  void sendUnsentEdits();
  // A save answered 401: nothing more goes out under this session, and the sign-in starts.
  void holdForSignIn(const RequestResult& result);
  // The held edits leave the day for the next sign-in; the day shown holds nothing unsent.
  void keepForSignIn();
  // After a load for the user who made them, the kept edits go on top of the service's day and
  // out, unless the day changed elsewhere meanwhile.
  void takeUpSignedOutEdits();
  // The flush's next step once a save or a reload answered: wait on, send again or answer.
  void sendForFlush();
  void settleFlush(bool lastOk);
  void answerFlush(bool allSent);
  service::SaveOptions saveOptions(bool emptyReplace = false) const;
  void adoptSavedDay(diary_state::DiaryDay& day, const RequestResult& result, bool withStatus);
  void appendItem(Json item);
  // A value typed for an item the day no longer holds (removed or replaced elsewhere meanwhile)
  // goes on no other item: the error line says so and shows the value, to be typed again.
  bool stillHeld(const ItemPtr& item, const Json& typed);
  // The item at the position becomes the food's, keeping the mass given and the section.
  void replaceAt(int position, const Json& food, const ItemPtr& previous, const Json& mass);
  std::string similarKey(const ItemPtr& item) const;
  void searchSimilar(const ItemPtr& item);
  void cancelSimilar();
  void attemptMerge(const std::shared_ptr<diary_state::BarcodeMerge>& merge);
  void finishMerge(const std::shared_ptr<diary_state::BarcodeMerge>& merge, const RequestResult& result);
  void pollRequest();
  void pollApply(const RequestResult& result, const diary_state::DayPtr& remembered, std::uint64_t generation);
  void pollRender(const RequestResult& result, std::uint64_t generation);
  // Alive, on screen, not reset since the poll began, and no edit or save it could overwrite.
  bool pollMayProceed(std::uint64_t generation) const;
  void mergePolledPayload(const std::optional<Json>& data);
  void resetState();
  void cancelEditTimers();

  Options options_;
  std::shared_ptr<core::session_lifecycle::SessionLifecycle> session_;
  bool dirty_ = false;
  std::uint64_t editCounter_ = 0;
  std::uint64_t generation_ = 0;  // advanced by reset: older answers change nothing
  bool destroyed_ = false;
  service::Subject editSubject_;
  bool displayDefaults_[3] = {false, false, false};
  std::shared_ptr<LoadRun> load_;
  // The revision of the save the service refused as a conflict, until a load of the day
  // succeeds: whichever load that is (the conflict's own, a retry, a return to the diary) may
  // keep the local edits.
  std::optional<double> refusedRevision_;
  std::optional<WaitingSave> waitingSave_;
  std::shared_ptr<InFlight> inFlight_;
  std::vector<std::shared_ptr<FlushWait>> flushWaits_;
  // Save forms of the day the service may hold, as far as this device knows: the day as last
  // loaded or confirmed, and every form sent since.
  std::vector<Json> knownForms_;
  // The last save sent confirmed empty-replace: a resend of the local day after a conflict with
  // this device's own save confirms it only then.
  bool lastSaveEmptyReplace_ = false;
  bool signedOut_ = false;  // a save met 401: the edits wait for a sign-in
  std::optional<SignedOutEdits> signedOutEdits_;
  std::uint64_t deletePress_ = 0;
  engine::TimerHandle autosaveTimer_ = 0, searchTimer_ = 0, pollTimer_ = 0;
  std::map<std::string, engine::TimerHandle> similarTimers_;
};

template <typename Fn>
auto Controller::guarded(Fn fn) {
  return [self = weak_from_this(), fn = std::move(fn)](auto&&... args) {
    auto controller = self.lock();
    if (controller && controller->alive()) fn(*controller, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace zem::domains::nutrition::features::today::controller
