/*
 * Turns the controller's index result into a page of stacked cards. layout computes the texts and
 * vertical positions from the width alone; height returns its total and build calls it again to
 * draw, so both must be given the same width to agree. Within build the chart, the metric tiles
 * and the method text each read the one Result and treat a non-empty error as having no figures.
 * Layout tops count down from the content's top, while marks are placed around the content's
 * centre, so build and drawMetrics shift them by half the content height. Cards are drawn before
 * what lies on them.
 */
#include "domains/training/graphs/power/screen.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "domains/training/graphs/chart_marks.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/fixed_decimals.hpp"

namespace zem::domains::training::graphs::power::screen {

namespace {

using chart_marks::card;
using chart_marks::isDark;
using chart_marks::rgb;
using chart_marks::themed;
using model::constants;
using model::Result;
using chart_marks::TextMark;
using util::fixed_decimals::of;

// Shared by the legend and the chart lines, so a swatch always matches the line it names.
constexpr engine::Color indexColor = rgb(0x60A5FA), growthColor = rgb(0x9CA3AF), diversityColor = rgb(0xF59E0B);
constexpr engine::Color black{0, 0, 0, 1};

// One band of the index scale. Its lower bound is the upTo of the entry before it, so zones must
// stay in ascending order and end with an unbounded entry.
struct Zone {
  double upTo;  // the level holds below it
  engine::Color color;
};
// low, ok, high, very_high
constexpr std::array<Zone, 4> zones{{{constants.ZONE_LOW, rgb(0xD32F2F)},
                                     {constants.ZONE_OK, rgb(0x1976D2)},
                                     {constants.ZONE_HIGH, rgb(0x388E3C)},
                                     {std::numeric_limits<double>::infinity(), rgb(0x7B1FA2)}}};

// The tap radius exceeds the drawn one, so a marker also answers slightly outside its edge.
constexpr double sideMargin = 8, gap = 8, bottomMargin = 18;
constexpr double markerRadius = 11, markerTapRadius = 17;

// Picks the first zone whose bound lies above the value. Bounds are exclusive: 1.5 is not below
// 1.5, so it takes the third colour, while 1.49 takes the second. Negative values fall in the
// first zone, and a NaN fails each comparison and ends at the last colour.
engine::Color levelColor(double value) {
  for (const Zone& zone : zones) {
    if (value < zone.upTo) return zone.color;
  }
  return zones.back().color;
}

// Lines of the method text in display order. A null stands for an empty line; the one at the end
// separates the last paragraph from the count line that methodText appends.
const char* const methodKeys[] = {"title", nullptr,     "basis",    nullptr,    "distribution", "quartiles",
                                  nullptr, "iqr",       "pneg",     nullptr,    "combines",     "growth",
                                  "diversity", "penalty", nullptr, "result", nullptr};

// The counts are forced to 0 after an error, because only the error of such a result is
// meaningful. layout measures this text to size the method card, so a longer text makes the page
// taller.
std::string methodText(const Result& data) {
  std::string text;
  for (const char* key : methodKeys) text += (key ? webT(std::string("gpower.tech_lines.") + key) : "") + "\n";
  const bool failed = !data.error.empty();
  return text + webT("gpower.meta.points_exercises", {{"points", failed ? 0 : data.xs.size()},
                                                       {"exercises", failed ? 0 : data.exerciseCount}});
}

std::optional<std::string> footerText(const Controller& graphs) {
  if (!graphs.context) return std::nullopt;
  return webT("gpower.user") + ": " + graphs.context->selectedUserLabel + "   •   " + webT("gpower.plan") + ": " +
         graphs.context->activePlanName;
}

// A rectangle in the parent's coordinates, with y growing downwards, so bottom is the larger
// number.
struct Box {
  double left = 0, top = 0, width = 0, height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// cardTop is already in the parent's coordinates. Wide pages use three equal columns, narrow ones
// three rows 18 apart, which is the 54 that layout reserves as legendH.
void drawLegend(const BuildContext& context, const Layout& page, double cardTop) {
  const std::array<std::pair<const char*, engine::Color>, 3> entries{
      {{"gpower.legend_index", indexColor}, {"gpower.legend_growth", growthColor},
       {"gpower.legend_diversity", diversityColor}}};
  const double width = context.width;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Each swatch sits at the centre of its column. At a width of 768 a column is 240 wide and the
    // swatches land at -240, 0 and 240.
    const double x = page.wide ? -width / 2 + 24 + (static_cast<double>(i) + 0.5) * (width - 48) / 3 : -width / 2 + 30;
    const double y = cardTop + 20 + (page.wide ? 0 : 18 * static_cast<double>(i));
    chart_marks::swatch(*context.parent, x, y, entries[i].second);
    chart_marks::text(*context.parent, {.text = webT(entries[i].first),
                                        .x = x + 9,
                                        .y = y,
                                        .size = 9,
                                        .color = themed(context, "textMuted")});
  }
}

// The index chart over the area; every coordinate is the parent's.
void drawChart(const BuildContext& page, const Result& data, const Box& area, bool wide,
               const page_callbacks::Callbacks& callbacks) {
  const BuildContext context = chart_marks::layer(page);
  engine::Group& parent = *context.parent;
  const engine::Color muted = themed(context, "textMuted");
  // A failed result has no series or level to draw, so the message replaces the whole chart, and
  // the return keeps the code below from reading them.
  if (!data.error.empty()) {
    chart_marks::text(parent, {.text = webT("gpower.errors." + data.error),
                               .x = area.left + area.width / 2,
                               .y = area.top + area.height / 2,
                               .size = 13,
                               .color = muted,
                               .width = area.width - 36,
                               .anchorX = 0.5,
                               .align = engine::TextAlign::center});
    return;
  }
  // The status summary is drawn inside this margin. The narrow page gets more of it because the
  // text has less width and may need more lines.
  const double topMargin = wide ? 34 : 54;
  // Leaves 46 on the left for the scale labels, 14 on the right and 32 below for the step numbers.
  // The floor of 120 keeps the scales usable in a tiny area, at the price of running past its
  // edge.
  const Box plot{area.left + 46, area.top + topMargin, std::max(120.0, area.width - 60),
                 std::max(120.0, area.height - topMargin - 32)};
  // Starting from 3.9 keeps the scale's top at 4.21 or more, above the last finite zone bound of
  // 3, so all four zones show even when the values are small.
  double largest = 3.9;
  for (const auto* line : {&data.siLine, &data.gNorm, &data.vNorm}) {
    for (double value : *line) largest = std::max(largest, value);
  }
  const double yTop = std::max(1.0, 1.08 * largest);
  const double first = data.xs.empty() ? 1 : data.xs.front(), last = data.xs.empty() ? 1 : data.xs.back();
  // Pads the steps by 0.4 on both sides, which also keeps the divisor at 0.8 when there is a
  // single step: it lands at 0.4 / 0.8, the middle of the plot.
  auto xOf = [&](double step) { return plot.left + (step - (first - 0.4)) / (last - first + 0.8) * plot.width; };
  // Zero lies on the bottom edge and yTop on the top edge. Nothing is clipped here, so a negative
  // value would be placed below the plot.
  auto yOf = [&](double value) { return plot.bottom() - value / yTop * plot.height; };

  // Carries the top of the last painted zone, so the bands join without gaps. It is 0 just for the
  // first one, which is how that band gets the slightly stronger tint.
  double below = 0;
  for (const Zone& zone : zones) {
    // Cuts the unbounded last zone at the top of the scale; an infinite bound would give an
    // infinite coordinate.
    const double above = std::min(zone.upTo, yTop);
    chart_marks::box(parent, plot.left, yOf(above), plot.width, yOf(below) - yOf(above),
                     chart_marks::withAlpha(zone.color, below == 0 ? 0.12 : 0.10));
    below = above;
  }
  const engine::Color grid = chart_marks::withAlpha(muted, isDark(context) ? 0.22 : 0.16);
  for (int i = 0; i <= 5; ++i) {
    // Six lines split the scale into fifths whatever its top is. With the smallest top of 4.212
    // the labels read 0.00, 0.84, 1.68, 2.53, 3.37 and 4.21, so they do not fall on zone bounds.
    const double value = yTop * i / 5, y = yOf(value);
    chart_marks::polyline(parent, {{plot.left, y}, {plot.right(), y}}, 1, grid);
    chart_marks::text(parent, {.text = of(value, 2), .x = plot.left - 6, .y = y, .size = 9, .color = muted, .anchorX = 1});
  }
  const engine::Color stepLine = chart_marks::withAlpha(muted, isDark(context) ? 0.10 : 0.08);
  for (int step : data.xs) chart_marks::polyline(parent, {{xOf(step), plot.top}, {xOf(step), plot.bottom()}}, 1, stepLine);

  // The decline figure is stored as a share and shown as a whole percentage: 0.35 becomes 35.
  chart_marks::text(parent, {.text = webT("gpower.status_summary", {{"index", of(data.current, 2)},
                                                                     {"growth", of(data.currentGrowth, 2)},
                                                                     {"diversity", of(data.currentDiversity, 2)},
                                                                     {"declines", of(data.currentDeclines * 100, 0)},
                                                                     {"level", webT("gpower.level." + data.level)}}),
                             .x = plot.left,
                             .y = area.top + 7,
                             .size = 9,
                             .color = themed(context, "text"),
                             .width = plot.width,
                             .anchorY = 0});

  // Pairs steps and values by position and stops at the shorter list, so a series of another
  // length cannot be read past its end.
  auto points = [&](const std::vector<double>& values) {
    std::vector<engine::Point> out;
    for (std::size_t i = 0; i < std::min(values.size(), data.xs.size()); ++i) out.push_back({xOf(data.xs[i]), yOf(values[i])});
    return out;
  };
  chart_marks::polyline(parent, points(data.siLine), 2, indexColor);
  chart_marks::dashed(parent, points(data.gNorm), 6, 4, 1.4, growthColor);
  chart_marks::dashed(parent, points(data.vNorm), 2, 4, 1.4, diversityColor);
  chart_marks::polyline(parent, {{plot.left, yOf(0)}, {plot.right(), yOf(0)}}, 1, chart_marks::withAlpha(muted, 0.55));

  // Markers come after the lines so that they cover them. A step with a count of 0 gets no marker,
  // yet its number still appears under the plot.
  for (std::size_t i = 0; i < data.xs.size(); ++i) {
    const double x = xOf(data.xs[i]);
    const double si = i < data.siLine.size() ? data.siLine[i] : 0;
    const int count = i < data.counts.size() ? data.counts[i] : 0;
    if (count > 0) {
      Json contributors = Json::array();
      if (i < data.contributors.size()) {
        for (const auto& [name, change] : data.contributors[i]) contributors.push_back(Json::array({name, change}));
      }
      auto marker = chart_marks::tappableDot(
          parent, x, yOf(si), markerRadius, markerTapRadius, levelColor(si),
          [point = Json{{"step", data.xs[i]}, {"si", si}, {"contributors", contributors}}, onPoint = callbacks.point] {
            if (onPoint) onPoint(point);
          });
      marker->stroke = engine::Paint::solid(black);
      marker->strokeWidth = 1;
      auto label = chart_marks::text(parent, {.text = std::to_string(count), .x = x, .y = yOf(si), .size = 9,
                                              .color = black, .anchorX = 0.5});
      label->hitTestEnabled = false;  // a tap on the count is the marker's
    }
    chart_marks::text(parent, {.text = std::to_string(data.xs[i]), .x = x, .y = plot.bottom() + 11, .size = 9,
                               .color = muted, .anchorX = 0.5});
  }
}

void drawMetrics(const BuildContext& context, const Result& data, const Layout& page) {
  const bool failed = !data.error.empty();
  // The real text is built in either case and then discarded for a dash when the result failed, so
  // the zeros of an empty result are not shown as figures.
  auto value = [failed](std::string text) { return failed ? std::string("—") : text; };
  const std::array<std::pair<const char*, std::string>, 5> tiles{
      {{"gpower.meta.current", value(of(data.current, 2))},
       {"gpower.meta.growth", value(of(data.currentGrowth, 2) + "%")},
       {"gpower.meta.diversity", value(of(data.currentDiversity, 2) + " " + webT("gpower.meta.diversity_unit"))},
       {"gpower.meta.decline_share", value(of(data.currentDeclines * 100, 0) + "%")},
       {"gpower.meta.stimulus_level", value(webT("gpower.level." + data.level))}}};
  const double width = context.width;
  // Five wide tiles with four gaps of 8 fill the width less 24 at each side: at 680 that is 5 ×
  // 120 + 32 = 632. Narrow tiles stack instead, and 5 × 66 + 4 × 8 gives the 362 that layout
  // reserves as metricsH.
  const double tileW = page.wide ? (width - 80) / 5 : width - 40;
  const double tileH = page.wide ? page.metricsH - 16 : 66;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const double step = static_cast<double>(i) * (page.wide ? tileW + 8 : tileH + 8);
    const double left = page.wide ? -width / 2 + 24 + step : -tileW / 2;
    const double top = page.wide ? page.metricsTop + 8 : page.metricsTop + step;
    card(context, left + tileW / 2, top, tileW, tileH, "surfaceRaised");
    // card takes the top as measured from the content's top, whereas the texts need it relative to
    // the centre.
    const double y = top - context.contentHeight / 2;
    chart_marks::text(*context.parent, {.text = webT(tiles[i].first),
                                        .x = left + 10,
                                        .y = y + 11,
                                        .size = 10,
                                        .color = themed(context, "textMuted"),
                                        .width = tileW - 20,
                                        .anchorY = 0});
    chart_marks::text(*context.parent, {.text = tiles[i].second,
                                        .x = left + 10,
                                        .y = y + tileH - 18,
                                        .size = 16,
                                        .color = themed(context, "text"),
                                        .bold = true});
  }
}

}  // namespace

// Each top builds on the heights before it, so the order of the assignments matters. The title is
// measured with the body size that build passes, and its offset of 8 is repeated there.
Layout layout(Controller& graphs, double width) {
  Layout page;
  page.wide = width >= wideWidth;
  page.heading = webT("gpower.heading");
  page.body = webT("gpower.info") + "\n\n" + title_block::plainHtml(webT("gpower.how_to_read"));
  page.footer = footerText(graphs);
  page.method = methodText(graphs.powerData());
  page.title = title_block::layout(width, page.heading, page.body, page.footer, {.bodySize = 10});
  page.chartTop = 8 + page.title.height;
  page.chartH = page.wide ? 474 : 385;
  page.legendH = page.wide ? 18 : 54;
  page.metricsTop = page.chartTop + page.chartH + gap;
  page.metricsH = page.wide ? 88 : 362;
  page.methodTop = page.metricsTop + page.metricsH + gap;
  // The width less 56 and the size of 10 must match the method text drawn in build, or the card
  // would not fit it. The extra 32 is the 16 above the text and the same below.
  page.methodH = std::ceil(title_block::measureText(page.method, width - 56, 10, false) + 32);
  page.height = page.methodTop + page.methodH + bottomMargin;
  return page;
}

// Runs the full layout, including the text measuring, on each call.
double height(Controller& graphs, double width) { return layout(graphs, width).height; }

void build(const BuildContext& context, Controller& graphs, const page_callbacks::Callbacks& callbacks) {
  const Layout page = layout(graphs, context.width);
  const Result& data = graphs.powerData();
  // The content's top edge in the parent's coordinates, whose origin is the centre. It is added to
  // the layout's tops for marks, but not for cards.
  const double top = -context.contentHeight / 2;
  title_block::build(context, 8, page.heading, page.body, page.footer, {.bodySize = 10});

  const double cardWidth = context.width - 2 * sideMargin;
  card(context, 0, page.chartTop, cardWidth, page.chartH);
  drawLegend(context, page, top + page.chartTop);
  // The chart area starts 12 below the legend and ends 12 above the card's edge, hence the 24
  // taken off. On a wide page that leaves 474 - 18 - 24 = 432.
  drawChart(context, data,
            {-context.width / 2 + 15, top + page.chartTop + page.legendH + 12, context.width - 30,
             page.chartH - page.legendH - 24},
            page.wide, callbacks);

  card(context, 0, page.metricsTop, cardWidth, page.metricsH);
  drawMetrics(context, data, page);

  card(context, 0, page.methodTop, cardWidth, page.methodH);
  chart_marks::text(*context.parent, {.text = page.method,
                                      .x = -context.width / 2 + 28,
                                      .y = top + page.methodTop + 16,
                                      .size = 10,
                                      .color = themed(context, "textMuted"),
                                      .width = context.width - 56,
                                      .anchorY = 0});
}

}  // namespace zem::domains::training::graphs::power::screen
