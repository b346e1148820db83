/*
 * Pure arithmetic that keeps no state between calls; both stepping functions round first and clamp
 * afterwards.
 */
#include "src/ui/media/image_framing.hpp"

#include <algorithm>
#include <cmath>

namespace zem::ui::media::image_framing {

namespace {

// Steps of 0.1 and 15 are exact at three decimals; rounding there keeps sums from drifting.
double settled(double value) { return std::round(value * 1000) / 1000; }

}  // namespace

// A food form in 400 by 600 gets a panel of 350 by 584 and a square of min(310, 194) = 194.
Dialog dialog(double safeWidth, double safeHeight, bool foodForm) {
  Dialog d;
  d.width = std::min(350.0, safeWidth - 16);
  d.height = std::min(700.0, safeHeight - 16);
  d.cropSide = std::max(minimumCropSide, std::min(d.width - 40, d.height - (foodForm ? 390 : 210)));
  return d;
}

// The larger ratio wins: side 300 and a picture of 600 by 400 give 0.75, shown as 450 by 300.
// Sizes below 1 count as 1, which avoids dividing by zero.
double coverScale(double cropSide, double pictureWidth, double pictureHeight) {
  return std::max(cropSide / std::max(1.0, pictureWidth), cropSide / std::max(1.0, pictureHeight));
}

Transform fitted(double cropSide, double pictureWidth, double pictureHeight) {
  Transform t;
  t.base = coverScale(cropSide, pictureWidth, pictureHeight);
  return t;
}

// Limits hold rather than wrap: 180 degrees plus 15 stays 180.
double stepped(const Stepper& stepper, double value, int direction) {
  return std::clamp(settled(value + direction * stepper.step), stepper.minimum, stepper.maximum);
}

std::string shown(const Stepper& stepper, double value) {
  if (stepper.degrees) return std::to_string(static_cast<long long>(std::trunc(value))) + "°";
  return std::to_string(static_cast<long long>(std::round(value * 100))) + "%";
}

double zoomed(double zoom, int direction) {
  return std::clamp(settled(zoom + direction * zoomStep), minimumZoom, maximumZoom);
}

}  // namespace zem::ui::media::image_framing
