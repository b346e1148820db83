// The plans route through the training domain's interface: its section tabs reach the shell, and
// the smart number dialog is drawn by the overlay and closed by the back key before anything else.
#include <gtest/gtest.h>

#include "domains/training/domain.hpp"
#include "src/core/local_settings.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/support/context_fixture.hpp"

namespace zem::domains::training::domain {
namespace {

struct PlansFacadeTest : zem::testing::ContextFixture {
  // Declared before training, so it is destroyed after it; the context is only given its address.
  core::local_settings::LocalSettings settings;
  DomainPtr training;
  std::shared_ptr<engine::Group> root = engine::Group::create();
  int marks = 0;

  PlansFacadeTest() {
    // The settings are configured and put into the context before Domain::create receives that
    // context, so the domain finds the default from the start.
    settings.configure({.appId = "trainer", .defaults = {{"trainingWeekSelection", 1}}});
    context->settings = &settings;
    training = Domain::create(context);
  }

  shell::OverlayContext overlayContext() {
    shell::OverlayContext drawing;
    drawing.theme = ui::design::theme::get("light", nullptr, nullptr);
    // The overlay's components are dropped here, so the test notices a dialog only through the
    // count of markModal.
    drawing.add = shell::Add([](const ui::core::component::ComponentPtr&, engine::Group*, double, double) {});
    drawing.route = "plans";
    drawing.root = root.get();
    drawing.metrics = ui::core::responsive::metricsOf(0, 0, 360, 780);
    drawing.markModal = [this] { ++marks; };
    return drawing;
  }
};

TEST_F(PlansFacadeTest, ThePlansRouteHasItsSectionTabs) {
  auto tabs = training->secondaryTabs("plans");
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->items.size(), 3u) << "current, ready and smart";
  EXPECT_FALSE(training->secondaryTabs("week"));
}

TEST_F(PlansFacadeTest, TheNumberDialogIsDrawnModalAndTheBackKeyClosesIt) {
  auto& smart = training->plansRoute().smart();
  // With no number requested, drawing the overlay marks nothing modal and back answers false,
  // leaving the key unused.
  training->overlay(overlayContext());
  EXPECT_EQ(marks, 0) << "no dialog, no blocker";
  EXPECT_FALSE(training->back("plans"));

  smart.number = plans::smart_screen::NumberRequest{"common", 0, "Weekly", 8, "number:common"};
  training->overlay(overlayContext());
  EXPECT_EQ(marks, 1);
  // back both clears smart.number and answers true, which tells the caller that the key was used.
  EXPECT_TRUE(training->back("plans"));
  EXPECT_FALSE(smart.number);

  smart.number = plans::smart_screen::NumberRequest{"common", 0, "Weekly", 8, "number:common"};
  training->reset();
  EXPECT_FALSE(smart.number) << "a sign-out forgets it";
  // The request is set again because reset has just cleared it; otherwise the check after destroy
  // would pass without destroy doing anything.
  smart.number = plans::smart_screen::NumberRequest{"common", 0, "Weekly", 8, "number:common"};
  training->destroy();
  EXPECT_FALSE(smart.number) << "so does the end of the context";
}

}  // namespace
}  // namespace zem::domains::training::domain
