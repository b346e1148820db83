// The training domain's strength results route: the three modes as level tabs, the load of the
// shown mode, the sortable header and the mode's return to the own results on reset.
#include <gtest/gtest.h>

#include "domains/training/domain.hpp"
#include "src/core/local_settings.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::domain {
namespace {

struct ResultsRouteTest : testing::TrainingFixture {
  core::local_settings::LocalSettings settings;
  DomainPtr training;
  int redraws = 0;
  // Route, reason and replace flag of each navigate call, in call order.
  std::vector<std::tuple<std::string, std::string, bool>> navigations;
  std::shared_ptr<engine::Group> root = engine::Group::create();

  ResultsRouteTest() {
    settings.configure({.appId = "trainer", .defaults = {{"trainingWeekSelection", 1}}});
    context->settings = &settings;
    training = Domain::create(context);
    // Set here for the loads of both tests; each test then adds just the replies of its own mode.
    http.always("GET", "/reference.json", json(testing::validReference()));
    shell::AttachContext attach;
    attach.invalidate = [this] { ++redraws; };
    attach.navigate = [this](const std::string& route, const std::string& reason, bool replace) {
      navigations.emplace_back(route, reason, replace);
    };
    training->attach(attach);
  }
  shell::HeaderContext headerContext() {
    shell::HeaderContext context;
    context.theme = ui::design::theme::get("light", nullptr, nullptr);
    context.route = "strength_results";
    context.width = 360;
    context.parent = root.get();
    context.x = 180;
    return context;
  }
};

TEST_F(ResultsRouteTest, TabsChooseTheModeThatTheNextLoadShows) {
  auto tabs = training->secondaryTabs("strength_results");
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->level, 2);
  EXPECT_EQ(tabs->selected, 1);
  ASSERT_EQ(tabs->items.size(), 3u);
  EXPECT_EQ(tabs->items[1].image, "assets/domains/training/images/ui/tab_1rm.png");
  // Choosing tab 2 sets resultsMode at once and navigates to the same route with replace true. No
  // load has run yet, so the rows come with the next prepareRoute.
  tabs->onChange(2);
  EXPECT_EQ(training->resultsMode, strength_results::Mode::oneRm);
  ASSERT_EQ(navigations.size(), 1u);
  EXPECT_EQ(navigations[0], std::make_tuple(std::string("strength_results"), std::string("results_tab"), true));
  // The tabs are asked for anew because the selection follows the mode at the time of the call:
  // yours gives 1, oneRm gives 2.
  EXPECT_EQ(training->secondaryTabs("strength_results")->selected, 2);
  EXPECT_FALSE(training->secondaryTabs("week"));

  // The reply must be in place before prepareRoute asks for it. Its single item is what the
  // controller's items are counted against below.
  http.reply("GET", "/top1pm.php", json({{"ok", true}, {"mode", "one_rm"},
                                         {"items", {{{"name", "a"}, {"capt", "A"}, {"value_1rm", 90},
                                                     {"user_label", "Ann"}, {"value_text", "90"}}}}}));
  std::vector<shell::LoadResult> answers;
  training->prepareRoute("strength_results", [&](const shell::LoadResult& result) { answers.push_back(result); });
  // The answer is checked after the headless clock has moved on, and exactly one may have arrived
  // by then.
  headless.advance(10);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].ok) << answers[0].code;
  EXPECT_EQ(training->results().controller().items.size(), 1u);
  EXPECT_GE(*training->fixedHeader(headerContext()), 34);
  // The same context with another route gets height 0, so the results header takes no room on the
  // week page.
  EXPECT_EQ(*training->fixedHeader([&] {
    auto other = headerContext();
    other.route = "week";
    return other;
  }()), 0);

  training->reset();
  // Reset undoes both the chosen mode and the loaded rows, so the next load starts from the own
  // results.
  EXPECT_EQ(training->resultsMode, strength_results::Mode::yours);
  EXPECT_TRUE(training->results().controller().items.empty());
}

TEST_F(ResultsRouteTest, AHeadingTapSortsTheShownModeAndRedraws) {
  http.reply("POST", "/user_profile_api.php", json({{"ok", true}, {"profile", {{"login", "me"}}}}));
  // The two rows are ranked differently by their two values: best1_raw puts B first, 3 against 1,
  // while bestw_raw puts A first, 2 against 1. A descending sort by the wrong one of these would
  // therefore leave A on top.
  http.reply("GET", "/users.php", json({{"ok", true},
                                        {"strength_results",
                                         {{{"name", "a"}, {"capt", "A"}, {"best1_raw", 1}, {"bestw_raw", 2}},
                                          {{"name", "b"}, {"capt", "B"}, {"best1_raw", 3}, {"bestw_raw", 1}}}}}));
  training->prepareRoute("strength_results", [](const shell::LoadResult&) {});
  headless.advance(10);
  ASSERT_EQ(training->results().controller().items.size(), 2u);
  EXPECT_EQ(training->results().controller().items[0]["capt"], "A");
  // Draws the header into root, whose direct children the loop below searches for tap targets.
  training->fixedHeader(headerContext());
  // The header's tap target of column 4 ("best 1RM"): the fourth tappable object.
  std::vector<engine::DisplayObject*> targets;
  for (const auto& child : root->children()) {
    if (child->isHitTestable) targets.push_back(child.get());
  }
  ASSERT_EQ(targets.size(), 4u);
  // Taken after the load and the drawing, so the check below counts the tap's redraw alone.
  const int before = redraws;
  engine::Event tap;
  tap.name = "tap";
  targets[2]->dispatchEvent(tap);
  EXPECT_EQ(redraws, before + 1);
  EXPECT_EQ(training->results().controller().items[0]["capt"], "B") << "best 1RM, largest first";
}

}  // namespace
}  // namespace zem::domains::training::domain
