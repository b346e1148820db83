/*
 * Builds the three status marks, each by binding a disc colour and a glyph function into one
 * Drawing for its row of the table.
 */
#include "tools/assets/target_pictures.hpp"

#include <string>

namespace zem::tools::assets::target_pictures {

namespace {

constexpr double grid = 24;
const QColor below(232, 160, 40), within(46, 160, 90), above(214, 64, 58);

// A filled disc with a white glyph; the colour says as much as the glyph, for either theme.
Drawing mark(const QColor& disc, void (*glyph)(QPainter&, const QColor&)) {
  // Both values are captured by copy because the Drawing runs after this function has returned.
  // The disc ignores the ink it is called with; only the glyph, painted last so that it lies on
  // top, uses it.
  return [disc, glyph](QPainter& painter, const QColor& ink) {
    fill(painter, circle({12, 12}, 10.5), disc);
    glyph(painter, ink);
  };
}

void arrowDown(QPainter& painter, const QColor& ink) {
  strokeLine(painter, {12, 6.5}, {12, 17}, ink, 2.4);
  stroke(painter, polyline({{7.5, 12.5}, {12, 17}, {16.5, 12.5}}), ink, 2.4);
}

void check(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{7, 12.5}, {10.5, 16}, {17, 8.5}}), ink, 2.4);
}

void arrowUp(QPainter& painter, const QColor& ink) {
  // The shaft ends at y = 7, exactly on the head's tip, so the two strokes meet in one point; move
  // them together.
  strokeLine(painter, {12, 17.5}, {12, 7}, ink, 2.4);
  stroke(painter, polyline({{7.5, 11.5}, {12, 7}, {16.5, 11.5}}), ink, 2.4);
}

}  // namespace

std::vector<catalog::Asset> assets() {
  const std::string ui = "assets/common/images/ui/";
  const QColor white(255, 255, 255);
  return {
      {ui + "st_1.png", 66, grid, white, mark(below, arrowDown)},
      {ui + "st_2.png", 66, grid, white, mark(within, check)},
      {ui + "st_3.png", 66, grid, white, mark(above, arrowUp)},
  };
}

}  // namespace zem::tools::assets::target_pictures
