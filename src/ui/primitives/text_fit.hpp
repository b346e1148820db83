// Making a drawn text fit the width it is given, as laid out (wrapped to its wrap width, if any).
#pragma once

#include "engine/display.hpp"

namespace zem::ui::primitives::text_fit {

// The width the text's lines take as painted.
double laidWidth(const engine::Text& text);

// Smaller by half a point, down to `smallest`, while the text is wider than `width`.
void shrink(engine::Text& text, double width, double smallest);

// Smaller by half a point, down to `smallest`, while the text is taller than `height`.
void shrinkToHeight(engine::Text& text, double height, double smallest);

// Cut at its end, whole characters at a time, behind an ellipsis while it is wider than `width`.
void ellipsize(engine::Text& text, double width);

}  // namespace zem::ui::primitives::text_fit
