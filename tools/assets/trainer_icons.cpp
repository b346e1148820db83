/*
 * Draws both glyphs as outlines in grid units, with the caller's ink.
 */
#include "tools/assets/trainer_icons.hpp"

namespace zem::tools::assets::trainer_icons {

void console(QPainter& painter, const QColor& ink) {
  // The mouthpiece starts on the circle's top and runs to its centre, so it overlaps the body and
  // the union leaves a single outline without inner edges.
  stroke(painter, unite(circle({10, 14}, 6), polyline({{10, 8}, {20.5, 8}, {20.5, 12}, {14, 12}, {10, 14}}, true)), ink);
  dot(painter, {10, 14}, 2, ink);
  stroke(painter, circle({5, 6}, 1.8), ink, 1.6);
}

void permissions(QPainter& painter, const QColor& ink) {
  QPainterPath shield({12, 2.5});
  shield.lineTo(19.5, 5.5);
  shield.lineTo(19.5, 11);
  shield.cubicTo(19.5, 16, 16, 19.5, 12, 21.5);
  shield.cubicTo(8, 19.5, 4.5, 16, 4.5, 11);
  shield.lineTo(4.5, 5.5);
  shield.closeSubpath();
  stroke(painter, shield, ink);
  stroke(painter, polyline({{8.5, 12}, {11, 14.5}, {15.5, 9.5}}), ink);
}

}  // namespace zem::tools::assets::trainer_icons
