#pragma once
// One chart of a session series, as the 1RM and the repetition wave cards draw it: a plot box
// with five labelled grid lines, dashed microcycle boundaries counted back from the newest
// session, dashed reference lines, the curve with its dots and tap targets, and the session
// positions under it. Positions are the sessions' 1-based places in the exercise's history.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::graphs::series_plot {

using features::shell::domain::BuildContext;

// #RRGGBB as a colour.
constexpr engine::Color rgb(unsigned hex, double alpha = 1) {
  return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
}

inline constexpr engine::Color microcycleColor = rgb(0x2E7D32);

struct Box {
  double left = 0, top = 0, width = 0, height = 0;
};

struct Insets {
  double left = 44, right = 14, top = 10, bottom = 28;
};

// The plot box and its value ranges: positions first − 0.5 to last + 0.5, values low to high.
struct Scale {
  Box plot;
  double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  double x(double position) const;
  double y(double value) const;
  bool holds(double value) const { return value >= yMin && value <= yMax; }
};

// The chart less the insets, at least 80 x 80.
Box plotBox(const Box& chart, const Insets& insets);
Scale scale(const Box& plot, const std::vector<int>& xs, double yMin, double yMax);

// Five faint lines at the quarters of the value range, each labelled on the left.
void gridLines(const BuildContext& context, engine::Group& parent, const Scale& scale,
               const std::function<std::string(double value)>& labelOf);
// The positions of the boundaries: newest + 0.5, then every `micro` positions back while right of
// the first − 0.5; none when the length (floored; 1 when not a number) is 1 or more than the points.
std::vector<double> microcycleBoundaries(const std::vector<int>& xs, const std::string& micro);
void microcycles(engine::Group& parent, const Scale& scale, const std::vector<int>& xs, const std::string& micro,
                 double strokeWidth);
// A horizontal dashed line across the plot at a value.
void level(engine::Group& parent, const Scale& scale, double value, engine::Color color, double strokeWidth,
           double dash, double gap);
void polyline(engine::Group& parent, const std::vector<engine::Point>& points, engine::Color color, double strokeWidth);
// The index of the point nearest to `at` within the radius, if any.
std::optional<std::size_t> nearest(const std::vector<engine::Point>& points, engine::Point at, double radius);
// Dots of radius 3.8 at the points (in the parent's coordinates); a tap within 15 of a dot calls
// onTap with the nearest one's index. Drags that begin on the plot scroll.
void dots(engine::Group& parent, const Scale& scale, const std::vector<engine::Point>& points,
          const std::function<engine::Color(std::size_t)>& colorOf, std::function<void(std::size_t)> onTap);
// Which of n points carry a position label under the plot (1-based indexes, the last always).
std::vector<std::size_t> labelledPoints(std::size_t n, double plotWidth);
void axisLabels(const BuildContext& context, engine::Group& parent, const Scale& scale, const std::vector<int>& xs);
// A chart without points: the text centred.
void noData(const BuildContext& context, engine::Group& parent, const Box& chart, const std::string& text);

}  // namespace zem::domains::training::graphs::series_plot
