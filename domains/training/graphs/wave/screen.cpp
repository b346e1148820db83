/*
 * Turns the controller's wave data into a page of charts without keeping anything between calls.
 * layout fetches the data and computes the frame from it; height reads its answer from that frame,
 * and build lays out again for the context's width, draws the frame and then the cards in the
 * index range that cardsNear answers. Each card's chart goes through drawChart, which takes its
 * vertical range from valueRange and turns sessions and values into points through one scale.
 * Aggregate and exercise entries share this path and differ in marks, colour and number format.
 */
#include "domains/training/graphs/wave/screen.hpp"

#include <algorithm>
#include <cmath>

#include "domains/training/exercises/screen_parts.hpp"
#include "domains/training/graphs/series_plot.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/fixed_decimals.hpp"

namespace zem::domains::training::graphs::wave::screen {

namespace {

using series_plot::rgb;

constexpr int wideLegendColumns = 3;
constexpr double textInset = 24;

const engine::Color curveColor = rgb(0x60A5FA), boundColor = rgb(0xF59E0B), midColor = rgb(0x9CA3AF),
                    totalColor = rgb(0xA855F7), hundredColor = rgb(0xEF4444);

// The aggregate's bands around 100 %: below, on target, above.
struct Band {
  double from, to;
  engine::Color color;
};
// The outer limits of 1e9 stand for open ends, which aggregateMarks clips to the visible scale.
// Neighbouring bands share their edges at 95 and 105, so no gap opens between them.
const Band bands[] = {{-1e9, 95, rgb(0x3B82F6, 0.3)}, {95, 105, rgb(0x22C55E, 0.15)}, {105, 1e9, rgb(0xA855F7, 0.28)}};

// layout passes the number of these items to the frame as a literal 6, so adding or removing one
// here means changing that number as well.
std::vector<series_page::LegendItem> legend() {
  return {{webT("gwave.legend.main"), curveColor},  {webT("gwave.legend.low"), boundColor},
          {webT("gwave.legend.mid"), midColor},     {webT("gwave.legend.high"), boundColor},
          {webT("gwave.legend.cycle"), series_plot::microcycleColor}, {webT("gwave.legend.total"), totalColor}};
}

// A value that matches neither of the two tests reads as the first-set order, so an unknown
// setting still gets a caption.
std::string orderText(const std::string& order) {
  if (order == model::CALC_ORDER_BEST) return webT("gwave.calc_best");
  if (order == model::CALC_ORDER_AVG80) return webT("gwave.calc_avg80");
  return webT("gwave.calc_first");
}

// Without a context there is no user or plan to name, so the status line is left out altogether.
// The count covers the entries of the result as they come, an aggregate among them included.
std::optional<std::string> statusLine(const Controller& graphs, std::size_t entries) {
  if (!graphs.context) return std::nullopt;
  const auto& shown = *graphs.context;
  return webT("gwave.status.summary",
              {{"user", shown.selectedUserLabel.empty() ? "—" : shown.selectedUserLabel},
               {"plan", shown.activePlanName},
               {"mode", series_page::modeText({"gwave.status.workout", "gwave.status.exercise", "gwave.status.all"},
                                              shown.captions, graphs.waveDetail, graphs.waveLesson, graphs.waveExercise)},
               {"order", orderText(graphs.waveOrder)},
               {"count", entries}});
}

// The flag before the callback is fixed to true except for the lesson and exercise selectors,
// where it follows waveDetail: in "lesson" mode the lesson selector gets true and the exercise
// selector false, and in "all" mode both get false.
std::vector<series_page::Selector> selectors(const Controller& graphs, const Callbacks& callbacks) {
  return {
      {"detail",
       webT("gwave.mode"),
       {{"all", webT("gwave.mode_all")}, {"lesson", webT("gwave.mode_workout")}, {"exercise", webT("gwave.mode_exercise")}},
       graphs.waveDetail,
       true,
       callbacks.detail},
      {"lesson", webT("gwave.workout"), graphs.waveLessonItems(), graphs.waveLesson, graphs.waveDetail == "lesson",
       callbacks.lesson},
      {"exercise", webT("gwave.exercise"), graphs.waveExerciseItems(), graphs.waveExercise,
       graphs.waveDetail == "exercise", callbacks.exercise},
      {"depth", webT("gwave.depth"),
       series_page::depthOptions(webT("gwave.depth_all"), [](int n) { return webT("gwave.last_n", {{"n", n}}); }),
       graphs.waveDepth, true, callbacks.depth},
      {"micro", webT("gwave.microcycle_length"), series_page::numberOptions(12), graphs.waveMicro, true, callbacks.micro},
      {"cols", webT("gwave.charts_per_row"), series_page::numberOptions(5), graphs.waveCols, true, callbacks.cols},
      {"order",
       webT("gwave.calculation"),
       {{model::CALC_ORDER_FIRST, webT("gwave.calc_first")},
        {model::CALC_ORDER_BEST, webT("gwave.calc_best")},
        {model::CALC_ORDER_AVG80, webT("gwave.calc_avg80")}},
       graphs.waveOrder,
       true,
       callbacks.order},
  };
}

// What the alert texts read of an entry.
Json entryRecord(const model::Entry& entry) {
  Json record = {{"name", entry.name}, {"caption", entry.caption}, {"isTotal", entry.isTotal}};
  // A bound is written only when present, so a reader can tell a missing bound from one that is 0.
  if (entry.rmin) record["rmin"] = *entry.rmin;
  if (entry.rmid) record["rmid"] = *entry.rmid;
  if (entry.rmax) record["rmax"] = *entry.rmax;
  return record;
}

void aggregateMarks(const BuildContext& context, engine::Group& parent, const series_plot::Scale& scale) {
  for (const auto& band : bands) {
    // Clips the band to the scale. With a scale from 90 to 110 the bands cover 90 to 95, 95 to 105
    // and 105 to 110; with 96 to 104 the outer two end up with `to` below `from` and are skipped.
    const double from = std::max(band.from, scale.yMin), to = std::min(band.to, scale.yMax);
    if (!(to > from)) continue;
    // The higher value lies further up and has the smaller y, so bottom - top is the positive
    // height.
    const double top = scale.y(to), bottom = scale.y(from);
    engine::Rect::create(&parent, scale.plot.left + scale.plot.width / 2, (top + bottom) / 2, scale.plot.width,
                         bottom - top)
        ->fill = engine::Paint::solid(band.color);
  }
  // The 100 % line and its label are drawn only when the scale reaches 100; the bands above do not
  // depend on it.
  if (!scale.holds(100)) return;
  series_plot::level(parent, scale, 100, hundredColor, 1.8, 6, 4);
  auto text = exercises::screen::parts::label(context, parent, "100%", scale.plot.left + 2, scale.y(100) - 7, 9, false,
                                              "text");
  text->color = hundredColor;
}

void rangeMarks(engine::Group& parent, const series_plot::Scale& scale, const model::Entry& entry) {
  // The lower and upper bounds look alike on purpose of the legend, which shows both in
  // boundColor; a bound that is missing or off the scale draws nothing.
  for (const auto& bound : {entry.rmin, entry.rmax})
    if (bound && scale.holds(*bound)) series_plot::level(parent, scale, *bound, boundColor, 1.1, 4, 4);
  if (entry.rmid && scale.holds(*entry.rmid)) series_plot::level(parent, scale, *entry.rmid, midColor, 1, 3, 3);
}

void drawChart(const BuildContext& context, engine::Group& parent, const series_plot::Box& chart,
               const model::Entry& entry, const std::string& micro, const Callbacks& callbacks) {
  // Leaves before a scale is built, so the code below can count on at least one session.
  if (entry.xs.empty()) {
    series_plot::noData(context, parent, chart, webT("gwave.no_chart_data"));
    return;
  }
  const auto [low, high] = valueRange(entry);
  const auto scale = series_plot::scale(series_plot::plotBox(chart, {.top = 14}), entry.xs, low, high);
  if (entry.isTotal) aggregateMarks(context, parent, scale);
  series_plot::gridLines(context, parent, scale, [total = entry.isTotal](double value) {
    return total ? util::fixed_decimals::of(value, 0) + "%" : util::fixed_decimals::of(value, 1);
  });
  series_plot::microcycles(parent, scale, entry.xs, micro, 1.2);
  if (!entry.isTotal) rangeMarks(parent, scale, entry);

  const engine::Color ink = entry.isTotal ? totalColor : curveColor;
  std::vector<engine::Point> points;
  // xs and ys are parallel lists: ys must hold at least as many values as xs, as the index runs
  // over xs alone.
  for (std::size_t i = 0; i < entry.xs.size(); ++i) points.push_back({scale.x(entry.xs[i]), scale.y(entry.ys[i])});
  series_plot::polyline(parent, points, ink, 1.8);
  series_plot::dots(parent, scale, points, [ink](std::size_t) { return ink; },
                    [onPoint = callbacks.wavePoint, shown = entryRecord(entry), xs = entry.xs, ys = entry.ys](std::size_t i) {
                      if (onPoint) onPoint(shown, {{"session", xs[i]}, {"value", ys[i]}});
                    });
  series_plot::axisLabels(context, parent, scale, entry.xs);
}

}  // namespace

// For an exercise with values 8 and 10 and bounds 6, 8 and 12, the range 6 to 12 has a span of 6,
// is widened by 0.72 and becomes 5.28 to 12.72. The minimum span sets only the margin, not the
// range itself: a lone aggregate value of 100 gives 0.4 on each side, so 99.6 to 100.4.
std::pair<double, double> valueRange(const model::Entry& entry) {
  std::vector<double> counted = entry.ys;
  if (!entry.isTotal)
    for (const auto& bound : {entry.rmin, entry.rmax, entry.rmid})
      if (bound) counted.push_back(*bound);
  double low = 0, high = 1;
  if (!counted.empty()) {
    low = *std::min_element(counted.begin(), counted.end());
    high = *std::max_element(counted.begin(), counted.end());
  }
  const double span = std::max(entry.isTotal ? 5.0 : 1.0, high - low);
  const double widen = (entry.isTotal ? 0.08 : 0.12) * span;
  return {low - widen, high + widen};
}

Layout layout(const Controller& graphs, double width) {
  // The data comes first because the status line and the card count both need the number of
  // entries.
  Layout out{graphs.waveData(), {}};
  out.frame = series_page::frame(width, {.heading = webT("gwave.heading"),
                                         .body = webT("gwave.info"),
                                         .status = statusLine(graphs, out.data.entries.size()),
                                         .legendItems = 6,
                                         .wideLegendColumns = wideLegendColumns,
                                         .cards = out.data.entries.size(),
                                         .cols = graphs.waveCols});
  return out;
}

double height(const Controller& graphs, double width) { return layout(graphs, width).frame.height; }

void build(const BuildContext& context, const Controller& graphs, const Callbacks& callbacks) {
  const Layout shown = layout(graphs, context.width);
  const series_page::Checkbox total{"total", webT("gwave.show_total"), graphs.waveShowTotal,
                                    graphs.waveDetail != "exercise", callbacks.total};
  const double top = series_page::drawFrame(context, shown.frame, selectors(graphs, callbacks), total, legend(),
                                            callbacks.restoreAnchor);
  const auto& entries = shown.data.entries;
  // The frame with its selectors is already drawn here, so the user can still switch to a mode
  // that has data.
  if (entries.empty()) {
    series_page::drawNoCards(context, top, webT("gwave.no_mode_data"));
    return;
  }
  const auto near = series_page::cardsNear(shown.frame.grid, top, entries.size(), callbacks.near);
  // The range is half-open. Slots are asked for by the entry's index in the whole list, so a card
  // keeps its place whichever other cards are drawn.
  for (std::size_t i = near.first; i < near.end; ++i) {
    const auto slot = series_page::slot(context, shown.frame.grid, top, i);
    const auto& entry = entries[i];
    auto& inside = series_page::drawCard(context, slot, entry.caption,
                                         entry.isTotal ? webT("gwave.total_subtitle") : "[" + entry.name + "]",
                                         slot.width - textInset);
    drawChart(context, inside, slot.chart(), entry, graphs.waveMicro, callbacks);
  }
}

}  // namespace zem::domains::training::graphs::wave::screen
