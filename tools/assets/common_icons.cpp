/*
 * Draws one-colour glyphs with the shared pen helpers, one free function for each picture. A
 * function takes a painter and an ink, keeps no state and can be called in any order. Coordinates
 * grow downward, so a smaller y lies higher. Shapes drawn later cover earlier ones, which matters
 * where fills overlap, as in checkMark. noAvatar ignores the ink it is given. Picture tables pass
 * such functions as values, as the diary's does with save, so the signature has to stay the same.
 */
#include "tools/assets/common_icons.hpp"

#include <cmath>
#include <numbers>

namespace zem::tools::assets::common_icons {

void menu(QPainter& painter, const QColor& ink) {
  for (double y : {7.0, 12.0, 17.0}) strokeLine(painter, {5, y}, {19, y}, ink, 1.8);
}

void save(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{4, 4}, {16.5, 4}, {20, 7.5}, {20, 20}, {4, 20}}, true), ink);
  // The label and the shutter are open polylines: their loose ends rest on the body's edges at y =
  // 4 and y = 20, which close them.
  stroke(painter, polyline({{8, 4}, {8, 8.5}, {15, 8.5}, {15, 4}}), ink);
  stroke(painter, polyline({{7.5, 20}, {7.5, 13.5}, {16.5, 13.5}, {16.5, 20}}), ink);
}

void loading(QPainter& painter, const QColor& ink) {
  constexpr int ticks = 12;
  for (int i = 0; i < ticks; ++i) {
    const double angle = 2 * std::numbers::pi * i / ticks;
    // Angle 0 points straight up and the ticks run clockwise: i = 3 gives a quarter turn,
    // direction (1, 0), to the right.
    const QPointF direction(std::sin(angle), -std::cos(angle));
    QColor shade = ink;
    // Dividing by ticks - 1 lets the last tick reach full opacity: i = 0 gives 0.15 and i = 11
    // gives 1. The value replaces the alpha of the ink.
    shade.setAlphaF(0.15 + 0.85 * i / (ticks - 1));
    strokeLine(painter, QPointF(12, 12) + 5.5 * direction, QPointF(12, 12) + 9.5 * direction, shade, 2.2);
  }
}

void warning(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{12, 3.5}, {21.5, 20}, {2.5, 20}}, true), ink);
  strokeLine(painter, {12, 9.5}, {12, 14}, ink, 2.2);
  dot(painter, {12, 17}, 1.3, ink);
}

void members(QPainter& painter, const QColor& ink) {
  stroke(painter, bust({9, 8.5}, 3.5, 6.5, 14.5, 20.5), ink);
  stroke(painter, circle({16.5, 7}, 3), ink);
  // Only the right shoulder of the second person is drawn; it starts under the middle of that
  // head, clear of the person in front.
  QPainterPath back({16.5, 13});
  back.cubicTo(19.5, 13, 21.5, 15, 21.5, 18.5);
  stroke(painter, back, ink);
}

void communication(QPainter& painter, const QColor& ink) {
  // Bubble and tail are united before stroking, so a single outline runs round both; stroked
  // apart, their edges would cross where they overlap.
  stroke(painter, unite(roundedRect({3, 4, 18, 13}, 4), polyline({{6.5, 15}, {6, 21}, {12, 16}}, true)), ink);
  for (double x : {8.0, 12.0, 16.0}) dot(painter, {x, 10.5}, 1.3, ink);
}

void profile(QPainter& painter, const QColor& ink) { stroke(painter, bust({12, 8}, 4, 7.5, 14.5, 20.5), ink); }

void settings(QPainter& painter, const QColor& ink) {
  constexpr int teeth = 8;
  QPainterPath gear = circle({12, 12}, 7);
  for (int i = 0; i < teeth; ++i) {
    QTransform turn;
    // Qt applies the transform called last first: the tooth turns about the origin, then moves to
    // the centre. It spans y = -9.8 to -5.3, so its foot lies inside the radius of 7 and unites
    // with the wheel without a gap.
    turn.translate(12, 12);
    turn.rotate(360.0 * i / teeth);
    gear = unite(gear, turn.map(roundedRect({-1.8, -9.8, 3.6, 4.5}, 0.8)));
  }
  stroke(painter, gear, ink, 1.8);
  stroke(painter, circle({12, 12}, 3), ink, 1.8);
}

void noAvatar(QPainter& painter, const QColor&) {
  painter.fillRect(QRectF(0, 0, 24, 24), QColor(167, 176, 189));
  fill(painter, bust({12, 9.5}, 4.2, 8, 16, 24), QColor(238, 241, 245));
}

void edit(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{5, 19}, {5.8, 15.2}, {15.5, 5.5}, {18.5, 8.5}, {8.8, 18.2}}, true), ink, 1.8);
  // Both ends lie on the pencil's long edges, where x + y is 21 and 27; if those edges move, this
  // line has to move with them.
  strokeLine(painter, {13.3, 7.7}, {16.3, 10.7}, ink, 1.8);
}

void logoff(QPainter& painter, const QColor& ink) {
  QPainterPath arc;
  arc.arcMoveTo(QRectF(4.5, 5, 15, 15), 60);
  arc.arcTo(QRectF(4.5, 5, 15, 15), 60, 300 - 60);
  stroke(painter, arc, ink, 2);
  strokeLine(painter, {12, 3.5}, {12, 11.5}, ink, 2);
}

void checkMark(QPainter& painter, const QColor& ink) {
  // The order makes the ring: the ink disc of radius 9 covers the middle of the white one and
  // leaves 1.5 units showing. The tick comes last, on top of both.
  fill(painter, circle({12, 12}, 10.5), QColor(255, 255, 255));
  fill(painter, circle({12, 12}, 9), ink);
  stroke(painter, polyline({{7.2, 12.4}, {10.6, 15.6}, {16.8, 8.8}}), QColor(255, 255, 255), 2.4);
}

void up(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{6, 14.5}, {12, 8.5}, {18, 14.5}}), ink, 2.4);
}

// This is up mirrored by y = 24 - y: 14.5 becomes 9.5 and 8.5 becomes 15.5.
void down(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{6, 9.5}, {12, 15.5}, {18, 9.5}}), ink, 2.4);
}

// Up into a bar at the bottom: the route leaves the top and lands at the end.
void toEnd(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{6, 11}, {12, 5}, {18, 11}}), ink, 2.4);
  strokeLine(painter, {12, 5.5}, {12, 15}, ink, 2.2);
  strokeLine(painter, {6, 19.5}, {18, 19.5}, ink, 2.4);
}

// The same mirroring turns toEnd into this glyph, its bar going from 19.5 to 4.5, so a change to
// one shape belongs in the other too.
void toBegin(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{6, 13}, {12, 19}, {18, 13}}), ink, 2.4);
  strokeLine(painter, {12, 18.5}, {12, 9}, ink, 2.2);
  strokeLine(painter, {6, 4.5}, {18, 4.5}, ink, 2.4);
}

}  // namespace zem::tools::assets::common_icons
