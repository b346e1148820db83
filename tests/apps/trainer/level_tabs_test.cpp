/*
 * Checks which tab bars the composition offers for a route and where a choice in them leads. The
 * bars depend on the route's group, on the navigation preferences, on the access of the selected
 * subject and on the training domain's own level, so the tests change one of these and ask again.
 * Positions in a bar count from 1, both for `selected` and for `onChange`, while the item lists
 * are indexed from 0.
 */
#include "apps/trainer/level_tabs.hpp"

#include "apps/trainer/access_policy.hpp"
#include "tests/apps/trainer/composition_fixture.hpp"

namespace zem::apps::trainer::testing {
namespace {

using Texts = std::vector<std::string>;

Texts textsOf(const shell::TabLevel& level) {
  Texts texts;
  for (const auto& item : level.items) texts.push_back(item.text);
  return texts;
}

struct LevelTabs : CompositionFixture {
  void SetUp() override { attachAt(); }
  std::optional<std::vector<shell::TabLevel>> levels(const std::string& route) {
    return composition->navigationLevels(route);
  }
};

TEST_F(LevelTabs, EachRouteGetsTheBarsOfItsGroup) {
  shell::TabLevel sections;
  sections.items = {{.text = "current"}, {.text = "ready"}};
  // Offered whenever the training domain is asked for its tabs. It becomes the second bar, at
  // depth 3, below the group bar at depth 2.
  trainingLevel = sections;
  const Texts training{webT("common.nav.current_week"), webT("common.nav.plans")};
  const Texts nutrition{webT("nutrition.tabs.today"), webT("nutrition.tabs.foods"), webT("nutrition.tabs.collections"),
                        webT("nutrition.tabs.settings")};
  struct Case {
    const char* route;
    std::vector<double> depths;
    // The texts expected in the first bar; empty leaves them unchecked, as for the chart rows,
    // whose tabs are icons.
    Texts first;
    int selected;
  } cases[] = {
      {"training.week", {2, 3}, training, 1},
      {"training.plans", {2, 3}, training, 2},
      {"training.weights", {2, 3}, training, 1},  // hidden in the preferences: the first is selected
      {"nutrition.collections", {2}, nutrition, 3},
      {"graphs.training.power", {2}, {}, 3},
      {"graphs.nutrition.balance", {2}, {}, 7},
      {"trainer.console", {}, {}, 0},
      {"profile", {}, {}, 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.route);
    auto bars = levels(row.route);
    if (row.depths.empty()) {
      // No bars means an empty optional, not an empty list.
      EXPECT_FALSE(bars);
      continue;
    }
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->size(), row.depths.size());
    for (std::size_t i = 0; i < row.depths.size(); ++i) EXPECT_EQ((*bars)[i].level, row.depths[i]);
    EXPECT_EQ((*bars)[0].selected, row.selected);
    if (!row.first.empty()) {
      EXPECT_EQ(textsOf((*bars)[0]), row.first);
    }
  }
}

TEST_F(LevelTabs, TheChartTabsAreSevenIconsForEverySubject) {
  // Allows graphs only; the nutrition chart must keep its icon even so.
  runtime->setAccess(access_policy::forSubject(friendOnly), std::nullopt);
  auto bars = levels("graphs.training.group");
  ASSERT_TRUE(bars);
  const auto& tabs = (*bars)[0].items;
  ASSERT_EQ(tabs.size(), 7u);
  EXPECT_EQ(tabs[0].image, "assets/domains/training/images/ui/pic_ggroup.png");
  EXPECT_EQ(tabs[3].image, "assets/domains/training/images/ui/pic_g1pm.png");
  EXPECT_EQ(tabs[6].image, "assets/domains/nutrition/images/ui/pic_graph_nutrition.png");
  for (const auto& tab : tabs) {
    EXPECT_TRUE(tab.iconOnly);
    EXPECT_EQ(tab.minWidth, 23);
    EXPECT_EQ(tab.iconSize, 17);
    EXPECT_EQ(tab.imageThemeAdaptive, false);
  }
  (*bars)[0].onChange(5);
  // Position 5 is the item at index 4, the wave chart.
  EXPECT_EQ(navigations, (std::vector<std::string>{"graphs.training.wave trainer_graph_tab"}));
}

TEST_F(LevelTabs, AGroupCollapsedIntoItsParentShowsOnlyTheDomainsOwnLevel) {
  // With plans hidden, the week is the only training route left to show, and a bar with one tab is
  // dropped. The three calls below do the same to nutrition, leaving today.
  hide("training", "training.plans");
  hide("nutrition", "nutrition.foods");
  hide("nutrition", "nutrition.collections");
  hide("nutrition", "nutrition.settings");
  EXPECT_FALSE(levels("training.week"));
  EXPECT_FALSE(levels("nutrition.today"));
  shell::TabLevel modes;
  modes.level = 3;
  modes.items = {{.text = "yours"}};
  trainingLevel = modes;
  auto own = levels("training.week");
  ASSERT_TRUE(own);
  ASSERT_EQ(own->size(), 1u);
  // The domain set level 3, but with no group bar above it the level moves up to 2.
  EXPECT_EQ((*own)[0].level, 2);
  // With its bar gone, the primary tab takes the text and image of the one remaining route.
  auto visual = composition->primaryTabVisual("training.week");
  ASSERT_TRUE(visual);
  EXPECT_EQ(visual->text, webT("common.nav.current_week"));
  EXPECT_EQ(visual->image, "assets/domains/training/images/ui/tab_week.png");
}

TEST_F(LevelTabs, AGroupBarNavigatesToTheChosenRoute) {
  auto bars = levels("nutrition.today");
  ASSERT_TRUE(bars);
  (*bars)[0].onChange(2);
  EXPECT_EQ(navigations, (std::vector<std::string>{"nutrition.foods trainer_domain_tab"}));
  // The nutrition group still has its bar, so its primary tab gets no replacement look.
  EXPECT_FALSE(composition->primaryTabVisual("nutrition.today"));
  EXPECT_EQ(composition->navigationVisual("training", "training.results")->image,
            "assets/domains/training/images/ui/tab_rating.png");
  // A route asked for under another group has no visual.
  EXPECT_FALSE(composition->navigationVisual("training", "nutrition.today"));
}

TEST_F(LevelTabs, PrimaryTabsFollowTheRuntimeAndTheShellRoutes) {
  runtime->setAccess(access_policy::forSubject(friendOnly), std::nullopt);
  // The friend's access leaves the chart as the only primary tab.
  EXPECT_EQ(composition->primaryTabs("graphs.training.group", {}), (std::vector<std::string>{"graphs.training.group"}));
  // The shell's own profile route is put in front of the tabs from the runtime; the open social
  // panel does the same below.
  EXPECT_EQ(composition->primaryTabs("profile", {}), (std::vector<std::string>{"profile", "graphs.training.group"}));
  EXPECT_EQ(composition->primaryTabs("graphs.training.group", {.socialOpen = true}),
            (std::vector<std::string>{"social", "graphs.training.group"}));
}

}  // namespace
}  // namespace zem::apps::trainer::testing
