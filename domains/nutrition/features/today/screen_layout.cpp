/*
 * Works out what the diary screen shows and how much room it takes, without drawing anything.
 * `plan` decides from the state which blocks are present and how tall the variable ones are;
 * `height` and `itemOffset` then walk that plan from the top in the same order, one to the end and
 * the other as far as a card. A block that is added, moved or resized has to change in both walks
 * and in the drawing, or scrolling goes wrong. Button widths are measured from translated text, so
 * heights can change with the language.
 */
#include <algorithm>
#include <cmath>

#include "domains/nutrition/features/today/card.hpp"
#include "domains/nutrition/features/today/screen.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/design/tokens.hpp"

namespace zem::domains::nutrition::features::today::screen {

namespace {

using diary_state::numberField;

bool isPastDay(const DiaryState& state) { return state.historyMode; }
// A past day has the zone only while it is being edited, and a read-only diary never has it.
bool addZonePresent(const DiaryState& state) {
  return !(isPastDay(state) && !state.editing) && !state.readOnly;
}

// Without a day or items the block is a fixed 50. Otherwise cards of 60 and 80 give 44 + 64 + 84 =
// 192.
double itemsHeight(const DiaryState& state, double width) {
  const auto& day = state.day();
  if (!day || day->items.empty()) return 50;
  double sum = 44;
  for (const auto& item : day->items) sum += card::height(state, *item, width) + cardGap;
  return sum;
}

std::size_t itemCount(const DiaryState& state) { return state.day() ? state.day()->items.size() : 0; }

}  // namespace

// Nutrients are stored per 100 g and scaled by the item's mass: 150 g with 20 g of protein per 100
// g adds 30 g. Item pointers are followed unchecked, so none may be null.
DayTotals totals(const DiaryDay& day) {
  DayTotals sum;
  for (const auto& pointer : day.items) {
    const Json& item = *pointer;
    const double mass = numberField(item, "mass_g");
    sum.mass += mass;
    sum.protein += numberField(item, "protein_g_100") * mass / 100;
    sum.fat += numberField(item, "fat_g_100") * mass / 100;
    sum.carb += numberField(item, "carb_g_100") * mass / 100;
    sum.ethanol += numberField(item, "ethanol_g_100") * mass / 100;
    sum.energy += numberField(item, "effective_kcal_100") * mass / 100;
  }
  return sum;
}

bool hasNutrition(const DiaryDay& day) {
  const DayTotals sum = totals(day);
  return sum.protein > 0 || sum.fat > 0 || sum.carb > 0 || sum.ethanol > 0;
}

// Measures with the running engine's graphics, so the runtime must be up before a layout call that
// reaches this.
double buttonWidth(const std::string& text) {
  const auto& geometry = *ui::design::tokens::table().actionButton;
  const double textWidth = engine::runtime().graphics().measureText(text, engine::Font::bold(), geometry.fontSize, 0).width;
  return ui::design::tokens::actionButtonWidth(geometry, textWidth, true);
}

AddZone addZone(const DiaryState& state, double width) {
  AddZone zone;
  zone.portrait = !state.isLandscape;
  // Landscape takes 44 off the width: 18 at each side and 8 between field and buttons. A width of
  // 644 leaves 600, split into 400 for the field and 200 for the buttons.
  zone.searchWidth = zone.portrait ? width - 36 : std::floor((width - 44) * 2 / 3);
  zone.buttonZoneWidth = zone.portrait ? width - 36 : width - 44 - zone.searchWidth;
  zone.manualWidth = buttonWidth(mobileT("prototype.today_manual"));
  if (isPastDay(state)) {
    zone.manualOnly = true;
    zone.rows = 1;
  } else {
    zone.scanWidth = buttonWidth(mobileT("prototype.barcode_scan"));
    zone.browseWidth = buttonWidth(mobileT("prototype.barcode_browse"));
    const double pair = zone.scanWidth + buttonGap + zone.browseWidth;
    // Takes the fewest rows that fit. With widths 110, 100 and 120 in a zone of 324, all three
    // need 346, but scan and browse need 218, so there are two rows.
    zone.rows = pair + buttonGap + zone.manualWidth <= zone.buttonZoneWidth ? 1 : pair <= zone.buttonZoneWidth ? 2 : 3;
  }
  zone.baseHeight = (zone.portrait ? 116 : 72) + buttonRowPitch * (zone.rows - 1);
  return zone;
}

int resultColumns(double width) { return width >= twoColumnWidth ? 2 : 1; }

double resultsHeight(const DiaryState& state, double width) {
  const int n = std::min<int>(maxResults, state.foods.is_array() ? static_cast<int>(state.foods.size()) : 0);
  if (n == 0) return 0;
  const int columns = resultColumns(width);
  // The cast keeps the division from truncating before `ceil`: 5 results in two columns are 3
  // rows, 174 high.
  return std::ceil(static_cast<double>(n) / columns) * resultRowHeight;
}

double welcomeHeight(const DiaryState& state, double width) {
  if (!state.showWelcome) return 0;
  return state.isLandscape ? std::clamp((width - 4) / 4.45, 176.0, 220.0) : std::clamp((width - 4) / 1.5, 300.0, 360.0);
}

double totalsHeight(double width) { return width < wideWidth ? 380 : 224; }

Plan plan(const DiaryState& state, double width, double viewportHeight) {
  Plan p;
  p.pastDay = isPastDay(state);
  const bool nutrition = state.day() && hasNutrition(*state.day());
  p.historyBars = p.pastDay;
  p.banner = state.readOnly;
  p.welcome = p.pastDay ? 0 : welcomeHeight(state, width);
  p.displayOptions = nutrition;
  p.displayHeight = state.displayOpen ? 140 : 42;
  p.upperClose = !p.pastDay && !state.readOnly && itemCount(state) > 5;
  p.addZone = addZonePresent(state);
  if (p.addZone) p.addZoneHeight = addZone(state, width).baseHeight + resultsHeight(state, width);
  p.itemsHeight = itemsHeight(state, width);
  const double viewport = viewportHeight > 0 ? viewportHeight : defaultViewport;
  // The zone is repeated below the cards when they are taller than the viewport, so adding stays
  // within reach at the end of a long list.
  p.secondAddZone = p.addZone && viewport < p.itemsHeight;
  // A past day shows its totals even when they are all zero; today's appear only once something
  // counts as nutrition.
  p.totals = p.pastDay || nutrition;
  p.lowerClose = p.totals && !p.pastDay && !state.readOnly;
  p.errorLine = state.actionError.has_value();
  return p;
}

double height(const DiaryState& state, double width, double viewportHeight) {
  if (state.status != LoadStatus::ready) return notReadyHeight;
  const Plan p = plan(state, width, viewportHeight);
  double sum = topMargin;
  // Both bars count here, but `itemOffset` adds only one, as the other lies below the cards.
  if (p.historyBars) sum += 2 * (historyBarHeight + blockGap);
  if (p.banner) sum += bannerHeight + blockGap;
  if (p.welcome > 0) sum += p.welcome + blockGap;
  if (p.displayOptions) sum += p.displayHeight + blockGap;
  if (p.upperClose) sum += upperCloseRow;
  if (p.addZone) sum += p.addZoneHeight + blockGap;
  sum += p.itemsHeight + blockGap;
  if (p.secondAddZone) sum += p.addZoneHeight + blockGap;
  const double beforeLowerRow = sum + (p.totals ? totalsHeight(width) + blockGap : 0);
  sum = beforeLowerRow + (p.lowerClose ? lowerCloseRow : 0);
  if (p.errorLine) sum = std::max(sum, beforeLowerRow + errorLineOffset + errorLineRoom);
  return sum;
}

double itemOffset(const DiaryState& state, double width, int index) {
  // A viewport of 0 falls back to the default. It affects only the second add zone, which is below
  // the cards and not summed here.
  const Plan p = plan(state, width, 0);
  double sum = topMargin;
  if (p.historyBars) sum += historyBarHeight + blockGap;
  if (p.banner) sum += bannerHeight + blockGap;
  if (p.welcome > 0) sum += p.welcome + blockGap;
  if (p.displayOptions) sum += p.displayHeight + blockGap;
  if (p.upperClose) sum += upperCloseRow;
  if (p.addZone) sum += p.addZoneHeight + blockGap;
  sum += firstCardOffset;
  if (const auto& day = state.day()) {
    // `index` counts from 1: 3 skips two cards, 1 or less gives the first card's start, and an
    // index past the end stops after the last card.
    for (int position = 1; position < index && position <= static_cast<int>(day->items.size()); ++position) {
      sum += card::height(state, *day->items[static_cast<std::size_t>(position - 1)], width) + cardGap;
    }
  }
  return sum;
}

controller::Screen module() {
  controller::Screen screen;
  screen.height = height;
  screen.itemOffset = itemOffset;
  screen.hasNutrition = hasNutrition;
  screen.build = build;
  return screen;
}

}  // namespace zem::domains::nutrition::features::today::screen
