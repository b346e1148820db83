/*
 * Turns drawing functions into images and supplies the strokes, fills and path builders they are
 * made of. render() prepares a scaled painter and runs the drawing on it; the other helpers work
 * in design units and rely on that scale.
 */
#include "tools/assets/pen.hpp"

#include <QTransform>

namespace zem::tools::assets {

QImage render(int pixels, double grid, const QColor& ink, const Drawing& drawing, int heightPixels) {
  QImage image(pixels, heightPixels > 0 ? heightPixels : pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so it must be cleared before anything is blended onto
  // it.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // Both axes take the scale from the width, so a taller image gains units instead of stretching:
  // 200 by 400 pixels on a grid of 100 shows 200 units downwards.
  painter.scale(pixels / grid, pixels / grid);
  drawing(painter, ink);
  painter.end();
  return image;
}

void stroke(QPainter& painter, const QPainterPath& path, const QColor& ink, double width) {
  painter.strokePath(path, QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void strokeLine(QPainter& painter, QPointF from, QPointF to, const QColor& ink, double width) {
  QPainterPath path(from);
  path.lineTo(to);
  stroke(painter, path, ink, width);
}

void fill(QPainter& painter, const QPainterPath& path, const QColor& ink) { painter.fillPath(path, ink); }

void dot(QPainter& painter, QPointF centre, double radius, const QColor& ink) {
  fill(painter, circle(centre, radius), ink);
}

QPainterPath polyline(std::initializer_list<QPointF> points, bool closed) {
  QPainterPath path;
  for (const QPointF& point : points) {
    // Without this moveTo the path would start at the origin. An empty list gives an empty path.
    if (path.elementCount() == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  if (closed) path.closeSubpath();
  return path;
}

QPainterPath circle(QPointF centre, double radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

QPainterPath roundedRect(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

QPainterPath unite(const QPainterPath& first, const QPainterPath& second) {
  // Qt flattens curves to lines in path units before uniting, so a design unit is too coarse.
  constexpr double fine = 64;
  const QTransform up = QTransform::fromScale(fine, fine);
  const QPainterPath joined = up.map(first).united(up.map(second)).simplified();
  return QTransform::fromScale(1 / fine, 1 / fine).map(joined);
}

QPainterPath bust(QPointF head, double headRadius, double shoulderHalfWidth, double shoulderTop, double baseY) {
  QPainterPath path = circle(head, headRadius);
  // The dome is the upper half of an ellipse, so doubling the height puts its middle on baseY. A
  // top of 13 and a base of 20.5 give a height of 15.
  const double height = 2 * (baseY - shoulderTop);
  const QRectF dome(head.x() - shoulderHalfWidth, shoulderTop, 2 * shoulderHalfWidth, height);
  path.arcMoveTo(dome, 0);
  path.arcTo(dome, 0, 180);
  path.closeSubpath();
  return path;
}

}  // namespace zem::tools::assets
