#pragma once
// The fixed vertical layout of the preferences route form and its navigation table: the heights
// the shell measures the route by before anything is drawn, and the table's columns.
#include <optional>

#include "src/navigation/schema.hpp"

namespace zem::features::preferences::navigation_layout {

inline constexpr double ROW_H = 24;
inline constexpr double HEADER_H = 28;
inline constexpr double TITLE_H = 25;
inline constexpr double HOME_H = 62;
inline constexpr double TABLE_PAD = 6;
inline constexpr double AUTH_NAV_TOP = 180;
inline constexpr double AUTH_LANGUAGE_Y = 20;
inline constexpr double AUTH_THEME_Y = 76;
inline constexpr double AUTH_ACCENT_LABEL_Y = 126;
inline constexpr double AUTH_ACCENT_SLIDER_Y = 151;
inline constexpr double AUTH_BOTTOM_PAD = 14;

using Schema = navigation::schema::NavigationSchema;

// The trainer edition's table lists its top routes with the two domains' groups under them.
bool isTrainerSchema(const Schema& schema);

// Rows of the navigation table; 0 without a schema.
int rowCount(const Schema* schema);
double sectionHeight(const Schema* schema);
// The route form's height: 320 without a schema.
double screenHeight(const Schema* schema);

struct Columns {
  double left = 0;
  double level1W = 0, level2W = 0, visibilityW = 0, orderW = 0;
  double level1X = 0, level2X = 0, visibilityX = 0, orderX = 0;
};
Columns columns(double width, bool twoTitleColumns);

// The language field of the route form spans the primary tab bar: its width and its offset from
// the content frame's centre. A bar width that is not given falls back to the frame's.
struct Placement {
  double width = 0, x = 0;
};
Placement localePlacement(double frameLeft, double frameWidth, double barLeft, std::optional<double> barWidth);

}  // namespace zem::features::preferences::navigation_layout
