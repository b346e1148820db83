#pragma once
// A plain rectangle that takes every touch and tap reaching it, so nothing under a dialog or a
// loading cover reacts.
#include <memory>
#include <string>

#include "engine/color.hpp"
#include "engine/display.hpp"

namespace zem::ui::primitives::blocker {

std::shared_ptr<engine::Rect> add(engine::Group& parent, const std::string& name, double x, double y, double width,
                                  double height, engine::Color color);

}  // namespace zem::ui::primitives::blocker
