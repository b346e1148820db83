#include "tools/assets/week_pictures.hpp"

#include <QLinearGradient>

#include <cmath>
#include <numbers>

#include "tools/assets/common_icons.hpp"
#include "tools/assets/diary_pictures.hpp"
#include "tools/assets/training_icons.hpp"

namespace zem::tools::assets::week_pictures {

namespace {

constexpr double grid = 24;
const QColor progressGreen{34, 160, 90}, elsewhereBlue{45, 110, 215}, steadyAmber{214, 150, 30},
    pendingGrey{138, 146, 156}, failedRed{201, 54, 54}, frostBlue{70, 150, 230};

// A disc in the colour with a white glyph on it: it reads on the light and the dark card alike.
Drawing disc(void (*glyph)(QPainter&)) {
  return [glyph](QPainter& painter, const QColor& ink) {
    fill(painter, circle({12, 12}, 11), ink);
    glyph(painter);
  };
}

void upArrow(QPainter& painter) {
  stroke(painter, polyline({{7, 12.5}, {12, 7.5}, {17, 12.5}}), white, 2.6);
  strokeLine(painter, {12, 8}, {12, 17.5}, white, 2.6);
}

void doubleUp(QPainter& painter) {
  stroke(painter, polyline({{7, 11}, {12, 6.5}, {17, 11}}), white, 2.4);
  stroke(painter, polyline({{7, 17}, {12, 12.5}, {17, 17}}), white, 2.4);
}

void tick(QPainter& painter) { stroke(painter, polyline({{6.8, 12.4}, {10.5, 16}, {17.4, 8.6}}), white, 2.6); }

void minus(QPainter& painter) { strokeLine(painter, {7, 12}, {17, 12}, white, 2.8); }

void downArrow(QPainter& painter) {
  stroke(painter, polyline({{7, 11.5}, {12, 16.5}, {17, 11.5}}), white, 2.6);
  strokeLine(painter, {12, 6.5}, {12, 16}, white, 2.6);
}

// Not done yet: an open ring with a dot, so it stays quiet beside the filled marks.
void open(QPainter& painter, const QColor& ink) {
  stroke(painter, circle({12, 12}, 9.5), ink, 2.4);
  dot(painter, {12, 12}, 2.2, ink);
}

// No target: a dashed ring.
void noTarget(QPainter& painter, const QColor& ink) {
  for (int i = 0; i < 8; ++i) {
    const double from = i * 45 + 8, to = from + 28;
    QPainterPath arc;
    arc.arcMoveTo(QRectF(2.5, 2.5, 19, 19), from);
    arc.arcTo(QRectF(2.5, 2.5, 19, 19), from, to - from);
    stroke(painter, arc, ink, 2.2);
  }
}

void snowflake(QPainter& painter, const QColor& ink) {
  for (int i = 0; i < 3; ++i) {
    painter.save();
    painter.translate(12, 12);
    painter.rotate(60 * i);
    strokeLine(painter, {0, -9.5}, {0, 9.5}, ink, 2);
    for (double end : {-1.0, 1.0}) {
      stroke(painter, polyline({{-3.2, end * 8.8}, {0, end * 5.6}, {3.2, end * 8.8}}), ink, 1.6);
    }
    painter.restore();
  }
}

// The merge summary's marks: a session appended (plus), the last one replaced (a turning arrow),
// already held (tick) and no results this week (dash, grey).
void plus(QPainter& painter) {
  strokeLine(painter, {7, 12}, {17, 12}, white, 2.8);
  strokeLine(painter, {12, 7}, {12, 17}, white, 2.8);
}

void turn(QPainter& painter) {
  QPainterPath arc;
  arc.arcMoveTo(QRectF(6.5, 6.5, 11, 11), 90);
  arc.arcTo(QRectF(6.5, 6.5, 11, 11), 90, 270);
  stroke(painter, arc, white, 2.4);
  stroke(painter, polyline({{9.2, 4.6}, {12.4, 6.5}, {10, 9.4}}), white, 2.2);
}

// A pale accent wash with a barbell drawn faintly where no text stands, so the welcome texts
// (dark on light, white with a shadow on dark) read over all of it.
Drawing hero(bool portrait) {
  return [portrait](QPainter& painter, const QColor& ink) {
    const double w = 100, h = portrait ? 100 / 1.5 : 100 / 4.45;
    QLinearGradient wash(QPointF(0, 0), QPointF(w, h));
    wash.setColorAt(0, QColor(236, 244, 246));
    wash.setColorAt(1, QColor(206, 228, 232));
    painter.fillRect(QRectF(0, 0, w, h), wash);
    QColor faint = ink;
    faint.setAlphaF(0.14);
    const QPointF centre = portrait ? QPointF(80, 18) : QPointF(88, 11);
    const double s = portrait ? 1.0 : 0.55;
    painter.save();
    painter.translate(centre);
    painter.rotate(-18);
    painter.scale(s, s);
    strokeLine(painter, {-17, 0}, {17, 0}, faint, 1.6);
    for (double side : {-1.0, 1.0}) {
      fill(painter, roundedRect({side * 12 - 1.6, -7, 3.2, 14}, 0.8), faint);
      fill(painter, roundedRect({side * 15 - 1.2, -5, 2.4, 10}, 0.6), faint);
    }
    painter.restore();
    for (int i = 0; i < 7; ++i) dot(painter, {w * (0.55 + 0.06 * i), h - 2 - (i % 3) * 1.2}, 0.7 + (i % 2) * 0.3, faint);
  };
}

}  // namespace

// The plan's changes swapped into the week; also the recipe's output mass taken from its input.
void exchange(QPainter& painter, const QColor& ink) {
  stroke(painter, polyline({{4.5, 9}, {18, 9}}), ink, 2);
  stroke(painter, polyline({{14.5, 5.5}, {18.5, 9}, {14.5, 12.5}}), ink, 2);
  stroke(painter, polyline({{19.5, 15}, {6, 15}}), ink, 2);
  stroke(painter, polyline({{9.5, 11.5}, {5.5, 15}, {9.5, 18.5}}), ink, 2);
}

std::vector<catalog::Asset> assets() {
  const std::string status = "assets/common/images/ui/";
  const std::string ui = "assets/domains/training/images/ui/";
  const std::string welcome = "assets/domains/training/images/welcome/";
  return {
      {status + "st_1.png", 60, grid, pendingGrey, open},
      {status + "st_2.png", 60, grid, progressGreen, disc(upArrow)},
      {status + "st_3.png", 60, grid, elsewhereBlue, disc(doubleUp)},
      {status + "st_4.png", 60, grid, steadyAmber, disc(tick)},
      {status + "st_5.png", 60, grid, pendingGrey, disc(minus)},
      {status + "st_6.png", 60, grid, failedRed, disc(downArrow)},
      {status + "st_7.png", 60, grid, pendingGrey, noTarget},
      {ui + "snowflake_on.png", 60, grid, frostBlue, snowflake},
      {ui + "snowflake_off.png", 60, grid, pendingGrey, snowflake},
      {ui + "pic_new.png", 60, grid, progressGreen, disc(plus)},
      {ui + "pic_update.png", 60, grid, elsewhereBlue, disc(turn)},
      {ui + "pic_old.png", 60, grid, steadyAmber, disc(tick)},
      {ui + "pic_update_off.png", 60, grid, pendingGrey, disc(minus)},
      {ui + "btn_exchange.png", 72, grid, white, exchange},
      {ui + "btn_edit.png", 60, grid, white, common_icons::edit},
      {welcome + "training_feature_1.png", 102, grid, accent, diary_pictures::badge(training_icons::plans)},
      {welcome + "training_feature_2.png", 102, grid, accent, diary_pictures::badge(training_icons::weights)},
      {welcome + "training_feature_3.png", 102, grid, accent, diary_pictures::badge(training_icons::week)},
      {welcome + "training_hero_portrait.png", 1080, 100, accent, hero(true), 100 / 1.5},
      {welcome + "training_hero_landscape.png", 2160, 100, accent, hero(false), 100 / 4.45},
  };
}

}  // namespace zem::tools::assets::week_pictures
