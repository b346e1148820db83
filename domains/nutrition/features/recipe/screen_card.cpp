// One component's card: its picture when it has one, its name, its four macros per 100 g and its
// mass, and a delete button on every component but the water row. Only a manual component's
// name and macros can be edited; every mass can.
#include <algorithm>

#include "domains/nutrition/features/recipe/screen_parts.hpp"
#include "domains/nutrition/input_rules.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/data/remote_image.hpp"
#include "src/util/json_member.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::recipe::screen::parts {

namespace {

namespace text_field = ui::controls::text_field;

// A narrow card needs deleteSize too: the 52 subtracted from its name width holds the 34 of the
// button and 18 of clearance.
constexpr double fieldGap = 6, deleteSize = 34, deleteImage = 19;

struct NumberField {
  const char* key;
  const char* caption;
};
// The order here is the left to right order on the card. The loop in componentCard counts five
// entries and takes index 4 for the mass, the one number that stays editable on every card, so
// moving an entry would unlock the wrong field.
const NumberField numberFields[] = {
    {"protein_g_100", "nutrition.recipes.protein_100"}, {"fat_g_100", "nutrition.recipes.fat_100"},
    {"carb_g_100", "nutrition.recipes.carb_100"},       {"ethanol_g_100", "nutrition.recipes.ethanol_100"},
    {"mass_g", "nutrition.recipes.mass"},
};

using util::json_member::member;

// Null becomes an empty text, so a component without a source code matches neither "water" nor
// "manual" and is drawn read only apart from its mass.
std::string textOf(const Json& value) { return value.is_null() ? "" : util::text_form::of(value); }

// Text that doesn't read as a number is handed on as 0, so clearing a field sets its value to 0.
double numberOr0(const Json& value) { return input_rules::readNumber(value).value_or(0); }

// The component's own picture wins; the one of its nested recipe is used when the first is missing
// or empty.
std::string pictureOf(const Json& component) {
  std::string url = textOf(member(component, "image_url"));
  return url.empty() ? textOf(member(member(component, "recipe"), "image_url")) : url;
}

}  // namespace

void componentCard(const Editor& e, const Json& component, int position, double top) {
  const auto& context = e.context;
  const double height = heightsOf(e.wide).card;
  e.panel(top, height);
  const std::string source = textOf(member(component, "source_code"));
  const bool water = source == "water", manual = source == "manual";

  const std::string picture = pictureOf(component);
  const double thumbnail = picture.empty() ? 0 : (e.wide ? 54 : 46);
  // The slot is the thumbnail plus a gap of 8, so 62 wide and 54 narrow. Without a picture it is 0
  // and the name starts at the card's inner left edge.
  const double slot = picture.empty() ? 0 : thumbnail + 8;
  const double firstRow = top + (e.wide ? 47 : 37);
  if (!picture.empty()) {
    context.add(ui::data::remote_image::create(
                    {.theme = context.theme, .size = thumbnail, .url = picture, .baseUrl = context.baseUrl}),
                context.parent, e.innerLeft + thumbnail / 2, firstRow);
  }

  // Wide, the name takes a quarter of the card but at least 130: an inner width of 500 would give
  // 125 and so gets 130.
  const double nameWidth = e.wide ? std::max(130.0, e.inner / 4) : std::max(110.0, e.inner - 52 - slot);
  text_field::Options name;
  name.width = nameWidth;
  name.value = water ? webT("nutrition.recipes.water") : textOf(member(component, "name"));
  name.readOnly = !manual;
  if (manual) {
    // The handler and the position are captured by value because the edit comes after this
    // function has returned, while Editor holds only references.
    name.onChange = [onItem = context.onRecipeItem, position](const Json& text, text_field::TextField&) {
      if (onItem) onItem(position, "name", textOf(text));
    };
  }
  e.captionedField(name, webT("nutrition.recipes.component"), e.innerLeft + slot, firstRow);

  // Wide: the five fields share the row right of the name; narrow: a row of their own.
  const double fieldsLeft = e.wide ? e.innerLeft + slot + nameWidth + 8 : e.innerLeft;
  // The 58 is the gap of 8 after the name, the 34 of the delete button and 16 between them. With
  // an inner width of 700 and no picture the name takes 175, the fields 467, and each field (467 -
  // 24) / 5 = 88.6.
  const double fieldsWidth = e.wide ? e.inner - slot - nameWidth - 58 : e.inner;
  const double fieldWidth = (fieldsWidth - 4 * fieldGap) / 5;
  // Narrow, the row leaves room above it for captions on two lines.
  const double fieldsRow = e.wide ? firstRow : top + 106;
  for (int k = 0; k < 5; ++k) {
    const auto& entry = numberFields[k];
    const bool mass = k == 4;
    text_field::Options field;
    field.width = fieldWidth;
    field.value = number(member(component, entry.key));
    field.inputType = "decimal";
    field.readOnly = !mass && !manual;
    if (!field.readOnly) {
      field.modal = input_rules::forField(entry.key, component);
      // The key arrives with the call and is passed on as given, whereas onChange below reports
      // this field's own key.
      field.onMacroChange = [onItem = context.onRecipeItem, position](const std::string& key, const Json& value) {
        if (onItem) onItem(position, key, numberOr0(value));
      };
      field.onChange = [onItem = context.onRecipeItem, position, key = std::string(entry.key)](
                           const Json& text, text_field::TextField&) {
        if (onItem) onItem(position, key, numberOr0(text));
      };
    }
    e.captionedField(field, webT(entry.caption), fieldsLeft + k * (fieldWidth + fieldGap), fieldsRow);
  }

  // Nothing below is drawn for water, so a part meant for every card belongs above this line.
  if (water) return;
  e.squareButton("btn_delete", deleteSize, deleteImage, true,
                 [onRemove = context.onRecipeRemove, position] {
                   if (onRemove) onRemove(position);
                 },
                 e.innerRight - deleteSize / 2, firstRow);
}

}  // namespace zem::domains::nutrition::features::recipe::screen::parts
