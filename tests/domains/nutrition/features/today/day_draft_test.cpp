// The diary's unconfirmed edits live in a draft file per person and day: written as they change,
// taken up by the next load of that day for the same person (after a quit, a kill or a sign-in),
// and removed once the service confirms the day.
#include "domains/nutrition/features/today/day_draft.hpp"
#include "tests/domains/nutrition/features/today/today_fixture.hpp"

namespace zem::domains::nutrition::features::today::testing {
namespace {

using controller::autosaveDelayMs;
using day_draft::Waiting;

// The default date of serviceDay() and the one stored() looks under. It has to match the date
// loaded() gives its day, since the drafts are looked up by the day's own log date.
constexpr const char* date = "2026-01-01";
constexpr std::int64_t athleteId = 5;

// The answer to a good save carries a revision and a status but no items, so what the diary shows
// afterwards is what it held itself. A save of revision 7 is answered with saved(8).
RequestResult saved(int revision) { return ok({{"day", {{"revision", revision}, {"status_code", "draft"}}}}); }

// The body is set on top of the failed answer because its error text is what the tests expect
// back, as the draft's message and as the action message on the screen.
RequestResult refusedMass() {
  RequestResult refused = failed(400, "invalid_request");
  refused.data = Json{{"ok", false}, {"code", "invalid_request"}, {"error", "mass_g is out of range"}};
  return refused;
}

// A whole day with one item, as loadToday and closeDay answer it. The defaults give an open day on
// the shared date, so a case names only the mass and revision that matter to it.
Json serviceDay(double oatMass, int revision, const std::string& status = "draft", const std::string& on = date) {
  Json held = payload({item(1, "Oat flakes", oatMass)}, revision, on);
  held["day"]["status_code"] = status;
  return held;
}

// Starts signed in as the athlete, so every edit has an owner unless a test signs somebody else
// in. The tests with several cases share one fixture object between them and call startOver() at
// the end of each.
struct DraftFixture : TodayFixture {
  DraftFixture() { signIn(athleteId); }

  // The service confirmed the user for the session, who sees their own diary.
  void signIn(std::int64_t user) {
    // Both halves are needed: the session says who is signed in, the subject whose diary is shown.
    // The coach's test sets them to different people.
    session->confirmUser(user);
    service->setSubject(Json{{"kind", "self"}, {"user_id", user}});
  }
  // Reads the file anew at each call, so it shows what is on disk at that moment and not what the
  // controller holds.
  std::optional<day_draft::Draft> stored(std::int64_t owner = athleteId) { return day_draft::load(owner, date); }
  // The app ends without a word, as under a kill, and starts again on the same documents folder.
  void restart() {
    // Requests still in flight lose their answers here, so a later answer() can only meet a
    // request of the new controller.
    service->pending.clear();
    // Released before the next one is created. A plain assignment would run create() while the old
    // controller still stood.
    today.reset();
    today = Controller::create(options());
  }
  // Brings the shared fixture back to its first state between cases: a new controller, no recorded
  // calls, no drafts on disk and the athlete signed in, which the case with another person had
  // changed.
  void startOver() {
    restart();
    service->made.clear();
    // A draft that a case leaves behind, such as a refused one, would otherwise be there for the
    // next case's load of the same date to take up.
    for (const auto& draft : day_draft::ofOwner(athleteId)) day_draft::remove(athleteId, draft.logDate());
    signIn(athleteId);
  }
};

// Each case edits a day of 40 g at revision 7 and then reads the draft file back. The expected
// mass is the edited one, except for the added food, which leaves the oats at 40 and raises the
// count to 2.
TEST_F(DraftFixture, EditsNotConfirmedAreWrittenUnderTheirOwnerAndDayWithWhyTheyWait) {
  struct Case {
    const char* what;
    std::function<void(DraftFixture&)> edit;
    Waiting waiting;
    std::size_t items;
    double oatMass;
    std::string code, message;
  };
  // Builds an edit that types the mass, waits out the autosave delay so that the save goes out,
  // and then answers it. Mass and answer are captured by value because the returned function runs
  // long after this call has ended.
  auto autosaveAnswered = [](double mass, RequestResult answer) {
    return [mass, answer](DraftFixture& t) {
      t.today->changeMass(t.itemAt(1), mass);
      t.headless.advance(autosaveDelayMs);
      t.service->answer("saveDay", answer);
    };
  };
  // The reason follows the last answer: still autosave while none has come, offline for status 0,
  // signIn for 401, and refused for a 400, the one case here that also stores a code and a
  // message.
  for (const auto& c : std::vector<Case>{
           {"a mass the autosave has not sent yet", [](DraftFixture& t) { t.today->changeMass(t.itemAt(1), 55); },
            Waiting::autosave, 1, 55},
           {"a save on the wire",
            [](DraftFixture& t) {
              t.today->changeMass(t.itemAt(1), 55);
              t.headless.advance(autosaveDelayMs);
            },
            Waiting::autosave, 1, 55},
           {"an added food on the wire",
            [](DraftFixture& t) {
              // No delay has to pass here: an added food is sent at once, while a typed mass waits
              // for autosaveDelayMs.
              t.today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}});
            },
            Waiting::autosave, 2, 40},
           {"a save the network did not carry", autosaveAnswered(55, failed(0, "network_error")), Waiting::offline, 1,
            55},
           {"a save met by 401", autosaveAnswered(55, failed(401, "unauthorized")), Waiting::signIn, 1, 55},
           {"a value the service refused", autosaveAnswered(200000, refusedMass()), Waiting::refused, 1, 200000,
            "invalid_request", "mass_g is out of range"},
       }) {
    SCOPED_TRACE(c.what);
    loaded({item(1, "Oat flakes", 40)}, 7);
    EXPECT_FALSE(stored()) << "a day as loaded needs no draft";
    c.edit(*this);
    auto draft = stored();
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->owner, athleteId);
    EXPECT_EQ(draft->logDate(), date);
    EXPECT_EQ(draft->day["revision"], 7) << "the revision the edits were made on";
    // Stops the test on a wrong count, as the next check reads the first item.
    ASSERT_EQ(draft->day["items"].size(), c.items);
    EXPECT_EQ(draft->day["items"][0]["mass_g"], c.oatMass);
    EXPECT_EQ(draft->waiting, c.waiting);
    EXPECT_EQ(draft->code, c.code);
    EXPECT_EQ(draft->message, c.message);
    EXPECT_FALSE(day_draft::load(athleteId + 1, date)) << "nobody else's";
    startOver();
  }
}

// The signed-in user is 9 and the diary belongs to 5. The delay is waited out so that both the
// edit and its autosave have had their chance to leave a draft under the athlete.
TEST_F(DraftFixture, ACoachViewingAnAthletesDiaryWritesNoDraft) {
  session->confirmUser(9);
  service->setSubject(Json{{"kind", "athlete"}, {"user_id", athleteId}});
  loaded({item(1, "Oat flakes", 40)}, 7);
  today->changeMass(itemAt(1), 55);
  headless.advance(autosaveDelayMs);
  EXPECT_TRUE(day_draft::ofOwner(athleteId).empty());
}

// Every case starts with a save of 55 g on the wire, made on revision 7, and differs in how that
// save is answered.
TEST_F(DraftFixture, TheDraftGoesOnlyOnceTheServiceConfirmsTheDay) {
  struct Case {
    const char* what;
    std::function<void(DraftFixture&)> confirm;
    bool kept;
  };
  for (const auto& c : std::vector<Case>{
           {"a good autosave", [](DraftFixture& t) { t.service->answer("saveDay", saved(8)); }, false},
           {"a good autosave with edits typed during it",
            [](DraftFixture& t) {
              // Typed while the save of 55 is under way, so the answer confirms 55 but not 60, and
              // the draft has to stay.
              t.today->changeMass(t.itemAt(1), 60);
              t.service->answer("saveDay", saved(8));
              EXPECT_EQ(t.stored()->day["items"][0]["mass_g"], 60);
              // The service now holds 55 as revision 8, and the 60 typed over it counts as an edit
              // of that revision.
              EXPECT_EQ(t.stored()->day["revision"], 8);
              // Sends the second save, which stays unanswered, so the draft is still needed at the
              // end of this case.
              t.headless.advance(controller::resaveDelayMs);
            },
            true},
           {"the save after those edits",
            [](DraftFixture& t) {
              t.today->changeMass(t.itemAt(1), 60);
              t.service->answer("saveDay", saved(8));
              t.headless.advance(controller::resaveDelayMs);
              t.service->answer("saveDay", saved(9));
            },
            false},
           {"a failed save", [](DraftFixture& t) { t.service->answer("saveDay", failed(500, "db_down")); }, true},
           {"a conflict whose reload brings a day changed elsewhere",
            [](DraftFixture& t) {
              // The conflict makes the controller load the day again by itself. The reload brings
              // 70 g, neither the 40 the edit started from nor the 55 it sent, so the service's
              // day wins and the draft goes.
              t.service->answer("saveDay", failed(409, "nutrition_revision_conflict"));
              t.service->answer("loadToday", ok(serviceDay(70, 9)));
            },
            false},
           {"a close of the day",
            [](DraftFixture& t) {
              // Both saves fail, so the draft is still held when the day is closed. The answer to
              // closeDay is a day confirmed by the service and removes the draft without any good
              // save before it.
              t.service->answer("saveDay", failed(0, "network_error"));
              t.today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}});
              t.service->answer("saveDay", failed(500, "db_down"));
              t.today->toggleClosed();
              t.service->answer("closeDay", ok(serviceDay(55, 9, "closed")));
            },
            false},
       }) {
    SCOPED_TRACE(c.what);
    loaded({item(1, "Oat flakes", 40)}, 7);
    today->changeMass(itemAt(1), 55);
    headless.advance(autosaveDelayMs);
    c.confirm(*this);
    EXPECT_EQ(stored().has_value(), c.kept);
    startOver();
  }
}

// Edits left in a draft by a kill, a quit or a sign-in go on top of the service's day at the next
// load for the same person, unless the day changed elsewhere meanwhile.
TEST_F(DraftFixture, TheNextLoadForTheSamePersonTakesTheDraftUp) {
  // A draft goes on top of the service's day when that day is the one the edits began on (40 g at
  // 7) or the one the lost save produced (55 g at 8). Otherwise the service's day is shown with
  // save_failed and the draft is dropped, and another person's sign-in leaves it alone.
  struct Case {
    const char* what;
    std::function<void(DraftFixture&)> leave;  // edits on a day of 40 g at revision 7, then the app ends
    std::int64_t signedIn;
    Json service;                    // the day the next load finds
    std::optional<double> sentMass;  // the save that follows, when one does
    double shownMass;
    std::optional<std::string> error;  // the error line
    bool draftAfter;                   // the draft is still on disk after the load
  };
  // The delay is not waited out, so no save has left and the service still holds 40 g at revision
  // 7.
  auto killedWhileTyping = [](DraftFixture& t) { t.today->changeMass(t.itemAt(1), 55); };
  auto lostAnswer = [](DraftFixture& t) {
    t.today->changeMass(t.itemAt(1), 55);
    t.headless.advance(autosaveDelayMs);  // stored by the service, but the app is killed first
  };
  for (const auto& c : std::vector<Case>{
           {"killed within the autosave delay", killedWhileTyping, athleteId, serviceDay(40, 7), 55, 55, std::nullopt,
            false},
           {"quit at the sign-in screen after a 401",
            [](DraftFixture& t) {
              t.today->changeMass(t.itemAt(1), 55);
              t.headless.advance(autosaveDelayMs);
              t.service->answer("saveDay", failed(401, "unauthorized"));
              // The user is withdrawn before the controller is destroyed, so the draft must
              // already be on disk under the athlete by then.
              t.session->confirmUser(std::nullopt);  // the shell's sign-in screen: nobody is confirmed
              t.today->destroy();
            },
            athleteId, serviceDay(40, 7), 55, 55, std::nullopt, false},
           {"the save reached the service, its answer did not", lostAnswer, athleteId, serviceDay(55, 8), std::nullopt,
            55, std::nullopt, false},
           {"typed on after a save whose answer was lost",
            [lostAnswer](DraftFixture& t) {
              lostAnswer(t);
              // The draft now holds 60 while the service holds the 55 of the unanswered save at
              // revision 8. That day is recognised as the person's own, so 60 is sent on top of
              // revision 8.
              t.today->changeMass(t.itemAt(1), 60);
            },
            athleteId, serviceDay(55, 8), 60, 60, std::nullopt, false},
           {"changed elsewhere", killedWhileTyping, athleteId, serviceDay(70, 9), std::nullopt, 70, "save_failed",
            false},
           {"closed elsewhere", killedWhileTyping, athleteId, serviceDay(40, 8, "closed"), std::nullopt, 40,
            "save_failed", false},
           {"the day moved on", killedWhileTyping, athleteId, serviceDay(0, 1, "draft", "2026-01-02"), std::nullopt, 0,
            "save_failed", false},
           {"another person signs in", killedWhileTyping, athleteId + 1, serviceDay(40, 7), std::nullopt, 40,
            std::nullopt, true},
       }) {
    SCOPED_TRACE(c.what);
    loaded({item(1, "Oat flakes", 40)}, 7);
    c.leave(*this);
    restart();
    service->made.clear();
    // Signed in before prepare(), as the load looks for the draft of the confirmed person.
    signIn(c.signedIn);
    today->prepare(nullptr);
    service->answer("loadToday", ok(c.service));
    EXPECT_EQ((*itemAt(1))["mass_g"], c.shownMass);
    EXPECT_EQ(state().actionError, c.error);
    if (c.sentMass) {
      Call resent = service->take("saveDay");
      EXPECT_EQ(resent.body["items"][0]["mass_g"], *c.sentMass);
      EXPECT_EQ(resent.body["revision"], c.service["day"]["revision"]) << "on top of the service's revision";
      EXPECT_TRUE(stored()) << "kept until the service confirms it";
      // Confirms the resent save with the next revision, 8 for a day found at 7, so the draft is
      // gone by the checks below.
      resent.callback(saved(c.service["day"]["revision"].get<int>() + 1));
    }
    // Holds for both kinds of case: no save where none is expected, and no second one after the
    // confirmed one.
    EXPECT_FALSE(service->isPending("saveDay"));
    EXPECT_EQ(stored().has_value(), c.draftAfter);
    startOver();
  }
}

TEST_F(DraftFixture, ARefusedDayShowsItsRefusalAgainAfterARestartAndKeepsWhatWasAddedAfterIt) {
  loaded({item(1, "Oat flakes", 40)}, 7);
  today->changeMass(itemAt(1), 200000);
  headless.advance(autosaveDelayMs);
  service->answer("saveDay", refusedMass());
  // The food sends the whole day again, and the same mass gets it refused again. The draft must
  // now hold two items.
  today->addFood({{"item_type", "food"}, {"id", 4}, {"name", "Egg"}});
  service->answer("saveDay", refusedMass());

  // No new sign-in is needed: restart() replaces the controller only, and the session still has
  // the athlete confirmed.
  restart();
  today->prepare(nullptr);
  service->answer("loadToday", ok(serviceDay(40, 7)));
  EXPECT_EQ(state().actionError, "invalid_request") << "before the service answers again";
  EXPECT_EQ(state().actionMessage, "mass_g is out of range");
  ASSERT_EQ(day().items.size(), 2u);
  EXPECT_EQ((*itemAt(1))["mass_g"], 200000);
  // A refused draft is sent again after the load too. The call is taken out here so that the
  // screen can be checked before the answer comes.
  Call again = service->take("saveDay");
  EXPECT_EQ(again.body["items"].size(), 2u);
  again.callback(refusedMass());
  EXPECT_EQ(stored()->waiting, Waiting::refused);

  // Mended, the day goes out as a save of the running app does, and its draft is done.
  today->changeMass(itemAt(1), 200);
  headless.advance(autosaveDelayMs);
  service->answer("saveDay", saved(8));
  EXPECT_FALSE(stored());
}

// Works on the file functions directly, without a controller. Fields starting with an underscore
// are dropped from the day and from its items, while the log date comes back as it was given,
// although the file's name cannot hold it.
TEST(DayDraftFile, ADraftIsReadOnlyForTheOwnerAndDayItNamesAndKeepsNoLocalFields) {
  engine::headless::HeadlessRuntime runtime;
  day_draft::Draft draft;
  draft.owner = athleteId;
  draft.day = {{"log_date", "../../x"},
               {"revision", 3},
               {"_local", 1},
               {"items", Json::array({{{"name", "Tea"}, {"_similarFoods", Json::array()}}})}};
  ASSERT_TRUE(day_draft::save(draft));
  const std::string path = day_draft::pathOf(athleteId, "../../x");
  EXPECT_EQ(path.find("../"), std::string::npos) << "a date from the service names no other folder";
  auto back = day_draft::load(athleteId, "../../x");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->day, (Json{{"log_date", "../../x"}, {"revision", 3}, {"items", Json::array({{{"name", "Tea"}}})}}));
  EXPECT_FALSE(day_draft::load(athleteId + 1, "../../x"));
  EXPECT_EQ(day_draft::ofOwner(athleteId).size(), 1u);
  draft.owner = 0;
  EXPECT_FALSE(day_draft::save(draft)) << "a draft without an owner is nobody's";
  day_draft::remove(athleteId, "../../x");
  EXPECT_TRUE(day_draft::ofOwner(athleteId).empty());
}

}  // namespace
}  // namespace zem::domains::nutrition::features::today::testing
