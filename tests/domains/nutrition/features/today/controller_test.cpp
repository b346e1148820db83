/*
 * Drives the today controller through a fake service and a hand-moved clock, and checks what it
 * sends, what it keeps in its state and when. A typical test puts a day in place with loaded(),
 * edits it through the controller, moves time with headless.advance() and then answers the request
 * that came out. The service's count() still includes calls already answered, while take() hands a
 * call over so the test can answer it later, after more edits, a reset or a change of user. That
 * gap between request and answer is where much of the tested behaviour lies: revisions, waiting
 * saves and dropped answers. Item positions, in itemAt() as in revealIndex, count from 1.
 */
#include "domains/nutrition/features/today/controller.hpp"

#include "domains/nutrition/features/today/screen.hpp"
#include "engine/error.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tests/domains/nutrition/features/today/today_fixture.hpp"

namespace zem::domains::nutrition::features::today::testing {
namespace {

using controller::autosaveDelayMs;

// Each check starts from a full set of options and clears a single one, so the throw can be put
// down to that option alone.
TEST_F(TodayFixture, RequiredOptionsAreChecked) {
  // Works on a fresh copy from options() for each call, so a field cleared for one check is
  // present again in the next.
  auto without = [this](auto clear) {
    auto incomplete = options();
    clear(incomplete);
    return incomplete;
  };
  EXPECT_THROW(Controller::create(without([](auto& o) { o.context = nullptr; })), zem::Error);
  EXPECT_THROW(Controller::create(without([](auto& o) { o.service = nullptr; })), zem::Error);
  EXPECT_THROW(Controller::create(without([](auto& o) { o.invalidate = nullptr; })), zem::Error);
  EXPECT_THROW(Controller::create(without([](auto& o) { o.scrollPositions = nullptr; })), zem::Error);
  EXPECT_THROW(Controller::create(without([](auto& o) { o.uiImage = nullptr; })), zem::Error);
}

// Two prepares and a retry overlap while one load is on the wire. They share the request, and
// since retry brings no callback, the single answer is heard twice, not three times.
TEST_F(TodayFixture, LoadsJoinAndEveryCallerHearsTheResult) {
  std::vector<RequestResult> answers;
  auto collect = [&](RequestResult result) { answers.push_back(std::move(result)); };
  today->prepare(collect);
  EXPECT_EQ(state().status, LoadStatus::loading);
  today->prepare(collect);
  today->retry();
  EXPECT_EQ(service->count("loadToday"), 1u);
  service->answer("loadToday", ok(payload({item(1, "Oat flakes")})));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[0].ok);
  EXPECT_TRUE(answers[1].ok);
  EXPECT_EQ(state().status, LoadStatus::ready);
  EXPECT_EQ(day().items.size(), 1u);
}

// A failed reload sets the error fields but leaves the day in place, so the one item loaded before
// is still there. The log line is tab-separated: status, code, then message, which here equals the
// code.
TEST_F(TodayFixture, AFailedLoadKeepsThePayloadAndReportsItsCode) {
  loaded({item(1, "Oat flakes")});
  today->retry();
  service->answer("loadToday", failed(503, "server_busy"));
  EXPECT_EQ(state().status, LoadStatus::error);
  EXPECT_EQ(state().code, "server_busy");
  EXPECT_EQ(state().statusCode, 503);
  EXPECT_EQ(state().errorMessage, "server_busy");
  EXPECT_EQ(day().items.size(), 1u);
  EXPECT_EQ(headless.system().logLines.back(), "[nutrition.today] load failed\t503\tserver_busy\tserver_busy");

  // Who hears a 401 depends on the caller. A retry has no callback, so the shared unauthorized
  // handler gets it; the prepare below has one, so the result goes there and the handler's count
  // stays at 1.
  today->retry();
  service->answer("loadToday", failed(401, "unauthorized"));
  ASSERT_EQ(unauthorized.size(), 1u);
  std::optional<RequestResult> answered;
  today->prepare([&](RequestResult result) { answered = result; });
  service->answer("loadToday", failed(401, "unauthorized"));
  EXPECT_EQ(unauthorized.size(), 1u) << "a caller with a callback handles its own 401";
  EXPECT_EQ(answered->status, 401);
}

// An answer can arrive after its session or its owner is gone. In both halves the status staying
// at loading shows that the answer did not touch the state at all.
TEST_F(TodayFixture, AnswersOfASignedOutSessionOrADestroyedOwnerAreDropped) {
  bool answered = false;
  today->prepare([&](RequestResult) { answered = true; });
  session->invalidate();
  service->answer("loadToday", ok(payload({item(1, "Oat flakes")})));
  EXPECT_FALSE(answered);
  EXPECT_EQ(state().status, LoadStatus::loading);

  // The first load was dropped, not finished, so the state is still loading. The reset clears
  // that, and the next prepare starts a request of its own instead of joining the old one.
  today->reset();
  today->prepare(nullptr);
  ownerAlive = false;
  // Taken after the prepare, so that redraws caused by starting the load are not counted against
  // the late answer.
  int before = redraws;
  service->answer("loadToday", ok(payload({item(1, "Oat flakes")})));
  EXPECT_EQ(state().status, LoadStatus::loading);
  EXPECT_EQ(redraws, before);
}

// A save covers the edits made up to the moment it was sent. An edit made while it is on the wire
// must leave the day dirty, and must later go out with the revision that the first save returned,
// or the service would see an outdated one.
TEST_F(TodayFixture, AutosaveAfterOverlappingEditsAdoptsTheRevisionAndSavesAgainSoon) {
  loaded({item(1, "Oat flakes")});
  auto oats = itemAt(1);
  today->changeMass(oats, 50);
  // One millisecond short of the delay, then one more: the pair pins the autosave to the exact
  // delay.
  headless.advance(autosaveDelayMs - 1);
  EXPECT_EQ(service->count("saveDay"), 0u);
  headless.advance(1);
  Call first = service->take("saveDay");
  EXPECT_EQ(first.body["items"][0]["mass_g"], 50);
  EXPECT_FALSE(first.options.emptyReplace);
  EXPECT_TRUE(state().saving);

  today->changeMass(oats, 60);  // while the save is on the wire
  // The answer carries a revision but no items, so adopting it must not undo the local mass of 60.
  // It also counts as the one activity checked below.
  first.callback(ok({{"day", {{"revision", 8}, {"status_code", "draft"}}}}));
  EXPECT_FALSE(state().saving);
  EXPECT_EQ(day().fields["revision"], 8);
  EXPECT_EQ(activity, 1);
  // The follow-up save uses a shorter wait than a first autosave: nothing at 499 ms after the
  // answer, the second save at 500.
  headless.advance(499);
  EXPECT_EQ(service->count("saveDay"), 1u);
  headless.advance(1);
  Call second = service->take("saveDay");
  EXPECT_EQ(second.body["revision"], 8);
  EXPECT_EQ(second.body["items"][0]["mass_g"], 60);
  second.callback(ok({{"day", {{"revision", 9}}}}));
  EXPECT_EQ(day().fields["revision"], 9);
  headless.advance(20000);
  EXPECT_EQ(service->count("saveDay"), 2u) << "clean after the second save";
}

// A failed save leaves the day dirty and plans another try. The first save fails at the autosave
// delay, the second goes out 15000 ms later and not at 14999.
TEST_F(TodayFixture, AFailedAutosaveRetriesAfterFifteenSecondsAndAClosedDayIsNeverSaved) {
  loaded({item(1, "Oat flakes")});
  today->changeMass(itemAt(1), 50);
  headless.advance(autosaveDelayMs);
  service->answer("saveDay", failed(500, "db_down"));
  EXPECT_EQ(state().actionError, "db_down");
  headless.advance(14999);
  EXPECT_EQ(service->count("saveDay"), 1u);
  headless.advance(1);
  service->answer("saveDay", failed(401, "unauthorized"));
  EXPECT_EQ(unauthorized.size(), 1u);

  // The 401 above left the edit unsaved, so a further try would fall inside the next 60 seconds.
  // With the day closed the count stays at 2.
  day().fields["status_code"] = "closed";
  headless.advance(60000);
  EXPECT_EQ(service->count("saveDay"), 2u);
}

// A 409 means the local day is based on an outdated revision. Sending it again would fail the same
// way, so the controller gives up the local edits, loads the day anew and keeps the conflict code
// visible even though that load succeeds.
TEST_F(TodayFixture, AConflictReloadsTheDayAndTheErrorLineStays) {
  struct Case {
    const char* what;
    std::function<void(TodayFixture&)> save;
  };
  // Both ways into a save are covered: the delayed autosave after a mass change, and the immediate
  // save that adding a food asks for.
  for (const auto& [what, save] : std::vector<Case>{
           {"autosave", [](TodayFixture& t) {
              t.today->changeMass(t.itemAt(1), 50);
              t.headless.advance(autosaveDelayMs);
            }},
           {"save now", [](TodayFixture& t) { t.today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}}); }},
       }) {
    loaded({item(1, "Oat flakes")});
    save(*this);
    service->answer("saveDay", failed(409, "nutrition_revision_conflict"));
    EXPECT_EQ(state().status, LoadStatus::loading) << what;
    // The reloaded day differs from the local one in mass and revision (80 and 12), so the checks
    // can tell a real replacement from edits that merely survived.
    service->answer("loadToday", ok(payload({item(1, "Oat flakes", 80)}, 12)));
    EXPECT_EQ(state().status, LoadStatus::ready) << what;
    EXPECT_EQ(day().items.size(), 1u) << what;
    EXPECT_EQ((*itemAt(1))["mass_g"], 80) << what << ": the service's day replaces the local edits";
    EXPECT_EQ(state().actionError, "nutrition_revision_conflict") << what;
    headless.advance(20000);
    EXPECT_EQ(service->count("saveDay"), 1u) << what << ": nothing is sent again";
    // The next case reuses the same controller and service. The reset drops the day, and clearing
    // the recorded calls lets the count of 1 hold for each case by itself.
    today->reset();
    service->made.clear();
  }
}

// Adding and deleting ask for a save at once, but two saves on the wire would carry the same
// revision and the second would conflict. The requests therefore collapse into one save that
// starts when the autosave answers.
TEST_F(TodayFixture, ASaveNowAskedDuringASaveWaitsAndGoesOutOnce) {
  loaded({item(1, "Oat flakes"), item(2, "Tea")});
  today->changeMass(itemAt(1), 50);
  headless.advance(autosaveDelayMs);
  Call autosave = service->take("saveDay");

  today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}, {"default_portion_g", 60}});
  // The first press asks for confirmation and the second deletes. Egg was appended as item 3, so
  // position 2 is still Tea for both presses.
  today->deleteItem(itemAt(2));
  today->deleteItem(itemAt(2));
  EXPECT_EQ(service->count("saveDay"), 1u) << "nothing goes out beside the autosave";
  EXPECT_EQ(day().items.size(), 2u);

  autosave.callback(ok({{"day", {{"revision", 8}}}}));
  Call now = service->take("saveDay");
  // The waiting save is built when it is sent, not when it was asked for. That is how it holds
  // revision 8 from the autosave's answer together with both the added Egg and the missing Tea.
  EXPECT_EQ(now.body["revision"], 8);
  ASSERT_EQ(now.body["items"].size(), 2u);
  EXPECT_EQ(now.body["items"][0]["mass_g"], 50);
  EXPECT_EQ(now.body["items"][1]["name"], "Egg");
  EXPECT_FALSE(now.options.emptyReplace) << "a named item is left";
  now.callback(ok({{"day", {{"revision", 9}}}}));
  headless.advance(20000);
  EXPECT_EQ(service->count("saveDay"), 2u);
  EXPECT_EQ(day().fields["revision"], 9);
}

// There is a single confirmation for the whole day, and a press on another item moves it. Each
// press starts its own window, so an older window running out must not close a newer confirmation.
TEST_F(TodayFixture, DeletingTakesTwoPressesInsideTheWindow) {
  loaded({item(1, "Oat flakes"), item(2, "Tea")});
  auto oats = itemAt(1), tea = itemAt(2);
  today->deleteItem(oats);
  EXPECT_EQ(state().deleteConfirm, oats);
  headless.advance(1000);
  today->deleteItem(tea);
  EXPECT_EQ(state().deleteConfirm, tea) << "the confirmation moves to the other item";
  today->deleteItem(oats);
  headless.advance(1100);  // the first press's window ends here
  EXPECT_EQ(state().deleteConfirm, oats) << "only the latest press's window closes it";
  // The clock now stands at 3100 ms, which is 2100 after the latest press on the oats at 1000, and
  // the confirmation has lapsed.
  headless.advance(1000);
  EXPECT_EQ(state().deleteConfirm, nullptr);
  today->deleteItem(oats);
  EXPECT_EQ(day().items.size(), 2u) << "a press after the window asks again";
  today->deleteItem(oats);
  EXPECT_EQ(day().items, std::vector<ItemPtr>{tea});
  EXPECT_FALSE(service->take("saveDay").options.emptyReplace);
}

// A save that leaves the day without a named item has to say so through emptyReplace. What counts
// is names, not the number of items: a name of two spaces is no name, while a name_snapshot is
// one.
TEST_F(TodayFixture, TheLastNamedItemGoneSavesWithEmptyReplace) {
  struct Case {
    const char* what;
    std::vector<Json> items;
    bool emptyReplace;
  };
  for (const auto& [what, items, emptyReplace] : std::vector<Case>{
           {"nothing left", {item(1, "Oat flakes")}, true},
           {"only a blank item left", {item(1, "Oat flakes"), {{"source_code", "manual"}, {"name", "  "}}}, true},
           {"a snapshot still names one", {item(1, "Oat flakes"), {{"id", 2}, {"name_snapshot", "Tea"}}}, false},
       }) {
    loaded(items);
    auto first = itemAt(1);
    // The same pointer is pressed twice, to ask and to confirm. The save follows without any move
    // of the clock.
    today->deleteItem(first);
    today->deleteItem(first);
    Call save = service->take("saveDay");
    EXPECT_EQ(save.options.emptyReplace, emptyReplace) << what;
    // Answered before the reset, so that no save is on the wire when the next case loads its day.
    save.callback(ok());
    today->reset();
  }
}

// A load would overwrite edits the service has not yet received. While there are such edits,
// prepare answers its caller on the spot with ok and cached set, and no request goes out.
TEST_F(TodayFixture, APrepareOnADayWithUnsentEditsKeepsIt) {
  loaded({item(1, "Oat flakes")});
  today->changeMass(itemAt(1), 55);
  std::optional<RequestResult> answered;
  today->prepare([&](RequestResult result) { answered = result; });
  ASSERT_TRUE(answered);
  EXPECT_TRUE(answered->ok);
  EXPECT_TRUE(answered->cached);
  EXPECT_EQ(service->count("loadToday"), 1u);
  EXPECT_EQ((*itemAt(1))["mass_g"], 55);

  headless.advance(autosaveDelayMs);
  answered.reset();
  today->prepare([&](RequestResult result) { answered = result; });
  EXPECT_TRUE(answered->cached) << "also while the save is on the wire";
  // The successful save makes the day clean, so the prepare that follows may load again and raises
  // the count from 1 to 2.
  service->answer("saveDay", ok());
  today->prepare(nullptr);
  EXPECT_EQ(service->count("loadToday"), 2u) << "a clean day loads again";
}

// Reset throws the day away, so pending edits must be sent first. They belong to the subject whose
// day was loaded, which need not be the service's current one by then.
TEST_F(TodayFixture, UnsentEditsGoOutOnResetForTheSubjectTheyWereMadeFor) {
  service->setSubject(std::nullopt);
  loaded({item(1, "Oat flakes")});
  today->changeMass(itemAt(1), 55);
  service->setSubject(Json{{"kind", "athlete"}, {"user_id", 42}});  // the coach switches before the reset
  today->reset();
  Call flushed = service->take("saveDay");
  EXPECT_EQ(flushed.body["items"][0]["mass_g"], 55);
  // With no subject set at load time the edits belong to kind self. Reading the subject at the
  // moment of the flush would give athlete 42 and write one person's food into another's day.
  EXPECT_EQ(flushed.options.subject->kind, "self");
  EXPECT_EQ(state().status, LoadStatus::idle);
  int before = redraws;
  // The day this save came from is gone, so its answer has nothing to update: no redraw, no day
  // brought back, and no further save in the next minute.
  flushed.callback(ok({{"day", {{"revision", 8}}}}));
  EXPECT_EQ(redraws, before);
  EXPECT_EQ(state().day(), nullptr);
  headless.advance(60000);
  EXPECT_EQ(service->count("saveDay"), 1u);
}

// Mass 50 is on the wire and 70 is not yet sent when the reset comes. Sending 70 at once would use
// the revision that the first save is about to replace, so it waits for the answer and goes out
// with revision 8.
TEST_F(TodayFixture, EditsMadeDuringASaveFollowItAfterAReset) {
  loaded({item(1, "Oat flakes")});
  today->changeMass(itemAt(1), 50);
  headless.advance(autosaveDelayMs);
  Call inFlight = service->take("saveDay");
  today->changeMass(itemAt(1), 70);
  today->reset();
  EXPECT_EQ(service->count("saveDay"), 1u) << "waits for the revision of the save on the wire";
  inFlight.callback(ok({{"day", {{"revision", 8}}}}));
  Call followUp = service->take("saveDay");
  EXPECT_EQ(followUp.body["revision"], 8);
  EXPECT_EQ(followUp.body["items"][0]["mass_g"], 70);
  // The follow-up runs apart from the visible state, which has been reset: a save is out, yet the
  // screen is idle and does not show saving.
  EXPECT_EQ(state().status, LoadStatus::idle);
  EXPECT_FALSE(state().saving);
}

// The follow-up goes out when the save on the wire answers: by then someone else may be signed
// in, and then it waits for its owner's return instead.
TEST_F(TodayFixture, AFollowUpWhoseOwnerIsNoLongerSignedInWaitsForThem) {
  // The subject and the confirmed user are both 5, which ties the edits to a known person. Without
  // that there would be no owner to compare with the user signed in later.
  service->setSubject(Json{{"kind", "self"}, {"user_id", 5}});
  session->confirmUser(5);
  loaded({item(1, "Oat flakes")});
  today->changeMass(itemAt(1), 50);
  headless.advance(autosaveDelayMs);
  Call inFlight = service->take("saveDay");
  today->changeMass(itemAt(1), 70);
  today->reset();
  session->confirmUser(6);
  inFlight.callback(ok({{"day", {{"revision", 8}}}}));
  EXPECT_FALSE(service->isPending("saveDay")) << "nothing goes out under the other person's session";

  // User 5 is back. The kept edit goes out after their day has loaded: the service still has mass
  // 50 at revision 8, and the resent save carries 70 on top of that revision.
  session->confirmUser(5);
  today->reset();
  today->prepare(nullptr);
  service->answer("loadToday", ok(payload({item(1, "Oat flakes", 50)}, 8)));
  Call resent = service->take("saveDay");
  EXPECT_EQ(resent.body["items"][0]["mass_g"], 70);
  EXPECT_EQ(resent.body["revision"], 8);
}

// Leaving the route and destroying the controller both end the time in which an autosave could
// run, so the edits go out at once; the clock does not move before either save is taken.
TEST_F(TodayFixture, DestroyAndLeavingTheRouteSendPendingEdits) {
  loaded({item(1, "Oat flakes"), {{"source_code", "manual"}, {"name", ""}, {"_local_blank", true}}});
  today->changeMass(itemAt(1), 40);
  // Leaving also drops items marked _local_blank, which is why one of the two loaded items
  // remains.
  today->onRouteChange("today", "foods");
  EXPECT_EQ(day().items.size(), 1u) << "the blank item is gone";
  Call save = service->take("saveDay");
  EXPECT_EQ(save.body["items"][0]["mass_g"], 40);
  // The save has to be answered here, or the edit to 45 would have to wait behind it instead of
  // going out on destroy.
  save.callback(ok());
  EXPECT_FALSE(state().saving);

  today->changeMass(itemAt(1), 45);
  today->destroy();
  EXPECT_EQ(service->take("saveDay").body["items"][0]["mass_g"], 45);
  // The save sent by destroy is left unanswered on purpose. No timer may bring up another one
  // after the controller is gone.
  headless.advance(60000);
  EXPECT_EQ(service->count("saveDay"), 2u);
}

// Closing works on the revision known to the service, so a dirty day is saved first and the close
// request follows from the successful answer.
TEST_F(TodayFixture, ClosingADirtyDaySavesItFirst) {
  loaded({item(1, "Oat flakes")});
  today->changeMass(itemAt(1), 50);
  today->toggleClosed();
  service->answer("saveDay", failed(500, "db_down"));
  EXPECT_EQ(service->count("closeDay"), 0u) << "the close stops when its autosave fails";

  today->toggleClosed();
  // The save's answer triggers the close directly, with revision 8 from that answer. The error of
  // the failed attempt is gone by then.
  service->answer("saveDay", ok({{"day", {{"revision", 8}}}}));
  Call close = service->take("closeDay");
  EXPECT_EQ(close.body["revision"], 8);
  EXPECT_TRUE(state().saving);
  EXPECT_FALSE(state().actionError);
  close.callback(ok(payload({item(1, "Oat flakes", 50)}, 9)));
  EXPECT_FALSE(state().saving);
  // The day's status decides which request the toggle makes. With closed set here, the same call
  // asks for reopenDay.
  day().fields["status_code"] = "closed";
  today->toggleClosed();
  service->answer("reopenDay", failed(401, "unauthorized"));
  EXPECT_EQ(state().actionError, "unauthorized");
  EXPECT_EQ(unauthorized.size(), 1u);
  // The one activity comes from the successful save. The failed save, the close and the refused
  // reopen add nothing.
  EXPECT_EQ(activity, 1) << "close and reopen are no activity";
}

// A new hand-entered item is a local blank that does not make the day dirty. The first edit lifts
// the _local_blank mark, and from then on the item is saved and searched for like others.
TEST_F(TodayFixture, HandEnteredItemsWaitForAnEditAndOfferSimilarFoods) {
  loaded({item(1, "Oat flakes")});
  today->addManual();
  auto manual = itemAt(2);
  EXPECT_EQ(state().revealIndex, 2);
  headless.advance(60000);
  EXPECT_EQ(service->count("saveDay"), 0u) << "a blank item is not saved";

  today->changeItem(manual, "name", "Porridge");
  today->changeItem(manual, "protein_g_100", 12);
  // Energy is worked out from the macros: 12 g of protein at 4 kcal per gram gives 48 kcal per 100
  // g.
  EXPECT_EQ((*manual)["effective_kcal_100"], 48);
  EXPECT_FALSE(manual->contains("_local_blank"));
  // The search for similar foods waits 280 ms after typing: none at 279, one at 280. The name and
  // protein changes fall into the same pause and cause a single search.
  headless.advance(279);
  EXPECT_EQ(service->count("searchSimilar"), 0u);
  headless.advance(1);
  service->answer("searchSimilar",
                  ok({{"foods", {{{"item_type", "food"}, {"name", "Oats"}},
                                 {{"item_type", "food"}, {"name", "Old"}, {"archived", 1}},
                                 {{"item_type", "recipe"}, {"name", "Soup"}}}}}));
  // Not everything in the answer is offered: of its three entries, two are kept on the item.
  EXPECT_EQ((*manual)["_similarFoods"].size(), 2u);
  EXPECT_EQ(service->count("searchSimilar"), 1u) << "one search per pause";

  // Takes the chosen food in place of the hand-entered item at the same position. No mass was
  // entered and the food has no default portion, so the mass is 0. The save goes out without
  // waiting for the autosave delay.
  today->replaceManual(manual, {{"item_type", "food"}, {"id", 9}, {"name", "Oats"}});
  EXPECT_EQ((*itemAt(2))["source_food_id"], 9);
  EXPECT_EQ((*itemAt(2))["mass_g"], 0);
  EXPECT_TRUE(service->isPending("saveDay"));
}

// Three outcomes of a scan: nothing found gives a blank item marked as unknown, a catalog hit
// gives a hand-entered item filled from the catalog, and a food with an id is added as that food.
TEST_F(TodayFixture, BarcodeOutcomesAddTheFoodOrAHandEnteredItem) {
  loaded({});
  today->addBarcodeFood(std::nullopt, "4006381333931");
  EXPECT_EQ((*itemAt(1))["_local_blank"], true);
  EXPECT_EQ((*itemAt(1))["_barcodeKnown"], false);
  EXPECT_EQ(service->count("saveDay"), 0u) << "a nameless outcome is not saved";

  today->addBarcodeFood(Json{{"item_type", "barcode_catalog"}, {"name", "Mineral water"}, {"protein_g_100", 1},
                             {"default_portion_g", 500}},
                        "4006381333931");
  auto water = itemAt(2);
  EXPECT_EQ((*water)["_barcodeKnown"], true);
  EXPECT_EQ((*water)["mass_g"], 500);
  EXPECT_EQ((*water)["barcode"], "4006381333931");
  service->answer("saveDay", ok());
  // The similar-food search also starts for a name that came from the catalog, after the same 280
  // ms as for a typed one.
  headless.advance(280);
  EXPECT_EQ(service->take("searchSimilar").body["name"], "Mineral water");

  today->addBarcodeFood(Json{{"item_type", "food"}, {"id", 5}, {"name", "Oat flakes"}, {"barcode", "96385074"}}, "1");
  EXPECT_EQ((*itemAt(3))["source_food_id"], 5);
  // The food's own barcode wins over the scanned text, which is "1" here.
  EXPECT_EQ((*itemAt(3))["barcode"], "96385074");
}

// An item with a barcode cannot simply be swapped for a personal food, since the barcode would be
// lost. The controller first looks the barcode up, then opens a merge dialog, and replaces the
// item once the merge has succeeded.
TEST_F(TodayFixture, MovingABarcodeToAPersonalFoodChecksItOnceThenMerges) {
  loaded({item(1, "Tea"), {{"client_id", "mobile-1"}, {"source_code", "manual"}, {"name", "Water"},
                           {"barcode", "4006381333931"}, {"mass_g", 0}, {"section_key", "lunch"}}});
  auto water = itemAt(2);
  Json food = {{"item_type", "food"}, {"id", 5}, {"revision", 3}, {"name", "My water"}, {"default_portion_g", 330}};
  today->replaceManual(water, food);
  // A second press while the lookup is on the wire joins it instead of asking again.
  today->replaceManual(water, food);
  EXPECT_EQ(service->count("lookupBarcode"), 1u);
  service->answer("lookupBarcode", ok({{"found", true}, {"match_type", "catalog"}}));
  ASSERT_TRUE(state().barcodeMerge);
  EXPECT_TRUE(state().barcodeMerge->known);
  // Stands for a dismissed dialog. The next press opens it again from the remembered lookup
  // result, so the lookup count stays at 1.
  today->state.barcodeMerge.reset();
  today->replaceManual(water, food);
  EXPECT_EQ(service->count("lookupBarcode"), 1u) << "checked once per item";

  auto merge = state().barcodeMerge;
  auto dialog = today->mergeCallbacks();
  dialog.option("name_source", "scanned");
  EXPECT_EQ(merge->sources.nameSource, "scanned");

  // A save on the wire holds the merge back in 100 ms steps.
  today->changeMass(itemAt(1), 20);
  // Sends the edit without the autosave delay, so that a save is on the wire when the merge is
  // confirmed.
  today->flush();
  dialog.confirm();
  EXPECT_TRUE(merge->saving);
  headless.advance(300);
  EXPECT_EQ(service->count("mergeBarcodeFood"), 0u);
  service->answer("saveDay", ok({{"day", {{"revision", 8}}}}));
  // The save's answer does not start the merge by itself; the next 100 ms step notices that the
  // wire is free.
  headless.advance(100);
  Call call = service->take("mergeBarcodeFood");
  EXPECT_EQ(call.sources.nameSource, "scanned");
  // The merge also raised the day's revision, from the 8 just saved to 11. The save that puts the
  // food into the day must use 11, or it would conflict with the merge's own change.
  call.callback(ok({{"food", {{"item_type", "food"}, {"id", 5}, {"name", "My water"}, {"default_portion_g", 330}}},
                    {"current_day_refreshed", {{"revision", 11}}}}));
  EXPECT_EQ(state().barcodeMerge, nullptr);
  EXPECT_EQ((*itemAt(2))["mass_g"], 330) << "the food's portion stands in for no mass";
  EXPECT_EQ((*itemAt(2))["section_key"], "lunch");
  EXPECT_EQ(service->take("saveDay").body["revision"], 11);
}

// Most failures leave the dialog open with the error in it, so the user can try again. A conflict
// closes it, because the data it shows is outdated, and the error moves to the day's error line.
TEST_F(TodayFixture, AMergeFailureShowsInTheDialog) {
  struct Case {
    const char* what;
    std::function<void(TodayFixture&, Call&)> answer;
    std::string error;
    bool open;
  };
  // An empty code falls back to merge_failed. In the second case the merge succeeds on the
  // service, but the item is removed before the answer, so there is no place left to put the food.
  for (const auto& [what, answer, error, open] : std::vector<Case>{
           {"a refusal", [](TodayFixture&, Call& call) { call.callback(failed(400, "")); }, "merge_failed", true},
           {"the item left the day",
            [](TodayFixture& t, Call& call) {
              t.day().items.pop_back();
              call.callback(ok({{"food", {{"id", 5}}}}));
            },
            "day_item_missing", true},
           {"a conflict", [](TodayFixture&, Call& call) { call.callback(failed(409, "food_revision_conflict")); },
            "food_revision_conflict", false},
       }) {
    // The item already says whether its barcode is known, so replaceManual opens the dialog
    // without a lookup.
    loaded({{{"source_code", "manual"}, {"name", "Water"}, {"barcode", "1"}, {"_barcodeKnown", false}}});
    today->replaceManual(itemAt(1), {{"item_type", "food"}, {"id", 5}});
    // A shared copy of the pointer: the conflict case clears the one in the state, and the error
    // and saving flag are still read from this record afterwards.
    auto merge = state().barcodeMerge;
    today->mergeCallbacks().confirm();
    Call call = service->take("mergeBarcodeFood");
    answer(*this, call);
    EXPECT_EQ(merge->error, error) << what;
    EXPECT_FALSE(merge->saving) << what;
    EXPECT_EQ(state().barcodeMerge != nullptr, open) << what;
    EXPECT_EQ(service->isPending("loadToday"), !open) << what << ": a conflict reloads the day";
    if (!open) {
      service->answer("loadToday", ok(payload({})));
      EXPECT_EQ(state().actionError, error) << what;
    }
    today->reset();
  }
}

// Saving a hand-entered item to the library needs a name; one of only spaces is refused before any
// request. Errors are written on the item itself, and a refusal by the service also shows in the
// day's error line.
TEST_F(TodayFixture, TheLibrarySaveReplacesTheItemOrReportsOnIt) {
  loaded({{{"source_code", "manual"}, {"name", " "}, {"mass_g", 40}}});
  auto manual = itemAt(1);
  today->saveManual(manual);
  EXPECT_EQ((*manual)["_library_save_error"], "name_required");
  EXPECT_EQ(service->count("saveManualFood"), 0u);

  (*manual)["name"] = "Porridge";
  today->saveManual(manual);
  // The second press comes while the first request is on the wire and sends nothing more.
  today->saveManual(manual);
  EXPECT_EQ(service->count("saveManualFood"), 1u);
  service->answer("saveManualFood", failed(422, "food_name_taken"));
  EXPECT_EQ((*manual)["_library_save_error"], "food_name_taken");
  EXPECT_EQ(state().actionError, "food_name_taken");

  today->saveManual(manual);
  EXPECT_FALSE(state().actionError);
  service->answer("saveManualFood", ok({{"food", {{"item_type", "food"}, {"id", 9}, {"name", "Porridge"}}}}));
  EXPECT_EQ((*itemAt(1))["source_food_id"], 9);
  // The mass entered by hand is carried over to the library food that takes the item's place.
  EXPECT_EQ((*itemAt(1))["mass_g"], 40);
  headless.advance(500);
  EXPECT_TRUE(service->isPending("saveDay"));
}

// A text of only spaces empties the results and sends nothing. Any other text waits 220 ms, and
// typing again restarts the wait.
TEST_F(TodayFixture, FoodSearchWaitsForAPauseAndUsesOnlyTheCurrentText) {
  loaded({});
  today->searchFoods("   ");
  EXPECT_EQ(state().foods, Json::array());
  headless.advance(1000);
  EXPECT_EQ(service->count("searchFoods"), 0u);

  today->searchFoods("oa");
  headless.advance(100);
  today->searchFoods("oat");
  // The clock stands at 320 ms. Had "oa" kept its own timer, it would have fired at 220 and the
  // count would be 2.
  headless.advance(220);
  EXPECT_EQ(service->count("searchFoods"), 1u);
  today->state.actionError = "old_error";
  service->answer("searchFoods", ok({{"foods", {{{"name", "Oat flakes"}}}}}));
  EXPECT_EQ(state().foods.size(), 1u);
  EXPECT_FALSE(state().actionError);

  today->searchFoods("oats");
  headless.advance(220);
  // The request for "oats" is already out when the text goes back to "oat". Its failure no longer
  // belongs to the current text, so it neither clears the result list nor replaces it.
  today->searchFoods("oat");
  service->answer("searchFoods", failed(500, "db_down"));
  EXPECT_EQ(state().foods.size(), 1u) << "an answer for another text is dropped";

  today->addFood(state().foods[0]);
  EXPECT_EQ(state().foodQuery, "");
  EXPECT_EQ(state().foods, Json::array());
  EXPECT_EQ(state().revealIndex, 1);
}

// The revision poll ticks every 10 seconds, and several conditions can hold it back: no day, a
// hidden screen, a save on the wire or an open dialog. The test lifts them one after another.
TEST_F(TodayFixture, ThePollRunsOnlyOnAVisibleCleanDay) {
  headless.advance(10000);
  EXPECT_EQ(service->count("loadRevision"), 0u) << "nothing loaded yet";
  loaded({item(1, "Oat flakes")});

  active = false;
  headless.advance(10000);
  EXPECT_EQ(service->count("loadRevision"), 0u);
  active = true;
  today->changeMass(itemAt(1), 50);
  headless.advance(10000);
  EXPECT_EQ(service->count("loadRevision"), 0u) << "the autosave went out at 25 s and is on the wire at the 30 s tick";
  service->answer("saveDay", ok());

  // A lease under this name is what an open dialog holds. The poll due during it is put off, not
  // dropped: it goes out within 180 ms of the release instead of at the next 10-second tick.
  auto lease = core::polling_coordinator::instance().acquire("input_modal", 60000);
  headless.advance(10000);
  EXPECT_EQ(service->count("loadRevision"), 0u) << "an open dialog holds the poll";
  lease->release();
  headless.advance(180);
  Call revision = service->take("loadRevision");
  EXPECT_EQ(revision.body, "2026-01-01");

  // The day became dirty before the answer: the later steps give up.
  today->changeMass(itemAt(1), 55);
  // Revision 99 would normally cause a reload, but the edit to 55 came first and a reload would
  // overwrite it. The load count stays at the one made by loaded().
  revision.callback(ok({{"day", {{"revision", 99}}}}));
  EXPECT_EQ(service->count("loadToday"), 1u);
}

// A poll has two steps: a cheap revision check, then a full load if something differs. The loaded
// day is merged into the existing records, so pointers held elsewhere, such as the delete
// confirmation, stay valid.
TEST_F(TodayFixture, APolledDayMergesInPlace) {
  loaded({item(1, "Oat flakes"), item(2, "Tea")});
  auto oats = itemAt(1);
  (*oats)["_similarFoods"] = Json::array({"x"});
  // The blank item is there from the start, which also shows that it does not count as an unsent
  // edit: the polls below still run.
  today->addManual();
  auto blank = itemAt(3);

  struct Case {
    const char* what;
    Json reply;
    bool reloads;
  };
  // The loaded day has revision 7 and status draft. A revision sent as the text "7" equals the
  // number, and a different active date causes a reload even when the revision is the same.
  for (const auto& [what, reply, reloads] : std::vector<Case>{
           {"same revision and status", {{"day", {{"revision", 7}, {"status_code", "draft"}}}}, false},
           {"absent status reads as draft", {{"day", {{"revision", "7"}}}}, false},
           {"a new revision", {{"day", {{"revision", 8}}}}, true},
           {"a new status", {{"day", {{"revision", 7}, {"status_code", "closed"}}}}, true},
           {"the service moved on to another day",
            {{"day", {{"revision", 7}}}, {"day_clock", {{"active_log_date", "2026-01-02"}}}}, true},
       }) {
    headless.advance(10000);
    service->answer("loadRevision", ok(reply));
    EXPECT_EQ(service->isPending("loadToday"), reloads) << what;
    // Takes the load away unanswered, so the day stays at revision 7 and the next case does not
    // mistake this load for its own.
    if (reloads) service->take("loadToday");
  }

  headless.advance(10000);
  today->deleteItem(oats);
  service->answer("loadRevision", ok({{"day", {{"revision", 8}}}}));
  today->state.actionError = "old";
  // The service's day has Egg first, the oats second with mass 70, and no Tea. The oats are
  // matched to their old record although they moved, Tea goes, and the local blank is put at the
  // end, which makes three items.
  service->answer("loadToday", ok(payload({item(3, "Egg"), item(1, "Oat flakes", 70)}, 8)));
  ASSERT_EQ(day().items.size(), 3u);
  EXPECT_EQ((*itemAt(1))["name"], "Egg");
  EXPECT_EQ(itemAt(2), oats) << "the same record";
  EXPECT_EQ((*oats)["mass_g"], 70);
  EXPECT_FALSE(oats->contains("_similarFoods"));
  EXPECT_EQ(state().deleteConfirm, oats);
  EXPECT_EQ(itemAt(3), blank) << "the blank item stays, last";
  EXPECT_EQ(day().fields["revision"], 8);
  EXPECT_EQ(state().status, LoadStatus::ready);
  EXPECT_FALSE(state().actionError);
}

// Measuring the height is also where the controller brings layout-dependent state up to date:
// orientation, viewport, the welcome panel and the scroll to a newly added item. The screen
// functions are replaced by simple formulas to make the results easy to check.
TEST_F(TodayFixture, LayoutPreparesTheStateAndScrollsToTheNewItem) {
  std::vector<int> offsets;
  today->screen.height = [](const diary_state::DiaryState&, double width, double viewport) { return width + viewport; };
  today->screen.itemOffset = [&](const diary_state::DiaryState&, double, int index) {
    offsets.push_back(index);
    return 100.0 * index;
  };
  today->screen.hasNutrition = [](const diary_state::DiaryDay& day) { return !day.items.empty(); };
  auto& settings = core::local_settings::instance();

  loaded({});
  ui::core::responsive::Metrics landscape;
  landscape.orientation = "landscape";
  // The stub adds width and viewport, 360 + 600 = 960, so both values must have been passed
  // through unchanged.
  EXPECT_EQ(today->height(360, 600, landscape), 960);
  EXPECT_TRUE(state().isLandscape);
  EXPECT_EQ(state().viewportHeight, 600);
  EXPECT_TRUE(state().showWelcome);
  EXPECT_EQ(settings.get("nutritionWelcomeSeen"), false);

  today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}});
  // The new item is number 1, so the stub puts it at 100.0 * 1 = 100, and that becomes the scroll
  // position. The day now has nutrition, so the welcome goes away and is stored as seen.
  today->height(360, 600, std::nullopt);
  EXPECT_EQ((*scroll)["today"], 100);
  EXPECT_FALSE(state().revealIndex);
  EXPECT_FALSE(state().showWelcome);
  EXPECT_EQ(settings.get("nutritionWelcomeSeen"), true);
  // A second layout must not scroll again, or the user could not move away from the new item. One
  // recorded offset shows that the reveal request was used up.
  today->height(360, 600, std::nullopt);
  EXPECT_EQ(offsets, std::vector<int>{1});
}

// Checks the wiring between controller and screen: what build() hands over, and that the actions
// and dialog callbacks lead back to the same controller.
TEST_F(TodayFixture, TheScreenAndTheMergeDialogDrawWithTheControllersActions) {
  bool readOnly = true;
  auto withScreen = options();
  withScreen.isReadOnly = [&] { return readOnly; };
  std::optional<controller::DiaryBuildContext> drawn;
  int dialogs = 0;
  // Keeps a copy of the context, so that its actions can be called after build() has returned, as
  // a later press would.
  withScreen.screen.build = [&](const controller::DiaryBuildContext& context, diary_state::DiaryState&) { drawn = context; };
  withScreen.screen.mergeDialog = [&](const controller::OverlayContext&, diary_state::BarcodeMerge&,
                                      const controller::MergeCallbacks& callbacks) {
    ++dialogs;
    // Cancels from inside the drawing call, so overlay() has to cope with the merge being cleared
    // while its dialog is being drawn.
    callbacks.cancel();
  };
  auto shown = Controller::create(withScreen);
  shown->prepare(nullptr);
  service->answer("loadToday", ok(payload({{{"source_code", "manual"}, {"name", "Water"}, {"barcode", "1"},
                                            {"_barcodeKnown", true}}})));
  shown->build({.width = 360, .contentHeight = 900});
  ASSERT_TRUE(drawn);
  EXPECT_TRUE(shown->state.readOnly);
  EXPECT_EQ(drawn->width, 360);
  EXPECT_EQ(drawn->baseUrl, nutrition::testing::baseUrl);
  EXPECT_EQ(drawn->uiImage("lens"), "assets/common/images/ui/lens.png");
  drawn->actions.onAddManual();
  EXPECT_EQ(shown->state.day()->items.size(), 2u);

  shown->overlay({});
  EXPECT_EQ(dialogs, 0) << "no merge pending";
  drawn->actions.onReplaceManual(shown->state.day()->items[0], {{"item_type", "food"}, {"id", 5}});
  ASSERT_TRUE(shown->state.barcodeMerge);
  shown->overlay({});
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(shown->state.barcodeMerge, nullptr) << "the dialog's cancel reached the controller";
  shown->destroy();
}

// The stored options are read when the controller is created, so they are set before that. A
// change writes the whole set of three, not just the one changed.
TEST_F(TodayFixture, DisplayOptionsAreStoredAndSurviveAReset) {
  std::vector<bool> ethanol;
  auto withEthanol = options();
  withEthanol.onEthanolChanged = [&](bool on) { ethanol.push_back(on); };
  core::local_settings::instance().set("today", {{"showSavedMacros", true}});
  auto other = Controller::create(withEthanol);
  EXPECT_TRUE(other->state.showSavedMacros);
  other->changeDisplay("showEthanol", true);
  EXPECT_EQ(ethanol, std::vector<bool>{true});
  EXPECT_EQ(core::local_settings::instance().get("today"),
            (Json{{"showSavedMacros", true}, {"showMacroMass", false}, {"showEthanol", true}}));
  other->toggleDisplay();
  EXPECT_TRUE(other->state.displayOpen);
  // Reset returns to the values read at construction and not to the stored ones: showEthanol goes
  // back to false although true was just written.
  other->reset();
  EXPECT_FALSE(other->state.displayOpen);
  EXPECT_TRUE(other->state.showSavedMacros);
  EXPECT_FALSE(other->state.showEthanol) << "back to the values read at construction";
  other->destroy();
}

}  // namespace
}  // namespace zem::domains::nutrition::features::today::testing

namespace zem::domains::nutrition::features::today::testing {
namespace {

// No screen functions are set here, so the built-in diary screen does the work. The height from
// drawing must equal the one it computes beforehand, otherwise the scroll area would not fit the
// content.
TEST_F(TodayFixture, WithoutAScreenOfItsOwnTheDiaryScreenLaysOutAndDraws) {
  loaded({item(1, "Oats"), item(2, "Egg")});
  auto host = ui::core::screen_host::create(engine::Group::create(&headless.runtime().stage().root()));
  EXPECT_EQ(drawInto(*host), screen::height(state(), 360, 780));
  int cards = 0;
  // Adds 1 for each direct child named card, which should give one card per item of the day.
  for (const auto& child : host->root()->children()) cards += child->name == "card";
  EXPECT_EQ(cards, 2);
  host->destroy();
}

}  // namespace
}  // namespace zem::domains::nutrition::features::today::testing
