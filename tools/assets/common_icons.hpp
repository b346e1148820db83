#pragma once
// Glyphs shared by every edition, on a 24-unit grid.
#include "tools/assets/pen.hpp"

namespace zem::tools::assets::common_icons {

void menu(QPainter& painter, const QColor& ink);
void save(QPainter& painter, const QColor& ink);
// A ring of ticks fading round the circle; it reads as motion when the app turns it.
void loading(QPainter& painter, const QColor& ink);
// A rounded warning triangle with an exclamation mark; the load error shows it untinted.
void warning(QPainter& painter, const QColor& ink);
void members(QPainter& painter, const QColor& ink);
void communication(QPainter& painter, const QColor& ink);
void profile(QPainter& painter, const QColor& ink);
void settings(QPainter& painter, const QColor& ink);
// The stand-in photo: it fills the avatar's circle, so it covers the whole square.
void noAvatar(QPainter& painter, const QColor& ink);
// Order arrows: one step up or down, and round to the other end (the first route moved up goes
// last, the last moved down goes first).
void up(QPainter& painter, const QColor& ink);
void down(QPainter& painter, const QColor& ink);
void toEnd(QPainter& painter, const QColor& ink);
void toBegin(QPainter& painter, const QColor& ink);

// The profile page's edit pencil and logout sign; the app tints both.
void edit(QPainter& painter, const QColor& ink);
void logoff(QPainter& painter, const QColor& ink);
// A badge's check mark: a tick on a disc of the ink, ringed white so it stands on any badge.
void checkMark(QPainter& painter, const QColor& ink);

}  // namespace zem::tools::assets::common_icons
