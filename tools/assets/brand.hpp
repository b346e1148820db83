#pragma once
// The product mark, on a 100-unit grid: a rounded badge in the accent colour carrying a "Z"
// whose crossbar is a barbell.
#include "tools/assets/pen.hpp"

namespace zem::tools::assets::brand {

// The letter in white on the badge; the logo is shown untinted.
void logo(QPainter& painter, const QColor& ink);
// The letter cut out of the badge: the launch screen tints the picture grey in the dark palette,
// and a cut-out survives that tint where a white letter would vanish into the badge.
void launch(QPainter& painter, const QColor& ink);

// The editions' own marks on the about page, shown untinted: the trainer app carries the
// product mark, the nutrition app an apple, the training app a dumbbell.
void trainerApp(QPainter& painter, const QColor& ink);
void nutritionApp(QPainter& painter, const QColor& ink);
void trainingApp(QPainter& painter, const QColor& ink);

}  // namespace zem::tools::assets::brand
