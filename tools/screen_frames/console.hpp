// The coach console over a busy coaching list, for its frames and its redraws.
#pragma once

#include "engine/json.hpp"

namespace zem::screen_frames::console_pages {

// `count` athletes as the service sends them: no plan, frozen and running chips, the "9+"
// badge, four and five buttons, names that wrap, weight changes and signals.
Json busyAthletes(int count);

}  // namespace zem::screen_frames::console_pages
