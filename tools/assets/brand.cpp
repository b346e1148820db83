#include "tools/assets/brand.hpp"

#include <QLinearGradient>

namespace zem::tools::assets::brand {

namespace {

void badge(QPainter& painter, const QColor& colour = accent) {
  QLinearGradient shade(0, 6, 0, 94);
  shade.setColorAt(0, colour.lighter(122));
  shade.setColorAt(1, colour.darker(108));
  painter.fillPath(roundedRect({6, 6, 88, 88}, 22), shade);
}

QPainterPath letter() {
  QPainterPath z = polyline({{27, 24}, {73, 24}, {73, 35}, {43, 65}, {73, 65}, {73, 76}, {27, 76}, {27, 65}, {57, 35}, {27, 35}},
                            true);
  z.addRoundedRect(QRectF(16, 47.75, 68, 4.5), 2, 2);
  for (double side : {-1.0, 1.0}) {
    z.addRoundedRect(QRectF(50 + side * 30 - 3, 38, 6, 24), 2, 2);
    z.addRoundedRect(QRectF(50 + side * 36.5 - 2.5, 42, 5, 16), 2, 2);
  }
  // The bar crosses the letter and the plates: overlaps must add up, not cancel.
  z.setFillRule(Qt::WindingFill);
  return z;
}

void drawLetter(QPainter& painter, const QColor& ink) {
  const QPainterPath z = letter();
  painter.fillPath(z, ink);
  // A thin outline in the same ink softens the letter's corners; where parts overlap it falls
  // inside the filled letter and does not show.
  painter.strokePath(z, QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace

void logo(QPainter& painter, const QColor& ink) {
  badge(painter);
  drawLetter(painter, ink);
}

void launch(QPainter& painter, const QColor& ink) {
  badge(painter);
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  drawLetter(painter, ink);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void trainerApp(QPainter& painter, const QColor& ink) { logo(painter, ink); }

void nutritionApp(QPainter& painter, const QColor& ink) {
  badge(painter, QColor(214, 120, 32));
  // An apple: two lobes and a stem with a leaf.
  QPainterPath apple = unite(circle({40, 58}, 20), circle({60, 58}, 20));
  apple = unite(apple, roundedRect({30, 50, 40, 30}, 12));
  fill(painter, apple, ink);
  strokeLine(painter, {50, 40}, {53, 27}, ink, 5);
  QPainterPath leaf;
  leaf.moveTo(54, 33);
  leaf.quadTo(60, 20, 72, 24);
  leaf.quadTo(66, 36, 54, 33);
  fill(painter, leaf, ink);
}

void trainingApp(QPainter& painter, const QColor& ink) {
  badge(painter, QColor(44, 96, 196));
  // A dumbbell across the badge.
  fill(painter, roundedRect({26, 46, 48, 8}, 3), ink);
  for (double side : {-1.0, 1.0}) {
    fill(painter, roundedRect({50 + side * 22 - 5, 30, 10, 40}, 3), ink);
    fill(painter, roundedRect({50 + side * 31 - 4, 36, 8, 28}, 3), ink);
  }
}

}  // namespace zem::tools::assets::brand
