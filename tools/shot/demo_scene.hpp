#pragma once
#include "engine/runtime.hpp"

namespace zem::tools::shot {

// A fixed scene showing every kind of display object, drawn until the app's start-up exists.
void buildDemoScene(engine::Runtime& runtime);

}  // namespace zem::tools::shot
