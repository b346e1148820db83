#pragma once
// The diary of the day: its button glyphs (24-unit grid, white, tinted by the app), the untinted
// ring centres and lens, the welcome block's feature badges and hero backdrops.
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::diary_pictures {

std::vector<catalog::Asset> assets();

}  // namespace zem::tools::assets::diary_pictures
