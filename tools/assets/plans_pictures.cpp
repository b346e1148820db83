/*
 * Lists the pictures of the plans pages and draws those that belong to them alone, taking save,
 * remove, up and down from the shared icon sets. assets() ties a path to an ink and a drawing
 * function; the local functions draw in whatever ink they receive, so the table decides the
 * colour.
 */
#include "tools/assets/plans_pictures.hpp"

#include "tools/assets/common_icons.hpp"
#include "tools/assets/social_icons.hpp"

namespace zem::tools::assets::plans_pictures {

namespace {

constexpr double grid = 24;

// A clipboard with a tick: the plan in use.
void currentPlan(QPainter& painter, const QColor& ink) {
  stroke(painter, roundedRect({5, 4.5, 14, 17}, 2), ink);
  // The clip is centred on x = 12 and straddles the board's top edge at 4.5, reaching from 2.5 to
  // 6.5.
  fill(painter, roundedRect({9, 2.5, 6, 4}, 1), ink);
  stroke(painter, polyline({{8.5, 13.5}, {11, 16}, {15.5, 10.5}}), ink);
}

// Two cards stacked: templates to choose from.
void templates(QPainter& painter, const QColor& ink) {
  stroke(painter, roundedRect({8, 3.5, 12, 14}, 2), ink);
  stroke(painter, roundedRect({4, 7, 12, 14}, 2), ink);
  strokeLine(painter, {7, 12}, {13, 12}, ink, 1.6);
  strokeLine(painter, {7, 16}, {11.5, 16}, ink, 1.6);
}

// A four-pointed spark with a small one beside it.
void smart(QPainter& painter, const QColor& ink) {
  // Points alternate between tips 8 from the centre (10, 11) and waists 2 off it on both axes; the
  // order round the star matters, or its edges would cross. The small spark is the same shape at
  // half size around (18, 18).
  fill(painter, polyline({{10, 3}, {12, 9}, {18, 11}, {12, 13}, {10, 19}, {8, 13}, {2, 11}, {8, 9}}, true), ink);
  fill(painter, polyline({{18, 14}, {19, 17}, {22, 18}, {19, 19}, {18, 22}, {17, 19}, {14, 18}, {17, 17}}, true), ink);
}

// Arrows to all four sides: move to another place.
void move(QPainter& painter, const QColor& ink) {
  strokeLine(painter, {12, 3.5}, {12, 20.5}, ink);
  strokeLine(painter, {3.5, 12}, {20.5, 12}, ink);
  stroke(painter, polyline({{9, 6.5}, {12, 3.5}, {15, 6.5}}), ink);
  stroke(painter, polyline({{9, 17.5}, {12, 20.5}, {15, 17.5}}), ink);
  stroke(painter, polyline({{6.5, 9}, {3.5, 12}, {6.5, 15}}), ink);
  stroke(painter, polyline({{17.5, 9}, {20.5, 12}, {17.5, 15}}), ink);
}

void add(QPainter& painter, const QColor& ink) {
  strokeLine(painter, {12, 5}, {12, 19}, ink, 2.6);
  strokeLine(painter, {5, 12}, {19, 12}, ink, 2.6);
}

// Two chain links.
void link(QPainter& painter, const QColor& ink) {
  // Saved and restored so that the turn does not leak into whatever the caller draws next. The
  // translation comes first, which makes the rotation pivot on the grid's centre and not on its
  // corner.
  painter.save();
  painter.translate(12, 12);
  painter.rotate(-45);
  stroke(painter, roundedRect({-10, -3.5, 11, 7}, 3.5), ink);
  // The links span -10 to 1 and -1 to 10, so they interlock over 2 units. A radius of half the
  // height makes their ends semicircles.
  stroke(painter, roundedRect({-1, -3.5, 11, 7}, 3.5), ink);
  painter.restore();
}

}  // namespace

std::vector<catalog::Asset> assets() {
  const std::string ui = "assets/domains/training/images/ui/";
  const QColor smartGold(214, 150, 30);
  return {
      {ui + "tab_plancur.png", 72, grid, white, currentPlan},
      {ui + "tab_plantmp.png", 72, grid, white, templates},
      // The smart tab is shown untinted on both palettes.
      {ui + "tab_smart.png", 72, grid, smartGold, smart},
      {ui + "cb_move.png", 72, grid, white, move},
      {ui + "btn_add.png", 72, grid, white, add},
      {ui + "btn_link.png", 72, grid, white, link},
      {ui + "pic_save.png", 72, grid, white, common_icons::save},
      {ui + "btn_delete.png", 72, grid, white, social_icons::remove},
      {ui + "cb_up.png", 72, grid, white, common_icons::up},
      {ui + "cb_down.png", 72, grid, white, common_icons::down},
  };
}

}  // namespace zem::tools::assets::plans_pictures
