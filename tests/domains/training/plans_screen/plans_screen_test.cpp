// The plans page over a loaded plans controller: the action bar's enable rules, the section
// tabs and their change behind the leave guard, the route's load chain and the section heights.
#include <gtest/gtest.h>

#include "domains/training/muscle_charts/preview.hpp"
#include "domains/training/plans/screen.hpp"
#include "domains/training/plans/screen_route.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/training/plans/plans_fixture.hpp"
#include "tests/domains/training/plans_screen/drawing.hpp"

namespace zem::domains::training::plans {
namespace {

using controller::LoadStatus;
using testing::listReply;
using testing::reply;

// Runs the plans page without a shell: a route over the fixture's controller, a guard that parks a
// leave while edits are unsaved, and a bare group to draw into. Some tests call the screen's pure
// functions with tables of inputs; others go through the route and answer its requests one at a
// time. The row declared here pairs the action a request must carry with the reply it then gets,
// so a load chain is checked in its order. The geometry tests ask for a height first and build
// with that same height.
struct ScriptedReplyRow {
  const char* action;
  engine::headless::ScriptedReply answer;
};

struct PlansScreenTest : testing::PlansFixture {
  bool noPlan = false;
  int redraws = 0;
  // A guard as the domain's: at once while nothing is unsaved, else the leave waits here.
  std::vector<std::pair<features::shell::domain::LeaveIntent, std::function<void()>>> asked;
  // The callbacks capture the fixture, so noPlan and the unsaved state are read when the route
  // asks, not when it is created. The navigate and reloadWeek callbacks are left at their
  // defaults.
  screen_route::PlansRoutePtr route = screen_route::PlansRoute::create(
      plans, {.invalidate = [this] { ++redraws; },
              .noPlan = [this] { return noPlan; },
              .requestLeave = [this](const features::shell::domain::LeaveIntent& intent, std::function<void()> proceed) {
                if (!plans->dirty) {
                  proceed();
                  return true;
                }
                // Keeps the continuation so that a test can let the leave go later by calling it.
                // The false tells the route that the change has not happened yet.
                asked.emplace_back(intent, std::move(proceed));
                return false;
              }});
  testing::Drawing drawing;

  // Does not clear the drawing; a test that builds more than once does that itself. Parent and
  // root are the same group, so everything is placed from the root's centre.
  screen::BuildContext context(double width, double height) {
    screen::BuildContext made;
    made.theme = ui::design::theme::get("light", nullptr, nullptr);
    made.add = drawing.add();
    made.width = width;
    made.parent = made.root = drawing.root.get();
    made.contentHeight = height;
    return made;
  }
};

TEST_F(PlansScreenTest, TheActionBarEnablesEachActionByItsRule) {
  struct Case {
    const char* shows;
    Json plans;
    // The two count differently: current is an index from 0, as the server's list gives it, and
    // select is a position from 1. So 0 and 1 both mean the first plan.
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
    // Set by hand to imitate a running write. With the edit still there it turns off save alone;
    // cancel stays on.
    plans->writing = c.writing;
    auto actions = screen::planActions(*plans);
    ASSERT_EQ(actions.size(), c.enabled.size()) << c.shows;
    for (std::size_t i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i].enabled, c.enabled[i]) << c.shows << ": " << actions[i].key;
    // The write flag and the edit are both undone, so the next case does not begin with them.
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
  // Asking for the tabs is what moves the section, so this call must come before the check on
  // section. The selected tab is counted from 1: "ready" is the first of two.
  auto tabs = route->secondaryTabs();
  EXPECT_EQ(route->section, "ready") << "current gives way to ready without a plan";
  EXPECT_EQ(tabs.selected, 1);
  EXPECT_EQ(tabs.items.size(), 2u);
  EXPECT_EQ(tabs.level, 2);
}

TEST_F(PlansScreenTest, ASectionChangeWithEditsWaitsForTheLeaveGuard) {
  prepared();
  // A name that is no section throws instead of being ignored.
  EXPECT_THROW(route->selectSection("weights"), std::exception);
  route->selectSection("current");  // the section shown: nothing to ask
  plans->addLesson();
  ASSERT_TRUE(plans->dirty);
  route->selectSection("ready");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first.kind, "plans_section");
  EXPECT_EQ(asked[0].first.target, "ready");
  EXPECT_EQ(route->section, "current") << "stays until the guard lets it go";
  // Runs the stored continuation, as the guard would once the person agrees to leave; the section
  // changes here and not before.
  asked[0].second();
  EXPECT_EQ(route->section, "ready");

  plans->discard();
  route->selectSection("current");  // nothing unsaved: at once
  // Still the one entry from before: with the edit discarded the guard proceeded without storing
  // anything.
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(route->section, "current");
}

TEST_F(PlansScreenTest, EachSectionKeepsItsOffsetUntilReset) {
  prepared();
  // The options belong to the section shown when they are asked for, so 120 is kept for "current"
  // and the 40 below for "ready".
  route->scrollOptions().onScroll(120);
  route->selectSection("ready");
  EXPECT_EQ(route->scrollOptions().initialOffset, 0);
  route->scrollOptions().onScroll(40);
  route->selectSection("current");
  EXPECT_EQ(route->scrollOptions().initialOffset, 120);
  route->reset();
  EXPECT_EQ(route->scrollOptions().initialOffset, 0);
  EXPECT_EQ(route->section, "current");
}

TEST_F(PlansScreenTest, TheRouteLoadFollowsTheWeekAndWaitsForWhatTheSectionNeeds) {
  struct Case {
    const char* shows;
    // Assigned directly, not through selectSection(), so that the requests seen come from load()
    // and not from entering the section.
    const char* section;
    bool noPlan;
    int plansStatus;
    std::vector<ScriptedReplyRow> more;  // the section's own requests, answered in turn
    const char* shown;
    bool ok;
    const char* code;
  };
  const Json mineRefused = {{"ok", false}, {"code", "trainer_plans_failed"}};
  const Json source = {{"ok", true},
                       {"target_config_rev", 2},
                       {"source", {{"plans", testing::twoPlans()}, {"exercises", testing::catalogue()}}}};
  // The final answer is normally the plans' own result. It is replaced when the coach's plans
  // fail, but not when the smart generation does: that case ends with a 500 and still expects ok.
  const Case cases[] = {
      {"current loads the plans alone", "current", false, 200, {}, "current", true, ""},
      {"without a plan current gives way to ready", "current", true, 200, {}, "ready", true, ""},
      {"a failed plans load is the answer, nothing more is asked", "mine", false, 500, {}, "mine", false, ""},
      {"mine answers the plans once the coach's plans came", "mine", false, 200,
       {{"trainer_source_list", reply(source)}}, "mine", true, ""},
      {"a failed coach's plans load is the answer", "mine", false, 200,
       {{"trainer_source_list", reply(mineRefused, 400)}}, "mine", false, "trainer_plans_failed"},
      {"smart answers the plans after its entry, whatever the generation gave", "smart", false, 200,
       {{"smart_meta", reply({{"ok", true}, {"smart_meta", Json::object()}})},
        {"smart_generate", reply({{"ok", false}, {"code", "smart_failed"}}, 500)}},
       "smart", true, ""},
  };
  for (const auto& c : cases) {
    route->reset();
    route->section = c.section;
    noPlan = c.noPlan;
    plans->mineEnabled = true;
    // Collects every call of the callback, so a load that answered twice would be caught by the
    // size check as well as one that never did.
    std::vector<net::RequestResult> answers;
    route->load([&](const net::RequestResult& result) { answers.push_back(result); });
    answerNext(c.plansStatus == 200 ? reply(listReply()) : reply({{"ok", false}}, c.plansStatus));
    for (const auto& more : c.more) {
      // The plans have arrived by now, but the caller must not hear of it until the section's own
      // requests are done.
      EXPECT_TRUE(answers.empty()) << c.shows << ": answered before " << more.action;
      ASSERT_FALSE(http.pending().empty()) << c.shows;
      EXPECT_EQ(sentAction(http.requests().size() - 1), more.action) << c.shows;
      answerNext(more.answer);
    }
    EXPECT_TRUE(http.pending().empty()) << c.shows;
    ASSERT_EQ(answers.size(), 1u) << c.shows;
    EXPECT_EQ(answers[0].ok, c.ok) << c.shows;
    // An empty code in the table means that the code is not checked.
    if (*c.code) {
      EXPECT_EQ(answers[0].code, c.code) << c.shows;
    }
    EXPECT_EQ(route->section, c.shown) << c.shows;
  }
}

TEST_F(PlansScreenTest, SmartAndMineRunTheirLoadsOnEntry) {
  prepared();
  plans->mineEnabled = true;
  const std::size_t sent = http.requests().size();
  route->selectSection("mine");
  ASSERT_EQ(http.requests().size(), sent + 1);
  EXPECT_EQ(sentAction(sent), "trainer_source_list");
  route->selectSection("smart");
  // Entering the smart section may send more than one request, so this is a lower bound; the
  // coach's list is still unanswered at this point.
  ASSERT_GE(http.requests().size(), sent + 2);
  EXPECT_EQ(route->section, "smart");
}

TEST_F(PlansScreenTest, TheCurrentHeightCountsEveryActionRowAndLesson) {
  prepared();
  const double H = 40;
  for (double width : {320.0, 1200.0}) {
    const auto rows = static_cast<double>(screen::actionRows(width));
    double lessons = 0;
    // A lesson takes 92 plus 30 a row. The two loaded lessons, with two rows and one, take 152 and
    // 122, together 274.
    for (const auto& lesson : (*plans->selected())["lessons"]) lessons += 86 + 30 * lesson.size() + 6;
    const auto chart = plans->currentChartData();
    const double preview = muscle_charts::preview::height(&chart, width);
    // With one row of actions and no preview the sum is 6 + 59 + 45 + 6 + 274 + 40 + 10 + 14 =
    // 454, well over the minimum of 230. Each further row of actions adds 45.
    EXPECT_EQ(screen::currentHeight(*plans, width),
              std::max(230.0, 6 + 59 + rows * (H + 5) + 6 + lessons + H + 10 + (preview > 0 ? 8 + preview : 0) + 14))
        << width;
  }
  EXPECT_GE(screen::actionRows(320), 2u) << "six buttons never fit one narrow row";
  EXPECT_EQ(screen::actionRows(1200), 1u);
}

// The steps lie at 680 and 1000. There are never more columns than lessons, so 1000 wide with two
// lessons gives two, and no lessons still give one. The mine section stops at two columns.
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
  // Marked as loaded by hand, so the section draws its plans without a request.
  plans->mine.status = LoadStatus::ready;
  plans->mine.plans = testing::twoPlans();
  for (double width : {360.0, 800.0}) {
    for (const char* section : {"current", "ready", "mine"}) {
      route->section = section;
      const double height = route->height(width);
      drawing.root->removeChildren();
      route->build(context(width, height));
      // The origin is the middle of the content, so a section of height 600 may reach from -300 to
      // 300; the extra 1 allows for rounding.
      const auto bounds = drawing.root->contentBounds();
      EXPECT_LE(bounds.yMax, height / 2 + 1) << section << " at " << width;
      EXPECT_GE(bounds.yMin, -height / 2 - 1) << section << " at " << width;
    }
  }
}

// Narrow, the level's texts do not fit beside Save: Save takes a line of its own under the
// dropdowns, inside the card; wide, the three share one line.
TEST_F(PlansScreenTest, ReadySaveMovesUnderTheDropdownsWhenTheLevelDoesNotFitBesideIt) {
  prepared(listReply(testing::twoPlans(), 0));
  route->section = "ready";
  for (const auto& [width, below] : {std::pair{360.0, true}, std::pair{800.0, false}}) {
    // Empties the list of added components too, so the search below cannot find those of the
    // previous width.
    drawing.clear();
    route->build(context(width, route->height(width)));
    std::optional<double> dropdownY, saveY;
    for (const auto& component : drawing.added) {
      // The first text field and the first button in the order they were added are taken as the
      // dropdown and Save.
      if (std::dynamic_pointer_cast<ui::controls::text_field::TextField>(component) && !dropdownY)
        dropdownY = component->view->y;
      if (std::dynamic_pointer_cast<ui::controls::action_button::ActionButton>(component) && !saveY)
        saveY = component->view->y;
    }
    ASSERT_TRUE(dropdownY && saveY) << width;
    // Y grows downwards. A gap of more than 30 means Save has a line of its own; on a shared line
    // the two lie closer than that.
    EXPECT_EQ(*saveY > *dropdownY + 30, below) << width;
  }
}

}  // namespace
}  // namespace zem::domains::training::plans
