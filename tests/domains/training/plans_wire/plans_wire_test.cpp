// The plans service and controller as the app runs them, their requests relayed to a fresh seeded
// stand-in: the athlete's list and save, a stale save, and the coach on the athlete's plans with
// and without the athlete's leave to edit them, their own plans offered and one copied.
#include <gtest/gtest.h>

#include "domains/training/plans/controller.hpp"
#include "domains/training/plans/service.hpp"
#include "domains/training/trainer_transport.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/net/session_store.hpp"
#include "tests/tools/stand_in/headless_relay.hpp"
#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace zem::domains::training::plans {
namespace {

using controller::LoadStatus;
using service::Callback;
using service::RequestResult;

// Seeded ids: 1 athlete (config at revision 3, two plans), 2 coach of 1 (two plans of their own).
struct PlansWireTest : stand_in::testing::StandInFixture {
  engine::headless::HeadlessRuntime headless;
  i18n::runtime::MessageLookup lookup;
  core::app_context::AppContextPtr context;
  trainer_transport::TrainerTransportPtr transport = trainer_transport::create();
  service::PlansServicePtr plansService;
  controller::ControllerPtr plans;
  // Collects the codes the transport reports when access is lost, in the order they come.
  std::vector<std::string> accessLost;

  void SetUp() override {
    StandInFixture::SetUp();
    // The session store is shared by the whole process. It is emptied before and after each test
    // so that no token passes from one test to the next.
    net::session_store::reset();
    net::session_store::storeToken(signIn());
    lookup.setLocale("en");
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "test";
    options.manifest = {{"id", "trainer"}};
    options.serverBaseUrl = "http://127.0.0.1:" + std::to_string(port);
    context = core::app_context::create(options);
    // The context keeps a pointer to the fixture's own lookup, which therefore has to live as long
    // as the context is used.
    context->i18n = &lookup;
    transport->setAccessChanged([this](const std::string& code) { accessLost.push_back(code); });
    // Service and test share one transport, so a subject set on it later applies to the service's
    // requests too.
    plansService = service::create(*context, transport);
    plans = controller::create(plansService);
  }
  void TearDown() override {
    net::session_store::reset();
    StandInFixture::TearDown();
  }

  RequestResult call(const std::function<void(Callback)>& operation) {
    std::optional<RequestResult> result;
    operation([&](RequestResult r) { result = std::move(r); });
    stand_in::testing::relay(headless, *client, context->serverBaseUrl);
    EXPECT_TRUE(result) << "never answered";
    // An operation that never answered gives an empty result, so the test goes on to fail at its
    // own checks instead of reading a missing value.
    return result.value_or(RequestResult{});
  }
  void actAsCoachOfTheAthlete(bool planEditsAllowed) {
    service->db().execute(
        "UPDATE social_settings SET enabled = ? WHERE user_id = 1 AND setting = 'allow_trainer_edit_plan'",
        {planEditsAllowed ? 1 : 0});
    net::session_store::storeToken(signIn("coach%40example.org"));
    Json athlete = {{"kind", "athlete"}, {"user_id", 1}, {"permissions", {{"can_edit_plan", planEditsAllowed ? 1 : 0}}}};
    transport->setSubject(athlete);
    // Resets the controller between the two users, and only then gives it the same subject as the
    // transport.
    plans->reset();
    plans->setTrainerSubject(athlete);
  }
};

TEST_F(PlansWireTest, TheAthleteListsAndSavesAndAStaleSaveIsRefused) {
  RequestResult listed = call([&](Callback done) { plans->prepare(std::move(done)); });
  ASSERT_TRUE(listed.ok) << listed.code << " " << listed.message;
  EXPECT_EQ(plans->configRev, 3);
  ASSERT_EQ(plans->planCount, 2);
  EXPECT_EQ(plans->templateKey, "full_body_3");
  EXPECT_EQ(plans->muscleGroups.size(), 10u);
  EXPECT_EQ(plans->currentChartData().rowCount, 9u);

  Json before = plans->plans;
  ASSERT_TRUE(plans->addExercise(2, "bench_dips"));
  // A second edit before the save, so that one upload carries both and raises the revision by one,
  // from 3 to 4.
  plans->setSets(1, 1, 6);
  RequestResult saved = call([&](Callback done) { plans->save(std::move(done)); });
  ASSERT_TRUE(saved.ok) << saved.code << " " << saved.message;
  EXPECT_EQ(plans->configRev, 4);
  EXPECT_FALSE(plans->dirty);
  // Plan and day are counted from 1 in the calls and from 0 in the document, so day 2 is
  // lessons[1].
  EXPECT_EQ(plans->plans[0]["lessons"][1].back()["key"], "bench_dips");
  EXPECT_EQ(plans->plans[0]["_plan_id"], before[0]["_plan_id"]);

  // Goes past the controller to send revision 3 by hand while the server is already at 4. The
  // controller keeps its 4, which lets the copy below succeed.
  RequestResult stale = call([&](Callback done) { plansService->save(plans->plans, 1, 3, std::move(done)); });
  EXPECT_FALSE(stale.ok);
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.code, "config_revision_conflict");

  RequestResult copied = call([&](Callback done) { plans->saveAs("Copy", true, std::move(done)); });
  ASSERT_TRUE(copied.ok) << copied.code;
  EXPECT_EQ(plans->planCount, 3);
  EXPECT_EQ(plans->currentPlan, 3);
  // A save keeps a plan's id, but a copy must get one of its own.
  EXPECT_NE(plans->plans[2]["_plan_id"], plans->plans[0]["_plan_id"]);
}

TEST_F(PlansWireTest, ACoachWithoutTheAthletesLeaveIsDeniedAndTheDomainIsTold) {
  actAsCoachOfTheAthlete(false);
  RequestResult denied = call([&](Callback done) { plans->prepare(std::move(done)); });
  EXPECT_FALSE(denied.ok);
  EXPECT_EQ(denied.status, 403);
  EXPECT_EQ(denied.code, "plan_edit_denied");
  // One refused request reports the loss exactly once.
  EXPECT_EQ(accessLost, (std::vector<std::string>{"plan_edit_denied"}));
  RequestResult mine = call([&](Callback done) { plans->loadMine(std::move(done)); });
  EXPECT_EQ(mine.code, "trainer_mode_required") << "the subject does not let the coach copy plans";
}

TEST_F(PlansWireTest, ACoachCopiesOneOfTheirOwnPlansIntoTheAthletes) {
  actAsCoachOfTheAthlete(true);
  RequestResult listed = call([&](Callback done) { plans->prepare(std::move(done)); });
  ASSERT_TRUE(listed.ok) << listed.code << " " << listed.message;
  EXPECT_EQ(plans->configRev, 3) << "the athlete's configuration";

  RequestResult source = call([&](Callback done) { plans->loadMine(std::move(done)); });
  ASSERT_TRUE(source.ok) << source.code << " " << source.message;
  EXPECT_EQ(plans->mine.status, LoadStatus::ready);
  ASSERT_EQ(plans->mine.plans.size(), 2u);
  EXPECT_GT(plans->mineChartData().rowCount, 0u);
  // Chooses among the coach's own plans, which are kept apart from the athlete's list; copyMine
  // takes the one chosen here.
  plans->selectMine(2);

  RequestResult copied = call([&](Callback done) { plans->copyMine("From the coach", true, std::move(done)); });
  ASSERT_TRUE(copied.ok) << copied.code << " " << copied.message;
  // The copy goes behind the athlete's two plans and becomes both the current and the selected
  // one.
  EXPECT_EQ(plans->planCount, 3);
  EXPECT_EQ(plans->currentPlan, 3);
  EXPECT_EQ(plans->selectedPlan, 3);
  EXPECT_EQ((*plans->selected())["caption"], "From the coach");
  // The copy is written to the athlete's configuration, so it is their revision that rises from 3
  // to 4.
  EXPECT_EQ(plans->configRev, 4);
  EXPECT_TRUE(accessLost.empty());
}

}  // namespace
}  // namespace zem::domains::training::plans
