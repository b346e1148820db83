#pragma once
// The controls the planning dialogs share: the press guard, the choice fields and their option
// lists, text-wide buttons and the two-knob sliders.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domains/training/week/screen_blocks.hpp"
#include "domains/training/week/screen_planning.hpp"

namespace zem::domains::training::week::screen::planning_blocks {

// One per drawing: the first guarded press acts after the delay, every later one is ignored.
class PressGuard {
 public:
  std::function<void()> wrap(std::function<void()> act);
  bool pressed() const { return *pressed_; }

 private:
  std::shared_ptr<bool> pressed_ = std::make_shared<bool>(false);
};

// The reserve, mode, centre shift, spread and current-form option lists: {value, text}.
std::vector<Json> options(const std::string& field);
std::string fieldLabel(const std::string& field);

// A dropdown of the field's options under a muted label; the slot's centre is (x, y), the label
// above it. A choice reports (field, value); `guard` wraps the report when given.
void choiceField(const OverlayContext& context, engine::Group& group, const std::string& field, const Json& value,
                 double x, double y, double width, const Choice& change, PressGuard* guard = nullptr);

// A button as wide as its text (at least `minimum`), centred at (x, y).
double textWidth(const std::string& text, double fontSize = 13);
void addButton(const OverlayContext& context, engine::Group& group, const std::string& text, const std::string& variant,
               double x, double y, double width, double height, std::function<void()> onPress, bool enabled = true);

// Two sliders for a pair under their labels, on a track `trackWidth` wide centred at x; the pair
// text shows the values and follows the drag. Nothing is reported while dragging: the pair is
// read when the dialog's OK is pressed.
struct PairSliders {
  std::shared_ptr<SliderPair> pair;
  std::function<std::string(const SliderPair&)> pairText;
};
void addPairSliders(engine::Group& group, const ui::design::theme::Theme& theme, const SliderScale& scale,
                    const PairSliders& sliders, const std::string& minimumLabel, const std::string& maximumLabel,
                    double pairY, double firstY, double trackWidth);

}  // namespace zem::domains::training::week::screen::planning_blocks
