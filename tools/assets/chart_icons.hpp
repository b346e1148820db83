#pragma once
// The pictures of the six training chart kinds on the chart tabs, on a 24-unit grid. The tabs
// show them untinted, so they are drawn in one colour that reads on both palettes.
#include "tools/assets/pen.hpp"

namespace zem::tools::assets::chart_icons {

inline const QColor chartInk{40, 110, 210};

void muscleGroups(QPainter& painter, const QColor& ink);    // grouped bars
void singleMuscle(QPainter& painter, const QColor& ink);    // a muscle belly between two tendons
void tensionIndex(QPainter& painter, const QColor& ink);    // a bolt
void oneRepMaximum(QPainter& painter, const QColor& ink);   // a barbell under a rising arrow
void wave(QPainter& painter, const QColor& ink);            // a wave over its base line
void progressWindow(QPainter& painter, const QColor& ink);  // a band with a line rising through it

}  // namespace zem::tools::assets::chart_icons
