#pragma once
// The rest timer's glyphs and its key face, on a 24-unit grid. The app draws each as a silhouette
// in one tint, so only their alpha matters.
#include "tools/assets/pen.hpp"

namespace zem::tools::assets::rest_timer_pictures {

void stopwatch(QPainter& painter, const QColor& ink);
void pause(QPainter& painter, const QColor& ink);
void play(QPainter& painter, const QColor& ink);
void stop(QPainter& painter, const QColor& ink);
void cancel(QPainter& painter, const QColor& ink);
// An outline ring with a fainter inner ring: the key's label is drawn over it in the same tint.
void keyFace(QPainter& painter, const QColor& ink);

}  // namespace zem::tools::assets::rest_timer_pictures
