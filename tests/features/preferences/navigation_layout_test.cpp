/*
 * Checks the numbers behind the navigation table without drawing anything: row count and heights
 * from a parsed schema, column widths and centres from a width, and the language field's place
 * from two frames. Each test runs a table of cases through plain functions, and sums such as 180 +
 * 223 + 14 are spelled out so that a changed part can be found.
 */
#include "src/features/preferences/navigation_layout.hpp"

#include <gtest/gtest.h>

#include "apps/trainer/navigation_schema.hpp"
#include "tests/navigation/schemas.hpp"

namespace zem::features::preferences::navigation_layout {
namespace {

using navigation::schema::NavigationSchema;
namespace schemas = tests::navigation_schemas;

// One route in a fixed-home group: the smallest table.
Json oneRouteSchema() {
  return {{"id", "one"},
          {"version", 1},
          {"home", {{"mode", "fixed"}, {"group", "main"}, {"default", "home"}}},
          {"groupOrder", {"main"}},
          {"groups",
           {{"main",
             {{"order", {"home"}}, {"items", {{"home", {{"title", schemas::title("home")}, {"defaultVisible", true}}}}}}}}}};
}

// A section is 25 + 28 + 24 a row + 12, plus 62 when there is a home block; the screen adds 180
// and 14 and is at least 320. Trainer: 62 + 25 + 28 + 14 * 24 + 12 = 463, then 657. One row gives
// 89, so 283 is raised to 320.
TEST(NavigationLayout, HeightsFollowTheSchema) {
  struct Case {
    const char* name;
    std::optional<Json> schema;
    int rows;
    double section, screen;
  };
  for (const auto& [name, record, rows, section, screen] : std::vector<Case>{
           {"no schema", std::nullopt, 0, 0, 320},
           // top 4 + nutrition 5 + training 5, table 376 under a home block and the title
           {"trainer", apps::trainer::navigation_schema::schema(), 14, 463, 657},
           {"another schema lists its first group", schemas::pinnedSchema(), 4, 62 + 25 + 28 + 4 * 24 + 12, 180 + 223 + 14},
           {"a fixed home has no home block", schemas::standaloneSchema(), 4, 25 + 28 + 4 * 24 + 12, 180 + 161 + 14},
           {"a short form keeps 320", oneRouteSchema(), 1, 25 + 28 + 24 + 12, 320},
       }) {
    std::optional<NavigationSchema> parsed;
    if (record) parsed = navigation::schema::parse(*record);
    // Points into the optional, which therefore has to outlive the three calls; null stands for no
    // schema.
    const NavigationSchema* schema = parsed ? &*parsed : nullptr;
    EXPECT_EQ(rowCount(schema), rows) << name;
    EXPECT_EQ(sectionHeight(schema), section) << name;
    EXPECT_EQ(screenHeight(schema), screen) << name;
  }
}

// What is left of width - 12 after the two control columns is split between the titles. At 300:
// 288 - 48 - 54 = 186, and 0.39 of that, cut to a whole number, is 72, leaving 114. At 400 the
// share is 0.36 of 270, so 97 and 173.
TEST(NavigationLayout, ColumnsNarrowAndWide) {
  struct Case {
    double width;
    bool twoColumns;
    double level1W, level2W, visibilityW, orderW;
  };
  for (const auto& c : std::vector<Case>{
           {300, true, 72, 114, 48, 54},
           {400, true, 97, 173, 56, 62},
           {300, false, 186, 0, 48, 54},
           {400, false, 270, 0, 56, 62},
           {329, true, 83, 132, 48, 54},   // still narrow: 0.39 of 215
           {379, true, 97, 152, 56, 62},   // wide switches, but 0.39 until 380
           {150, true, 68, 52, 48, 54},    // the title space never drops below 120
       }) {
    const Columns columns = navigation_layout::columns(c.width, c.twoColumns);
    SCOPED_TRACE(testing::Message() << c.width << (c.twoColumns ? " two" : " one"));
    // Positions count from the table's centre: at 300 the left edge is -144 and the order column,
    // centred on 117, ends at 144.
    EXPECT_EQ(columns.left, -(c.width - 12) / 2);
    EXPECT_EQ(columns.level1W, c.level1W);
    EXPECT_EQ(columns.level2W, c.level2W);
    EXPECT_EQ(columns.visibilityW, c.visibilityW);
    EXPECT_EQ(columns.orderW, c.orderW);
    // Side by side from the left edge: level 1, level 2, visibility, order.
    EXPECT_EQ(columns.level1X, columns.left + c.level1W / 2);
    EXPECT_EQ(columns.visibilityX, columns.left + c.level1W + c.level2W + c.visibilityW / 2);
    EXPECT_EQ(columns.orderX, columns.visibilityX + c.visibilityW / 2 + c.orderW / 2);
  }
}

// x is the distance from the frame's centre to the bar's centre: 231 - 180 = 51 in the first case.
TEST(NavigationLayout, TheLanguageFieldSpansTheTabBar) {
  struct Case {
    const char* name;
    double frameLeft, frameWidth, barLeft;
    std::optional<double> barWidth;
    double width, x;
  };
  for (const auto& c : std::vector<Case>{
           {"bar right of the frame's centre", 8, 344, 110, 242, 242, 110 + 121 - (8 + 172)},
           {"no bar width: the frame's", 8, 344, 8, std::nullopt, 344, 0},
           {"a zero bar counts 1", 0, 100, 0, 0, 1, 0.5 - 50},
           {"a zero frame counts 1", 0, 0, 10, 20, 20, 20 - 0.5},
       }) {
    const Placement placement = localePlacement(c.frameLeft, c.frameWidth, c.barLeft, c.barWidth);
    EXPECT_EQ(placement.width, c.width) << c.name;
    EXPECT_EQ(placement.x, c.x) << c.name;
  }
}

}  // namespace
}  // namespace zem::features::preferences::navigation_layout
