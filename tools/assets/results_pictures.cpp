/*
 * Draws the tabs of the results pages and lists them with their paths. Both rating glyphs start
 * from podium() and place their weight in the space above it.
 */
#include "tools/assets/results_pictures.hpp"

namespace zem::tools::assets::results_pictures {

namespace {

constexpr double grid = 24;

void ownResults(QPainter& painter, const QColor& ink) {
  fill(painter, bust({7, 7.5}, 3, 5, 13, 20.5), ink);
  strokeLine(painter, {15, 20}, {15, 15}, ink, 2.4);
  strokeLine(painter, {18.5, 20}, {18.5, 11}, ink, 2.4);
  strokeLine(painter, {22, 20}, {22, 6.5}, ink, 2.4);
}

// Three steps, the winner's in the middle.
void podium(QPainter& painter, const QColor& ink) {
  // Smaller y is higher: the middle step tops out at 14, the left at 17, the right at 18.
  stroke(painter, polyline({{3, 21}, {3, 17}, {8.5, 17}, {8.5, 14}, {15.5, 14}, {15.5, 18}, {21, 18}, {21, 21}}, true),
         ink, 1.8);
}

void oneRmRating(QPainter& painter, const QColor& ink) {
  podium(painter, ink);
  strokeLine(painter, {3, 7}, {21, 7}, ink, 1.6);
  for (double side : {-1.0, 1.0}) {
    // Mirrored by side about x = 12. On the right the small plate spans 15.3 to 17.1 and the large
    // one 17.3 to 19.7, both centred on the bar at 7.
    fill(painter, roundedRect({12 + side * 6.5 - 1.2, 3, 2.4, 8}, 0.8), ink);
    fill(painter, roundedRect({12 + side * 4.2 - 0.9, 4.2, 1.8, 5.6}, 0.6), ink);
  }
}

void weightRating(QPainter& painter, const QColor& ink) {
  podium(painter, ink);
  stroke(painter, roundedRect({8.8, 2, 6.4, 5}, 2.4), ink, 1.6);
  // The ball ends at 12.6, just above the podium's stroke, which begins at 13.1.
  fill(painter, circle({12, 9}, 3.6), ink);
}

}  // namespace

std::vector<catalog::Asset> assets() {
  const std::string ui = "assets/domains/training/images/ui/";
  return {
      {ui + "tab_userstat.png", 72, grid, white, ownResults},
      {ui + "tab_1rm.png", 72, grid, white, oneRmRating},
      {ui + "tab_topw.png", 72, grid, white, weightRating},
  };
}

}  // namespace zem::tools::assets::results_pictures
