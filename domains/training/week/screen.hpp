#pragma once
// Everything the `week` route draws: the week page (header, filling guide, one card per exercise
// of the selected workout, one row per set), its sync footer, and the target, manual target and
// week reserve dialogs. A table of functions without state: every drawing reads the week
// controller and the week view the training domain holds, and every press goes to an action the
// domain performs. `height` and `focusOffset` walk the same layout `build` draws, so the scroller
// ends where the drawing ends and a set brought into view lands where it is drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/week/controller.hpp"
#include "engine/display.hpp"
#include "src/features/shell/domain.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::domains::training::week::screen {

using features::shell::domain::Add;
using features::shell::domain::BuildContext;
using features::shell::domain::FooterContext;
using features::shell::domain::OverlayContext;

inline constexpr double pageTop = 5;
inline constexpr double headerFixed = 126;
inline constexpr double headerSpace = 8;  // counted after the panel: 5 above it, 6 below it less 3
inline constexpr double cardGap = 7;
inline constexpr double rowPitch = 23;
inline constexpr double cardBottom = 2;
inline constexpr double minimumHeight = 250;
inline constexpr double wideWidth = 700;
inline constexpr double guideTop = 121;
inline constexpr double focusMargin = 18;

inline constexpr const char* statusFolder = "assets/common/images/ui/";
inline constexpr const char* uiFolder = "assets/domains/training/images/ui/";
inline constexpr const char* welcomeFolder = "assets/domains/training/images/welcome/";
inline constexpr const char* exchangeIcon = "assets/domains/training/images/ui/btn_exchange.png";
inline constexpr const char* editIcon = "assets/domains/training/images/ui/btn_edit.png";
inline constexpr const char* frozenIcon = "assets/domains/training/images/ui/snowflake_on.png";

struct FocusSet {
  std::int64_t exerciseIndex = 0;  // from 1, in the current training
  std::int64_t setIndex = 0;
};

// The training domain's view flags of the page.
struct View {
  bool progress = true;
  bool advanced = false;
  bool guide = false;
  std::optional<FocusSet> focusSet;
};

// What the page calls; the training domain performs it. Indices from 1.
struct Actions {
  std::function<void(std::size_t exercise, std::size_t set, std::int64_t value)> setRir;
  std::function<void()> finishWeek, rir, applyPlan, toggleGuide, plans, createWeek, dismissEarlierSets;
  std::function<void(std::int64_t training)> selectTraining;
  std::function<void(const std::string& flag, bool value)> toggleView;
  std::function<void(std::size_t exercise, bool clear)> fill;
  std::function<void(std::size_t exercise)> editTarget;
  std::function<void(std::size_t exercise, std::size_t set, const std::string& field)> openSet;
};

struct FooterActions {
  std::function<void()> acceptServer, sendMine;
};

// Shared texts and numbers ----------------------------------------------------------------------

// The catalog text of the key (groups of the page's own namespace get "main." in front), else the
// fallback with its {name} placeholders filled from the parameters; unknown ones stay as written.
std::string weekText(const std::string& key, const std::string& fallback, const Json& params = Json::object());
std::string exerciseTitle(const Json& exercise);
// The display name the dialogs title with: the catalog name, else capt, caption, name or "".
std::string exerciseName(const Json& exercise);
// 0 for what is not a number; `decimals` only where the fraction shows (trailing zeros dropped).
std::string formatAmount(const Json& value, std::optional<int> decimals = std::nullopt);
std::string formatAmount(double value, std::optional<int> decimals = std::nullopt);
std::string formatWhole(double value);

struct TextSize {
  double width = 0, height = 0;
};
TextSize measure(const std::string& text, double size, bool bold, double wrapWidth = 0);
// The larger of the minimum and the wrapped height, up to the next whole unit, plus the margin.
double blockHeight(const std::string& text, double size, bool bold, double wrapWidth, double minimum, double margin);
std::string ellipsize(const std::string& text, double width, double size, bool bold, double maxHeight);
// The text on one line of the width: cut with an ellipsis, within a word when it must be.
std::string fitLine(const std::string& text, double width, double size, bool bold);

// Drawing blocks --------------------------------------------------------------------------------

engine::Color colorOf(const ui::design::theme::Theme& theme, const std::string& name);
// A text in the theme colour; left-aligned texts start at x, others are centred on it.
std::shared_ptr<engine::Text> addText(engine::Group& group, const std::string& text, double x, double y, double size,
                                      bool bold, engine::Color color, double wrapWidth = 0,
                                      engine::TextAlign align = engine::TextAlign::left);
// Makes a text smaller, half a point at a time down to `smallest`, until its lines fit `width`
// as painted (a wrapped text's own width is its wrap width).
void shrinkToFit(engine::Text& text, double width, double smallest);
void drawStatusImage(engine::Group& group, int number, double x, double y, double size);
void addTapArea(engine::Group& group, double x, double y, double w, double h, std::function<void()> onTap);
void addImageButton(const Add& add, const ui::design::theme::ThemePtr& theme, engine::Group& group,
                    const std::string& image, double x, double y, double size, std::function<void()> onPress,
                    bool enabled = true, std::optional<engine::Color> tint = std::nullopt,
                    const std::string& name = {});
// The tap area over the box takes the name, so tests and walks can find the cell.
void addValueBox(const ui::design::theme::Theme& theme, engine::Group& group, double x, double y, double width,
                 const std::string& value, std::function<void()> onTap, bool muted = false,
                 const std::string& name = {});

// Layout ----------------------------------------------------------------------------------------

struct Column {
  std::string key, fallback, field;
  double percent = 0;
};
// portrait: the screen is taller than wide, where the reserve column takes 3 points of the weight.
std::vector<Column> columns(const View& view, bool portrait);
// The page shows a week: a state with the header and cards, and a week to draw them from.
bool showsWeek(const controller::Controller& week);
bool isWelcome(const controller::Controller& week);
// The welcome card's button shows: a user on their own week, or a coach with the state's right.
bool mayAct(const controller::Controller& week);

struct CardMetrics {
  std::string title, current, plan;
  double titleExtra = 0;
  std::string summaryMode;  // compact, wide or stacked
  double summaryW = 0, firstW = 0, infoH = 0, headerH = 0, h = 0;
};
// The catalog texts every card shows, looked up once per drawing rather than once per card.
struct CardLabels {
  std::string current, plan, noHistory, determine, oneRm;
  static CardLabels lookUp();
};
CardMetrics cardMetrics(const controller::Controller& week, const Json& exercise, double cardWidth);
CardMetrics cardMetrics(const controller::Controller& week, const Json& exercise, double cardWidth,
                        const CardLabels& labels);
// The metrics of every card of the selected training, in order, kept while the week's revision, the
// selection, the width and the texts stay: the height and the drawing both walk them on
// every redraw. The reference holds until the next call.
const std::vector<CardMetrics>& trainingCardMetrics(const controller::Controller& week, double cardWidth,
                                                    const CardLabels& labels);

// One item of the filling guide at its position inside the panel (top from the panel's top).
struct GuideBlock {
  enum class Kind { text, heading, matrixHead, matrixRow, action } kind = Kind::text;
  std::string text, second;  // matrix rows: exercise and set text; actions: button text and description
  double top = 0, height = 0;
  int number = 0, image = 0;      // matrix rows
  std::string style;              // actions: success, gold or secondary
  double buttonWidth = 0;
};
struct GuideLayout {
  bool wide = false;
  double textWidth = 0, height = 0;
  std::vector<GuideBlock> blocks;
};
GuideLayout guideLayout(const View& view, double panelWidth);
double headerHeight(const View& view, double width);
// The same from the guide measured already, when it shows.
double headerHeight(const std::optional<GuideLayout>& guide);
// The list of sets kept for earlier weeks above the header, and the room it takes there with
// the gap below it; both 0 without one.
double earlierSetsHeight(const controller::Controller& week, double width);
double earlierSetsSpace(const controller::Controller& week, double width);
double welcomeHeroHeight(double width);

double height(const controller::Controller& week, double width, const View& view);
double focusOffset(const controller::Controller& week, double width, const View& view, std::int64_t exerciseIndex,
                   std::optional<std::int64_t> setIndex);

// Drawing ---------------------------------------------------------------------------------------

// The cards outside `cards` keep their place but are not built; all are when it is none.
void build(const BuildContext& context, const controller::Controller& week, const View& view, const Actions& actions,
           const std::optional<ui::core::scroll_window::Range>& cards = std::nullopt);
// The shell's route load error, filling the viewport, in place of a page whose load failed.
void loadError(const BuildContext& context);
double footerHeight(const controller::Controller& week, double width);
// The band the sync text and conflict buttons share, left of the floating buttons.
struct Band {
  double left = 0, right = 0;
  double width() const { return right - left; }
};
Band footerBand(double width, bool socialFabVisible);
void footer(const FooterContext& context, const controller::Controller& week, const FooterActions& actions);
// The footer's text of the controller's sync state, and the theme colour it is drawn in.
std::string syncText(const controller::Controller& week);
std::string syncColor(const controller::Controller& week);
// The controller's message of a refused set when it has one, else the revision conflict text.
std::string conflictText(const controller::Controller& week);

// Dialogs ---------------------------------------------------------------------------------------

// The one dialog open on the week route (the training domain's slot holds it by pointer, so a
// late answer can tell whether its own dialog is still there).
struct WeekDialog {
  explicit WeekDialog(std::string kind) : kind(std::move(kind)) {}
  virtual ~WeekDialog() = default;
  std::string kind;  // rir, target, manual_target, or a planning kind
};
using WeekDialogPtr = std::shared_ptr<WeekDialog>;

struct TargetDialog : WeekDialog {
  TargetDialog() : WeekDialog("target") {}
  std::size_t ei = 0;                // from 1
  std::optional<std::size_t> ti;     // planning only
  Json exercise;
  std::string name;
  variant_model::VariantList data;
  std::string selectedKey;
  bool showOther = false;
  bool saving = false;
  std::string error;
  WeekDialogPtr parent;  // planning only: the preview
};
using TargetDialogPtr = std::shared_ptr<TargetDialog>;

struct ManualTargetDialog : WeekDialog {
  ManualTargetDialog() : WeekDialog("manual_target") {}
  TargetDialogPtr parent;
  std::vector<double> reps, weights;
  double rep = 0, weight = 0;
  std::string mode = "rep";
  bool direct = false;
  double estimateRm(double rep, double weight) const;
};
using ManualTargetDialogPtr = std::shared_ptr<ManualTargetDialog>;

ManualTargetDialogPtr manualTarget(const TargetDialogPtr& parent, bool direct);
// The items the list shows: every target, the alternatives while shown, the selected one always.
std::vector<const variant_model::Variant*> visibleItems(const TargetDialog& dialog);
// Where the list opens: the selected row's centre in its middle, or the window's middle row.
double targetListOffset(const TargetDialog& dialog, double listHeight);
// "12@62.5 · 80.2" of a result, or "—".
std::string resultText(double rep, double weight, double rm);
std::string targetSummary(const TargetDialog& dialog);

struct ManualGrid {
  int columns = 1, rows = 1;
  double cellWidth = 0, cellHeight = 0, contentHeight = 0;
};
ManualGrid manualGrid(std::size_t entries, bool weights, bool portrait, double width, double height);

struct TargetCallbacks {
  std::function<void(bool)> showOther;
  std::function<void(const std::string&)> select;
  std::function<void()> accept, close, manual;
};
struct ManualCallbacks {
  std::function<void(const std::string& field, std::optional<double> value)> change;
  std::function<void()> accept, back;
};
struct RirCallbacks {
  std::function<void(std::int64_t)> pick;
  std::function<void()> close;
};

void targetModal(const OverlayContext& context, const TargetDialogPtr& dialog, const TargetCallbacks& callbacks);
void manualTargetModal(const OverlayContext& context, const ManualTargetDialogPtr& dialog,
                       const ManualCallbacks& callbacks);
void rirModal(const OverlayContext& context, std::int64_t current, const RirCallbacks& callbacks);

}  // namespace zem::domains::training::week::screen
