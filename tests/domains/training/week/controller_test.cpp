/*
 * Tests the week controller by loading a week from a scripted bootstrap reply, editing sets or
 * starting a write, moving the headless clock and checking requests, state and stored draft. An
 * edit enters `dirty` and the draft, waits 900 ms and is sent; it leaves both once the service
 * takes it. Failures put it on a ladder of 15, 30 and then 60 seconds, and a conflict stops the
 * sending. `destroy()` followed by a load stands for a change of person, with the drafts left on
 * the device. Replies are scripted before the request or given by hand to a pending one.
 */
#include "domains/training/week/controller.hpp"

#include <functional>
#include <set>

#include "domains/training/week/model.hpp"
#include "tests/domains/training/week/state_names.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::week::controller {
namespace {

using engine::headless::ScriptedReply;

// The first training has a target of 8 at 60 and three empty sets, the second one logged set. The
// document is constant, so a week loaded again never holds what a test saved before: edited values
// seen after a reload come from the draft.
Json weekDocument() {
  Json sets = Json::array();
  for (int i = 0; i < 3; ++i) sets.push_back({{"rep", 0}, {"weight", 0}});
  return {{"week_code", "2026-W52"},
          {"rir_shift", 1},
          {"trainings",
           {{{"exercises", {{{"name", "bench_press"}, {"plan_item_id", "p1"}, {"target_rep", 8}, {"target_weight", 60}, {"sets", sets}}}}},
            {{"exercises", {{{"name", "row"}, {"sets", {{{"rep", 5}, {"weight", 40}}}}}}}}}}};
}

// The coach (7) on their own week, or viewing athlete 9.
Json bootstrap(int dataRev = 12, int athlete = 0) {
  // `is_trainer_mode` stays 0 even with an athlete; `coachView` sets it to 1 and is the one used
  // for `State::readonly`. With athlete 0 the `target_user_id` key is left out altogether, which
  // the test of overlapping loads relies on.
  Json trainer = {{"auth_user_id", 7}, {"is_trainer_mode", 0}};
  if (athlete) trainer["target_user_id"] = athlete;
  return {{"ok", true}, {"data_rev", dataRev}, {"config", {{"PLANS_EXERCISES", {1}}}}, {"week", weekDocument()},
          {"planning_exercises", {{"bench_press", {{"name", "bench_press"}}}}}, {"trainer", trainer}};
}

// Someone signed in on their own week.
Json ownWeek(int user, Json week = weekDocument()) {
  Json document = bootstrap();
  document["trainer"] = {{"auth_user_id", user}, {"is_trainer_mode", 0}};
  document["week"] = std::move(week);
  return document;
}

// The coach (7) looking at the week of athlete 9, read-only.
Json coachView() {
  Json document = bootstrap(20);
  document["trainer"] = {{"auth_user_id", 7}, {"target_user_id", 9}, {"is_trainer_mode", 1}};
  return document;
}

ScriptedReply saved(int dataRev = 13) { return {200, Json({{"ok", true}, {"data_rev", dataRev}}).dump()}; }
ScriptedReply offline() {
  ScriptedReply reply;
  reply.status = 0;
  reply.transportError = true;
  return reply;
}

struct WeekControllerTest : testing::TrainingFixture {
  // `service` and the counters stand before `controller`, whose initialiser calls `make()`:
  // members are initialised in the order of declaration, so moving `controller` up would hand it a
  // service that does not exist yet.
  service::WeekServicePtr service = service::create(*context);
  int unauthorized = 0, activity = 0, redraws = 0;
  std::string unauthorizedCode;
  ControllerPtr controller = make();

  // A standing reply, so the tests script only the requests they are about, however often the
  // reference is asked for.
  WeekControllerTest() { http.always("GET", "/reference.json", json(testing::validReference())); }

  // Controllers made here share `service`, the counters and the documents folder, so a second one
  // stands for the app started again on the same device. The callbacks hold the fixture and must
  // not outlive it.
  ControllerPtr make() {
    Options options;
    options.onUnauthorized = [this](const std::string& code) {
      ++unauthorized;
      unauthorizedCode = code;
    };
    options.onActivity = [this] { ++activity; };
    auto made = Controller::create(service, std::move(options));
    made->setInvalidate([this] { ++redraws; });
    return made;
  }
  // The load's own result lands in `results` too, so a test that counts answers either clears the
  // list after loading or includes that entry.
  void load(const Json& document, ControllerPtr target = nullptr) {
    http.reply("POST", "/diary_bootstrap.php", json(document));
    (target ? target : controller)->prepare(collect());
    headless.flush();
  }
  // The revision poll posts to the same path, so the path alone does not mark a set save; the
  // `action` in the body does. The list covers the whole test, which is why callers compare it
  // with a count taken before their step.
  std::vector<Json> setSaves() const {
    std::vector<Json> sent;
    for (const auto& request : http.requests())
      if (request.url.find("/week_set_update.php") != std::string::npos) {
        Json body = Json::parse(request.body);
        if (body["action"] == "set") sent.push_back(body);
      }
    return sent;
  }
  // Counts by path alone: for "/week_set_update.php" that means polls and set saves together.
  std::size_t sentTo(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : http.requests()) count += request.url.find(path) != std::string::npos;
    return count;
  }
  // For requests that went out with no scripted reply. Answering by hand sets the moment of the
  // answer, and a retry delay runs from there, not from the send.
  void answerPending(const ScriptedReply& reply) {
    for (auto id : http.pending()) http.answer(id, reply);
    headless.flush();
  }
  // Read through a new store at each call, so it shows what is stored on the device and not what
  // the controller holds in `dirty`.
  std::optional<Json> draftFile() const { return draft_store::create().load(); }
  void clearDocuments() {
    auto& files = headless.files();
    const std::string folder = files.directory(engine::Dir::documents);
    for (const auto& name : files.list(folder)) files.remove(folder + "/" + name);
  }
  // Sets count from 1 here and in the last part of a `dirty` key, but from 0 in the payload:
  // `edit(1, 5)` marks "1:1:1" and is sent with `set_index` 0.
  bool edit(int set, int rep) { return controller->editSet(1, set, {{"rep", rep}, {"weight", 60}}); }
  // A target of 10 repetitions with a reserve of 2 at 65 for the first exercise, or a reserve
  // shift to 2, answered with the reply.
  void startWrite(bool target, const ScriptedReply& reply) {
    http.reply("POST", target ? "/week_target_update.php" : "/week_rir_update.php", reply);
    if (!target) return controller->setRir(2, collect());
    variant_model::Variant variant;
    variant.rep = 10;
    variant.weight = 65;
    // The reserve is taken off the variant's repetitions: 10 - 2 = 8 is the target sent and
    // stored.
    controller->setTarget(1, variant, 2, collect());
  }
};

TEST_F(WeekControllerTest, QuickEditsOfOneSetGoOutOnceWithTheFirstBaseAndOneMutation) {
  load(bootstrap());
  // Taken from the set as loaded. The values 5 and 6 in between must not become the base, because
  // the service has never seen them.
  std::string base = model::signature(weekDocument()["trainings"][0]["exercises"][0]["sets"][0]);
  http.reply("POST", "/week_set_update.php", saved());
  // The edits fall at 0, 300 and 600 ms and the loop ends at 900 ms. A debounce counted from the
  // first edit would have sent by then; counted from the last one, it falls due at 600 + 900 =
  // 1500 ms, which the later advance of 600 just reaches.
  for (int rep : {5, 6, 7}) {
    ASSERT_TRUE(edit(1, rep));
    headless.advance(300);
  }
  EXPECT_TRUE(setSaves().empty());
  headless.advance(600);
  auto sent = setSaves();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["rep"], 7);
  EXPECT_EQ(sent[0]["base_set_signature"], base);
  EXPECT_EQ(sent[0]["data_rev"], 12);
  EXPECT_EQ(sent[0]["set_index"], 0);
  EXPECT_EQ(controller->sync(), Sync::saved);
  EXPECT_EQ(controller->dataRev, 13);
  EXPECT_EQ(activity, 1);
  EXPECT_FALSE(draftFile());
}

TEST_F(WeekControllerTest, ASetEditedWhileItsSendIsOnTheWireIsSentAgainWithItsFirstMutation) {
  load(bootstrap());
  ScriptedReply slow = {200, Json({{"ok", true}, {"data_rev", 13}, {"set", {{"rep", 5}, {"weight", 60}}}}).dump()};
  // The first save leaves at 900 ms and is answered at 1400 ms. The edit to 9 comes at 900 ms,
  // while that save is on the wire, and its own debounce would end at 1800 ms.
  slow.delayMs = 500;
  http.reply("POST", "/week_set_update.php", slow);
  http.reply("POST", "/week_set_update.php", saved(14));
  edit(1, 5);
  headless.advance(900);
  edit(1, 9);
  headless.advance(500);  // the first answer; the second edit's debounce is still running
  ASSERT_EQ(setSaves().size(), 1u);
  // The first answer carries the set with 5 repetitions; it must not overwrite the 9 typed since,
  // nor clear the mark that the set is still to be sent.
  EXPECT_EQ((*controller->training())["exercises"][0]["sets"][0]["rep"], 9);
  ASSERT_TRUE(controller->dirty.contains("1:1:1"));
  // Now at 1480 ms, well before the debounce ends at 1800 ms: the answer itself gets the changed
  // set sent again, without waiting for the timer.
  headless.advance(80);
  auto sent = setSaves();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["rep"], 9);
  // Both sends carry one mutation and one base, so the second reads as a later state of the same
  // change and not as a new change on top of the first.
  EXPECT_EQ(sent[1]["mutation_id"], sent[0]["mutation_id"]);
  EXPECT_EQ(sent[1]["base_set_signature"], sent[0]["base_set_signature"]);
  EXPECT_TRUE(controller->dirty.empty());
}

TEST_F(WeekControllerTest, EditsThatChangeNothingAreRefusedAndTheExercisesOwnReserveIsNotStored) {
  load(bootstrap());
  EXPECT_FALSE(controller->editSet(1, 1, {{"rep", 0}, {"weight", 0}}));
  // The exercise has three sets, so set 9 does not exist and the edit is refused instead of adding
  // one.
  EXPECT_FALSE(controller->editSet(1, 9, {{"rep", 3}}));
  EXPECT_TRUE(controller->editSet(1, 1, {{"rep", 8}, {"weight", 60}, {"rir", 1}}));  // the week's shift
  // A reserve of 1 equals the week's `rir_shift` of 1 and is left out of the set; the 3 given to
  // the next set differs and is stored.
  EXPECT_FALSE((*controller->training())["exercises"][0]["sets"][0].contains("rir"));
  EXPECT_TRUE(controller->editSet(1, 2, {{"rep", 8}, {"weight", 60}, {"rir", 3}}));
  EXPECT_EQ((*controller->training())["exercises"][0]["sets"][1]["rir"], 3);
  // `Sync::saving` shows from the edit on, before the debounce has run and with no request sent
  // yet.
  EXPECT_EQ(controller->sync(), Sync::saving);
}

// A set logged with repetitions dates its exercise now, so that finishing the week dates the
// session; clearing a set keeps the time of the sets logged before.
TEST_F(WeekControllerTest, ALoggedSetDatesItsExercise) {
  load(bootstrap());
  const Json& exercise = (*controller->training())["exercises"][0];
  ASSERT_FALSE(exercise.contains("time"));
  headless.advance(5000);
  // `wallMs` counts milliseconds while the exercise's `time` is in whole seconds, hence the
  // division.
  const std::int64_t logged = engine::runtime().wallMs() / 1000;
  EXPECT_TRUE(edit(1, 8));
  EXPECT_EQ((*controller->training())["exercises"][0]["time"], logged);
  // A minute passes so that a wrong second dating would show: it would differ from `logged` by 60.
  headless.advance(60'000);
  EXPECT_TRUE(edit(1, 0));
  EXPECT_EQ((*controller->training())["exercises"][0]["time"], logged) << "a cleared set logs nothing";
}

// The kept names must follow every change of the week, made by the controller or in place with
// word of it: a stale list would show another exercise's progress on the page. Each row changes
// on top of the rows above.
TEST_F(WeekControllerTest, ProgressedNamesFollowTheWeekAsItChanges) {
  // Every exercise has a previous result of 10 at 60, so with the weight unchanged 11 or 12
  // repetitions count as progress, while 10 only equals it and 9 falls short.
  auto exercise = [](const char* name, int rep) {
    return Json{{"name", name}, {"target_rep", 10}, {"target_weight", 60}, {"prev_rep", 10}, {"prev_weight", 60},
                {"sets", Json::array({{{"rep", rep}, {"weight", 60}}})}};
  };
  auto weekOf = [&](const char* code, int benchRep) {
    return Json{{"week_code", code},
                {"trainings", Json::array({{{"name", "Day"}, {"exercises", Json::array({exercise("bench", benchRep),
                                                                                     exercise("row", 10)})}}})}};
  };
  // The order of the rows is part of the test: each `apply` works on the week the earlier rows
  // left, and the empty one only asks again to see that the kept answer stays the same.
  const struct {
    const char* change;
    std::function<void()> apply;
    model::ProgressedNames names;
  } rows[] = {
      {"a loaded week: above the previous 1RM only", [&] { load(ownWeek(7, weekOf("2026-W02", 11))); }, {"bench"}},
      {"asked again", [] {}, {"bench"}},
      {"a set logged on the page", [&] { EXPECT_TRUE(controller->editSet(2, 1, {{"rep", 12}, {"weight", 60}})); },
       {"bench", "row"}},
      {"another week loaded", [&] { load(ownWeek(7, weekOf("2026-W03", 9))); }, {}},
      {"a set raised in place", [&] {
         controller->week["trainings"][0]["exercises"][0]["sets"][0]["rep"] = 12;
         // Writing to `week` directly does not go through the controller, so `weekChanged()` has
         // to follow; without it the names kept for the 9 repetitions would still be returned.
         controller->weekChanged();
       }, {"bench"}},
      {"a week set whole", [&] {
         controller->week = weekOf("2026-W04", 9);
         controller->weekChanged();
       }, {}},
      {"no week", [&] {
         // With no week the names must come back empty, not as those of the week before.
         controller->week = nullptr;
         controller->weekChanged();
       }, {}},
  };
  for (const auto& row : rows) {
    row.apply();
    EXPECT_EQ(controller->progressedNames(), row.names) << row.change;
  }
}

TEST_F(WeekControllerTest, SelectTrainingClampsToTheWeek) {
  load(bootstrap());
  // Trainings count from 1 and the week has two, so 0 goes up to 1 and 99 down to 2. A value that
  // is no number, text or null, selects the first.
  struct Row { Json index; std::int64_t selected; };
  for (const auto& row : {Row{0, 1}, Row{99, 2}, Row{2.7, 2}, Row{"two", 1}, Row{nullptr, 1}})
    EXPECT_EQ(controller->selectTraining(row.index), row.selected) << row.index.dump();
}

// Only the three conflict codes stop the sending and a 401 waits for the next sign-in: any other
// failure (a refusal, a reply that is no JSON document) keeps the set on the device and in the
// draft and sends it again when the retry timer fires. What the footer may show of a reply is
// its own message, never a raw body.
TEST_F(WeekControllerTest, ASetSaveFailureIsAConflictOnlyByItsCodeAndElseGoesOnTheRetryLadder) {
  struct Row {
    const char* shows;
    ScriptedReply reply;
    // Not compared with anything the controller returns: it selects which of the expectations in
    // the loop apply to the row.
    SetAnswer answer;
    Sync sync;
    std::string message;
  };
  auto doc = [](const Json& body, int status) { return ScriptedReply{status, body.dump()}; };
  // For bodies that are not built from a JSON value: pages, cut-off text, an empty body or one of
  // 8 MiB.
  auto raw = [](std::string body, int status) { return ScriptedReply{status, std::move(body)}; };
  const std::string page = "<!DOCTYPE html><html><body>Maintenance</body></html>";
  const Row rows[] = {
      {"transport failure", offline(), SetAnswer::retry, Sync::offline, "connection refused"},
      {"server error", doc({{"ok", false}, {"error", "down"}}, 503), SetAnswer::retry, Sync::error, "down"},
      {"time-out", doc({{"ok", false}, {"error", "slow"}}, 408), SetAnswer::retry, Sync::error, "slow"},
      {"throttled", doc({{"ok", false}, {"error", "later"}}, 429), SetAnswer::retry, Sync::error, "later"},
      {"bad request", doc({{"ok", false}, {"error", "Bad set"}}, 400), SetAnswer::refused, Sync::error, "Bad set"},
      {"forbidden", doc({{"ok", false}, {"error", "No access"}}, 403), SetAnswer::refused, Sync::error, "No access"},
      {"not found as a page", raw(page, 404), SetAnswer::refused, Sync::error, ""},
      {"2xx saying no", doc({{"ok", false}, {"code", "locked"}, {"error", "Locked"}}, 200), SetAnswer::retry,
       Sync::error, "Locked"},
      {"2xx without ok", doc({{"data_rev", 13}}, 200), SetAnswer::retry, Sync::error, ""},
      {"2xx with ok as text", doc({{"ok", "true"}}, 200), SetAnswer::retry, Sync::error, ""},
      {"2xx HTML page", raw(page, 200), SetAnswer::retry, Sync::error, ""},
      {"2xx empty body", raw("", 200), SetAnswer::retry, Sync::error, ""},
      {"2xx cut-off JSON", raw(R"({"ok": true, "data_rev": 1)", 200), SetAnswer::retry, Sync::error, ""},
      {"2xx JSON list", raw("[true]", 200), SetAnswer::retry, Sync::error, ""},
      {"2xx huge body", raw(std::string(8 << 20, 'x'), 200), SetAnswer::retry, Sync::error, ""},
      {"2xx error of two lines", doc({{"ok", false}, {"error", "Locked\nfor now"}}, 200), SetAnswer::retry, Sync::error,
       "Locked for now"},
      {"set conflict", doc({{"ok", false}, {"code", "set_revision_conflict"}, {"error", "x"}}, 200),
       SetAnswer::conflict, Sync::conflict, ""},
      {"exercise conflict", doc({{"ok", false}, {"code", "exercise_identity_conflict"}}, 409), SetAnswer::conflict,
       Sync::conflict, ""},
      {"revision conflict", doc({{"ok", false}, {"code", "data_revision_conflict"}}, 409), SetAnswer::conflict,
       Sync::conflict, ""},
      {"signed out", doc({{"ok", false}, {"code", "auth_required"}, {"error", "Sign in"}}, 401),
       SetAnswer::unauthorized, Sync::error, "Sign in"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shows);
    http.reply("POST", "/diary_bootstrap.php", json(bootstrap()));
    // Drops the set of the previous row together with its draft and leaves a conflict, so each row
    // starts from revision 12 with nothing to send.
    controller->discardAndReload(collect());
    headless.flush();
    unauthorized = 0;
    // A refusal waits on the ladder just as a retry does. The second reply is scripted only for
    // these rows, since after a conflict or a 401 no further save is expected.
    const bool waits = row.answer == SetAnswer::retry || row.answer == SetAnswer::refused;
    http.reply("POST", "/week_set_update.php", row.reply);
    if (waits) http.reply("POST", "/week_set_update.php", saved());
    auto before = setSaves().size();
    edit(1, 5);
    headless.advance(900);
    EXPECT_EQ(controller->sync(), row.sync);
    // The conflict row whose reply says "x" expects an empty message: text sent along with a
    // conflict is not taken over. The error of two lines comes out as one, with a space for the
    // line break.
    EXPECT_EQ(controller->syncMessage, row.message);
    EXPECT_EQ(controller->state(), row.answer == SetAnswer::conflict ? State::conflict : State::ready);
    EXPECT_EQ(unauthorized, row.answer == SetAnswer::unauthorized ? 1 : 0);
    if (row.answer == SetAnswer::unauthorized) {
      EXPECT_EQ(unauthorizedCode, "auth_required");
    }
    // Whatever the failure, the set stays both in `dirty` and in the draft; a conflict and a 401
    // stop the sending but lose nothing.
    EXPECT_TRUE(controller->dirty.contains("1:1:1"));
    ASSERT_TRUE(draftFile());
    EXPECT_EQ(draftFile()->at("dirty").at("1:1:1").at("value").at("rep"), 5);
    // The retry timer: the first rung of the ladder, 15 s.
    headless.advance(14999);
    // The first save failed at 900 ms, so the retry is due 15000 ms later; at 14999 ms there is
    // still the one send.
    EXPECT_EQ(setSaves().size() - before, 1u);
    // Passes the first rung and would pass a further one too. The rows that wait have sent exactly
    // twice, as the second save succeeded, and the others still once.
    headless.advance(61000);
    EXPECT_EQ(setSaves().size() - before, waits ? 2u : 1u);
    EXPECT_EQ(controller->dirty.empty(), waits);
    EXPECT_EQ(draftFile().has_value(), !waits);
    if (waits) {
      EXPECT_EQ(controller->sync(), Sync::saved);
    }
  }
}

TEST_F(WeekControllerTest, OfflineEditsRetryOnTheLadderAndSurviveARestart) {
  load(bootstrap());
  edit(1, 5);
  std::vector<double> gaps;
  double last = 0;
  // Steps of one second up to 200 s. No reply is scripted, so every save hangs until it is
  // answered as offline at the end of its step.
  for (int step = 0; step < 200; ++step) {
    headless.advance(1000);
    answerPending(offline());
    // There is one gap for each save seen so far, so more saves than gaps means that one went out
    // in this step.
    if (setSaves().size() > gaps.size()) {
      gaps.push_back(headless.clock().now - last);
      last = headless.clock().now;
    }
  }
  // The save due at 900 ms is seen and answered at 1000 ms, then the sends follow at 16, 46, 106
  // and 166 s. The next would come at 226 s, after the loop.
  EXPECT_EQ(gaps, (std::vector<double>{1000, 15000, 30000, 60000, 60000}));
  EXPECT_EQ(controller->sync(), Sync::offline);
  EXPECT_TRUE(edit(2, 6));  // the week stays open to edits
  headless.advance(900);
  answerPending(offline());
  // The controller is destroyed and released, so what the next one shows of the two edits can come
  // only from the stored draft.
  controller->destroy();
  controller.reset();

  auto restarted = make();
  http.reply("POST", "/week_set_update.php", saved());
  load(bootstrap(), restarted);
  // Unsent sets found at the load show as offline at once, before any new attempt has failed.
  EXPECT_EQ(restarted->sync(), Sync::offline);
  EXPECT_EQ((*restarted->training())["exercises"][0]["sets"][0]["rep"], 5);
  EXPECT_EQ((*restarted->training())["exercises"][0]["sets"][1]["rep"], 6);
  http.reply("POST", "/week_set_update.php", saved(14));
  auto before = setSaves().size();
  // Restored sets do not wait for the ladder: the first goes out 100 ms after the load and the
  // second 80 ms later, one at a time.
  headless.advance(100);
  EXPECT_EQ(setSaves().size(), before + 1);
  headless.advance(80);
  EXPECT_EQ(setSaves().size(), before + 2);
  EXPECT_EQ(restarted->sync(), Sync::saved);
}

// A refusal that repeats climbs the same ladder as a lost network and stays there at 60 s.
TEST_F(WeekControllerTest, ARepeatedRefusalIsRetriedOnTheLadderUntilTheServiceTakesTheSet) {
  struct Row {
    const char* shows;
    ScriptedReply reply;
  };
  const Row rows[] = {
      {"refused with a reason", {403, Json({{"ok", false}, {"code", "locked"}, {"error", "Locked"}}).dump()}},
      {"a proxy's page", {200, "<!DOCTYPE html><html></html>"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shows);
    http.reply("POST", "/diary_bootstrap.php", json(bootstrap()));
    controller->discardAndReload(collect());
    headless.flush();
    // The clock runs on from row to row, so the times are taken relative to the row's start; the
    // count of saves likewise begins at what the earlier rows have sent.
    const double start = headless.clock().now;
    edit(1, 5);
    std::vector<double> sends;
    for (int step = 0, sent = static_cast<int>(setSaves().size()); step < 200; ++step) {
      headless.advance(1000);
      if (static_cast<int>(setSaves().size()) > sent) sends.push_back(headless.clock().now - start);
      sent = static_cast<int>(setSaves().size());
      answerPending(row.reply);
    }
    // The save made at 900 ms is seen and refused at 1 s, then 15, 30, 60 and 60 s are added: 1 +
    // 15 = 16, then 46, 106 and 166 s.
    EXPECT_EQ(sends, (std::vector<double>{1000, 16000, 46000, 106000, 166000}));
    EXPECT_EQ(controller->state(), State::ready);
    EXPECT_EQ(controller->sync(), Sync::error);
    ASSERT_TRUE(draftFile());
    EXPECT_TRUE(draftFile()->at("dirty").contains("1:1:1"));
    http.reply("POST", "/week_set_update.php", saved());
    // The loop ended 200 s after the start and the next rung is at 226 s, so 60 s more include it,
    // and this time the service takes the set.
    headless.advance(60000);
    EXPECT_EQ(controller->sync(), Sync::saved);
    EXPECT_FALSE(draftFile());
  }
}

// A set the service refuses every time (a value it does not take) waits on the ladder with the
// service's words, while the sets logged after it go out; once the user changes it, it goes out
// at its debounce.
TEST_F(WeekControllerTest, ASetTheServiceRefusesWaitsOnTheLadderWhileTheOtherSetsGoOut) {
  load(bootstrap());
  const ScriptedReply refused = {400, Json({{"ok", false}, {"code", "invalid_set"}, {"error", "Weight out of range"}}).dump()};
  // The service takes every set but the first one logged with 5 repetitions.
  auto answerSets = [&] {
    for (auto id : http.pending()) {
      // The reply depends on the body, so the recorded request is looked up by the pending id.
      auto request = std::find_if(http.requests().begin(), http.requests().end(),
                                  [id](const auto& recorded) { return recorded.id == id; });
      Json body = Json::parse(request->body);
      // A body without `set_index` reads as null here, which is not 0, and gets the success reply
      // as well.
      http.answer(id, body["set_index"] == 0 && body["rep"] == 5 ? refused : saved(13));
    }
    headless.flush();
  };
  // Takes the index of the payload, counted from 0: `sendsOf(0)` goes with `edit(1, ...)`.
  auto sendsOf = [&](int set) {
    auto sent = setSaves();
    return std::count_if(sent.begin(), sent.end(), [set](const Json& body) { return body["set_index"] == set; });
  };
  edit(1, 5);
  edit(2, 6);
  edit(3, 7);
  // Stops at 75 s, between the third send at 46 s and the next one due at 106 s.
  for (int second = 0; second < 75; ++second) {
    headless.advance(1000);
    answerSets();
  }
  EXPECT_EQ(sendsOf(0), 3) << "at 1 s, 16 s and 46 s";
  // One send for each of the other sets: the refused one at the front must neither hold them back
  // nor have them sent again with its retries.
  EXPECT_EQ(sendsOf(1), 1);
  EXPECT_EQ(sendsOf(2), 1);
  EXPECT_EQ(controller->state(), State::ready);
  EXPECT_EQ(controller->sync(), Sync::error);
  EXPECT_EQ(controller->syncMessage, "Weight out of range");
  EXPECT_EQ(controller->dirty.size(), 1u);
  ASSERT_TRUE(draftFile());
  EXPECT_EQ(draftFile()->at("dirty").size(), 1u);
  EXPECT_TRUE(draftFile()->at("dirty").contains("1:1:1"));

  // The user mends the set: it goes out 900 ms later, not at the next rung.
  EXPECT_TRUE(edit(1, 8));
  // The edit comes at 75 s, so the set leaves at 75.9 s, where the rung would have had it wait
  // until 106 s.
  headless.advance(900);
  answerSets();
  EXPECT_EQ(sendsOf(0), 4);
  EXPECT_TRUE(controller->dirty.empty());
  EXPECT_EQ(controller->sync(), Sync::saved);
  EXPECT_FALSE(draftFile());
}

TEST_F(WeekControllerTest, ACoachsUnsentEditsWaitOnTheDeviceWhileTheyViewAnAthlete) {
  load(bootstrap());
  http.reply("POST", "/week_set_update.php", offline());
  edit(1, 5);
  headless.advance(900);
  controller->destroy();
  // The athlete's week: the coach's draft is neither applied nor cleared, not even by a clear.
  load(bootstrap(20, 9));
  EXPECT_TRUE(controller->dirty.empty());
  EXPECT_EQ((*controller->training())["exercises"][0]["sets"][0]["rep"], 0);
  // Discarding while the athlete's week is shown may drop only what belongs to that view; the
  // coach's stored edits are somebody else's as far as it is concerned.
  controller->discardAndReload(collect());
  headless.flush();
  controller->destroy();
  ASSERT_TRUE(draftFile());
  // The draft is kept under the coach's own id although the week last shown was athlete 9's.
  EXPECT_EQ(draftFile()->at("scope"), "7");
  // Back on their own week, the edits return and go out.
  http.reply("POST", "/week_set_update.php", saved());
  auto before = setSaves().size();
  load(bootstrap());
  EXPECT_EQ((*controller->training())["exercises"][0]["sets"][0]["rep"], 5);
  headless.advance(100);
  ASSERT_EQ(setSaves().size(), before + 1);
  EXPECT_EQ(setSaves().back()["rep"], 5);
  EXPECT_FALSE(draftFile());
}

// The athlete (9) logs two sets offline and signs out before they go out; the coach (7) signs in
// on the same device, logs a set of their own and signs out; the athlete comes back.
TEST_F(WeekControllerTest, TwoPeopleOnOneDeviceEachFindTheirOwnUnsentSetsAfterTheOthersTurn) {
  struct Row {
    const char* shows;
    bool coachOffline;
  };
  for (const auto& row : {Row{"the coach's set goes out", false}, Row{"the coach's set waits as well", true}}) {
    SCOPED_TRACE(row.shows);
    // Removes the drafts of the previous row; the coach's set kept there would otherwise show up
    // in this one.
    clearDocuments();
    load(ownWeek(9));
    http.reply("POST", "/week_set_update.php", offline());
    edit(1, 5);
    edit(2, 6);
    // Only the first set has been tried when the turn ends at 900 ms. Both have to return later,
    // the one that failed and the one that never went out.
    headless.advance(900);
    controller->destroy();

    load(ownWeek(7));
    // Both people have a week with the same code, so the code alone must not match a draft: the
    // athlete's two sets may not appear here.
    EXPECT_TRUE(controller->dirty.empty());
    EXPECT_EQ(controller->sync(), Sync::clean);
    EXPECT_EQ((*controller->training())["exercises"][0]["sets"][0]["rep"], 0);
    http.reply("POST", "/week_set_update.php", row.coachOffline ? offline() : saved());
    edit(3, 4);
    headless.advance(900);
    EXPECT_EQ(controller->sync(), row.coachOffline ? Sync::offline : Sync::saved);
    controller->destroy();

    http.reply("POST", "/week_set_update.php", saved(14));
    http.reply("POST", "/week_set_update.php", saved(15));
    load(ownWeek(9));
    EXPECT_EQ(controller->sync(), Sync::offline);
    const Json& sets = (*controller->training())["exercises"][0]["sets"];
    EXPECT_EQ(sets[0]["rep"], 5);
    EXPECT_EQ(sets[1]["rep"], 6);
    EXPECT_EQ(sets[2]["rep"], 0);
    auto before = setSaves().size();
    // 100 ms until the first restored set goes out and 80 ms more until the second.
    headless.advance(100 + 80);
    auto sent = setSaves();
    ASSERT_EQ(sent.size(), before + 2);
    // Compared as a set of index and repetitions, so the order of the two sends is left open.
    std::set<std::pair<int, int>> went = {{sent[before]["set_index"], sent[before]["rep"]},
                                          {sent[before + 1]["set_index"], sent[before + 1]["rep"]}};
    EXPECT_EQ(went, (std::set<std::pair<int, int>>{{0, 5}, {1, 6}}));
    EXPECT_EQ(controller->sync(), Sync::saved);
    controller->destroy();

    // The coach's own set waits for the coach, untouched by the athlete's turn.
    load(ownWeek(7));
    // When the coach's set went out, the scripted week still shows 0 there, as it never takes up
    // saved sets; the 4 appears only when it is restored from the draft.
    EXPECT_EQ((*controller->training())["exercises"][0]["sets"][2]["rep"], row.coachOffline ? 4 : 0);
    EXPECT_EQ(controller->dirty.contains("1:1:3"), row.coachOffline);
    controller->destroy();
  }
}

// The week and its edits belong to the person confirmed when it loaded: under anyone else's
// session, or none, no write of it goes out, and each write says so without a request.
TEST_F(WeekControllerTest, NothingOfTheWeekGoesOutUnderASessionThatIsNotItsOwners) {
  auto session = std::make_shared<core::session_lifecycle::SessionLifecycle>();
  Options options;
  // This controller gets a session, which those from `make()` do not have; only the ownership
  // check needs it.
  options.session = session;
  controller = Controller::create(service, std::move(options));
  // Has to come before the load, because the week is bound to whoever is confirmed at that moment.
  session->confirmUser(9);
  load(ownWeek(9));
  ASSERT_TRUE(edit(1, 5));
  struct Write {
    const char* what;
    std::function<void(Controller&, Callback)> run;
  };
  // Every write here starts with a set still unsent, which would by itself be answered with
  // "pending_sets". Expecting `notOwnerCode` shows that the owner is checked first.
  const std::vector<Write> writes = {
      {"reserve shift", [](Controller& c, Callback done) { c.setRir(2, done); }},
      {"target", [](Controller& c, Callback done) { c.setTarget(1, {}, 2, done); }},
      {"plan", [](Controller& c, Callback done) { c.applyPlan(done); }},
      {"progress window", [](Controller& c, Callback done) { c.saveProgressWindow(Json::object(), done); }},
      {"progress merge", [](Controller& c, Callback done) { c.finalizeProgress(done); }},
      {"planned week", [](Controller& c, Callback done) { c.applyPlanning(Json::object(), false, done); }},
  };
  for (std::optional<std::int64_t> someoneElse : {std::optional<std::int64_t>(7), std::optional<std::int64_t>()}) {
    SCOPED_TRACE(someoneElse ? "another person" : "nobody confirmed");
    session->confirmUser(someoneElse);
    const std::size_t before = http.requests().size();
    // Long enough for the debounce and for a full 60 s rung, so neither of these timers may send
    // under the wrong session.
    headless.advance(900 + 60000);
    EXPECT_TRUE(setSaves().empty()) << "the set waits";
    for (const auto& write : writes) {
      results.clear();
      write.run(*controller, collect());
      // The result is there without a flush: the refusal is given within the call.
      ASSERT_EQ(results.size(), 1u) << write.what;
      EXPECT_EQ(results[0].code, notOwnerCode) << write.what;
    }
    EXPECT_EQ(http.requests().size(), before) << "no request at all";
  }

  // The owner's session again: the set goes out.
  session->confirmUser(9);
  http.reply("POST", "/week_set_update.php", saved());
  // Becoming visible is what starts the sending again; the set then leaves within 20 ms instead of
  // at a rung of the ladder.
  controller->setVisible(true);
  headless.advance(20);
  ASSERT_EQ(setSaves().size(), 1u);
  EXPECT_EQ(setSaves()[0]["rep"], 5);
}

// The coach's view of the athlete's week has the athlete's scope, but not the athlete's sign-in.
TEST_F(WeekControllerTest, ACoachViewingTheAthletesWeekNeitherShowsNorSendsNorTouchesTheAthletesDraft) {
  load(ownWeek(9));
  http.reply("POST", "/week_set_update.php", offline());
  edit(1, 5);
  headless.advance(900);
  controller->destroy();
  // The whole draft is kept for comparison, so that even a small change made during the coach's
  // turn would show.
  const auto waiting = draftFile();
  ASSERT_TRUE(waiting);

  load(coachView());
  EXPECT_EQ(controller->state(), State::readonly);
  EXPECT_TRUE(controller->dirty.empty());
  EXPECT_EQ(controller->sync(), Sync::clean);
  EXPECT_EQ((*controller->training())["exercises"][0]["sets"][0]["rep"], 0);
  EXPECT_TRUE(controller->earlierSets.empty());
  auto before = setSaves().size();
  // Hiding and showing, two minutes of timers, a discard and a destroy are all tried in turn, as
  // each is a moment at which a draft could be sent, cleared or written anew.
  controller->setVisible(false);
  controller->setVisible(true);
  headless.advance(120000);
  EXPECT_EQ(setSaves().size(), before);
  http.reply("POST", "/diary_bootstrap.php", json(coachView()));
  controller->discardAndReload(collect());
  headless.flush();
  controller->destroy();
  EXPECT_EQ(draftFile(), waiting);

  http.reply("POST", "/week_set_update.php", saved());
  load(ownWeek(9));
  headless.advance(100);
  // `before` was taken before the coach's triggers, so exactly one more also means that none of
  // them sent anything.
  ASSERT_EQ(setSaves().size(), before + 1);
  EXPECT_EQ(setSaves().back()["rep"], 5);
  EXPECT_FALSE(draftFile());
}

// The set payload names no week, so sets kept for a week the service has replaced cannot go to
// the new one; they stay on the device, listed for the user, until the user dismisses the list.
TEST_F(WeekControllerTest, SetsKeptForAReplacedWeekAreListedNotSentAndGoOnlyWhenDismissed) {
  load(ownWeek(9));
  http.reply("POST", "/week_set_update.php", offline());
  edit(1, 5);
  // Another weight than `edit` gives, so that the list is seen to keep each set's own weight as
  // well as its repetitions.
  controller->editSet(1, 2, {{"rep", 6}, {"weight", 62.5}});
  headless.advance(900);
  controller->destroy();

  Json next = weekDocument();
  next["week_code"] = "2027-W01";
  load(ownWeek(9, next));
  EXPECT_TRUE(controller->dirty.empty());
  EXPECT_EQ(controller->sync(), Sync::clean);
  EXPECT_EQ((*controller->training())["exercises"][0]["sets"][0]["rep"], 0);
  // The list follows the order of the sets, the 5 at 60 before the 6 at 62.5, and names the
  // exercise, since the new week's exercises need not be the same.
  ASSERT_EQ(controller->earlierSets.size(), 2u);
  EXPECT_EQ(controller->earlierSets[0].exercise["name"], "bench_press");
  EXPECT_EQ(controller->earlierSets[0].set["rep"], 5);
  EXPECT_EQ(controller->earlierSets[0].set["weight"], 60);
  EXPECT_EQ(controller->earlierSets[1].set["rep"], 6);
  EXPECT_EQ(controller->earlierSets[1].set["weight"], 62.5);
  auto before = setSaves().size();
  headless.advance(60000);
  EXPECT_EQ(setSaves().size(), before);

  // Sets logged on the new week do not push the old ones out, nor the other way round.
  http.reply("POST", "/week_set_update.php", offline());
  // Now the device holds drafts of two weeks for one person: the two old sets and this one of
  // 2027-W01. Storing the second must not replace the first.
  edit(3, 7);
  headless.advance(900);
  controller->destroy();
  load(ownWeek(9, next));
  EXPECT_EQ(controller->earlierSets.size(), 2u);
  EXPECT_TRUE(controller->dirty.contains("1:1:3"));

  const int redrawsBefore = redraws;
  controller->dismissEarlierSets();
  EXPECT_TRUE(controller->earlierSets.empty());
  EXPECT_GT(redraws, redrawsBefore);
  // Loading again shows that the dismissal reached the stored drafts and not just the list on the
  // page, and that the unsent set of the current week was spared.
  controller->destroy();
  load(ownWeek(9, next));
  EXPECT_TRUE(controller->earlierSets.empty());
  EXPECT_TRUE(controller->dirty.contains("1:1:3"));
  EXPECT_TRUE(draft_store::create().others({"9", "9"}, "2027-W01").empty());
}

TEST_F(WeekControllerTest, ALoadThatFailsIsMarkedUntilOneSucceeds) {
  http.reply("POST", "/diary_bootstrap.php", {200, "<!DOCTYPE html><html></html>"});
  controller->prepare(collect());
  headless.flush();
  // The HTTP status is 200, so it is the body that fails the load: a page is no week document.
  EXPECT_EQ(results.back().code, "invalid_week_payload");
  EXPECT_EQ(controller->state(), State::loading);
  EXPECT_TRUE(controller->loadFailed);
  load(bootstrap());
  EXPECT_FALSE(controller->loadFailed);
  EXPECT_EQ(controller->state(), State::ready);
}

TEST_F(WeekControllerTest, EditsHeldFromBeforeAFailedAthleteLoadNeverGoOut) {
  load(bootstrap());
  http.reply("POST", "/week_set_update.php", offline());
  // The edit is tried and fails, so an unsent set and a retry on the ladder both exist when the
  // controller is destroyed.
  edit(1, 5);
  headless.advance(900);
  controller->destroy();
  http.reply("POST", "/diary_bootstrap.php", json({{"ok", false}}, 503));
  controller->prepare(collect());
  headless.flush();
  EXPECT_EQ(controller->state(), State::loading);
  // Counts all requests and not only set saves: while no week is loaded, neither a retry nor a
  // poll nor a change of visibility may send anything.
  auto before = http.requests().size();
  controller->setVisible(false);
  controller->setVisible(true);
  headless.advance(120000);
  EXPECT_EQ(http.requests().size(), before);
}

TEST_F(WeekControllerTest, LateAnswersAfterASwitchOfPersonChangeNothingButReachTheirCallers) {
  struct Row {
    const char* shows;
    std::function<void(Controller&, Callback)> start;
    const char* path;
  };
  const Row rows[] = {
      {"plan application", [](Controller& c, Callback done) { c.applyPlan(std::move(done)); }, "/week_plan_apply.php"},
      {"own version sent", [](Controller& c, Callback done) { c.sendMine(std::move(done)); }, "/upload.php"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shows);
    http.reply("POST", "/diary_bootstrap.php", json(bootstrap()));
    controller->discardAndReload(collect());
    headless.flush();
    // `sendMine` needs a conflict and otherwise answers "no_conflict" without a request, so this
    // row first brings one about.
    if (std::string(row.path) == "/upload.php") {
      http.reply("POST", "/week_set_update.php", json({{"ok", false}, {"code", "data_revision_conflict"}}));
      edit(1, 5);
      headless.advance(900);
      ASSERT_EQ(controller->state(), State::conflict);
    }
    Json other = weekDocument();
    other["trainings"][0]["exercises"][0]["name"] = "squat";
    // Revision 99 and the exercise "squat" occur nowhere else in the test, so any trace of the
    // late answer in the new week would be recognised.
    ScriptedReply late = {200, Json({{"ok", true}, {"data_rev", 99}, {"config_rev", 99}, {"week", other}}).dump()};
    late.delayMs = 1000;
    http.reply("POST", row.path, late);
    results.clear();
    row.start(*controller, collect());
    // The write is still on the wire for 1000 ms when the person changes, and the athlete's load
    // is answered before it.
    controller->destroy();
    load(bootstrap(30, 9));
    auto requests = http.requests().size();
    Json dirty = controller->dirty;
    headless.advance(1000);
    ASSERT_EQ(results.size(), 2u);  // the athlete's load, then the late answer
    // The caller still gets the real outcome, although the controller does not apply it.
    EXPECT_TRUE(results[1].ok);
    EXPECT_EQ(controller->dataRev, 30);
    EXPECT_EQ(controller->sync(), Sync::clean);
    EXPECT_EQ((*controller->training())["exercises"][0]["name"], "bench_press");
    EXPECT_EQ(controller->dirty, dirty);
    // A completed upload is normally followed by a reload; here it must not be, as that would
    // reload the week of someone else.
    EXPECT_EQ(http.requests().size(), requests);
  }
}

TEST_F(WeekControllerTest, WritesWaitForPendingSetsWithoutARequest) {
  load(bootstrap());
  edit(1, 5);
  auto before = http.requests().size();
  results.clear();
  // These writes are refused as long as a set is unsent, within the call and before any request,
  // so they cannot overtake the set they depend on.
  controller->setRir(2, collect());
  controller->applyPlan(collect());
  variant_model::Variant variant;
  variant.rep = 9;
  variant.weight = 60;
  controller->setTarget(1, variant, 1, collect());
  ASSERT_EQ(results.size(), 3u);
  for (const auto& result : results) EXPECT_EQ(result.code, "pending_sets");
  EXPECT_EQ(http.requests().size(), before);
  results.clear();
  controller->sendMine(collect());
  EXPECT_EQ(results.at(0).code, "no_conflict");
}

TEST_F(WeekControllerTest, AConflictStopsSendingAndSendingMineUploadsTheWeekThenShowsSaved) {
  load(bootstrap());
  http.reply("POST", "/week_set_update.php", json({{"ok", false}, {"code", "set_revision_conflict"}}));
  edit(1, 5);
  headless.advance(900);
  // In a conflict the week takes no more edits, and the minute after it passes without a retry.
  EXPECT_FALSE(edit(2, 5));
  headless.advance(60000);
  EXPECT_EQ(setSaves().size(), 1u);
  http.reply("POST", "/upload.php", json({{"ok", true}, {"data_rev", 40}}));
  // Success takes two steps: the upload of the whole week, then a load that brings the service's
  // state at revision 40. The caller hears once, at the end, and the footer shows saved.
  http.reply("POST", "/diary_bootstrap.php", json(bootstrap(40)));
  results.clear();
  controller->sendMine(collect());
  headless.flush();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_EQ(controller->state(), State::ready);
  EXPECT_EQ(controller->sync(), Sync::saved);
  EXPECT_TRUE(controller->dirty.empty());
  EXPECT_FALSE(draftFile());
}

// Sending one's own version meets a conflict again when another device moved the week on, or
// replaced it with the next week: nothing is overwritten, the load shows the service's week, and
// the sets stay on the device, sent again on the same week or listed as the replaced week's.
TEST_F(WeekControllerTest, SendingMineThatMeetsAConflictAgainReloadsAndKeepsTheSets) {
  struct Row {
    const char* shows;
    const char* loadedWeek;
  };
  const Row rows[] = {{"the same week, changed again", "2026-W52"}, {"the next week", "2027-W01"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shows);
    clearDocuments();
    load(ownWeek(9));
    http.reply("POST", "/week_set_update.php", json({{"ok", false}, {"code", "data_revision_conflict"}}, 409));
    edit(1, 5);
    headless.advance(900);
    ASSERT_EQ(controller->state(), State::conflict);
    Json loaded = weekDocument();
    loaded["week_code"] = row.loadedWeek;
    http.reply("POST", "/upload.php",
               json({{"ok", false}, {"code", "data_revision_conflict"}, {"error", "not the current week"}}, 409));
    http.reply("POST", "/diary_bootstrap.php", json(ownWeek(9, loaded)));
    // Used only by the row with the same week: the set kept there is sent again after the reload
    // and meets the next conflict. In the other row the set is listed and no save goes out.
    http.reply("POST", "/week_set_update.php", json({{"ok", false}, {"code", "set_revision_conflict"}}, 409));
    results.clear();
    controller->sendMine(collect());
    headless.flush();
    // Leaves time for a restored set to be sent after the reload, which takes 100 ms.
    headless.advance(1000);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ok);
    std::string upload;
    for (const auto& request : http.requests())
      if (request.url.find("/upload.php") != std::string::npos) upload = request.body;
    // The requests of both rows are in the list, so the last upload is the one of this row. It
    // must carry the code of the week the sets were made for, even if the service is on the next
    // one.
    EXPECT_NE(upload.find("2026-W52"), std::string::npos) << "the upload names the week it holds";
    if (std::string(row.loadedWeek) == "2026-W52") {
      EXPECT_EQ(controller->state(), State::conflict);
      EXPECT_TRUE(controller->dirty.contains("1:1:1"));
      EXPECT_TRUE(controller->earlierSets.empty());
    } else {
      EXPECT_EQ(controller->state(), State::ready);
      EXPECT_TRUE(controller->dirty.empty());
      EXPECT_EQ((*controller->training())["exercises"][0]["sets"][0]["rep"], 0);
      ASSERT_EQ(controller->earlierSets.size(), 1u);
      EXPECT_EQ(controller->earlierSets[0].set["rep"], 5);
    }
    // In both rows the set is still stored under the week it was logged in, whether it is shown as
    // unsent or only listed.
    EXPECT_EQ(draft_store::create().find({"9", "9"}, "2026-W52")->at("dirty").at("1:1:1").at("value").at("rep"), 5);
    controller->destroy();
  }
}

// A reload the poll started that fails leaves the week on screen, open to edits, with the
// failure on the footer, and the poll goes on; only a load that never showed this person's week
// shows the load error.
TEST_F(WeekControllerTest, AFailedReloadKeepsTheWeekAndThePollGoesOn) {
  load(bootstrap());
  // The poll finds revision 15 while the controller holds 12, and that difference starts the
  // reload that fails next.
  http.reply("POST", "/week_set_update.php", json({{"ok", true}, {"data_rev", 15}}));
  http.reply("POST", "/diary_bootstrap.php", json({{"ok", false}, {"error", "Down\nfor maintenance"}}, 500));
  headless.advance(10000);
  EXPECT_EQ(sentTo("/diary_bootstrap.php"), 2u);
  EXPECT_FALSE(controller->loadFailed);
  EXPECT_EQ(controller->state(), State::ready);
  EXPECT_TRUE(model::hasWeek(controller->week));
  EXPECT_EQ(controller->sync(), Sync::error);
  EXPECT_EQ(controller->syncMessage, "Down for maintenance");

  // A reply with nothing to show still says what failed; an edit meanwhile is taken.
  http.reply("POST", "/week_set_update.php", json({{"ok", true}, {"data_rev", 15}}));
  // The revision is still 12 after the failed reload, so the same 15 starts another one. Its body
  // is a page, so the footer needs words of its own and must show none of the markup.
  http.reply("POST", "/diary_bootstrap.php", {502, "<html>Bad gateway</html>"});
  headless.advance(10000);
  EXPECT_EQ(sentTo("/diary_bootstrap.php"), 3u);
  EXPECT_EQ(controller->sync(), Sync::error);
  EXPECT_FALSE(controller->syncMessage.empty());
  EXPECT_EQ(controller->syncMessage.find("html"), std::string::npos);
  http.reply("POST", "/week_set_update.php", saved(16));
  EXPECT_TRUE(edit(1, 5));
  headless.advance(900);
  EXPECT_EQ(controller->sync(), Sync::saved);

  // The poll still runs: the next change it sees reloads the week.
  http.reply("POST", "/week_set_update.php", json({{"ok", true}, {"data_rev", 17}}));
  http.reply("POST", "/diary_bootstrap.php", json(bootstrap(17)));
  headless.advance(10000);
  // The save before moved the controller to 16, so the 17 of the poll differs again; the reload
  // that works also clears the error from the footer.
  EXPECT_EQ(controller->dataRev, 17);
  EXPECT_EQ(controller->sync(), Sync::clean);

  // After a switch of person nothing of the last person's week stands in for the new one's.
  controller->destroy();
  // The same kind of failure as above, but after `destroy()` there is no week to keep, so it
  // counts as a failed load.
  http.reply("POST", "/diary_bootstrap.php", json({{"ok", false}}, 500));
  controller->prepare(collect());
  headless.flush();
  EXPECT_TRUE(controller->loadFailed);
}

TEST_F(WeekControllerTest, APollThatFindsAnotherRevisionReloadsAndOneThatFailsKeepsPolling) {
  load(bootstrap());
  // Polls come every 10 s, three in 30 s. The failed one is just followed by the next, revision 12
  // is the one held and changes nothing, and only 15 brings a load.
  http.reply("POST", "/week_set_update.php", offline());
  http.reply("POST", "/week_set_update.php", json({{"ok", true}, {"data_rev", 12}}));
  http.reply("POST", "/week_set_update.php", json({{"ok", true}, {"data_rev", 15}}));
  http.reply("POST", "/diary_bootstrap.php", json(bootstrap(15)));
  auto loads = sentTo("/diary_bootstrap.php");
  headless.advance(30000);
  EXPECT_EQ(sentTo("/week_set_update.php"), 3u);
  EXPECT_EQ(sentTo("/diary_bootstrap.php"), loads + 1);
  EXPECT_EQ(controller->dataRev, 15);
  // A hidden page does not poll: another 30 s would have made three more requests.
  controller->setVisible(false);
  headless.advance(30000);
  EXPECT_EQ(sentTo("/week_set_update.php"), 3u);
}

TEST_F(WeekControllerTest, FillingAnExerciseSetsItsEmptySetsToTheTargetAndClearingEmptiesThemAll) {
  // Sets: empty, done, empty with a reserve of its own (the week's shift is 1).
  Json document = bootstrap();
  // Set 2 is logged, so it is the one that filling skips and clearing changes; set 3 is empty but
  // has a reserve that neither step may remove.
  document["week"]["trainings"][0]["exercises"][0]["sets"] = {
      {{"rep", 0}, {"weight", 0}}, {{"rep", 5}, {"weight", 50}}, {{"rep", 0}, {"weight", 0}, {"rir", 3}}};
  struct Row {
    const char* shows;
    bool clear;
    std::vector<Json> sets;
    std::vector<std::string> dirty;
  };
  const Row rows[] = {
      {"fill: only the empty sets take the target, an own reserve stays",
       false,
       {{{"rep", 8}, {"weight", 60}}, {{"rep", 5}, {"weight", 50}}, {{"rep", 8}, {"weight", 60}, {"rir", 3}}},
       {"1:1:1", "1:1:3"}},
      {"clear: every set emptied, the sets already empty unchanged",
       true,
       {{{"rep", 0}, {"weight", 0}}, {{"rep", 0}, {"weight", 0}}, {{"rep", 0}, {"weight", 0}, {"rir", 3}}},
       {"1:1:2"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shows);
    http.reply("POST", "/diary_bootstrap.php", json(document));
    controller->discardAndReload(collect());
    headless.flush();
    controller->fillExercise(1, row.clear);
    const Json& sets = (*controller->training())["exercises"][0]["sets"];
    for (std::size_t i = 0; i < row.sets.size(); ++i) {
      // `rep` and `weight` are compared in normalised form. The reserve is read from the set
      // itself, with null for an absent key, because whether it is stored at all is the point.
      EXPECT_EQ(model::normalizeSet(sets[i]).value("rep", Json()), row.sets[i]["rep"]) << i;
      EXPECT_EQ(model::normalizeSet(sets[i]).value("weight", Json()), row.sets[i]["weight"]) << i;
      EXPECT_EQ(sets[i].value("rir", Json()), row.sets[i].value("rir", Json())) << i;
    }
    std::vector<std::string> keys;
    for (const auto& [key, entry] : controller->dirty.items()) keys.push_back(key);
    // Sets left unchanged must not be marked, as every mark means a request: filling marks 1 and
    // 3, clearing only 2.
    EXPECT_EQ(keys, row.dirty);
  }
}

TEST_F(WeekControllerTest, ReserveAndTargetWritesTakeTheServicesAnswerOrEnterTheConflict) {
  struct Row {
    const char* shows;
    bool target;  // else the reserve shift
    ScriptedReply reply;
    State state;
    Sync sync;
    std::string message;  // the message only with an error
    std::int64_t dataRev;
    Json targetRep, targetWeight, rirShift;
  };
  auto doc = [](const Json& body, int status = 200) { return ScriptedReply{status, body.dump()}; };
  // The service's week differs from the loaded one only in the shift, so a 2 afterwards can be
  // told from the 1 the week was loaded with.
  Json shifted = weekDocument();
  shifted["rir_shift"] = 2;
  const Row rows[] = {
      {"reserve saved with the service's week", false, doc({{"ok", true}, {"data_rev", 20}, {"week", shifted}}),
       State::ready, Sync::saved, "", 20, 8, 60, 2},
      {"reserve against another revision", false, doc({{"ok", false}, {"code", "data_revision_conflict"}}, 409),
       State::conflict, Sync::conflict, "", 12, 8, 60, 1},
      {"reserve refused", false, doc({{"ok", false}, {"error", "Not now"}}), State::ready, Sync::error, "Not now", 12, 8, 60, 1},
      {"target saved as the service stored it", true,
       doc({{"ok", true}, {"data_rev", 21}, {"target_rep", 7}, {"target_weight", 62.5}}), State::ready, Sync::saved, "", 21, 7,
       62.5, 1},
      {"target saved as sent: the variant's repetitions less the reserve", true, doc({{"ok", true}}), State::ready,
       Sync::saved, "", 12, 8, 65, 1},
      {"target against another revision", true, doc({{"ok", false}, {"code", "data_revision_conflict"}}, 409),
       State::conflict, Sync::conflict, "", 12, 8, 60, 1},
      {"target of an exercise renamed elsewhere", true, doc({{"ok", false}, {"code", "exercise_identity_conflict"}}),
       State::conflict, Sync::conflict, "", 12, 8, 60, 1},
      {"target refused", true, doc({{"ok", false}, {"error", "Locked"}}, 403), State::ready, Sync::error, "Locked", 12, 8, 60, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shows);
    http.reply("POST", "/diary_bootstrap.php", json(bootstrap()));
    controller->discardAndReload(collect());
    headless.flush();
    results.clear();
    startWrite(row.target, row.reply);
    EXPECT_EQ(controller->sync(), Sync::saving);
    // The index is taken before the flush, while the write is the last request; the answer might
    // bring others after it.
    const std::size_t sent = http.requests().size() - 1;
    headless.flush();
    ASSERT_EQ(results.size(), 1u);
    // The caller's result and the footer have to agree: a conflict is a failure for the caller
    // too, even when it came with status 200.
    EXPECT_EQ(results[0].ok, row.sync == Sync::saved);
    EXPECT_EQ(controller->state(), row.state);
    EXPECT_EQ(controller->sync(), row.sync);
    // The message of the last failure, shown only in the error state.
    if (row.sync == Sync::error) {
      EXPECT_EQ(controller->syncMessage, row.message);
    }
    // Only a successful reply that carries a `data_rev` moves the revision; after a bare "ok", a
    // refusal or a conflict it stays at 12.
    EXPECT_EQ(controller->dataRev, row.dataRev);
    const Json& exercise = (*controller->training())["exercises"][0];
    EXPECT_EQ(exercise["target_rep"], row.targetRep);
    EXPECT_EQ(exercise["target_weight"], row.targetWeight);
    EXPECT_EQ(controller->week["rir_shift"], row.rirShift);
    auto form = sentForm(sent);
    // Every write names the revision it was based on, which is what lets the service answer with a
    // conflict.
    EXPECT_EQ(form["data_rev"], "12");
    if (row.target) {
      EXPECT_EQ(form["target_rep"], "8");
      EXPECT_EQ(form["target_weight"], "65");
      EXPECT_EQ(form["plan_item_id"], "p1");
      EXPECT_EQ(form["exercise_name"], "bench_press");
      // Counts from 0, like `set_index` in a set save.
      EXPECT_EQ(form["training_index"], "0");
    } else {
      EXPECT_EQ(form["rir"], "2");
    }
  }
}

TEST_F(WeekControllerTest, EditsWaitOutAReserveShiftButAreKeptDuringATargetUpdate) {
  struct Row {
    const char* shows;
    bool target;
    bool stored;
  };
  for (const auto& row : {Row{"reserve shift on the wire: edits refused", false, false},
                          Row{"target on the wire: edits stored, sent at the next trigger", true, true}}) {
    SCOPED_TRACE(row.shows);
    http.reply("POST", "/diary_bootstrap.php", json(bootstrap()));
    controller->discardAndReload(collect());
    headless.flush();
    ScriptedReply slow = json({{"ok", true}, {"data_rev", 12}});
    slow.delayMs = 2000;
    startWrite(row.target, slow);
    auto before = setSaves().size();
    // A reserve shift is answered with a whole week, which would replace an edit made meanwhile,
    // so the edit is refused; a target changes only its own exercise, so the edit can be kept.
    EXPECT_EQ(edit(1, 5), row.stored);
    headless.advance(900);  // the flush falls due while the write is on the wire
    EXPECT_EQ(setSaves().size(), before);
    // The write is answered at 2000 ms and the clock now stands at 2400 ms. The kept set stays
    // unsent: the answer is no trigger of its own.
    headless.advance(1500);  // the write's answer arrives
    EXPECT_EQ(setSaves().size(), before);
    EXPECT_EQ(controller->dirty.contains("1:1:1"), row.stored);
    if (!row.stored) continue;
    EXPECT_EQ((*controller->training())["exercises"][0]["target_rep"], 8);
    http.reply("POST", "/week_set_update.php", saved());
    // A new edit is the next trigger, and the one save it leads to carries the newer value, 6.
    edit(1, 6);
    headless.advance(900);
    ASSERT_EQ(setSaves().size(), before + 1);
    EXPECT_EQ(setSaves().back()["rep"], 6);
    EXPECT_TRUE(controller->dirty.empty());
  }
}

TEST_F(WeekControllerTest, OfTwoOverlappingLoadsOnlyTheLaterChangesTheFieldsAndBothAreAnswered) {
  // The replies are taken in the order of the requests, so the earlier load gets athlete 9 at
  // revision 30 and the later one the own week at 40.
  ScriptedReply first = json(bootstrap(30, 9)), second = json(bootstrap(40));
  first.delayMs = 800;  // the earlier load answers last
  second.delayMs = 100;
  http.reply("POST", "/diary_bootstrap.php", first);
  http.reply("POST", "/diary_bootstrap.php", second);
  controller->prepare(collect());
  controller->prepare(collect());
  headless.advance(200);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(controller->dataRev, 40);
  // At 1000 ms the earlier load has been answered too. Its caller gets an ok result, but neither
  // its revision 30 nor its athlete reaches the fields.
  headless.advance(800);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].ok);
  EXPECT_EQ(controller->dataRev, 40);
  EXPECT_FALSE(controller->trainer.contains("target_user_id"));
  EXPECT_EQ(controller->state(), State::ready);
}

TEST_F(WeekControllerTest, APrepareDropsTheAnswerOfASaveOnTheWireAndSendsTheSetAgain) {
  load(bootstrap());
  ScriptedReply slow = saved(50);
  slow.delayMs = 2000;
  http.reply("POST", "/week_set_update.php", slow);
  // The slow reply is taken by the first save; later ones get this standing one. Revisions 50 and
  // 60 tell the two answers apart.
  http.always("POST", "/week_set_update.php", saved(60));
  edit(1, 5);
  headless.advance(900);
  controller->destroy();
  load(bootstrap(12));
  headless.advance(100);
  auto sent = setSaves();
  ASSERT_EQ(sent.size(), 2u);
  // The service may already have stored the first send, so the repeated one keeps its mutation id
  // and can be recognised as the same change.
  EXPECT_EQ(sent[1]["mutation_id"], sent[0]["mutation_id"]);
  // The first save left at 900 ms, so its answer comes at 2900 ms, within this advance to 3000 ms.
  // Applying it would set the revision back from 60 to 50.
  headless.advance(2000);
  EXPECT_EQ(controller->dataRev, 60);
}

}  // namespace
}  // namespace zem::domains::training::week::controller
