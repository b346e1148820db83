/*
 * The whole chart is drawn once, in the constructor, and afterwards only the overlay's rotation
 * changes. Slices are thick stroked arcs, and a disc in the surface colour laid over their inner
 * edge forms the hole. The order of creation matters: arcs, labels, disc, centre and overlay are
 * stacked in that sequence. Accelerometer events reach tilt only when an overlay exists and
 * tilting is switched on.
 */
#include "src/ui/data/donut_chart.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/error.hpp"
#include "engine/runtime.hpp"

namespace zem::ui::data::donut_chart {

namespace {

// Radius of the hole as a share of the outer radius.
constexpr double holeRatio = 0.48;
constexpr double seamArc = 0.65;  // units of arc each slice reaches into its neighbours

// Runs while the base class is being initialised, so a missing theme is caught before the
// constructor body dereferences it.
core::component::Options baseOptions(const Options& options) {
  if (!options.theme) throw Error("");
  return {};
}

// A point at a clockwise angle from 12 o'clock.
engine::Point onCircle(double radius, double degrees) {
  // Screen y grows downwards, hence the minus: 0 degrees gives (0, -radius) and 90 gives (radius,
  // 0).
  double radians = degrees * std::numbers::pi / 180;
  return {radius * std::sin(radians), -radius * std::cos(radians)};
}

}  // namespace

std::string percentLabel(double value, double total) {
  // 1 of 8 is 12.5 and becomes 13; three equal slices each show 33, so labels need not add up to
  // 100. The total must not be 0, and no percent sign is added.
  return std::to_string(static_cast<long long>(std::floor(value / total * 100 + 0.5)));
}

DonutChart::DonutChart(const Options& options)
    : Component(baseOptions(options)),
      tiltAngle_(std::clamp(options.overlayTiltAngle, 0.0, 12.0)),
      tiltSmoothing_(std::clamp(options.overlayTiltSmoothing, 0.05, 1.0)) {
  const auto& theme = *options.theme;
  engine::Group* g = view.get();
  double r = options.size / 2;
  double hole = holeRatio * r;
  double thickness = r - hole;
  double middle = (r + hole) / 2;

  double total = 0;
  for (double value : options.values) total += std::max(0.0, value);
  // Negative values count as 0. When nothing is positive this keeps the total usable, and as the
  // loops skip such values, no slice is drawn.
  if (total == 0) total = 1;
  std::vector<engine::Color> colors = options.colors;
  if (colors.empty()) colors.push_back(design::theme::color(theme, "primary"));

  // Turns the overlap from arc length into degrees at the stroke's centre line: for a size of 112
  // that radius is 41.44, which gives about 0.9 degrees.
  double seamDegrees = seamArc / middle * 180 / std::numbers::pi;
  double start = 0;
  for (std::size_t i = 0; i < options.values.size(); ++i) {
    double value = options.values[i];
    // Slices hold positive values only, so their indexes can differ from those of the values;
    // colours and labels go by the value's index.
    if (value <= 0) continue;
    double sweep = 360 * value / total;
    // Steps of about 3 degrees keep the arc round: a sweep of 90 takes 30 segments, and a sliver
    // still gets 8.
    int segments = std::max(8, static_cast<int>(std::ceil(sweep / 3)));
    double from = start - seamDegrees, to = start + sweep + seamDegrees;
    std::vector<engine::Point> points;
    for (int k = 0; k <= segments; ++k) points.push_back(onCircle(middle, from + (to - from) * k / segments));
    Slice slice;
    slice.fromDegrees = start;
    slice.sweepDegrees = sweep;
    slice.arc = engine::Line::create(g, std::move(points));
    slice.arc->strokeColor = colors[std::min(i, colors.size() - 1)];
    // The extra unit widens the stroke by half a unit on either side; the disc, one unit larger
    // than the hole, covers the inner excess.
    slice.arc->strokeWidth = thickness + 1;
    slices.push_back(slice);
    // Advances by the bare sweep, so the overlaps do not push later slices round.
    start += sweep;
  }
  // A second pass, so that no arc is drawn over a label. The index s moves on only for positive
  // values, which keeps it in step with slices.
  for (std::size_t i = 0, s = 0; i < options.values.size(); ++i) {
    if (options.values[i] <= 0) continue;
    Slice& slice = slices[s++];
    std::string text = i < options.labels.size() && options.labels[i] ? *options.labels[i]
                                                                       : percentLabel(options.values[i], total);
    auto at = onCircle(0.76 * r, slice.fromDegrees + slice.sweepDegrees / 2);
    slice.label = engine::Text::create(g, {.text = text, .x = at.x, .y = at.y, .font = engine::Font::bold(),
                                           .fontSize = 15, .align = engine::TextAlign::center});
    slice.label->color = design::theme::color(theme, "primaryText");
    // A slice too thin for its label shows none: the label would lie over its neighbours'.
    const double chord = 2 * 0.76 * r * std::sin(std::min(slice.sweepDegrees, 180.0) / 2 * M_PI / 180);
    // A sweep of 30 degrees at size 112 has a chord of about 22. The cap at 180 keeps large slices
    // at the full width; without it a single slice of 360 degrees would have a chord of 0 and lose
    // its label.
    slice.label->isVisible = chord >= slice.label->width();
  }

  auto disc = engine::Circle::create(g, 0, 0, hole + 1);
  disc->fill = engine::Paint::solid(design::theme::color(theme, "surface"));

  // An image wins over the icon, and any icon name other than the one tested here falls through to
  // the caption.
  if (options.centerImage) {
    engine::Image::create(g, *options.centerImage, engine::Dir::resource, 1.35 * hole, 1.35 * hole);
  } else if (options.centerIcon == "weight") {
    engine::Color ink = design::theme::color(theme, "text");
    auto body = engine::RoundedRect::create(g, 0, 0.1 * r, 0.65 * r, 0.55 * r, 0.12 * r);
    body->fill = engine::Paint::solid(ink);
    auto handle = engine::RoundedRect::create(g, 0, -0.27 * r, 0.38 * r, 0.18 * r, 0.09 * r);
    handle->fill = engine::Paint::none();
    handle->stroke = engine::Paint::solid(ink);
    handle->strokeWidth = 3;
    auto dot = engine::Text::create(g, {.text = "●", .y = 0.1 * r, .fontSize = 0.3 * r, .align = engine::TextAlign::center});
    dot->color = design::theme::color(theme, "textMuted");
  } else {
    auto ring = engine::Circle::create(g, 0, 0, 0.3 * r);
    ring->fill = engine::Paint::none();
    ring->stroke = engine::Paint::solid(design::theme::color(theme, "text"));
    ring->strokeWidth = 4;
    // Centred in the ring and shrunk when its box would reach the ring's line.
    auto caption = engine::Text::create(g, {.text = options.centerText, .font = engine::Font::bold(), .fontSize = 10,
                                            .align = engine::TextAlign::center});
    caption->color = design::theme::color(theme, "text");
    const double inside = std::max(0.0, 0.3 * r - ring->strokeWidth / 2);
    // A centred box fits a circle when its half diagonal does: at size 112 the room is 14.8, so a
    // caption of 30 by 12, with a half diagonal of 16.16, shrinks to about 0.92.
    const double corner = std::hypot(caption->width() / 2, caption->height() / 2);
    if (corner > inside) caption->xScale = caption->yScale = inside / corner;
  }

  if (options.overlayImage) {
    double scale = options.overlayScale.value_or(1) > 0 ? options.overlayScale.value_or(1) : 1;
    overlay = engine::Image::create(g, *options.overlayImage, engine::Dir::resource, options.size * scale,
                                    options.size * scale);
    if (overlay) {
      overlay->alpha = std::clamp(options.overlayAlpha, 0.0, 1.0);
      if (options.overlayTilt) {
        listen(nullptr, "accelerometer", [this](const engine::Event& event) {
          tilt(event.xGravity);
          return false;
        });
      }
    }
  }
}

void DonutChart::tilt(double xGravity) {
  if (destroyed || !overlay) return;
  double target = std::clamp(-xGravity * tiltAngle_, -tiltAngle_, tiltAngle_);
  // Each event covers a fixed share of the remaining way: for a target of -3.5 and a smoothing of
  // 0.2, rotation goes from 0 to -0.7, then -1.26. A smoothing of 1 jumps straight there.
  overlay->rotation += (target - overlay->rotation) * tiltSmoothing_;
}

std::shared_ptr<DonutChart> create(const Options& options) { return std::make_shared<DonutChart>(options); }

}  // namespace zem::ui::data::donut_chart
