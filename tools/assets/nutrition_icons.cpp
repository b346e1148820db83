/*
 * Draws six standalone glyphs through the shared pen helpers, in coordinates that fit a 24-unit
 * grid. The functions keep no state and set no scale, so the painter must arrive already scaled to
 * that grid.
 */
#include "tools/assets/nutrition_icons.hpp"

#include <cmath>
#include <numbers>

namespace zem::tools::assets::nutrition_icons {

void diary(QPainter& painter, const QColor& ink) {
  for (double x : {5.5, 8.0, 10.5}) strokeLine(painter, {x, 3}, {x, 8}, ink, 1.8);
  QPainterPath fork({5.5, 8});
  fork.quadTo(5.5, 11, 8, 11);
  fork.quadTo(10.5, 11, 10.5, 8);
  // Starts a new subpath at the bottom of the curve, so no line runs from the right tine to the
  // handle.
  fork.moveTo(8, 11);
  fork.lineTo(8, 21);
  stroke(painter, fork, ink, 1.8);
  QPainterPath knife({16.5, 21});
  knife.lineTo(16.5, 3);
  knife.cubicTo(19, 4.5, 19.5, 9, 19.5, 13.5);
  knife.lineTo(16.5, 13.5);
  stroke(painter, knife, ink, 1.8);
}

void foods(QPainter& painter, const QColor& ink) {
  QPainterPath apple({12, 8});
  apple.cubicTo(9, 5.8, 4, 6.8, 4.5, 12.5);
  apple.cubicTo(5, 18, 8.5, 21.2, 12, 19.8);
  apple.cubicTo(15.5, 21.2, 19, 18, 19.5, 12.5);
  apple.cubicTo(20, 6.8, 15, 5.8, 12, 8);
  stroke(painter, apple, ink);
  strokeLine(painter, {12, 8}, {12.6, 4.5}, ink, 1.8);
  QPainterPath leaf({13.6, 5.2});
  leaf.quadTo(14.8, 2.2, 18, 2.6);
  leaf.quadTo(16.8, 5.6, 13.6, 5.2);
  fill(painter, leaf, ink);
}

void collections(QPainter& painter, const QColor& ink) {
  stroke(painter, roundedRect({3.5, 8.5, 13.5, 12}, 2.5), ink);
  // The front card is an outline and would not hide a full card behind it, so just the top and
  // right edges that stick out are drawn.
  QPainterPath back({7, 5});
  back.lineTo(18, 5);
  back.quadTo(20.5, 5, 20.5, 7.5);
  back.lineTo(20.5, 17);
  stroke(painter, back, ink);
}

void settings(QPainter& painter, const QColor& ink) {
  struct Slider {
    double y, knob;
  };
  constexpr double left = 3.5, right = 20.5, knobRadius = 2.3;
  for (const Slider slider : {Slider{6, 15}, Slider{12, 8}, Slider{18, 13}}) {
    // The rail stops 0.4 short of the ring's centre line, and its round cap adds 1. For the knob
    // at 15 it ends at 12.3 and reaches 13.3, inside the ring's stroke (11.7 to 13.7) and clear of
    // the hollow.
    strokeLine(painter, {left, slider.y}, {slider.knob - knobRadius - 0.4, slider.y}, ink);
    strokeLine(painter, {slider.knob + knobRadius + 0.4, slider.y}, {right, slider.y}, ink);
    stroke(painter, circle({slider.knob, slider.y}, knobRadius), ink);
  }
}

void history(QPainter& painter, const QColor& ink) {
  const QPointF centre(12.5, 12);
  constexpr double radius = 8;
  const QRectF face(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  // The open end sits at nine o'clock, and its arrow points back in time, down into the gap.
  QPainterPath arc;
  arc.arcMoveTo(face, 180);
  // Negative sweeps run clockwise in Qt: from nine o'clock over the top and round to seven,
  // leaving 60 degrees open.
  arc.arcTo(face, 180, -300);
  stroke(painter, arc, ink);
  const QPointF tip(centre.x() - radius, centre.y() + 0.6);
  stroke(painter, polyline({tip + QPointF(-2.6, -2.8), tip, tip + QPointF(2.6, -2.8)}), ink);
  stroke(painter, polyline({{centre.x(), centre.y() - 4.5}, centre, {centre.x() + 3, centre.y() + 2}}), ink);
}

void balance(QPainter& painter, const QColor& ink) {
  constexpr double radius = 7.8;
  const QPointF centre(11, 13);
  QPainterPath rest(centre);
  rest.lineTo(centre.x(), centre.y() - radius);
  rest.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 90, 270);
  rest.closeSubpath();
  stroke(painter, rest, ink);
  // Shifting the filled quarter by 2 up and right leaves 1 unit clear, since the outline's stroke
  // takes up the other.
  const QPointF slice = centre + QPointF(2, -2);
  QPainterPath wedge(slice);
  wedge.lineTo(slice.x(), slice.y() - radius);
  wedge.arcTo(QRectF(slice.x() - radius, slice.y() - radius, 2 * radius, 2 * radius), 90, -90);
  wedge.closeSubpath();
  fill(painter, wedge, ink);
}

}  // namespace zem::tools::assets::nutrition_icons
