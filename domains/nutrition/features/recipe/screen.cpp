/*
 * Lays out the recipe editor as a column of panels: header, suggestions, a card for each
 * component, a second search row, totals and buttons. height adds the column up and build walks it
 * in the same order under the same conditions, while itemOffset gives the place of one card, so a
 * panel added, dropped or resized has to be changed in step. build wraps the context and state in
 * an Editor, whose methods draw the shared controls. The draft is only read here: edits leave
 * through the context's callbacks and show up when the page is built from a new state.
 */
#include "domains/nutrition/features/recipe/screen.hpp"

#include <algorithm>
#include <cmath>

#include "domains/nutrition/features/recipe/screen_parts.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/utf8_text.hpp"
#include "src/ui/design/tokens.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::features::recipe::screen {

namespace {

namespace action_button = ui::controls::action_button;
namespace button = ui::controls::button;
namespace text_field = ui::controls::text_field;
using parts::Editor;

constexpr double captionRise = 27, minimumCaptionSize = 9, minimumWrappedSize = 7, suggestionPitch = 48, suggestionHeight = 40, shownSuggestions = 4;
constexpr double buttonGap = 8, searchButtonGap = 10, searchRowFieldWide = 200;
constexpr std::size_t searchRepeatAfter = 5;

using util::json_member::member;

// A missing draft, or one that is not an object, reads as an empty one, so the editor still draws,
// without components. The reference points into state or to a shared static, so it is good only
// while state stays unchanged.
const Json& draftOf(const FoodsState& state) {
  static const Json none = Json::object();
  return state.recipeDraft && state.recipeDraft->is_object() ? *state.recipeDraft : none;
}

const Json& itemsOf(const Json& draft) {
  static const Json none = Json::array();
  const Json& items = member(draft, "items");
  return items.is_array() ? items : none;
}

bool isWater(const Json& component) { return member(component, "source_code") == "water"; }

double numberOr0(const Json& value) { return util::lenient_number::readDouble(value).value_or(0); }

// Without suggestions the panel takes no room, not even its padding. Otherwise at most four rows
// count: 3 rows give 3 * 48 + 16 = 160, and 10 rows give 4 * 48 + 16 = 208. That leaves 12 above
// the first button and 12 below the last, since each pitch includes 8 of free space.
double suggestionsHeight(const FoodsState& state) {
  const auto count = state.recipeSuggestions.is_array() ? state.recipeSuggestions.size() : 0;
  return count == 0 ? 0 : std::min<double>(shownSuggestions, static_cast<double>(count)) * suggestionPitch + 16;
}

// Water is left out of the count: six other components bring the second search row, five and water
// do not.
bool repeatsSearch(const Json& items) {
  const auto others = std::count_if(items.begin(), items.end(), [](const Json& c) { return !isWater(c); });
  return static_cast<std::size_t>(others) > searchRepeatAfter;
}

// The distance from the top of the content to the first card. height and itemOffset start from it;
// build reaches the same place by adding up the panels it draws.
double cardsTop(const FoodsState& state, const parts::Heights& h) {
  const double suggestions = suggestionsHeight(state);
  return parts::firstPanelTop + h.header + parts::panelGap + (suggestions > 0 ? suggestions + parts::panelGap : 0);
}

struct EditorButton {
  const char* text;
  const char* variant;
  bool asNew, cancel;
  // Edit mode shows both save buttons, create mode only the plain save and copy mode only the save
  // as new; cancel is shown in each.
  bool drawnIn(foods::foods_state::EditorMode mode) const {
    using foods::foods_state::EditorMode;
    if (cancel) return true;
    return asNew ? mode != EditorMode::create : mode != EditorMode::copy;
  }
};
const EditorButton editorButtons[] = {
    {"nutrition.foods.save", "info", false, false},
    {"nutrition.recipes.save_as_new", "primary", true, false},
    {"nutrition.foods.cancel", "ghost", false, true},
};

void header(const Editor& e, double top, double height) {
  e.panel(top, height);
  // When editing, a draft without a readable version number is titled as version 1.
  const Json version = util::lenient_number::read(member(e.draft, "version_no")).value_or(1);
  const std::string title = e.state.editorMode == foods::foods_state::EditorMode::edit ? webT("nutrition.recipes.edit_title", {{"version", version}})
                                                         : webT("nutrition.recipes.new_title");
  e.text({.text = title, .x = e.innerLeft, .y = top + 20, .size = 18, .bold = true, .color = e.color("text")});

  text_field::Options name;
  name.width = e.inner;
  const Json& value = member(e.draft, "name");
  name.value = value.is_string() ? value : Json("");
  name.identity = {nullptr, "recipe_editor.name"};
  // The handlers copy the callback they need instead of capturing e, since the Editor is a local
  // of build and is gone by the time the user types.
  name.onChange = [onChange = e.context.onRecipeChange](const Json& text, text_field::TextField&) {
    if (onChange) onChange("name", text.is_string() ? text : Json(""));
  };
  e.captionedField(name, webT("nutrition.recipes.name"), e.innerLeft, top + 64);

  const double searchY = top + 118;
  // A wide page keeps 200 free at the right of the search field for the button; a narrow one gives
  // the button a line of its own, 48 lower.
  if (e.wide) {
    e.searchField(e.innerLeft, e.inner - searchRowFieldWide, searchY);
    e.addManual(e.innerRight - e.addManualWidth() / 2, searchY);
  } else {
    e.searchField(e.innerLeft, e.inner, searchY);
    e.addManual(0, top + 166);
  }
}

void suggestions(const Editor& e, double top, double height) {
  e.panel(top, height);
  const Json& rows = e.state.recipeSuggestions;
  const std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(shownSuggestions), rows.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const Json& row = rows[i];
    const Json& type = member(row, "item_type");
    const Json& name = member(row, "name");
    button::Options options;
    options.theme = e.context.theme;
    options.text = (type == "recipe" || type == "collection_recipe" ? "Σ " : "") +
                   (name.is_string() ? name.get<std::string>() : std::string());
    options.variant = "secondary";
    options.width = e.inner;
    options.height = suggestionHeight;
    options.fitText = true;
    // The row is captured by value, because the list in the state may be replaced before the
    // press. onRecipeAdd gets the whole row, not just the name shown.
    options.onPress = [onAdd = e.context.onRecipeAdd, row](button::Button&) {
      if (onAdd) onAdd(row);
    };
    e.context.add(button::create(options), e.context.parent, 0,
                  top + 12 + suggestionHeight / 2 + suggestionPitch * static_cast<double>(i));
  }
}

void searchRow(const Editor& e, double top, double height) {
  e.panel(top, height);
  const double middle = top + (e.wide ? 34 : 38);
  const double buttonWidth = e.addManualWidth();
  // The field takes what the measured button leaves, so a longer translated label narrows the
  // field instead of overlapping it: with inner 364 and a button of 120 it is 364 - 120 - 10 = 234
  // wide.
  e.searchField(e.innerLeft, e.inner - buttonWidth - searchButtonGap, middle);
  e.addManual(e.innerRight - buttonWidth / 2, middle);
}

// Works in two passes: the row is centred, so its left end is known only once each button has been
// measured.
void buttons(const Editor& e, double top) {
  e.panel(top, parts::buttonsHeight);
  const auto mode = e.state.editorMode;
  std::vector<std::pair<button::Options, double>> drawn;
  // Starts one gap below zero to cancel the gap counted after the last button. Widths of 100 and
  // 80 give -8 + 108 + 88 = 188, so x starts at -94 and the centres fall at -44 and 54.
  double total = -buttonGap;
  for (const auto& entry : editorButtons) {
    if (!entry.drawnIn(mode)) continue;
    button::Options options;
    options.theme = e.context.theme;
    options.text = webT(entry.text);
    options.variant = entry.variant;
    // The save buttons need unsaved changes and no save under way; cancel stays enabled
    // throughout.
    options.enabled = entry.cancel || (e.state.recipeDirty && !e.state.saving);
    if (entry.cancel) {
      options.onPress = [onCancel = e.context.onEditorCancel](button::Button&) {
        if (onCancel) onCancel();
      };
    } else {
      options.onPress = [onSave = e.context.onRecipeSave, asNew = entry.asNew](button::Button&) {
        if (onSave) onSave(asNew);
      };
    }
    const double width = action_button::measure(options);
    total += width + buttonGap;
    drawn.emplace_back(std::move(options), width);
  }
  double x = -total / 2;
  for (const auto& [options, width] : drawn) {
    e.context.add(action_button::create(options), e.context.parent, x + width / 2, top + parts::buttonsHeight / 2);
    x += width + buttonGap;
  }
}

}  // namespace

namespace parts {

Heights heightsOf(bool wide) { return wide ? Heights{146, 76, 56, 178} : Heights{190, 130, 64, 390}; }

engine::Color Editor::color(const char* name) const { return ui::design::theme::color(*context.theme, name); }

std::shared_ptr<engine::Text> Editor::text(const today::text_block::Options& options) const {
  return today::text_block::place(*context.parent, options);
}

std::string Editor::picture(const std::string& name) const { return context.uiImage ? context.uiImage(name) : ""; }

void Editor::panel(double top, double height) const {
  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = width - 4, .height = height, .strokeColor = "border"}),
              context.parent, 0, top + height / 2);
}

// Creates a real text to measure with and removes it at the end; the caller draws the result. It
// tries one line from size 12 down to 9, then two lines from 12 down to 7, and cuts the caption
// only when both fail.
FittedCaption Editor::fit(const std::string& caption, double fieldWidth) const {
  auto shown = text({.text = caption, .size = 12});
  today::text_block::shrinkToFit(*shown, fieldWidth, minimumCaptionSize);
  FittedCaption fitted{caption, shown->fontSize(), false, shown->height()};
  if (shown->width() > fieldWidth) {
    // Too long for one line (a macro's "... per 100 g" over a fifth of the card): two lines,
    // shrunk until each fits the field.
    auto& graphics = engine::runtime().graphics();
    for (double size = 12; size >= minimumWrappedSize; --size) {
      const auto lines = today::text_block::wrap(caption, fieldWidth, size, false);
      const auto laid = graphics.measureText(caption, engine::Font::system(), size, fieldWidth);
      // Sizes are tried from the largest, so the first that passes is the easiest to read. The
      // width is tested as well as the number of lines, because two lines may still hold a word
      // wider than the field.
      if (lines.size() <= 2 && laid.width <= fieldWidth) {
        fitted = FittedCaption{caption, size, true, laid.height};
        break;
      }
    }
  }
  // A caption too long even so ends where the field ends.
  auto characters = ui::controls::utf8_text::characters(caption);
  // Whole characters are taken off, not bytes, so a multi-byte letter is not split, and at least
  // one character stays before the ellipsis.
  while (!fitted.twoLines && characters.size() > 1 && shown->width() > fieldWidth) {
    characters.pop_back();
    std::string cut;
    for (const auto& character : characters) cut += character;
    shown->setText(cut + "…");
    fitted.text = shown->text();
  }
  shown->removeSelf();
  return fitted;
}

void Editor::captionedField(text_field::Options field, const std::string& caption, double left, double middle) const {
  const double fieldWidth = field.width.value_or(300);
  field.theme = context.theme;
  field.androidModal = true;
  field.modalTitle = caption;
  if (!caption.empty()) {
    // Every card repeats the captions: each is fitted once a drawing.
    auto fitted = fittedCaptions.find({caption, fieldWidth});
    // The width is part of the key, since the same caption may have to shrink further over a
    // narrower field.
    if (fitted == fittedCaptions.end()) fitted = fittedCaptions.emplace(std::make_pair(caption, fieldWidth), fit(caption, fieldWidth)).first;
    const FittedCaption& shown = fitted->second;
    // A caption ends just above its field, descenders included: two lines always, one at least
    // at the caption's usual rise.
    const double clear = ui::design::tokens::table().formField.height / 2 + 1 + shown.height / 2;
    // With a field 36 high, a one-line caption 14 high needs 18 + 1 + 7 = 26 and is raised to the
    // usual 27, while a two-line caption 26 high gets 18 + 1 + 13 = 32. The minimum keeps one-line
    // captions level with each other even when some of them were shrunk.
    const double rise = shown.twoLines ? clear : std::max(captionRise, clear);
    text({.text = shown.text, .x = left, .y = middle - rise, .width = shown.twoLines ? fieldWidth : 0, .size = shown.size,
          .color = color("text")});
  }
  context.add(text_field::standard(std::move(field)), context.parent, left + fieldWidth / 2, middle);
}

void Editor::searchField(double left, double fieldWidth, double middle) const {
  text_field::Options search;
  search.width = fieldWidth;
  search.value = state.recipeQuery;
  search.baseUrl = context.baseUrl;
  search.maxSuggestions = 10;
  search.identity = {nullptr, "recipe_editor.food_search"};
  // Typing and the field's change event both lead to onRecipeSearch, so the same text may arrive
  // there twice. A chosen suggestion goes to onRecipeAdd, just as a press in the suggestions panel
  // does.
  search.onInput = [onSearch = context.onRecipeSearch](const std::string& text, text_field::TextField&) {
    if (onSearch) onSearch(text);
  };
  search.onChange = [onSearch = context.onRecipeSearch](const Json& text, text_field::TextField&) {
    if (onSearch) onSearch(text.is_string() ? text.get<std::string>() : "");
  };
  search.onSuggestion = [onAdd = context.onRecipeAdd](const Json& row) {
    if (onAdd) onAdd(row);
  };
  captionedField(search, webT("nutrition.recipes.food_search"), left, middle);
}

namespace {
// addManualWidth measures these options and addManual draws with them, so the width searchRow sets
// aside is that of the button it gets. A change to the label or picture belongs here, not in one
// of the two.
button::Options addManualOptions(const Editor& e) {
  button::Options options;
  options.theme = e.context.theme;
  options.text = webT("nutrition.recipes.add_manual");
  options.image = e.picture("btn_add");
  options.variant = "secondary";
  return options;
}
}  // namespace

double Editor::addManualWidth() const { return action_button::measure(addManualOptions(*this)); }

void Editor::addManual(double x, double middle) const {
  auto options = addManualOptions(*this);
  options.onPress = [onManual = context.onRecipeManual](button::Button&) {
    if (onManual) onManual();
  };
  context.add(action_button::create(options), context.parent, x, middle);
}

// press may be empty; the button is then drawn and does nothing.
void Editor::squareButton(const char* name, double size, double pictureSize, bool enabled, std::function<void()> press,
                          double x, double middle) const {
  button::Options options;
  options.theme = context.theme;
  options.variant = "flat";
  options.width = size;
  options.height = size;
  options.fitText = true;  // no text: the square keeps its size
  options.image = picture(name);
  options.imageSize = pictureSize;
  options.enabled = enabled;
  options.onPress = [press = std::move(press)](button::Button&) {
    if (press) press();
  };
  context.add(button::create(options), context.parent, x, middle);
}

std::string number(const Json& value) { return foods::screen::shortNumber(value); }
std::string number(double value) { return foods::screen::shortNumber(value); }

}  // namespace parts

// Nutrients are stored per 100 g, so a component adds its value * mass / 100: 200 g with 10 g of
// protein per 100 g add 20. Values that do not read as numbers count as 0. Water is not left out
// here, so its mass is part of the input.
Totals totalsOf(const Json& draft) {
  Totals totals;
  for (const auto& component : itemsOf(draft)) {
    const double mass = numberOr0(member(component, "mass_g"));
    const double p = numberOr0(member(component, "protein_g_100")), f = numberOr0(member(component, "fat_g_100"));
    const double c = numberOr0(member(component, "carb_g_100")), a = numberOr0(member(component, "ethanol_g_100"));
    const auto kcal = util::lenient_number::readDouble(member(component, "effective_kcal_100"));
    totals.inputMass += mass;
    totals.protein += p * mass / 100;
    totals.fat += f * mass / 100;
    totals.carb += c * mass / 100;
    totals.ethanol += a * mass / 100;
    // A stored energy value wins, even when it is 0; only when none can be read is it worked out
    // from the nutrients. Protein 10, fat 5 and carbohydrate 20 give 40 + 45 + 80 = 165 per 100 g,
    // so 200 g add 330.
    totals.kcal += kcal.value_or(4 * p + 9 * f + 4 * c + 7 * a) * mass / 100;
  }
  totals.output = util::lenient_number::readDouble(member(draft, "output_mass_g")).value_or(totals.inputMass);
  // Without a readable output mass the output equals the input and the loss is 0. An input of 500
  // with an output of 400 gives 100; an output above the input gives 0 instead of a negative loss.
  totals.moistureLoss = std::max(0.0, totals.inputMass - totals.output);
  return totals;
}

double height(const FoodsState& state, double width) {
  const bool wide = width >= foods::screen::wideWidth;
  const auto h = parts::heightsOf(wide);
  const Json& draft = draftOf(state);
  const Json& items = itemsOf(draft);
  double total = cardsTop(state, h) + (h.card + parts::panelGap) * static_cast<double>(items.size());
  if (repeatsSearch(items)) total += h.searchRow + parts::panelGap;
  if (totalsOf(draft).drawn()) total += h.totals + parts::panelGap;
  return total + parts::buttonsHeight + parts::panelGap;
}

double itemOffset(const FoodsState& state, double width, const Json& index) {
  const auto h = parts::heightsOf(width >= foods::screen::wideWidth);
  const double count = static_cast<double>(itemsOf(draftOf(state)).size());
  const double asked = util::lenient_number::readDouble(index).value_or(1);
  // Components are counted from 1, so index 3 has two cards before it. An unreadable index or one
  // below 1 gives the first card, and one past the end gives the place just after the last card.
  // The finite test is needed because NaN would pass through clamp unchanged.
  const double before = std::isfinite(asked) ? std::clamp(std::floor(asked) - 1, 0.0, count) : 0;
  return cardsTop(state, h) + (h.card + parts::panelGap) * before;
}

void build(const foods::screen::BuildContext& context, const FoodsState& state) {
  const bool wide = context.width >= foods::screen::wideWidth;
  const auto h = parts::heightsOf(wide);
  const Json& draft = draftOf(state);
  const double inner = context.width - 36;
  const Editor e{context, state, draft, context.width, inner, -inner / 2, inner / 2, wide};

  // The origin is the centre of the content, so its top edge is at -contentHeight / 2.
  // contentHeight has to be at least what height returns for the same state and width, or the last
  // panels run past the lower edge.
  double top = -context.contentHeight / 2 + parts::firstPanelTop;
  header(e, top, h.header);
  top += h.header + parts::panelGap;
  if (const double shown = suggestionsHeight(state); shown > 0) {
    suggestions(e, top, shown);
    top += shown + parts::panelGap;
  }
  const Json& items = itemsOf(draft);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Cards are numbered from 1, the same count that itemOffset expects.
    parts::componentCard(e, items[i], static_cast<int>(i + 1), top);
    top += h.card + parts::panelGap;
  }
  if (repeatsSearch(items)) {
    searchRow(e, top, h.searchRow);
    top += h.searchRow + parts::panelGap;
  }
  if (const auto totals = totalsOf(draft); totals.drawn()) {
    parts::totalsPanel(e, totals, top);
    top += h.totals + parts::panelGap;
  }
  buttons(e, top);
}

}  // namespace zem::domains::nutrition::features::recipe::screen
