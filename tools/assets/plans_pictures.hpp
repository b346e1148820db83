#pragma once
// The plans and weights pages: the section tabs (the current plan, the ready templates and the
// smart plan, which shows its picture untinted), and the white glyphs the app tints on the
// editor's rows and the range cards: move, add, cancel, link, and the shared save, delete and
// order arrows under the training folder.
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::plans_pictures {

std::vector<catalog::Asset> assets();

}  // namespace zem::tools::assets::plans_pictures
