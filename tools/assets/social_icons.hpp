#pragma once
// Glyphs of the social hub and the members table's invitation actions, on a 24-unit grid.
#include "tools/assets/pen.hpp"

namespace zem::tools::assets::social_icons {

void floatingChat(QPainter& painter, const QColor& ink);  // the hub's floating button
void chat(QPainter& painter, const QColor& ink);
void friends(QPainter& painter, const QColor& ink);
void news(QPainter& painter, const QColor& ink);
void feedback(QPainter& painter, const QColor& ink);
void send(QPainter& painter, const QColor& ink);
void attach(QPainter& painter, const QColor& ink);
void remove(QPainter& painter, const QColor& ink);
void dumbbell(QPainter& painter, const QColor& ink);
// The members table's action icons: a person with a mark (plus, tick, cross) or a whistle.
void personPlus(QPainter& painter, const QColor& ink);
void personTick(QPainter& painter, const QColor& ink);
void personCross(QPainter& painter, const QColor& ink);
void coachAsk(QPainter& painter, const QColor& ink);

}  // namespace zem::tools::assets::social_icons
