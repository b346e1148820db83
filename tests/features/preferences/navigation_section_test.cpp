/*
 * Follows the navigation table from data to drawing. A parsed schema and stored choices are
 * resolved into an effective state, rows are listed from both, and the switch and arrow states are
 * worked out for a single row. The later tests draw the section into a screen host on a headless
 * stage and inspect the components and texts found there. The two schemas are parsed once and
 * shared by reference, so tests must treat them as read-only.
 */
#include "src/features/preferences/navigation_section.hpp"

#include <gtest/gtest.h>

#include "apps/trainer/navigation_schema.hpp"
#include "engine/error.hpp"
#include "src/features/preferences/navigation_layout.hpp"
#include "src/navigation/customization.hpp"
#include "src/navigation/editor.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/primitives/label.hpp"
#include "tests/navigation/schemas.hpp"
#include "tests/ui/ui_test_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::features::preferences::navigation_section {
namespace {

namespace schemas = tests::navigation_schemas;

const Schema& trainer() {
  static const Schema parsed = navigation::schema::parse(apps::trainer::navigation_schema::schema());
  return parsed;
}
const Schema& pinned() {
  static const Schema parsed = navigation::schema::parse(schemas::pinnedSchema());
  return parsed;
}
// With the default empty object nothing is customized, so the result shows the schema's own
// defaults.
Effective resolve(const Schema& schema, const Json& stored = Json::object()) {
  return navigation::customization::resolve(schema, stored).effective;
}
// Builds the stored form of hidden routes. hidden("training", {"training.plans"}) gives
// groups.training.visibility with training.plans set to false; routes that are not listed get no
// entry and so keep their default.
Json hidden(const char* group, std::initializer_list<const char*> routes) {
  Json visibility = Json::object();
  for (const char* route : routes) visibility[route] = false;
  return {{"groups", {{group, {{"visibility", visibility}}}}}};
}
// Needs both ids, because a route can stand in the top group and again in its own, as
// nutrition.today does. A failed search is recorded and yields an empty row, so the calling test
// runs on instead of stopping here.
Row rowOf(const Schema& schema, const Effective& effective, const std::string& group, const std::string& route) {
  for (const Row& row : rows(schema, effective)) {
    if (row.groupId == group && row.routeId == route) return row;
  }
  ADD_FAILURE() << "no row " << group << " " << route;
  return {};
}

// The order matters as much as the content: a top route comes first and the routes of its group
// follow directly. Four top routes plus two groups of five make the 14 rows.
TEST(NavigationRows, TheTrainerTableListsEachTopRouteWithItsGroupUnderIt) {
  const auto list = rows(trainer(), resolve(trainer()));
  ASSERT_EQ(list.size(), 14u);
  std::vector<std::string> shown;
  // Packs group, route and level into one string, so a single comparison covers the order, the
  // grouping and the indentation.
  for (const Row& row : list) shown.push_back(row.groupId + ":" + row.routeId + ":" + std::to_string(row.level));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "top:trainer.console:1", "top:nutrition.today:1", "nutrition:nutrition.today:2",
                       "nutrition:nutrition.foods:2", "nutrition:nutrition.collections:2", "nutrition:nutrition.settings:2",
                       "nutrition:nutrition.history:2", "top:training.week:1", "training:training.week:2",
                       "training:training.plans:2", "training:training.exercises:2", "training:training.weights:2",
                       "training:training.results:2", "top:graphs.training.group:1"}));
  for (const Row& row : list) EXPECT_FALSE(row.strike || row.parentHidden) << row.routeId;
}

// Hiding training.plans on top of the defaults is enough to strike the parent. The mandatory route
// then moves from level 2 to level 1, while the hidden route keeps its row at level 2, where it
// can be switched on again. The nutrition parent shows that other groups are not affected.
TEST(NavigationRows, AGroupReducedToItsMandatoryRouteStrikesItsParentAndStandsInLevelOne) {
  const Effective effective = resolve(trainer(), hidden("training", {"training.plans"}));
  EXPECT_TRUE(rowOf(trainer(), effective, "top", "training.week").strike);
  EXPECT_EQ(rowOf(trainer(), effective, "training", "training.week").level, 1);
  EXPECT_EQ(rowOf(trainer(), effective, "training", "training.plans").level, 2);
  EXPECT_FALSE(rowOf(trainer(), effective, "top", "nutrition.today").strike);
}

TEST(NavigationRows, AnotherSchemaListsItsFirstGroupOnly) {
  const auto list = rows(pinned(), resolve(pinned()));
  ASSERT_EQ(list.size(), 4u);
  for (const Row& row : list) EXPECT_EQ(row.groupId, "main");
}

TEST(NavigationSwitches, EnabledOnlyWhereTheEditorAllowsTheChange) {
  // Leaves training.week as the last visible route that counts towards min_visible. It may then
  // not be switched off, while a hidden one may be switched on and a route outside the rule stays
  // free.
  const Json twoHidden = hidden("top", {"trainer.console", "nutrition.today"});
  struct Case {
    const char* name;
    Json stored;
    const char* group;
    const char* route;
    bool enabled;
  };
  for (const auto& c : std::vector<Case>{
           {"a visible route", Json::object(), "training", "training.plans", true},
           {"a hidden route under a visible parent", Json::object(), "nutrition", "nutrition.history", true},
           {"a mandatory route", Json::object(), "training", "training.week", false},
           {"a route whose parent is hidden", hidden("top", {"nutrition.today"}), "nutrition", "nutrition.foods", false},
           {"the last visible route of min_visible", twoHidden, "top", "training.week", false},
           {"a hidden route of min_visible", twoHidden, "top", "trainer.console", true},
           {"a route outside min_visible", twoHidden, "top", "graphs.training.group", true},
       }) {
    // The row is listed from the same effective state that is passed to switchEnabled, so its
    // flags and the state agree.
    const Effective effective = resolve(trainer(), c.stored);
    EXPECT_EQ(switchEnabled(trainer(), effective, rowOf(trainer(), effective, c.group, c.route)), c.enabled) << c.name;
  }
}

// An arrow that has no neighbour on its side wraps: up from a asks for "end", down from d asks for
// "begin". Whether it is enabled is a separate question. The end lies past the pinned d, so a's up
// arrow shows the wrap image but is disabled, and c cannot step down over d.
TEST(NavigationOrder, ArrowsWrapAtTheEndsAndStopAtPinnedRoutes) {
  struct Case {
    const char* name;
    const char* route;
    // Json, because a delta is either a step of -1 or 1 or one of the words "begin" and "end".
    Json upDelta;
    const char* upImage;
    bool upEnabled;
    Json downDelta;
    const char* downImage;
    bool downEnabled;
  };
  // main: a, b, c, then d, which may not be moved.
  for (const auto& c : std::vector<Case>{
           {"first: up goes to the end, past the pinned d", "a", "end", "cb_toend", false, 1, "cb_down", true},
           {"middle", "b", -1, "cb_up", true, 1, "cb_down", true},
           {"next to the pinned one", "c", -1, "cb_up", true, 1, "cb_down", false},
           {"the pinned one itself", "d", -1, "cb_up", false, "begin", "cb_tobegin", false},
       }) {
    const Effective effective = resolve(pinned());
    const auto [up, down] = orderButtons(pinned(), effective, rowOf(pinned(), effective, "main", c.route));
    EXPECT_EQ(up.delta, c.upDelta) << c.name;
    // Looks for the image name inside the path, so the folder and the extension are left open
    // here.
    EXPECT_NE(up.image.find(c.upImage), std::string::npos) << c.name << " " << up.image;
    EXPECT_EQ(up.enabled, c.upEnabled) << c.name;
    EXPECT_EQ(down.delta, c.downDelta) << c.name;
    EXPECT_NE(down.image.find(c.downImage), std::string::npos) << c.name << " " << down.image;
    EXPECT_EQ(down.enabled, c.downEnabled) << c.name;
  }
}

// No literal is given for the enabled state: it is compared with the editor's own answer, so that
// button and editor cannot drift apart.
TEST(NavigationOrder, TheLastRouteMovesToTheFrontAndTheFirstToTheBack) {
  const Effective effective = resolve(trainer());
  const auto [firstUp, firstDown] = orderButtons(trainer(), effective, rowOf(trainer(), effective, "training", "training.week"));
  EXPECT_EQ(firstUp.delta, "end");
  const auto [lastUp, lastDown] = orderButtons(trainer(), effective, rowOf(trainer(), effective, "training", "training.results"));
  EXPECT_EQ(lastDown.delta, "begin");
  EXPECT_EQ(lastDown.enabled, navigation::editor::canMove(trainer(), effective, "training", "training.results", "begin").allowed);
}

// The only route is first and last at once. Wrapping would lead back to itself, so the plain
// images are expected instead of cb_toend and cb_tobegin. Matching the end of the path checks the
// exact file name.
TEST(NavigationOrder, AGroupOfOneShowsThePlainArrowsDisabled) {
  const Schema one = navigation::schema::parse(
      {{"id", "one"},
       {"version", 1},
       {"home", {{"mode", "fixed"}, {"group", "main"}, {"default", "home"}}},
       {"groupOrder", {"main"}},
       {"groups",
        {{"main", {{"order", {"home"}}, {"items", {{"home", {{"title", schemas::title("home")}, {"defaultVisible", true}}}}}}}}}});
  const Effective effective = resolve(one);
  const auto [up, down] = orderButtons(one, effective, rows(one, effective).front());
  EXPECT_TRUE(up.image.ends_with("cb_up.png") && !up.enabled);
  EXPECT_TRUE(down.image.ends_with("cb_down.png") && !down.enabled);
}

// Draws into a screen host of its own and logs the section's callbacks as short strings. The
// callbacks capture the fixture, so options made here must not be used after the test ends.
struct SectionDrawing : ui::testing::UiFixture {
  std::shared_ptr<ui::core::screen_host::ScreenHost> host = ui::core::screen_host::create(engine::Group::create(&stage));
  std::vector<std::string> moves, visibility;

  Options options(double width) {
    Options o;
    o.parent = host->root().get();
    // Sends the components through the host, which keeps them alive and lets drawn() find them by
    // type afterwards.
    o.add = shell::domain::Add([this](const ui::core::component::ComponentPtr& component, engine::Group* parent,
                                      double x, double y) { host->add(component, parent, x, y); });
    o.theme = theme;
    o.width = width;
    o.onMove = [this](const std::string& group, const std::string& route, const Json& delta) {
      // dump() writes a step as a bare 1 or -1, while a word delta would keep its JSON quotes.
      moves.push_back(group + " " + route + " " + delta.dump());
    };
    o.onVisibility = [this](const std::string& group, const std::string& route, bool visible) {
      visibility.push_back(group + " " + route + (visible ? " on" : " off"));
    };
    return o;
  }
  // Filters the host's components by type and keeps their order; the arrow test relies on that
  // order to pick a button by index.
  template <typename C>
  std::vector<std::shared_ptr<C>> drawn() const {
    std::vector<std::shared_ptr<C>> found;
    for (const auto& component : host->owned()) {
      if (auto typed = std::dynamic_pointer_cast<C>(component)) found.push_back(typed);
    }
    return found;
  }
};

TEST_F(SectionDrawing, TheTrainerSectionUsesItsMeasuredHeightWithASwitchAndTwoArrowsPerRow) {
  const Effective effective = resolve(trainer());
  // The returned height has to match height(), which callers can ask for before drawing. Without
  // an effective state the height is 0, and options without their required fields throw.
  EXPECT_EQ(build(options(360), &trainer(), &effective, -200), height(&trainer()));
  EXPECT_EQ(drawn<ui::controls::switch_control::Switch>().size(), 14u);
  EXPECT_EQ(drawn<ui::controls::icon_button::IconButton>().size(), 28u);
  EXPECT_EQ(build(options(360), &trainer(), nullptr, 0), 0);
  EXPECT_THROW(build(Options{}, &trainer(), &effective, 0), zem::Error);
}

TEST_F(SectionDrawing, LevelOneTitlesWrapAcrossBothTitleColumnsAndLevelTwoTitlesInTheirOwn) {
  const Effective effective = resolve(trainer());
  build(options(360), &trainer(), &effective, -200);
  // The expected widths come from the layout function itself, so this test checks how the columns
  // are used and not their size.
  const auto columns = navigation_layout::columns(360, true);
  int levelOne = 0, levelTwo = 0;
  for (const auto& label : drawn<ui::primitives::label::Label>()) {
    const engine::Text& text = *label->textObject;
    if (text.fontSize() != 9) continue;  // the rows' titles at this width
    // The font tells the levels apart: bold titles are level one and may run across both title
    // columns.
    const bool bold = text.font() == engine::Font::bold();
    (bold ? levelOne : levelTwo)++;
    // Indent 4 or 7, then 4 clear of what follows.
    EXPECT_EQ(text.wrapWidth(), bold ? columns.level1W + columns.level2W - 8 : columns.level2W - 11) << text.text();
  }
  // Without these two checks the test would pass even if no text had matched the font size above.
  EXPECT_GT(levelOne, 0);
  EXPECT_GT(levelTwo, 0);
}

// A row icon follows the tint rule of its visual: without a word on adaptivity it takes the muted
// text colour like any icon (white icon files would vanish on the light rows), false keeps it as
// drawn.
TEST_F(SectionDrawing, RowIconsAreTintedUnlessTheirVisualForbidsIt) {
  struct Case {
    std::optional<bool> adaptive;
    bool tinted;
  } cases[] = {{std::nullopt, true}, {true, true}, {false, false}};
  const Effective effective = resolve(trainer());
  for (const Case& c : cases) {
    // Empties the host first, otherwise the icons of the previous case would be counted too and
    // the second pass would find 28.
    host->clear();
    Options o = options(360);
    // Gives each route the same picture, so the number of icons equals the number of rows.
    o.routeVisual = [&](const std::string&, const std::string&) {
      return std::optional(
          Visual{std::string(zem::build_paths::sourceDir()) + "/assets/common/images/ui/btn_edit.png", c.adaptive});
    };
    build(o, &trainer(), &effective, -200);
    std::vector<const engine::Image*> icons;
    // A std::function, because the lambda has to call itself to reach nested groups.
    std::function<void(const engine::DisplayObject&)> collect = [&](const engine::DisplayObject& object) {
      auto image = dynamic_cast<const engine::Image*>(&object);
      // The file name separates the row icons from other images in the section, such as the
      // arrows.
      if (image && image->path.ends_with("btn_edit.png")) icons.push_back(image);
      if (auto group = dynamic_cast<const engine::Group*>(&object))
        for (const auto& child : group->children()) collect(*child);
    };
    collect(*host->root());
    ASSERT_EQ(icons.size(), 14u) << "one icon a row";
    // Only the presence of an effect is checked, not its colour.
    for (const engine::Image* icon : icons) EXPECT_EQ(icon->effect.has_value(), c.tinted) << c.adaptive.value_or(-1);
  }
}

TEST_F(SectionDrawing, APressedArrowReportsItsDelta) {
  const Effective effective = resolve(pinned());
  build(options(400), &pinned(), &effective, -150);
  // Rows a, b, c, d: the first arrow pair belongs to a.
  const auto arrows = drawn<ui::controls::icon_button::IconButton>();
  ASSERT_EQ(arrows.size(), 8u);
  // Buttons come in pairs, up before down, so row r has its down arrow at 2 * r + 1; b is row 1.
  // The view's own origin is converted to content coordinates to get the point to tap.
  const auto centre = arrows[3]->view->localToContent({0, 0});  // b's down arrow
  headless.tap(centre.x, centre.y);
  // Comparing the whole log also shows that the tap reached no other arrow.
  EXPECT_EQ(moves, std::vector<std::string>{"main b 1"});
}

}  // namespace
}  // namespace zem::features::preferences::navigation_section
