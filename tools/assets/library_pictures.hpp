#pragma once
// The food library's row and pager glyphs: copy, archive, restore and the four page arrows, and
// the recipe editor's output-mass sync (24-unit grid, white, tinted by the app).
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::library_pictures {

std::vector<catalog::Asset> assets();

}  // namespace zem::tools::assets::library_pictures
