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

}  // namespace
}  // namespace zem::domains::nutrition::features::today::testing
