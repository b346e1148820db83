/*
 * Supplies the exercise list's pictures as a table that pairs each path and colour with a drawing
 * function. The functions paint with the ink they receive, so a colour is changed in the table
 * alone.
 */
#include "tools/assets/exercise_pictures.hpp"

namespace zem::tools::assets::exercise_pictures {

namespace {

constexpr double grid = 24;

// Tips and notches alternate clockwise from the top, mirrored about x = 12. Filled and outlined
// stars share this path, so switching between them does not shift the shape.
QPainterPath star() {
  return polyline({{12, 2.5}, {14.9, 8.6}, {21.5, 9.3}, {16.5, 13.8}, {17.9, 20.4}, {12, 17.1}, {6.1, 20.4},
                   {7.5, 13.8}, {2.5, 9.3}, {9.1, 8.6}},
                  true);
}

void starOn(QPainter& painter, const QColor& ink) { fill(painter, star(), ink); }
void starOff(QPainter& painter, const QColor& ink) { stroke(painter, star(), ink, 1.8); }

// A flexed arm: the biceps bulging over the forearm raised to the fist.
void flexedArm(QPainter& painter, const QColor& ink) {
  QPainterPath arm;
  arm.moveTo(3, 20);
  arm.cubicTo(6, 12, 10, 10, 14, 11);
  arm.cubicTo(16, 8, 15, 5, 13, 4);
  arm.lineTo(17, 3);
  arm.cubicTo(20, 6, 20, 11, 18, 14);
  arm.cubicTo(16, 19, 10, 21, 3, 20);
  fill(painter, arm, ink);
}

}  // namespace

std::vector<catalog::Asset> assets() {
  const std::string ui = "assets/domains/training/images/ui/";
  const QColor gold(214, 150, 30), grey(128, 136, 146), muscle(201, 84, 70);
  return {
      {ui + "star_on.png", 72, grid, gold, starOn},
      {ui + "star_off.png", 72, grid, grey, starOff},
      {ui + "btn_musc.png", 72, grid, muscle, flexedArm},
  };
}

}  // namespace zem::tools::assets::exercise_pictures
