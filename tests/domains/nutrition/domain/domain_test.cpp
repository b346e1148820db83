/*
 * Drives a nutrition domain from the shell's side and checks where each call ends up: in a
 * recording controller, in a pending service request or in a shared state record. Calls go in
 * through `record`, while `domain` reaches the state behind it. Service requests wait until
 * service->answer replies, time passes through headless.advance, and loads put off by a build sit
 * in `deferred` until a test runs them. A test that uses the fixture's own record calls attached()
 * first; one that creates a second domain also destroys it.
 */
#include <gtest/gtest.h>

#include "apps/trainer/local_settings.hpp"
#include "engine/error.hpp"

#include "tests/domains/nutrition/domain/domain_fixture.hpp"

namespace zem::domains::nutrition::domain::testing {
namespace {

using features::history::history_state::Captcha;
using features::today::diary_state::DiaryState;

struct NutritionDomainTest : DomainFixture {};

// Three kinds of evidence are used: today and history leave a named request pending in the
// service, the other four routes leave "prepare" as the last call of their recording controller.
// Preparing a route also makes it the current one.
TEST_F(NutritionDomainTest, EachRouteLoadsThroughItsOwnController) {
  attached();
  const struct {
    const char* route;
    std::function<bool()> asked;
    const char* shows;
  } rows[] = {
      {"today", [&] { return service->isPending("loadToday"); }, "the diary loads the day"},
      {"foods", [&] { return foods->calls.back() == "prepare"; }, "the library prepares"},
      {"settings", [&] { return settingsController->calls.back() == "prepare"; }, "the settings prepare"},
      {"history", [&] { return service->isPending("loadHistory"); }, "the history loads its month"},
      {"collections", [&] { return collections->calls.back() == "prepare"; }, "the collections prepare"},
      {"graph", [&] { return graph->calls.back() == "prepare"; }, "the chart prepares"},
  };
  // Each row is checked right after its own prepareRoute, because calls.back() sees the latest
  // call only.
  for (const auto& row : rows) {
    record->prepareRoute(row.route, [](const shell::LoadResult&) {});
    EXPECT_TRUE(row.asked()) << row.shows;
    EXPECT_EQ(domain->route, row.route);
  }
}

// A refresh reaches the controllers under two names: foods and settings get "refresh", collections
// and graph get a plain "load".
TEST_F(NutritionDomainTest, RefreshAsksEachRoutesReload) {
  attached();
  record->refreshRoute("foods", [](const shell::LoadResult&) {});
  record->refreshRoute("settings", [](const shell::LoadResult&) {});
  record->refreshRoute("collections", [](const shell::LoadResult&) {});
  record->refreshRoute("graph", [](const shell::LoadResult&) {});
  EXPECT_EQ(foods->calls.back(), "refresh");
  EXPECT_EQ(settingsController->calls.back(), "refresh");
  EXPECT_EQ(collections->calls.back(), "load");
  EXPECT_EQ(graph->calls.back(), "load");
  // The history's refresh loads the month again even when it is ready.
  domain->historyState->status = features::history::history_state::LoadStatus::ready;
  record->refreshRoute("history", [](const shell::LoadResult&) {});
  EXPECT_TRUE(service->isPending("loadHistory"));
}

// An unknown route is harmless to load but not to draw. Both load calls answer before they return,
// which is why the two locals can be read straight away, while height and build throw an error
// that names the route.
TEST_F(NutritionDomainTest, AnUnknownRouteAnswersCachedAndCannotBeDrawn) {
  attached();
  shell::LoadResult prepared, refreshed;
  record->prepareRoute("nowhere", [&](const shell::LoadResult& result) { prepared = result; });
  record->refreshRoute("nowhere", [&](const shell::LoadResult& result) { refreshed = result; });
  EXPECT_TRUE(prepared.ok && prepared.cached);
  EXPECT_TRUE(refreshed.ok && refreshed.cached);
  EXPECT_TRUE(record->canRefresh("nowhere"));
  // The failure inside the try block is needed: if height returned normally, the catch would be
  // skipped and the test would pass without checking anything. Catching by hand also lets the
  // message be compared.
  try {
    record->height("nowhere", 360, 700, portrait());
    ADD_FAILURE() << "height raised nothing";
  } catch (const zem::Error& error) {
    EXPECT_STREQ(error.what(), "No nutrition screen height for route nowhere");
  }
  try {
    record->build(buildContext("nowhere"));
    ADD_FAILURE() << "build raised nothing";
  } catch (const zem::Error& error) {
    EXPECT_STREQ(error.what(), "No nutrition renderer for route nowhere");
  }
}

// A build must not load while it is still drawing. It only queues the load, so the count stays 0
// after two builds and rises once the queued work is run by hand.
TEST_F(NutritionDomainTest, DrawingAnIdleRouteStartsItsLoadOneMillisecondLater) {
  attached();
  record->build(buildContext("collections"));
  record->build(buildContext("graph"));
  ASSERT_EQ(deferred.size(), 2u);
  EXPECT_EQ(collections->loadsWithoutCallback, 0);
  for (auto& run : deferred) run();
  EXPECT_EQ(collections->loadsWithoutCallback, 1);
  EXPECT_EQ(graph->loadsWithoutCallback, 1);

  // Emptied first, so that the next checks count only what the following builds queue.
  deferred.clear();
  domain->collectionsState->status = "ready";
  record->build(buildContext("collections"));
  EXPECT_TRUE(deferred.empty()) << "a ready route loads nothing";

  // The history has no recording controller here; its load shows up as a pending service request
  // instead.
  record->build(buildContext("history"));
  ASSERT_EQ(deferred.size(), 1u);
  deferred.front()();
  EXPECT_TRUE(service->isPending("loadHistory"));
}

// The refusal starts with the edit itself, before any request exists, and ends once the save has
// been answered.
TEST_F(NutritionDomainTest, TodayCannotRefreshWhileEditsWaitToBeSent) {
  attached();
  todayReady({features::today::testing::item(1, "Oat")});
  EXPECT_TRUE(record->canRefresh("today"));
  domain->today->changeMass(domain->today->state.day()->items.front(), 55);
  EXPECT_FALSE(record->canRefresh("today")) << "a refresh would drop the unsent edit";
  // Lets the autosave delay run out so that the save is sent; before that there is no saveDay
  // request to answer.
  headless.advance(features::today::controller::autosaveDelayMs);
  service->answer("saveDay", ok(features::today::testing::payload({features::today::testing::item(1, "Oat", 55)}, 8)));
  EXPECT_TRUE(record->canRefresh("today"));
}

// Unlike the autosave test, the clock is never advanced here: the flush itself sends the save at
// once. Its callback must wait for the server's answer, since the shell is told whether everything
// was sent.
TEST_F(NutritionDomainTest, PendingDiaryEditsAreSentWhenTheShellAsks) {
  attached();
  todayReady({features::today::testing::item(1, "Oat")});
  domain->today->changeMass(domain->today->state.day()->items.front(), 55);
  // A list rather than a single flag, so that a second call of the callback would fail the final
  // comparison too.
  std::vector<bool> answers;
  record->flushPendingEdits([&](bool allSent) { answers.push_back(allSent); });
  EXPECT_TRUE(answers.empty());
  service->answer("saveDay", ok(features::today::testing::payload({features::today::testing::item(1, "Oat", 55)}, 8)));
  EXPECT_EQ(answers, std::vector<bool>{true});
}

// The library can be refreshed only when it is loaded, shows its list and has no changes. Each
// refused row breaks one of these conditions and keeps the other two, so a lost condition fails
// under its own label.
TEST_F(NutritionDomainTest, RefreshRulesOfTheLibraryRoutes) {
  attached();
  const struct {
    domain_controllers::FoodsState foods;
    bool can;
    const char* shows;
  } rows[] = {
      {{"ready", "list"}, true, "a ready list"},
      {{"ready", "food"}, false, "an open editor"},
      {{"ready", "list", false, false, true}, false, "a changed list"},
      {{"idle", "list"}, false, "not loaded"},
  };
  for (const auto& row : rows) {
    foods->foodsState = row.foods;
    EXPECT_EQ(record->canRefresh("foods"), row.can) << row.shows;
  }
  // A "ready" status is not enough for the settings either: the one flag set here turns the
  // refresh down.
  settingsController->settingsState = {"ready", false, false, false, true};
  EXPECT_FALSE(record->canRefresh("settings"));
  domain->historyState->status = features::history::history_state::LoadStatus::ready;
  EXPECT_TRUE(record->canRefresh("history"));
  // The status is still ready, so the refusal comes from the open captcha alone.
  domain->historyState->captcha = Captcha{};
  EXPECT_FALSE(record->canRefresh("history"));
}

// Each back undoes one layer and returns true when it did something. With scanner and captcha both
// open, the answers are true, true and then false, and false leaves the step to the shell.
TEST_F(NutritionDomainTest, BackClosesTheScannerFirstThenTheCaptchaThenLeavesItToTheShell) {
  attached();
  scanner.open = true;
  domain->historyState->captcha = Captcha{};
  EXPECT_TRUE(record->back("history"));
  EXPECT_EQ(scanner.closes, 1);
  EXPECT_TRUE(domain->historyState->captcha.has_value()) << "the first back closes the scanner only";
  EXPECT_TRUE(record->back("history"));
  EXPECT_FALSE(domain->historyState->captcha.has_value());
  EXPECT_FALSE(record->back("history"));
}

// Back treats the two kinds of past day differently: a day that is only viewed is dropped at once,
// a day being edited first raises an alert. Both return true, so the shell doesn't leave the route
// in either case.
TEST_F(NutritionDomainTest, BackOnAPastDayCancelsAnEditAndLeavesAViewedDay) {
  attached();
  domain->historyState->detail = std::make_shared<DiaryState>();
  EXPECT_TRUE(record->back("history"));
  EXPECT_FALSE(domain->historyState->detail) << "a viewed day returns to the calendar";

  domain->historyState->detail = std::make_shared<DiaryState>();
  domain->historyState->detail->payload =
      features::today::diary_state::DiaryPayload::fromJson(features::today::testing::payload({}));
  // This flag is what turns the immediate close into a question.
  domain->historyState->detail->editing = true;
  EXPECT_TRUE(record->back("history"));
  EXPECT_EQ(headless.native().alerts.size(), 1u) << "an edited day asks before discarding";
}

// For these routes the domain passes on the controller's own answer. The collections row returns
// false, so the recorded call is checked as well, to tell a refusal apart from a back that never
// arrived.
TEST_F(NutritionDomainTest, BackReachesTheLibraryAndCollectionsLevels) {
  attached();
  foods->backAnswer = true;
  EXPECT_TRUE(record->back("foods"));
  collections->backAnswer = false;
  EXPECT_FALSE(record->back("collections"));
  EXPECT_EQ(collections->calls.back(), "back");
}

// A past day is dropped when it is not being edited and the change either leads to the history or
// comes from the drawer. The third row, to foods by tab, meets neither condition and keeps the
// day; the last two meet one or both but are protected by the edit session.
TEST_F(NutritionDomainTest, RouteChangesDropOnlyAViewedPastDay) {
  attached();
  const struct {
    const char* to;
    const char* reason;
    bool editing;
    bool kept;
    const char* shows;
  } rows[] = {
      {"history", "tab", false, false, "to the history: a viewed day goes"},
      {"foods", "drawer", false, false, "through the drawer: a viewed day goes"},
      {"foods", "tab", false, true, "to another tab: the day stays"},
      {"history", "tab", true, true, "a day in an edit session stays"},
      {"today", "drawer", true, true, "also through the drawer"},
  };
  for (const auto& row : rows) {
    // A fresh day for each row, because an earlier row may have dropped the last one. Comparing
    // pointers proves that the very same day was kept, not a copy or a replacement.
    auto detail = std::make_shared<DiaryState>();
    detail->editing = row.editing;
    domain->historyState->detail = detail;
    record->onRouteChange("history", row.to, row.reason);
    EXPECT_EQ(domain->historyState->detail == detail, row.kept) << row.shows;
    EXPECT_EQ(domain->route, row.to);
  }
}

// Direction matters: arriving at the history keeps the captcha, leaving it clears it. The change
// is passed on to the library controller too, recorded as "from>to".
TEST_F(NutritionDomainTest, LeavingTheHistoryDropsItsCaptcha) {
  attached();
  domain->historyState->captcha = Captcha{};
  record->onRouteChange("today", "history", "tab");
  EXPECT_TRUE(domain->historyState->captcha.has_value());
  record->onRouteChange("history", "today", "tab");
  EXPECT_FALSE(domain->historyState->captcha.has_value());
  EXPECT_EQ(foods->calls.back(), "onRouteChange history>today");
}

// A reset must refill the state records in place, since anything that holds one of these shared
// pointers would otherwise go on showing the old record. Every field set below differs from its
// initial value, apart from those meant to survive.
TEST_F(NutritionDomainTest, ResetRefillsTheSameRecordsAndKeepsRouteAndChartUser) {
  attached();
  auto historyState = domain->historyState;
  auto collectionsState = domain->collectionsState;
  auto graphState = domain->graphState;
  // Makes collections the current route, which the reset has to leave alone.
  record->prepareRoute("collections", [](const shell::LoadResult&) {});
  domain->setSubject(Json{{"kind", "athlete"}, {"user_id", 7}});
  domain->setGraphUser(42);
  historyState->month = "2025-11";
  historyState->status = features::history::history_state::LoadStatus::ready;
  collectionsState->mode = "preview";
  collectionsState->recipeName = "Overnight oats";
  // Fat starts out as false, so a reset that restored the default flags would be noticed.
  graphState->visible["fat"] = true;
  graphState->data = Json::array();
  record->scrollOptions("collections")->onScroll(80);

  record->reset();

  EXPECT_EQ(domain->historyState, historyState);
  EXPECT_EQ(domain->collectionsState, collectionsState);
  EXPECT_EQ(domain->graphState, graphState);
  EXPECT_EQ(historyState->status, features::history::history_state::LoadStatus::idle);
  EXPECT_TRUE(historyState->month.empty()) << "the current month";
  EXPECT_EQ(collectionsState->status, "idle");
  EXPECT_EQ(collectionsState->mode, "list");
  EXPECT_FALSE(collectionsState->recipeName.has_value()) << "every field goes back to its initial value";
  EXPECT_EQ(graphState->period, 30);
  EXPECT_EQ(graphState->visible["fat"], true) << "the flags keep their values";
  EXPECT_FALSE(graphState->data.has_value());
  EXPECT_EQ(*record->scrollOptions("collections")->initialOffset, 0);
  // The subject is held in two places, the domain and the service. Both must return to "self", or
  // requests would go on for the athlete while the domain shows the user's own diary.
  EXPECT_EQ(domain->subject["kind"], "self");
  EXPECT_EQ(service->subject().kind, "self");
  EXPECT_EQ(domain->route, "collections");
  EXPECT_EQ(service->graphUserId, 42);
  EXPECT_EQ(foods->calls.back(), "reset");
  EXPECT_EQ(settingsController->calls.back(), "reset");
}

// A reset must not leave the history deaf to later answers. A month without any days still counts
// as loaded, so the status becomes ready on an empty list.
TEST_F(NutritionDomainTest, TheHistoryWorksAgainAfterAReset) {
  attached();
  record->reset();
  record->prepareRoute("history", [](const shell::LoadResult&) {});
  ASSERT_TRUE(service->isPending("loadHistory"));
  service->answer("loadHistory", ok({{"days", Json::array()}}));
  EXPECT_EQ(domain->historyState->status, features::history::history_state::LoadStatus::ready);
}

// An offset stored for foods must not leak into graph, which starts at 0, and must still be 120 on
// the way back. The route is set directly, so no load gets involved.
TEST_F(NutritionDomainTest, ScrollOffsetsAreKeptPerRoute) {
  attached();
  record->scrollOptions("foods");
  domain->route = "foods";
  record->scrollOptions("foods")->onScroll(120);
  domain->route = "graph";
  EXPECT_EQ(*record->scrollOptions("graph")->initialOffset, 0);
  domain->route = "foods";
  EXPECT_EQ(*record->scrollOptions("foods")->initialOffset, 120);
}

// Only a JSON number selects a user. The text "17" is not converted and gives 0, the same as null
// or an object. The last two rows go from 0 to 0, which shows that the chart is cleared even when
// the user number stays the same.
TEST_F(NutritionDomainTest, TheChartsUserIsANumberOrNobody) {
  const struct {
    Json given;
    std::int64_t user;
  } rows[] = {{17, 17}, {"17", 0}, {nullptr, 0}, {Json::object(), 0}};
  for (const auto& row : rows) {
    // Filled again for each row, because the previous setGraphUser has just cleared both fields.
    domain->graphState->status = "ready";
    domain->graphState->data = Json::object();
    domain->setGraphUser(row.given);
    EXPECT_EQ(service->graphUserId, row.user) << row.given.dump();
    EXPECT_EQ(domain->graphState->status, "idle");
    EXPECT_FALSE(domain->graphState->data.has_value()) << "another user's chart is loaded afresh";
  }
}

// Runs in three stages: a domain on default settings, a write to the store, then a second domain
// after the store is configured and loaded again. The domains read their settings while they are
// created, so the order can't be changed.
TEST_F(NutritionDomainTest, TheDiarysSettingsSurviveARestart) {
  auto& store = core::local_settings::instance();
  const core::local_settings::Options trainer{.appId = "trainer",
                                              .defaults = apps::trainer::local_settings::defaults(),
                                              .openTables = apps::trainer::local_settings::openTables()};
  store.configure(trainer);
  store.load();
  {
    auto fresh = create(context, options());
    EXPECT_EQ(fresh->nutrition->graphState->period, 30) << "a fresh installation shows 30 days";
    EXPECT_EQ(fresh->nutrition->graphState->visible,
              (Json{{"calories", true}, {"protein", true}, {"fat", false}, {"carb", false}}));
    EXPECT_FALSE(fresh->nutrition->today->state.showEthanol);
    fresh->destroy();
  }
  ASSERT_TRUE(store.set("today", {{"showSavedMacros", false}, {"showMacroMass", false}, {"showEthanol", true}}));
  // The stored flags are deliberately incomplete: fat is a valid boolean, carb is text, calories
  // and protein are missing. Only fat is taken over; carb falls back to false and the other two to
  // true.
  ASSERT_TRUE(store.set("nutritionGraph", {{"period", 14}, {"visible", {{"fat", true}, {"carb", "yes"}}}}));

  store.configure(trainer);
  store.load();
  std::vector<std::string> libraryCalls;
  Options restarted = options();
  bool showEthanol = false;
  // Captures what the library controller is given at creation, since the diary's state alone
  // wouldn't show that the setting reached it too. The fixture's own controller is still returned.
  restarted.controllers.foods = [&](const domain_controllers::FoodsOptions& given) {
    showEthanol = given.showEthanol;
    return foods;
  };
  auto built = create(context, restarted);
  EXPECT_TRUE(showEthanol);
  EXPECT_TRUE(built->nutrition->today->state.showEthanol);
  EXPECT_EQ(built->nutrition->graphState->period, 14);
  EXPECT_EQ(built->nutrition->graphState->visible,
            (Json{{"calories", true}, {"protein", true}, {"fat", true}, {"carb", false}}))
      << "each flag falls back on its own";
  built->destroy();
}

// The load is left pending on purpose, so that its answer arrives after the domain is gone.
TEST_F(NutritionDomainTest, AfterDestroyNothingRedrawsAndASecondDestroyDoesNothing) {
  attached();
  record->prepareRoute("today", [](const shell::LoadResult&) {});
  record->destroy();
  record->destroy();
  EXPECT_EQ(std::count(foods->calls.begin(), foods->calls.end(), "destroy"), 1);
  // Counted after the destroy, so a redraw made by the teardown itself would not disturb the
  // comparison. Neither the late answer nor a direct invalidate may add to it.
  const int before = domainRedraws;
  service->answer("loadToday", ok(features::today::testing::payload({})));
  domain->invalidate();
  EXPECT_EQ(domainRedraws, before);
  EXPECT_FALSE(domain->isAlive());
}

// The code passed to the shell is the first one available: the error code of the reply, then its
// status as text, then the word "unauthorized" when the result has neither.
TEST_F(NutritionDomainTest, UnauthorizedRepliesReachTheShellWithTheirCode) {
  attached();
  domain->unauthorized(failed(401, "session_expired"));
  RequestResult bare;
  bare.status = 401;
  domain->unauthorized(bare);
  domain->unauthorized(RequestResult{});
  EXPECT_EQ(unauthorizedCodes, (std::vector<std::string>{"session_expired", "401", "unauthorized"}));
}

TEST_F(NutritionDomainTest, AnAthletesDiaryIsReadOnlyAndItsImagesCannotChange) {
  attached();
  domain->setSubject(Json{{"kind", "athlete"}, {"user_id", 7}});
  // Counted after the change of subject, so only requests caused by the edit would show.
  const auto requests = http.requests().size();
  domain->images->edit(std::make_shared<Json>(Json{{"source_code", "food"}, {"source_food_id", 3}, {"revision", 1}}));
  // Gives a delayed request time to go out; the image sheet test below waits equally long for its
  // sheet to open.
  headless.advance(10);
  EXPECT_EQ(http.requests().size(), requests);
  EXPECT_FALSE(domain->images->isSheetOpen());
}

// The food library's list and the diary's cards, each over its own window.
TEST_F(NutritionDomainTest, TheLongListsBuildNearTheViewportAndRedrawOnceAScrollHasLeftThem) {
  attached();
  const struct {
    const char* list;
    std::string route, otherRoute;
    std::function<std::optional<ui::core::scroll_window::Range>()> built;
  } cases[] = {
      {"the food list's rows", "foods", "today", [&] { return foods->builtRows; }},
      {"the diary's cards", "today", "foods", [&] { return builtCards; }},
  };
  // With a viewport of 700, a build covers a third of it extra on both sides: from -233.3 to 933.3
  // at offset 0. A scroll to 200 shows 200 to 900 and stays inside; a scroll to 900 shows 900 to
  // 1600 and needs a redraw, but not before 150 ms of rest.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    auto build = buildContext(c.route);
    build.contentHeight = 6000;
    record->build(build);
    ASSERT_TRUE(c.built());
    EXPECT_EQ(c.built()->top, -700.0 / 3);
    EXPECT_EQ(c.built()->bottom, 4 * 700.0 / 3);
    auto scroll = record->scrollOptions(c.route);
    ASSERT_TRUE(scroll && scroll->onScroll);

    const int before = domainRedraws;
    scroll->onScroll(200);
    headless.advance(500);
    EXPECT_EQ(domainRedraws, before) << "the viewport stays inside what was built";
    scroll->onScroll(900);
    headless.advance(149);
    EXPECT_EQ(domainRedraws, before);
    headless.advance(1);
    EXPECT_EQ(domainRedraws, before + 1) << "once the scroll has rested";
    record->build(build);
    EXPECT_EQ(c.built()->top, 900 - 700.0 / 3) << "the kept offset places the next build";

    // The last build covered 666.7 to 1833.3, so this offset would earn a redraw of its own if the
    // route change didn't cancel it.
    scroll->onScroll(3000);
    record->onRouteChange(c.route, c.otherRoute, "tab");
    headless.advance(1000);
    EXPECT_EQ(domainRedraws, before + 1) << "leaving the route drops the pending redraw";
  }
}

// Same height as in the list test, but the mode is an editor, so no range is handed to the
// controller and even a far scroll has nothing to leave.
TEST_F(NutritionDomainTest, AFoodEditorIsBuiltWhole) {
  attached();
  auto build = buildContext("foods");
  build.contentHeight = 6000;
  foods->foodsState.mode = "food";
  record->build(build);
  EXPECT_FALSE(foods->builtRows);
  auto scroll = record->scrollOptions("foods");
  ASSERT_TRUE(scroll && scroll->onScroll);
  const int before = domainRedraws;
  scroll->onScroll(5000);
  headless.advance(1000);
  EXPECT_EQ(domainRedraws, before) << "no window: a scroll asks for no redraw";
}

// The sheet lives in the root, which a whole-screen redraw empties. The overlay call has to put it
// back with the data already loaded and mark it as modal once.
TEST_F(NutritionDomainTest, TheImageSheetOutlivesRedrawsUntilBackClosesIt) {
  attached();
  http.reply("POST", "/nutrition_image_api.php", json({{"ok", true}, {"images", {"media/nutrition/own.png"}}}));
  http.reply("POST", "/nutrition_image_api.php", json({{"ok", true}, {"recommendations", Json::array()}}));
  http.reply("GET", "/images/nutrition_icons/icon-map.json", json({{"apple", "apple.png"}}));
  domain->images->edit(std::make_shared<Json>(Json{{"source_code", "food"}, {"source_food_id", 3}, {"revision", 1}}));
  headless.advance(10);
  ASSERT_TRUE(domain->images->isSheetOpen());

  shell::OverlayContext overlay;
  overlay.theme = context->theme;
  overlay.root = root.get();
  overlay.metrics = portrait();
  int modal = 0;
  overlay.markModal = [&] { ++modal; };
  root->removeChildren();  // a whole-screen redraw
  record->overlay(overlay);
  EXPECT_EQ(root->numChildren(), 1u) << "the sheet is drawn again";
  EXPECT_EQ(modal, 1);
  EXPECT_EQ(domain->images->sheetHandle()->sheet->data["custom"][0], "media/nutrition/own.png");

  // Set while the sheet is open, so that one back has two layers to choose from and must take only
  // the upper one.
  domain->historyState->captcha = Captcha{};
  EXPECT_TRUE(record->back("today"));
  EXPECT_FALSE(domain->images->isSheetOpen()) << "back closes the sheet before the captcha";
  EXPECT_TRUE(domain->historyState->captcha.has_value());
}

// With no controller factories given, these routes still have a height and can be built, unlike an
// unknown route, which throws on both. Loads answer as cached at once, so the shell never waits
// for a controller that isn't there.
TEST_F(NutritionDomainTest, UntilTheLibraryIsBuiltItsRoutesShowPlaceholders) {
  Options bare = options();
  bare.controllers = {};
  auto built = create(context, bare);
  built->attach(attachContext());
  for (const char* route : {"foods", "settings", "collections", "graph"}) {
    shell::LoadResult answer;
    built->prepareRoute(route, [&](const shell::LoadResult& result) { answer = result; });
    EXPECT_TRUE(answer.ok && answer.cached) << route;
    EXPECT_TRUE(built->canRefresh(route)) << route;
    EXPECT_GT(built->height(route, 360, 700, portrait()), 0) << route;
    built->build(buildContext(route));
  }
  EXPECT_TRUE(deferred.empty()) << "a placeholder is never idle";
  built->destroy();
}

}  // namespace
}  // namespace zem::domains::nutrition::domain::testing
