/*
 * Draws one food of the day as a card at args.top and answers the room it took, including the gap
 * below. build picks the layout: a compact card for a saved food, or a form with similar foods for
 * a hand-entered one. Measuring and drawing are separate paths over the same item, so height,
 * manualBase and chipRows have to agree with what the two layouts place. Controls hold the item's
 * pointer and report edits through the actions in args.env; the item itself is not changed here.
 * When args.locked is set, fields give way to plain value boxes.
 */
#include "domains/nutrition/features/today/card.hpp"

#include <algorithm>

#include "domains/nutrition/barcode_strip.hpp"
#include "domains/nutrition/features/today/text_block.hpp"
#include "domains/nutrition/input_rules.hpp"
#include "domains/nutrition/number_text.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/controls/utf8_text.hpp"
#include "src/ui/data/remote_image.hpp"

namespace zem::domains::nutrition::features::today::card {

namespace {

using diary_state::numberField;
using engine::Color;
using engine::TextAlign;
namespace action_button = ui::controls::action_button;
namespace button = ui::controls::button;
namespace text_field = ui::controls::text_field;
namespace remote_image = ui::data::remote_image;

// Part of what build answers but not of what height answers, so a list that adds up heights has to
// add this gap itself.
constexpr double gapBelow = 4;
// The pitch is the chip's height plus the gap, 32 + 6, so rows stand as far apart as neighbours
// within a row.
constexpr double chipGap = 6, chipHeight = 32, chipPitch = 38;
// Both chipRows and buildSimilarFoods stop here. If one of them showed more, the measured card
// would no longer fit its chips.
constexpr int shownChips = 5;
// The tokens' form row (44) is taller than the card's rows of 38; the card's fields are as high
// as the locked value boxes they replace.
constexpr double fieldHeight = 24;

// Field fills that stay the same whatever the palette's surface colours are.
Color fieldFill(const ui::design::theme::Theme& theme) {
  return theme.name == "dark" ? Color{0.12, 0.24, 0.20} : Color{0.86, 0.95, 0.90};
}
Color massFill(const ui::design::theme::Theme& theme) {
  return theme.name == "dark" ? Color{0.84, 0.89, 0.87} : Color{0.86, 0.95, 0.90};
}
const Color nativeText{0.05, 0.12, 0.09};

Color colorOf(const Args& args, const std::string& name) { return ui::design::theme::color(*args.theme, name); }

// A theme may lack a "border" colour; its muted text colour then stands in.
Color borderOf(const ui::design::theme::Theme& theme) {
  auto it = theme.colors.find("border");
  return it != theme.colors.end() ? it->second : ui::design::theme::color(theme, "textMuted");
}

// A day from the history that is not being edited. This is separate from state.readOnly, which
// decides about the picture, and from args.locked, which decides about the fields.
bool isReadOnlyView(const DiaryState& state) { return state.historyMode && !state.editing; }

// Compares pointers, not contents, so of two equal foods on the same day just the one whose delete
// was pressed asks for confirmation.
bool confirming(const Args& args) { return args.state->deleteConfirm == args.item; }

// Anything but a real boolean true counts as false: a missing key, null, 1 or the text "true".
bool isTrue(const Json& item, const char* key) {
  return item.is_object() && item.contains(key) && item[key].is_boolean() && item[key].get<bool>();
}

// The key is checked first because reading a missing key of a const Json is undefined. Null gives
// an empty text, and a number gives its digits, so a barcode stored as a number can still be
// shown.
std::string textField(const Json& item, const char* key) {
  if (!item.is_object() || !item.contains(key)) return "";
  const Json& value = item[key];
  return value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
}

// The width is estimated from the name's length, since chipRows needs it before any text exists. A
// name of 10 letters gives 46 + 65 = 111, one of 4 gives 72 and is raised to 76. The available
// width wins over that minimum.
double chipWidth(const Json& food, double available) {
  double letters = static_cast<double>(ui::controls::utf8_text::length(textField(food, "name")));
  return std::min(available, std::max(76.0, 46 + 6.5 * letters));
}

// Answers a reference, so the empty list is static and outlives the call. Callers can loop over
// the result without checking the item first.
const Json& similarFoods(const Json& item) {
  static const Json none = Json::array();
  if (!item.is_object() || !item.contains("_similarFoods") || !item["_similarFoods"].is_array()) return none;
  return item["_similarFoods"];
}

// Two rows take 24 + 2 * 38 = 100. The last row of chips then ends 10 above the block's end, since
// the first row is centred 36 below its start.
double similarBlockHeight(const Json& item, double width) {
  const Json& foods = similarFoods(item);
  return foods.empty() ? 0 : 24 + chipPitch * chipRows(foods, width);
}

// A barcode moves the fields 18 down; in portrait their second row then ends where the strip
// would stand, so the card grows by 6 more to keep the strip clear below it.
double manualBase(const DiaryState& state, const Json& item) {
  // Without a barcode, the second portrait row ends at 48 + 38 + 7 + 12 = 105, just inside 108.
  // Landscape has a single row, which ends at 64 inside 72.
  if (!diary_state::hasBarcode(item)) return state.isLandscape ? 72 : 108;
  return state.isLandscape ? 72 + 18 : 108 + 24;
}

// The fields fill the card down to its base, so a library save error gets a line of its own
// below them rather than over the last row.
double saveErrorRoom(const Json& item) { return textField(item, "_library_save_error").empty() ? 0 : 14; }

std::shared_ptr<engine::Text> label(const Args& args, const std::string& text, double x, double y, double width,
                                    double size = 9) {
  return text_block::place(*args.parent, {.text = text, .x = x, .y = y, .width = width, .size = size,
                                          .align = TextAlign::center, .color = colorOf(args, "textMuted")});
}

// A locked value: a rounded box with the number in it.
void valueBox(const Args& args, double x, double y, double width, double height, double radius, Color fill,
              const std::string& text, double fontSize, Color textColor) {
  auto box = engine::RoundedRect::create(args.parent, x, y, width, height, radius);
  box->fill = engine::Paint::solid(fill);
  box->stroke = engine::Paint::solid(borderOf(*args.theme));
  box->strokeWidth = 1;
  text_block::place(*args.parent, {.text = text, .x = x, .y = y, .width = width, .size = fontSize, .bold = true,
                                   .align = TextAlign::center, .color = textColor});
}

// The confirming press of a delete, as wide as its text.
button::Options confirmOptions(const Args& args) {
  // The same options serve for measuring and for creating the button, so the room kept free for it
  // matches what is drawn.
  button::Options options;
  options.theme = args.theme;
  options.text = args.shared->confirm;
  options.variant = "danger";
  options.enabled = !args.locked;
  options.onPress = [onDelete = args.env->actions.onDelete, item = args.item](button::Button&) {
    if (onDelete) onDelete(item);
  };
  return options;
}

// The press is called without a check, so it must not be empty; onItem wraps a callback so that it
// never is. The image name also names the view, while the image itself may be mapped to another
// path by uiImage.
void iconButton(const Args& args, const std::string& image, double width, double height, double imageSize, double x,
                double y, bool enabled, std::function<void()> press) {
  button::Options options;
  options.theme = args.theme;
  options.variant = "flat";
  options.width = width;
  options.height = height;
  options.image = args.env->uiImage ? args.env->uiImage(image) : image;
  options.imageSize = imageSize;
  options.enabled = enabled;
  options.onPress = [press = std::move(press)](button::Button&) { press(); };
  auto control = button::create(options);
  control->view->name = image;
  args.add(control, args.parent, x, y);
}

// Copies the callback and the item pointer, so the press still works after the arguments of this
// build are gone.
std::function<void()> onItem(const std::function<void(const ItemPtr&)>& callback, const ItemPtr& item) {
  return [callback, item] {
    if (callback) callback(item);
  };
}

// Text that cannot be read as a number is reported as 0, so an emptied field sets its value to 0
// rather than keeping the old one.
double numberOrZero(const Json& text) {
  return input_rules::readNumber(text).value_or(0);
}

// Saved food ---------------------------------------------------------------------------------

double buildSaved(const Args& args) {
  const Json& item = *args.item;
  const DiaryState& state = *args.state;
  const bool barcode = diary_state::hasBarcode(item);
  // Has to stay equal to what height answers for a saved food. The 9 for a barcode are added at
  // the bottom, where the strip goes, so the rows above keep their places.
  const double h = 54 + (barcode ? 9 : 0);
  const double cardWidth = args.width - 36;
  const double radius = args.theme->tokens.radius.sm;
  const Color border = borderOf(*args.theme);

  // Drawn before the card and moved 4 right and 3 down, so that just its right and lower edges
  // show.
  auto shadow = engine::RoundedRect::create(args.parent, 4, args.top + h / 2 + 3, cardWidth, h, radius);
  shadow->fill = engine::Paint::solid(border);
  shadow->alpha = 0.55;
  auto card = engine::RoundedRect::create(args.parent, 0, args.top + h / 2, cardWidth, h, radius);
  card->fill = engine::Paint::solid(colorOf(args, "surfaceRaised"));
  card->stroke = engine::Paint::solid(
      {std::min(1.0, border.r + 0.24), std::min(1.0, border.g + 0.24), std::min(1.0, border.b + 0.24), 1});
  card->strokeWidth = 1;
  card->name = "card";
  if (barcode) barcode_strip::draw(*args.parent, item["barcode"], 0, args.top + h - 4.5, cardWidth - 12, 5);

  remote_image::Options image;
  image.theme = args.theme;
  image.size = 50;
  image.url = textField(item, "image_url");
  image.baseUrl = args.env->baseUrl;
  // Only the owner of the diary may change a food's picture: never while the day is read-only.
  const bool imageEditable = !(item.contains("image_editable") && item["image_editable"] == false);
  // A missing image_editable flag counts as editable; just an explicit false turns the press off.
  // Without a press handler the picture is merely shown.
  if (imageEditable && args.env->actions.onEditImage && !state.readOnly) {
    image.onPress = [onEdit = args.env->actions.onEditImage, item = args.item](remote_image::RemoteImage&) {
      onEdit(item);
    };
  }
  args.add(remote_image::create(image), args.parent, -args.width / 2 + 45, args.top + 27);

  const double left = -args.width / 2 + 74, right = args.width / 2 - 18;
  const bool readOnlyView = isReadOnlyView(state);
  // Room the name leaves at the right for the delete control: 26 for the icon, the measured width
  // plus 4 for the confirming button, and nothing when the view has neither.
  double reserve = 0;
  if (!readOnlyView) reserve = confirming(args) ? action_button::measure(confirmOptions(args)) + 4 : 26;
  text_block::place(*args.parent, {.text = diary_state::shownName(item), .x = left, .y = args.top + 1,
                                   .width = std::max(90.0, right - reserve - left), .size = 14, .bold = true,
                                   .topAnchored = true, .color = colorOf(args, "text")});

  struct Column {
    std::string label;
    double value;
    bool danger;
  };
  // Stored values are per 100 g. For 150 g the factor is 1.5, so 8 g of protein per 100 g is shown
  // as 12 with showMacroMass and as 8 without it. The calories are for the eaten mass either way.
  const double massFactor = numberField(item, "mass_g") / 100;
  const double macroFactor = state.showMacroMass ? massFactor : 1;
  std::vector<Column> columns;
  if (state.showSavedMacros) {
    columns.push_back({args.shared->protein, numberField(item, "protein_g_100") * macroFactor, false});
    columns.push_back({args.shared->fat, numberField(item, "fat_g_100") * macroFactor, false});
    columns.push_back({args.shared->carb, numberField(item, "carb_g_100") * macroFactor, false});
  }
  if (state.showEthanol) {
    columns.push_back({args.shared->ethanol, numberField(item, "ethanol_g_100") * macroFactor, true});
  }
  columns.push_back({args.shared->calories, numberField(item, "effective_kcal_100") * massFactor, false});
  // The columns share what is left after 60 for the mass field. In a width of 360 that is 208: 52
  // for each of four columns, 41.6 for each of five. The minimum of 36 holds on narrower cards.
  const double columnWidth = std::max(36.0, (right - 60 - left) / static_cast<double>(columns.size()));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const double x = left + (static_cast<double>(i) + 0.5) * columnWidth;
    const Color muted = columns[i].danger ? colorOf(args, "danger") : colorOf(args, "textMuted");
    const Color strong = columns[i].danger ? colorOf(args, "danger") : colorOf(args, "text");
    auto head = text_block::place(*args.parent, {.text = columns[i].label, .x = x, .y = args.top + 34, .size = 9,
                                                 .align = TextAlign::center, .color = muted});
    text_block::shrinkToFit(*head, columnWidth - 4, 7);
    // Still too wide at the smallest size: two short lines rather than running into a neighbour.
    if (head->width() > columnWidth - 4) head->setWrapWidth(columnWidth - 4);
    auto value = text_block::place(*args.parent, {.text = number_text::format(columns[i].value, 2), .x = x,
                                                  .y = args.top + 47, .size = 12, .bold = true,
                                                  .align = TextAlign::center, .color = strong});
    text_block::shrinkToFit(*value, columnWidth - 4, 9);
  }

  // The mass field is 54 wide and centred here, so it stays within the 60 the columns leave free.
  const double massX = right - 28;
  label(args, args.shared->mass, massX, args.top + 33, 56);
  const double formFont = args.theme->tokens.formField.fontSize;
  if (!args.locked) {
    text_field::Options field;
    field.theme = args.theme;
    field.width = 54;
    field.height = 16;
    field.value = number_text::format(numberField(item, "mass_g"), 2);
    field.font = engine::Font::bold();
    field.fontSize = formFont;
    field.align = "center";
    field.textColor = colorOf(args, "primary");
    field.fillColor = massFill(*args.theme);
    field.nativeTextColor = nativeText;
    field.inputType = "decimal";
    field.androidModal = true;
    field.modalTitle = args.shared->mass;
    field.modal = args.shared->massRules;
    // The handlers copy the action and the item pointer instead of capturing args, because they
    // run long after this call has returned.
    field.onChange = [onMass = args.env->actions.onMassChange, item = args.item](const Json& text,
                                                                                 text_field::TextField&) {
      if (onMass) onMass(item, numberOrZero(text));
    };
    // The key alone would not tell fields apart, as the other cards have a mass_g field too;
    // together with the item it does.
    field.identity = {args.item, "mass_g"};
    field.onEditLost = [onMass = args.env->actions.onMassChange, item = args.item](const std::string& text) {
      if (onMass) onMass(item, numberOrZero(text));
    };
    args.add(text_field::create(std::move(field)), args.parent, massX, args.top + 46);
  } else {
    // Same centre and size as the field it replaces, so nothing moves when the card gets locked.
    valueBox(args, massX, args.top + 46, 54, 16, 6, massFill(*args.theme),
             number_text::format(numberField(item, "mass_g"), 2), formFont, colorOf(args, "primary"));
  }

  if (!readOnlyView) {
    // The icon and the confirming button call the same onDelete. Which of them is drawn depends on
    // state.deleteConfirm, so the first press has to set that before a second one can confirm.
    if (confirming(args)) {
      auto options = confirmOptions(args);
      const double buttonWidth = action_button::measure(options);
      args.add(action_button::create(options), args.parent, right - buttonWidth / 2, args.top + 14);
    } else {
      iconButton(args, "btn_clean", 24, 22, 18, right - 11, args.top + 11, !args.locked,
                 onItem(args.env->actions.onDelete, args.item));
    }
  }
  return h + gapBelow;
}

// Hand-entered item --------------------------------------------------------------------------

struct Field {
  const char* key;  // none for the calories, which are never typed
  std::string label;
  double value;
};

// Has to break rows just as chipRows counts them, or the card is too short or too tall. It must be
// given the base below the save error's line, as buildManual does.
void buildSimilarFoods(const Args& args, double base) {
  const Json& foods = similarFoods(*args.item);
  if (foods.empty()) return;
  const double start = -args.width / 2 + 18, end = args.width / 2 - 18;
  text_block::place(*args.parent, {.text = args.shared->similarTitle, .x = start, .y = args.top + base + 9,
                                   .size = 10, .color = colorOf(args, "textMuted")});
  // The first row sits 12 lower than the title's line would put it, clear of the title and of
  // the barcode strip below the last row.
  double x = start, y = args.top + base + 36;
  for (std::size_t i = 0; i < foods.size() && i < shownChips; ++i) {
    const Json& food = foods[i];
    const double w = chipWidth(food, args.width - 36);
    // In a width of 360 a row spans 324. Two chips of 111 fit with their gap in 228; a third would
    // end at 345 and moves down. The first chip of a row stays where it is, so no row is left
    // empty.
    if (x > start && x + w > end) {
      x = start;
      y += chipPitch;
    }
    auto chip = engine::RoundedRect::create(args.parent, x + w / 2, y, w, chipHeight, 16);
    chip->fill = engine::Paint::solid(colorOf(args, "surface"));
    chip->stroke = engine::Paint::solid(colorOf(args, "primary"));
    chip->strokeWidth = 1;
    remote_image::Options image;
    image.theme = args.theme;
    image.size = 24;
    image.radius = 12;
    image.url = textField(food, "image_url");
    image.baseUrl = args.env->baseUrl;
    args.add(remote_image::create(image), args.parent, x + 16, y);
    text_block::place(*args.parent, {.text = textField(food, "name"), .x = x + 33, .y = y, .width = w - 39,
                                     .size = 11, .color = colorOf(args, "text")});
    // A button without text, added last so that it lies over the whole chip and takes presses on
    // the picture and the name as well.
    button::Options tap;
    tap.theme = args.theme;
    tap.variant = "flat";
    tap.width = w;
    tap.height = chipHeight;
    // The food is copied into the press, so the replacement does not depend on the item's list of
    // similar foods still being there.
    tap.onPress = [onReplace = args.env->actions.onReplaceManual, item = args.item, food](button::Button&) {
      if (onReplace) onReplace(item, food);
    };
    args.add(button::create(tap), args.parent, x + w / 2, y);
    x += w + chipGap;
  }
}

double buildManual(const Args& args) {
  const Json& item = *args.item;
  const DiaryState& state = *args.state;
  const bool landscape = state.isLandscape;
  const bool barcode = diary_state::hasBarcode(item);
  // H is the whole card, b just the part with the fields. Buttons and the save error are placed by
  // b, so that similar foods below do not shift them.
  const double H = height(state, item, args.width);
  const double b = manualBase(state, item);

  auto card = engine::RoundedRect::create(args.parent, 0, args.top + H / 2, args.width - 28, H,
                                          args.theme->tokens.radius.sm);
  card->fill = engine::Paint::solid(colorOf(args, "surfaceRaised"));
  card->name = "card";
  if (barcode) barcode_strip::draw(*args.parent, item["barcode"], 0, args.top + H - 4.5, args.width - 40, 5);

  const bool editable = !args.locked;
  // In landscape two buttons of 42 stand side by side with 2 between them, which makes 86; in
  // portrait they stand one under the other. At a portrait width of 360, C is then 110 + 160 =
  // 270.
  const double buttonArea = landscape ? 86 : 42;
  const double L = -args.width / 2 + 20;
  const double C = std::max(82.0, (args.width / 2 - 20 - buttonArea - 8) - L);
  const auto& actions = args.env->actions;

  if (editable) {
    text_field::Options name;
    name.theme = args.theme;
    name.width = C;
    name.height = fieldHeight;
    name.fontSize = 13;
    name.value = textField(item, "name");
    name.placeholder = args.shared->name;
    name.modalTitle = name.placeholder;
    name.androidModal = true;
    name.fillColor = fieldFill(*args.theme);
    name.nativeTextColor = nativeText;
    // The name is passed on as text, while the other fields go through numberOrZero first.
    name.onChange = [onChange = actions.onItemChange, item = args.item](const Json& text, text_field::TextField&) {
      if (onChange) onChange(item, "name", text);
    };
    // A redraw that draws no field for this item's name (the day locked by a save, the item gone)
    // hands what was typed to the item it was typed for.
    name.identity = {args.item, "name"};
    name.onEditLost = [onChange = actions.onItemChange, item = args.item](const std::string& text) {
      if (onChange) onChange(item, "name", text);
    };
    args.add(text_field::create(std::move(name)), args.parent, L + C / 2, args.top + 14);
  } else {
    text_block::place(*args.parent, {.text = diary_state::shownName(item), .x = L, .y = args.top + 14,
                                     .width = std::max(82.0, args.width / 2 - 72 - L), .size = 14, .bold = true,
                                     .color = colorOf(args, "text")});
  }
  if (barcode) {
    text_block::place(*args.parent, {.text = args.shared->barcode + ": " + textField(item, "barcode"),
                                     .x = L, .y = args.top + 37, .width = C, .size = 9,
                                     .color = colorOf(args, "textMuted")});
  }

  const std::vector<Field> fields{
      {"protein_g_100", args.shared->protein, numberField(item, "protein_g_100")},
      {"fat_g_100", args.shared->fat, numberField(item, "fat_g_100")},
      {"carb_g_100", args.shared->carb, numberField(item, "carb_g_100")},
      {"ethanol_g_100", args.shared->ethanol, numberField(item, "ethanol_g_100")},
      {"mass_g", args.shared->mass, numberField(item, "mass_g")},
      {nullptr, args.shared->calories,
       numberField(item, "effective_kcal_100") * numberField(item, "mass_g") / 100},
  };
  // Six fields make one row in landscape and two rows of three in portrait. With C at 270 in
  // portrait, a field is (270 - 8) / 3, about 87 wide. Another field would start a further row,
  // for which manualBase has no room.
  const int columns = landscape ? 6 : 3;
  const double w = (C - 4 * (columns - 1)) / columns;
  const double y0 = args.top + (landscape ? 45 : 48) + (barcode ? 18 : 0);
  const double pitch = landscape ? 36 : 38;
  for (int n = 0; n < static_cast<int>(fields.size()); ++n) {
    const Field& field = fields[static_cast<std::size_t>(n)];
    const int column = n % columns, row = n / columns;
    const double x = L + w * (column + 0.5) + 4 * column;
    const double y = y0 + row * pitch;
    label(args, field.label, x, y - 12, w);
    // The calories have no key, and a std::string must not be made from a null pointer, so the key
    // is tested first.
    const bool isMass = field.key && std::string(field.key) == "mass_g";
    if (editable && field.key) {
      text_field::Options input;
      input.theme = args.theme;
      input.width = w;
      input.height = fieldHeight;
      input.fontSize = 13;
      input.value = number_text::format(field.value, 2);
      input.inputType = "decimal";
      input.androidModal = true;
      input.modalTitle = field.label;
      if (isMass) {
        input.modal = args.shared->massRules;
      } else {
        // at throws for a key without rules, so the macro keys listed in fields must all be among
        // input_rules::macroKeys, from which shared fills the map.
        input.modal = args.shared->macroRules.at(field.key);
        // The compound dialog shows and edits only its parts, so the field carries those rather
        // than a copy of the whole item with its similar foods.
        Json parts = Json::object();
        for (const auto& key : input.modal->macroOrder) {
          if (const auto found = item.find(key); found != item.end()) parts[key] = *found;
        }
        input.modal->macroValues = std::move(parts);
      }
      input.fillColor = isMass ? massFill(*args.theme) : fieldFill(*args.theme);
      input.nativeTextColor = nativeText;
      // The mass fill is light in both themes, so the text on it has to be dark even in the dark
      // one.
      if (isMass) input.textColor = nativeText;
      // One route for the three ways a value arrives: a field's own change, a part changed in the
      // compound dialog, and an edit whose field was lost. Mass goes to onMassChange wherever it
      // was typed, since the macro dialogs include it too.
      auto report = [onMass = actions.onMassChange, onChange = actions.onItemChange, item = args.item](
                        const std::string& key, const Json& text) {
        if (key == "mass_g") {
          if (onMass) onMass(item, numberOrZero(text));
        } else if (onChange) {
          onChange(item, key, numberOrZero(text));
        }
      };
      input.onChange = [report, key = std::string(field.key)](const Json& text, text_field::TextField&) {
        report(key, text);
      };
      // Here the dialog names the changed part, so the key can differ from that of the field that
      // opened it. The other two handlers bind the field's own key.
      input.onMacroChange = report;
      input.identity = {args.item, field.key};
      input.onEditLost = [report, key = std::string(field.key)](const std::string& text) { report(key, text); };
      args.add(text_field::create(std::move(input)), args.parent, x, y + 7);
    } else {
      valueBox(args, x, y + 7, w, 24, 5, colorOf(args, "surface"), number_text::format(field.value, isMass ? 1 : 2),
               12, colorOf(args, "textMuted"));
    }
  }

  // Slots count from 1. In landscape they are centred 85 and 41 from the card's right limit at
  // half height; in portrait both are 41 from it, at 22 and 64 below the top. Buttons 38 high then
  // leave 4 between them.
  auto slotX = [&](int n) {
    return landscape ? args.width / 2 - 20 - 86 + 21 + 44 * (n - 1) : args.width / 2 - 41;
  };
  auto slotY = [&](int n) { return landscape ? args.top + b / 2 : args.top + 22 + 42 * (n - 1); };
  const bool librarySaving = isTrue(item, "_library_save_in_progress");
  // A history day can still have its food saved to the library, so this button ignores args.locked
  // and is disabled just while such a save runs. There is no delete here.
  if (isReadOnlyView(state)) {
    iconButton(args, "pic_save", 42, 38, 22, slotX(1), slotY(1), !librarySaving,
               onItem(actions.onSaveManual, args.item));
  } else if (confirming(args)) {
    auto options = confirmOptions(args);
    const double buttonWidth = action_button::measure(options);
    // The confirming button takes the place of both icons, so saving is not offered until the
    // question is settled.
    args.add(action_button::create(options), args.parent, args.width / 2 - 20 - buttonWidth / 2, args.top + b / 2);
  } else {
    iconButton(args, "pic_save", 42, 38, 22, slotX(1), slotY(1), editable, onItem(actions.onSaveManual, args.item));
    iconButton(args, "btn_clean", 42, 38, 22, slotX(2), slotY(2), editable, onItem(actions.onDelete, args.item));
  }

  const std::string saveError = textField(item, "_library_save_error");
  if (!saveError.empty()) {
    text_block::place(*args.parent, {.text = saveError, .x = L, .y = args.top + b + 5, .width = C, .size = 9,
                                     .color = colorOf(args, "danger")});
  }
  // The chips start below the error's 14 when there is one, matching the order in which height
  // adds the parts.
  buildSimilarFoods(args, b + saveErrorRoom(item));
  return H + gapBelow;
}

}  // namespace

// Counts rows without drawing, so the height is known beforehand. With 324 available, chips of
// 111, 111 and 111 use 111, then 228, and the third would need 345, so there are 2 rows. An empty
// list gives 0.
int chipRows(const Json& foods, double width) {
  const double available = std::max(100.0, width - 36);
  int rows = 0;
  double used = 0;
  for (std::size_t i = 0; i < foods.size() && i < shownChips; ++i) {
    const double w = chipWidth(foods[i], available);
    if (rows == 0 || used + chipGap + w > available) {
      ++rows;
      used = w;
    } else {
      used += chipGap + w;
    }
  }
  return rows;
}

// Leaves out the gap below. A hand-entered food in portrait with a barcode, a save error and two
// rows of chips takes 132 + 14 + 100 = 246.
double height(const DiaryState& state, const Json& item, double width) {
  if (!diary_state::isManual(item)) return 54 + (diary_state::hasBarcode(item) ? 9 : 0);
  return manualBase(state, item) + saveErrorRoom(item) + similarBlockHeight(item, width);
}

Shared shared() {
  Shared texts{.protein = webT("nutrition.foods.protein"),
               .fat = webT("nutrition.foods.fat"),
               .carb = webT("nutrition.foods.carb"),
               .ethanol = webT("nutrition.recipes.ethanol_100"),
               .calories = mobileT("prototype.calories"),
               .mass = mobileT("prototype.today_mass"),
               .name = mobileT("prototype.today_name"),
               .barcode = mobileT("prototype.barcode_label"),
               .confirm = webT("nutrition.today.remove_confirm_ok"),
               .similarTitle = webT("nutrition.today.similar_title")};
  texts.massRules = input_rules::forField("mass_g");
  // The macro rules include the mass, which is why a macro field's dialog can report mass_g as
  // well.
  for (const char* key : input_rules::macroKeys) texts.macroRules[key] = input_rules::forField(key, {}, {.includeMass = true});
  return texts;
}

// Passing shared in saves looking up all texts and rules again for every card. Without it, they
// live in a local for the inner call, so no handler may keep args or args.shared; they capture the
// item and the actions instead. The inner call has its texts set, so it goes straight to a layout.
double build(const Args& args) {
  if (!args.shared) {
    const Shared own = shared();
    Args withTexts = args;
    withTexts.shared = &own;
    return build(withTexts);
  }
  return diary_state::isManual(*args.item) ? buildManual(args) : buildSaved(args);
}

}  // namespace zem::domains::nutrition::features::today::card
