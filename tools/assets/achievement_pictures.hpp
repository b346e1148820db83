#pragma once
// The nutrition achievements on the profile page: the five tile pictures, drawn light so they
// stand on every rank colour, and the six rank badges that sit on a disc of the best rank's
// colour (chevrons for the first three ranks, then a star, a ringed star and a crown). The app
// shows them untinted.
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::achievement_pictures {

std::vector<catalog::Asset> assets();

}  // namespace zem::tools::assets::achievement_pictures
