// The shells the screens are drawn in: the trainer's navigation, one section over a
// placeholder, and the trainer's composition with the coach's subjects loaded (its subject bar
// and level tabs shown over the placeholder).
#pragma once

#include "tools/screen_frames/fixture.hpp"

namespace zem::screen_frames::navigations {

extern const Navigation trainer;
extern const Navigation oneSection;
extern const Navigation composed;

// The three, in the order their frames are written.
const std::vector<const Navigation*>& all();

}  // namespace zem::screen_frames::navigations
