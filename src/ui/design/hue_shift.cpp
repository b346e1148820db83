/*
 * Turns a picture from one hue to another by taking the shortest angle between them, building a
 * rotation matrix for it and setting that as the effect of the image fill.
 */
#include "src/ui/design/hue_shift.hpp"

#include <cmath>
#include <numbers>

#include "src/ui/design/image_effect.hpp"

namespace zem::ui::design::hue_shift {

namespace {

double reduced(double hue) { return std::isfinite(hue) ? std::fmod(hue, 360) : 0; }

double positiveModulo(double value, double modulus) {
  double r = std::fmod(value, modulus);
  return r < 0 ? r + modulus : r;
}

}  // namespace

double delta(double fromHue, double toHue) {
  // The half turn added before the modulo and taken off after it picks the short way round: from
  // 350 to 10 gives -160, then 200, then 20. Exact opposites give -180.
  return positiveModulo(reduced(toHue) - reduced(fromHue) + 180, 360) - 180;
}

Matrix4 matrix(double degrees) {
  double radians = degrees * std::numbers::pi / 180;
  double c = std::cos(radians), s = std::sin(radians);
  // Each row's weights add up to 1 at every angle, so greys keep their colour; at 0 degrees the
  // matrix is the identity.
  return {{
      {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928, 0},
      {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283, 0},
      {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072, 0},
      {0, 0, 0, 1},
  }};
}

Result apply(engine::DisplayObject* image, double sourceHue, double targetHue) {
  if (!image_effect::hasImageFill(image)) return {};
  double shift = delta(sourceHue, targetHue);
  if (std::abs(shift) < 0.001) return {};
  image_effect::setEffect(*image, image_effect::withZeroBias(matrix(shift)));
  return {true, shift};
}

}  // namespace zem::ui::design::hue_shift
