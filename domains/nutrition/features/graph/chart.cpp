/*
 * Draws series of numbers as lines and bars in a box with one or two scales. draw first scans all
 * values for their ranges, then decides whether the right scale stays, since that sets the box's
 * right edge and with it every horizontal position. Grid, zero line, series and legend follow in
 * that order. The series go through Layer, which mixes what it draws into a key, so the painter
 * can reuse the picture while the key is unchanged.
 */
#include "domains/nutrition/features/graph/chart.hpp"

#include <algorithm>
#include <cmath>

#include "domains/nutrition/features/graph/number_format.hpp"
#include "domains/nutrition/features/today/text_block.hpp"
#include "engine/picture_key.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::features::graph::chart {

namespace {

namespace text_block = today::text_block;
using engine::TextAlign;

constexpr double labelSize = 10;
constexpr std::size_t segmentsPerPiece = 4;
const engine::Color surplus{0.91, 0.65, 0.38, 1}, deficit{0.48, 0.68, 0.88, 1};

// An index past the end, a value that cannot be read as a number and an infinite or NaN one all
// count as a gap, so none of them reaches the scales.
std::optional<double> numberAt(const Json& values, std::size_t index) {
  if (index >= values.size()) return std::nullopt;
  auto number = util::lenient_number::readDouble(values[index]);
  if (number && !std::isfinite(*number)) return std::nullopt;
  return number;
}

struct Scale {
  double low = 0, high = 1, top = 0, bottom = 0;
  // Screen y grows downward, so `low` lands on `bottom`. With low 0, high 100, top 20 and bottom
  // 220, the value 25 gives 220 - 0.25 * 200 = 170. `high` must differ from `low`; draw sees to
  // that before it uses a scale.
  double y(double value) const { return bottom - (value - low) / (high - low) * (bottom - top); }
};

void line(engine::Group& parent, std::vector<engine::Point> points, engine::Color color, double width) {
  auto object = engine::Line::create(&parent, std::move(points));
  object->strokeColor = color;
  object->strokeWidth = width;
}

// The series' lines and bars: a year of them takes long to paint, so the group is painted once
// into a picture kept while its key, mixed from everything drawn into it, stays.
struct Layer {
  // Draw into this group through line and bar only: a shape added past them is not in the key, and
  // a change to it would leave the old picture standing.
  std::shared_ptr<engine::Group> group;
  engine::PictureKey key;

  void line(std::vector<engine::Point> points, engine::Color color, double width) {
    // The points go into the key before the move below empties the vector.
    for (const auto& point : points) key.add(point.x).add(point.y);
    key.add(color).add(width);
    chart::line(*group, std::move(points), color, width);
  }
  void bar(double x, double y, double width, double height, engine::Color color) {
    key.add(x).add(y).add(width).add(height).add(color);
    engine::Rect::create(group.get(), x, y, width, height)->fill = engine::Paint::solid(color);
  }
  // Stores a copy of the key, so it must come after the last line or bar.
  void seal() { group->attachment = key; }
};

}  // namespace

double barWidth(double boxWidth, std::size_t positions) {
  // For 30 positions in a box 300 wide this is 0.54 * 300 / 30 = 5.4; for 365 it would be about
  // 0.44, so the minimum of 3 applies. Zero positions count as one to avoid a division by zero.
  return std::max(3.0, 0.54 * boxWidth / static_cast<double>(std::max<std::size_t>(positions, 1)));
}

Drawn draw(engine::Group& parent, const Area& area, const std::vector<Series>& series, bool zeroLine,
           const std::optional<RightAxis>& rightAxis, const Colors& colors, const std::string& noDataText) {
  Drawn drawn;
  // The margins hold the value labels and the legend. An area 400 by 300 centred at (200, 150)
  // gives left 38, top 18, bottom 272 and a right edge of 388, or 352 with a right scale.
  const double left = area.centerX - area.width / 2 + 38, top = area.centerY - area.height / 2 + 18;
  const double bottom = area.centerY + area.height / 2 - 28;
  const double narrowRight = area.centerX + area.width / 2 - 12;

  std::optional<double> leftLow, leftHigh;
  std::optional<std::size_t> firstLeft, lastLeft;
  Json rightValues = Json::array();
  std::size_t n = 0;
  for (const Series& one : series) {
    // The longest series sets the number of positions; a shorter one has gaps at its end.
    n = std::max(n, one.values.size());
    for (std::size_t i = 0; i < one.values.size(); ++i) {
      const auto value = numberAt(one.values, i);
      if (!value) continue;
      if (one.rightAxis) {
        // Kept apart so that right-hand values do not stretch the left scale; the axis's own range
        // function gets them all in one array.
        rightValues.push_back(*value);
        continue;
      }
      leftLow = std::min(leftLow.value_or(*value), *value);
      leftHigh = std::max(leftHigh.value_or(*value), *value);
      if (!firstLeft) firstLeft = i;
      lastLeft = std::max(lastLeft.value_or(i), i);
    }
  }
  if (!leftLow && rightValues.empty()) {
    text_block::place(parent, {.text = noDataText, .x = area.centerX, .y = area.centerY, .size = 13,
                               .align = TextAlign::center, .color = colors.muted});
    return drawn;
  }
  drawn.empty = false;

  std::optional<Scale> rightScale;
  if (rightAxis && rightAxis->range && !rightValues.empty()) {
    // A missing range or one narrower than 0.001 drops the right axis, because Scale would divide
    // by almost nothing.
    if (auto range = rightAxis->range(rightValues); range && std::abs(range->second - range->first) >= 0.001) {
      rightScale = Scale{range->first, range->second, top, bottom};
    }
  }
  // Right-axis series fall back on the left scale when the right axis is dropped.
  if (!rightScale) {
    for (const Series& one : series) {
      if (!one.rightAxis) continue;
      for (std::size_t i = 0; i < one.values.size(); ++i) {
        if (auto value = numberAt(one.values, i)) {
          leftLow = std::min(leftLow.value_or(*value), *value);
          leftHigh = std::max(leftHigh.value_or(*value), *value);
        }
      }
    }
  }
  const double right = rightScale ? area.centerX + area.width / 2 - 48 : narrowRight;
  drawn.rightAxis = rightScale.has_value();
  drawn.right = right;

  // With values on the right scale alone, the left one runs from 0 to 1.
  Scale leftScale{leftLow.value_or(0), leftHigh.value_or(1), top, bottom};
  if (zeroLine) {
    // The zero line has to lie inside the box: values from 1800 to 2400 give a scale from 0 to
    // 2400.
    leftScale.low = std::min(leftScale.low, 0.0);
    leftScale.high = std::max(leftScale.high, 0.0);
  }
  // Equal values would leave no height to divide by. If all are 70, the scale becomes 69 to 71 and
  // the line runs through the middle.
  if (leftScale.high - leftScale.low < 0.001) {
    leftScale.high += 1;
    leftScale.low -= 1;
  }
  drawn.low = leftScale.low;
  drawn.high = leftScale.high;

  // Five grid lines from the bottom up: a left scale of 0 to 2000 is labelled 0, 500, 1000, 1500
  // and 2000. Both scales share the lines, so right labels may fall on uneven numbers.
  for (int i = 0; i <= 4; ++i) {
    const double y = bottom - (bottom - top) * i / 4;
    line(parent, {{left, y}, {right, y}}, colors.grid, 1);
    const double leftValue = leftScale.low + (leftScale.high - leftScale.low) * i / 4;
    // Right-aligned: the label ends 5 left of the box.
    text_block::place(parent, {.text = number_format::text(leftValue, 1), .x = left - 5, .y = y, .size = labelSize,
                               .align = TextAlign::right, .color = colors.muted})
        ->anchorX = 1;
    if (rightScale) {
      const double rightValue = rightScale->low + (rightScale->high - rightScale->low) * i / 4;
      text_block::place(parent, {.text = number_format::text(rightValue, rightAxis->decimals), .x = right + 5, .y = y,
                                 .size = labelSize, .color = colors.muted});
    }
  }

  auto x = [&](std::size_t index) {
    // A single position sits in the middle, since n - 1 would be a zero divisor.
    return n <= 1 ? (left + right) / 2 : left + (right - left) * static_cast<double>(index) / static_cast<double>(n - 1);
  };
  // lastLeft is set together with firstLeft, so this test covers both. The line spans only the
  // positions where left-axis series have values.
  if (zeroLine && firstLeft) {
    const double y = leftScale.y(0);
    line(parent, {{x(*firstLeft), y}, {x(*lastLeft), y}}, colors.muted, 1.5);
  }

  Layer layer{engine::Group::create(&parent)};
  for (const Series& one : series) {
    const Scale& scale = one.rightAxis && rightScale ? *rightScale : leftScale;
    if (one.bars) {
      const double width = barWidth(right - left, n);
      // Bars grow from the zero line, or from the box's bottom when there is none. The minimum
      // height of 1 keeps a bar at the base visible.
      const double base = zeroLine ? scale.y(0) : bottom;
      for (std::size_t i = 0; i < one.values.size(); ++i) {
        const auto value = numberAt(one.values, i);
        if (!value) continue;
        const double y = scale.y(*value);
        const double height = std::max(1.0, std::abs(base - y));
        // The rectangle is placed by its centre, halfway between base and value. The sign picks
        // the colour, so a bar series shows its own colour just in the legend.
        layer.bar(x(i), (std::min(base, y) + std::max(base, y)) / 2, width, height, *value >= 0 ? surplus : deficit);
      }
      continue;
    }
    std::vector<engine::Point> run;
    // A run goes out in pieces of a few segments: the painter strokes a long zigzag of a wide pen
    // many times slower than the same segments in short pieces (a year of days: 521 ms against
    // 26 ms a frame).
    auto flush = [&] {
      // Neighbouring pieces share a point, so the line has no breaks: 10 points go out as 0 to 4,
      // 4 to 8 and 8 to 9. A run of one point has no segment and draws nothing.
      for (std::size_t from = 0; from + 1 < run.size(); from += segmentsPerPiece) {
        layer.line({run.begin() + from, run.begin() + std::min(run.size(), from + segmentsPerPiece + 1)}, one.color,
                   one.width);
      }
      run.clear();
    };
    for (std::size_t i = 0; i < one.values.size(); ++i) {
      const auto value = numberAt(one.values, i);
      if (!value) {
        // With connectGaps the run stays open, and the next value is joined straight to the last
        // one before the gap.
        if (!one.connectGaps) flush();
        continue;
      }
      run.push_back({x(i), scale.y(*value)});
    }
    // The loop flushes only at gaps, so the last run is still waiting here.
    flush();
  }
  layer.seal();

  double legendX = left;
  const double legendY = area.centerY + area.height / 2 - 8;
  for (const Series& one : series) {
    if (one.label.empty()) continue;
    auto swatch = engine::Rect::create(&parent, legendX + 7, legendY, 14, 3);
    swatch->fill = engine::Paint::solid(one.color);
    auto label = text_block::place(parent, {.text = one.label, .x = legendX + 18, .y = legendY, .size = labelSize,
                                            .color = colors.muted});
    // The swatch takes 14, the label starts at 18 and 4 stay free after it: a label 30 wide moves
    // the next item on by 52.
    legendX += 22 + label->width();
  }
  return drawn;
}

}  // namespace zem::domains::nutrition::features::graph::chart
