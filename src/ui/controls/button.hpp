#pragma once
// The rectangular text button, optionally with an image before its text, that grows to fit its
// content unless told to shrink the text instead.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/color.hpp"
#include "engine/display.hpp"
#include "src/ui/controls/press_tracker.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::controls::button {

class Button;

struct Options {
  design::theme::ThemePtr theme;  // required
  std::string text;
  std::optional<double> width;   // default 220
  std::optional<double> height;  // default: controlHeight.md
  // "primary", "secondary", "ghost", "flat", "danger", "info", "blue", "gold" or "success"
  std::string variant = "primary";
  std::optional<double> radius;    // default: radius.md
  std::optional<double> fontSize;  // default: fontSize.button; always the bold system font
  std::optional<bool> fitText;     // shrink the text (down to size 9) instead of growing
  std::optional<engine::Color> textColor;  // default: the variant's text colour
  std::optional<std::string> image;
  std::optional<double> imageSize;  // default: the smaller of 24 and height - 16
  std::optional<engine::Color> imageTintColor;  // default: textColor, else the variant's
  std::optional<bool> imageThemeAdaptive;
  std::optional<double> hitHeight;  // default: height
  double moveTolerance = 12;
  bool enabled = true;
  std::function<void(Button&)> onPress;
};

class Button : public core::component::Component {
 public:
  explicit Button(const Options& options);

  // Changes the shown text only; width, fitted size and image position stay as built.
  void setText(const std::string& text);

  std::shared_ptr<engine::RoundedRect> background;
  std::shared_ptr<engine::Text> label;
  std::shared_ptr<engine::Image> image;  // nullptr without one or when it cannot be loaded
  std::shared_ptr<engine::Rect> hit;
  double width = 0;  // after growing to fit

 private:
  bool handleTouch(const engine::Event& event);
  std::function<void(Button&)> onPress_;
  press_tracker::PressTracker press_;
};

// Raises "button theme is required".
std::shared_ptr<Button> create(const Options& options);

}  // namespace zem::ui::controls::button
