/*
 * Lays out and draws the progress window page: title, legend, overall corridor and one block per
 * cluster. `layout` measures the texts and fixes the positions and heights for a given width;
 * `height` returns its total, and `build` runs it again and draws from the result, so both follow
 * the same arithmetic. Layout positions count down from the top of the page, while marks and
 * charts are placed around the centre of the content, which is why the drawing functions subtract
 * half the content height. Switch and button presses go out through the callbacks.
 */
#include "domains/training/graphs/progress_window/screen.hpp"

#include <algorithm>
#include <cmath>

#include "domains/training/graphs/chart_marks.hpp"
#include "domains/training/graphs/progress_window/charts.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/util/fixed_decimals.hpp"

namespace zem::domains::training::graphs::progress_window::screen {

namespace {

using chart_marks::card;
using chart_marks::TextMark;
using chart_marks::themed;

constexpr double sideMargin = 8, gap = 8, bottomMargin = 18;
constexpr double noDataH = 112, overallH = 360, afterOverall = 12;
// A cluster block is at least 332 high: 42 for its heading and count, then the corridor card of
// 290.
constexpr double clusterCardTop = 42, clusterCardH = 290, blockBaseH = clusterCardTop + clusterCardH;
constexpr double blockGap = 10, stackGap = 12;
// The step is the card height plus a gap of 10; `layout` and `drawExercises` both count with it.
constexpr double exerciseCardH = 260, exerciseStep = 270;
constexpr double recTextTop = 29, recMinH = 108, recMinHWithApply = 126;

// The pointer leads into `data`, so it holds only as long as that result stays in place. Null
// means the result has no such cluster, as when it was prepared without a context.
const model::ClusterWindow* clusterOf(const model::Result& data, const std::string& key) {
  for (const auto& cluster : data.clusters) {
    if (cluster.key == key) return &cluster;
  }
  return nullptr;
}

// No context gives no footer at all, while an empty user or plan name within a context shows as a
// dash.
std::optional<std::string> footerText(const Controller& graphs) {
  if (!graphs.context) return std::nullopt;
  auto orDash = [](const std::string& text) { return text.empty() ? std::string("—") : text; };
  return webT("gwndprg.page_status",
              {{"user", orDash(graphs.context->selectedUserLabel)}, {"plan", orDash(graphs.context->activePlanName)}});
}

// Gives text, unlike the model's function of the same name, which rounds to a number.
std::string oneDecimal(double value) { return util::fixed_decimals::of(value, 1); }

// The absence of `low` stands for an empty snapshot, since the model sets the three values
// together. The trend adds a second line of its own.
std::string corridorLine(const model::Snapshot& snapshot, const std::optional<double>& trendMean) {
  if (!snapshot.low) return webT("gwndprg.last") + ": —";
  std::string line = webT("gwndprg.last_corridor", {{"low", oneDecimal(*snapshot.low)},
                                                    {"high", oneDecimal(snapshot.high.value_or(0))},
                                                    {"mean", oneDecimal(snapshot.mean.value_or(0))},
                                                    {"count", snapshot.n}});
  if (trendMean) line += "\n" + webT("gwndprg.smooth_trend", {{"value", oneDecimal(*trendMean)}});
  return line;
}

// Shared by `layout`, which measures the recommendation at this width, and `drawRecommendation`,
// which draws it so. If the two differed, the text would wrap otherwise than measured and the
// switch below it would sit at the wrong height.
double recTextWidth(double columnWidth) { return std::max(80.0, columnWidth - 24); }

// The charted arrays are copied into the record, which the chart hands to the tap callback
// together with the tapped point.
Json corridorRecord(const std::string& title, const std::vector<int>& xs, const std::vector<double>& ylo,
                    const std::vector<double>& yhi, const std::vector<double>& ymean) {
  return {{"title", title}, {"xs", xs}, {"ylo", ylo}, {"yhi", yhi}, {"ymean", ymean}};
}

// The colour is a theme key resolved here, so a colour set in `mark` by the caller is overwritten.
void place(const BuildContext& context, TextMark mark, const char* color = "text") {
  mark.color = themed(context, color);
  chart_marks::text(*context.parent, mark);
}

void drawLegend(const BuildContext& context, const Layout& page) {
  const std::pair<const char*, engine::Color> entries[] = {
      {"gwndprg.legend.raw", charts::valueColor}, {"gwndprg.legend.sma", charts::trendColor},
      {"gwndprg.legend.min", charts::minColor},   {"gwndprg.legend.max", charts::maxColor},
      {"gwndprg.legend.band", charts::bandColor}};
  const double width = context.width, top = page.legendTop - context.contentHeight / 2;
  card(context, 0, page.legendTop, width - 2 * sideMargin, page.legendH);
  // Five entries fill one row when wide. Otherwise they take three rows of two columns, at 14, 32
  // and 50 below the card's top, which is what the narrow legend height of 68 has to hold.
  const int columns = page.wide ? 5 : 2;
  const double columnWidth = (width - 44) / columns;
  for (int i = 0; i < 5; ++i) {
    const double left = -width / 2 + 22 + (i % columns) * columnWidth;
    const double y = page.wide ? top + page.legendH / 2 : top + 14 + 18 * (i / columns);
    chart_marks::swatch(*context.parent, left + chart_marks::swatchSize / 2, y, entries[i].second);
    // The label starts 15 after the swatch's left edge and is 21 narrower than the column, which
    // leaves 6 free before the next entry.
    place(context, {.text = webT(entries[i].first), .x = left + 15, .y = y, .size = 9, .width = columnWidth - 21},
          "textMuted");
  }
}

void drawOverall(const BuildContext& context, const model::Overall& overall, double cardTop,
                 const page_callbacks::Callbacks& callbacks) {
  const double width = context.width, left = -width / 2 + sideMargin;
  card(context, 0, cardTop, width - 2 * sideMargin, overallH);
  const double top = cardTop - context.contentHeight / 2;
  const std::string title = webT("gwndprg.overall_title");
  place(context, {.text = title, .x = left + 14, .y = top + 18, .size = 13, .bold = true});
  place(context, {.text = corridorLine(overall.last, overall.trendMean), .x = left + 14, .y = top + 32, .size = 10,
                  .width = width - 2 * sideMargin - 28, .anchorY = 0},
        "textMuted");
  // The area begins 73 below the card's top (180 + 32 - 139) and ends at 351, just inside the
  // card's 360. The corridor text above it starts at 32, so it has 41 to fit in. The empty limits
  // leave out the minimum and maximum, which belong to clusters.
  charts::windowChart(context, {-width / 2 + 15, top + overallH / 2 + 32 - 139, width - 30, 278},
                      {overall.xs, overall.ylo, overall.yhi, overall.ymean}, {}, true,
                      corridorRecord(title, overall.xs, overall.ylo, overall.yhi, overall.ymean),
                      callbacks.progressWindowPoint);
}

void drawRecommendation(const BuildContext& context, Controller& graphs, const Block& block, double cardTop,
                        const page_callbacks::Callbacks& callbacks) {
  // Needs a block with a recommendation. `drawBlock` ensures this by testing `recH`, which
  // `layout` raises above 0 only when the window and its recommendation exist.
  const auto& recommendation = block.window->recommendation;
  card(context, block.left + block.width / 2, cardTop, block.width, block.recH, "surfaceRaised");
  const double top = cardTop - context.contentHeight / 2;
  place(context, {.text = webT("gwndprg.recommendation.title"), .x = block.left + 12, .y = top + 13, .size = 12,
                  .bold = true});
  place(context, {.text = block.recommendation, .x = block.left + 12, .y = top + recTextTop, .size = 11,
                  .width = recTextWidth(block.width), .anchorY = 0},
        "textMuted");

  // The switch row follows the measured text, so it moves down with longer advice; the 64 in
  // `layout` covers the 46 down to this row and 18 below it.
  const double rowY = top + recTextTop + block.textH + 17;
  ui::controls::switch_control::Options toggle;
  toggle.theme = context.theme;
  toggle.value = block.showExercises;
  // The callback and the key are copied because the block belongs to a layout local to `build`,
  // which is gone by the time the switch is used.
  toggle.onChange = [onToggle = callbacks.toggleExercises, key = block.key](bool visible,
                                                                            ui::controls::switch_control::Switch& control) {
    if (onToggle) onToggle(key, visible, *control.view);
  };
  auto control = context.add(ui::controls::switch_control::standard(toggle), context.parent, block.left + 31, rowY);
  // Hands over the switch's view under a name made from the cluster key, such as "cluster:push".
  if (callbacks.restoreAnchor) callbacks.restoreAnchor("cluster:" + block.key, *control->view);
  place(context, {.text = mobileT("graphs.progress_window.show_cluster_exercises"), .x = block.left + 58, .y = rowY,
                  .size = 10, .width = block.width - 70});

  if (!block.showApply) return;
  ui::controls::button::Options apply;
  apply.theme = context.theme;
  apply.text = webT("gwndprg.recommendation.apply");
  apply.variant = "success";
  // Showing and enabling are separate: `showApply` decides whether the button is there, and a
  // visible one stays disabled while a save is running or when the recommendation cannot be
  // applied.
  apply.enabled = recommendation->canApply && !graphs.progressWindowSaving;
  // `recommendation` is a reference into the model's result, but the capture copies the object, so
  // a press reports the advice that was on screen when the button was built.
  apply.onPress = [onApply = callbacks.apply, key = block.key, recommendation](ui::controls::button::Button&) {
    if (onApply) onApply(key, recommendation);
  };
  auto button = ui::controls::action_button::create(apply);
  // Placed by its centre, so half its own width is taken off to keep the right edge 12 inside the
  // card whatever the length of the label.
  context.add(button, context.parent, block.left + block.width - 12 - button->width / 2, top + block.recH - 17);
}

void drawExercises(const BuildContext& context, const Block& block, double firstTop,
                   const page_callbacks::Callbacks& callbacks) {
  const model::ClusterWindow& cluster = *block.window;
  // The charts of a cluster's exercises share the cluster's limits, as there are none per
  // exercise.
  const charts::Limits limits{cluster.minLine, cluster.maxLine};
  for (std::size_t i = 0; i < cluster.exercises.size(); ++i) {
    const model::ExerciseChart& exercise = cluster.exercises[i];
    const double cardTop = firstTop + static_cast<double>(i) * exerciseStep;
    card(context, block.left + block.width / 2, cardTop, block.width, exerciseCardH);
    const double top = cardTop - context.contentHeight / 2;
    place(context, {.text = exercise.caption, .x = block.left + 12, .y = top + 14, .size = 11, .bold = true,
                    .width = block.width - 24});
    place(context, {.text = "[" + exercise.name + "]", .x = block.left + 12, .y = top + 29, .size = 9}, "textMuted");
    const Json record{{"name", exercise.name}, {"caption", exercise.caption}, {"xs", exercise.xs},
                      {"ys", exercise.ys}, {"minLine", cluster.minLine}, {"maxLine", cluster.maxLine}};
    // Starts 45.5 below the card's top (130 + 18 - 102.5), under the caption and the bracketed
    // name, and ends at 250.5 of 260.
    charts::exerciseChart(context, {block.left + 7, top + exerciseCardH / 2 + 18 - 102.5, block.width - 14, 205},
                          exercise, limits, record, callbacks.progressWindowPoint);
  }
}

void drawBlock(const BuildContext& context, Controller& graphs, const Block& block,
               const page_callbacks::Callbacks& callbacks) {
  // Stands in for a missing cluster, so the block still shows its heading, a count of 0 and a
  // dash. It is static because `cluster` is bound to it by reference.
  static const model::ClusterWindow empty;
  const model::ClusterWindow& cluster = block.window ? *block.window : empty;
  const double top = block.top - context.contentHeight / 2;
  const std::string heading = webT("gwndprg.groups." + block.key);
  place(context, {.text = heading, .x = block.left + 4, .y = top + 10, .size = 14, .bold = true, .anchorY = 0});
  place(context, {.text = webT("gwndprg.exercise_count", {{"count", cluster.count}}), .x = block.left + 4,
                  .y = top + 29, .size = 10, .anchorY = 0},
        "textMuted");

  const double cardTop = block.top + clusterCardTop;
  card(context, block.left + block.width / 2, cardTop, block.width, clusterCardH);
  const double inside = cardTop - context.contentHeight / 2;
  place(context, {.text = webT("gwndprg.overall_progress"), .x = block.left + 12, .y = inside + 15, .size = 12,
                  .bold = true});
  place(context, {.text = corridorLine(cluster.snapshot, cluster.trendMean), .x = block.left + 12, .y = inside + 27,
                  .size = 9, .width = block.width - 24, .anchorY = 0},
        "textMuted");
  Json record = corridorRecord(heading, cluster.xs, cluster.ylo, cluster.yhi, cluster.ymean);
  record["minLine"] = cluster.minLine;
  record["maxLine"] = cluster.maxLine;
  // Runs from 59 to 279 below the card's top, inside its 290. Unlike the overall chart it gets the
  // cluster's limits and draws the mean unsmoothed.
  charts::windowChart(context, {block.left + 7, inside + clusterCardH / 2 + 24 - 110, block.width - 14, 220},
                      {cluster.xs, cluster.ylo, cluster.yhi, cluster.ymean}, {cluster.minLine, cluster.maxLine}, false,
                      record, callbacks.progressWindowPoint);

  // These offsets must add up to the height that `layout` gave the block. With a recommendation of
  // 108 and two exercises the cards start at 342 and 460 and the last ends at 460 + 270 + 260 =
  // 990, which equals 332 + 10 + 108 + 2 × 270.
  double next = block.top + blockBaseH + blockGap;
  if (block.recH > 0) {
    drawRecommendation(context, graphs, block, next, callbacks);
    next += block.recH + blockGap;
  }
  if (block.showExercises && block.window) drawExercises(context, block, next, callbacks);
}

}  // namespace

// Works from top to bottom, as each part starts where the one before it ends. The title's height
// depends on how its texts wrap at this width, so it is measured first.
Layout layout(Controller& graphs, double width) {
  const model::Result& data = graphs.progressWindowData();
  Layout page;
  page.wide = width >= wideWidth;
  page.columns = width >= columnsWidth;
  page.heading = webT("gwndprg.heading");
  page.body = webT("gwndprg.info");
  page.footer = footerText(graphs);
  page.title = title_block::layout(width, page.heading, page.body, page.footer, {.bodySize = 10});
  // The 8 is the title's own top margin, which `build` passes to the title block again; both have
  // to change together.
  page.legendTop = 8 + page.title.height;
  page.legendH = page.wide ? 40 : 68;
  page.overallTop = page.legendTop + page.legendH + gap;
  // The corridor has no steps when none of the sorted exercises has a percent change. The blocks
  // then keep their defaults, and `build` returns before it would draw them.
  page.hasData = !data.overall.xs.empty();
  if (!page.hasData) {
    page.height = page.overallTop + noDataH + bottomMargin;
    return page;
  }
  // The 36 is made up of two side margins of 8 and two gaps of 10 between the three columns.
  const double columnWidth = page.columns ? (width - 36) / 3 : width - 2 * sideMargin;
  const double clustersTop = page.overallTop + overallH + afterOverall;
  double tallest = 0, stacked = 0;
  for (std::size_t i = 0; i < page.blocks.size(); ++i) {
    Block& block = page.blocks[i];
    block.key = model::clusterKeys[i];
    block.window = clusterOf(data, block.key);
    block.width = columnWidth;
    block.left = -width / 2 + sideMargin + (page.columns ? static_cast<double>(i) * (columnWidth + blockGap) : 0);
    // Side by side, the blocks share one top. Stacked, a block starts below the sum of the earlier
    // ones, which is why `stacked` grows at the end of the loop.
    block.top = clustersTop + (page.columns ? 0 : stacked);
    block.showExercises = graphs.progressWindowExercisesVisible(block.key);
    if (block.window && block.window->recommendation) {
      const auto& recommendation = block.window->recommendation;
      block.recommendation = graphs.progressWindowRecommendationText(recommendation);
      block.textH = title_block::measureText(block.recommendation, recTextWidth(columnWidth), 11, false);
      block.showApply = graphs.progressWindowShouldShowApply(recommendation);
      // The card grows with its text but not below a minimum. Without the button, a text of 20
      // gives 108 and one of 60 gives 124; with it, the extra 32 for the button makes these 126
      // and 156.
      block.recH = block.showApply ? std::max(recMinHWithApply, 64 + block.textH + 32) : std::max(recMinH, 64 + block.textH);
    }
    block.height = blockBaseH + (block.recH > 0 ? blockGap + block.recH : 0);
    // Counts a full step per exercise though no gap follows the last card; the spare 10 pays for
    // the gap above the first one.
    if (block.showExercises && block.window) block.height += exerciseStep * static_cast<double>(block.window->exercises.size());
    tallest = std::max(tallest, block.height);
    stacked += block.height + stackGap;
  }
  const double clustersH = page.columns ? tallest : stacked - stackGap;  // gaps between the stacked blocks only
  page.height = clustersTop + clustersH + bottomMargin;
  return page;
}

// Does the whole layout, text measuring included, so a call costs as much as the layout step of
// `build`.
double height(Controller& graphs, double width) { return layout(graphs, width).height; }

// `context.contentHeight` should be what `height` returns for the same width and state, since the
// vertical positions are shifted by half of it.
void build(const BuildContext& context, Controller& graphs, const page_callbacks::Callbacks& callbacks) {
  const Layout page = layout(graphs, context.width);
  title_block::build(context, 8, page.heading, page.body, page.footer, {.bodySize = 10});
  drawLegend(context, page);
  if (!page.hasData) {
    card(context, 0, page.overallTop, context.width - 2 * sideMargin, noDataH);
    place(context, {.text = webT("gwndprg.errors.no_data"), .x = 0,
                    .y = page.overallTop + noDataH / 2 - context.contentHeight / 2, .size = 12,
                    .width = context.width - 50, .anchorX = 0.5, .align = engine::TextAlign::center},
          "textMuted");
    return;
  }
  // From here on the result has data, so the layout has filled the three blocks in the order of
  // `clusterKeys`.
  drawOverall(context, graphs.progressWindowData().overall, page.overallTop, callbacks);
  for (const Block& block : page.blocks) drawBlock(context, graphs, block, callbacks);
}

}  // namespace zem::domains::training::graphs::progress_window::screen
