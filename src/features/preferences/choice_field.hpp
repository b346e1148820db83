#pragma once
// The read-only dropdown both preference lists use (the language and the home page): an arrow,
// at most six options visible, the list opened in the given group.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json.hpp"
#include "src/ui/controls/text_field.hpp"

namespace zem::features::preferences::choice_field {

std::shared_ptr<ui::controls::text_field::TextField> create(const ui::design::theme::ThemePtr& theme, double width,
                                                            const std::string& value, std::vector<Json> choices,
                                                            engine::Group* overlayParent,
                                                            std::function<void(const std::string& chosen)> onChoose);

}  // namespace zem::features::preferences::choice_field
