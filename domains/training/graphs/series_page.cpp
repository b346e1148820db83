/*
 * Measures the frame of a chart page and draws it from the resulting numbers. `frame` comes first:
 * it strips the body's markup, measures the title, and has `grid` choose columns, rows and heights
 * for the width. `drawFrame` then places the title and the controls card and returns the top of
 * the charts, which `slot` and `cardsNear` take to place or pick cards and `drawCard` fills. No
 * state is kept between calls; the `Grid` carries every choice across. Tops passed between these
 * functions count from the page's top, while drawing subtracts half the content's size because the
 * parent's origin lies at the content's centre.
 */
#include "domains/training/graphs/series_page.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "domains/training/exercises/screen_parts.hpp"
#include "domains/training/graphs/title_block.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/tap_area.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::training::graphs::series_page {

namespace {

using exercises::screen::parts::color;
using exercises::screen::parts::fitOneLine;
using exercises::screen::parts::label;

// `grid` reserves rows from this number, while `drawControls` places whatever list it is given.
// The two must agree: in one column an eighth selector would land on the checkbox and legend.
constexpr int selectorCount = 7;
constexpr double sideMargin = 8;   // between the content's edges and the cards
constexpr double fieldInset = 20;  // between the content's edges and the selectors
constexpr double fieldGap = 8, fieldPitch = 44, fieldLabelSize = 9, selectorDrop = 20, selectorHeight = 22;
constexpr double cardPadTop = 12;
// Both drops count from the bottom of the last selector row. The 36 high hit area centred at 14
// ends at 32, just above the legend, which starts at 34.
constexpr double checkboxDrop = 14, checkboxBox = 20, checkboxHit = 36, checkboxLabelSize = 11;
constexpr double legendDrop = 34, legendInset = 24, legendPitch = 18, legendSwatch = 10;
const int depths[] = {3, 5, 10, 20, 24, 36, 52};

// Rounds up, so a part-filled row still counts: 7 selectors in 4 columns give (7 + 3) / 4 = 2
// rows. Zero items give zero rows; `by` must be positive.
int ceilDiv(std::size_t n, int by) { return static_cast<int>((n + static_cast<std::size_t>(by) - 1) / static_cast<std::size_t>(by)); }

// In the wide layout more columns mean narrower cards, so the height shrinks with them. `columns`
// is the count already capped by the number of cards, not the user's raw selection.
double cardHeightFor(bool wide, std::size_t cards, int columns) {
  if (!wide) return cards == 1 ? 400 : 320;
  if (cards == 1 || columns == 1) return 420;
  if (columns == 2) return 320;
  return columns == 3 ? 260 : 230;
}

void cardFace(const BuildContext& context, double left, double top, double width, double height) {
  // Shapes are placed by their centre, so the left and top edges are converted here once for every
  // card.
  auto face = engine::RoundedRect::create(context.parent, left + width / 2, top + height / 2, width, height,
                                          context.theme->tokens.radius.md);
  face->fill = engine::Paint::solid(color(context, "surface"));
  face->stroke = engine::Paint::solid(color(context, "border"));
  face->strokeWidth = 1;
}

void drawSelector(const BuildContext& context, const Selector& selector, double left, double top, double width,
                  const RestoreAnchor& restoreAnchor) {
  auto caption = label(context, *context.parent, selector.label, left, top + 6, fieldLabelSize, true, "textMuted");
  fitOneLine(*caption, width);
  ui::controls::text_field::Options field;
  field.theme = context.theme;
  field.width = width;
  field.height = selectorHeight;
  field.fontSize = 11;
  field.value = selector.value;
  for (const auto& option : selector.options) field.options.push_back({{"value", option.value}, {"text", option.text}});
  field.overlayParent = context.root;
  field.arrow = true;
  field.readOnly = true;
  field.enabled = selector.enabled;
  // The page's setter wants a display object, not a text field, so the control's view is handed
  // on. It is the same view that `restoreAnchor` registers under the selector's key below. An
  // empty setter is tolerated.
  field.onChange = [onChange = selector.onChange](const Json& chosen, ui::controls::text_field::TextField& control) {
    if (onChange) onChange(chosen, *control.view);
  };
  // The control spans 20 to 42 below `top`, which leaves the caption its space above and 2 of the
  // 44 pitch before the next row.
  auto control = context.add(ui::controls::text_field::create(std::move(field)), context.parent, left + width / 2,
                             top + selectorDrop + selectorHeight / 2);
  if (restoreAnchor) restoreAnchor(selector.key, *control->view);
}

void drawCheckbox(const BuildContext& context, const Checkbox& checkbox, double left, double centreY, double width,
                  const RestoreAnchor& restoreAnchor) {
  const char* ink = checkbox.enabled ? "text" : "textMuted";
  auto box = engine::RoundedRect::create(context.parent, left + checkboxBox / 2, centreY, checkboxBox, checkboxBox, 4);
  box->fill = engine::Paint::solid(color(context, "surfaceRaised"));
  box->stroke = engine::Paint::solid(color(context, checkbox.enabled ? "border" : "textMuted"));
  box->strokeWidth = 1;
  if (checkbox.checked)
    label(context, *context.parent, "\xE2\x9C\x93", left + checkboxBox / 2, centreY, 14, true,
          checkbox.enabled ? "primary" : "textMuted", 0.5);
  auto text = label(context, *context.parent, checkbox.label, left + checkboxBox + 8, centreY, checkboxLabelSize,
                    false, ink);
  fitOneLine(*text, width - checkboxBox - 8);
  // A disabled checkbox also registers no anchor, unlike a disabled selector, which still does.
  if (!checkbox.enabled) return;
  // The tap hands the hit area itself on, which exists only once it is made.
  auto made = std::make_shared<std::weak_ptr<ui::controls::tap_area::TapArea>>();
  // The closure reaches the area through a weak pointer, because the area holds the closure and a
  // strong one would keep it alive for good. `next` is fixed at drawing time, so a second tap
  // before the page is redrawn sends the same value again.
  auto hit = ui::controls::tap_area::create(
      {.width = width, .height = checkboxHit, .onTap = [made, onToggle = checkbox.onToggle, next = !checkbox.checked] {
         if (auto area = made->lock(); area && onToggle) onToggle(next, *area->view);
       }});
  *made = hit;
  context.add(hit, context.parent, left + width / 2, centreY);
  if (restoreAnchor) restoreAnchor(checkbox.key, *hit->view);
}

void drawLegend(const BuildContext& context, const Grid& grid, const std::vector<LegendItem>& legend, double left,
                double top) {
  // `grid.width` has to equal the context's width, from which `left` was taken. At 360 with two
  // columns an item is (360 - 48) / 2 = 156 wide; its text starts 16 in and may take 136, which
  // keeps 4 free before the next column.
  const double itemWidth = (grid.width - 2 * legendInset) / grid.legendColumns;
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const double x = left + static_cast<double>(i % static_cast<std::size_t>(grid.legendColumns)) * itemWidth;
    // Items fill row by row. The space for these rows was reserved from the item count given to
    // `grid`, so that count must be the size of this list.
    const double y = top + static_cast<double>(i / static_cast<std::size_t>(grid.legendColumns)) * legendPitch +
                     legendPitch / 2;
    auto swatch = engine::Rect::create(context.parent, x + legendSwatch / 2, y, legendSwatch, legendSwatch);
    swatch->fill = engine::Paint::solid(legend[i].color);
    auto text = label(context, *context.parent, legend[i].text, x + legendSwatch + 6, y, 9, false, "textMuted");
    fitOneLine(*text, itemWidth - legendSwatch - 10);
  }
}

void drawControls(const BuildContext& context, const Grid& grid, double top, const std::vector<Selector>& selectors,
                  const Checkbox& checkbox, const std::vector<LegendItem>& legend, const RestoreAnchor& restoreAnchor) {
  // Converts from page to parent coordinates: with content 1000 high, a top of 60 becomes 60 - 500
  // = -440.
  const double left = -context.width / 2, y0 = top - context.contentHeight / 2;
  cardFace(context, left + sideMargin, y0, context.width - 2 * sideMargin, grid.controlsHeight);
  // At a width of 680 with four columns: (680 - 40 - 24) / 4 = 154 for each selector.
  const double columnWidth = (context.width - 2 * fieldInset - fieldGap * (grid.fieldColumns - 1)) / grid.fieldColumns;
  const double fieldsTop = y0 + cardPadTop;
  for (std::size_t i = 0; i < selectors.size(); ++i) {
    const auto column = static_cast<double>(i % static_cast<std::size_t>(grid.fieldColumns));
    const auto row = static_cast<double>(i / static_cast<std::size_t>(grid.fieldColumns));
    drawSelector(context, selectors[i], left + fieldInset + column * (columnWidth + fieldGap), fieldsTop + row * fieldPitch,
                 columnWidth, restoreAnchor);
  }
  // Uses the reserved rows rather than the selectors drawn, so the checkbox and legend keep their
  // place when fewer are passed.
  const double fieldsBottom = fieldsTop + grid.fieldRows * fieldPitch;
  drawCheckbox(context, checkbox, left + fieldInset, fieldsBottom + checkboxDrop, context.width - 2 * fieldInset,
               restoreAnchor);
  drawLegend(context, grid, legend, left + legendInset, fieldsBottom + legendDrop);
}

}  // namespace

Grid grid(double width, std::size_t legendItems, int wideLegendColumns, std::size_t cards, const std::string& cols) {
  Grid g;
  g.width = width;
  g.wide = width >= wideWidth;
  g.fieldColumns = g.wide ? 4 : width >= twoFieldWidth ? 2 : 1;
  g.fieldRows = ceilDiv(selectorCount, g.fieldColumns);
  g.legendColumns = g.wide ? wideLegendColumns : 2;
  g.legendHeight = ceilDiv(legendItems, g.legendColumns) * legendPitch;
  // The 58 is the 12 above the fields, the 34 down to the legend and 12 left free below it. A
  // change to `cardPadTop` or `legendDrop` has to be carried over here.
  g.controlsHeight = g.fieldRows * fieldPitch + g.legendHeight + 58;
  if (g.wide) {
    // Text that can't be read as a number counts as 2. Infinity and NaN must be replaced before
    // the clamp: NaN would pass through it, and casting that to int is undefined.
    const double chosen = std::floor(util::lenient_number::readDouble(Json(cols)).value_or(2));
    const int columns = static_cast<int>(std::clamp(std::isfinite(chosen) ? chosen : 2.0, 1.0, 5.0));
    // No more columns than cards, so a choice of 5 with 2 cards gives 2. The outer bound keeps at
    // least one column even without cards, since `ceilDiv`, `slot` and `cardsNear` divide by this
    // count.
    g.chartColumns = std::max(1, std::min(columns, static_cast<int>(cards)));
  }
  // Has to follow the capping above: 2 cards with 5 chosen get the height for two columns, 320,
  // and not 230.
  g.cardHeight = cardHeightFor(g.wide, cards, g.chartColumns);
  g.cardRows = std::max(1, ceilDiv(std::max<std::size_t>(1, cards), g.chartColumns));
  // Gaps lie only between rows: 5 cards in 3 wide columns make 2 rows, 2 * 260 + 10 = 530.
  g.chartsHeight = cards == 0 ? noCardHeight : g.cardRows * g.cardHeight + (g.cardRows - 1) * cardGap;
  return g;
}

double pageHeight(double titleHeight, const Grid& grid) {
  return pageGap + titleHeight + grid.controlsHeight + pageGap + grid.chartsHeight + bottomGap;
}

std::string modeText(const ModeKeys& keys, const context_model::CaptionMap& captions, const std::string& detail,
                     const std::string& lesson, const std::string& exercise) {
  if (detail == "lesson") {
    // `lesson` is an index from zero held as text. A value of 2.7 is floored to 2 and shown as 3;
    // unreadable or infinite text counts as index 0 and shows as 1.
    const double index = std::floor(util::lenient_number::readDouble(Json(lesson)).value_or(0));
    return webT(keys.workout, {{"n", static_cast<std::int64_t>(std::isfinite(index) ? index : 0) + 1}});
  }
  if (detail == "exercise") return webT(keys.exercise, {{"exercise", context_model::captionOf(captions, exercise)}});
  return webT(keys.all);
}

// The list is empty when `n` is zero or negative.
std::vector<Option> numberOptions(int n) {
  std::vector<Option> options;
  for (int i = 1; i <= n; ++i) options.push_back({std::to_string(i), std::to_string(i)});
  return options;
}

std::vector<Option> depthOptions(const std::string& allText, const std::function<std::string(int n)>& lastN) {
  std::vector<Option> options{{"0", allText}};
  // The option's value stays the bare number whatever `lastN` returns as text. `lastN` must not be
  // empty, because calling an empty function throws.
  for (int depth : depths) options.push_back({std::to_string(depth), lastN(depth)});
  return options;
}

Frame frame(double width, const FrameContent& content) {
  // The body is made plain before it is measured, and the same string is kept for `drawFrame`, so
  // the title block is laid out and built from identical text.
  Frame out{content.heading, title_block::plainHtml(content.body), content.status};
  out.titleHeight = title_block::layout(width, out.heading, out.body, out.status).height;
  out.grid = grid(width, content.legendItems, content.wideLegendColumns, content.cards, content.cols);
  out.height = pageHeight(out.titleHeight, out.grid);
  return out;
}

// `frame` must have been made for the context's current width: the column counts and heights come
// from it, but the left edge and the selector widths from the context.
double drawFrame(const BuildContext& context, const Frame& frame, const std::vector<Selector>& selectors,
                 const Checkbox& checkbox, const std::vector<LegendItem>& legend, const RestoreAnchor& restoreAnchor) {
  double top = pageGap;
  top += title_block::build(context, top, frame.heading, frame.body, frame.status) + pageGap;
  drawControls(context, frame.grid, top, selectors, checkbox, legend, restoreAnchor);
  return top + frame.grid.controlsHeight + pageGap;
}

void drawNoCards(const BuildContext& context, double top, const std::string& text) {
  const double y0 = top - context.contentHeight / 2;
  // The height is the same constant that `grid` uses for `chartsHeight` when there are no cards.
  cardFace(context, -context.width / 2 + sideMargin, y0, context.width - 2 * sideMargin, noCardHeight);
  auto shown = label(context, *context.parent, text, 0, y0 + noCardHeight / 2, 12, false, "textMuted", 0.5);
  fitOneLine(*shown, context.width - 2 * sideMargin - 24);
}

Slot slot(const BuildContext& context, const Grid& grid, double chartsTop, std::size_t index) {
  // Example: width 706 with two columns gives (706 - 16 - 10) / 2 = 340 per card. Index 3 is then
  // column 1, row 1, with its left edge at -353 + 8 + 350 = 5. The index isn't checked against the
  // number of cards.
  const double width = (context.width - 2 * sideMargin - cardGap * (grid.chartColumns - 1)) / grid.chartColumns;
  const auto column = static_cast<double>(index % static_cast<std::size_t>(grid.chartColumns));
  const auto row = static_cast<double>(index / static_cast<std::size_t>(grid.chartColumns));
  return {-context.width / 2 + sideMargin + column * (width + cardGap),
          chartsTop - context.contentHeight / 2 + row * (grid.cardHeight + cardGap), width, grid.cardHeight};
}

CardSpan cardsNear(const Grid& grid, double chartsTop, std::size_t cards,
                   const std::optional<ui::core::scroll_window::Range>& near) {
  if (!near) return {0, cards};
  const auto columns = static_cast<std::size_t>(grid.chartColumns);
  // Starts inverted, so that the first row reached sets both ends and no row reached leaves
  // `first` past `end`, which the return turns into the empty span.
  CardSpan span{cards, 0};
  for (std::size_t first = 0; first < cards; first += columns) {
    // The same row step as in `slot`, but left in page coordinates because `near` is given in
    // them. Both must change together, or the wrong cards are picked.
    const double top = chartsTop + static_cast<double>(first / columns) * (grid.cardHeight + cardGap);
    if (!near->reaches(top, top + grid.cardHeight)) continue;
    span.first = std::min(span.first, first);
    // The last row may be short: with 5 cards in two columns, reaching the second and third rows
    // gives 2..5, not 2..6.
    span.end = std::min(cards, first + columns);
  }
  return span.first < span.end ? span : CardSpan{};
}

engine::Group& drawCard(const BuildContext& context, const Slot& slot, const std::string& caption,
                        const std::string& subtitle, double textWidth) {
  // The face goes into the context's parent and not into the clip, so the clip doesn't cut its
  // border.
  cardFace(context, slot.left, slot.top, slot.width, slot.height);
  const double centreX = slot.left + slot.width / 2, centreY = slot.top + slot.height / 2;
  auto clip = engine::Container::create(context.parent, slot.width, slot.height);
  clip->x = centreX;
  clip->y = centreY;
  // The clip's origin is the card's centre. Shifting this group back by the same amount cancels
  // that, so a point from `slot` or `Slot::chart` can be used in it unchanged.
  auto inside = engine::Group::create(clip.get());
  inside->x = -centreX;
  inside->y = -centreY;
  auto title = label(context, *inside, caption, slot.left + 12, slot.top + 18, 12, true, "text");
  fitOneLine(*title, textWidth);
  auto below = label(context, *inside, subtitle, slot.left + 12, slot.top + 36, 9, false, "textMuted");
  fitOneLine(*below, textWidth);
  // The local handles end here; the reference stays valid for as long as the group remains in the
  // parent's tree.
  return *inside;
}

}  // namespace zem::domains::training::graphs::series_page
