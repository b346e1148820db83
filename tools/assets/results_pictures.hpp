#pragma once
// The strength results tabs, white glyphs the app tints: the user's own results (a person beside
// rising bars), the 1RM rating (a barbell over a podium) and the weight rating (a kettlebell
// over a podium).
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::results_pictures {

std::vector<catalog::Asset> assets();

}  // namespace zem::tools::assets::results_pictures
