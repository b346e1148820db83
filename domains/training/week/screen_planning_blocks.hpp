#pragma once
// The controls the planning dialogs share: the press guard, the choice fields and their option
// lists, text-wide buttons and the two-knob sliders.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/week/screen_blocks.hpp"
#include "domains/training/week/screen_planning.hpp"

namespace zem::domains::training::week::screen::planning_blocks {

// One per drawing: the first guarded press acts after the delay, every later one is ignored.
// Copies share the one flag.
class PressGuard {
 public:
  std::function<void()> wrap(std::function<void()> act) const;
  bool pressed() const { return *pressed_; }

 private:
  std::shared_ptr<bool> pressed_ = std::make_shared<bool>(false);
};

// The reserve, mode, centre shift, spread and current-form option lists: {value, text}.
std::vector<Json> options(const std::string& field);
std::string fieldLabel(const std::string& field);

// Whether the field's option texts fit a dropdown this wide, shrunk to their least size.
bool choicesFit(const std::string& field, double width);
// A dropdown of the field's options under a muted label; the slot's centre is (x, y), the label
// above it. A choice reports (field, value); `guard` wraps the report when given.
void choiceField(const OverlayContext& context, engine::Group& group, const std::string& field, const Json& value,
                 double x, double y, double width, const Choice& change, std::optional<PressGuard> guard = std::nullopt);

// The width of a button as wide as its text; the dialogs' buttons write at one size.
inline constexpr double buttonFontSize = 13;
double textWidth(const std::string& text);
// A dialog button centred at (x, y).
void addButton(const OverlayContext& context, engine::Group& group, const std::string& text, const std::string& variant,
               double x, double y, double width, double height, std::function<void()> onPress, bool enabled = true);

// The slider dialog of a pair (420 x 310 at most): the title, the pair text, which follows the
// drag, the two sliders under their labels, and the cancel and OK buttons. Nothing is reported
// while dragging: OK hands on the pair as it stands.
struct PairSliderDialog {
  std::string title, minimumLabel, maximumLabel;
  SliderScale scale;
  SliderPair start;
  std::function<std::string(const SliderPair&)> pairText;
  std::function<void()> cancel;
  std::function<void(const SliderPair&)> accept;
};
void pairSliderDialog(const OverlayContext& context, const PairSliderDialog& dialog);

}  // namespace zem::domains::training::week::screen::planning_blocks
