#pragma once
// The ring chart: slices clockwise from 12 o'clock with their labels, a centre picture, glyph
// or caption, and an optional overlay that may tilt with the device.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/display.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::data::donut_chart {

struct Options {
  design::theme::ThemePtr theme;  // required
  double size = 112;              // diameter
  std::vector<double> values{1};
  std::vector<engine::Color> colors;  // per slice; a missing one takes the last; default: primary
  std::vector<std::optional<std::string>> labels;  // a missing label shows the slice's percentage
  std::optional<std::string> centerImage;
  std::optional<std::string> centerIcon;  // "weight": a drawn weight glyph
  std::string centerText = "KCAL";        // when there is neither image nor icon
  std::optional<std::string> overlayImage;
  std::optional<double> overlayScale;   // of size; missing or not positive counts as 1
  double overlayAlpha = 1;              // clamped to 0..1
  bool overlayTilt = false;
  double overlayTiltAngle = 7;          // clamped to 0..12 degrees
  double overlayTiltSmoothing = 0.2;    // clamped to 0.05..1
};

class DonutChart : public core::component::Component {
 public:
  explicit DonutChart(const Options& options);

  struct Slice {
    std::shared_ptr<engine::Line> arc;
    std::shared_ptr<engine::Text> label;
    double fromDegrees = 0, sweepDegrees = 0;
  };
  std::vector<Slice> slices;
  std::shared_ptr<engine::Image> overlay;

 private:
  void tilt(double xGravity);
  double tiltAngle_;
  double tiltSmoothing_;
};

// The label of a slice without its own: value / total x 100, rounded half up.
std::string percentLabel(double value, double total);

// Raises (without a message) when the theme is missing.
std::shared_ptr<DonutChart> create(const Options& options);

}  // namespace zem::ui::data::donut_chart
