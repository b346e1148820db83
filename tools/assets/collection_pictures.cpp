#include "tools/assets/collection_pictures.hpp"

#include <QLinearGradient>
#include <QRadialGradient>

#include <string>
#include <tuple>

namespace zem::tools::assets::collection_pictures {

namespace {

constexpr double grid = 24;
// The card is three times as wide as high; the app stretches it to each card.
constexpr double cardGridWidth = 300, cardGridHeight = 100;

}  // namespace

void eye(QPainter& painter, const QColor& ink) {
  QPainterPath lid({2.5, 12});
  lid.quadTo(12, 2.5, 21.5, 12);
  lid.quadTo(12, 21.5, 2.5, 12);
  stroke(painter, lid, ink, 1.8);
  stroke(painter, circle({12, 12}, 3.4), ink, 1.8);
  dot(painter, {12, 12}, 1.2, ink);
}

namespace {

// A bookmark with a plus or a minus on it.
Drawing bookmark(bool adding) {
  return [adding](QPainter& painter, const QColor& ink) {
    stroke(painter, polyline({{6, 3.5}, {18, 3.5}, {18, 20.5}, {12, 16}, {6, 20.5}}, true), ink, 1.8);
    strokeLine(painter, {9, 10}, {15, 10}, ink, 1.8);
    if (adding) strokeLine(painter, {12, 7}, {12, 13}, ink, 1.8);
  };
}

// A recipe card under a magnifier: the read-only view of a recipe.
void recipeView(QPainter& painter, const QColor& ink) {
  stroke(painter, roundedRect({3.5, 3.5, 12, 15}, 2), ink, 1.8);
  for (double y : {8.0, 11.5}) strokeLine(painter, {6.5, y}, {12.5, y}, ink, 1.6);
  stroke(painter, circle({15.5, 15.5}, 3.6), ink, 1.8);
  strokeLine(painter, {18.2, 18.2}, {21, 21}, ink, 2);
}

// A light backdrop that black titles read on: a warm wash with a few produce shapes near the
// edges, the middle kept calm for the texts.
void cardBackdrop(QPainter& painter, const QColor&) {
  QLinearGradient wash(0, 0, cardGridWidth, cardGridHeight);
  wash.setColorAt(0, QColor(255, 236, 204));
  wash.setColorAt(0.55, QColor(236, 247, 222));
  wash.setColorAt(1, QColor(214, 238, 246));
  painter.fillRect(QRectF(0, 0, cardGridWidth, cardGridHeight), wash);

  auto soft = [&](QPointF centre, double radius, QColor color) {
    QRadialGradient glow(centre, radius);
    QColor edge = color;
    edge.setAlpha(0);
    glow.setColorAt(0, color);
    glow.setColorAt(0.7, color);
    glow.setColorAt(1, edge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);
  };
  for (auto [x, y, r, color] : {std::tuple{18.0, 20.0, 22.0, QColor(255, 170, 120, 150)},
                                std::tuple{40.0, 88.0, 16.0, QColor(240, 120, 120, 120)},
                                std::tuple{272.0, 16.0, 20.0, QColor(150, 205, 120, 150)},
                                std::tuple{292.0, 70.0, 24.0, QColor(255, 210, 110, 140)},
                                std::tuple{250.0, 96.0, 14.0, QColor(130, 190, 230, 130)}}) {
    soft({x, y}, r, color);
  }
  // A leaf beside each cluster.
  for (auto [x, y, flip] : {std::tuple{44.0, 26.0, 1.0}, std::tuple{262.0, 44.0, -1.0}}) {
    QPainterPath leaf({x, y});
    leaf.quadTo(x + flip * 14, y - 12, x + flip * 22, y + 2);
    leaf.quadTo(x + flip * 10, y + 12, x, y);
    fill(painter, leaf, QColor(96, 168, 88, 120));
  }
  QPen rim(QColor(255, 255, 255, 170), 1.2);
  painter.setPen(rim);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(0.6, 0.6, cardGridWidth - 1.2, cardGridHeight - 1.2), 6, 6);
}

}  // namespace

std::vector<catalog::Asset> assets() {
  const std::string ui = "assets/domains/nutrition/images/ui/";
  return {
      {ui + "btn_view2.png", 72, grid, white, eye},
      {ui + "btn_subscribe.png", 72, grid, white, bookmark(true)},
      {ui + "btn_unsubscribe.png", 72, grid, white, bookmark(false)},
      {ui + "btn_view.png", 72, grid, white, recipeView},
      {ui + "bg_collect.png", 960, cardGridWidth, white, cardBackdrop, cardGridHeight},
  };
}

}  // namespace zem::tools::assets::collection_pictures
