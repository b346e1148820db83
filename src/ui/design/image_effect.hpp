#pragma once
// The image fill of a display object, shared by the image transforms: an image's own picture,
// or a shape's image fill.
#include <array>

#include "engine/color.hpp"
#include "engine/display.hpp"

namespace zem::ui::design::image_effect {

bool hasImageFill(const engine::DisplayObject* object);
// Only call for an object with an image fill.
void setEffect(engine::DisplayObject& object, const engine::ColorMatrix& matrix);
void setFillColor(engine::DisplayObject& object, const engine::Color& color);

engine::ColorMatrix withZeroBias(const std::array<std::array<double, 4>, 4>& rows);

}  // namespace zem::ui::design::image_effect
