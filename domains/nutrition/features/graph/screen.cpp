/*
 * Lays the chart page out as a column of cards and draws them into the parent group. The load
 * status picks the cards; height and build share the same card list and card heights, so the
 * measured page matches the drawn one. The drawing functions receive a card's top edge and place
 * their parts by fixed offsets from it, with x running from minus half the width to plus half.
 * Control handlers pass the user's choice to the context's callbacks, and the page itself changes
 * when it is built again from a new state.
 */
#include "domains/nutrition/features/graph/screen.hpp"

#include <algorithm>
#include <cmath>

#include "domains/nutrition/features/graph/number_format.hpp"
#include "domains/nutrition/features/graph/scale.hpp"
#include "domains/nutrition/features/graph/screen_keys.hpp"
#include "domains/nutrition/features/today/text_block.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::graph::screen {

namespace {

namespace text_block = today::text_block;
using engine::TextAlign;

// The fixed height has to hold the cards of the error state: when narrow they end at 8 + 122 + 10
// + 80 + 10 + 220 = 450, within 480.
constexpr double notReadyHeight = 480, topMargin = 8, cardGap = 10, spare = 5;
constexpr double periods[] = {7, 30, 90, 365};
// Summary bands are 32 high, so this pitch leaves 6 between them.
constexpr double bandPitch = 38;

bool wide(double width) { return width >= wideWidth; }

enum class Card { heading, period, error, switches, percent, balance, summary };

// These heights are paired with the fixed offsets in the drawing functions. When one changes,
// check the offsets of that card; the cards below move by themselves.
double cardHeight(Card card, bool isWide) {
  switch (card) {
    case Card::heading: return isWide ? 96 : 122;
    case Card::period: return isWide ? 64 : 80;
    case Card::error: return 220;
    case Card::switches: return isWide ? 94 : 190;
    case Card::percent: return 350;
    case Card::balance: return 390;
    case Card::summary: return 525;
  }
  return 0;
}

const char* titleOf(Card card) {
  switch (card) {
    case Card::heading: return "heading";
    case Card::period: return "period";
    // No title: frame then draws just the box, and the error text takes the space.
    case Card::error: return nullptr;
    case Card::switches: return "blocks_label";
    case Card::percent: return "calories_title";
    case Card::balance: return "balance_title";
    case Card::summary: return "stats_title";
  }
  return nullptr;
}

// The order here is the order on the page, from top to bottom. In a status other than ready or
// error the heading and the period selector remain, so another period can still be chosen.
std::vector<Card> cardsOf(const GraphState& state) {
  if (state.status == LoadStatus::ready)
    return {Card::heading, Card::period, Card::switches, Card::percent, Card::balance, Card::summary};
  if (state.status == LoadStatus::error) return {Card::heading, Card::period, Card::error};
  return {Card::heading, Card::period};
}

// Holds references to build's arguments, so it must not outlive that call. For this reason the
// control handlers copy the callback they need instead of capturing the page.
struct Page {
  const BuildContext& context;
  const GraphState& state;
  double left, right;
  engine::Color color(const char* name) const { return ui::design::theme::color(*context.theme, name); }
  std::shared_ptr<engine::Text> text(const text_block::Options& options) const {
    return text_block::place(*context.parent, options);
  }
  // Ends at x, shrunk to the column's width.
  void rightText(text_block::Options options, double columnWidth) const {
    // Alignment and anchor go together: with anchorX at 1 the given x is the right edge of the
    // text, which lines up a column of numbers of different lengths.
    options.align = TextAlign::right;
    auto placed = text(options);
    placed->anchorX = 1;
    text_block::shrinkToFit(*placed, columnWidth, 7);
  }
};

// A card's frame and its bold title.
void frame(const Page& page, double top, double height, const char* titleKey) {
  const auto& context = page.context;
  // The surface is positioned by its centre, hence the half height added to the top edge.
  context.add(ui::primitives::surface::create({.theme = context.theme, .width = context.width - 4, .height = height,
                                               .color = "surface", .strokeColor = "border"}),
              context.parent, 0, top + height / 2);
  if (!titleKey) return;
  auto title = page.text({.text = keys::text(titleKey), .x = page.left + 14, .y = top + 20, .size = 15, .bold = true,
                          .color = page.color("text")});
  text_block::shrinkToFit(*title, page.right - page.left - 28, 10);
}

std::string textOf(const Json& value) { return value.is_null() ? "" : util::text_form::of(value); }

void heading(const Page& page, double top, double height) {
  const double width = page.right - page.left - 28;
  page.text({.text = keys::text("info"), .x = page.left + 14, .y = top + 40, .width = width, .size = 12,
                         .topAnchored = true, .color = page.color("textMuted")});
  // The reply is read whatever the status, so the loaded line still names the earlier period
  // during a reload or after a failure. Without a period object the line is left out.
  const Json& data = keys::dataOf(page.state);
  auto period = data.find("period");
  if (period == data.end() || !period->is_object()) return;
  std::string line = keys::text("loaded");
  // Dates and count come from the reply and not from the selector, so they describe the data held.
  // A missing start or end is replaced by an empty string, and the count is the number of points.
  const Json replacements = {{"{start}", textOf(period->value("start", Json()))},
                             {"{end}", textOf(period->value("end", Json()))},
                             {"{count}", std::to_string(keys::list(data, "points").size())}};
  for (const auto& [placeholder, value] : replacements.items()) {
    for (auto at = line.find(placeholder); at != std::string::npos; at = line.find(placeholder, at + 1)) {
      line.replace(at, placeholder.size(), value.get<std::string>());
    }
  }
  auto loaded = page.text({.text = line, .x = page.left + 14, .y = top + height - 18, .size = 13, .bold = true,
                           .color = page.color("text")});
  text_block::shrinkToFit(*loaded, width, 9);
}

std::string daysText(double days) {
  std::string text = keys::text("last_days");
  const std::string number = number_format::text(days, 0);
  // The 3 is the length of "{n}". A text without the placeholder is used unchanged.
  if (auto at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, number);
  return text;
}

void periodCard(const Page& page, double top, double height) {
  const auto& context = page.context;
  ui::controls::text_field::Options field;
  field.theme = context.theme;
  field.width = std::min(300.0, context.width - 34);
  field.height = 36;
  field.arrow = true;
  field.readOnly = true;
  const double period = page.state.period;
  // The bare number is the fallback for a period outside the presets: 45 shows as "45", while 30
  // is overwritten below with its preset text. The exact comparison works because the presets are
  // whole numbers that a double holds exactly.
  field.value = number_format::text(period, 1);
  for (double days : periods) {
    field.options.push_back({{"value", number_format::text(days, 0)}, {"text", daysText(days)}});
    if (days == period) field.value = daysText(days);
  }
  // The field outlives this call, so the handler owns a copy of the callback. Values that are not
  // strings are turned into text first, so the callback receives a string either way.
  field.onChange = [onPeriod = context.onPeriod](const Json& value, ui::controls::text_field::TextField&) {
    if (onPeriod) onPeriod(value.is_string() ? value : Json(textOf(value)));
  };
  const bool isWide = wide(context.width);
  // Read before the options are moved into create: inside that call the order of evaluating the
  // arguments is not fixed, and the width could be taken from a moved-from object.
  const double fieldWidth = *field.width;
  // The field is placed by its centre. At a wide width of 700 the right edge is 350 and x is 350 -
  // 14 - 150 = 186, beside the title; on a narrow page it sits at the left, below the title.
  const double x = isWide ? page.right - 14 - fieldWidth / 2 : page.left + 14 + fieldWidth / 2;
  context.add(ui::controls::text_field::create(std::move(field)), context.parent, x, isWide ? top + height / 2 : top + 54);
}

void errorCard(const Page& page, double top) {
  const auto& context = page.context;
  page.text({.text = keys::text("load_error"), .x = page.left + 14, .y = top + 30, .width = page.right - page.left - 28,
             .size = 14, .topAnchored = true, .color = page.color("danger")});
  ui::controls::button::Options retry;
  retry.theme = context.theme;
  retry.text = mobileT("prototype.retry");
  // Copies the callback for the same reason as the period field, and an empty one makes the button
  // do nothing.
  retry.onPress = [onRetry = context.onRetry](ui::controls::button::Button&) {
    if (onRetry) onRetry();
  };
  context.add(ui::controls::action_button::create(retry), context.parent, 0, top + 150);
}

void switchesCard(const Page& page, double top) {
  const auto& context = page.context;
  const bool isWide = wide(context.width);
  const double columnWidth = isWide ? (page.right - page.left - 28) / 2 : page.right - page.left - 28;
  // A theme without switch tokens falls back to a width of 52; the label's position and room
  // depend on this number too.
  const double switchWidth = context.theme->tokens.switchControl ? context.theme->tokens.switchControl->width : 52;
  for (std::size_t index = 0; index < keys::blocks.size(); ++index) {
    const keys::Block& block = keys::blocks[index];
    // The wide layout fills row by row: calories and protein on the first, fat and carb on the
    // second. The narrow one puts each series on its own row.
    const std::size_t column = isWide ? index % 2 : 0, row = isWide ? index / 2 : index;
    const double left = page.left + 14 + column * columnWidth;
    // The last row must stay inside cardHeight: wide it lies at 47 + 30 = 77 of 94, narrow at 52 +
    // 3 x 36 = 160 of 190. A fifth series would need taller cards.
    const double middle = isWide ? top + 47 + row * 30 : top + 52 + row * 36;
    ui::controls::switch_control::Options options;
    options.theme = context.theme;
    options.value = graph_state::shown(page.state, block.key);
    options.onChange = [onVisible = context.onVisible, key = std::string(block.key)](bool on, auto&) {
      if (onVisible) onVisible(key, on);
    };
    context.add(ui::controls::switch_control::standard(options), context.parent, left + switchWidth / 2, middle);
    auto label = page.text({.text = keys::text(block.label), .x = left + switchWidth + 10, .y = middle, .size = 14,
                            .bold = true, .color = block.color});
    // The 16 is the gap of 10 between switch and label plus 6 kept free before the next column.
    text_block::shrinkToFit(*label, columnWidth - switchWidth - 16, 9);
  }
}

chart::Colors chartColors(const Page& page) { return {page.color("border"), page.color("textMuted")}; }

void percentCard(const Page& page, double top, double height) {
  const double width = page.context.width;
  // The plot sits 28 below the card's middle to leave room for the title.
  chart::draw(*page.context.parent, {0, top + height / 2 + 28, width - 16, 270},
              percentSeries(page.state, page.color("textMuted")), false, std::nullopt, chartColors(page),
              keys::text("no_data"));
}

void balanceCard(const Page& page, double top, double height) {
  const Json& data = keys::dataOf(page.state);
  if (auto readiness = data.find("energy_readiness"); readiness != data.end() && readiness->is_object()) {
    const auto ready = util::lenient_number::readDouble(readiness->value("ready", Json()));
    // The setup text replaces the chart just when the flag reads as 0. A missing or unreadable
    // flag falls through to the chart.
    if (ready && *ready == 0) {
      const double width = page.right - page.left - 28;
      auto title = page.text({.text = keys::text("balance_setup_title"), .x = page.left + 14, .y = top + 46,
                              .width = width, .size = 14, .bold = true, .topAnchored = true,
                              .color = page.color("text")});
      // Placed from the measured height of the text above, since a translated title can wrap to
      // several lines at this width.
      page.text({.text = keys::text("balance_setup_why"), .x = page.left + 14, .y = top + 46 + title->height() + 16,
                 .width = width, .size = 13, .topAnchored = true, .color = page.color("textMuted")});
      return;
    }
  }
  // The weight axis takes its padded range from the weights themselves instead of starting at
  // zero, where small changes would look flat.
  chart::RightAxis axis{.range = [](const Json& values) { return scale::weightRange(values); }, .decimals = 1};
  chart::draw(*page.context.parent, {0, top + height / 2 + 28, page.context.width - 16, 300}, balanceSeries(data),
              true, axis, chartColors(page), keys::text("no_data"));
}

void summaryCard(const Page& page, double top) {
  const auto& context = page.context;
  const double width = context.width;
  // Columns are shares of the page width. At 400, measured from the left edge, totals end at 260
  // and the third column ends at 386 with room for 112, so it starts at 274, clear of the totals.
  const double labelLeft = page.left + 14, totalRight = page.left + width * 0.65, thirdRight = page.right - 14;
  const double headerY = top + 52;
  const engine::Color text = page.color("text"), muted = page.color("textMuted");
  page.text({.text = keys::text("metric"), .x = labelLeft, .y = headerY, .size = 12, .bold = true, .color = muted});
  page.rightText({.text = keys::text("total"), .x = totalRight, .y = headerY, .size = 12, .bold = true, .color = muted},
                 width * 0.22);
  page.rightText({.text = keys::text("average"), .x = thirdRight, .y = headerY, .size = 12, .bold = true,
                  .color = muted},
                 width * 0.28);
  const engine::Color raised = page.color("surfaceRaised");
  const double radius = context.theme->tokens.radius.sm;
  // The card's fixed height holds twelve rows: the twelfth has its middle at 88 + 11 x 38 = 506
  // and its band ends at 522 of 525. More rows would run past the frame.
  double middle = headerY + 36;
  for (const Row& row : summaryRows(keys::dataOf(page.state))) {
    auto band = engine::RoundedRect::create(context.parent, 0, middle, width - 20, 32, radius);
    band->fill = engine::Paint::solid(raised);
    auto label = page.text({.text = row.label, .x = labelLeft, .y = middle, .size = 12, .bold = true, .color = text});
    text_block::shrinkToFit(*label, width * 0.43 - 8, 8);
    page.rightText({.text = row.total, .x = totalRight, .y = middle, .size = 12, .bold = true, .color = text},
                   width * 0.22);
    page.rightText({.text = row.third, .x = thirdRight, .y = middle, .size = 11, .color = muted}, width * 0.28);
    middle += bandPitch;
  }
}

}  // namespace

// Call it with the same state and width as build and hand the result over as contentHeight,
// because build derives its starting edge from it. A ready narrow page gives 13 + 1657 + 6 x 10 =
// 1730, a wide one 1592.
double height(const GraphState& state, double width) {
  if (state.status != LoadStatus::ready) return notReadyHeight;
  double total = topMargin + spare;
  for (Card card : cardsOf(state)) total += cardHeight(card, wide(width)) + cardGap;
  return total;
}

void build(const BuildContext& context, const GraphState& state) {
  const Page page{context, state, -context.width / 2, context.width / 2};
  const bool isWide = wide(context.width);
  // The origin is the centre of the page, so the first card starts half the height above it: for
  // 1730 that is -865 + 8 = -857.
  double top = -context.contentHeight / 2 + topMargin;
  for (Card card : cardsOf(state)) {
    const double height = cardHeight(card, isWide);
    frame(page, top, height, titleOf(card));
    switch (card) {
      case Card::heading: heading(page, top, height); break;
      case Card::period: periodCard(page, top, height); break;
      case Card::error: errorCard(page, top); break;
      case Card::switches: switchesCard(page, top); break;
      case Card::percent: percentCard(page, top, height); break;
      case Card::balance: balanceCard(page, top, height); break;
      case Card::summary: summaryCard(page, top); break;
    }
    // The same step that height adds per card; changing one without the other would push the last
    // card off the measured page.
    top += height + cardGap;
  }
}

}  // namespace zem::domains::nutrition::features::graph::screen
