#pragma once
// The food collections page: the card backdrop (drawn in colour; the app greys it for a
// collection not subscribed) and the glyphs of its buttons (24-unit grid, white, tinted by the app).
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::collection_pictures {

std::vector<catalog::Asset> assets();
// An open eye, 24-unit grid: what a collection holds, and the history's chart view.
void eye(QPainter& painter, const QColor& ink);

}  // namespace zem::tools::assets::collection_pictures
