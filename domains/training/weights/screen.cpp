/*
 * Draws the page of range cards and prepares the texts shown on them and in the editor. `build`
 * places a hint card, an add button and then the grid of cards from the top down, while `height`
 * works out the space for the same layout, so the two must change together. Each card formats its
 * values once and picks the fullest shortened line that fits its width. Presses are handed to the
 * actions given by the caller; nothing is kept here between calls.
 */
#include "domains/training/weights/screen.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/primitives/text_fit.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::weights::screen {

namespace {

using util::record_fields::field;

// The pitch is the card height plus a gap of 8, so a taller card needs a larger pitch too.
// `height` counts rows by the pitch.
constexpr double cardHeight = 88, cardPitch = 96, cardTopGap = 4, sideMargin = 6, columnGap = 10;
constexpr double hintPadding = 6, leastHintSize = 8, leastCaptionSize = 11;

engine::Color colorOf(const ui::design::theme::Theme& theme, const char* name) {
  return ui::design::theme::color(theme, name);
}

// The hint wraps into more lines on a narrow page and gets a taller card. A width of exactly
// `wideWidth` already counts as wide, here and in `columns`.
double hintHeight(double width) { return width >= wideWidth ? 46 : 68; }
int columns(double width) { return width >= wideWidth ? 2 : 1; }

// Entries that are not numbers are skipped, and a value that is no list gives an empty result, so
// the drawing code needs no checks of its own.
std::vector<double> numbersOf(const Json& values) {
  std::vector<double> numbers;
  if (values.is_array() || values.is_object())
    for (const auto& value : values)
      if (value.is_number()) numbers.push_back(value.get<double>());
  return numbers;
}

// Joins the half-open span from `from` up to but not including `to`. A separator is added once the
// result has text, so callers should pass spans whose texts are filled in.
std::string joined(const std::vector<std::string>& texts, std::size_t from, std::size_t to, const char* separator) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    if (!text.empty()) text += separator;
    text += texts[i];
  }
  return text;
}

// The weight texts of the values a candidate can show: every one of the first twelve and the last
// two; the others stay empty. Formatting each once, not once per candidate, keeps a page of long
// ranges cheap to redraw.
std::vector<std::string> candidateTexts(const std::vector<double>& values) {
  // These must cover whatever `compactValues` asks for: all of a list of up to 12 values, or at
  // most 10 from the start and 2 from the end of a longer one. A larger candidate there needs
  // larger numbers here, or it would join empty texts.
  constexpr std::size_t head = 12, tail = 2;
  const std::size_t n = values.size();
  std::vector<std::string> texts(n);
  for (std::size_t i = 0; i < n; ++i)
    if (i < head || i + tail >= n) texts[i] = weightText(values[i]);
  return texts;
}

std::string candidate(const std::vector<std::string>& values, std::size_t head, std::size_t tail) {
  const std::size_t n = values.size();
  if (n == 0) return {};
  head = std::min(head, n);
  // Cut down so that no value shows twice: with 3 values, a head of 2 and a tail of 2, the tail
  // becomes 1 and the whole list is shown without "…".
  tail = std::min(tail, n - head);
  if (head + tail >= n) return joined(values, 0, n, " · ");
  std::string text = joined(values, 0, head, " · ");
  // With no head the line begins with "…" itself: 20, 25, 30 with a head of 0 and a tail of 1
  // gives "… · 30", and with a head of 1 it gives "20 · … · 30".
  text += text.empty() ? "…" : " · …";
  if (tail > 0) text += " · " + joined(values, n - tail, n, " · ");
  return text;
}

// Blue marks a range that has links, green one that has none. A theme with any name other than
// "dark" takes the light pair.
engine::Color tint(const ui::design::theme::Theme& theme, bool used) {
  if (theme.name == "dark") return used ? engine::Color{0.11, 0.19, 0.3, 1} : engine::Color{0.1, 0.24, 0.18, 1};
  return used ? engine::Color{0.89, 0.94, 1, 1} : engine::Color{0.89, 0.97, 0.92, 1};
}

std::shared_ptr<engine::Text> text(engine::Group& parent, const std::string& value, double x, double y, double size,
                                   bool bold, engine::Color color, double wrapWidth = 0) {
  auto object = engine::Text::create(&parent, {.text = value, .x = x, .y = y, .width = wrapWidth,
                                               .font = bold ? engine::Font::bold() : engine::Font::system(),
                                               .fontSize = size});
  // Callers pass the left edge as x, so the text must not be centred on it.
  object->anchorX = 0;
  object->color = color;
  return object;
}

void rangeCard(const BuildContext& context, const Actions& actions, const Json& range, double left, double top,
               double width) {
  auto& parent = *context.parent;
  const auto& theme = *context.theme;
  const Json& links = field(range, "links");
  const std::size_t linkCount = links.is_array() || links.is_object() ? links.size() : 0;
  auto face = engine::RoundedRect::create(&parent, left + width / 2, top + cardHeight / 2, width, cardHeight,
                                          theme.tokens.radius.md);
  face->fill = engine::Paint::solid(tint(theme, linkCount > 0));
  face->stroke = engine::Paint::solid(colorOf(theme, "border"));
  face->strokeWidth = 1;
  // Leaves 14 on each side, matching the `left + 14` at which the texts start.
  const double inner = width - 28;
  auto caption = text(parent, util::text_form::of(field(range, "caption")), left + 14, top + 18, 15, true,
                      colorOf(theme, "text"));
  caption->setWrapWidth(0);
  // One line above the values: a long name gets smaller, and past that loses its end.
  ui::primitives::text_fit::shrink(*caption, inner, leastCaptionSize);
  ui::primitives::text_fit::ellipsize(*caption, inner);
  const auto measure = [](const std::string& line) {
    // Font and size must stay the same as in the values text drawn just below, or the chosen line
    // would be fitted to the wrong width.
    return engine::runtime().graphics().measureText(line, engine::Font::system(), 13, 0).width;
  };
  text(parent, compactValues(numbersOf(field(range, "values")), inner, measure), left + 14, top + 42, 13, false,
       colorOf(theme, "textMuted"));
  text(parent, linkCount > 0 ? webT("weights.exercise_count", {{"count", linkCount}}) : webT("weights.not_used"),
       left + 14, top + 68, 12, false, colorOf(theme, "textMuted"));
  struct Icon {
    const char* image;
    std::function<void(const Json&)> press;
  } icons[] = {{"btn_link.png", actions.onLinks}, {"btn_edit.png", actions.onEdit}, {"btn_delete.png", actions.onDelete}};
  // The three buttons share one copy of the range rather than each copying it twice.
  const auto kept = std::make_shared<const Json>(range);
  for (int i = 0; i < 3; ++i) {
    ui::controls::icon_button::Options options;
    options.theme = context.theme;
    options.image = std::string(uiFolder) + icons[i].image;
    options.imageSize = 23;
    options.size = 44;
    options.hitWidth = 44;
    options.hitHeight = 42;
    options.hitShape = "rect";
    options.background = false;
    options.imageTintColor = colorOf(theme, "text");
    // Holds the shared copy and not the `range` reference, so a press still has its data after the
    // caller's list has changed or gone.
    options.onPress = [press = icons[i].press, kept](ui::controls::icon_button::IconButton&) {
      if (press) press(*kept);
    };
    // The centres lie 110, 66 and 22 from the card's right edge, so the 44-wide buttons touch
    // without overlapping and the last one ends at the edge.
    context.add(ui::controls::icon_button::create(options), &parent, left + width - 22 - (2 - i) * 44,
                top + cardHeight - 22);
  }
}

}  // namespace

std::string weightText(double value) { return util::text_form::ofNumber(util::decimal_rounding::halfUp(value, 2)); }

// The ", " between values is read back by `range_model::parse` as a separator: "20, 22.5" gives
// two tokens.
std::string valuesFieldText(const Json& values) {
  std::vector<std::string> texts;
  for (double number : numbersOf(values)) texts.push_back(weightText(number));
  return joined(texts, 0, texts.size(), ", ");
}

std::string compactValues(const std::vector<double>& values, std::optional<double> maximumWidth,
                          const std::function<double(const std::string&)>& measure) {
  const auto texts = candidateTexts(values);
  // Up to 12 values start as the full list, and a longer list starts as its first ten and last
  // two. That start is also the answer when there is no width limit or no way to measure.
  const std::string first = values.size() > 12 ? candidate(texts, 10, 2) : candidate(texts, values.size(), 0);
  if (!maximumWidth || !measure || measure(first) <= *maximumWidth) return first;
  // Ordered from fullest to shortest, since the first that fits is taken. Pairs that cover a short
  // list give the full text again: with 5 values, {3, 1} is the first that leaves one out.
  constexpr std::pair<std::size_t, std::size_t> shorter[] = {{8, 2}, {6, 2}, {5, 2}, {5, 1}, {4, 1}, {3, 1},
                                                             {2, 1}, {1, 1}, {0, 1}, {0, 0}};
  for (const auto& [head, tail] : shorter) {
    const std::string text = candidate(texts, head, tail);
    if (measure(text) <= *maximumWidth) return text;
  }
  // Reached when not even the "…" of the last pair fits; the line then shows it all the same.
  return "…";
}

double height(const Json& ranges, double width) {
  const double top = hintHeight(width) + 43;
  const auto perRow = static_cast<std::size_t>(columns(width));
  // Rounds the row count up: 5 ranges at a width of 700 take 3 rows, so the height is 46 + 43 + 3
  // * 96 = 377. The 43 is the strip for the add button and must match the one in `build`.
  return top + static_cast<double>((ranges.size() + perRow - 1) / perRow) * cardPitch;
}

void build(const BuildContext& context, const Actions& actions, const Json& ranges) {
  auto& parent = *context.parent;
  const auto& theme = *context.theme;
  // The parent's origin is the middle of the content, so its left and top edges are negative
  // halves.
  const double width = context.width, left = -width / 2, top = -context.contentHeight / 2;
  const double hint = hintHeight(width);
  auto card = engine::RoundedRect::create(&parent, 0, top + 4 + hint / 2, width - 12, hint, theme.tokens.radius.md);
  card->fill = engine::Paint::solid(colorOf(theme, "surfaceRaised"));
  card->stroke = engine::Paint::solid(colorOf(theme, "border"));
  card->strokeWidth = 1;
  auto hintText = text(parent, webT("weights.hint"), left + 16, top + 4 + hint / 2, 11, false,
                       colorOf(theme, "textMuted"), width - 32);
  hintText->anchorY = 0.5;
  // A long translation of the hint shrinks to stay inside its card.
  ui::primitives::text_fit::shrinkToHeight(*hintText, hint - hintPadding, leastHintSize);

  ui::controls::button::Options add;
  add.theme = context.theme;
  add.text = webT("weights.add_range");
  add.image = std::string(uiFolder) + "btn_add.png";
  // Copies the action into the handler, because the `actions` reference need not outlive this
  // call.
  add.onPress = [onAdd = actions.onAdd](ui::controls::button::Button&) {
    if (onAdd) onAdd();
  };
  auto button = ui::controls::action_button::create(add);
  // The button's width is known once it has been created, and half of it is needed to put its
  // right edge 6 from the page edge, in line with the cards.
  context.add(button, &parent, width / 2 - 6 - button->width / 2, top + hint + 25);

  if (ranges.empty()) {
    // The add button is already in place by now, so an empty page still offers it.
    text(parent, webT("weights.empty_ranges"), left + 12, top + hint + 43 + 12, 13, false, colorOf(theme, "textMuted"));
    return;
  }
  const int perRow = columns(width);
  // At a width of 700 there are two columns of (700 - 12 - 10) / 2 = 339: the first runs from -344
  // to -5, the second from 5 to 344.
  const double cardWidth = (width - 12 - (perRow - 1) * columnGap) / perRow;
  std::size_t index = 0;
  for (const auto& range : ranges) {
    // Fills row by row: with two columns, index 3 lands in row 1, column 1.
    const auto row = static_cast<double>(index / static_cast<std::size_t>(perRow));
    const auto column = static_cast<double>(index % static_cast<std::size_t>(perRow));
    rangeCard(context, actions, range, left + sideMargin + column * (cardWidth + columnGap),
              top + hint + 43 + cardTopGap + row * cardPitch, cardWidth);
    ++index;
  }
}

// With no range all texts stay empty. The start, end and step texts begin empty in both cases, as
// a range does not supply them.
EditDraft draftOf(const Json* range) {
  EditDraft draft;
  if (range) {
    draft.caption = util::text_form::of(field(*range, "caption"));
    draft.values = valuesFieldText(field(*range, "values"));
  }
  return draft;
}

}  // namespace zem::domains::training::weights::screen
