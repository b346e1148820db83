/*
 * Draws the building blocks of the plans page into the canvas's parent group, from single texts
 * and cards to dropdowns and the grid of lessons. Controls are handed to the context's add, while
 * texts, shapes and icons are created directly on the parent. Measuring is kept apart from drawing
 * so that callers can lay out first: gridHeight and drawGrid rest on the same card height, and
 * fitsCardLine uses the same measure as the dropdown's font choice. drawGrid and actionButton also
 * return the size they took, for placing what follows.
 */
#include "domains/training/plans/screen_parts.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "domains/training/week/screen_blocks.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/design/tokens.hpp"
#include "src/ui/primitives/text_fit.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::screen::parts {

namespace {

using util::record_fields::field;

// A card-line dropdown's text inset and the room its arrow keeps, and its font sizes.
constexpr double dropdownChrome = 47;
constexpr struct {
  double most = 13, least = 10;
} cardLineFontSizes;
constexpr double gridTitle = 32, gridHeader = 24, gridRow = 28, gridBottom = 6, gridGap = 8;

// Expects the token table to hold an actionButton entry; buttonHeight and buttonWidth both read
// their figures from it.
const ui::design::tokens::ActionButton& geometry() { return *ui::design::tokens::table().actionButton; }

// Entries that are not arrays count as having no exercises. The longest day sets the height of all
// cards, which keeps the grid's rows even.
std::size_t longestDay(const Json& lessons) {
  std::size_t longest = 0;
  for (const auto& day : lessons)
    if (day.is_array()) longest = std::max(longest, day.size());
  return longest;
}

// With a longest day of 5 exercises a card is 32 + 24 + 5 * 28 + 6 = 202 high.
double gridCardHeight(const Json& lessons) {
  return gridTitle + gridHeader + static_cast<double>(longestDay(lessons)) * gridRow + gridBottom;
}

// Falls back to the key when the caption is missing, empty or not a string. The type test must
// stay first, because get_ref throws on a value of another type.
std::string rowCaption(const Json& row) {
  const Json& caption = field(row, "caption");
  return util::text_form::of(caption.is_string() && !caption.get_ref<const std::string&>().empty() ? caption
                                                                                                    : field(row, "key"));
}

}  // namespace

double buttonHeight() { return geometry().height; }

double buttonWidth(const std::string& text) {
  const double textWidth =
      engine::runtime().graphics().measureText(text, engine::Font::bold(), geometry().fontSize, 0).width;
  return ui::design::tokens::actionButtonWidth(geometry(), textWidth, true);
}

std::shared_ptr<engine::Text> text(const Canvas& canvas, const std::string& value, double x, double y, double size,
                                   bool bold, const char* color, double anchorX, double wrapWidth) {
  auto object = engine::Text::create(canvas.context.parent,
                                     {.text = value,
                                      .x = x,
                                      .y = y,
                                      .width = wrapWidth,
                                      .font = bold ? engine::Font::bold() : engine::Font::system(),
                                      .fontSize = size,
                                      .align = anchorX == 0 ? engine::TextAlign::left : engine::TextAlign::center});
  object->anchorX = anchorX;
  object->color = canvas.color(color);
  return object;
}

void fitWidth(engine::Text& text, double width) { ui::primitives::text_fit::shrink(text, width, 7); }

// Steps down by half a point and measures both sides again each time, until the text fits or its
// size reaches 7; at that floor it may still be larger than the box.
void fitBox(engine::Text& text, double width, double height) {
  while ((ui::primitives::text_fit::laidWidth(text) > width || text.height() > height) && text.fontSize() > 7)
    text.setFontSize(text.fontSize() - 0.5);
}

// Here x is the card's centre but top is its upper edge; the rectangle is placed by its centre,
// hence the added half height.
void card(const Canvas& canvas, double x, double top, double width, double height, const char* fill) {
  auto face = engine::RoundedRect::create(canvas.context.parent, x, top + height / 2, width, height,
                                          canvas.context.theme->tokens.radius.md);
  face->fill = engine::Paint::solid(canvas.color(fill));
  face->stroke = engine::Paint::solid(canvas.color("border"));
  face->strokeWidth = 1;
}

// Without lowHeight the width is set only when a minimum is given, and otherwise the control
// settles it. With lowHeight the width is set in either case, to the caption's width or the
// minimum, whichever is larger. The return value is the width the finished button reports.
double actionButton(const Canvas& canvas, const std::string& label, const std::string& variant,
                    const std::string& image, double x, double y, bool enabled, std::function<void()> onPress,
                    double minimumWidth, std::optional<double> lowHeight) {
  ui::controls::button::Options options;
  options.theme = canvas.context.theme;
  options.text = label;
  options.variant = variant;
  options.image = std::string(uiFolder) + image;
  options.enabled = enabled;
  if (minimumWidth > 0) options.width = std::max(minimumWidth, buttonWidth(label));
  options.onPress = [onPress = std::move(onPress)](ui::controls::button::Button&) {
    if (onPress) onPress();
  };
  std::shared_ptr<ui::controls::button::Button> button;
  if (lowHeight) {
    options.height = *lowHeight;
    options.width = std::max(minimumWidth, buttonWidth(label));
    options.fontSize = 13;
    options.imageSize = 16;
    button = ui::controls::action_button::legacy(options, "plans.lesson_footer");
  } else {
    button = ui::controls::action_button::create(options);
  }
  canvas.context.add(button, canvas.context.parent, x, y);
  return button->width;
}

void iconButton(const Canvas& canvas, const std::string& image, double x, double y, double size, double imageSize,
                double hitHeight, bool enabled, std::function<void()> onPress) {
  // Plain objects, not components: a plan of a few lessons draws over a hundred of these.
  auto& parent = *canvas.context.parent;
  // When no image can be created the picture is skipped, but an enabled icon still gets its tap
  // area below.
  if (auto picture = engine::Image::create(&parent, std::string(uiFolder) + image, engine::Dir::resource, imageSize,
                                           imageSize)) {
    picture->x = x;
    picture->y = y;
    picture->tint = canvas.color("text");
    if (!enabled) picture->alpha = canvas.context.theme->tokens.opacity.disabled.value_or(0.4);
  }
  // A disabled icon has no tap area at all, so its onPress is dropped. The area is sized by size
  // and hitHeight, independent of the picture's imageSize.
  if (enabled) week::screen::blocks::tapArea(parent, x, y, size, hitHeight, std::move(onPress), 12);
}

namespace {

// Measured in the regular font at the given size. A choice that is not an object counts as empty
// text, and an empty list gives 0, so it never forces a smaller font.
double widestChoice(const std::vector<Json>& choices, double size) {
  double widest = 0;
  for (const Json& choice : choices) {
    const std::string text = choice.is_object() ? util::text_form::of(choice.value("text", Json())) : "";
    widest = std::max(widest, engine::runtime().graphics().measureText(text, engine::Font::system(), size, 0).width);
  }
  return widest;
}

// Long choices shrink the field's text so the widest fits beside the arrow.
double cardLineFontSize(const std::vector<Json>& choices, double width) {
  // At width 150 the text has 103: if the widest choice measures 110 at 13, 106 at 12.5 and 102 at
  // 12, the result is 12. The search ends at 10 even if that is still too wide, which fitsCardLine
  // can tell beforehand.
  double size = cardLineFontSizes.most;
  while (widestChoice(choices, size) > width - dropdownChrome && size > cardLineFontSizes.least) size -= 0.5;
  return size;
}

}  // namespace

bool fitsCardLine(const std::vector<Json>& choices, double width) {
  return widestChoice(choices, cardLineFontSizes.least) <= width - dropdownChrome;
}

std::shared_ptr<ui::controls::text_field::TextField> dropdown(const Canvas& canvas, double x, double y, double width, const std::string& shown,
              std::vector<Json> choices, std::function<void(const Json& value)> onChoose, DropdownSize size) {
  ui::controls::text_field::Options field;
  field.theme = canvas.context.theme;
  field.width = width;
  field.value = shown;
  field.options = std::move(choices);
  field.overlayParent = canvas.context.root;
  field.arrow = true;
  field.readOnly = true;
  field.onChange = [onChoose = std::move(onChoose)](const Json& chosen, auto&) {
    if (onChoose) onChoose(chosen);
  };
  if (size == DropdownSize::standard) {
    auto made = ui::controls::text_field::standard(std::move(field));
    canvas.context.add(made, canvas.context.parent, x, y);
    return made;
  }
  if (size == DropdownSize::cardLine) {
    field.height = 38;
    // Reads the list from field.options because choices has already been moved there.
    field.fontSize = cardLineFontSize(field.options, width);
  } else {
    field.height = 24;
    field.fontSize = 12;
    field.showArrow = false;
    field.align = "center";
  }
  auto made = ui::controls::text_field::create(std::move(field));
  canvas.context.add(made, canvas.context.parent, x, y);
  return made;
}

double gridHeight(const Json& lessons, double, int columns) {
  // Has to return before the row arithmetic: with no lessons rows would be 0, and the unsigned
  // rows - 1 would wrap to a huge number.
  if (lessons.empty()) return 0;
  // Rounds up, so 5 lessons in 2 columns take 3 rows; with cards 202 high that is 606 plus two
  // gaps of 8, or 622. columns must be at least 1, as it is the divisor.
  const auto rows = (lessons.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
  return static_cast<double>(rows) * gridCardHeight(lessons) + static_cast<double>(rows - 1) * gridGap;
}

double drawGrid(const Canvas& canvas, const Json& lessons, double top, const Grid& grid) {
  const double width = canvas.context.width;
  const double cardWidth = (width - 20 - (grid.columns - 1) * gridGap) / grid.columns;
  const double cardHeight = gridCardHeight(lessons);
  // A positive column width in grid wins; otherwise it is a share of the card within limits. At
  // canvas width 360 with 2 columns a card is 166, the shares of about 20 and 30 are raised to 30
  // and 48, and the exercise column gets 166 - 30 - 48 - 12 = 76.
  const double numberColumn = grid.numberColumn > 0 ? grid.numberColumn : std::min(42.0, std::max(30.0, 0.12 * cardWidth));
  const double setsColumn = grid.setsColumn > 0 ? grid.setsColumn : std::min(62.0, std::max(48.0, 0.18 * cardWidth));
  const double exerciseColumn = cardWidth - numberColumn - setsColumn - 12;
  for (std::size_t i = 0; i < lessons.size(); ++i) {
    // Lessons fill the grid row by row: with 2 columns the lesson at index 3 goes to column 1 of
    // row 1.
    const auto column = static_cast<double>(i % static_cast<std::size_t>(grid.columns));
    const auto row = static_cast<double>(i / static_cast<std::size_t>(grid.columns));
    const double left = canvas.left() + 10 + column * (cardWidth + gridGap);
    const double cardTop = top + row * (cardHeight + gridGap);
    card(canvas, left + cardWidth / 2, canvas.top() + cardTop, cardWidth, cardHeight);
    const double y0 = canvas.top() + cardTop;
    text(canvas, webT("plans.dynamic.workout_number", {{"n", i + 1}}), left + 10, y0 + 16, 14, true, "primary");
    auto band = engine::Rect::create(canvas.context.parent, left + cardWidth / 2, y0 + gridTitle + gridHeader / 2,
                                     cardWidth - 2, gridHeader);
    band->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
    // The 12 held back from exerciseColumn returns as two insets of 6, so setsX falls exactly
    // setsColumn before the card's right edge: 6 + 30 + 76 + 6 = 118 = 166 - 48.
    const double numberX = left + 6, exerciseX = numberX + numberColumn, setsX = exerciseX + exerciseColumn + 6;
    const double headerY = y0 + gridTitle + gridHeader / 2;
    text(canvas, "#", numberX, headerY, 11, true, "textMuted");
    text(canvas, webT("plans.dynamic.exercise"), exerciseX, headerY, 11, true, "textMuted");
    fitWidth(*text(canvas, webT("plans.dynamic.sets"), setsX, headerY, 11, true, "textMuted"), left + cardWidth - 4 - setsX);
    const Json& day = lessons[i];
    // A day that is not an array keeps its card, title and header and just has no rows, so later
    // lessons stay in their places.
    if (!day.is_array()) continue;
    for (std::size_t r = 0; r < day.size(); ++r) {
      const double lineY = y0 + gridTitle + gridHeader + gridRow * (static_cast<double>(r) + 0.5);
      text(canvas, std::to_string(r + 1), numberX, lineY, 12, false, "textMuted");
      text(canvas, rowCaption(day[r]), exerciseX, lineY, 12, false, "text");
      text(canvas, util::text_form::of(field(day[r], "sets")), setsX, lineY, 12, true, "text");
    }
  }
  // This is the grid's own height without top, and 0 when there are no lessons.
  return gridHeight(lessons, width, grid.columns);
}

}  // namespace zem::domains::training::plans::screen::parts
