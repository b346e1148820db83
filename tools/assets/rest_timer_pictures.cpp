/*
 * Draws the rest timer's glyphs from the shared pen helpers; the functions are independent of one
 * another and expect a painter scaled to 24 units.
 */
#include "tools/assets/rest_timer_pictures.hpp"

namespace zem::tools::assets::rest_timer_pictures {

void stopwatch(QPainter& painter, const QColor& ink) {
  stroke(painter, circle({12, 13.5}, 7.5), ink);
  fill(painter, roundedRect({9.5, 2, 5, 2.4}, 1), ink);
  strokeLine(painter, {12, 4.4}, {12, 6}, ink);
  strokeLine(painter, {18.2, 6.4}, {19.6, 5}, ink);
  strokeLine(painter, {12, 13.5}, {12, 9.5}, ink);
  dot(painter, {12, 13.5}, 1.4, ink);
}

void pause(QPainter& painter, const QColor& ink) {
  for (double left : {6.5, 13.5}) fill(painter, roundedRect({left, 5, 4, 14}, 1.3), ink);
}

void play(QPainter& painter, const QColor& ink) {
  // Filled and stroked with round joins, so the corners come out soft.
  const QPainterPath triangle = polyline({{8.5, 5.5}, {18.5, 12}, {8.5, 18.5}}, true);
  fill(painter, triangle, ink);
  // The stroke adds 1 unit all round, so the left edge lands at 7.5, not 8.5.
  stroke(painter, triangle, ink, 2);
}

void stop(QPainter& painter, const QColor& ink) { fill(painter, roundedRect({6, 6, 12, 12}, 2.2), ink); }

void cancel(QPainter& painter, const QColor& ink) {
  strokeLine(painter, {6.5, 6.5}, {17.5, 17.5}, ink, 2.4);
  strokeLine(painter, {17.5, 6.5}, {6.5, 17.5}, ink, 2.4);
}

void keyFace(QPainter& painter, const QColor& ink) {
  // Radius 11.2 plus half the stroke reaches 11.75, just inside the grid's edge at 12.
  stroke(painter, circle({12, 12}, 11.2), ink, 1.1);
  QColor faint = ink;
  // The inner ring is weakened through alpha because a silhouette would lose a paler colour.
  faint.setAlphaF(0.4);
  stroke(painter, circle({12, 12}, 9.7), faint, 0.5);
}

}  // namespace zem::tools::assets::rest_timer_pictures
