// The fixed filter header and the cards of the exercise list.
#include <algorithm>
#include <cmath>
#include <utility>

#include "domains/training/exercises/screen.hpp"
#include "domains/training/exercises/screen_parts.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/util/json_member.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::exercises::screen {

namespace {

using util::json_member::member;

// Lays out the filter header and the exercise cards, and reports both heights from the same
// arithmetic that places the content. headerHeight and header go through one layout function, and
// height and build share the column count and row pitch, so a change to one side must hold for the
// other. The cards' handlers share a copy of the options and ask canInteract at the moment of a
// press. A star flips the item itself before its callback runs, while the other controls leave the
// change to theirs.
constexpr double buttonHeight = 25, buttonGap = 6, buttonFont = 9, buttonIcon = 14, rowPitch = 31;
constexpr double minimumButtonWidth = 58, buttonPadding = 42, headerMargin = 4;
constexpr double searchHeight = 28;
// The second height is the first plus one rowPitch, 60 + 31 = 91.
constexpr double oneRowHeight = 60, twoRowHeight = 91;

constexpr double cardHeight = 76, cardPitch = 82, cardGap = 8, cardMargin = 12, emptyHeight = 80;
constexpr double starSize = 22, starHit = 42, cornerSize = 24, cornerHit = 40;

struct HeaderButton {
  std::string text;
  const char* image;
  std::optional<bool> themeAdaptive;  // none: tinted unless it is a colour picture
  std::function<void()> press;
};

// The order matters: when the buttons don't fit in one row, header() breaks after the second,
// which leaves reset and groups above muscles and the other filters.
std::vector<HeaderButton> headerButtons(const HeaderOptions& options) {
  return {{webT("exercise_editor.reset_filters"), "btn_delete.png", std::nullopt, options.onReset},
          {options.groupLabel, "gr_back.png", std::nullopt, options.onGroup},
          {options.muscleLabel, "pic_press.png", false, options.onMuscle},
          {options.otherLabel, "star_off.png", std::nullopt, options.onOther}};
}

// Measured in the same size the button draws with. A text 30 wide gives 72, one 10 wide is raised
// to 58.
double buttonWidth(const std::string& text) {
  const double textWidth = engine::runtime().graphics().measureText(text, engine::Font::bold(), buttonFont, 0).width;
  return std::max(minimumButtonWidth, textWidth + buttonPadding);
}

struct HeaderLayout {
  bool oneRow = true;
  std::vector<double> widths;
};

// Takes one row if the natural widths and gaps fit between the margins, else gives all buttons
// half a row. Four buttons of 80 need 4 * 80 + 3 * 6 = 338: a width of 360 offers 352 and keeps
// one row, while 320 offers 312 and makes two, with buttons of (320 - 14) / 2 = 153. The 14 is two
// margins and one gap. The list must not be empty, as its size less one is unsigned.
HeaderLayout headerLayout(const std::vector<HeaderButton>& buttons, double width) {
  HeaderLayout layout;
  double total = buttonGap * static_cast<double>(buttons.size() - 1);
  for (const auto& button : buttons) {
    layout.widths.push_back(buttonWidth(button.text));
    total += layout.widths.back();
  }
  layout.oneRow = total <= width - 2 * headerMargin;
  if (!layout.oneRow) std::fill(layout.widths.begin(), layout.widths.end(), (width - 14) / 2);
  return layout;
}

int columnsFor(double width) { return width >= wideWidth ? 2 : 1; }

engine::Color cardTint(const ui::design::theme::Theme& theme, bool inPlan) {
  if (theme.name == "dark") return inPlan ? engine::Color{0.11, 0.19, 0.3, 1} : engine::Color{0.1, 0.24, 0.18, 1};
  return inPlan ? engine::Color{0.89, 0.94, 1, 1} : engine::Color{0.89, 0.97, 0.92, 1};
}

std::string text(const Json& value) { return util::text_form::of(value); }

// The options as every card's handlers hold them: one copy per build, shared, not one per handler.
using SharedOptions = std::shared_ptr<const CardOptions>;

// Without a canInteract callback the cards respond to every press.
bool interactive(const CardOptions& options) { return !options.canInteract || options.canInteract(); }

std::shared_ptr<engine::Image> picture(engine::Group& parent, const std::string& path, double x, double y,
                                      double size) {
  auto image = engine::Image::create(&parent, path, engine::Dir::resource, size, size);
  if (image) {
    image->x = x;
    image->y = y;
  }
  return image;
}

// Plain pictures with a tap area instead of icon buttons: a list draws many of them.
void starButton(const BuildContext& context, const ItemPtr& item, const SharedOptions& options, double x, double y) {
  const bool on = member(*item, "favorite") == true;
  // Both pictures are made up front and a press just swaps which one is visible. Either may be
  // null if its file can't be loaded, hence the checks.
  auto shown = picture(*context.parent, std::string(uiFolder) + "star_on.png", x, y, starSize);
  auto hidden = picture(*context.parent, std::string(uiFolder) + "star_off.png", x, y, starSize);
  if (shown) shown->isVisible = on;
  if (hidden) hidden->isVisible = !on;
  std::weak_ptr<engine::Image> weakOn = shown, weakOff = hidden;
  parts::tapArea(*context.parent, x, y, starHit, starHit, [item, options, weakOn, weakOff] {
    if (!interactive(*options)) return;
    // Reads the item anew instead of the state at build time, so repeated presses alternate. The
    // item already holds the new value when onFavorite runs. Anything but a JSON true counts as
    // not favourite.
    const bool flipped = member(*item, "favorite") != true;
    (*item)["favorite"] = flipped;
    if (auto image = weakOn.lock()) image->isVisible = flipped;
    if (auto image = weakOff.lock()) image->isVisible = !flipped;
    if (options->onFavorite) options->onFavorite(item, flipped);
  });
}

void cornerButton(const BuildContext& context, const std::string& image, double x, double y,
                  std::function<void()> press, const SharedOptions& options) {
  // The result is not needed: the tap area works even if the picture could not be created.
  picture(*context.parent, image, x, y, cornerSize);
  parts::tapArea(*context.parent, x, y, cornerHit, cornerHit, [press = std::move(press), options] {
    if (interactive(*options) && press) press();
  });
}

// rangeChoices: the weight ranges as the selector's entries, the same on every card.
void card(const BuildContext& context, const ItemPtr& item, const SharedOptions& options,
          const std::vector<Json>& rangeChoices, double left, double top, double width) {
  const auto& theme = *context.theme;
  auto& parent = *context.parent;
  auto face = engine::RoundedRect::create(&parent, left + width / 2, top + cardHeight / 2, width, cardHeight,
                                          theme.tokens.radius.md);
  // The type test comes first because get<double>() throws on a value such as a string.
  face->fill = engine::Paint::solid(cardTint(theme, member(*item, "in_plan_count").is_number() &&
                                                        member(*item, "in_plan_count").get<double>() > 0));
  face->stroke = engine::Paint::solid(parts::color(context, "border"));
  face->strokeWidth = 1;

  const double firstLine = top + 17;
  starButton(context, item, options, left + 20, firstLine);
  auto caption = parts::label(context, parent, text(member(*item, "caption")), left + 40, firstLine, 13, true, "text");
  // The caption starts 40 from the left, so this width ends it 84 before the right edge, 8 clear
  // of the first corner button's tap area.
  parts::fitOneLine(*caption, width - 124);
  const double right = left + width;
  cornerButton(context, std::string(uiFolder) + "btn_musc.png", right - 56, firstLine,
               [item, options] { if (options->onMuscleMap) options->onMuscleMap(item); }, options);
  cornerButton(context,
               std::string("assets/common/images/ui/btn_menu_") + (theme.name == "dark" ? "dark" : "light") + ".png",
               right - 22, firstLine, [item, options] { if (options->onMenu) options->onMenu(item); }, options);

  const double inner = width - 2 * cardMargin;
  // The selector takes 0.6 of the inner width and the repetitions what is left after a gap of 8.
  // On a card 344 wide, inner is 320, the selector 192 and the repetitions 120.
  const double selectorWidth = 0.6 * inner;
  const double repsLeft = left + cardMargin + selectorWidth + 8;
  const double repsWidth = right - cardMargin - repsLeft;
  parts::label(context, parent, webT("exercise_editor.working_weight"), left + cardMargin, top + 35, 9, false,
               "textMuted");
  parts::label(context, parent, webT("exercise_editor.reps_min_max"), repsLeft, top + 35, 9, false, "textMuted");

  const double controls = top + 57;
  ui::controls::text_field::Options selector;
  selector.theme = context.theme;
  selector.width = selectorWidth;
  selector.height = 26;
  selector.fontSize = 12;
  selector.value = text(member(*item, "step_key"));
  selector.options = rangeChoices;
  selector.overlayParent = context.root;
  selector.arrow = true;
  selector.readOnly = true;
  selector.enabled = true;
  // The item is not changed here. The stored repetitions go along with the new key, read at the
  // moment of the choice, so an edit made since the build is not lost.
  selector.onChange = [item, options](const Json& value, auto&) {
    if (!interactive(*options) || !options->onUpdate) return;
    options->onUpdate(item, text(value), member(*item, "reps_min"), member(*item, "reps_max"));
  };
  context.add(ui::controls::text_field::create(std::move(selector)), &parent, left + cardMargin + selectorWidth / 2,
              controls);

  const double boxWidth = (repsWidth - 6) / 2;
  const char* fields[] = {"reps_min", "reps_max"};
  for (int i = 0; i < 2; ++i) {
    const double x = repsLeft + boxWidth / 2 + i * (boxWidth + 6);
    auto box = engine::RoundedRect::create(&parent, x, controls, boxWidth, 26, 6);
    box->fill = engine::Paint::solid(parts::color(context, "surface"));
    box->stroke = engine::Paint::solid(parts::color(context, "border"));
    box->strokeWidth = 1;
    parts::label(context, parent, text(member(*item, fields[i])), x, controls, 13, true, "text", 0.5);
  }
  // The two boxes just show the numbers; one tap area over both opens the range dialog.
  parts::tapArea(parent, repsLeft + repsWidth / 2, controls, repsWidth, 30, [item, options] {
    if (interactive(*options) && options->onReps) options->onReps(item);
  });
}

}  // namespace

double headerHeight(const HeaderOptions& options, double width) {
  return headerLayout(headerButtons(options), width).oneRow ? oneRowHeight : twoRowHeight;
}

double header(const HeaderContext& context, const HeaderOptions& options) {
  const auto buttons = headerButtons(options);
  const HeaderLayout layout = headerLayout(buttons, context.width);
  const double firstRow = context.top + headerMargin + buttonHeight / 2;
  // The start for two rows, flush with the left margin. A single row is centred instead, from its
  // summed widths and the three gaps between four buttons.
  double rowLeft = context.x - context.width / 2 + headerMargin;
  if (layout.oneRow) {
    double total = buttonGap * 3;
    for (double w : layout.widths) total += w;
    rowLeft = context.x - total / 2;
  }
  double x = rowLeft;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const bool secondRow = !layout.oneRow && i >= 2;
    // x runs along the left edges, so the third button has to start over when it opens the second
    // row.
    if (!layout.oneRow && i == 2) x = rowLeft;
    ui::controls::button::Options button;
    button.theme = context.theme;
    button.text = buttons[i].text;
    button.variant = "secondary";
    button.width = layout.widths[i];
    button.height = buttonHeight;
    button.radius = 8;
    button.fontSize = buttonFont;
    button.fitText = true;
    button.image = std::string(uiFolder) + buttons[i].image;
    button.imageSize = buttonIcon;
    button.imageThemeAdaptive = buttons[i].themeAdaptive;
    button.onPress = [press = buttons[i].press](ui::controls::button::Button&) {
      if (press) press();
    };
    context.add(ui::controls::button::create(button), context.parent, x + layout.widths[i] / 2,
                firstRow + (secondRow ? rowPitch : 0));
    x += layout.widths[i] + buttonGap;
  }
  const double height = layout.oneRow ? oneRowHeight : twoRowHeight;
  ui::controls::text_field::Options search;
  search.theme = context.theme;
  search.width = context.width - 2 * headerMargin;
  search.height = searchHeight;
  search.fontSize = 13;
  search.value = options.query;
  search.placeholder = webT("exercise_editor.search_placeholder");
  search.onChange = [onQuery = options.onQuery](const Json& value, auto&) {
    if (onQuery) onQuery(text(value));
  };
  // Measured from the bottom, so the field follows the header's height: centred at 45 it spans 31
  // to 59 in one row, under buttons that end at 29, and in two rows it sits 31 lower.
  context.add(ui::controls::text_field::create(std::move(search)), context.parent, context.x,
              context.top + height - searchHeight / 2 - 1);
  return height;
}

// Adding columns - 1 rounds a part row up: 5 items in 2 columns make 3 rows, 3 * 82 = 246. An
// empty list gets 80, where build() writes its message.
double height(const std::vector<ItemPtr>& items, double width) {
  const auto columns = static_cast<std::size_t>(columnsFor(width));
  const auto rows = (items.size() + columns - 1) / columns;
  return std::max(emptyHeight, static_cast<double>(rows) * cardPitch);
}

void build(const BuildContext& context, const std::vector<ItemPtr>& items, const CardOptions& options) {
  // The parent's origin is the middle of the content, so context.contentHeight has to be the value
  // height() gave for the same items and width.
  const double top = -context.contentHeight / 2, left = -context.width / 2;
  if (items.empty()) {
    auto empty = parts::label(context, *context.parent, webT("exercise_editor.no_results"), 0, top + 24, 13, false,
                              "textMuted", 0.5);
    parts::fitOneLine(*empty, context.width - 24);
    return;
  }
  const int columns = columnsFor(context.width);
  const double cardWidth = (context.width - cardGap * (columns + 1)) / columns;
  // Copied because the handlers run long after the caller's options may be gone.
  const auto shared = std::make_shared<const CardOptions>(options);
  std::vector<Json> rangeChoices;
  for (const Json& range : options.weightRanges) {
    rangeChoices.push_back({{"value", member(range, "key")}, {"text", text(member(range, "caption"))}});
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto column = static_cast<double>(i % static_cast<std::size_t>(columns));
    const auto row = static_cast<double>(i / static_cast<std::size_t>(columns));
    // Counted from the top of the content, the scale the window uses; top is added just for
    // drawing. The 3 splits the gap of 82 - 76 = 6 evenly above and below a card.
    const double rowTop = row * cardPitch + 3;
    // Places come from the index, so leaving out rows beyond the window doesn't shift the others.
    // Both cards of a row share rowTop and are drawn or left out together.
    if (!ui::core::scroll_window::builds(options.window, rowTop, rowTop + cardHeight)) continue;
    card(context, items[i], shared, rangeChoices, left + cardGap + column * (cardWidth + cardGap), top + rowTop, cardWidth);
  }
}

}  // namespace zem::domains::training::exercises::screen
