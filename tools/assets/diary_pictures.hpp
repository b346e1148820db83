#pragma once
// The diary of the day: its button glyphs (24-unit grid, white, tinted by the app), the untinted
// ring centres and lens, the welcome block's feature badges and hero backdrops.
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::diary_pictures {

std::vector<catalog::Asset> assets();

// A welcome feature badge: an accent disc with the glyph in white, drawn smaller on it.
Drawing badge(void (*glyph)(QPainter&, const QColor&));

}  // namespace zem::tools::assets::diary_pictures
