/*
 * Draws the route glyphs from pen strokes and fills, all in grid units and in the one ink passed
 * in. Mirrored parts come from loops over a side of -1 and 1, so one set of numbers describes both
 * halves. Only the barbell changes the painter's transform, and it puts it back before returning.
 */
#include "tools/assets/training_icons.hpp"

namespace zem::tools::assets::training_icons {

void week(QPainter& painter, const QColor& ink) {
  stroke(painter, roundedRect({3.5, 5, 17, 15.5}, 2.5), ink);
  strokeLine(painter, {8, 3}, {8, 7}, ink);
  strokeLine(painter, {16, 3}, {16, 7}, ink);
  strokeLine(painter, {3.5, 10}, {20.5, 10}, ink);
  for (double y : {13.75, 17.0}) {
    for (double x : {8.0, 12.0, 16.0}) dot(painter, {x, y}, 1.15, ink);
  }
}

void currentWeek(QPainter& painter, const QColor& ink) {
  stroke(painter, roundedRect({3.5, 5, 17, 15.5}, 2.5), ink);
  strokeLine(painter, {8, 3}, {8, 7}, ink);
  strokeLine(painter, {16, 3}, {16, 7}, ink);
  fill(painter, roundedRect({6.5, 11.5, 11, 5}, 1.5), ink);
}

void plans(QPainter& painter, const QColor& ink) {
  stroke(painter, roundedRect({4.5, 4.5, 15, 17}, 2.5), ink);
  // The filled clip spans y 2.5 to 6.5 and so covers the board's top edge at 4.5; it has to be
  // drawn after the frame.
  fill(painter, roundedRect({8.5, 2.5, 7, 4}, 1.5), ink);
  for (double y : {11.0, 14.5}) strokeLine(painter, {8.5, y}, {15.5, y}, ink);
  strokeLine(painter, {8.5, 18}, {12.5, 18}, ink);
}

void exercises(QPainter& painter, const QColor& ink) {
  // Without the save and restore, whatever is painted next would be shifted and turned as well.
  painter.save();
  painter.translate(12, 12);
  painter.rotate(-45);
  strokeLine(painter, {-5, 0}, {5, 0}, ink);
  for (double side : {-1.0, 1.0}) {
    // For side 1 the inner plate spans x 4.75 to 7.75, so the bar's end at 5 is hidden in it; the
    // outer plate starts at 8.15 and leaves a thin gap.
    fill(painter, roundedRect({side * 6.25 - 1.5, -5, 3, 10}, 1.2), ink);
    fill(painter, roundedRect({side * 9.25 - 1.1, -3.2, 2.2, 6.4}, 1), ink);
  }
  painter.restore();
}

void weights(QPainter& painter, const QColor& ink) {
  QPainterPath handle({8.5, 10});
  handle.lineTo(8.5, 7);
  // Qt counts angles counter-clockwise from the right, so a sweep of -180 from 180 goes over the
  // top, from (8.5, 7) to (15.5, 7).
  handle.arcTo(QRectF(8.5, 3.5, 7, 7), 180, -180);
  handle.lineTo(15.5, 10);
  stroke(painter, handle, ink);
  stroke(painter, circle({12, 14.5}, 6.5), ink);
}

void results(QPainter& painter, const QColor& ink) {
  QPainterPath cup({7, 4.5});
  cup.lineTo(17, 4.5);
  cup.lineTo(17, 9);
  // This sweep runs below instead, from (17, 9) to (7, 9), and its lowest point is (12, 14), where
  // the stem begins.
  cup.arcTo(QRectF(7, 4, 10, 10), 0, -180);
  cup.closeSubpath();
  stroke(painter, cup, ink);
  for (double side : {-1.0, 1.0}) {
    QPainterPath ear({12 + side * 5, 6.5});
    ear.lineTo(12 + side * 8, 6.5);
    ear.lineTo(12 + side * 8, 8);
    ear.quadTo(12 + side * 8, 11.2, 12 + side * 4.2, 11.6);
    stroke(painter, ear, ink, 1.8);
  }
  strokeLine(painter, {12, 14}, {12, 18.5}, ink);
  strokeLine(painter, {8, 19.5}, {16, 19.5}, ink);
}

void graphs(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{4, 3.5}, {4, 20}, {20.5, 20}}), ink);
  stroke(painter, polyline({{7.5, 15.5}, {11, 11}, {14, 13.5}, {19, 7}}), ink);
}

}  // namespace zem::tools::assets::training_icons
