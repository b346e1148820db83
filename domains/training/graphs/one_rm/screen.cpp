/*
 * Lays out and draws the 1RM page from the controller's selections and the model's result.
 * `layout` computes the cards first, since the frame needs their number; `height` and `build` both
 * go through it, so the announced height fits what is drawn. `build` draws the frame, then the
 * cards near the viewport, and last the charts of the cards with points, gathered in one group.
 * That group's picture key has to cover whatever `drawChart` makes visible.
 */
#include "domains/training/graphs/one_rm/screen.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "domains/training/exercises/screen_parts.hpp"
#include "domains/training/graphs/series_plot.hpp"
#include "engine/picture_key.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/util/fixed_decimals.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::training::graphs::one_rm::screen {

namespace {

using series_plot::rgb;

constexpr int wideLegendColumns = 4;
constexpr double editSize = 34, editImageSize = 22;
// The wider inset keeps the card's text clear of the edit button, which takes 34 plus a margin of
// 5 at the right edge.
constexpr double textInsetWithEdit = 60, textInset = 24;

const engine::Color mainColor = rgb(0xD1D5DB), trendColor = rgb(0x9CA3AF);

// `kind` must match the texts of `model::fatigueKind`; it also completes the message key of the
// legend entry.
struct Phase {
  const char* kind;
  engine::Color color;
};
// The order here is the order in the legend.
const Phase phases[] = {{"supercompensation", rgb(0xA855F7)},
                        {"high_adaptation", rgb(0x22C55E)},
                        {"slowing", rgb(0x38BDF8)},
                        {"plateau", rgb(0xF59E0B)},
                        {"decline", rgb(0xEF4444)}};

// An unknown or empty kind takes the trend's colour. The first point of a chart relies on this, as
// no segment ends there.
engine::Color phaseColor(std::string_view kind) {
  for (const auto& phase : phases)
    if (kind == phase.kind) return phase.color;
  return trendColor;
}

// Three fixed entries, then one per phase. `layout` reserves room for `std::size(phases) + 3`, so
// a new fixed entry must be counted there too.
std::vector<series_page::LegendItem> legend() {
  std::vector<series_page::LegendItem> items{{webT("g1pm.legend_main"), mainColor},
                                             {webT("g1pm.legend_trend"), trendColor},
                                             {webT("g1pm.legend_cycles"), series_plot::microcycleColor}};
  for (const auto& phase : phases) items.push_back({webT(std::string("g1pm.fatigue.") + phase.kind), phase.color});
  return items;
}

std::optional<std::string> statusLine(const Controller& graphs, std::size_t cards) {
  if (!graphs.context) return std::nullopt;
  const auto& shown = *graphs.context;
  return webT("g1pm.status.summary", {{"user", shown.selectedUserLabel.empty() ? "—" : shown.selectedUserLabel},
                                      {"plan", shown.activePlanName},
                                      {"mode", series_page::modeText({"g1pm.status.workout_number", "g1pm.status.exercise",
                                                                      "g1pm.status.all_active_plan_exercises"},
                                                                     shown.captions, graphs.oneRmDetail,
                                                                     graphs.oneRmLesson, graphs.oneRmExercise)},
                                      {"count", cards}});
}

// The lesson and exercise selectors have their flag set only while the detail mode is their own;
// the other selectors have it set in every mode.
std::vector<series_page::Selector> selectors(const Controller& graphs, const Callbacks& callbacks) {
  return {
      {"source",
       webT("progress_editor.exercise_source"),
       {{"plan", webT("progress_editor.source_plan")},
        {"progress", webT("progress_editor.source_progress")},
        {"union", webT("progress_editor.source_union")}},
       graphs.oneRmSource,
       true,
       callbacks.source},
      {"detail",
       webT("g1pm.mode"),
       {{"all", webT("g1pm.mode_all")}, {"lesson", webT("g1pm.mode_workout")}, {"exercise", webT("g1pm.mode_exercise")}},
       graphs.oneRmDetail,
       true,
       callbacks.detail},
      {"lesson", webT("g1pm.workout"), graphs.oneRmLessonItems(), graphs.oneRmLesson, graphs.oneRmDetail == "lesson",
       callbacks.lesson},
      {"exercise", webT("g1pm.exercise"), graphs.oneRmExerciseItems(), graphs.oneRmExercise,
       graphs.oneRmDetail == "exercise", callbacks.exercise},
      {"depth", webT("g1pm.depth"),
       series_page::depthOptions(webT("g1pm.depth_all"), [](int n) { return webT("g1pm.last_n", {{"n", n}}); }),
       graphs.oneRmDepth, true, callbacks.depth},
      {"micro", webT("g1pm.microcycle_length"), series_page::numberOptions(12), graphs.oneRmMicro, true, callbacks.micro},
      {"cols", webT("g1pm.charts_per_row"), series_page::numberOptions(5), graphs.oneRmCols, true, callbacks.cols},
  };
}

// The alert texts read the card's caption.
Json cardRecord(const model::Card& card) { return {{"name", card.name}, {"caption", card.caption}}; }

// Everything a chart with points shows follows from its card, its box, the cycle length and the
// theme's two colours it draws with.
void addChart(engine::PictureKey& key, const BuildContext& context, const series_plot::Box& chart,
              const model::Card& card, const std::string& micro) {
  // Anything new that `drawChart` makes depend on other data must be added to the key as well, or
  // the old picture would stay on screen. The caption is left out because the card draws it, not
  // the chart.
  key.add(chart.left).add(chart.top).add(chart.width).add(chart.height);
  for (std::size_t i = 0; i < card.xs.size(); ++i) key.add(card.xs[i]).add(card.ys[i]);
  if (card.trend)
    for (double value : *card.trend) key.add(value);
  // A segment shows its phase only as a colour, which is cheaper to mix in than the phase's name.
  for (const auto& segment : card.fatigue) key.add(segment.i0).add(segment.i1).add(phaseColor(segment.kind));
  key.add(micro);
  key.add(exercises::screen::parts::color(context, "border")).add(exercises::screen::parts::color(context, "textMuted"));
}

// Needs at least one point, as the lowest and highest values are dereferenced at once; `build`
// passes only cards that have some. The trend is drawn in runs of one phase, before the main line
// and the dots.
void drawChart(const BuildContext& context, engine::Group& parent, const series_plot::Box& chart,
               const model::Card& card, const std::string& micro, const Callbacks& callbacks) {
  const auto [low, high] = std::minmax_element(card.ys.begin(), card.ys.end());
  // Adds 8 percent of the range on both sides, and at least 0.08. Values from 100 to 110 are
  // scaled over 99.2 to 110.8, while a chart with the single value 100 gets 99.92 to 100.08
  // instead of a range of zero.
  const double widen = 0.08 * std::max(1.0, *high - *low);
  const auto scale = series_plot::scale(series_plot::plotBox(chart, {}), card.xs, *low - widen, *high + widen);
  series_plot::gridLines(context, parent, scale, [](double value) { return util::fixed_decimals::of(value, 1); });
  series_plot::microcycles(parent, scale, card.xs, micro, 1.4);

  std::vector<engine::Point> points;
  for (std::size_t i = 0; i < card.xs.size(); ++i) points.push_back({scale.x(card.xs[i]), scale.y(card.ys[i])});
  // The kind of the segment that ends at each point; the first point ends none.
  std::vector<std::string_view> endingKind(points.size());
  for (const auto& segment : card.fatigue)
    if (segment.i1 >= 1 && static_cast<std::size_t>(segment.i1) <= points.size()) endingKind[segment.i1 - 1] = segment.kind;
  if (card.trend && card.trend->size() == card.ys.size()) {
    // Consecutive segments of one phase make one line.
    const auto& trend = *card.trend;
    std::vector<engine::Point> run;
    std::string_view runKind;
    for (const auto& segment : card.fatigue) {
      const auto from = static_cast<std::size_t>(segment.i0 - 1), to = static_cast<std::size_t>(segment.i1 - 1);
      // `from` wraps to a huge number when `i0` is 0, so this test has to come before its first
      // use. The model's segments end one point after they start, so checking `to` covers `from`
      // as well.
      if (segment.i0 < 1 || to >= trend.size()) continue;
      // A change of phase ends the run, and so does a skipped segment, which would otherwise be
      // bridged by a straight line.
      if (!run.empty() && (segment.kind != runKind || run.back().x != points[from].x)) {
        series_plot::polyline(parent, run, phaseColor(runKind), 2.2);
        run.clear();
      }
      // A new run starts at the point where the last one ended, so the colours meet without a gap.
      // Phases A, A, B over four points give one line through points 1, 2, 3 and another through
      // 3, 4.
      if (run.empty()) run.push_back({points[from].x, scale.y(trend[from])});
      run.push_back({points[to].x, scale.y(trend[to])});
      runKind = segment.kind;
    }
    // The loop draws a run only when the next one begins, so the last run is drawn here.
    series_plot::polyline(parent, run, phaseColor(runKind), 2.2);
  }
  series_plot::polyline(parent, points, mainColor, 2.6);
  // The tap comes after `build` has returned and its layout is gone, so the handler owns copies of
  // the card's record and lists. The kinds are copied into strings for the same reason:
  // `endingKind` is local.
  series_plot::dots(parent, scale, points, [&](std::size_t i) { return phaseColor(endingKind[i]); },
                    [onPoint = callbacks.oneRmPoint, shown = cardRecord(card), xs = card.xs, ys = card.ys,
                     kinds = std::vector<std::string>(endingKind.begin(), endingKind.end())](std::size_t i) {
                      if (!onPoint) return;
                      Json point = {{"session", xs[i]}, {"value", ys[i]}};
                      // The first point has no kind, so its record goes out without that entry.
                      if (!kinds[i].empty()) point["kind"] = kinds[i];
                      onPoint(shown, point);
                    });
  series_plot::axisLabels(context, parent, scale, card.xs);
}

void editButton(const BuildContext& context, const series_page::Slot& slot, const std::string& name,
                const Callbacks& callbacks) {
  ui::controls::icon_button::Options options;
  options.theme = context.theme;
  options.image = editImage;
  options.imageSize = editImageSize;
  options.size = editSize;
  options.hitSize = editSize;
  options.background = false;
  // Copies the callback and the name, since the press happens after the card they came from is
  // gone. An unset callback makes the press do nothing.
  options.onPress = [edit = callbacks.edit, name](ui::controls::icon_button::IconButton&) {
    if (edit) edit(name);
  };
  // Placed half the button's size plus 5 in from the slot's right and top edges: for a slot at
  // left 0 and 300 wide, x is 300 - 5 - 17 = 278.
  context.add(ui::controls::icon_button::create(options), context.parent, slot.left + slot.width - 5 - editSize / 2,
              slot.top + 5 + editSize / 2);
}

}  // namespace

// Runs the whole model for the current selections on each call, and returns the data with the
// frame so that `build` need not compute it twice.
Layout layout(const Controller& graphs, double width) {
  Layout out{graphs.oneRmData(), {}};
  out.frame = series_page::frame(width, {.heading = webT("g1pm.heading"),
                                         .body = webT("g1pm.info"),
                                         .status = statusLine(graphs, out.data.cards.size()),
                                         .legendItems = std::size(phases) + 3,
                                         .wideLegendColumns = wideLegendColumns,
                                         .cards = out.data.cards.size(),
                                         .cols = graphs.oneRmCols});
  return out;
}

double height(const Controller& graphs, double width) { return layout(graphs, width).frame.height; }

// The frame comes first because it returns the top from which the cards are placed. Without any
// card a message takes their place and no chart group is made.
void build(const BuildContext& context, const Controller& graphs, const Callbacks& callbacks) {
  const Layout shown = layout(graphs, context.width);
  const series_page::Checkbox noRir{"noRir", webT("g1pm.no_rir_adjustment"), graphs.oneRmNoRir, true, callbacks.noRir};
  const double top = series_page::drawFrame(context, shown.frame, selectors(graphs, callbacks), noRir, legend(),
                                            callbacks.restoreAnchor);
  const auto& cards = shown.data.cards;
  if (cards.empty()) {
    series_page::drawNoCards(context, top, webT("g1pm.no_exercises_for_mode"));
    return;
  }
  const bool canEdit = graphs.oneRmCanEdit();
  const auto near = series_page::cardsNear(shown.frame.grid, top, cards.size(), callbacks.near);
  // Charts wait here until the loop has made all the cards, so that they can share one group
  // created after them.
  std::vector<std::pair<std::size_t, series_plot::Box>> charted;  // the cards with points, and their chart boxes
  for (std::size_t i = near.first; i < near.end; ++i) {
    const auto slot = series_page::slot(context, shown.frame.grid, top, i);
    auto& inside = series_page::drawCard(context, slot, cards[i].caption, "[" + cards[i].name + "]",
                                         slot.width - (canEdit ? textInsetWithEdit : textInset));
    // The text inset above and this button depend on the same flag, so the room is reserved
    // exactly when the button is there.
    if (canEdit) editButton(context, slot, cards[i].name, callbacks);
    if (cards[i].xs.empty()) {
      series_plot::noData(context, inside, slot.chart(), webT("g1pm.no_chart_data"));
    } else {
      charted.emplace_back(i, slot.chart());
    }
  }
  // The built cards' charts are painted once into one picture, over the cards: the redraws of a
  // scroll or of a selector only copy it until a chart changes. One picture for them all, as the
  // painter keeps only a few.
  auto charts = engine::Group::create(context.parent);
  engine::PictureKey key;
  for (const auto& [i, chart] : charted) {
    // Key and drawing take the same card and box in the same order, so scrolling other cards into
    // range changes the key too.
    addChart(key, context, chart, cards[i], graphs.oneRmMicro);
    drawChart(context, *charts, chart, cards[i], graphs.oneRmMicro, callbacks);
  }
  // Set once the loop is done, when the key covers every chart in the group.
  charts->attachment = key;
}

}  // namespace zem::domains::training::graphs::one_rm::screen
