/*
 * Draws the chart tab pictures, each a function of its own that paints in the ink it is given.
 * Some stand on a shared base line near the bottom of the grid.
 */
#include "tools/assets/chart_icons.hpp"

namespace zem::tools::assets::chart_icons {

namespace {

void baseLine(QPainter& painter, const QColor& ink) { strokeLine(painter, {3, 20.5}, {21, 20.5}, ink); }

}  // namespace

void muscleGroups(QPainter& painter, const QColor& ink) {
  baseLine(painter, ink);
  // All three bars end at y = 19, for example 11 + 8, just above the base line.
  fill(painter, roundedRect({4.5, 11, 4, 8}, 1), ink);
  fill(painter, roundedRect({10, 5, 4, 14}, 1), ink);
  fill(painter, roundedRect({15.5, 8.5, 4, 10.5}, 1), ink);
}

void singleMuscle(QPainter& painter, const QColor& ink) {
  QPainterPath belly({4, 12});
  // The curve bulges only to about y 6.4, not to its control points at 4.5.
  belly.cubicTo(7, 4.5, 17, 4.5, 20, 12);
  belly.cubicTo(17, 19.5, 7, 19.5, 4, 12);
  fill(painter, belly, ink);
  strokeLine(painter, {1.5, 12}, {4, 12}, ink);
  strokeLine(painter, {20, 12}, {22.5, 12}, ink);
}

void tensionIndex(QPainter& painter, const QColor& ink) {
  fill(painter, polyline({{13.5, 2}, {5, 13.5}, {11, 13.5}, {9.5, 22}, {19, 9.5}, {13, 9.5}}, true), ink);
}

void oneRepMaximum(QPainter& painter, const QColor& ink) {
  strokeLine(painter, {3, 17}, {21, 17}, ink);
  for (double side : {-1.0, 1.0}) fill(painter, roundedRect({12 + side * 6 - 1.5, 12.5, 3, 9}, 1), ink);
  strokeLine(painter, {12, 12}, {12, 3.5}, ink);
  stroke(painter, polyline({{8.5, 7}, {12, 3.5}, {15.5, 7}}), ink);
}

void wave(QPainter& painter, const QColor& ink) {
  baseLine(painter, ink);
  QPainterPath line({3, 12});
  line.cubicTo(6, 4, 9, 4, 12, 12);
  // The control points (9, 4) and (15, 20) lie in line with (12, 12); moving one alone would put a
  // kink there.
  line.cubicTo(15, 20, 18, 20, 21, 12);
  stroke(painter, line, ink);
}

void progressWindow(QPainter& painter, const QColor& ink) {
  baseLine(painter, ink);
  QColor band = ink;
  band.setAlphaF(0.35);
  fill(painter, polyline({{3, 14}, {21, 6}, {21, 12}, {3, 19}}, true), band);
  // Drawn after the translucent band so that it keeps its full colour.
  stroke(painter, polyline({{3, 17}, {8, 14}, {13, 13}, {21, 8.5}}), ink);
}

}  // namespace zem::tools::assets::chart_icons
