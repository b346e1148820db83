#include "tools/assets/library_pictures.hpp"

#include "tools/assets/week_pictures.hpp"

#include <string>

namespace zem::tools::assets::library_pictures {

namespace {

constexpr double grid = 24;

// Two overlapping sheets: take a collection's item as one's own.
void copy(QPainter& painter, const QColor& ink) {
  stroke(painter, roundedRect({8.5, 8.5, 11.5, 12}, 2), ink, 1.8);
  stroke(painter, polyline({{15.5, 5.5}, {15.5, 4}, {4, 4}, {4, 16}, {5.5, 16}}), ink, 1.8);
}

// A box with its lid; an arrow goes into it (archive) or comes out of it (restore).
Drawing box(bool restoring) {
  return [restoring](QPainter& painter, const QColor& ink) {
    stroke(painter, roundedRect({3.5, 4, 17, 4.5}, 1), ink, 1.8);
    stroke(painter, polyline({{5, 8.5}, {5, 20}, {19, 20}, {19, 8.5}}), ink, 1.8);
    strokeLine(painter, {12, 11}, {12, 17.5}, ink, 1.8);
    if (restoring) {
      stroke(painter, polyline({{9.2, 13.6}, {12, 10.8}, {14.8, 13.6}}), ink, 1.8);
    } else {
      stroke(painter, polyline({{9.2, 14.8}, {12, 17.6}, {14.8, 14.8}}), ink, 1.8);
    }
  };
}

// One chevron, or a chevron against a bar for the first and last page; `left` points back.
Drawing pageArrow(bool left, bool toEnd) {
  return [left, toEnd](QPainter& painter, const QColor& ink) {
    const double s = left ? -1 : 1;
    const double tip = 12 + s * (toEnd ? 1.5 : 2.5);
    stroke(painter, polyline({{tip - s * 6, 6}, {tip, 12}, {tip - s * 6, 18}}), ink, 2.2);
    if (toEnd) strokeLine(painter, {tip + s * 3.5, 6}, {tip + s * 3.5, 18}, ink, 2.2);
  };
}

}  // namespace

std::vector<catalog::Asset> assets() {
  const std::string ui = "assets/domains/nutrition/images/ui/";
  return {
      {ui + "btn_copy.png", 72, grid, white, copy},
      {ui + "pic_addarch.png", 72, grid, white, box(false)},
      {ui + "pic_delarch.png", 72, grid, white, box(true)},
      {ui + "pic_l1.png", 72, grid, white, pageArrow(true, false)},
      {ui + "pic_l2.png", 72, grid, white, pageArrow(true, true)},
      {ui + "pic_r1.png", 72, grid, white, pageArrow(false, false)},
      {ui + "pic_r2.png", 72, grid, white, pageArrow(false, true)},
      {ui + "btn_exchange.png", 72, grid, white, week_pictures::exchange},
  };
}

}  // namespace zem::tools::assets::library_pictures
