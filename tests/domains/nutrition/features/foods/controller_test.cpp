// The foods controller's list half: kept callbacks and the remembered load, numbered list
// requests, the joint prepare, replies from before a reset, the list options and their setting,
// the source pills and the route life cycle.
#include "domains/nutrition/features/foods/controller.hpp"

#include "engine/error.hpp"
#include "tests/domains/nutrition/features/foods/foods_fixture.hpp"

namespace zem::domains::nutrition::features::foods::testing {
namespace {

using ControllerTest = FoodsFixture;

// Two of the three are subscribed, one as the string "1" and one as true, so a test can check both
// the filter and the kept order. Only the first states display_enabled.
const Json collectionsReply = {{"ok", true},
                               {"collections",
                                {{{"id", 4}, {"title", "Everyday staples"}, {"subscribed", "1"}, {"display_enabled", 1}},
                                 {{"id", 5}, {"title", "Unsubscribed"}, {"subscribed", 0}},
                                 {{"id", 6}, {"title", "Breakfast"}, {"subscribed", true}}}}};

// Each call leaves out exactly one of context, service, invalidate and scrollPositions, so each is
// shown to be required on its own.
TEST_F(ControllerTest, MissingRequiredOptionsRaise) {
  EXPECT_THROW(controller::Controller::create({.service = foods, .invalidate = [] {}, .scrollPositions = scroll}),
               Error);
  EXPECT_THROW(controller::Controller::create({.context = context.get(), .invalidate = [] {}, .scrollPositions = scroll}),
               Error);
  EXPECT_THROW(controller::Controller::create({.context = context.get(), .service = foods, .scrollPositions = scroll}),
               Error);
  EXPECT_THROW(controller::Controller::create({.context = context.get(), .service = foods, .invalidate = [] {}}), Error);
}

TEST_F(ControllerTest, AListReplyFillsThePageAndAFailureKeepsTheRows) {
  library->load();
  EXPECT_TRUE(library->state.loading);
  const Json body = sentBody(0);
  EXPECT_EQ(body["action"], "list");
  EXPECT_EQ(body["include_archived"], true) << "the archive is shown unless stored otherwise";
  EXPECT_EQ(body["page_size"], 10);
  // The reply names page 3 although nothing asked for it here; the state takes over what the
  // server answers.
  answerLast({{"ok", true}, {"foods", {foodRow(1, "Buckwheat")}}, {"meta", {{"page", 3}, {"page_count", 3}}}});
  EXPECT_EQ(library->state.status, LoadStatus::ready);
  EXPECT_EQ(library->state.page, 3) << "the reply's page is the page";
  // One redraw when the load starts and one when its reply arrives.
  EXPECT_EQ(events, (std::vector<std::string>{"redraw", "redraw"}));

  library->load();
  answerLast({{"ok", false}, {"code", "server_error"}}, 500);
  EXPECT_EQ(library->state.status, LoadStatus::error);
  EXPECT_EQ(library->state.error, "server_error");
  EXPECT_EQ(library->state.rows.size(), 1u) << "the previous rows stay";

  library->load();
  EXPECT_FALSE(library->state.error) << "a load that starts clears the error";
  // A successful reply without "foods" counts as an empty list and clears the rows, while the
  // failure before it left them alone.
  answerLast({{"ok", true}});
  EXPECT_TRUE(library->state.rows.empty());
  EXPECT_EQ(library->state.page, 3) << "no meta leaves the page";
}

TEST_F(ControllerTest, ALoadAskedWhileBusyIsRememberedAndRunsOnceWithTheNewOptions) {
  library->load();
  // Both calls reach the controller while its loading flag is set, so neither sends anything. They
  // merge into a single remembered load, which reads the options at the time it is sent and so
  // carries the new order.
  library->ui.sort("kcal_desc");  // asked while the first load runs
  library->load(record("kept"));
  ASSERT_EQ(sent(), 1u);
  answer(0, listReply({foodRow(1, "Old order")}));
  ASSERT_EQ(sent(), 2u) << "the remembered load runs when the flag clears";
  EXPECT_EQ(sentBody(1)["sort_code"], "kcal_desc");
  EXPECT_EQ(std::count(events.begin(), events.end(), "kept:ok"), 0) << "kept for the load that runs";
  answer(1, listReply({foodRow(2, "New order")}));
  EXPECT_EQ(std::count(events.begin(), events.end(), "kept:ok"), 1);
  EXPECT_EQ(library->state.rows[0]["name"], "New order");
  EXPECT_EQ(sent(), 2u) << "nothing more once the applied reply has the current options";
}

TEST_F(ControllerTest, PrepareDuringARunningLoadSendsOnlyTheSourcesAndAnswersWithTheRunningLoad) {
  library->load();
  // The list load already under way serves as one half of prepare, so only the sources are
  // requested. Both requests have the action "list"; only the address tells them apart.
  library->prepare(record("prepare"));
  ASSERT_EQ(sent(), 2u);
  EXPECT_EQ(action(1), "list");
  EXPECT_NE(http.requests()[1].url.find("collections"), std::string::npos) << "only the sources load is new";
  // The sources alone do not complete prepare. Its callback waits until the list has answered too,
  // whichever of the two comes first.
  answer(1, collectionsReply);
  EXPECT_TRUE(std::find(events.begin(), events.end(), "prepare:ok") == events.end());
  answer(0, listReply({foodRow(1, "Buckwheat")}));
  EXPECT_EQ(sent(), 2u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "prepare:ok"), 1);
  ASSERT_EQ(library->state.sources.size(), 2u) << "subscribed as \"1\" or true, in reply order";
  EXPECT_EQ(library->state.sources[1]["id"], 6);

  events.clear();
  // With both halves loaded there is nothing to send, and the callback is answered at once, inside
  // the call, with its result marked as cached.
  library->prepare(record("again"));
  EXPECT_EQ(events, (std::vector<std::string>{"again:ok:cached"}));
  EXPECT_EQ(sent(), 2u);
}

TEST_F(ControllerTest, PrepareAnswersWithTheFirstFailureToArrive) {
  library->prepare(record("both"));
  // Prepare sends the sources as request 0 and the list as request 1. The list fails first here,
  // and the later failure of the sources does not replace its code, so the order of arrival
  // decides and not the order of sending.
  answer(1, {{"ok", false}, {"code", "list_down"}}, 500);
  answer(0, {{"ok", false}, {"code", "sources_down"}}, 500);
  EXPECT_EQ(events.back(), "both:list_down");

  // Refresh asks for both halves again, as requests 2 and 3 in the same order. One success does
  // not hide the other's failure.
  library->refresh(record("sources"));
  answer(2, {{"ok", false}, {"code", "sources_down"}}, 500);
  answer(3, listReply({}));
  EXPECT_EQ(events.back(), "sources:sources_down") << "the list loaded, the sources failure wins";
}

TEST_F(ControllerTest, OnlyTheLatestListRequestChangesTheState) {
  ready({foodRow(1, "Buckwheat", {{"archived", true}})});
  library->load();  // A
  library->ui.remove(library->state.rows[0]);
  // Button 1 confirms the deletion; the request is sent only after that.
  headless.native().answerAlert(1);
  ASSERT_EQ(action(2), "delete");
  answer(2, {{"ok", true}});  // clears the flag and loads again: B
  ASSERT_EQ(sent(), 4u);
  answer(3, listReply({foodRow(2, "After delete")}));
  // Load A was sent before the deletion and answers after load B. Were its reply applied, the
  // deleted food would come back into the list. The number of the request, not the time of its
  // reply, decides which one counts.
  answer(1, listReply({foodRow(1, "Before delete")}));
  EXPECT_EQ(library->state.rows[0]["name"], "After delete") << "the overtaken reply is dropped";
  EXPECT_FALSE(library->state.loading);
}

TEST_F(ControllerTest, AReplyFromBeforeAResetLeavesTheRebuiltStateAloneButAnswersItsCallbacks) {
  library->load();
  // Asked while busy, this callback belongs to a remembered load that the reset prevents from
  // being sent. It is still answered when the old reply arrives, so that its caller is not left
  // waiting.
  library->load(record("kept"));
  library->ui.query("soup");
  library->reset();
  EXPECT_EQ(library->state.query, "");
  // The request cannot be taken back, so its reply still comes in after the reset. It must not
  // touch the fresh state, or one user's foods would show up for the next.
  answer(0, listReply({foodRow(1, "Signed-out user's food")}));
  EXPECT_EQ(library->state.status, LoadStatus::idle);
  EXPECT_TRUE(library->state.rows.empty());
  EXPECT_EQ(std::count(events.begin(), events.end(), "kept:ok"), 1);
  headless.advance(1000);
  EXPECT_EQ(sent(), 1u) << "reset cancelled the search debounce";
}

// One option change and its effect: act makes the change, field and sent name the entry expected
// in the next request, and stored tells whether the change is also written to the kept setting.
struct OptionCase {
  const char* what;
  std::function<void(controller::Controller&)> act;
  const char* field;
  Json sent;
  bool stored;
};

TEST_F(ControllerTest, EachListOptionSetsTheNextRequestAndOnlyTheKeptOnesWriteTheSetting) {
  // A pill passes its present value and the controller sends the opposite, so value true leads to
  // include_foods false. Anything that is not a page from 1 upwards becomes page 1, and a page
  // size that is no number falls back to 10. The cases run on one controller, so earlier options
  // stay in force for later rows.
  const std::vector<OptionCase> cases = {
      {"sort", [](auto& c) { c.ui.sort("fat_desc"); }, "sort_code", "fat_desc", true},
      {"archive off", [](auto& c) { c.ui.archive(false); }, "include_archived", false, true},
      {"own foods pill", [](auto& c) { c.ui.source({.id = "own_foods", .value = true}); }, "include_foods", false, true},
      {"own recipes pill", [](auto& c) { c.ui.source({.id = "own_recipes", .value = true}); }, "include_recipes", false,
       true},
      {"page size", [](auto& c) { c.ui.pageSize("25"); }, "page_size", 25, true},
      {"page size no number", [](auto& c) { c.ui.pageSize("many"); }, "page_size", 10, true},
      {"page", [](auto& c) { c.ui.page(4); }, "page", 4, false},
      {"page 0", [](auto& c) { c.ui.page(0); }, "page", 1, false},
      {"page -3", [](auto& c) { c.ui.page(-3); }, "page", 1, false},
      {"page text", [](auto& c) { c.ui.page("next"); }, "page", 1, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    // Emptied before each case, so whatever is found there afterwards was written by this case.
    core::local_settings::instance().set("nutritionFoods", Json::object());
    // A page other than 1 makes the return to page 1 visible.
    library->state.page = 5;
    const std::size_t before = sent();
    row.act(*library);
    ASSERT_EQ(sent(), before + 1);
    const Json body = sentBody(before);
    EXPECT_EQ(body[row.field], row.sent);
    if (std::string(row.field) != "page") {
      EXPECT_EQ(body["page"], 1) << "an option change goes to page 1";
    }
    Json kept = stored();
    // The options are written together, so the presence of "sort" shows that a write took place
    // even when another option was changed.
    EXPECT_EQ(kept.contains("sort"), row.stored);
    if (row.stored) {
      EXPECT_EQ(kept["pageSize"], library->state.pageSize);
      EXPECT_EQ(kept["recipeDraft"], Json::object()) << "carried from the snapshot";
    }
    // The reply ends the load. Left open, it would make the next case's change a remembered load,
    // and nothing would be sent at once.
    answerLast(listReply({}, body["page"].get<int>()));
  }
}

TEST_F(ControllerTest, ThreeKeystrokesWithinTheDebounceSendOneListRequest) {
  library->ui.query("b");
  headless.advance(200);
  // Each keystroke starts the wait again: 400 ms after the first one still nothing is sent, and
  // the request goes out within 260 ms of the last.
  library->ui.query("bu");
  headless.advance(200);
  library->ui.query("buc");
  EXPECT_EQ(sent(), 0u);
  EXPECT_TRUE(events.empty()) << "typing redraws nothing";
  headless.advance(260);
  ASSERT_EQ(sent(), 1u);
  EXPECT_EQ(sentBody(0)["query"], "buc");
  EXPECT_FALSE(stored().contains("sort")) << "the query is not stored";
}

TEST_F(ControllerTest, ACollectionPillSwitchesItsDisplayFirstAndReloadsOnlyOnSuccess) {
  ready({});
  const Json collection = {{"id", 4}, {"title", "Everyday staples"}, {"display_enabled", 1}};
  // The display is switched on the server before anything is reloaded. The pill is on, so the
  // request asks for enabled false. On failure the code goes into the state's error and the list
  // keeps its rows without a reload.
  library->ui.source({.id = 4, .value = true, .source = collection});
  ASSERT_EQ(sent(), 2u);
  EXPECT_EQ(action(1), "set_display");
  EXPECT_EQ(sentBody(1)["enabled"], false);
  answer(1, {{"ok", false}, {"code", "not_subscribed"}}, 400);
  EXPECT_EQ(sent(), 2u);
  EXPECT_EQ(library->state.error, "not_subscribed");

  library->state.page = 3;
  library->ui.source({.id = 4, .value = false, .source = collection});
  answer(2, {{"ok", true}});
  // Requests 0 to 2 are the first list load and the two switches. Success adds two more, the
  // sources as 3 and the list as 4, the latter back on page 1.
  ASSERT_EQ(sent(), 5u);
  EXPECT_EQ(action(3), "list");  // sources
  EXPECT_EQ(action(4), "list");
  EXPECT_EQ(sentBody(4)["page"], 1);
  EXPECT_FALSE(stored().contains("sort")) << "collection switches are not stored";
}

TEST_F(ControllerTest, ArchiveWaitsForNoLoadAndADeclinedDeleteSendsNothing) {
  ready({foodRow(1, "Olive oil")});
  library->load();
  // Unlike a load, an archive asked while busy is not remembered: after the list has answered, the
  // row must be archived again.
  library->ui.archiveRow(library->state.rows[0]);
  EXPECT_EQ(sent(), 2u) << "archive while a list load runs does nothing";
  answerLast(listReply({foodRow(1, "Olive oil")}));

  library->ui.archiveRow(library->state.rows[0]);
  ASSERT_EQ(action(2), "archive");
  answer(2, {{"ok", false}, {"code", "nutrition_revision_conflict"}}, 409);
  EXPECT_EQ(library->state.error, "nutrition_revision_conflict");
  EXPECT_EQ(sent(), 3u) << "no reload after a failure";

  // Both answers decline. Only button 1 confirms, so neither the other button nor -1 may send a
  // delete.
  for (int button : {0, -1}) {
    library->ui.remove(library->state.rows[0]);
    auto alert = headless.native().alerts.back();
    EXPECT_EQ(alert.buttons.size(), 2u);
    alert.done(button);
  }
  EXPECT_EQ(sent(), 3u);
}

TEST_F(ControllerTest, RouteChangesDropTheFoodEditorAndRefreshTheSources) {
  ready({foodRow(1, "Olive oil")});
  library->ui.edit(library->state.rows[0]);
  // Leaving the route closes the food editor and throws its draft away without a request.
  library->onRouteChange("foods", "today");
  EXPECT_EQ(library->state.mode, foods_state::Mode::list);
  EXPECT_FALSE(library->state.draft);
  EXPECT_EQ(sent(), 1u);
  // Only entering from elsewhere reloads the sources; a change from foods to foods counts as no
  // change.
  library->onRouteChange(std::nullopt, "foods");
  EXPECT_EQ(sent(), 2u) << "back on the route: the sources reload";
  library->onRouteChange("foods", "foods");
  EXPECT_EQ(sent(), 2u);
  EXPECT_FALSE(library->back()) << "nothing to close in the list";
}

// The setting is in place before the controller is built. Its values have loose types on purpose:
// a page size as a string and a 0 where a boolean belongs.
struct StoredFixture : FoodsFixture {
  StoredFixture() : FoodsFixture({{"showArchive", false}, {"includeRecipes", 0}, {"sort", "protein_desc"},
                                  {"pageSize", "50"}}) {}
};

TEST_F(StoredFixture, ResetGoesBackToTheConstructionSnapshotAndTheEthanolOption) {
  library = make(true);
  EXPECT_FALSE(library->state.showArchive);
  EXPECT_TRUE(library->state.includeRecipes) << "anything but false counts as true";
  EXPECT_EQ(library->state.pageSize, 50);
  // These changes are written to the setting at once, so the stored values and the construction
  // snapshot now differ, and reset can show which of the two it uses.
  library->ui.sort("name_desc");
  library->ui.archive(true);
  library->setEthanol(false);
  // Puts a row into the list, so that reset has something to clear.
  answerLast(listReply({foodRow(1, "Olive oil")}));
  library->reset();
  EXPECT_EQ(library->state.sort, "protein_desc");
  EXPECT_FALSE(library->state.showArchive);
  // Comes from the true handed to make, not from the false set later.
  EXPECT_TRUE(library->state.showEthanol);
  EXPECT_EQ(library->state.status, LoadStatus::idle);
  EXPECT_TRUE(library->state.rows.empty());
  EXPECT_EQ(stored()["sort"], "name_desc") << "the later write stands in the file";
}

TEST_F(ControllerTest, ALanguageChangeEmptiesTheListOnlyInTheList) {
  ready({foodRow(1, "Olive oil")});
  library->onLocaleChange();
  // The list goes back to idle and empty without a request of its own; the one counted is the load
  // made by ready.
  EXPECT_EQ(library->state.status, LoadStatus::idle);
  EXPECT_TRUE(library->state.rows.empty());
  EXPECT_EQ(sent(), 1u);
}

}  // namespace
}  // namespace zem::domains::nutrition::features::foods::testing
