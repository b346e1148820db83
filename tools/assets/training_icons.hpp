#pragma once
// Glyphs of the training routes, on a 24-unit grid.
#include "tools/assets/pen.hpp"

namespace zem::tools::assets::training_icons {

void week(QPainter& painter, const QColor& ink);
// The week's own tab: this week's row of the calendar.
void currentWeek(QPainter& painter, const QColor& ink);
void plans(QPainter& painter, const QColor& ink);
void exercises(QPainter& painter, const QColor& ink);
void weights(QPainter& painter, const QColor& ink);
void results(QPainter& painter, const QColor& ink);
void graphs(QPainter& painter, const QColor& ink);

}  // namespace zem::tools::assets::training_icons
