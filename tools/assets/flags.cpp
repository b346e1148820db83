/*
 * Paints simplified national flags and lists them by language code. Plain striped flags come from
 * rows and columns, which return a drawing for a list of colours; the others have a function each
 * that layers boxes, discs and lines from the ground up. The ink argument is ignored throughout,
 * since a flag brings its own colours. The list is built on the first call of all and shared from
 * then on.
 */
#include "tools/assets/flags.hpp"

#include <cmath>
#include <numbers>

namespace zem::tools::assets::flags {

namespace {

constexpr double W = gridWidth, H = gridHeight;

void box(QPainter& painter, double x, double y, double w, double h, const QColor& colour) {
  painter.fillRect(QRectF(x, y, w, h), colour);
}

// Equal bands from top to bottom, or from left to right.
Drawing rows(std::vector<QColor> colours) {
  // The colours are captured by value because the drawing runs after rows has returned and its
  // parameter is gone.
  return [colours](QPainter& painter, const QColor&) {
    const double h = H / static_cast<double>(colours.size());
    // Three colours give bands 6.67 high. The extra 0.01 overlaps the next band, so that rounding
    // leaves no hairline between them; the next band then paints over the overlap.
    for (std::size_t i = 0; i < colours.size(); ++i) box(painter, 0, h * static_cast<double>(i), W, h + 0.01, colours[i]);
  };
}
Drawing columns(std::vector<QColor> colours) {
  return [colours](QPainter& painter, const QColor&) {
    const double w = W / static_cast<double>(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) box(painter, w * static_cast<double>(i), 0, w + 0.01, H, colours[i]);
  };
}

// Ten points alternate between the outer and the inner radius, 36 degrees apart. The turn is in
// radians, clockwise, and 0 puts the first tip straight up.
QPainterPath star(QPointF centre, double outer, double inner, double turn) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const double angle = turn + std::numbers::pi * i / 5;
    const double r = i % 2 == 0 ? outer : inner;
    const QPointF point = centre + QPointF(std::sin(angle) * r, -std::cos(angle) * r);
    if (i == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  path.closeSubpath();
  return path;
}

const QColor white{255, 255, 255}, red{206, 17, 38}, navy{1, 33, 105};

void english(QPainter& painter, const QColor&) {
  box(painter, 0, 0, W, H, navy);
  // The wide white diagonals go down first and the narrow red ones over them, which leaves white
  // edges.
  for (double width : {4.0, 1.4}) {
    const QColor ink = width > 2 ? white : red;
    painter.setPen(QPen(ink, width));
    painter.drawLine(QPointF(0, 0), QPointF(W, H));
    painter.drawLine(QPointF(W, 0), QPointF(0, H));
  }
  // The upright cross has to follow the diagonals to cover their crossing. Its white bar spans y =
  // 7 to 13 and the red one 8.2 to 11.8, leaving a border of 1.2 on either side.
  box(painter, 0, 7, W, 6, white);
  box(painter, 12, 0, 6, H, white);
  box(painter, 0, 8.2, W, 3.6, red);
  box(painter, 13.2, 0, 3.6, H, red);
}

void georgian(QPainter& painter, const QColor&) {
  box(painter, 0, 0, W, H, white);
  box(painter, 0, 8.3, W, 3.4, red);
  box(painter, 13.3, 0, 3.4, H, red);
  // The centres are about the middles of the four white fields: a field is 13.3 by 8.3, so the
  // first lies near (6.65, 4.15).
  for (QPointF centre : {QPointF(6.6, 4.2), QPointF(23.4, 4.2), QPointF(6.6, 15.8), QPointF(23.4, 15.8)}) {
    box(painter, centre.x() - 2, centre.y() - 0.6, 4, 1.2, red);
    box(painter, centre.x() - 0.6, centre.y() - 2, 1.2, 4, red);
  }
}

void belarusian(QPainter& painter, const QColor&) {
  box(painter, 0, 0, W, H * 2 / 3, QColor(200, 49, 62));
  box(painter, 0, H * 2 / 3, W, H / 3, QColor(75, 160, 80));
  box(painter, 0, 0, 4, H, white);
  // The ornament, reduced to a column of red diamonds.
  for (double y = 2; y < H; y += 4) {
    // The rows fall at y = 2, 6, 10, 14 and 18. Each diamond reaches 1.6 up and down, which leaves
    // 0.8 between neighbours.
    fill(painter, polyline({{2, y - 1.6}, {3.4, y}, {2, y + 1.6}, {0.6, y}}, true), QColor(200, 49, 62));
  }
}

void spanish(QPainter& painter, const QColor&) {
  box(painter, 0, 0, W, H, QColor(170, 21, 27));
  box(painter, 0, H / 4, W, H / 2, QColor(241, 191, 0));
}

void portuguese(QPainter& painter, const QColor&) {
  box(painter, 0, 0, W * 2 / 5, H, QColor(0, 102, 0));
  box(painter, W * 2 / 5, 0, W * 3 / 5, H, QColor(255, 0, 0));
  painter.setPen(QPen(QColor(255, 204, 0), 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(W * 2 / 5, H / 2), 4, 4);
  box(painter, W * 2 / 5 - 1.8, H / 2 - 2.2, 3.6, 4.4, white);
  box(painter, W * 2 / 5 - 1.8, H / 2 - 2.2, 3.6, 1.4, red);
}

void turkish(QPainter& painter, const QColor&) {
  const QColor ground(227, 10, 23);
  box(painter, 0, 0, W, H, ground);
  fill(painter, circle({11, 10}, 5), white);
  // A disc in the ground colour cuts the crescent out of the white one. It reaches x = 16.3, past
  // the white edge at 16, so the crescent opens to the right.
  fill(painter, circle({12.3, 10}, 4), ground);
  // The quarter turn back points the first tip left, at x = 15.5, into the crescent's opening.
  fill(painter, star({18, 10}, 2.5, 1, -std::numbers::pi / 2), white);
}

std::vector<Flag> build() {
  return {
      {"en", english},
      {"ru", rows({white, QColor(0, 57, 166), QColor(213, 43, 30)})},
      {"de", rows({QColor(0, 0, 0), QColor(221, 0, 0), QColor(255, 206, 0)})},
      {"ka", georgian},
      {"uk", rows({QColor(0, 87, 183), QColor(255, 215, 0)})},
      {"be", belarusian},
      {"es", spanish},
      {"pt", portuguese},
      {"fr", columns({QColor(0, 35, 149), white, QColor(237, 41, 57)})},
      {"tr", turkish},
      {"it", columns({QColor(0, 146, 70), QColor(241, 242, 241), QColor(206, 43, 55)})},
      {"pl", rows({white, QColor(220, 20, 60)})},
      {"ro", columns({QColor(0, 43, 127), QColor(252, 209, 22), QColor(206, 17, 38)})},
  };
}

}  // namespace

const std::vector<Flag>& all() {
  // The list lives until the program ends, so callers may keep the reference.
  static const std::vector<Flag> list = build();
  return list;
}

}  // namespace zem::tools::assets::flags
