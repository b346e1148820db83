#pragma once
// The rest timer's own controls: an icon button and a round key, both in one tint, pressed at
// alpha 0.72 and cancelled by a move of more than 12 units. Missing icon images are drawn as
// vector shapes, so the faces stay usable without their packaged files.
#include <functional>
#include <memory>
#include <string>

#include "engine/display.hpp"
#include "src/ui/controls/press_tracker.hpp"

namespace zem::domains::training::rest_timer::screen_controls {

struct Control {
  // Owned by the drawing; the control lives as long as its hit area's listener.
  engine::Group* view = nullptr;
  std::weak_ptr<engine::DisplayObject> hit;
  std::function<void()> action;
  bool enabled = true;
  double disabledAlpha = 0.35;
  ui::controls::press_tracker::PressTracker press{0.72, nullptr};
  void setEnabled(bool flag);
};

struct IconButton : Control {
  std::string icon;
  double size = 0;
  engine::Color tint;
  void setIcon(const std::string& path);
};

struct Key : Control {
  std::shared_ptr<engine::Text> label;
};

struct KeyOptions {
  std::string label;
  double size = 70;
  double fontScale = 0.43, maxTextWidth = 0.62, minFontSize = 14;
};

std::shared_ptr<IconButton> iconButton(engine::Group* parent, const std::string& icon, double size,
                                       engine::Color tint, double disabledAlpha, std::function<void()> action);
std::shared_ptr<Key> key(engine::Group* parent, const KeyOptions& options, engine::Color tint, double disabledAlpha,
                         std::function<void()> action);
// The image tinted to a silhouette, or nullptr when the file is missing.
std::shared_ptr<engine::Image> silhouette(engine::Group* parent, const std::string& path, double size,
                                          engine::Color tint);
// Shrinks the text a point at a time until it fits the width or reaches the least size.
void fitText(engine::Text& text, double size, double width, double leastSize);
// Makes the control's hit area press it.
void attach(const std::shared_ptr<Control>& control);

}  // namespace zem::domains::training::rest_timer::screen_controls
