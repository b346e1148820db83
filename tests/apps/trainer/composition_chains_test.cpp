/*
 * Runs the composition's chained loads against scripted context replies and checks what reaches
 * the caller. A route load first needs the athlete context, then applies the selected subject to
 * the domains, and only then asks the route's domain; a failing step ends the chain with its own
 * answer. Results gather in `answers` and domain calls in `calls`, so the tests can check both the
 * outcome and which domains were reached. Replies arrive only when `headless` is flushed, which is
 * how the tests place a reset or a resume between a request and its reply.
 */
#include "engine/error.hpp"
#include "tests/apps/trainer/composition_fixture.hpp"

namespace zem::apps::trainer::testing {
namespace {

struct Chains : CompositionFixture {
  void SetUp() override { attachAt(); }
};

TEST_F(Chains, PrepareLoadsTheReferenceThenTheContextThenTheHomeRouteAndNamesTheHome) {
  scriptContext({coach, athlete});
  std::vector<shell::LoadResult> prepared;
  composition->prepare([&](const shell::LoadResult& result) { prepared.push_back(result); });
  headless.flush();
  ASSERT_EQ(prepared.size(), 1u);
  EXPECT_TRUE(prepared[0].ok);
  EXPECT_EQ(prepared[0].homeRoute, "training.week");
  EXPECT_EQ(callsStartingWith("training.reference").size(), 1u);
  EXPECT_EQ(count("training.prepareRoute week"), 1);
  // The coach is applied before the home route loads.
  auto graphUser = std::find(calls.begin(), calls.end(), "training.graphUser 5");
  // `std::find` gives `end()` for a missing call. The count above proves the week load is there,
  // so a missing graphUser call would compare as later and fail the check too.
  auto week = std::find(calls.begin(), calls.end(), "training.prepareRoute week");
  EXPECT_LT(graphUser, week);
}

TEST_F(Chains, TheFirstFailingStepEndsTheChainWithItsAnswer) {
  struct Case {
    const char* shows;
    int contextStatus;
    bool domainOk;
    int status;
    // Tells whether the chain got as far as the domain. It is true only for the refused domain
    // load, since a failed context stops the chain earlier.
    bool domainAsked;
  } cases[] = {
      {"the signed-out context reaches the shell as 401", 401, true, 401, false},
      {"a server error of the context", 500, true, 500, false},
      {"a refused domain load ends in error, not as an empty screen", 200, false, 0, true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.shows);
    calls.clear();
    answers.clear();
    // Drops the context left by the previous row. A ready context is not requested again, so
    // without the reset the newly scripted status would go unused.
    composition->reset();
    scriptContext({coach, athlete}, "r1", row.contextStatus);
    answerLoadsAtOnce = row.domainOk;
    load("training.plans");
    // In the last row the domain's load is held, so it has to be refused by hand. That answer sets
    // only `ok`, which is why the row expects status 0.
    if (!row.domainOk) answerLoad(false);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_EQ(answers[0].status, row.status);
    EXPECT_EQ(count("training.prepareRoute plans"), row.domainAsked ? 1 : 0);
    answerLoadsAtOnce = true;
  }
}

TEST_F(Chains, AReadyContextIsNotLoadedAgainButAppliedOnEveryRouteLoad) {
  scriptContext({coach});
  load("training.week");
  load("nutrition.today");
  EXPECT_EQ(http.requests().size(), 1u);  // the context; the reference is the fake domain's
  // Two loads but one context request: the coach, user 5, is applied once for the week and once
  // more for the nutrition route.
  EXPECT_EQ(count("training.graphUser 5"), 2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].ok);
  EXPECT_EQ(count("nutrition.prepareRoute today"), 1);
}

TEST_F(Chains, ALoadOvertakenByResetAnswersItsChainOnceAndAsksNoDomain) {
  scriptContext({coach});
  // Called directly instead of through `load`, which would flush and deliver the reply before the
  // reset.
  composition->prepareRoute("training.week", [this](const shell::LoadResult& result) { answers.push_back(result); });
  composition->reset();  // before the reply arrives
  headless.flush();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].ok);
  EXPECT_EQ(answers[0].code, "trainer_context_reset");
  EXPECT_EQ(count("training.prepareRoute week"), 0);
}

// The resume reload overtakes the chain's context load: the chain still gets its own answer
// once and goes on with it; only the newer reply is applied.
TEST_F(Chains, AContextLoadOvertakenByTheResumeReloadStillAnswersItsChainOnce) {
  scriptContext({coach, athlete}, "r1");
  // The two replies differ in revision and in number of subjects, so the checks below can tell
  // which one was applied: r2 with one subject, not r1 with two.
  scriptContext({coach}, "r2");
  composition->prepareRoute("training.week", [this](const shell::LoadResult& result) { answers.push_back(result); });
  composition->onSystem({.type = "applicationResume"});
  headless.flush();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].ok);
  EXPECT_EQ(count("training.prepareRoute week"), 1);
  EXPECT_EQ(composition->context().revision, "r2");
  EXPECT_EQ(composition->context().subjects.size(), 1u);
}

TEST_F(Chains, ARefreshAlwaysReloadsTheContextAndAFailureAsksNoDomain) {
  scriptContext({coach});
  load("training.week");
  scriptContext({coach}, "r2", 500);
  // The context from the first load is still ready, yet the refresh asks for it again and so meets
  // the scripted 500. The domain's refresh must not run on that failure.
  refresh("training.week");
  EXPECT_FALSE(answers.back().ok);
  EXPECT_EQ(count("training.refreshRoute week"), 0);
  scriptContext({coach}, "r3");
  refresh("training.week");
  EXPECT_TRUE(answers.back().ok);
  EXPECT_EQ(count("training.refreshRoute week"), 1);
  EXPECT_EQ(composition->context().revision, "r3");
}

TEST_F(Chains, UnmappedRoutesAnswerCachedAndAreMeasuredAndRefreshedByTheShell) {
  scriptContext({coach});
  load("profile");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].cached);
  // The composition's own height for a route without a domain; a fake domain would have answered
  // 100.
  EXPECT_EQ(composition->height("profile", 360, 700, {}), 240);
  EXPECT_TRUE(composition->canRefresh("profile"));
  shell::BuildContext profile;
  profile.route = "profile";
  EXPECT_THROW(composition->build(profile), Error);
  EXPECT_EQ(callsStartingWith("training.prepareRoute").size(), 0u);
}

TEST_F(Chains, ARouteThatTheLoadedContextRefusesLoadsItsReplacementAndTheShellMovesThereAfterTheAnswer) {
  scriptContext({friendOnly, coach});  // the first subject is selected: the friend
  answerLoadsAtOnce = false;
  load("training.week");
  // The friend may view graphs but has no week permission, so the chain loads the chart route in
  // place of the requested week.
  EXPECT_EQ(count("training.prepareRoute graphs"), 1);
  // The shell must not move while the replacement is still loading; the navigation appears only
  // after `answerLoad` lets the chain finish.
  EXPECT_TRUE(navigations.empty());
  answerLoad();
  EXPECT_EQ(navigations, (std::vector<std::string>{"graphs.training.group trainer_access_changed replace"}));
}

TEST_F(Chains, ADomainNavigatesByItsOwnRoutesAndAnUnknownOneIsAnError) {
  scriptContext({coach});
  // Loading this route selects the wave kind, so the training domain's plain "graphs" below turns
  // into "graphs.training.wave".
  load("graphs.training.wave");
  attached.at("training")->navigate("graphs", "own", false);
  attached.at("nutrition")->navigate("graph", "own", true);
  // The trainer domain has one shell route, so whatever name it passes leads to the console.
  attached.at("trainer")->navigate("anything", "own", false);
  EXPECT_EQ(navigations, (std::vector<std::string>{"graphs.training.wave own", "graphs.nutrition.balance own replace",
                                                   "trainer.console own"}));
  try {
    attached.at("nutrition")->navigate("week", "own", false);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "unknown nutrition route week");
  }
}

// Uses no fixture, because the fixture's constructor always supplies a navigation runtime.
TEST(CompositionOptions, TheNavigationRuntimeIsRequired) {
  engine::headless::HeadlessRuntime headless;
  core::app_context::Options options;
  options.appId = "trainer";
  options.environment = "test";
  options.manifest = {{"id", "trainer"}};
  auto context = core::app_context::create(options);
  try {
    composition::create(context, {});
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "trainer navigation runtime is required");
  }
}

}  // namespace
}  // namespace zem::apps::trainer::testing
