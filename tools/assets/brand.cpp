#include "tools/assets/brand.hpp"

#include <QLinearGradient>

namespace zem::tools::assets::brand {

namespace {

void badge(QPainter& painter) {
  QLinearGradient shade(0, 6, 0, 94);
  shade.setColorAt(0, accent.lighter(122));
  shade.setColorAt(1, accent.darker(108));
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

}  // namespace zem::tools::assets::brand
