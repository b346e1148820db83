#pragma once
// The status marks of the nutrition targets (24-unit grid, drawn in their own colours): below
// the macro's range, within it, above it.
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::target_pictures {

std::vector<catalog::Asset> assets();

}  // namespace zem::tools::assets::target_pictures
