#pragma once
// A spectrum track with a thumb in the colour of the chosen hue, a whole number 0..359.
#include <functional>
#include <memory>
#include <optional>

#include "engine/display.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::controls::hue_slider {

class HueSlider;

struct Options {
  design::theme::ThemePtr theme;  // required
  double width = 280, height = 34;
  double value = 0;  // floored and taken modulo 360; not a number counts as 0
  bool enabled = true;
  std::function<void(int hue, HueSlider&)> onInput;   // while the finger moves
  std::function<void(int hue, HueSlider&)> onChange;  // when the finger lifts
};

class HueSlider : public core::component::Component {
 public:
  explicit HueSlider(const Options& options);
  int getValue() const { return hue_; }

  std::shared_ptr<engine::Circle> thumb;
  std::shared_ptr<engine::Rect> hit;

 private:
  void setHue(int hue);
  void followFinger(const engine::Event& event);
  bool handleTouch(const engine::Event& event);
  double trackWidth_;
  int hue_ = 0;
  bool dragging_ = false;
  std::function<void(int, HueSlider&)> onInput_, onChange_;
};

// The hue as the slider holds it: floored, then into 0..359 (-1 gives 359).
int normalHue(double value);

// Raises "hue slider theme is required".
std::shared_ptr<HueSlider> create(const Options& options);

}  // namespace zem::ui::controls::hue_slider
