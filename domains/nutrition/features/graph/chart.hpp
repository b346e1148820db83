#pragma once
// The chart routine of the nutrition chart: line and bar series over a left scale and, when
// given, a right scale, with a grid, an optional zero line and a one-row legend. Each unbroken run
// of a line is drawn as short polylines and each bar as one rectangle, all in one group that the
// painter keeps as a picture until the lines or bars change.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/color.hpp"
#include "engine/display.hpp"
#include "engine/json.hpp"

namespace zem::domains::nutrition::features::graph::chart {

struct Series {
  Json values = Json::array();  // one entry per position; what is not a number is a gap
  engine::Color color{0.5, 0.5, 0.5, 1};
  std::string label;            // no legend item without one
  double width = 2;
  bool bars = false;
  bool rightAxis = false;
  bool connectGaps = false;
};

struct RightAxis {
  std::function<std::optional<std::pair<double, double>>(const Json& values)> range;
  int decimals = 1;
};

struct Colors {
  engine::Color grid, muted;
};

struct Area {
  double centerX = 0, centerY = 0, width = 0, height = 0;
};

// What the drawing found: whether it drew anything, the left scale and whether the right axis
// stayed; for tests of the scales.
struct Drawn {
  bool empty = true;
  double low = 0, high = 0;
  bool rightAxis = false;
  double right = 0;  // the plot box's right edge
};

Drawn draw(engine::Group& parent, const Area& area, const std::vector<Series>& series, bool zeroLine,
           const std::optional<RightAxis>& rightAxis, const Colors& colors, const std::string& noDataText);

// The width of a bar among n positions in a plot box of the width.
double barWidth(double boxWidth, std::size_t positions);

}  // namespace zem::domains::nutrition::features::graph::chart
