/*
 * Checks how compose() turns the drawer config into a list of DrawerItem. Each entry is resolved
 * to a route, directly or through its group's home, and that route fills the fields the entry
 * leaves out. Titles pass through the translator, and an action hook registered under the entry's
 * action name may then complete the item.
 */
#include "src/navigation/drawer_model.hpp"

#include <gtest/gtest.h>

#include "tests/navigation/raises.hpp"

namespace zem::navigation::drawer_model {
namespace {

Json title(const char* key) { return {{"kind", "mobile"}, {"key", key}}; }

// Each entry covers one path: a group's home, a route with the entry's own title and icon, a group
// that doesn't exist, an explicit false over the route's true, and an action without a target.
Json config() {
  return {
      {"home", "week"},
      {"routes",
       {{"week", {{"title", title("week")}, {"icon", "week.png"}, {"imageThemeAdaptive", true}}},
        {"members", {{"title", title("members")}, {"icon", "members.png"}}}}},
      {"groups", {{"workspace", {{"home", "week"}, {"items", {"week"}}}}}},
      {"drawer", Json::array({
                     {{"id", "training"}, {"target", {{"group", "workspace"}}}},
                     {{"id", "members"}, {"target", {{"route", "members"}}}, {"title", title("people")}, {"icon", "own.png"}},
                     {{"id", "lost"}, {"target", {{"group", "ghost"}}}},
                     {{"id", "flat"}, {"target", {{"route", "week"}}}, {"imageThemeAdaptive", false}},
                     {{"id", "social"}, {"action", "social.open"}, {"title", title("hub")}},
                 })},
  };
}

// The brackets prove that a text went through the translator and was not copied from the key.
std::string translate(const Json& title) { return "<" + title["key"].get<std::string>() + ">"; }

TEST(DrawerModel, TakesEachFieldFromTheEntryElseFromItsRoute) {
  std::vector<DrawerItem> items = compose(config(), {.translate = translate});
  ASSERT_EQ(items.size(), 5u);

  EXPECT_EQ(items[0].id, "training");
  EXPECT_EQ(items[0].target, "week");  // the group's home
  EXPECT_EQ(items[0].text, "<week>");
  EXPECT_EQ(items[0].image, "week.png");
  EXPECT_EQ(items[0].imageThemeAdaptive, true);

  EXPECT_EQ(items[1].target, "members");
  EXPECT_EQ(items[1].text, "<people>");
  EXPECT_EQ(items[1].image, "own.png");
  // Neither the entry nor its route sets this, and unset must stay distinct from false.
  EXPECT_EQ(items[1].imageThemeAdaptive, std::nullopt);

  EXPECT_EQ(items[2].target, std::nullopt);
  // Without a route to lend a title, the item gets a placeholder and is still listed, so later
  // indexes don't shift.
  EXPECT_EQ(items[2].text, "NO_TEXT");
  EXPECT_EQ(items[2].image, std::nullopt);

  EXPECT_EQ(items[3].imageThemeAdaptive, false);  // the entry's false wins over the route's true

  EXPECT_EQ(items[4].target, std::nullopt);
  EXPECT_EQ(items[4].text, "<hub>");
  EXPECT_FALSE(items[4].onPress);
}

TEST(DrawerModel, ActionHooksCompleteTheirItems) {
  bool opened = false;
  ComposeOptions options{.translate = translate};
  options.actions["social.open"] = [&](DrawerItem& item, const Json& entry) {
    EXPECT_EQ(entry["id"], "social");
    item.badge = 3;
    item.onPress = [&](const DrawerItem&, std::size_t, ui::navigation::Drawer&) { opened = true; };
    item.switchControl = DrawerSwitch{.value = true};
  };
  // No entry names this action, so its hook must not run.
  options.actions["unused"] = [](DrawerItem& item, const Json&) { item.badge = 99; };
  std::vector<DrawerItem> items = compose(config(), options);
  EXPECT_EQ(items[4].badge, 3);
  EXPECT_TRUE(items[4].onPress);
  EXPECT_TRUE(items[4].switchControl->value);
  EXPECT_EQ(items[0].badge, std::nullopt);
  EXPECT_FALSE(opened);
}

TEST(DrawerModel, RequiresADrawerAndATranslator) {
  Json withoutDrawer = config();
  withoutDrawer.erase("drawer");
  EXPECT_EQ(tests::raises::errorMessage([&] { compose(withoutDrawer, {.translate = translate}); }),
            "drawer navigation config is required");
  EXPECT_EQ(tests::raises::errorMessage([&] { compose(config(), {}); }), "drawer title translator is required");
}

}  // namespace
}  // namespace zem::navigation::drawer_model
