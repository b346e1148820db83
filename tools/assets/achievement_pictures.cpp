/*
 * Draws the achievement tiles and rank badges as vector shapes on a 24-unit grid and lists them as
 * catalogue assets. Each picture is a function that takes a painter and an ink, so the list can
 * store it and the drawing can run later. Coordinates grow to the right and downwards, and later
 * shapes cover earlier ones, so the order of the calls within a picture matters.
 */
#include "tools/assets/achievement_pictures.hpp"

#include <cmath>
#include <numbers>

namespace zem::tools::assets::achievement_pictures {

namespace {

constexpr double grid = 24;
const QColor paper(250, 250, 250);
// Half transparent: alpha 110 of 255 over the paper ink gives a grey of about 155, so details stay
// visible on a light shape without a hole in it.
const QColor shade(30, 30, 30, 110);

// A calendar page: its frame, the two rings and the header band.
QPainterPath calendar() {
  // One path with several open subpaths, meant for stroking. The frame spans x 4 to 20, so the
  // header line ends exactly on its sides, and the rings cross its top edge at 5.5.
  QPainterPath page = roundedRect({4, 5.5, 16, 14.5}, 2.2);
  page.moveTo(4, 9.5);
  page.lineTo(20, 9.5);
  page.moveTo(8.5, 3.5);
  page.lineTo(8.5, 7);
  page.moveTo(15.5, 3.5);
  page.lineTo(15.5, 7);
  return page;
}

// Steady days: a calendar whose days are dotted in an even row under a level line.
void stability(QPainter& painter, const QColor& ink) {
  stroke(painter, calendar(), ink, 1.8);
  // Centres fall at x 7.2, 10.4, 13.6 and 16.8, which is symmetric about the page's middle at 12.
  // The shorter row below starts at the same x.
  for (int column = 0; column < 4; ++column) dot(painter, {7.2 + column * 3.2, 13}, 1.05, ink);
  for (int column = 0; column < 3; ++column) dot(painter, {7.2 + column * 3.2, 16.6}, 1.05, ink);
}

// The longest run: a flame.
void maxStreak(QPainter& painter, const QColor& ink) {
  QPainterPath flame;
  flame.moveTo(12, 3);
  flame.cubicTo(14.5, 7, 18.5, 9.5, 18.5, 14.5);
  flame.cubicTo(18.5, 18.5, 15.5, 21, 12, 21);
  flame.cubicTo(8.5, 21, 5.5, 18.5, 5.5, 14.5);
  flame.cubicTo(5.5, 11.5, 7.5, 9.5, 8.5, 8.5);
  // This curve and the next cut a notch down to (10.6, 12.2) and return to the tip, which splits
  // off the left tongue. Each curve starts where the previous one ended, so moving an end point
  // bends both.
  flame.cubicTo(8.8, 10.5, 9.6, 11.6, 10.6, 12.2);
  flame.cubicTo(10.4, 8.8, 11, 5.8, 12, 3);
  flame.closeSubpath();
  fill(painter, flame, ink);
  QPainterPath core;
  core.moveTo(12, 12.5);
  core.cubicTo(13.8, 14.5, 15, 15.8, 15, 17.4);
  core.cubicTo(15, 19.1, 13.7, 20, 12, 20);
  core.cubicTo(10.3, 20, 9, 19.1, 9, 17.4);
  core.cubicTo(9, 15.6, 10.6, 14.4, 12, 12.5);
  core.closeSubpath();
  fill(painter, core, shade);
}

// Closed days: a calendar page with a tick.
void closedDays(QPainter& painter, const QColor& ink) {
  stroke(painter, calendar(), ink, 1.8);
  stroke(painter, polyline({{8.2, 14.6}, {11, 17.2}, {16, 12}}), ink, 2);
}

// Food logged: a weight on a kitchen scale.
void weightMoved(QPainter& painter, const QColor& ink) {
  QPainterPath weight;
  weight.moveTo(8.5, 7.5);
  weight.lineTo(15.5, 7.5);
  weight.lineTo(18, 17);
  weight.lineTo(6, 17);
  weight.closeSubpath();
  fill(painter, weight, ink);
  // The ring's stroke reaches down to 5.2 + 2 + 0.8 = 8, past the weight's top at 7.5, so the two
  // join without a gap.
  stroke(painter, circle({12, 5.2}, 2), ink, 1.6);
  strokeLine(painter, {3.5, 20}, {20.5, 20}, ink, 2);
  fill(painter, roundedRect({9.6, 10.6, 4.8, 3.6}, 0.8), shade);
}

// The average break: an hourglass.
void averageBreak(QPainter& painter, const QColor& ink) {
  strokeLine(painter, {6.5, 3.5}, {17.5, 3.5}, ink, 2);
  strokeLine(painter, {6.5, 20.5}, {17.5, 20.5}, ink, 2);
  // The two sides mirror each other about x = 12 and meet at the waist, (12, 12).
  stroke(painter, polyline({{8, 3.5}, {8, 6.5}, {12, 12}, {8, 17.5}, {8, 20.5}}), ink, 1.8);
  stroke(painter, polyline({{16, 3.5}, {16, 6.5}, {12, 12}, {16, 17.5}, {16, 20.5}}), ink, 1.8);
  fill(painter, polyline({{9.4, 19.4}, {12, 15.6}, {14.6, 19.4}}, true), ink);
  fill(painter, polyline({{9.8, 7.2}, {14.2, 7.2}, {12, 10}}, true), ink);
}

// Rank chevrons stacked from the bottom, one to three.
void chevrons(QPainter& painter, const QColor& ink, int count) {
  // Centres the stack on y = 12: one chevron sits at 12, two at 14.3 and 9.7, three at 16.6, 12
  // and 7.4. The slanted strokes are about 3.4 high, so a pitch below that would close the gaps.
  const double pitch = 4.6, first = 12 + (count - 1) * pitch / 2;
  for (int i = 0; i < count; ++i) {
    const double y = first - i * pitch;
    stroke(painter, polyline({{6, y + 2.6}, {12, y - 2.4}, {18, y + 2.6}}), ink, 2.6);
  }
}

QPainterPath star(QPointF centre, double outer, double inner) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The start at
    // -90 degrees puts the first point straight up, as y grows downwards.
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double radius = i % 2 == 0 ? outer : inner;
    const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    if (i == 0) path.moveTo(point); else path.lineTo(point);
  }
  path.closeSubpath();
  return path;
}

void rank3(QPainter& painter, const QColor& ink) { chevrons(painter, ink, 1); }
void rank2(QPainter& painter, const QColor& ink) { chevrons(painter, ink, 2); }
void rank1(QPainter& painter, const QColor& ink) { chevrons(painter, ink, 3); }
// The lower points reach only about 7 below the centre while the top one rises 8.6, so a centre at
// 12.6 brings the star nearer the middle of the grid.
void candidate(QPainter& painter, const QColor& ink) { fill(painter, star({12, 12.6}, 8.6, 3.6), ink); }

void master(QPainter& painter, const QColor& ink) {
  stroke(painter, circle({12, 12}, 9), ink, 1.8);
  fill(painter, star({12, 12.5}, 6, 2.5), ink);
}

void internationalMaster(QPainter& painter, const QColor& ink) {
  fill(painter, polyline({{4, 8}, {8.5, 12}, {12, 5}, {15.5, 12}, {20, 8}, {18.2, 18}, {5.8, 18}}, true), ink);
  strokeLine(painter, {5.8, 20.2}, {18.2, 20.2}, ink, 1.8);
}

}  // namespace

// The 216 pixels are three times the tile side of 72, and 72 is just over three times 23. The
// height is left at its default, which marks a square picture.
std::vector<catalog::Asset> assets() {
  const std::string folder = "assets/common/images/achievements/";
  // Tiles show at up to 72, badges at up to 23.
  return {
      {folder + "achievement_nutrition_stability.png", 216, grid, paper, stability},
      {folder + "achievement_nutrition_max_streak.png", 216, grid, paper, maxStreak},
      {folder + "achievement_nutrition_closed_days.png", 216, grid, paper, closedDays},
      {folder + "achievement_nutrition_weight_moved.png", 216, grid, paper, weightMoved},
      {folder + "achievement_nutrition_average_break.png", 216, grid, paper, averageBreak},
      {folder + "ch_3.png", 72, grid, paper, rank3},
      {folder + "ch_2.png", 72, grid, paper, rank2},
      {folder + "ch_1.png", 72, grid, paper, rank1},
      {folder + "ch_kms.png", 72, grid, paper, candidate},
      {folder + "ch_ms.png", 72, grid, paper, master},
      {folder + "ch_msmk.png", 72, grid, paper, internationalMaster},
  };
}

}  // namespace zem::tools::assets::achievement_pictures
