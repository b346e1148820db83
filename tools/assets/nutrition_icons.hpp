#pragma once
// Glyphs of the nutrition routes, on a 24-unit grid.
#include "tools/assets/pen.hpp"

namespace zem::tools::assets::nutrition_icons {

void diary(QPainter& painter, const QColor& ink);
void foods(QPainter& painter, const QColor& ink);
void collections(QPainter& painter, const QColor& ink);
void settings(QPainter& painter, const QColor& ink);
void history(QPainter& painter, const QColor& ink);
void balance(QPainter& painter, const QColor& ink);

}  // namespace zem::tools::assets::nutrition_icons
