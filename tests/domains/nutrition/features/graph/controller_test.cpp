// The nutrition chart controller over the nutrition service and scripted HTTP: joined loads,
// replies a period change overtook, the written setting and the calendar range of the period.
#include "domains/nutrition/features/graph/controller.hpp"

#include "engine/error.hpp"
#include "src/core/local_settings.hpp"
#include "tests/domains/nutrition/nutrition_fixture.hpp"

namespace zem::domains::nutrition::features::graph::testing {
namespace {

using nutrition::testing::NutritionFixture;
using engine::headless::ScriptedReply;

// A success body with a period and no points. Its start date, 2025-12-03, is the value the tests
// look for in the state to tell whether a reply was stored.
const Json reply = {{"ok", true}, {"period", {{"start", "2025-12-03"}, {"end", "2026-01-01"}}}, {"points", Json::array()}};

// One controller over a shared state and a real nutrition service whose HTTP replies the test
// hands out by index. Redraws and answered callbacks go into the same `events` list, so a test can
// compare their order as well as their number. Clearing `alive` plays an owner that has gone away.
struct GraphControllerTest : NutritionFixture {
  core::local_settings::LocalSettings store;
  std::shared_ptr<graph_state::GraphState> state = std::make_shared<graph_state::GraphState>();
  std::shared_ptr<service::Service> nutrition = std::make_shared<service::Service>(*context);
  std::vector<std::string> events;
  bool alive = true;
  std::shared_ptr<controller::Controller> graph;

  // The settings table is configured and put into the context before the controller is created, so
  // what the controller writes can be read back from `store`. The controller's lambdas capture the
  // fixture itself and therefore see later changes of `alive`.
  GraphControllerTest() {
    store.configure({.appId = "trainer", .defaults = {{"nutritionGraph", Json::object()}}, .openTables = {"nutritionGraph"}});
    context->settings = &store;
    graph = controller::Controller::create(*context, {.state = state,
                                                      .service = nutrition,
                                                      .invalidate = [this] { events.push_back("redraw"); },
                                                      .isAlive = [this] { return alive; }});
  }
  // Turns a reply into one string: the name, then `:ok` or the error code, then `:cached` if the
  // result says so. A request named "ready" that is answered from held data gives
  // "ready:ok:cached".
  controller::Callback record(const std::string& name) {
    return [this, name](net::RequestResult result) {
      events.push_back(name + (result.ok ? ":ok" : ":" + result.code) + (result.cached ? ":cached" : ""));
    };
  }
  // The index counts requests in the order they were sent, from 0, and `at` throws if that request
  // was never made. The flush delivers the reply, so state and events can be checked right after
  // the call.
  void answer(std::size_t index, const Json& body, int status = 200) {
    http.answer(http.requests().at(index).id, ScriptedReply{status, body.dump()});
    headless.flush();
  }
};

// The third call has no callback, so three calls yield one request and two events. A redraw is
// left out because answered callers are expected to redraw themselves.
TEST_F(GraphControllerTest, LoadsAskedMeanwhileJoinOneRequestAndAreAnsweredInOrder) {
  graph->load(record("first"));
  graph->prepare(record("prepare"));
  graph->load();
  ASSERT_EQ(http.requests().size(), 1u);
  EXPECT_EQ(http.last().url, zem::testing::baseUrl + "/graph_nutrition_api.php");
  EXPECT_EQ(state->status, LoadStatus::loading);
  answer(0, reply);
  EXPECT_EQ(events, (std::vector<std::string>{"first:ok", "prepare:ok"})) << "callers answered, no redraw";
  EXPECT_EQ(state->status, LoadStatus::ready);
  EXPECT_EQ((*state->data)["period"]["start"], "2025-12-03");

  // With data ready, `prepare` answers before it returns and sends nothing, as the unchanged
  // request count shows. `load` goes to the server again even then, which is why the next answer
  // has index 1.
  events.clear();
  graph->prepare(record("ready"));
  EXPECT_EQ(events, (std::vector<std::string>{"ready:ok:cached"}));
  EXPECT_EQ(http.requests().size(), 1u);

  graph->load();
  answer(1, {{"ok", false}, {"code", "server_error"}}, 500);
  EXPECT_EQ(events.back(), "redraw") << "a load without callers redraws";
  EXPECT_EQ(state->status, LoadStatus::error);
  EXPECT_EQ(state->code, "server_error");
  EXPECT_EQ((*state->data)["period"]["start"], "2025-12-03") << "earlier data kept";

  graph->load();
  http.answer(http.requests().at(2).id, ScriptedReply{200, ""});
  headless.flush();
  EXPECT_EQ(state->status, LoadStatus::ready);
  EXPECT_EQ(*state->data, Json::object()) << "a reply without a body is an empty record";
  EXPECT_EQ(state->code, "server_error") << "a success leaves the code";
}

// Checks which load may write to the state. A superseded reply still answers its caller, so nobody
// is left waiting, but status and data stay as the newer action set them.
TEST_F(GraphControllerTest, AReplyAfterAPeriodChangeOrAResetChangesNothingButIsAnswered) {
  graph->load(record("old"));
  // The change puts the status back to idle and redraws at once, while request 0 is still on the
  // wire. Its later answer adds "old:ok" and no second redraw.
  graph->setPeriod("90");
  EXPECT_EQ(state->period, 90);
  EXPECT_EQ(state->status, LoadStatus::idle);
  EXPECT_EQ(events, (std::vector<std::string>{"redraw"}));
  answer(0, reply);
  EXPECT_EQ(events, (std::vector<std::string>{"redraw", "old:ok"}));
  EXPECT_EQ(state->status, LoadStatus::idle);
  EXPECT_FALSE(state->data);

  graph->load(record("new"));
  *state = graph_state::initial(Json::object());  // the domain's reset meanwhile
  // The reset made the state idle again, so this load sends request 2 instead of joining request
  // 1. Answering 1 then leaves the status at loading, and only 2 makes it ready.
  graph->load();
  answer(1, reply);
  EXPECT_EQ(events.back(), "new:ok");
  EXPECT_EQ(state->status, LoadStatus::loading) << "only the latest load lands";
  answer(2, reply);
  EXPECT_EQ(state->status, LoadStatus::ready);

  // The last "redraw" comes from the load without a callback that request 2 answered. Had the
  // "late" reply been delivered, "late:x" would stand at the end and the status would be error.
  alive = false;
  graph->load(record("late"));
  answer(3, {{"ok", false}, {"code", "x"}}, 500);
  EXPECT_EQ(events.back(), "redraw") << "a reply after the owner is gone is dropped";
  EXPECT_EQ(state->status, LoadStatus::loading);
}

TEST_F(GraphControllerTest, PeriodAndSeriesAreWrittenWholeAndASeriesChangeSendsNothing) {
  struct Case {
    Json days;
    double period;
    const char* why;
  } cases[] = {
      {"90", 90, "numeric text"},
      {7, 7, "a number"},
      {"ninety", 30, "not a number falls back on 30"},
      {Json(), 30, "nothing falls back on 30"},
  };
  // State and stored record are compared after each change. The last case leaves the period at 30,
  // which the whole-record check below relies on.
  for (const Case& c : cases) {
    graph->setPeriod(c.days);
    EXPECT_EQ(state->period, c.period) << c.why;
    EXPECT_EQ(store.get("nutritionGraph")["period"], c.period) << c.why;
  }
  // Switching one series writes all four flags together with the period, so the stored record can
  // be read without merging it with defaults. Five redraws are four period changes plus this one.
  graph->setVisible("fat", true);
  EXPECT_EQ(state->visible, (Json{{"calories", true}, {"protein", true}, {"fat", true}, {"carb", false}}));
  EXPECT_EQ(store.get("nutritionGraph"), (Json{{"period", 30}, {"visible", state->visible}}));
  EXPECT_TRUE(http.requests().empty());
  EXPECT_EQ(events.size(), 5u) << "each change redraws";
}

// Stored text "7" is read as the number 7, and a stored `visible` object is taken as it is,
// without the missing keys being filled in. Anything that is not an object gives the defaults,
// where fat is off.
TEST_F(GraphControllerTest, InitialStateReadsTheStoredRecordOrTheDefaults) {
  const auto stored = graph_state::initial({{"period", "7"}, {"visible", {{"carb", true}}}});
  EXPECT_EQ(stored.period, 7);
  EXPECT_EQ(stored.visible, (Json{{"carb", true}}));
  EXPECT_TRUE(graph_state::shown(stored, "calories")) << "a missing key counts as shown";
  const auto fallback = graph_state::initial("garbage");
  EXPECT_EQ(fallback.period, 30);
  EXPECT_FALSE(graph_state::shown(fallback, "fat"));
}

// The three calls leave out the state, the service and the redraw callback in turn.
TEST_F(GraphControllerTest, MissingRequiredOptionsRaise) {
  EXPECT_THROW(controller::Controller::create(*context, {.service = nutrition, .invalidate = [] {}}), Error);
  EXPECT_THROW(controller::Controller::create(*context, {.state = state, .invalidate = [] {}}), Error);
  EXPECT_THROW(controller::Controller::create(*context, {.state = state, .service = nutrition}), Error);
}

// The calendar range across the spring change of a zone that moves its clocks at midnight, so a
// period counted in seconds would land a day early.
TEST_F(GraphControllerTest, RangeCountsCalendarDaysAcrossADaylightSavingChange) {
  // In this zone standard time is UTC-4 and summer time UTC-3. Summer starts at 24:00 on the first
  // Saturday of September, so in 2026 the clock jumps from the end of 5 September to 01:00 on the
  // 6th, and that day has no midnight.
  setenv("TZ", "CHILE+4CHILEDST+3,M9.1.6/24,M4.1.6/24", 1);
  tzset();
  struct Case {
    std::int64_t wallMs;
    double period;
    std::pair<std::string, std::string> range;
    const char* why;
  } cases[] = {
      // 2026-09-12 00:30 summer time; six times 86400 s earlier is 2026-09-05 23:30 winter time.
      {1789183800000, 7, {"2026-09-06", "2026-09-12"}, "seven days back over the change"},
      {1789183800000, 1, {"2026-09-12", "2026-09-12"}, "one day is today twice"},
      {1767225600000, 365, {"2025-01-01", "2025-12-31"}, "a year back"},
      {1767225600000, 1e300, {"0001-01-01", "2025-12-31"}, "no overflow"},
      {1767225600000, -1e300, {"9999-12-31", "2025-12-31"}, "nor below"},
  };
  // A period includes today, so 7 days back from 12 September start on the 6th. The instant
  // 1767225600000 is midnight UTC on 1 January 2026 but 21:00 on 31 December here, hence the end
  // date 2025-12-31. Huge periods stop at year 1 or year 9999.
  for (const Case& c : cases) {
    headless.clock().wallStartMs = c.wallMs;
    EXPECT_EQ(controller::rangeOf(c.period), c.range) << c.why;
  }
  // The zone belongs to the whole process, so it is set to UTC for the tests that run afterwards.
  // `tzset` is needed for the C library to take up the changed variable.
  setenv("TZ", "UTC", 1);
  tzset();
}

}  // namespace
}  // namespace zem::domains::nutrition::features::graph::testing
