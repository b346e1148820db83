/*
 * Computes the heights and column positions of the preferences form from numbers and the schema
 * alone, without drawing. The row count feeds the section height, which in turn feeds the screen
 * height. Horizontal positions are measured from the section's centre, so the left edge is
 * negative.
 */
#include "src/features/preferences/navigation_layout.hpp"

#include <algorithm>
#include <cmath>

namespace zem::features::preferences::navigation_layout {

namespace {

constexpr double minimumScreen = 320;
constexpr double narrowBelow = 330, twoColumnNarrowBelow = 380;
constexpr double sectionInset = 12, minimumTitleSpace = 120, minimumLevel1 = 68;

std::size_t groupLength(const Schema& schema, const char* groupId) {
  const auto* group = schema.group(groupId);
  return group ? group->order.size() : 0;
}

}  // namespace

bool isTrainerSchema(const Schema& schema) { return schema.id == "trainer"; }

// Counts the schema's own routes, not the effective order that the drawn rows follow. The trainer
// groups are named here, so a further child group must be added to the sum to be measured.
int rowCount(const Schema* schema) {
  if (!schema) return 0;
  if (isTrainerSchema(*schema)) {
    return static_cast<int>(groupLength(*schema, "top") + groupLength(*schema, "nutrition") +
                            groupLength(*schema, "training"));
  }
  if (schema->groupOrder.empty()) return 0;
  return static_cast<int>(groupLength(*schema, schema->groupOrder.front().c_str()));
}

double sectionHeight(const Schema* schema) {
  if (!schema) return 0;
  return (schema->configurableHome ? HOME_H : 0) + TITLE_H + HEADER_H + rowCount(schema) * ROW_H + 2 * TABLE_PAD;
}

// With a home choice and five rows the section takes 62 + 25 + 28 + 120 + 12 = 247, and the screen
// 180 + 247 + 14 = 441.
double screenHeight(const Schema* schema) {
  if (!schema) return minimumScreen;
  return std::max(minimumScreen, AUTH_NAV_TOP + sectionHeight(schema) + AUTH_BOTTOM_PAD);
}

Columns columns(double width, bool twoTitleColumns) {
  Columns c;
  const bool narrow = width < narrowBelow;
  c.left = -(width - sectionInset) / 2;
  c.visibilityW = narrow ? 48 : 56;
  c.orderW = narrow ? 54 : 62;
  // At width 400 this leaves 388 - 56 - 62 = 270; with two title columns level 1 gets floor(97.2)
  // = 97 and level 2 the other 173.
  const double titleSpace = std::max(minimumTitleSpace, (width - sectionInset) - c.visibilityW - c.orderW);
  if (twoTitleColumns) {
    const double share = width < twoColumnNarrowBelow ? 0.39 : 0.36;
    c.level1W = std::max(minimumLevel1, std::floor(titleSpace * share));
    c.level2W = titleSpace - c.level1W;
  } else {
    c.level1W = titleSpace;
  }
  c.level1X = c.left + c.level1W / 2;
  c.level2X = c.left + c.level1W + c.level2W / 2;
  c.visibilityX = c.left + c.level1W + c.level2W + c.visibilityW / 2;
  c.orderX = c.left + c.level1W + c.level2W + c.visibilityW + c.orderW / 2;
  return c;
}

// The offset is the distance between the two centres: a frame at 0, 400 wide, and a bar at 20, 300
// wide, give 170 - 200 = -30.
Placement localePlacement(double frameLeft, double frameWidth, double barLeft, std::optional<double> barWidth) {
  const double frame = std::max(1.0, frameWidth);
  const double width = barWidth ? std::max(1.0, *barWidth) : frame;
  return {width, (barLeft + width / 2) - (frameLeft + frame / 2)};
}

}  // namespace zem::features::preferences::navigation_layout
