/*
 * Sets up the standard text field as a pick-only control: typing is off and the choice comes from
 * the list, which opens in the caller's overlay group. The field reports changes as JSON, and this
 * code narrows them to a string for the caller.
 */
#include "src/features/preferences/choice_field.hpp"

namespace zem::features::preferences::choice_field {

namespace {

constexpr int maxVisibleChoices = 6;

}  // namespace

std::shared_ptr<ui::controls::text_field::TextField> create(const ui::design::theme::ThemePtr& theme, double width,
                                                            const std::string& value, std::vector<Json> choices,
                                                            engine::Group* overlayParent,
                                                            std::function<void(const std::string& chosen)> onChoose) {
  ui::controls::text_field::Options field;
  field.theme = theme;
  field.width = width;
  field.value = value;
  field.options = std::move(choices);
  field.maxVisibleOptions = maxVisibleChoices;
  field.overlayParent = overlayParent;
  field.arrow = true;
  field.readOnly = true;
  // A chosen value that is not a string is dropped silently, and an empty onChoose is allowed.
  field.onChange = [onChoose = std::move(onChoose)](const Json& chosen, auto&) {
    if (onChoose && chosen.is_string()) onChoose(chosen.get<std::string>());
  };
  return ui::controls::text_field::standard(field);
}

}  // namespace zem::features::preferences::choice_field
