// The plans page over a loaded plans controller: the action bar's enable rules, the section
// tabs and their change behind the leave alert, and the section heights.
#include <gtest/gtest.h>

#include "domains/training/muscle_charts/preview.hpp"
#include "domains/training/plans/screen.hpp"
#include "domains/training/plans/screen_route.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/training/plans/plans_fixture.hpp"

namespace zem::domains::training::plans {
namespace {

using testing::listReply;
using testing::reply;

struct PlansScreenTest : testing::PlansFixture {
  bool noPlan = false;
  int redraws = 0;
  screen_route::PlansRoutePtr route =
      screen_route::PlansRoute::create(plans, {[this] { ++redraws; }, [this] { return noPlan; }});
  engine::headless::FakeNative& native = headless.native();
  std::shared_ptr<engine::Group> root = engine::Group::create();
  std::vector<ui::core::component::ComponentPtr> added;

  ~PlansScreenTest() override {
    for (auto& component : added) component->destroy();
  }
  screen::BuildContext context(double width, double height) {
    screen::BuildContext made;
    made.theme = ui::design::theme::get("light", nullptr, nullptr);
    made.add = features::shell::domain::Add(
        [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
          added.push_back(component);
          if (parent) parent->insert(component->view);
          component->view->x = x;
          component->view->y = y;
        });
    made.width = width;
    made.parent = made.root = root.get();
    made.contentHeight = height;
    return made;
  }
};

TEST_F(PlansScreenTest, TheActionBarEnablesEachActionByItsRule) {
  struct Case {
    const char* shows;
    Json plans;
    int current, select;
    bool edit, writing;
    std::vector<bool> enabled;  // create, delete, set active, save, save as, cancel
  } cases[] = {
      {"one plan, the current one", Json::array({testing::twoPlans()[0]}), 0, 1, false, false,
       {true, false, false, false, true, false}},
      {"two plans, the current one selected", testing::twoPlans(), 0, 1, false, false,
       {true, false, false, false, true, false}},
      {"two plans, another selected", testing::twoPlans(), 0, 2, false, false, {true, true, true, false, true, false}},
      {"an edit enables save and cancel", testing::twoPlans(), 0, 1, true, false, {true, false, false, true, true, true}},
      {"save stays off while a write runs", testing::twoPlans(), 0, 1, true, true,
       {true, false, false, false, true, true}},
      {"no plan at all", Json::array(), 0, 1, false, false, {true, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    prepared(listReply(c.plans, c.current));
    plans->select(c.select);
    if (c.edit) plans->addLesson();
    plans->writing = c.writing;
    auto actions = screen::planActions(*plans);
    ASSERT_EQ(actions.size(), c.enabled.size()) << c.shows;
    for (std::size_t i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i].enabled, c.enabled[i]) << c.shows << ": " << actions[i].key;
    plans->writing = false;
    plans->discard();
  }
}

TEST_F(PlansScreenTest, TabsFollowTheWeekAndTheCoachsPermission) {
  struct Case {
    const char* shows;
    bool noPlan, mine;
    std::vector<std::string> tabs;
  } cases[] = {
      {"a plan", false, false, {"current", "ready", "smart"}},
      {"a plan, coached athlete letting the coach edit", false, true, {"current", "ready", "smart", "mine"}},
      {"no plan", true, false, {"ready", "smart"}},
      {"no plan, mine enabled", true, true, {"ready", "smart", "mine"}},
  };
  for (const auto& c : cases) EXPECT_EQ(screen_route::tabSections(c.noPlan, c.mine), c.tabs) << c.shows;

  noPlan = true;
  auto tabs = route->secondaryTabs();
  EXPECT_EQ(route->section, "ready") << "current gives way to ready without a plan";
  EXPECT_EQ(tabs.selected, 1);
  EXPECT_EQ(tabs.items.size(), 2u);
  EXPECT_EQ(tabs.level, 2);
}

TEST_F(PlansScreenTest, ASectionChangeWithEditsAsksFirstAndStayKeepsThem) {
  prepared();
  EXPECT_THROW(route->selectSection("weights"), std::exception);
  plans->addLesson();
  ASSERT_TRUE(plans->dirty);
  route->selectSection("ready");
  ASSERT_EQ(native.alerts.size(), 1u);
  route->selectSection("smart");  // ignored while the alert is open
  EXPECT_EQ(native.alerts.size(), 1u);
  native.answerAlert(1);  // stay
  EXPECT_EQ(route->section, "current");
  EXPECT_TRUE(plans->dirty);

  route->selectSection("ready");
  native.answerAlert(0);  // discard
  EXPECT_EQ(route->section, "ready");
  EXPECT_FALSE(plans->dirty);

  route->selectSection("current");  // nothing unsaved: at once
  EXPECT_TRUE(native.alerts.empty());
  EXPECT_EQ(route->section, "current");
}

TEST_F(PlansScreenTest, TheBackKeyClosesTheLeaveAlertAndEachSectionKeepsItsOffset) {
  prepared();
  plans->addLesson();
  route->selectSection("ready");
  EXPECT_TRUE(route->dismissLeave());
  EXPECT_TRUE(native.alerts.empty());
  EXPECT_EQ(route->section, "current");
  EXPECT_FALSE(route->dismissLeave());

  plans->discard();
  route->scrollOptions().onScroll(120);
  route->selectSection("ready");
  EXPECT_EQ(route->scrollOptions().initialOffset, 0);
  route->scrollOptions().onScroll(40);
  route->selectSection("current");
  EXPECT_EQ(route->scrollOptions().initialOffset, 120);
  route->reset();
  EXPECT_EQ(route->scrollOptions().initialOffset, 0);
}

TEST_F(PlansScreenTest, SmartAndMineRunTheirLoadsOnEntry) {
  prepared();
  plans->mineEnabled = true;
  const std::size_t sent = http.requests().size();
  route->selectSection("mine");
  ASSERT_EQ(http.requests().size(), sent + 1);
  EXPECT_EQ(sentAction(sent), "trainer_source_list");
  route->selectSection("smart");
  ASSERT_GE(http.requests().size(), sent + 2);
  EXPECT_EQ(route->section, "smart");
}

TEST_F(PlansScreenTest, TheCurrentHeightCountsEveryActionRowAndLesson) {
  prepared();
  const double H = 40;
  for (double width : {320.0, 1200.0}) {
    const auto rows = static_cast<double>(screen::actionRows(width));
    double lessons = 0;
    for (const auto& lesson : (*plans->selected())["lessons"]) lessons += 86 + 30 * lesson.size() + 6;
    const auto chart = plans->currentChartData();
    const double preview = muscle_charts::preview::height(&chart, width);
    EXPECT_EQ(screen::currentHeight(*plans, width),
              std::max(230.0, 6 + 59 + rows * (H + 5) + 6 + lessons + H + 10 + (preview > 0 ? 8 + preview : 0) + 14))
        << width;
  }
  EXPECT_GE(screen::actionRows(320), 2u) << "six buttons never fit one narrow row";
  EXPECT_EQ(screen::actionRows(1200), 1u);
}

TEST_F(PlansScreenTest, ReadyColumnsByWidthAndLessons) {
  struct Case {
    double width;
    std::size_t lessons;
    int ready, mine;
  } cases[] = {{679, 3, 1, 1}, {680, 3, 2, 2}, {999, 3, 2, 2}, {1000, 3, 3, 2}, {1000, 2, 2, 2}, {1000, 0, 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(screen::readyColumns(c.width, c.lessons), c.ready) << c.width << " " << c.lessons;
    EXPECT_EQ(screen::mineColumns(c.width, c.lessons), c.mine) << c.width << " " << c.lessons;
  }
}

TEST_F(PlansScreenTest, EverySectionDrawsWithinItsHeight) {
  prepared(listReply(testing::twoPlans(), 0));
  plans->mine.status = "ready";
  plans->mine.plans = testing::twoPlans();
  for (double width : {360.0, 800.0}) {
    for (const char* section : {"current", "ready", "mine"}) {
      route->section = section;
      const double height = route->height(width);
      root->removeChildren();
      route->build(context(width, height));
      const auto bounds = root->contentBounds();
      EXPECT_LE(bounds.yMax, height / 2 + 1) << section << " at " << width;
      EXPECT_GE(bounds.yMin, -height / 2 - 1) << section << " at " << width;
    }
  }
}

}  // namespace
}  // namespace zem::domains::training::plans
