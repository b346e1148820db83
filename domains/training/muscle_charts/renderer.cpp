/*
 * Draws stacked bar charts, their legend and their rows of totals into engine groups. Both charts
 * go through drawBars, steered by a Style; it answers the plot area so that the muscle chart can
 * set its group headings over the same slots, or nothing when there are no labels, which also
 * skips the headings. Positions inside a chart are relative to the middle of its own group, so its
 * edges lie at half the width and height either way. The wide or narrow form follows the context's
 * width, not the chart's.
 */
#include "domains/training/muscle_charts/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/primitives/text_fit.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::muscle_charts::renderer {

namespace {

using util::decimal_rounding::halfUp;

engine::Color themeColor(const BuildContext& context, const char* name) {
  return ui::design::theme::color(*context.theme, name);
}

bool isDark(const BuildContext& context) { return context.theme->name == "dark"; }

// The anchor also decides the alignment: 0 hangs the text to the right of x, 1 to the left of it,
// and any other value centres its lines.
std::shared_ptr<engine::Text> text(engine::Group& parent, const std::string& value, double x, double y, double size,
                                   bool bold, engine::Color color, double anchorX = 0.5) {
  auto object = engine::Text::create(&parent, {.text = value,
                                               .x = x,
                                               .y = y,
                                               .font = bold ? engine::Font::bold() : engine::Font::system(),
                                               .fontSize = size,
                                               .align = anchorX == 0 ? engine::TextAlign::left
                                                        : anchorX == 1 ? engine::TextAlign::right
                                                                       : engine::TextAlign::center});
  object->anchorX = anchorX;
  object->color = color;
  return object;
}

// x is the middle of the box but `top` its upper edge. An empty size adds no object, so a bar part
// of 0 leaves nothing behind.
void box(engine::Group& parent, double x, double top, double width, double height, engine::Color color,
         double alpha = 1) {
  if (height <= 0 || width <= 0) return;
  auto rect = engine::Rect::create(&parent, x, top + height / 2, width, height);
  rect->fill = engine::Paint::solid(color);
  rect->alpha = alpha;
}

// Labels with a space break at each run of white space.
std::string brokenAtSpaces(const std::string& label) {
  // Only an actual space triggers the breaking; a label whose white space is all tabs comes back
  // unchanged.
  if (label.find(' ') == std::string::npos) return label;
  static const std::regex spaces("\\s+");
  return std::regex_replace(label, spaces, "\n");
}

std::string oneDecimal(double value) {
  char buffer[64];
  // The value is rounded by halfUp before it is printed, so the format only has to write out one
  // decimal, as in "12.0".
  std::snprintf(buffer, sizeof buffer, "%.1f", halfUp(value, 1));
  return buffer;
}

// What differs between the two bar charts.
struct Style {
  // top and bottom are the room kept above and below the plot. A bar takes barShare of its slot
  // within barMin and barMax, and labelDrop leads from the plot's bottom to the label's centre.
  // The two functions below fill these fields by position, so their order must match.
  double top, bottom, axisSize, barShare, barMin, barMax, labelTurn, labelDrop, labelSize;
  bool breakLabels;
  const char* noDataKey;
};

Style groupStyle(bool wide) {
  return {8, wide ? 76.0 : 92.0, 10, 0.55, 10, 34, -90, wide ? 40.0 : 48.0, wide ? 9.0 : 10.0, true,
          "muscle_charts.group.no_data"};
}

Style muscleStyle(bool wide) {
  // The top room of 42 holds the group headings, which drawHeadings places 15 below the chart's
  // upper edge.
  return {42, wide ? 104.0 : 118.0, 9, 0.7, 3, 16, -60, wide ? 54.0 : 60.0, wide ? 8.0 : 9.0, false,
          "muscle_charts.muscle.no_data"};
}

struct Plot {
  double left, top, width, height;
  double bottom() const { return top + height; }
};

// Room kept between the plot's bottom and a turned label's upper end.
constexpr double labelGap = 4;

// A turned label is centred under its bar; a long one shrinks (down to 7), then loses its end
// behind an ellipsis, until its turned extent fits the room below the plot and, across, the room
// between its centre and the nearer side of the chart. Names are never broken over lines.
void fitTurned(engine::Text& label, double degrees, double below, double across) {
  const double turn = degrees * std::acos(-1.0) / 180;
  // Absolute values make a turn to the left and one to the right take the same room.
  const double sine = std::abs(std::sin(turn)), cosine = std::abs(std::cos(turn));
  // The widest upright text whose turned extent fits both ways at the current size; an upright
  // turn is bounded by the room below alone.
  auto widest = [&] {
    // Solves the turned height, width * sine + height * cosine, for the width, so the turn must
    // not be 0. At -60 degrees with a height of 10, 100 below and 60 across, `down` is about 109.7
    // and the sideways limit about 102.7, which wins. It is worked out anew on each call because
    // the label's height changes with its font size.
    const double down = (below - label.height() * cosine) / sine;
    // The cosine of a right angle comes out as a tiny number rather than 0, hence the threshold;
    // dividing by it would give a meaningless limit.
    return cosine < 1e-9 ? down : std::min(down, (across - label.height() * sine) / cosine);
  };
  while (label.width() > widest() && label.fontSize() > 7) label.setFontSize(label.fontSize() - 0.5);
  ui::primitives::text_fit::ellipsize(label, widest());
}

// Grid, axis numbers and bars; answers the plot, or none when there was nothing to draw.
std::optional<Plot> drawBars(const BuildContext& context, engine::Group& chart, const group_model::GroupModel& model,
                             double width, double height, const Style& style) {
  // The left 42 is for the axis numbers and 8 stays free on the right. The floors of 80 keep the
  // plot from collapsing in a small chart.
  const Plot plot{-width / 2 + 42, -height / 2 + style.top, std::max(80.0, width - 50),
                  std::max(80.0, height - style.top - style.bottom)};
  const auto muted = themeColor(context, "textMuted");
  const double gridAlpha = isDark(context) ? 0.22 : 0.18;
  for (int i = 0; i <= 4; ++i) {
    // Five lines at quarters of maxY, from the bottom up: a maxY of 8 gives 0, 2, 4, 6 and 8.
    const double lineY = plot.bottom() - plot.height * i / 4;
    box(chart, plot.left + plot.width / 2, lineY - 0.5, plot.width, 1, muted, gridAlpha);
    text(chart, axisNumber(model.maxY * i / 4), plot.left - 7, lineY, style.axisSize, false, muted, 1);
  }
  const std::size_t n = model.labels.size();
  // The grid stays visible behind the notice, and leaving here keeps the slot width below from
  // being divided by 0.
  if (n == 0) {
    text(chart, webT(style.noDataKey), plot.left + plot.width / 2, plot.top + plot.height / 2, 13, false, muted);
    return std::nullopt;
  }
  const double slot = plot.width / static_cast<double>(n);
  // Ten labels on a plot 300 wide have slots of 30, and a share of 0.55 makes the bars 16.5 wide.
  const double bar = std::clamp(slot * style.barShare, style.barMin, style.barMax);
  // Bars and axis numbers agree as long as maxY is at least 1, which sumUp sees to.
  const double scale = std::max(1.0, model.maxY);
  for (std::size_t i = 0; i < n; ++i) {
    const double centre = plot.left + slot * (static_cast<double>(i) + 0.5);
    // A load list shorter than the labels counts as 0 for the labels it lacks.
    const double effective = i < model.effective.size() ? plot.height * model.effective[i] / scale : 0;
    const double fatigue = i < model.fatigue.size() ? plot.height * model.fatigue[i] / scale : 0;
    box(chart, centre, plot.bottom() - effective, bar, effective, EFFECTIVE);
    // Fatigue sits on top of the effective part. On a plot 200 high with a scale of 10, loads of 6
    // and 2 give 120 and 40, so this box starts 160 above the bottom.
    box(chart, centre, plot.bottom() - effective - fatigue, bar, fatigue, FATIGUE);
    auto label = text(chart, style.breakLabels ? brokenAtSpaces(model.labels[i]) : model.labels[i], centre,
                      plot.bottom() + style.labelDrop, style.labelSize, false, muted);
    label->anchorY = 0.5;
    label->rotation = style.labelTurn;
    // The label is centred on its point, so the room on its tighter side counts twice: a drop of
    // 40 less the gap of 4 allows 72 downwards, and sideways it is twice the distance to the
    // nearer chart edge.
    fitTurned(*label, style.labelTurn, 2 * (style.labelDrop - labelGap),
              2 * std::min(centre + width / 2, width / 2 - centre));
  }
  return plot;
}

void drawHeadings(const BuildContext& context, engine::Group& chart, const muscle_model::MuscleModel& model,
                  const Plot& plot, double boxTop) {
  // Sizes and captions are matched by index, so lists of different lengths give no headings at
  // all.
  if (model.groupCounts.empty() || model.groupCounts.size() != model.groupTypes.size()) return;
  const std::size_t n = model.labels.size();
  const double slot = plot.width / static_cast<double>(n);
  const auto muted = themeColor(context, "textMuted");
  const double separatorAlpha = isDark(context) ? 0.14 : 0.11;
  std::size_t start = 0;
  for (std::size_t g = 0; g < model.groupCounts.size() && start < n; ++g) {
    // Negative sizes count as 0 and fractions are dropped before the size becomes an index.
    const double count = std::max(0.0, std::floor(model.groupCounts[g]));
    const std::size_t end = std::min(n, start + static_cast<std::size_t>(count));
    // Sizes 3 and 2 over five bars put the headings at 1.5 and 4 slots, with one separator after
    // the third bar and none after the last. A group without bars gets neither.
    if (end > start) {
      text(chart, brokenAtSpaces(model.groupTypes[g]), plot.left + slot * static_cast<double>(start + end) / 2,
           boxTop + 15, 9, false, muted);
      if (end < n) box(chart, plot.left + slot * static_cast<double>(end), plot.top, 1, plot.height, muted, separatorAlpha);
    }
    start = end;
  }
}

std::shared_ptr<engine::Group> chartGroup(engine::Group& parent, double x, double y) {
  auto chart = engine::Group::create(&parent);
  chart->x = x;
  chart->y = y;
  return chart;
}

struct Cell {
  std::string caption, value;
};

void drawCells(const BuildContext& context, engine::Group& parent, const std::vector<Cell>& cells, double y,
               std::size_t perRow, double cellWidth, double rowAbove, double rowBelow) {
  const auto muted = themeColor(context, "textMuted");
  const auto ink = themeColor(context, "text");
  const std::size_t rows = (cells.size() + perRow - 1) / perRow;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::size_t row = i / perRow, column = i % perRow;
    // A single row sits on y itself; otherwise the first row moves up by rowAbove and later ones
    // down by rowBelow, so the cells must fit in two rows.
    const double line = rows == 1 ? y : (row == 0 ? y - rowAbove : y + rowBelow);
    // Centres the row on x = 0: four cells of 80 begin at -160, and the text starts 4 further in.
    const double left = -cellWidth * static_cast<double>(perRow) / 2 + cellWidth * static_cast<double>(column) + 4;
    // A long caption shrinks to its cell rather than reaching into the next one or past the card.
    ui::primitives::text_fit::shrink(*text(parent, cells[i].caption + ":", left, line - 8, 11, true, muted, 0),
                                     cellWidth - 8, 8);
    text(parent, cells[i].value, left, line + 9, 14, true, ink, 0);
  }
}

std::string setsCell(const group_model::GroupModel& model) {
  std::string value = util::text_form::ofNumber(halfUp(model.totalSets, 0));
  // A slice carries no systematicity and so shows the plain number of sets.
  if (model.systematicity)
    value += " (" + util::text_form::ofNumber(halfUp(*model.systematicity, 0)) + "%)";
  return value;
}

}  // namespace

Captions resolved(const std::optional<Captions>& captions) {
  Captions given = captions.value_or(Captions{});
  auto fill = [](std::optional<std::string>& field, const char* key) {
    // Fills only what is unset; a caption given as an empty text stays empty. The callers
    // dereference these fields without a check because of this.
    if (!field) field = webT(key);
  };
  fill(given.groupTitle, "plans.graph.groups");
  fill(given.muscleTitle, "plans.graph.muscles");
  fill(given.effective, "muscle_charts.common.effective_load");
  fill(given.fatigue, "muscle_charts.common.fatigue_load");
  fill(given.effectiveShort, "muscle_charts.common.effective_short");
  fill(given.fatigueShort, "muscle_charts.common.fatigue_short");
  fill(given.systematicity, "muscle_charts.common.systematicity");
  fill(given.efficiency, "muscle_charts.common.efficiency");
  return given;
}

bool isWide(double width) { return width >= wideWidth; }

std::string axisNumber(double value) { return util::text_form::ofNumber(halfUp(value, 1)); }

double drawLegend(const BuildContext& context, engine::Group& parent, double y, const std::optional<Captions>& captions) {
  const auto texts = resolved(captions);
  const auto muted = themeColor(context, "textMuted");
  const bool wide = isWide(context.width);
  const std::pair<const engine::Color*, const std::string*> entries[] = {{&EFFECTIVE, &*texts.effective},
                                                                          {&FATIGUE, &*texts.fatigue}};
  for (int i = 0; i < 2; ++i) {
    // Wide screens put the entries side by side, each starting a quarter of the inner width from
    // the middle; narrow ones put both at the left edge, the second 18 lower. The answer, 18 or
    // 36, is the height the caller has to leave free.
    const double x = wide ? (i == 0 ? -1 : 1) * (context.width - 56) / 4 : -context.width / 2 + 28;
    const double line = wide ? y : y + 18 * i;
    box(parent, x, line - 5.5, 11, 11, *entries[i].first);
    text(parent, *entries[i].second, x + 10, line, 10, false, muted, 0);
  }
  return wide ? 18 : 36;
}

std::shared_ptr<engine::Group> drawGroupChart(const BuildContext& context, engine::Group& parent,
                                              const group_model::GroupModel& model, double x, double y, double width,
                                              double height) {
  auto chart = chartGroup(parent, x, y);
  drawBars(context, *chart, model, width, height, groupStyle(isWide(context.width)));
  return chart;
}

std::shared_ptr<engine::Group> drawMuscleChart(const BuildContext& context, engine::Group& parent,
                                               const muscle_model::MuscleModel& model, double x, double y,
                                               double width, double height) {
  auto chart = chartGroup(parent, x, y);
  // The headings need the plot that the bars were laid out on, and are measured from the chart's
  // upper edge.
  if (auto plot = drawBars(context, *chart, model, width, height, muscleStyle(isWide(context.width))))
    drawHeadings(context, *chart, model, *plot, -height / 2);
  return chart;
}

void drawGroupMeta(const BuildContext& context, engine::Group& parent, const group_model::GroupModel& model, double y,
                   const std::optional<Captions>& captions) {
  const auto texts = resolved(captions);
  const std::vector<Cell> cells{{*texts.effectiveShort, oneDecimal(model.totalEffective)},
                                {*texts.fatigueShort, oneDecimal(model.totalFatigue)},
                                {*texts.systematicity, setsCell(model)},
                                {*texts.efficiency, oneDecimal(model.efficiency) + "%"}};
  // Four cells fit one wide row, where the row offsets play no part; on a narrow screen they
  // become two rows of two, 20 above and 18 below y.
  if (isWide(context.width)) drawCells(context, parent, cells, y, 4, (context.width - 48) / 4, 0, 0);
  else drawCells(context, parent, cells, y, 2, (context.width - 44) / 2, 20, 18);
}

void drawMuscleMeta(const BuildContext& context, engine::Group& parent, const muscle_model::MuscleModel& model,
                    double y, const std::optional<Captions>& captions) {
  const auto texts = resolved(captions);
  const std::vector<Cell> cells{{*texts.effectiveShort, oneDecimal(model.totalEffective)},
                                {*texts.fatigueShort, oneDecimal(model.totalFatigue)},
                                {*texts.efficiency, oneDecimal(model.efficiency) + "%"}};
  // Three cells at three per row make one row at either width, so both offsets are 0.
  drawCells(context, parent, cells, y, 3, (context.width - 48) / 3, 0, 0);
}

}  // namespace zem::domains::training::muscle_charts::renderer
