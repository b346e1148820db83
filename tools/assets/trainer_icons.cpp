#include "tools/assets/trainer_icons.hpp"

namespace zem::tools::assets::trainer_icons {

void console(QPainter& painter, const QColor& ink) {
  stroke(painter, unite(circle({10, 14}, 6), polyline({{10, 8}, {20.5, 8}, {20.5, 12}, {14, 12}, {10, 14}}, true)), ink);
  dot(painter, {10, 14}, 2, ink);
  stroke(painter, circle({5, 6}, 1.8), ink, 1.6);
}

}  // namespace zem::tools::assets::trainer_icons
