/*
 * Lets a test drive a today controller with no network behind it. The controller's service calls
 * land in a queue, the test answers them by operation name, and the stored callback carries the
 * result back into the controller. Small builders make the results and day payloads for those
 * answers. The fixture sets up the shared settings and polling coordinator before it creates the
 * controller, and destroys the controller before it drops unanswered calls. A test normally starts
 * with loaded(), then edits, moves the clock and answers what was sent.
 */
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "domains/nutrition/features/today/controller.hpp"
#include "src/core/local_settings.hpp"
#include "src/core/polling_coordinator.hpp"
#include "src/core/session_lifecycle.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/nutrition/nutrition_fixture.hpp"

namespace zem::domains::nutrition::features::today::testing {

using controller::Controller;
using diary_state::ItemPtr;
using service::Callback;
using service::RequestResult;

// One call the controller made, answered by the test.
struct Call {
  std::string operation;
  Json body;  // the day, item or query it was made with
  // Filled by saveDay alone; for other operations it keeps its defaults. Tests read emptyReplace
  // here.
  service::SaveOptions options;
  // Filled by mergeBarcodeFood alone.
  service::MergeSources sources;
  Callback callback;
};

// Records every call and answers nothing until the test does.
class FakeService : public service::Service {
 public:
  using Service::Service;

  void loadToday(Callback callback) override { record("loadToday", nullptr, std::move(callback)); }
  void loadRevision(const std::string& date, Callback callback) override { record("loadRevision", date, std::move(callback)); }
  void loadDate(const std::string& date, Callback callback) override { record("loadDate", date, std::move(callback)); }
  // The history's calls; an edit call's body holds its date or day and its owner token.
  void loadHistory(const std::string& month, Callback callback) override {
    record("loadHistory", month, std::move(callback));
  }
  void deleteHistoryDay(const Json& day, Callback callback) override {
    record("deleteHistoryDay", day, std::move(callback));
  }
  void startHistoryEdit(const std::string& date, const std::string& proof, const std::string& token,
                        Callback callback) override {
    record("startHistoryEdit", {{"date", date}, {"proof", proof}, {"token", token}}, std::move(callback));
  }
  void saveHistoryWorking(const Json& day, const std::string& token, Callback callback) override {
    record("saveHistoryWorking", {{"day", day}, {"token", token}}, std::move(callback));
  }
  void commitHistoryEdit(const Json& day, const std::string& token, Callback callback) override {
    record("commitHistoryEdit", {{"day", day}, {"token", token}}, std::move(callback));
  }
  void cancelHistoryEdit(const std::string& date, const std::string& token, Callback callback) override {
    record("cancelHistoryEdit", {{"date", date}, {"token", token}}, std::move(callback));
  }
  void captchaChallenge(Callback callback) override { record("captchaChallenge", nullptr, std::move(callback)); }
  void captchaVerify(const std::string& challenge, const std::string& choice, Callback callback) override {
    record("captchaVerify", {{"challenge", challenge}, {"choice", choice}}, std::move(callback));
  }
  void saveDay(const Json& day, Callback callback, const service::SaveOptions& options) override {
    // The call is already queued here; record() hands back a reference to the queued entry, so the
    // options are written in place.
    record("saveDay", day, std::move(callback)).options = options;
  }
  void closeDay(const Json& day, Callback callback) override { record("closeDay", day, std::move(callback)); }
  void reopenDay(const Json& day, Callback callback) override { record("reopenDay", day, std::move(callback)); }
  void searchFoods(const std::string& query, Callback callback) override { record("searchFoods", query, std::move(callback)); }
  engine::RequestId lookupBarcode(const Json& code, Callback callback) override {
    record("lookupBarcode", code, std::move(callback));
    // Each lookup gets the same id, so tests tell lookups apart by operation and body, not by id.
    return 0;
  }
  void searchSimilar(const Json& item, Callback callback) override { record("searchSimilar", item, std::move(callback)); }
  void saveManualFood(const Json& item, Callback callback) override { record("saveManualFood", item, std::move(callback)); }
  void mergeBarcodeFood(const Json& item, const Json& food, const service::MergeSources& sources,
                        Callback callback) override {
    record("mergeBarcodeFood", {{"item", item}, {"food", food}}, std::move(callback)).sources = sources;
  }

  // Calls not answered yet, oldest first.
  std::deque<Call> pending;
  // Operation names in the order made. Answering a call or clearing pending leaves this list
  // alone, so a test that counts per case has to clear it too.
  std::vector<std::string> made;

  // Counts answered calls as well: after one loadToday has been made and answered, the count is
  // still 1 while isPending() says false.
  std::size_t count(const std::string& operation) const {
    return static_cast<std::size_t>(std::count(made.begin(), made.end(), operation));
  }
  bool isPending(const std::string& operation) const {
    return std::any_of(pending.begin(), pending.end(), [&](const Call& call) { return call.operation == operation; });
  }
  // The oldest pending call of the operation; the test fails when there is none.
  Call take(const std::string& operation) {
    // Searches from the front, so two pending saves are taken in the order they were sent.
    auto it = std::find_if(pending.begin(), pending.end(), [&](const Call& call) { return call.operation == operation; });
    if (it == pending.end()) {
      // This failure does not stop the test: it goes on with a Call whose body is null and whose
      // callback is empty.
      ADD_FAILURE() << "no pending " << operation;
      return {};
    }
    // Moved out before the erase, which destroys the queued entry.
    Call call = std::move(*it);
    pending.erase(it);
    return call;
  }
  void answer(const std::string& operation, const RequestResult& result) {
    // The call leaves the queue before its callback runs. A callback that sends the same operation
    // again therefore queues a new entry for the next answer: saveDay answered with revision 8 may
    // send a second saveDay, which is then answered with 9.
    Call call = take(operation);
    if (call.callback) call.callback(result);
  }

 private:
  Call& record(const std::string& operation, const Json& body, Callback callback) {
    made.push_back(operation);
    // Positional: operation, body, options, sources, callback. A field added to Call in between
    // shifts these values.
    pending.push_back({operation, body, {}, {}, std::move(callback)});
    // Valid only until the entry is taken or the queue cleared, so callers use it at once.
    return pending.back();
  }
};

inline RequestResult ok(const Json& data = Json::object()) {
  RequestResult result;
  result.ok = true;
  result.status = 200;
  result.data = data;
  return result;
}

// Puts the code in three places, as code, message and data["code"]. Tests pass status 0 for
// network errors and timeouts.
inline RequestResult failed(int status, const std::string& code) {
  RequestResult result;
  result.status = status;
  result.code = code;
  result.message = code;
  result.data = Json{{"code", code}};
  return result;
}

// The food id follows from the item id, so item(4, "Egg") refers to food 40 and items with
// different ids refer to different foods.
inline Json item(int id, const std::string& name, double mass = 100) {
  return {{"id", id}, {"source_code", "food"}, {"name", name}, {"mass_g", mass}, {"protein_g_100", 10},
          {"source_food_id", id * 10}};
}

// The clock's active date is the same as the day's own date, so the payload describes the current
// day. Tests that save on top of the default revision 7 answer with 8.
inline Json payload(const std::vector<Json>& items, int revision = 7, const std::string& date = "2026-01-01") {
  return {{"day", {{"log_date", date}, {"revision", revision}, {"status_code", "draft"}, {"items", Json(items)}}},
          {"day_clock", {{"active_log_date", date}}}};
}

// A today controller over a fake service, on the virtual clock.
struct TodayFixture : nutrition::testing::NutritionFixture {
  std::shared_ptr<FakeService> service;
  std::shared_ptr<Controller> today;
  // Handed to each controller that options() configures, so one created later in the same test
  // shares the same positions.
  std::shared_ptr<controller::ScrollPositions> scroll = std::make_shared<controller::ScrollPositions>();
  std::shared_ptr<core::session_lifecycle::SessionLifecycle> session =
      std::make_shared<core::session_lifecycle::SessionLifecycle>();
  int redraws = 0;
  bool active = true;
  // Read through a callback, as active is, so a change in mid-test shows the next time the
  // controller asks.
  bool ownerAlive = true;
  std::vector<RequestResult> unauthorized;
  int activity = 0;

  TodayFixture() {
    core::local_settings::instance().configure(
        {.appId = "trainer",
         .defaults = {{"today", {{"showSavedMacros", false}, {"showMacroMass", false}, {"showEthanol", false}}},
                      {"nutritionWelcomeSeen", false}}});
    // The coordinator is one instance for the whole process, so its state would otherwise carry
    // over between tests.
    core::polling_coordinator::instance().resetInteractions();
    core::polling_coordinator::instance().setActive(true);
    // Settings and session go into the context before the service and the controller are built
    // from it.
    context->settings = &core::local_settings::instance();
    context->session = session;
    service = std::make_shared<FakeService>(*context);
    today = Controller::create(options());
  }
  ~TodayFixture() override {
    // Needs a controller: a test that lets go of today must create another before it ends.
    today->destroy();
    // Unanswered calls keep their callbacks, which hold the service they were sent through.
    service->pending.clear();
    core::polling_coordinator::instance().resetInteractions();
  }

  // The callbacks capture this fixture, so a controller made with them must not call them after
  // the fixture is gone.
  controller::Options options() {
    controller::Options options;
    options.context = context.get();
    options.service = service;
    options.invalidate = [this] { ++redraws; };
    options.unauthorized = [this](const RequestResult& result) { unauthorized.push_back(result); };
    options.isAlive = [this] { return ownerAlive; };
    options.isActive = [this] { return active; };
    options.scrollPositions = scroll;
    options.uiImage = [](const std::string& name) { return "assets/common/images/ui/" + name + ".png"; };
    options.onActivity = [this] { ++activity; };
    return options;
  }

  diary_state::DiaryState& state() { return today->state; }
  // Dereferences unchecked, so a day has to be loaded first.
  diary_state::DiaryDay& day() { return *today->state.day(); }
  // Positions count from 1: itemAt(2) is items.at(1).
  ItemPtr itemAt(std::size_t position) { return day().items.at(position - 1); }

  // A ready day with the given items.
  void loaded(const std::vector<Json>& items, int revision = 7) {
    // Between cases call today->reset() first: with unsent edits prepare() can answer from the day
    // it holds, and then no loadToday is pending to answer.
    today->prepare(nullptr);
    service->answer("loadToday", ok(payload(items, revision)));
    // A failed ASSERT here returns from loaded() only; the calling test carries on.
    ASSERT_EQ(state().status, LoadStatus::ready);
  }

  // Draws the diary into the host as the shell does, 360 wide: its height, then its build. Answers
  // the height.
  double drawInto(ui::core::screen_host::ScreenHost& host) {
    // Measured first because build() takes the result as contentHeight. Both calls must use the
    // same 360 and 780. The host is not cleared here, so a caller that redraws clears it
    // beforehand.
    const double height = today->height(360, 780, std::nullopt);
    today->build({.theme = ui::design::theme::get("light", nullptr, -1),
                  .width = 360,
                  .parent = host.root().get(),
                  .contentHeight = height,
                  .viewportHeight = 780,
                  .add = [&host](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                                 double y) { host.add(component, parent, x, y); }});
    return height;
  }
};

}  // namespace zem::domains::nutrition::features::today::testing
