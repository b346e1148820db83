#pragma once
// The week page: the status marks of exercises and sets (shown untinted at 13 to 17 units), the
// frozen-progress snowflake, the plan-exchange and target-edit glyphs (white, tinted by the app),
// and the welcome block's feature badges and hero backdrops.
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::week_pictures {

std::vector<catalog::Asset> assets();

// Two arrows turning into each other (24-unit grid).
void exchange(QPainter& painter, const QColor& ink);

}  // namespace zem::tools::assets::week_pictures
