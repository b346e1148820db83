#pragma once
// The exercise list: the favourite star (gold when set, grey when not, both shown untinted), the
// muscle-map button and the small muscle-group pictures, all shown untinted, and the white glyphs
// of the exercise groups that the filter dialog and the header tint.
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::exercise_pictures {

std::vector<catalog::Asset> assets();

}  // namespace zem::tools::assets::exercise_pictures
