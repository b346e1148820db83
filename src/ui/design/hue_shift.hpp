#pragma once
// Rotates the hue of a coloured image with a colour-matrix effect on its fill.
#include <array>

#include "engine/display.hpp"

namespace zem::ui::design::hue_shift {

using Matrix4 = std::array<std::array<double, 4>, 4>;

struct Result {
  bool changed = false;
  double delta = 0;
};

// Shortest signed difference in degrees, in [-180, 180); a hue that is not a number counts as 0.
double delta(double fromHue, double toHue);

// The hue-rotation matrix of the W3C Filter Effects feColorMatrix type hueRotate, with alpha
// passed through unchanged.
Matrix4 matrix(double degrees);

// Works on an image, or a shape filled with an image. Nothing to fill, or a change below
// 0.001 degrees, leaves it unchanged.
Result apply(engine::DisplayObject* image, double sourceHue, double targetHue);

}  // namespace zem::ui::design::hue_shift
