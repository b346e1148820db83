#pragma once
// Where a nutrition page's data stands, as every page's state record keeps it: the app's one
// load status under the name the nutrition pages use.
#include "src/core/load_status.hpp"

namespace zem::domains::nutrition {

using LoadStatus = core::LoadStatus;

}  // namespace zem::domains::nutrition
