#pragma once
// A round (or rectangular) button showing a tinted image or a vector glyph.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/color.hpp"
#include "engine/display.hpp"
#include "src/ui/controls/press_tracker.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"
#include "src/ui/primitives/icon.hpp"

namespace zem::ui::controls::icon_button {

class IconButton;

struct Options {
  design::theme::ThemePtr theme;  // required
  double size = 44;
  bool background = true;  // false draws no circle
  std::string color = "surfaceRaised";      // circle fill
  std::optional<std::string> strokeColor;   // circle outline, none when absent
  std::optional<double> strokeWidth;        // default: stroke.thin
  std::optional<std::string> image;
  std::optional<double> imageSize;               // default: 0.55 size
  std::optional<engine::Color> imageTintColor;   // default: the colour named by iconColor
  std::optional<bool> imageThemeAdaptive;
  std::string icon = "menu";  // glyph kind when there is no image
  std::string iconColor = "text";
  std::optional<double> iconSize;  // default: 0.55 size
  std::optional<double> hitSize;   // default: size
  std::optional<double> hitWidth, hitHeight;  // default: hitSize
  std::string hitShape;  // "rect" forces a rectangle
  double moveTolerance = 12;
  bool enabled = true;
  std::optional<double> disabledOpacity;  // default: opacity.disabled
  std::function<void(IconButton&)> onPress;
};

class IconButton : public core::component::Component {
 public:
  explicit IconButton(const Options& options);

  // Replaces the image (or the glyph) by the image at the path, or by nothing.
  void setImage(const std::optional<std::string>& path);
  void destroy() override;

  std::shared_ptr<engine::DisplayObject> hit;
  std::shared_ptr<engine::Circle> background;  // nullptr without one
  std::shared_ptr<engine::Image> image;
  std::shared_ptr<primitives::icon::Icon> glyph;

 private:
  void drawImage(const std::string& path);
  bool handleTouch(const engine::Event& event);
  double imageSize_;
  engine::Color tint_;
  std::optional<bool> adaptive_;
  std::function<void(IconButton&)> onPress_;
  press_tracker::PressTracker press_;
};

// Raises "icon button theme is required".
std::shared_ptr<IconButton> create(const Options& options);

}  // namespace zem::ui::controls::icon_button
