// The food editor form of mode "food": one card with the title, the name, the product code when
// the food has one, the grid of macros per 100 g and the default portion, the energy line, the
// message of a refused or failed save and the buttons the editor mode allows.
#include <cmath>
#include <string>
#include <vector>

#include "domains/nutrition/features/foods/screen_page.hpp"
#include "domains/nutrition/input_rules.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::foods::screen::page {

namespace {

namespace button = ui::controls::button;
namespace text_field = ui::controls::text_field;

constexpr double barcodeRoom = 62, buttonPitch = 31, rowPitch = 62, columnGap = 10, fieldInset = 18;
constexpr double messageSize = 12, minimumMessageSize = 9;

// The numeric fields in the grid's order.
struct NumberField {
  const char* key;
  const char* label;
};
const NumberField numberFields[] = {
    {"protein_g_100", "nutrition.foods.protein"}, {"fat_g_100", "nutrition.foods.fat"},
    {"carb_g_100", "nutrition.foods.carb"},       {"ethanol_g_100", "nutrition.foods.ethanol"},
    {"default_portion_g", "nutrition.foods.portion"},
};

struct FormButton {
  const char* text;
  const char* variant;
  bool asNew;   // a save button: as a new food or in the editor's mode
  bool cancel;  // else a save button
};
const FormButton saveButton{"nutrition.foods.save", "info", false, false};
const FormButton saveAsNewButton{"nutrition.recipes.save_as_new", "primary", true, false};
const FormButton cancelButton{"nutrition.foods.cancel", "ghost", false, true};

std::vector<const FormButton*> buttonsOf(const FoodsState& state) {
  if (state.editorMode == foods_state::EditorMode::edit) return {&saveButton, &saveAsNewButton, &cancelButton};
  if (state.editorMode == foods_state::EditorMode::copy) return {&saveAsNewButton, &cancelButton};
  return {&saveButton, &cancelButton};
}

const Json& draftOf(const FoodsState& state) {
  static const Json none = Json::object();
  return state.draft && state.draft->is_object() ? *state.draft : none;
}

bool hasBarcode(const FoodsState& state) { return draftOf(state).contains("barcode"); }

// The card's height: the fields, the code's row and one line per button.
double cardHeight(const FoodsState& state, bool wide) {
  return (wide ? 235 : 355) + (hasBarcode(state) ? barcodeRoom : 0) +
         buttonPitch * static_cast<double>(buttonsOf(state).size());
}

double numberOr0(const Json& value) { return input_rules::readNumber(value).value_or(0); }

std::string textOf(const Json& value) { return value.is_null() ? "" : util::text_form::of(value); }

}  // namespace

double foodFormHeight(const FoodsState& state, double width) { return cardHeight(state, width >= wideWidth) + 6; }

void buildFoodForm(const Page& p) {
  const auto& context = p.context;
  const FoodsState& state = p.state;
  const Json& draft = draftOf(state);
  const double B = hasBarcode(state) ? barcodeRoom : 0;
  const double H = cardHeight(state, p.wide);
  const double top = p.top + 4;
  const double fieldWidth = p.width - 2 * fieldInset, left = -fieldWidth / 2;
  p.card(top, H);

  p.text({.text = webT(state.editorMode == foods_state::EditorMode::edit ? "nutrition.foods.edit_title" : "nutrition.foods.new_title"),
          .x = left, .y = top + 25, .size = 19, .bold = true, .color = p.color("text")});

  text_field::Options name;
  name.width = fieldWidth;
  name.value = textOf(draft.value("name", Json()));
  name.identity = {nullptr, "food_editor.name"};
  name.onChange = [onChange = context.onFoodChange](const Json& value, text_field::TextField&) {
    if (onChange) onChange("name", textOf(value));
  };
  labelledField(p, name, webT("nutrition.foods.name"), left, top + 78);

  if (B > 0) {
    text_field::Options barcode;
    barcode.width = fieldWidth;
    barcode.value = textOf(draft["barcode"]);
    barcode.readOnly = true;
    labelledField(p, barcode, mobileT("prototype.barcode_label"), left, top + 140);
  }

  const int columns = p.wide ? 5 : 2;
  const double cellWidth = (fieldWidth - columnGap * (columns - 1)) / columns;
  for (int k = 0; k < 5; ++k) {
    const auto& entry = numberFields[k];
    text_field::Options field;
    field.width = cellWidth;
    field.value = shortNumber(draft.value(entry.key, Json(0)));
    field.inputType = "decimal";
    field.modal = input_rules::forField(entry.key, draft);
    field.identity = {nullptr, std::string("food_editor.") + entry.key};
    field.onMacroChange = [onChange = context.onFoodChange](const std::string& key, const Json& value) {
      if (onChange) onChange(key, numberOr0(value));
    };
    field.onChange = [onChange = context.onFoodChange, key = std::string(entry.key)](const Json& value,
                                                                                      text_field::TextField&) {
      if (onChange) onChange(key, numberOr0(value));
    };
    labelledField(p, field, webT(entry.label), left + (k % columns) * (cellWidth + columnGap),
                  top + 144 + B + rowPitch * (k / columns));
  }

  const double energy = 4 * numberOr0(draft.value("protein_g_100", Json(0))) +
                        9 * numberOr0(draft.value("fat_g_100", Json(0))) +
                        4 * numberOr0(draft.value("carb_g_100", Json(0))) +
                        7 * numberOr0(draft.value("ethanol_g_100", Json(0)));
  // Narrow, the message needs two lines between the energy line and the buttons: the energy line
  // stands higher, in the room the grid's last row leaves.
  const double energyY = top + (p.wide ? 196 : 303) + B;
  p.text({.text = webT("nutrition.foods.calories") + ": " + shortNumber(energy), .x = left, .y = energyY, .size = 15,
          .bold = true, .color = p.color("text")});
  // A refused save names the rules; a save that failed otherwise says so in the same place.
  if (state.validationError || state.saveFailed) {
    const std::string message =
        state.validationError ? mobileT("prototype.foods_invalid") : webT("nutrition.foods.load_error");
    double size = messageSize;
    while (size > minimumMessageSize && today::text_block::wrap(message, fieldWidth, size, false).size() > 2) --size;
    p.text({.text = message, .x = left, .y = energyY + 21 - size / 2 - 1, .width = fieldWidth, .size = size,
            .topAnchored = true, .color = p.color("danger")});
  }

  const auto buttons = buttonsOf(state);
  const double n = static_cast<double>(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const FormButton& entry = *buttons[i];
    button::Options options;
    options.text = webT(entry.text);
    options.variant = entry.variant;
    options.enabled = !state.saving && (entry.cancel || state.dirty);
    if (entry.cancel) {
      options.onPress = [onCancel = context.onEditorCancel](button::Button&) {
        if (onCancel) onCancel();
      };
    } else {
      options.onPress = [onSave = context.onFoodSave, asNew = entry.asNew](button::Button&) {
        if (onSave) onSave(asNew);
      };
    }
    const double firstButton = top + H - buttonPitch * n + 8;
    stackedButton(p, options, "foods.form_actions", 0, firstButton + buttonPitch * static_cast<double>(i));
  }
}

}  // namespace zem::domains::nutrition::features::foods::screen::page
