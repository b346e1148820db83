#pragma once
// Glyphs of the coach's routes, on a 24-unit grid.
#include "tools/assets/pen.hpp"

namespace zem::tools::assets::trainer_icons {

// The coach console: a whistle.
void console(QPainter& painter, const QColor& ink);
// What an athlete shares: a shield with a tick.
void permissions(QPainter& painter, const QColor& ink);

}  // namespace zem::tools::assets::trainer_icons
