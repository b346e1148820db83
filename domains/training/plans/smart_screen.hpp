#pragma once
// The smart section of the plans route: the smart settings as a form, the generated week as a
// grid of day cards whose rows can be replaced, and the week's muscle-load preview, with Save and
// two buttons that ask for another variant. Like the other plan screens it keeps no state:
// `height` and `build` read the plans controller and every press goes to an action of the
// training domain, which also keeps the touched control in place while the answer is awaited
// (each anchorable control is handed to `restoreAnchor` right after it is drawn). The number
// dialog for the weekly set targets is drawn here too, into the domain's overlay.
#include <cstdint>
#include <functional>
#include <string>

#include "domains/training/plans/controller.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::plans::smart_screen {

using features::shell::domain::BuildContext;
using features::shell::domain::OverlayContext;
using Control = engine::DisplayObject;

// Anchor keys are "save", "repeat_top", "repeat_preview", "setting:<name>", "number:common",
// "number:group:<position>" and "replace:<day>:<row>".
struct Actions {
  std::function<void()> retryMeta, save;
  std::function<void(const std::string& key, const Control& control)> restoreAnchor;
  std::function<void(const std::string& key, const Json& value, const Control& control)> setting;
  std::function<void(const std::string& kind, std::int64_t index, const std::string& title, std::int64_t value,
                     const Control& control)>
      pickNumber;
  std::function<void(const std::string& anchorKey, const Control& control)> repeatPlan;
  std::function<void(std::int64_t day, std::int64_t position, const Control& control)> replace;
};

// What the number dialog was opened for.
struct NumberRequest {
  std::string kind;  // "common" (the weekly minimum) or "group"
  std::int64_t index = 0;  // the group's position for "group"
  std::string title;
  std::int64_t value = 0;
  std::string anchorKey;
};

inline constexpr int numberCount = 48;

struct NumberDialogSize {
  int columns = 6, rows = 8;
  double width = 0, height = 0, buttonWidth = 0;
};
// Eight columns on a screen wider than high, else six.
NumberDialogSize numberDialogSize(double screenWidth, double screenHeight);

// The day title of a tag for the day at position n (from 1).
std::string dayTitle(const Json& tag, std::int64_t n);
// The settings card's height at the settings shown.
double settingsHeight(const Json& settings, std::size_t muscleGroups);
int gridColumns(double width, std::size_t days);

// Not const: the settings are made from the meta when first read.
double height(controller::Controller& plans, double width);
void build(const BuildContext& context, controller::Controller& plans, const Actions& actions);

void numberModal(const OverlayContext& context, const NumberRequest& request, std::function<void(std::int64_t)> onPick,
                 std::function<void()> onClose);

}  // namespace zem::domains::training::plans::smart_screen
