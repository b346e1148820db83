/*
 * Checks how the composition passes shell events on to its three domains once it is attached.
 * Visibility, route changes, drawing, leave requests and pending edits go to the fakes, which
 * write them to `calls` in the order received. The composition remembers the current route and
 * what it last told the domains, so the steps inside a test depend on the ones before them.
 */
#include "tests/apps/trainer/composition_fixture.hpp"

namespace zem::apps::trainer::testing {
namespace {

struct Dispatch : CompositionFixture {
  void SetUp() override {
    attachAt("training.week");
    // Drops whatever attaching recorded, so the exact list comparisons below start from nothing.
    calls.clear();
  }
};

TEST_F(Dispatch, AtMostOneDomainIsVisibleAndEachChangeTellsAllThreeInOrder) {
  composition->setVisible(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"nutrition.visible 0", "training.visible 1", "trainer.visible 0"}));
  calls.clear();
  composition->onRouteChange("training.week", "training.plans", "tab");
  // Both routes belong to training, so it gets the two names and no visibility call follows.
  EXPECT_EQ(calls, (std::vector<std::string>{"training.routeChange week>plans tab"}));
  calls.clear();
  composition->onRouteChange("training.plans", "nutrition.today", "tab");
  // A domain entered from another one gets an empty previous route, as "training.plans" means
  // nothing to nutrition. Its route change comes before the visibility calls.
  EXPECT_EQ(calls, (std::vector<std::string>{"nutrition.routeChange >today tab", "nutrition.visible 1",
                                             "training.visible 0", "trainer.visible 0"}));
  calls.clear();
  composition->onRouteChange("nutrition.today", "profile", "avatar");
  // The profile belongs to no domain, so all three end up hidden and none gets a route change.
  EXPECT_EQ(calls, (std::vector<std::string>{"nutrition.visible 0", "training.visible 0", "trainer.visible 0"}));
  calls.clear();
  composition->setVisible(false);
  composition->onRouteChange("profile", "trainer.console", "tab");
  // The composition is hidden, so entering the console changes no domain's visibility and only the
  // route change is recorded.
  EXPECT_EQ(calls, (std::vector<std::string>{"trainer.routeChange >console tab"}));
  calls.clear();
  composition->reset();
  // Removes the calls made by the reset itself.
  calls.clear();
  composition->setVisible(false);  // after reset every domain is told again
  EXPECT_EQ(calls, (std::vector<std::string>{"nutrition.visible 0", "training.visible 0", "trainer.visible 0"}));
}

TEST_F(Dispatch, DrawingGoesToTheRoutesDomainUnderItsOwnRouteAndChartsChooseTheirKind) {
  shell::BuildContext context;
  context.route = "graphs.training.power";
  composition->build(context);
  EXPECT_EQ(calls, (std::vector<std::string>{"training.build graphs"}));
  EXPECT_EQ(context.route, "graphs.training.power") << "the shell's record stays";
  EXPECT_EQ(attached.at("training")->route, "graphs");
  // Building the power chart also selected that kind, so the domain's "graphs" now leads back to
  // the power route.
  attached.at("training")->navigate("graphs", "own", true);
  EXPECT_EQ(navigations.back(), "graphs.training.power own replace");
  context.route = "graphs.nutrition.balance";
  composition->build(context);
  EXPECT_EQ(calls.back(), "nutrition.build graph");
  attached.at("training")->navigate("graphs", "own", true);
  EXPECT_EQ(navigations.back(), "graphs.training.power own replace") << "the nutrition chart chooses no kind";
}

TEST_F(Dispatch, LeavingAsksTheCurrentDomainOnlyAndOthersProceedAtOnce) {
  int asked = 0, proceeded = 0;
  trainingLeave = [&](const shell::LeaveIntent&, std::function<void()>) {
    ++asked;
    // Refuses the leave and drops the callback, so `proceeded` can grow only from the nutrition
    // route.
    return false;
  };
  composition->onRouteChange("training.week", "nutrition.today", "tab");
  EXPECT_TRUE(composition->requestLeave({.kind = "route"}, [&] { ++proceeded; }));
  composition->onRouteChange("nutrition.today", "training.plans", "tab");
  EXPECT_FALSE(composition->requestLeave({.kind = "route"}, [&] { ++proceeded; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(proceeded, 1);
}

TEST_F(Dispatch, PendingEditsAreSentByTheDiaryWhicheverRouteIsShown) {
  std::vector<bool> answers;
  // A value other than the fixture's default, which shows that the domain's own answer is handed
  // back.
  nutritionAllSent = false;
  composition->flushPendingEdits([&](bool allSent) { answers.push_back(allSent); });
  EXPECT_EQ(calls, (std::vector<std::string>{"nutrition.flushPendingEdits"})) << "asked on the week route";
  EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
}  // namespace zem::apps::trainer::testing
