#pragma once
// The diary screen: one diary state drawn as a column of blocks, for today's diary or for a past
// day opened from the history. `height` sums exactly the blocks `build` draws, so the scroll
// container the shell sizes with it ends where the drawing ends; `itemOffset` is where a card
// starts, for scrolling to an item just added. The screen keeps nothing of its own: every press
// goes to an action of the build context and the owner redraws after a change.
#include <string>

#include "domains/nutrition/features/today/controller.hpp"

namespace zem::domains::nutrition::features::today::screen {

using controller::DiaryBuildContext;
using diary_state::DiaryDay;
using diary_state::DiaryState;

inline constexpr double topMargin = 12;
inline constexpr double blockGap = 6;
inline constexpr double cardGap = 4;
inline constexpr double historyBarHeight = 40;
inline constexpr double bannerHeight = 38;
inline constexpr double upperCloseRow = 30;
inline constexpr double lowerCloseRow = 36;
inline constexpr double firstCardOffset = 40;
inline constexpr double notReadyHeight = 260;
inline constexpr double buttonGap = 8;
inline constexpr double buttonRowPitch = 31;
inline constexpr double resultRowHeight = 58;
inline constexpr int maxResults = 8;
inline constexpr double defaultViewport = 700;
inline constexpr double wideWidth = 700;      // totals beside the rings
inline constexpr double twoColumnWidth = 420;  // results in two columns
// The error line stands this far below the end of the last block's gap (the lower close/reopen
// row shares that room), and the content reaches this far below it.
inline constexpr double errorLineOffset = 38;
inline constexpr double errorLineRoom = 14;

struct DayTotals {
  double mass = 0, protein = 0, fat = 0, carb = 0, ethanol = 0, energy = 0;
};

// How the add zone's three buttons stand.
struct AddZone {
  bool portrait = true;
  double searchWidth = 0, buttonZoneWidth = 0;
  double scanWidth = 0, browseWidth = 0, manualWidth = 0;
  int rows = 1;           // 1, 2 (scan and browse over manual) or 3
  bool manualOnly = false;  // a past day adds only by hand
  double baseHeight = 0;
};

DayTotals totals(const DiaryDay& day);
// Protein, fat, carbohydrate or ethanol logged; energy alone does not count.
bool hasNutrition(const DiaryDay& day);
AddZone addZone(const DiaryState& state, double width);
double resultsHeight(const DiaryState& state, double width);
int resultColumns(double width);
double welcomeHeight(const DiaryState& state, double width);
double totalsHeight(double width);
// Plan completion in whole per cent, rounded half up, never below 0; 0 without a target.
int planPercent(double total, double goal);
// The width of an action button with an icon showing the text.
double buttonWidth(const std::string& text);

// The blocks in the order they are stacked, and which of them a state draws.
struct Plan {
  bool pastDay = false;
  bool historyBars = false;
  bool banner = false;
  double welcome = 0;
  bool displayOptions = false;
  double displayHeight = 0;
  bool upperClose = false;
  bool addZone = false;
  double addZoneHeight = 0;  // with the results
  double itemsHeight = 0;
  bool secondAddZone = false;
  bool totals = false;
  bool lowerClose = false;
  bool errorLine = false;
};
Plan plan(const DiaryState& state, double width, double viewportHeight);

double height(const DiaryState& state, double width, double viewportHeight);
double itemOffset(const DiaryState& state, double width, int index);
void build(const DiaryBuildContext& context, DiaryState& state);

// The screen as the today controller draws with it.
controller::Screen module();

}  // namespace zem::domains::nutrition::features::today::screen
