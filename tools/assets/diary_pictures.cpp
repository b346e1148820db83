#include "tools/assets/diary_pictures.hpp"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "tools/assets/common_icons.hpp"
#include "tools/assets/nutrition_icons.hpp"

namespace zem::tools::assets::diary_pictures {

namespace {

constexpr double grid = 24;
// The ring centres are shown untinted on both palettes: a calm slate that reads on white and on
// the dark surface alike.
const QColor slate{112, 124, 138};

void qr(QPainter& painter, const QColor& ink) {
  for (QPointF corner : {QPointF(3.5, 3.5), QPointF(13.5, 3.5), QPointF(3.5, 13.5)}) {
    stroke(painter, roundedRect({corner.x(), corner.y(), 7, 7}, 1.5), ink, 1.8);
    fill(painter, roundedRect({corner.x() + 2.3, corner.y() + 2.3, 2.4, 2.4}, 0.5), ink);
  }
  for (QPointF module : {QPointF(14, 14), QPointF(18.5, 14), QPointF(16.2, 16.2), QPointF(14, 18.5), QPointF(18.5, 18.5)})
    fill(painter, roundedRect({module.x() - 0.5, module.y() - 0.5, 2.6, 2.6}, 0.5), ink);
}

void scanner(QPainter& painter, const QColor& ink) {
  // Viewfinder corners around a product code.
  for (auto [x, y, dx, dy] : {std::tuple{3.5, 3.5, 1, 1}, std::tuple{20.5, 3.5, -1, 1}, std::tuple{3.5, 20.5, 1, -1},
                              std::tuple{20.5, 20.5, -1, -1}})
    stroke(painter, polyline({{x, y + dy * 4.5}, {x, y}, {x + dx * 4.5, y}}), ink, 1.8);
  for (auto [x, w] : {std::pair{7.5, 1.4}, std::pair{10.2, 0.8}, std::pair{12.4, 1.8}, std::pair{15.2, 0.8}, std::pair{16.9, 1.4}})
    fill(painter, roundedRect({x - w / 2, 8, w, 8}, 0.3), ink);
}

void add(QPainter& painter, const QColor& ink) {
  strokeLine(painter, {12, 5}, {12, 19}, ink, 2.2);
  strokeLine(painter, {5, 12}, {19, 12}, ink, 2.2);
}

void edit(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{15.5, 4.5}, {19.5, 8.5}, {9, 19}, {4.5, 19.5}, {5, 15}}, true), ink, 1.8);
  strokeLine(painter, {13, 7}, {17, 11}, ink, 1.8);
}

void clean(QPainter& painter, const QColor& ink) {
  strokeLine(painter, {4, 6.5}, {20, 6.5}, ink, 1.8);
  stroke(painter, polyline({{9.5, 6.5}, {9.5, 4}, {14.5, 4}, {14.5, 6.5}}), ink, 1.8);
  stroke(painter, polyline({{6, 6.5}, {7, 20}, {17, 20}, {18, 6.5}}), ink, 1.8);
  for (double x : {10.2, 13.8}) strokeLine(painter, {x, 10}, {x, 16.5}, ink, 1.6);
}

// A weight: a rounded trapezoid under its loop.
void mass(QPainter& painter, const QColor& ink) {
  stroke(painter, circle({12, 6.5}, 2.6), ink, 1.8);
  QPainterPath body({7.5, 9.5});
  body.lineTo(16.5, 9.5);
  body.lineTo(19.5, 19.5);
  body.quadTo(19.8, 20.5, 18.8, 20.5);
  body.lineTo(5.2, 20.5);
  body.quadTo(4.2, 20.5, 4.5, 19.5);
  body.closeSubpath();
  stroke(painter, body, ink, 1.8);
}

void flame(QPainter& painter, const QColor& ink) {
  QPainterPath outer({12, 3});
  outer.cubicTo(13, 7.5, 18.5, 9.5, 18.5, 14.5);
  outer.cubicTo(18.5, 18.5, 15.5, 21, 12, 21);
  outer.cubicTo(8.5, 21, 5.5, 18.5, 5.5, 14.5);
  outer.cubicTo(5.5, 11.5, 7.5, 9.5, 8.5, 8);
  outer.cubicTo(9, 10, 10, 11, 11, 11.2);
  outer.cubicTo(11, 8, 10.5, 5.5, 12, 3);
  stroke(painter, outer, ink, 1.8);
  QPainterPath inner({12, 13});
  inner.cubicTo(13, 15, 14.8, 15.8, 14.8, 17.6);
  inner.cubicTo(14.8, 19, 13.5, 19.8, 12, 19.8);
  inner.cubicTo(10.5, 19.8, 9.2, 19, 9.2, 17.6);
  inner.cubicTo(9.2, 15.8, 11, 15, 12, 13);
  fill(painter, inner, ink);
}

// A glass sheen laid over a ring: a soft highlight in the upper left, a faint rim, clear elsewhere.
void lens(QPainter& painter, const QColor& ink) {
  QRadialGradient sheen(QPointF(8.5, 7), 11);
  QColor bright = ink, clear = ink;
  bright.setAlphaF(0.42);
  clear.setAlphaF(0);
  sheen.setColorAt(0, bright);
  sheen.setColorAt(1, clear);
  QPainterPath glass = circle({12, 12}, 11.6);
  painter.fillPath(glass, sheen);
  QColor rim = ink;
  rim.setAlphaF(0.25);
  stroke(painter, circle({12, 12}, 11.3), rim, 0.5);
}

// A pale backdrop of the accent with a plate and leaves drawn faintly at the edges, so the text of
// the welcome block (dark on light, white with a shadow on dark) stays legible over any of it.
Drawing hero(bool portrait) {
  return [portrait](QPainter& painter, const QColor& ink) {
    // Drawn for the block at 360 and 780 wide; the corners follow the block's rounding of 12.
    const double across = portrait ? 336 : 756;
    const double w = 100, h = 100 * (portrait ? 300 : 176) / across;
    const double corner = 100 * 12 / across;
    painter.setClipPath(roundedRect({0, 0, w, h}, corner));
    QLinearGradient wash(QPointF(0, 0), QPointF(w, h));
    wash.setColorAt(0, QColor(236, 246, 241));
    wash.setColorAt(1, QColor(210, 234, 223));
    painter.fillRect(QRectF(0, 0, w, h), wash);
    QColor line = ink;
    line.setAlphaF(0.16);
    QColor leafInk = ink;
    leafInk.setAlphaF(0.12);
    const QPointF plate = portrait ? QPointF(84, 30) : QPointF(90, 12);
    const double r = portrait ? 20 : 9;
    stroke(painter, circle(plate, r), line, r * 0.08);
    stroke(painter, circle(plate, r * 0.7), line, r * 0.05);
    for (int i = 0; i < 3; ++i) {
      QTransform turn;
      turn.translate(plate.x(), plate.y());
      turn.rotate(200 + 40 * i);
      QPainterPath leaf({r * 1.05, 0});
      leaf.cubicTo(r * 1.3, -r * 0.35, r * 1.75, -r * 0.3, r * 2.0, 0);
      leaf.cubicTo(r * 1.75, r * 0.3, r * 1.3, r * 0.35, r * 1.05, 0);
      painter.fillPath(turn.map(leaf), leafInk);
    }
    // Soft dots scattered along the bottom edge, where the feature lines stand.
    for (int i = 0; i < 7; ++i) dot(painter, {w * (0.55 + 0.07 * i), h - 3 - (i % 3) * 1.5}, 0.9 + (i % 2) * 0.4, leafInk);
  };
}

}  // namespace

// The welcome features sit on the hero picture under contrast text: an accent badge with a white
// glyph reads on any part of it.
Drawing badge(void (*glyph)(QPainter&, const QColor&)) {
  return [glyph](QPainter& painter, const QColor& ink) {
    fill(painter, circle({12, 12}, 12), ink);
    painter.save();
    painter.translate(12, 12);
    painter.scale(0.62, 0.62);
    painter.translate(-12, -12);
    glyph(painter, white);
    painter.restore();
  };
}

std::vector<catalog::Asset> assets() {
  const std::string common = "assets/common/images/ui/";
  const std::string ui = "assets/domains/nutrition/images/ui/";
  const std::string welcome = "assets/domains/nutrition/images/welcome/";
  return {
      {common + "btn_qr.png", 72, grid, white, qr},
      {common + "btn_scanner.png", 72, grid, white, scanner},
      {ui + "btn_add.png", 72, grid, white, add},
      {ui + "btn_edit.png", 72, grid, white, edit},
      {ui + "btn_clean.png", 72, grid, white, clean},
      {ui + "pic_save.png", 72, grid, white, common_icons::save},
      {ui + "pic_mass.png", 144, grid, slate, mass},
      {ui + "pic_kcal.png", 144, grid, slate, flame},
      // Laid over rings up to about 160 across.
      {common + "lens.png", 480, grid, white, lens},
      {welcome + "nutrition_feature_1.png", 102, grid, accent, badge(scanner)},
      {welcome + "nutrition_feature_2.png", 102, grid, accent, badge(nutrition_icons::foods)},
      {welcome + "nutrition_feature_3.png", 102, grid, accent, badge(nutrition_icons::balance)},
      {welcome + "nutrition_hero_portrait.png", 1008, 100, accent, hero(true), 100.0 * 900 / 1008},
      {welcome + "nutrition_hero_landscape.png", 2268, 100, accent, hero(false), 100.0 * 528 / 2268},
  };
}

}  // namespace zem::tools::assets::diary_pictures
