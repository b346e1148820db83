/*
 * Draws each glyph from a few strokes and fills in 24-unit coordinates, with the pen helpers and
 * the ink the caller passes. The functions keep no state and set no transform, so the painter has
 * to arrive already scaled to the grid. Four glyphs start from the same bust and add a mark in the
 * space at its right, and both chat glyphs share one bubble outline.
 */
#include "tools/assets/social_icons.hpp"

namespace zem::tools::assets::social_icons {

namespace {

// The tail is a closed triangle whose two upper corners lie inside the box, so the union gives one
// outline with no box edge running across the tail's root. The tip hangs 4 units below the box:
// {3, 4, 18, 13} ends at y = 17 and its tip lands at (6, 21).
QPainterPath bubble(const QRectF& box) {
  return unite(roundedRect(box, 4), polyline({{box.left() + 3.5, box.bottom() - 2}, {box.left() + 3, box.bottom() + 4},
                                              {box.left() + 9, box.bottom() - 1}},
                                             true));
}

// Centred on x = 9 instead of 12, which leaves the right side free for the marks, whose strokes
// start at x = 15.
void person(QPainter& painter, const QColor& ink) { stroke(painter, bust({9, 8}, 3.5, 6.5, 14, 20.5), ink); }

}  // namespace

void floatingChat(QPainter& painter, const QColor& ink) {
  fill(painter, circle({12, 12}, 11.5), ink);
  // The bubble needs a fixed second colour, since ink on the ink disc would not show.
  const QColor paper(255, 255, 255);
  stroke(painter, bubble({5.5, 6, 13, 9.5}), paper, 1.6);
  for (double x : {9.0, 12.0, 15.0}) dot(painter, {x, 10.8}, 1, paper);
}

void chat(QPainter& painter, const QColor& ink) {
  stroke(painter, bubble({3, 4, 18, 13}), ink);
  strokeLine(painter, {7.5, 9}, {16.5, 9}, ink, 1.8);
  strokeLine(painter, {7.5, 12.5}, {13.5, 12.5}, ink, 1.8);
}

void friends(QPainter& painter, const QColor& ink) {
  stroke(painter, bust({8.5, 8}, 3.2, 5.5, 14, 20), ink);
  stroke(painter, bust({16, 8}, 3.2, 5.5, 14, 20), ink);
}

void news(QPainter& painter, const QColor& ink) {
  QPainterPath bell({6, 17});
  bell.cubicTo(7.5, 15, 6.5, 6.5, 12, 6.5);
  bell.cubicTo(17.5, 6.5, 16.5, 15, 18, 17);
  bell.closeSubpath();
  stroke(painter, bell, ink);
  strokeLine(painter, {12, 3.5}, {12, 6.5}, ink, 1.8);
  stroke(painter, polyline({{10, 19.5}, {14, 19.5}}), ink);
}

void feedback(QPainter& painter, const QColor& ink) {
  stroke(painter, circle({12, 12}, 9), ink);
  // A question mark in two curves: the first arches over from left to right at y = 9.5, the second
  // curls back to the centre line and stops at y = 14, short of the dot, whose top is at 15.8.
  QPainterPath hook({9.3, 9.5});
  hook.cubicTo(9.3, 6.2, 14.8, 6.2, 14.8, 9.5);
  hook.cubicTo(14.8, 11.8, 12, 11.8, 12, 14);
  stroke(painter, hook, ink, 1.8);
  dot(painter, {12, 17}, 1.2, ink);
}

void send(QPainter& painter, const QColor& ink) {
  // The fourth point lies inside the triangle of the other three and cuts the notch in the plane's
  // back edge.
  fill(painter, polyline({{3, 4}, {21, 12}, {3, 20}, {6.5, 12}}, true), ink);
}

void attach(QPainter& painter, const QColor& ink) {
  QPainterPath clip({15.5, 7});
  clip.lineTo(8.5, 14);
  clip.cubicTo(7, 15.5, 9, 17.5, 10.5, 16);
  clip.lineTo(18, 8.5);
  clip.cubicTo(21, 5.5, 16.5, 1, 13.5, 4);
  clip.lineTo(5.5, 12);
  clip.cubicTo(1, 16.5, 7.5, 23, 12, 18.5);
  clip.lineTo(18.5, 12);
  stroke(painter, clip, ink, 1.8);
}

void remove(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{6, 7}, {7.5, 20.5}, {16.5, 20.5}, {18, 7}}), ink);
  strokeLine(painter, {4, 7}, {20, 7}, ink);
  stroke(painter, polyline({{9, 7}, {9.5, 4}, {14.5, 4}, {15, 7}}), ink);
  strokeLine(painter, {10.5, 10.5}, {10.5, 17}, ink, 1.6);
  strokeLine(painter, {13.5, 10.5}, {13.5, 17}, ink, 1.6);
}

void dumbbell(QPainter& painter, const QColor& ink) {
  strokeLine(painter, {6, 12}, {18, 12}, ink, 2.4);
  for (double x : {4.5, 19.5}) fill(painter, roundedRect({x - 2, 6.5, 4, 11}, 1.2), ink);
  // The inner plates reach from 6.2 to 8.8 on the left and overlap the outer ones, which end at
  // 6.5, so no gap shows between them.
  for (double x : {7.5, 16.5}) fill(painter, roundedRect({x - 1.3, 8.5, 2.6, 7}, 0.8), ink);
}

void personPlus(QPainter& painter, const QColor& ink) {
  person(painter, ink);
  strokeLine(painter, {18.5, 6}, {18.5, 13}, ink);
  strokeLine(painter, {15, 9.5}, {22, 9.5}, ink);
}

void personTick(QPainter& painter, const QColor& ink) {
  person(painter, ink);
  stroke(painter, polyline({{15, 10}, {17.5, 12.5}, {22, 7}}), ink);
}

void personCross(QPainter& painter, const QColor& ink) {
  person(painter, ink);
  strokeLine(painter, {15.5, 6.5}, {21.5, 12.5}, ink);
  strokeLine(painter, {21.5, 6.5}, {15.5, 12.5}, ink);
}

void coachAsk(QPainter& painter, const QColor& ink) {
  person(painter, ink);
  stroke(painter, circle({18.5, 12}, 2.5), ink, 1.6);
  strokeLine(painter, {18.5, 9.5}, {18.5, 4.5}, ink, 1.6);
  strokeLine(painter, {18.5, 4.5}, {22, 4.5}, ink, 1.6);
}

}  // namespace zem::tools::assets::social_icons
