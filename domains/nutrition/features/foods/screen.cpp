/*
 * Measures and draws the food library page for the mode the state is in. The view mode is handed
 * to the collections screen, the recipe editor to its own screen and the food form to a function
 * working on a Page; the remaining case is the list, stacked from top to bottom with each section
 * returning where the next one starts. Measuring and drawing share the same row-packing helpers,
 * and the height has to be known first, because drawing derives the page's top edge from the
 * content height in the context. Presses leave through copied callbacks, and an unset one is
 * skipped.
 */
#include "domains/nutrition/features/foods/screen.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "domains/nutrition/features/collections/screen.hpp"
#include "domains/nutrition/features/foods/screen_page.hpp"
#include "domains/nutrition/features/recipe/screen.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/design/tokens.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::foods::screen {

// Each code is also the end of its label's key, as in nutrition.foods.sort_name_asc, so a new code
// needs a text under that key and the array size in the header changed with it.
const char* const sortCodes[6] = {"name_asc", "name_desc", "kcal_desc", "protein_desc", "fat_desc", "carb_desc"};
const int pageSizes[4] = {10, 25, 50, 100};

namespace {

namespace action_button = ui::controls::action_button;
namespace button = ui::controls::button;
namespace text_field = ui::controls::text_field;
using engine::TextAlign;
using page::Page;

// The list's height adds up these gaps and card heights partly as plain numbers, so a change here
// has to be carried into the 150 in height as well.
constexpr double cardGap = 6, buttonGap = 8, buttonPitch = 31, pillPitch = 24, pillGap = 8;
constexpr double emptyHeight = 90, pagerHeight = 90;
// Three units less than the pitch, so buttons on neighbouring rows do not touch: 28 high at a
// pitch of 31.
constexpr double stackedButtonHeight = buttonPitch - 3;

// Content stands 12 in from each side of the page, but never gets narrower than 120: a width of
// 620 gives 596, a width of 100 still gives 120.
double innerOf(double width) { return std::max(120.0, width - 24); }

// One button of the action card. `mobile` chooses which of the two message tables holds the text,
// and `press` names the context's callback by member pointer, so that the table can be constant
// and the callback is looked up at drawing time.
struct ActionEntry {
  const char* text;
  bool mobile;
  const char* image;
  const char* variant;
  std::function<void()> BuildContext::*press;
};
// The order here is the order on screen, and the indices in the rows and widths refer to it.
const ActionEntry actionEntries[] = {
    {"nutrition.editor.add_food", false, "btn_add", "primary", &BuildContext::onAddFood},
    {"nutrition.editor.add_recipe", false, "btn_add", "secondary", &BuildContext::onAddRecipe},
    {"prototype.barcode_scan", true, "btn_qr", "secondary", &BuildContext::onScanBarcode},
};

std::string actionText(const ActionEntry& action) { return action.mobile ? mobileT(action.text) : webT(action.text); }

// Shared by both layouts; the press handler, and in the narrow layout the width, are added by
// actionCard.
button::Options actionOptions(const ActionEntry& action, const ui::design::theme::ThemePtr& theme, const std::string& image) {
  button::Options options;
  options.theme = theme;
  options.text = actionText(action);
  options.image = image;
  options.variant = action.variant;
  return options;
}

// The three action buttons' widths as they give them to themselves, and their rows.
std::vector<std::vector<std::size_t>> actionRows(const std::vector<double>& widths, double inner, bool wide) {
  // Starts with one empty row, so there is a last row to look at from the first button on.
  std::vector<std::vector<std::size_t>> rows(1);
  double used = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // The wide layout never wraps. In the narrow one a button too wide for the line still gets a
    // row of its own, since an empty row is never left behind. With 300 units and widths 120, 140
    // and 150, the first two use 268 and the third would need 426, so it starts a second row.
    if (!wide && !rows.back().empty() && used + buttonGap + widths[i] > inner) {
      rows.emplace_back();
      used = 0;
    }
    used += (rows.back().empty() ? 0 : buttonGap) + widths[i];
    rows.back().push_back(i);
  }
  return rows;
}

// Both height and actionCard take their widths from here, so they count the same number of button
// rows. The text is measured in the bold font at the size the design table gives.
std::vector<double> actionWidths() {
  const auto& geometry = *ui::design::tokens::table().actionButton;
  std::vector<double> widths;
  for (const auto& action : actionEntries) {
    const std::string text = actionText(action);
    const double textWidth = engine::runtime().graphics().measureText(text, engine::Font::bold(), geometry.fontSize, 0).width;
    widths.push_back(ui::design::tokens::actionButtonWidth(geometry, textWidth, true));
  }
  return widths;
}

// Wide, the card has one button row and a fixed height; narrow, every row adds a pitch, so two
// rows give 189 + 62 = 251. Room for the error line is always included, so a failed load does not
// move the cards below.
double actionCardHeight(std::size_t buttonRows, bool wide) {
  return wide ? 155 : 189 + buttonPitch * static_cast<double>(buttonRows);
}

// Accepts a flag sent as a boolean or as the number 1; both comparisons are needed because a JSON
// true does not equal a JSON 1. Null and other values count as off.
bool on(const Json& value) { return value == true || value == 1; }

std::string textOf(const Json& value) { return value.is_null() ? "" : util::text_form::of(value); }

using util::json_member::member;

// Draws the card at `top` and returns the top of the next one. Every offset below has a wide and a
// narrow form; the narrow ones that follow the buttons grow by a pitch per button row, in step
// with actionCardHeight.
double actionCard(const Page& p, double top) {
  const auto& context = p.context;
  const auto widths = actionWidths();
  const auto rows = actionRows(widths, p.inner, p.wide);
  const double R = static_cast<double>(rows.size());
  const double height = actionCardHeight(rows.size(), p.wide);
  p.card(top, height);
  const double innerLeft = -p.inner / 2;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    double rowWidth = 0;
    for (auto i : rows[r]) rowWidth += widths[i];
    rowWidth += buttonGap * static_cast<double>(rows[r].size() - 1);
    // Each row is centred on the page's origin. Widths 120 and 140 with the gap make 268, so the
    // row starts at -134 and the button centres fall at -74 and 64.
    double x = -rowWidth / 2;
    const double y = top + (p.wide ? 25 : 30 + buttonPitch * static_cast<double>(r));
    for (auto i : rows[r]) {
      auto options = actionOptions(actionEntries[i], context.theme, p.picture(actionEntries[i].image));
      // The callback is copied into the handler, so a later press does not reach back into the
      // context this drawing was given.
      options.onPress = [press = context.*actionEntries[i].press](button::Button&) {
        if (press) press();
      };
      if (p.wide) {
        context.add(action_button::create(options), context.parent, x + widths[i] / 2, y);
      } else {
        options.width = widths[i];
        page::stackedButton(p, options, "foods.stacked_actions", x + widths[i] / 2, y);
      }
      x += widths[i] + buttonGap;
    }
  }

  text_field::Options search;
  // The 190 taken off are the sort field's 180 and a gap of 10; both numbers recur in the sort
  // field's width and position below.
  search.width = p.wide ? p.inner - 190 : p.inner;
  search.value = p.state.query;
  search.modalCommitOnly = true;
  search.identity = {nullptr, "foods.search"};
  search.onInput = [onQuery = context.onQuery](const std::string& text, text_field::TextField&) {
    if (onQuery) onQuery(text);
  };
  // A committed value arrives as JSON, and null becomes empty text, so clearing the field reports
  // an empty query.
  search.onChange = [onQuery = context.onQuery](const Json& value, text_field::TextField&) {
    if (onQuery) onQuery(textOf(value));
  };
  // Stacked, each label stands a few units clear of the button row or the field above it.
  page::labelledField(p, search, webT("nutrition.foods.search"), innerLeft, top + (p.wide ? 84 : 55 + buttonPitch * R));

  text_field::Options sort;
  sort.width = p.wide ? 180 : p.inner;
  sort.value = p.state.sort;
  sort.arrow = true;
  sort.readOnly = true;
  sort.overlayParent = context.overlayParent;
  for (const char* code : sortCodes) {
    sort.options.push_back({{"value", code}, {"text", webT(std::string("nutrition.foods.sort_") + (code))}});
  }
  // Only text is passed on as a sort code; any other value is dropped.
  sort.onChange = [onSort = context.onSort](const Json& value, text_field::TextField&) {
    if (onSort && value.is_string()) onSort(value.get<std::string>());
  };
  page::labelledField(p, sort, webT("nutrition.foods.sort"), p.wide ? p.inner / 2 - 180 : innerLeft,
                top + (p.wide ? 84 : 121 + buttonPitch * R));

  const double switchY = top + (p.wide ? 128 : 159 + buttonPitch * R);
  context.add(ui::controls::switch_control::standard(
                  {.theme = context.theme, .value = p.state.showArchive,
                   .onChange = [onArchive = context.onArchive](bool value, auto&) {
                     if (onArchive) onArchive(value);
                   }}),
              context.parent, innerLeft + 29, switchY);
  p.text({.text = webT("nutrition.foods.show_archived"), .x = innerLeft + 56, .y = switchY, .size = 14,
          .color = p.color("text")});
  if (p.state.error) {
    p.text({.text = webT("nutrition.foods.load_error"), .x = innerLeft, .y = top + (p.wide ? 144 : 177 + buttonPitch * R),
            .width = p.inner, .size = 11, .color = p.color("danger")});
  }
  return top + height + cardGap;
}

// Draws the title and the pill rows and returns the top of the next card. The 34 is both the first
// row's centre and the height beyond the rows, which leaves 14 under the last row of pills.
double sourcesCard(const Page& p, double top) {
  const auto& context = p.context;
  const auto rows = pillRows(p.state, p.inner);
  const double height = 34 + pillPitch * static_cast<double>(rows.size());
  p.card(top, height);
  p.text({.text = webT("nutrition.foods.sources_title"), .x = -p.inner / 2, .y = top + 14, .size = 15, .bold = true,
          .color = p.color("text")});
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto& row = rows[r];
    double sum = 0;
    for (const auto& pill : row) sum += pill.pillWidth;
    // Spare width goes between the pills, so a row of two or more reaches both edges. In 300
    // units, pills of 100, 82 and 82 leave 36, which makes two gaps of 18. A single pill stays at
    // the left, and the zero avoids dividing by no gaps.
    const double gap = row.size() > 1 ? std::max(pillGap, (p.inner - sum) / static_cast<double>(row.size() - 1)) : 0;
    double x = -p.inner / 2;
    for (const auto& pill : row) {
      button::Options options;
      options.theme = context.theme;
      options.text = pill.text;
      options.width = pill.pillWidth;
      options.height = 20;
      // Has to match the size pillRows measures with, or the texts no longer fit their pills.
      options.fontSize = 13;
      // Off is secondary whatever the pill; when on, a null source marks a built-in pill, which is
      // gold, and a collection is primary.
      options.variant = !pill.value ? "secondary" : pill.source.is_null() ? "gold" : "primary";
      options.enabled = !p.state.loading;
      // The handler keeps its own copy of the pill, since the rows are local to this call. The
      // receiver gets the value as drawn, from before the press.
      options.onPress = [onSource = context.onSource, pill](button::Button&) {
        if (onSource) onSource(pill);
      };
      context.add(button::create(options), context.parent, x + pill.pillWidth / 2,
                  top + 34 + pillPitch * static_cast<double>(r));
      x += pill.pillWidth + gap;
    }
  }
  return top + height + cardGap;
}

// Draws the paging buttons and the page size choice. The service's figures in `meta` win; without
// them the page falls back to the state's own, or 1 when that is not positive, the page count to 1
// and the total to 0.
void pager(const Page& p, double top) {
  const auto& context = p.context;
  p.card(top, pagerHeight);
  const auto number = [](const Json& value) { return util::lenient_number::readDouble(value); };
  const int current = static_cast<int>(number(member(p.state.meta, "page")).value_or(p.state.page > 0 ? p.state.page : 1));
  const int pages = static_cast<int>(number(member(p.state.meta, "page_count")).value_or(1));
  const double total = number(member(p.state.meta, "total")).value_or(0);
  const double upper = top + 30, lower = top + 66;
  struct Step {
    const char* image;
    int target;
    double x;
  };
  // First, previous, next and last, mirrored around the centre.
  const Step steps[] = {{"pic_l2", 1, -(p.inner / 2 - 20)},
                        {"pic_l1", current - 1, -(p.inner / 2 - 64)},
                        {"pic_r1", current + 1, p.inner / 2 - 64},
                        {"pic_r2", pages, p.inner / 2 - 20}};
  for (const auto& step : steps) {
    ui::controls::icon_button::Options options;
    options.theme = context.theme;
    options.size = 36;
    options.strokeColor = "border";
    options.strokeWidth = 1;
    options.image = p.picture(step.image);
    options.imageSize = 24;
    options.hitSize = 42;
    // Stops steps that lead outside the pages or nowhere. On page 1 of 5, first targets the
    // current page and previous targets 0, so both are disabled, while next and last stay enabled;
    // with a single page all four are disabled.
    options.enabled = step.target >= 1 && step.target <= pages && step.target != current;
    options.disabledOpacity = 0.55;
    options.onPress = [onPage = context.onPage, target = step.target](auto&) {
      if (onPage) onPage(target);
    };
    context.add(ui::controls::icon_button::create(options), context.parent, step.x, upper);
  }
  // The label lies between the two inner buttons. With 300 units these are centred at -86 and 86
  // and are 36 wide, leaving -68 to 68, and the label takes 120 of that, 8 clear on each side.
  auto label = p.text({.text = webT("nutrition.foods.page", {{"page", current}, {"pages", pages},
                                                              {"total", util::text_form::ofNumber(total)}}),
                       .y = upper, .width = std::max(62.0, p.inner - 180), .size = 12, .align = TextAlign::center,
                       .color = p.color("text")});
  today::text_block::shrinkToFit(*label, std::max(62.0, p.inner - 180), 8);

  // Label 104, gap 8 and field 82 are centred as one block of 194, so it starts at -97 and the
  // field's centre lands at 56.
  const double pairLeft = -(104 + 8 + 82) / 2.0;
  p.text({.text = webT("nutrition.foods.per_page"), .x = pairLeft, .y = lower, .width = 104, .size = 13,
          .color = p.color("text")});
  text_field::Options size;
  size.theme = context.theme;
  size.width = 82;
  size.value = std::to_string(p.state.pageSize > 0 ? p.state.pageSize : 10);
  size.arrow = true;
  size.readOnly = true;
  size.overlayParent = context.overlayParent;
  // The sizes are offered as text and the chosen value is passed on unconverted, so the receiver
  // has to read the number out of it.
  for (int option : pageSizes) size.options.push_back({{"value", std::to_string(option)}, {"text", std::to_string(option)}});
  size.onChange = [onPageSize = context.onPageSize](const Json& value, text_field::TextField&) {
    if (onPageSize) onPageSize(value);
  };
  context.add(text_field::standard(std::move(size)), context.parent, pairLeft + 104 + 8 + 41, lower);
}

// The sections must run in this order, because each one's top is what the previous one returned.
// Rows that are missing or not an array count as empty: one message card replaces them, and no
// pager is drawn.
void listPage(const Page& p) {
  double top = p.top + 4;
  top = actionCard(p, top);
  top = sourcesCard(p, top);
  if (!p.state.rows.is_array() || p.state.rows.empty()) {
    p.card(top, emptyHeight);
    p.text({.text = webT(p.state.loading ? "nutrition.foods.loading" : "nutrition.foods.empty"), .x = -p.inner / 2,
            .y = top + emptyHeight / 2, .width = p.inner, .size = 15, .color = p.color("textMuted")});
    return;
  }
  top = page::buildRows(p, top);
  pager(p, top);
}

// Both height and build go through this, so the page measured is the page drawn. Without a loaded
// recipe a default state is put into recipe mode; a loaded one keeps its own mode. The state's
// recipe is copied, not altered.
foods_state::collections_state::CollectionsState viewOf(const FoodsState& state) {
  auto view = state.viewRecipe.value_or(foods_state::collections_state::CollectionsState{});
  if (!state.viewRecipe) view.mode = collections::collections_state::Mode::recipe;
  view.richTotals = true;
  return view;
}

}  // namespace

namespace page {

engine::Color Page::color(const char* name) const { return ui::design::theme::color(*context.theme, name); }

std::shared_ptr<engine::Text> Page::text(const today::text_block::Options& options) const {
  return today::text_block::place(*context.parent, options);
}

// Without a picture resolver the path is empty text.
std::string Page::picture(const std::string& name) const { return context.uiImage ? context.uiImage(name) : ""; }

// `middle` is the vertical centre of the field, not of the label: the label is centred 11 above
// the field's upper edge. The field comes by value and its theme and modal settings are
// overwritten here, so callers need not set them.
void labelledField(const Page& p, text_field::Options field, const std::string& label, double left, double middle) {
  const double height = ui::design::tokens::table().formField.height;
  // Read before the field is moved away below. The 300 serves only the label and the centring when
  // no width is given; it is not written back to the field.
  const double width = field.width.value_or(300);
  field.theme = p.context.theme;
  field.androidModal = true;
  field.modalTitle = label;
  p.text({.text = label, .x = left, .y = middle - height / 2 - 11, .width = width, .size = 12, .color = p.color("text")});
  p.context.add(text_field::standard(std::move(field)), p.context.parent, left + width / 2, middle);
}

// A given width is kept, as the action card needs, because it has already placed its buttons by
// the measured widths; otherwise the button is measured once its theme is set. The height is
// always replaced by the stacked one.
void stackedButton(const Page& p, button::Options options, const char* place, double x, double y) {
  options.theme = p.context.theme;
  if (!options.width) options.width = action_button::measure(options);
  options.height = stackedButtonHeight;
  p.context.add(action_button::legacy(options, place), p.context.parent, x, y);
}

// Takes the upper edge, while the surface is placed by its centre. The card leaves 2 units free on
// each side of the page, so normal content stands 10 inside its border.
void Page::card(double cardTop, double height) const {
  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = width - 4, .height = height, .strokeColor = "border"}),
              context.parent, 0, cardTop + height / 2);
}

}  // namespace page

// The whole-number test comes before the formatting, so 7.9995 shows as "8", while 7.96 is too far
// from 8 for that and shows as "8.0". Infinite and NaN values show as "0".
std::string shortNumber(const Json& value) {
  const double number = util::lenient_number::readDouble(value).value_or(0);
  if (!std::isfinite(number)) return "0";
  const double whole = std::floor(number + 0.5);
  char buffer[64];
  const bool integral = std::abs(number - whole) <= 0.001;
  const auto end = integral ? std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0).ptr
                            : std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 1).ptr;
  std::string text(buffer, end);
  return text == "-0" ? "0" : text;
}

// Pill widths must not exceed `inner`, which pillRows ensures by capping them. For 300 units,
// built-in pills of 100 and 100 use 208 with the gap. Of collections 90, 120 and 82, only 82 fits
// the remaining 84; then 120 opens a second row and 90 joins it.
PillRows packPills(std::vector<SourcePill> pills, double inner) {
  PillRows rows(1);
  double used = 0;
  // The only place that changes the rows, so `used` always equals the last row's width with its
  // gaps.
  auto place = [&](SourcePill pill, bool newRow) {
    if (newRow) {
      rows.emplace_back();
      used = 0;
    }
    used += (rows.back().empty() ? 0 : pillGap) + pill.pillWidth;
    rows.back().push_back(std::move(pill));
  };
  std::vector<SourcePill> collections;
  for (auto& pill : pills) {
    if (!pill.source.is_null()) {
      collections.push_back(std::move(pill));
      continue;
    }
    place(std::move(pill), !rows.back().empty() && used + pillGap + pill.pillWidth > inner);
  }
  while (!collections.empty()) {
    // A gap is due only when the row already holds a pill; the room may be negative, and then
    // nothing fits.
    const double room = rows.back().empty() ? inner - used : inner - used - pillGap;
    auto widest = [&](bool mustFit) {
      auto best = collections.end();
      for (auto it = collections.begin(); it != collections.end(); ++it) {
        if (mustFit && it->pillWidth > room) continue;
        if (best == collections.end() || it->pillWidth > best->pillWidth) best = it;
      }
      return best;
    };
    auto chosen = widest(true);
    const bool newRow = chosen == collections.end();
    // When nothing fits, the widest of all is taken, so every round places one pill and the loop
    // ends.
    if (newRow) chosen = widest(false);
    // Moved out before the erase, which invalidates the iterator.
    SourcePill pill = std::move(*chosen);
    collections.erase(chosen);
    place(std::move(pill), newRow);
  }
  return rows;
}

// Built-in pills are made without a source, and that null is what packPills and the colours tell
// them by. A collection without a title gets empty text, and one without `display_enabled` is off.
PillRows pillRows(const FoodsState& state, double inner) {
  auto measured = [inner](SourcePill pill) {
    const double text = engine::runtime().graphics().measureText(pill.text, engine::Font::bold(), 13, 0).width;
    // The text's width is rounded up and given 10 on each side, at least 82 in all but never
    // beyond the inner width: a text of 57.3 gives 82, one of 90.2 gives 111.
    pill.pillWidth = std::min(inner, std::max(82.0, std::ceil(text) + 20));
    return pill;
  };
  std::vector<SourcePill> pills = {
      measured({.id = "own_foods", .text = webT("nutrition.foods.source_my_foods"), .value = state.includeFoods}),
      measured({.id = "own_recipes", .text = webT("nutrition.foods.source_my_recipes"), .value = state.includeRecipes})};
  if (state.sources.is_array()) {
    for (const auto& source : state.sources) {
      pills.push_back(measured({.id = source.value("id", Json()), .text = textOf(source.value("title", Json())),
                                .value = on(source.value("display_enabled", Json())), .source = source}));
    }
  }
  return packPills(std::move(pills), inner);
}

// Must follow the same mode choices and the same wide limit as build, or the content is placed
// around the wrong centre.
double height(const FoodsState& state, double width) {
  if (state.mode == foods_state::Mode::view) return collections::screen::height(viewOf(state), width) + 20;
  if (state.mode == foods_state::Mode::food) return page::foodFormHeight(state, width);
  if (state.mode == foods_state::Mode::recipe) return recipe::screen::height(state, width);
  const bool wide = width >= wideWidth;
  const double inner = innerOf(width);
  const double actions = actionCardHeight(actionRows(actionWidths(), inner, wide).size(), wide);
  // The 150 holds the 4 above the first card, the two gaps of 6, the 34 of the sources card, the
  // pager's 90 and 10 to spare.
  return actions + pillPitch * static_cast<double>(pillRows(state, inner).size()) + page::rowsHeight(state, width) + 150;
}

void build(const BuildContext& context, const FoodsState& state) {
  if (state.mode == foods_state::Mode::view) {
    const auto view = viewOf(state);
    collections::screen::build({.theme = context.theme,
                                .width = context.width,
                                .parent = context.parent,
                                .add = context.add,
                                .uiImage = context.uiImage,
                                .baseUrl = context.baseUrl,
                                .onBack = [onCancel = context.onEditorCancel] {
                                  // Back counts as handled even when no cancel callback is set.
                                  if (onCancel) onCancel();
                                  return true;
                                }},
                               view);
    return;
  }
  if (state.mode == foods_state::Mode::recipe) return recipe::screen::build(context, state);
  // The origin is the page's centre, so the top edge is minus half the content height. A context
  // height that differs from what height returned shifts the whole page up or down.
  const Page p{context, state, context.width, innerOf(context.width), -context.contentHeight / 2,
               -context.width / 2, context.width >= wideWidth};
  if (state.mode == foods_state::Mode::food) return page::buildFoodForm(p);
  listPage(p);
}

}  // namespace zem::domains::nutrition::features::foods::screen
