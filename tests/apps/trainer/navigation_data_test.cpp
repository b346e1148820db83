/*
 * Checks the trainer's route table and navigation schema as data, by feeding them to the shared
 * navigation code. The first tests look at the routes themselves and at the drawer composed from
 * them. The later ones resolve the schema, edit visibility through the editor and build a whole
 * composition with nothing stored. The constants topRoutes and shellRoutes are the expectation
 * several tests share, so a change to the route table usually has to be matched there.
 */
#include <gtest/gtest.h>

#include <set>

#include "apps/trainer/navigation_schema.hpp"
#include "apps/trainer/routes.hpp"
#include "src/navigation/customization.hpp"
#include "src/navigation/drawer_model.hpp"
#include "src/navigation/editor.hpp"
#include "src/navigation/router.hpp"
#include "src/navigation/trainer_composition.hpp"

namespace zem::apps::trainer {
namespace {

// The order counts: it is compared both with the order of the route table and with the order the
// composition reports.
const std::vector<std::string> topRoutes = {"trainer.console", "nutrition.today", "training.week",
                                            "graphs.training.group"};
const std::set<std::string> shellRoutes = {"members", "social", "profile", "preferences", "about_system"};

TEST(TrainerRoutes, AreAUsableNavigationConfigBoundToTheSchema) {
  EXPECT_NO_THROW(navigation::router::Router(std::make_shared<Json>(routes::config())));
  auto bindings = navigation::customization::validateBindings(navigation_schema::schema(), routes::config());
  EXPECT_TRUE(bindings.ok) << bindings.message;
}

TEST(TrainerRoutes, WorkspaceRoutesHangUnderTheFourTopRoutes) {
  const Json& routes = routes::config()["routes"];
  // Adding or removing a route means changing this number as well.
  ASSERT_EQ(routes.size(), 23u);
  std::vector<std::string> primary;
  for (const auto& [id, route] : routes.items()) {
    if (shellRoutes.count(id) > 0) {
      // Shell routes belong to no workspace group, so the tab and icon checks below do not apply
      // to them.
      EXPECT_FALSE(route.contains("primaryGroup")) << id;
      continue;
    }
    EXPECT_EQ(route["primaryGroup"], "workspace") << id;
    EXPECT_EQ(route["refreshable"], true) << id;
    const std::string tab = route["primaryTab"];
    EXPECT_NE(std::find(topRoutes.begin(), topRoutes.end(), tab), topRoutes.end()) << id;
    if (route.value("primary", false)) primary.push_back(id);
    const std::string icon = route["icon"];
    EXPECT_TRUE(icon.starts_with("assets/domains/") && icon.ends_with(".png")) << id << ": " << icon;
  }
  // Holds only if iteration keeps the order in which the routes were written; sorted by name,
  // graphs.training.group would come first.
  EXPECT_EQ(primary, topRoutes);
  EXPECT_EQ(routes["about_system"]["imageThemeAdaptive"], false);
  EXPECT_EQ(routes["profile"]["refreshable"], true);
  EXPECT_EQ(routes["members"]["refreshable"], false);
}

TEST(TrainerRoutes, DrawerEntriesNameTheirTitlesAndTargets) {
  std::vector<std::string> texts;
  std::vector<std::string> ids;
  // The translator returns kind and key instead of real text, for example
  // "web:common.nav.trainer", so the check covers which message an entry refers to and needs no
  // message files.
  const auto items = navigation::drawer_model::compose(
      routes::config(), {.translate = [](const Json& title) { return title["kind"].get<std::string>() + ":" +
                                                                     title["key"].get<std::string>(); }});
  for (const auto& item : items) {
    ids.push_back(item.id);
    texts.push_back(item.text);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"nutrition", "trainer", "training", "graphs", "members", "social", "profile",
                                           "preferences", "about_system"}));
  EXPECT_EQ(texts[1], "web:common.nav.trainer");
  EXPECT_EQ(texts[5], "web:social_hub.title");
  // Index 5 is social in the id list above, and it has no target of its own.
  EXPECT_EQ(items[5].target, std::nullopt);
  EXPECT_EQ(items[8].imageThemeAdaptive, false);
}

// The first two hides succeed and only the third is refused. With trainer.console and
// nutrition.today gone, training.week must stay, while graphs.training.group may still be hidden:
// the charts alone do not satisfy the minimum.
TEST(TrainerSchema, HidingTheThreeMainTopRoutesIsRefused) {
  const auto schema = navigation::schema::parse(navigation_schema::schema());
  auto effective = navigation::customization::resolve(schema, Json::object()).effective;
  for (const char* route : {"trainer.console", "nutrition.today"}) {
    auto change = navigation::editor::setVisibility(schema, effective, "top", route, false);
    ASSERT_TRUE(change.ok()) << route;
    // Each change has to build on the result of the one before; without this the hides would not
    // add up and the minimum would never be reached.
    effective = change.resolution->effective;
  }
  EXPECT_EQ(navigation::editor::canSetVisibility(schema, effective, "top", "training.week", false).code, "min_visible");
  EXPECT_TRUE(navigation::editor::canSetVisibility(schema, effective, "top", "graphs.training.group", false).allowed);
}

TEST(TrainerSchema, FreshInstallationComposesConsoleDiaryWeekAndCharts) {
  // The empty object stands for stored customization, so everything below comes from the schema's
  // own defaults.
  navigation::trainer_composition::TrainerComposition runtime(routes::config(), navigation_schema::schema(),
                                                              Json::object());
  EXPECT_EQ(runtime.topRoutes(), topRoutes);
  // The home is the week although the console comes first in the top row.
  EXPECT_EQ(runtime.runtimeHome(), "training.week");
  EXPECT_EQ(runtime.childRoutes("nutrition"), (std::vector<std::string>{"nutrition.today", "nutrition.foods",
                                                                        "nutrition.collections", "nutrition.settings"}));
  EXPECT_EQ(runtime.childRoutes("training"), (std::vector<std::string>{"training.week", "training.plans"}));
  // Reminder availability is reachability of the diary and the week.
  runtime.setAccess({{"top", {{"nutrition.today", false}}}}, std::nullopt);
  EXPECT_FALSE(runtime.isRouteReachable("nutrition.today"));
  EXPECT_TRUE(runtime.isRouteReachable("training.week"));
}

}  // namespace
}  // namespace zem::apps::trainer
