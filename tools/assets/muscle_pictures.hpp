#pragma once
// The exercise groups' white glyphs (tinted by the app in the muted text colour) and the muscle
// groups' full-colour figures: a grey body, front or back, with the group's muscles in red, so
// one picture reads on the light and the dark palette alike.
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::muscle_pictures {

std::vector<catalog::Asset> assets();

}  // namespace zem::tools::assets::muscle_pictures
