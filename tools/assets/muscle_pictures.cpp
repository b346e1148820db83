/*
 * Builds a table of training pictures: group glyphs drawn in the ink they are handed, and body
 * figures that bring their own colours. assets() pairs an output path with a drawing function,
 * which for the figures is made by figure() from a view and a muscle shape. The muscle shapes are
 * placed by hand over the parts laid out in body(), so moving a limb or the torso there means
 * moving its muscles too. Nothing is painted until a stored function is called with a painter.
 */
#include "tools/assets/muscle_pictures.hpp"

#include <functional>

namespace zem::tools::assets::muscle_pictures {

namespace {

// Coordinates below run from 0 to 24 with y pointing down. The body mirrors about x = 12: the left
// arm spans 5.2 to 7.6, the right one 16.4 to 18.8.
constexpr double grid = 24;
const QColor bodyGrey{150, 158, 168}, muscleRed{222, 72, 60};

// The figure both views share: head, torso, arms hanging beside it, legs.
QPainterPath body() {
  QPainterPath path = circle({12, 3.4}, 2.2);
  path.addPath(polyline({{7.6, 6.6}, {16.4, 6.6}, {15.4, 14.2}, {8.6, 14.2}}, true));
  path.addPath(roundedRect({5.2, 6.8, 2.4, 8.6}, 1.2));
  path.addPath(roundedRect({16.4, 6.8, 2.4, 8.6}, 1.2));
  path.addPath(roundedRect({8.7, 14, 3, 9.2}, 1.4));
  path.addPath(roundedRect({12.3, 14, 3, 9.2}, 1.4));
  return path;
}

// A muscle figure: the grey body, then the highlighted parts; the back view shows the spine.
Drawing figure(bool back, std::function<QPainterPath()> muscles) {
  // The lambda ignores its ink, so the white given in the table has no effect on a figure. Both
  // captures are copies and outlive this call.
  return [back, muscles](QPainter& painter, const QColor&) {
    fill(painter, body(), bodyGrey);
    if (back) strokeLine(painter, {12, 6.8}, {12, 13.8}, QColor(120, 128, 138), 0.6);
    // Red goes on last and hides the spine beneath it: with lowerBack the line stays visible from
    // the neck down to 11.
    fill(painter, muscles(), muscleRed);
  };
}

// The halves stay separate subpaths, and a painter path fills odd-even by default, so an overlap
// would come out as a hole. chest() keeps them apart, ending at 11.8 and starting again at 12.2.
QPainterPath both(const QRectF& left, const QRectF& right, double radius) {
  QPainterPath path = roundedRect(left, radius);
  path.addPath(roundedRect(right, radius));
  return path;
}

QPainterPath shoulders() {
  QPainterPath path = circle({7.3, 7.6}, 1.7);
  path.addPath(circle({16.7, 7.6}, 1.7));
  return path;
}
QPainterPath upperBack() { return polyline({{8.6, 6.9}, {15.4, 6.9}, {14.6, 10.6}, {9.4, 10.6}}, true); }
QPainterPath lowerBack() { return polyline({{9.4, 11}, {14.6, 11}, {15, 13.8}, {9, 13.8}}, true); }
QPainterPath chest() { return both({8.6, 7.4, 3.2, 2.8}, {12.2, 7.4, 3.2, 2.8}, 1.2); }
QPainterPath upperArms() { return both({5.4, 8.4, 2, 3.4}, {16.6, 8.4, 2, 3.4}, 1); }
QPainterPath abs() {
  QPainterPath path;
  // Rows start at 10.6, 11.8 and 13; blocks 1 high leave 0.2 between them, the same gap as between
  // the columns.
  for (int row = 0; row < 3; ++row) path.addPath(both({10.3, 10.6 + row * 1.2, 1.6, 1}, {12.1, 10.6 + row * 1.2, 1.6, 1}, 0.3));
  return path;
}
QPainterPath thighs() { return both({8.9, 14.8, 2.6, 4}, {12.5, 14.8, 2.6, 4}, 1.2); }
QPainterPath calves() { return both({9, 19.2, 2.4, 3.2}, {12.6, 19.2, 2.4, 3.2}, 1.1); }

// Exercise group glyphs, white on transparent.
void shoulderGroup(QPainter& painter, const QColor& ink) {
  dot(painter, {12, 6}, 3, ink);
  stroke(painter, polyline({{4, 20}, {4.5, 14}, {7.5, 11}, {16.5, 11}, {19.5, 14}, {20, 20}}), ink);
  fill(painter, circle({6.6, 13}, 2.6), ink);
  fill(painter, circle({17.4, 13}, 2.6), ink);
}

void backGroup(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{4, 5}, {20, 5}, {15.5, 20}, {8.5, 20}}, true), ink);
  strokeLine(painter, {12, 6.5}, {12, 18.5}, ink, 1.6);
  stroke(painter, polyline({{7.5, 9}, {10, 13}}), ink, 1.4);
  stroke(painter, polyline({{16.5, 9}, {14, 13}}), ink, 1.4);
}

// The torso's outline over the two filled pectorals.
void chestGroup(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{3.5, 4.5}, {20.5, 4.5}, {18, 20}, {6, 20}}, true), ink, 1.6);
  fill(painter, roundedRect({5.5, 7, 6, 6}, 2.6), ink);
  fill(painter, roundedRect({12.5, 7, 6, 6}, 2.6), ink);
}

void armGroup(QPainter& painter, const QColor& ink) {
  // A flexed arm: forearm up, the biceps bulging over the upper arm.
  QPainterPath arm;
  arm.moveTo(3.5, 19.5);
  arm.lineTo(14, 19.5);
  arm.cubicTo(19.5, 19.5, 20.5, 14, 18, 9);
  arm.lineTo(16.5, 4.5);
  arm.lineTo(13, 5.5);
  arm.lineTo(14.2, 10);
  arm.cubicTo(11, 9, 8, 11, 7.5, 14.5);
  arm.lineTo(3.5, 14.5);
  // The path is not closed, so the outline stays open at the shoulder, between 14.5 and 19.5 on
  // the left.
  stroke(painter, arm, ink);
}

void pressGroup(QPainter& painter, const QColor& ink) {
  for (int row = 0; row < 3; ++row) {
    fill(painter, roundedRect({6.5, 4.5 + row * 5.3, 4.8, 4.3}, 1.4), ink);
    fill(painter, roundedRect({12.7, 4.5 + row * 5.3, 4.8, 4.3}, 1.4), ink);
  }
}

void legGroup(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{6, 3}, {5.5, 11}, {7.5, 20.5}, {10.5, 20.5}}), ink);
  // The inner lines stand 2 apart, at 11 and 13. A width of 1.6 leaves 0.4 clear between them,
  // where the default of 2 would make them touch.
  stroke(painter, polyline({{11, 3}, {11, 11}, {9.5, 18}}), ink, 1.6);
  stroke(painter, polyline({{13, 3}, {13, 11}, {14.5, 18}}), ink, 1.6);
  stroke(painter, polyline({{18, 3}, {18.5, 11}, {16.5, 20.5}, {13.5, 20.5}}), ink);
}

}  // namespace

std::vector<catalog::Asset> assets() {
  const std::string ui = "assets/domains/training/images/ui/";
  // Group glyphs show at up to 25 in the filter and the settings; the figures at 25 and on
  // the 14-unit filter button.
  return {
      {ui + "gr_shoulders.png", 75, grid, white, shoulderGroup},
      {ui + "gr_back.png", 75, grid, white, backGroup},
      {ui + "gr_chest.png", 75, grid, white, chestGroup},
      {ui + "gr_arms.png", 75, grid, white, armGroup},
      {ui + "gr_press.png", 75, grid, white, pressGroup},
      {ui + "gr_legs.png", 75, grid, white, legGroup},
      {ui + "pic_shoulder.png", 75, grid, white, figure(false, shoulders)},
      {ui + "pic_upback.png", 75, grid, white, figure(true, upperBack)},
      {ui + "pic_downback.png", 75, grid, white, figure(true, lowerBack)},
      {ui + "pic_chest.png", 75, grid, white, figure(false, chest)},
      {ui + "pic_armsfront.png", 75, grid, white, figure(false, upperArms)},
      {ui + "pic_armsback.png", 75, grid, white, figure(true, upperArms)},
      {ui + "pic_press.png", 75, grid, white, figure(false, abs)},
      {ui + "pic_legsfront.png", 75, grid, white, figure(false, thighs)},
      {ui + "pic_legsback.png", 75, grid, white, figure(true, thighs)},
      {ui + "pic_calf.png", 75, grid, white, figure(true, calves)},
  };
}

}  // namespace zem::tools::assets::muscle_pictures
