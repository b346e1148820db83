// Edits typed into the diary reach the service or stay on screen as unsent: a flush before the
// user leaves, a conflict caused by this device's own earlier save, a failed immediate save.
#include "domains/nutrition/features/today/controller.hpp"
#include "tests/domains/nutrition/features/today/today_fixture.hpp"

namespace zem::domains::nutrition::features::today::testing {
namespace {

using controller::autosaveDelayMs;
using controller::flushLimitMs;

RequestResult saved(int revision) { return ok({{"day", {{"revision", revision}, {"status_code", "draft"}}}}); }

TEST_F(TodayFixture, AFlushSendsWhatIsPendingAndAnswersOnceWhetherItArrived) {
  struct Case {
    const char* what;
    std::function<void(TodayFixture&)> before;  // edits and saves before the flush
    // The service's answers after it; it sees the flush's answers so far.
    std::function<void(TodayFixture&, const std::vector<bool>&)> after;
    bool allSent;
    std::size_t saves;  // saves made in all
    bool pendingAfter;  // the edit is still waiting to be sent
  };
  using Answers = const std::vector<bool>&;
  auto typed = [](TodayFixture& t) { t.today->changeMass(t.itemAt(1), 55); };
  auto onTheWire = [](TodayFixture& t) {
    t.today->changeMass(t.itemAt(1), 55);
    t.headless.advance(autosaveDelayMs);
  };
  auto added = [onTheWire](TodayFixture& t) {
    onTheWire(t);
    t.today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}});  // waits for the autosave
  };
  for (const auto& c : std::vector<Case>{
           {"nothing pending answers at once", [](TodayFixture&) {}, [](TodayFixture&, Answers) {}, true, 0, false},
           {"a typed edit goes out without waiting for the autosave", typed,
            [](TodayFixture& t, Answers) { t.service->answer("saveDay", saved(8)); }, true, 1, false},
           {"a failed save leaves the edit unsent", typed,
            [](TodayFixture& t, Answers) { t.service->answer("saveDay", failed(0, "network_error")); }, false, 1,
            true},
           {"a save already on the wire is waited for", onTheWire,
            [](TodayFixture& t, Answers) { t.service->answer("saveDay", saved(8)); }, true, 1, false},
           {"edits typed during that save follow it at once", onTheWire,
            [](TodayFixture& t, Answers) {
              t.today->changeMass(t.itemAt(1), 60);
              t.service->answer("saveDay", saved(8));
              EXPECT_EQ(t.service->pending.back().body["items"][0]["mass_g"], 60);
              t.service->answer("saveDay", saved(9));
            },
            true, 2, false},
           {"a save now waiting behind the autosave goes out too", added,
            [](TodayFixture& t, Answers) {
              t.service->answer("saveDay", saved(8));
              t.service->answer("saveDay", saved(9));
            },
            true, 2, false},
           {"a conflict whose reload replaces the edit leaves it unsent", typed,
            [](TodayFixture& t, Answers) {
              t.service->answer("saveDay", failed(409, "nutrition_revision_conflict"));
              t.service->answer("loadToday", ok(payload({item(1, "Oat flakes", 80)}, 12)));
            },
            false, 1, false},
           {"no answer within 30 s counts as unsent", typed,
            [](TodayFixture& t, Answers answers) {
              t.headless.advance(flushLimitMs - 1);
              EXPECT_TRUE(answers.empty());
              t.headless.advance(1);
              t.service->answer("saveDay", failed(0, "network_timeout"));  // late: heard by nobody
            },
            false, 1, true},
       }) {
    loaded({item(1, "Oat flakes", 40)});
    c.before(*this);
    std::vector<bool> answers;
    today->flushPendingEdits([&](bool allSent) { answers.push_back(allSent); });
    c.after(*this, answers);
    ASSERT_EQ(answers.size(), 1u) << c.what;
    EXPECT_EQ(answers[0], c.allSent) << c.what;
    EXPECT_EQ(service->count("saveDay"), c.saves) << c.what;
    EXPECT_EQ(today->hasUnsentEdits(), c.pendingAfter) << c.what;
    today->reset();
    service->pending.clear();
    service->made.clear();
  }
}

TEST_F(TodayFixture, AFlushThatEndsUnsentLeavesTheAutosaveRetryInPlace) {
  loaded({item(1, "Oat flakes", 40)});
  today->changeMass(itemAt(1), 55);
  std::optional<bool> answer;
  today->flushPendingEdits([&](bool allSent) { answer = allSent; });
  service->answer("saveDay", failed(0, "network_error"));
  EXPECT_EQ(answer, false);
  headless.advance(controller::retryDelayMs);
  Call retry = service->take("saveDay");
  EXPECT_EQ(retry.body["items"][0]["mass_g"], 55);
  retry.callback(saved(8));
  EXPECT_FALSE(today->hasUnsentEdits());
}

TEST_F(TodayFixture, AFlushStillWaitingIsAnsweredByResetAndByTheLimitAfterDestroy) {
  loaded({item(1, "Oat flakes", 40)});
  today->changeMass(itemAt(1), 55);
  std::vector<bool> answers;
  today->flushPendingEdits([&](bool allSent) { answers.push_back(allSent); });
  today->reset();
  EXPECT_EQ(answers, std::vector<bool>{false});
  service->pending.clear();

  loaded({item(1, "Oat flakes", 40)});
  today->changeMass(itemAt(1), 55);
  today->flushPendingEdits([&](bool allSent) { answers.push_back(allSent); });
  today.reset();  // the owner lets go of the controller without a word
  headless.advance(flushLimitMs);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  today = Controller::create(options());
}

// A save of 55 g is stored but its answer lost; 60 g typed meanwhile meets the conflict.
TEST_F(TodayFixture, AConflictWithThisDevicesOwnLostSaveKeepsTheNewerEdit) {
  RequestResult lostAtTheTimeLimit = failed(0, "network_timeout");
  RequestResult cutBody;  // a 2xx that was not the service's answer
  cutBody.status = 200;
  cutBody.code = "save_failed";
  struct Case {
    const char* what;
    RequestResult lost;
    Json held;  // the service's day after the refused save
    bool kept;
  };
  auto day = [](double mass, int revision, const std::string& status = "draft") {
    Json held = payload({item(1, "Oat flakes", mass)}, revision);
    held["day"]["status_code"] = status;
    return held;
  };
  for (const auto& c : std::vector<Case>{
           {"the answer held past the time limit", lostAtTheTimeLimit, day(55, 8), true},
           {"the answer cut mid-body", cutBody, day(55, 8), true},
           {"the day as loaded, under a newer revision", lostAtTheTimeLimit, day(40, 8), true},
           {"a change made elsewhere", lostAtTheTimeLimit, day(70, 8), false},
           {"the revision the refused save had: refused for another reason", lostAtTheTimeLimit, day(55, 7), false},
           {"closed elsewhere", lostAtTheTimeLimit, day(55, 8, "closed"), false},
       }) {
    loaded({item(1, "Oat flakes", 40)}, 7);
    today->changeMass(itemAt(1), 55);
    headless.advance(autosaveDelayMs);
    Call lost = service->take("saveDay");
    today->changeMass(itemAt(1), 60);
    lost.callback(c.lost);
    headless.advance(controller::retryDelayMs);
    Call refused = service->take("saveDay");
    EXPECT_EQ(refused.body["items"][0]["mass_g"], 60) << c.what;
    EXPECT_EQ(refused.body["revision"], 7) << c.what;
    std::vector<bool> flushed;
    today->flushPendingEdits([&](bool allSent) { flushed.push_back(allSent); });
    refused.callback(failed(409, "nutrition_revision_conflict"));
    service->answer("loadToday", ok(c.held));
    EXPECT_EQ(state().status, LoadStatus::ready) << c.what;
    if (c.kept) {
      EXPECT_EQ((*itemAt(1))["mass_g"], 60) << c.what;
      Call again = service->take("saveDay");
      EXPECT_EQ(again.body["revision"], 8) << c.what << ": on top of the service's revision";
      EXPECT_EQ(again.body["items"][0]["mass_g"], 60) << c.what;
      again.callback(saved(9));
      EXPECT_FALSE(state().actionError) << c.what;
      EXPECT_EQ(flushed, std::vector<bool>{true}) << c.what;
    } else {
      EXPECT_EQ((*itemAt(1))["mass_g"], c.held["day"]["items"][0]["mass_g"]) << c.what;
      EXPECT_FALSE(service->isPending("saveDay")) << c.what;
      EXPECT_EQ(state().actionError, "nutrition_revision_conflict") << c.what;
      EXPECT_EQ(flushed, std::vector<bool>{false}) << c.what;
    }
    EXPECT_FALSE(today->hasUnsentEdits()) << c.what;
    today->reset();
    service->pending.clear();
  }
}

// The same, but the conflict's reload fails: the next load of the day, whichever starts it,
// keeps the newer edit as that reload would have.
TEST_F(TodayFixture, AConflictReloadThatFailsLeavesTheNextLoadToKeepTheNewerEdit) {
  struct Case {
    const char* what;
    std::function<void(TodayFixture&)> loadAgain;
  };
  for (const auto& c : std::vector<Case>{
           {"the retry button", [](TodayFixture& t) { t.today->retry(); }},
           {"leaving the diary and coming back",
            [](TodayFixture& t) {
              t.today->onRouteChange("today", "foods");
              // Leaving sends what waits; it meets the conflict again.
              if (t.service->isPending("saveDay")) t.service->answer("saveDay", failed(409, "nutrition_revision_conflict"));
              if (!t.service->isPending("loadToday")) t.today->prepare(nullptr);
            }},
       }) {
    loaded({item(1, "Oat flakes", 40)}, 7);
    today->changeMass(itemAt(1), 55);
    headless.advance(autosaveDelayMs);
    Call lost = service->take("saveDay");
    today->changeMass(itemAt(1), 60);
    lost.callback(failed(502, "http_error"));
    headless.advance(controller::retryDelayMs);
    service->answer("saveDay", failed(409, "nutrition_revision_conflict"));
    service->answer("loadToday", failed(500, "http_error"));
    EXPECT_EQ(state().status, LoadStatus::error) << c.what;

    c.loadAgain(*this);
    service->answer("loadToday", ok(payload({item(1, "Oat flakes", 55)}, 8)));
    EXPECT_EQ(state().status, LoadStatus::ready) << c.what;
    EXPECT_EQ((*itemAt(1))["mass_g"], 60) << c.what;
    Call again = service->take("saveDay");
    EXPECT_EQ(again.body["revision"], 8) << c.what;
    EXPECT_EQ(again.body["items"][0]["mass_g"], 60) << c.what;
    again.callback(saved(9));
    EXPECT_FALSE(today->hasUnsentEdits()) << c.what;

    // Once a load succeeded, a later one is a plain load again: the service's day wins.
    today->retry();
    service->answer("loadToday", ok(payload({item(1, "Oat flakes", 70)}, 10)));
    EXPECT_EQ((*itemAt(1))["mass_g"], 70) << c.what;
    today->reset();
    service->pending.clear();
  }
}

TEST_F(TodayFixture, EditsTypedDuringAConflictReloadGoOutWithTheKeptDay) {
  loaded({item(1, "Oat flakes", 40)}, 7);
  today->changeMass(itemAt(1), 55);
  headless.advance(autosaveDelayMs);
  service->answer("saveDay", failed(0, "network_error"));
  headless.advance(controller::retryDelayMs);
  service->answer("saveDay", failed(409, "nutrition_revision_conflict"));
  today->changeMass(itemAt(1), 65);
  headless.advance(autosaveDelayMs);
  EXPECT_FALSE(service->isPending("saveDay")) << "nothing goes out on the old revision while the day reloads";
  service->answer("loadToday", ok(payload({item(1, "Oat flakes", 55)}, 8)));
  Call again = service->take("saveDay");
  EXPECT_EQ(again.body["revision"], 8);
  EXPECT_EQ(again.body["items"][0]["mass_g"], 65);
}

TEST_F(TodayFixture, AFailedImmediateSaveStaysOnScreenAndGoesOutWithTheRetry) {
  struct Case {
    const char* what;
    std::function<void(TodayFixture&)> edit;
    std::size_t items;  // on screen after the failure
    bool emptyReplace;  // the retry keeps the deletion's rule
  };
  for (const auto& c : std::vector<Case>{
           {"a chosen food",
            [](TodayFixture& t) { t.today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}}); }, 2, false},
           {"a barcode item",
            [](TodayFixture& t) {
              t.today->addBarcodeFood(Json{{"item_type", "barcode_catalog"}, {"name", "Mineral water"}}, "4006381333931");
            },
            2, false},
           {"the last item deleted",
            [](TodayFixture& t) {
              t.today->deleteItem(t.itemAt(1));
              t.today->deleteItem(t.itemAt(1));
            },
            0, true},
       }) {
    loaded({item(1, "Oat flakes", 40)});
    c.edit(*this);
    service->answer("saveDay", failed(500, "db_down"));
    EXPECT_EQ(state().actionError, "db_down") << c.what;
    EXPECT_EQ(day().items.size(), c.items) << c.what;
    EXPECT_TRUE(today->hasUnsentEdits()) << c.what;

    // The next visit keeps the day as it is on screen.
    today->onRouteChange("today", "foods");
    std::optional<RequestResult> prepared;
    today->prepare([&](RequestResult result) { prepared = result; });
    EXPECT_TRUE(prepared && prepared->cached) << c.what;
    EXPECT_EQ(service->count("loadToday"), 1u) << c.what;
    EXPECT_EQ(day().items.size(), c.items) << c.what;

    Call retry = service->take("saveDay");  // leaving the route sent it without waiting
    EXPECT_EQ(retry.body["items"].size(), c.items) << c.what;
    EXPECT_EQ(retry.options.emptyReplace, c.emptyReplace) << c.what;
    retry.callback(failed(0, "network_error"));
    headless.advance(controller::retryDelayMs - 1);
    EXPECT_FALSE(service->isPending("saveDay")) << c.what;
    headless.advance(1);
    Call last = service->take("saveDay");
    EXPECT_EQ(last.options.emptyReplace, c.emptyReplace) << c.what;
    last.callback(saved(8));
    EXPECT_FALSE(today->hasUnsentEdits()) << c.what;
    EXPECT_FALSE(state().actionError) << c.what;
    today->reset();
    service->pending.clear();
    service->made.clear();
  }
}

// After a conflict with this device's own lost save, the local day goes out again; it asks the
// service to take an empty day only when the save it stands for did, never for names cleared.
TEST_F(TodayFixture, TheResendAfterALostSaveConfirmsAnEmptyDayOnlyAsTheUsersOwnSaveDid) {
  auto manual = [](int id, const std::string& name) {
    return Json{{"id", id}, {"source_code", "manual"}, {"name", name}, {"mass_g", 100}};
  };
  struct Case {
    const char* what;
    std::function<void(TodayFixture&)> empty;  // the user's edit that leaves no named item
    bool confirmed;
  };
  for (const auto& c : std::vector<Case>{
           {"names cleared",
            [](TodayFixture& t) {
              t.today->changeItem(t.itemAt(1), "name", "");
              t.today->changeItem(t.itemAt(2), "name", "");
              t.headless.advance(autosaveDelayMs);
            },
            false},
           {"the last items deleted",
            [](TodayFixture& t) {
              for (int i = 0; i < 2; ++i) {
                t.today->deleteItem(t.itemAt(1));
                t.today->deleteItem(t.itemAt(1));
                if (t.service->isPending("saveDay")) t.service->answer("saveDay", failed(0, "network_error"));
              }
              t.headless.advance(controller::retryDelayMs);
            },
            true},
       }) {
    loaded({manual(1, "Soup"), manual(2, "Tea")}, 7);
    today->changeMass(itemAt(1), 55);
    headless.advance(autosaveDelayMs);
    service->answer("saveDay", failed(0, "network_timeout"));  // stored, its answer lost
    c.empty(*this);
    Call refused = service->take("saveDay");
    EXPECT_EQ(refused.options.emptyReplace, c.confirmed) << c.what;
    refused.callback(failed(409, "nutrition_revision_conflict"));
    Json held = payload({manual(1, "Soup"), manual(2, "Tea")}, 8);
    held["day"]["items"][0]["mass_g"] = 55;
    service->answer("loadToday", ok(held));
    Call again = service->take("saveDay");
    EXPECT_EQ(again.body["revision"], 8) << c.what;
    EXPECT_EQ(again.options.emptyReplace, c.confirmed) << c.what;
    today->reset();
    service->pending.clear();
  }
}

// The day and its edits belong to the person confirmed when it loaded. Under another person's
// session, or none, nothing of it goes out, also not at a reset; the edits wait for their owner.
TEST_F(TodayFixture, NothingOfTheDayGoesOutUnderASessionThatIsNotItsOwners) {
  service->setSubject(Json{{"kind", "self"}, {"user_id", 5}});
  struct Case {
    const char* what;
    std::optional<std::int64_t> session;
    std::function<void(TodayFixture&)> send;
  };
  for (const auto& c : std::vector<Case>{
           {"an autosave, another person", 6, [](TodayFixture& t) { t.headless.advance(autosaveDelayMs); }},
           {"an autosave, nobody confirmed", std::nullopt,
            [](TodayFixture& t) { t.headless.advance(autosaveDelayMs); }},
           {"a save now", 6,
            [](TodayFixture& t) { t.today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}}); }},
           {"the reset's own send", 6, [](TodayFixture& t) { t.today->reset(); }},
           {"closing the day", 6, [](TodayFixture& t) { t.today->toggleClosed(); }},
       }) {
    SCOPED_TRACE(c.what);
    session->confirmUser(5);
    loaded({item(1, "Oat flakes", 40)}, 7);
    today->changeMass(itemAt(1), 55);
    session->confirmUser(c.session);
    c.send(*this);
    headless.advance(4 * controller::retryDelayMs);
    EXPECT_FALSE(service->isPending("saveDay")) << "nothing goes out";
    EXPECT_FALSE(service->isPending("closeDay"));

    // The owner signs in again: after the reset and the load the edits go on top of their day.
    session->confirmUser(5);
    today->reset();
    today->prepare(nullptr);
    service->answer("loadToday", ok(payload({item(1, "Oat flakes", 40)}, 7)));
    Call resent = service->take("saveDay");
    EXPECT_EQ(resent.body["items"][0]["mass_g"], 55);
    resent.callback(saved(8));  // confirmed: the day's draft goes, and the next case starts clean
    today->reset();
    service->pending.clear();
  }
}

// A save answered 401 starts the sign-in and sends nothing more under that session. The edits
// wait for the user who made them: once they sign in again they go out; someone else signing in
// on the device neither sees nor sends them.
TEST_F(TodayFixture, EditsASignedOutSaveMetWaitForTheSameUsersNextSignIn) {
  auto signedIn = [&](int user) {
    session->confirmUser(user);
    service->setSubject(Json{{"kind", "self"}, {"user_id", user}});
  };
  struct Case {
    const char* what;
    std::function<void(TodayFixture&)> edit;
  };
  for (const auto& c : std::vector<Case>{
           {"an autosave", [](TodayFixture& t) {
              t.today->changeMass(t.itemAt(1), 55);
              t.headless.advance(autosaveDelayMs);
            }},
           {"a save now", [](TodayFixture& t) {
              t.today->changeMass(t.itemAt(1), 55);
              t.today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}});
            }},
       }) {
    SCOPED_TRACE(c.what);
    unauthorized.clear();
    signedIn(5);
    loaded({item(1, "Oat flakes", 40)}, 7);
    c.edit(*this);
    service->answer("saveDay", failed(401, "unauthorized"));
    EXPECT_EQ(unauthorized.size(), 1u) << "the sign-in starts";
    headless.advance(4 * controller::retryDelayMs);
    EXPECT_FALSE(service->isPending("saveDay")) << "nothing goes out under the signed-out session";

    // Someone else signs in: the domains are reset for them, and their diary is the service's.
    today->reset();
    signedIn(6);
    today->prepare(nullptr);
    service->answer("loadToday", ok(payload({item(1, "Oat flakes", 40)}, 7)));
    EXPECT_EQ((*itemAt(1))["mass_g"], 40);
    EXPECT_EQ(day().items.size(), 1u);
    EXPECT_FALSE(service->isPending("saveDay"));

    // The user who made the edits signs in again: they go on top of the service's day.
    today->reset();
    signedIn(5);
    today->prepare(nullptr);
    service->answer("loadToday", ok(payload({item(1, "Oat flakes", 40)}, 7)));
    EXPECT_EQ((*itemAt(1))["mass_g"], 55);
    Call resent = service->take("saveDay");
    EXPECT_EQ(resent.body["items"][0]["mass_g"], 55);
    EXPECT_EQ(resent.body["revision"], 7);
    resent.callback(saved(8));
    EXPECT_FALSE(today->hasUnsentEdits());
    today->reset();
    service->pending.clear();
  }

  // Signed in again at once, with nothing reset in between: the next load sends them.
  unauthorized.clear();
  signedIn(5);
  loaded({item(1, "Oat flakes", 40)}, 7);
  today->changeMass(itemAt(1), 60);
  headless.advance(autosaveDelayMs);
  service->answer("saveDay", failed(401, "unauthorized"));
  today->prepare(nullptr);
  service->answer("loadToday", ok(payload({item(1, "Oat flakes", 40)}, 7)));
  EXPECT_EQ(service->take("saveDay").body["items"][0]["mass_g"], 60);

  // The day changed elsewhere before the same user signed in again: the held edits cannot go on
  // top of it, and the error line says they were not saved.
  today->reset();
  service->pending.clear();
  loaded({item(1, "Oat flakes", 40)}, 7);
  today->changeMass(itemAt(1), 65);
  headless.advance(autosaveDelayMs);
  service->answer("saveDay", failed(401, "unauthorized"));
  today->reset();
  today->prepare(nullptr);
  service->answer("loadToday", ok(payload({item(1, "Oat flakes", 70)}, 9)));
  EXPECT_EQ((*itemAt(1))["mass_g"], 70);
  EXPECT_FALSE(service->isPending("saveDay"));
  EXPECT_EQ(state().actionError, "save_failed");
}

// A value the service does not take (a mass above its limit) refuses every save of the day: the
// error line says which value, every edit stays pending, and the edit that mends the value goes
// out with everything made since.
TEST_F(TodayFixture, ARefusedValueIsNamedAndTheSaveAfterItsMendingCarriesEveryEdit) {
  RequestResult refused = failed(400, "invalid_request");
  refused.data = Json{{"ok", false}, {"code", "invalid_request"}, {"error", "mass_g is\nout of range"}};
  loaded({item(1, "Oat flakes", 40)});
  today->changeMass(itemAt(1), 200000);
  headless.advance(autosaveDelayMs);
  service->answer("saveDay", refused);
  EXPECT_EQ(state().actionError, "invalid_request");
  EXPECT_EQ(state().actionMessage, "mass_g is out of range");
  today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}});
  Call withFood = service->take("saveDay");
  EXPECT_EQ(withFood.body["items"].size(), 2u);
  withFood.callback(refused);
  EXPECT_TRUE(today->hasUnsentEdits());
  EXPECT_EQ(day().items.size(), 2u);

  today->changeMass(itemAt(1), 200);
  headless.advance(autosaveDelayMs);
  Call mended = service->take("saveDay");
  EXPECT_EQ(mended.body["items"][0]["mass_g"], 200);
  EXPECT_EQ(mended.body["items"][1]["name"], "Egg");
  mended.callback(saved(8));
  EXPECT_FALSE(today->hasUnsentEdits());
  EXPECT_FALSE(state().actionError);
  EXPECT_TRUE(state().actionMessage.empty());
  headless.advance(controller::retryDelayMs);
  EXPECT_FALSE(service->isPending("saveDay")) << "no retry of a save already made";
}

// A close or reopen sends the whole day: an immediate save that failed before it is no longer
// waiting, so neither its retry nor a flush sends it again.
TEST_F(TodayFixture, ACloseOrReopenTakesThePlaceOfAFailedImmediateSave) {
  for (bool reopening : {false, true}) {
    SCOPED_TRACE(reopening ? "reopen" : "close");
    loaded({item(1, "Oat flakes", 40)});
    if (reopening) day().fields["status_code"] = "closed";
    today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}});
    service->answer("saveDay", failed(500, "db_down"));
    ASSERT_TRUE(today->hasUnsentEdits());
    today->toggleClosed();
    Json answered = payload({item(1, "Oat flakes", 40), item(4, "Egg")}, 9);
    answered["day"]["status_code"] = reopening ? "draft" : "closed";
    service->answer(reopening ? "reopenDay" : "closeDay", ok(answered));
    EXPECT_FALSE(today->hasUnsentEdits());
    EXPECT_FALSE(state().actionError);
    std::vector<bool> flushed;
    today->flushPendingEdits([&](bool allSent) { flushed.push_back(allSent); });
    EXPECT_EQ(flushed, std::vector<bool>{true});
    headless.advance(controller::retryDelayMs);
    EXPECT_FALSE(service->isPending("saveDay"));
    today->reset();
    service->pending.clear();
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::features::today::testing
