#pragma once
// The button of screen actions, whose height, font, icon and corners the tokens fix and whose
// width follows its text.
#include <memory>
#include <optional>
#include <string>

#include "src/ui/controls/button.hpp"

namespace zem::ui::controls::action_button {

class ActionButton : public button::Button {
 public:
  ActionButton(const button::Options& options, std::string geometry, std::optional<std::string> exceptionId);
  std::string semanticRole = "action";
  std::string geometry;  // "standard" or "legacy"
  std::optional<std::string> exceptionId;  // legacy only
};

// The width an action button with these options will have.
double measure(const button::Options& options);

// Raises for a missing theme or tokens, for any of height, fontSize, imageSize, radius and
// fitText given, and (through measure) for an empty text.
std::shared_ptr<ActionButton> create(const button::Options& options);

// Free geometry for the few places that need a size outside the tokens; the exception id names
// the place. Raises "legacy ActionButton requires exceptionId" for an empty one.
std::shared_ptr<ActionButton> legacy(const button::Options& options, const std::string& exceptionId);

}  // namespace zem::ui::controls::action_button
