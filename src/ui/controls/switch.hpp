#pragma once
// The on/off switch: a rounded track and a round thumb that slides to the side of the value.
#include <functional>
#include <memory>
#include <optional>

#include "engine/display.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

// `switch` is a keyword, so the module's namespace carries the word "control".
namespace zem::ui::controls::switch_control {

class Switch;

struct Options {
  design::theme::ThemePtr theme;  // required
  double width = 52, height = 30;
  bool value = false;
  bool enabled = true;
  double moveTolerance = 12;
  std::function<void(bool value, Switch&)> onChange;
};

class Switch : public core::component::Component {
 public:
  explicit Switch(const Options& options);

  // Shows the value (animated, also when unchanged); reports only a change and only when asked.
  // Works on a disabled switch too: code may set what the user cannot.
  void setValue(bool value, bool notify = false);
  void destroy() override;

  bool value = false;
  std::shared_ptr<engine::RoundedRect> track;
  std::shared_ptr<engine::Polygon> thumb;

 private:
  void show(bool animate);
  bool handleTouch(const engine::Event& event);
  design::theme::ThemePtr theme_;
  double travel_;
  std::function<void(bool, Switch&)> onChange_;
  tap_tracker::TapTracker tap_;
};

// Raises "switch theme is required".
std::shared_ptr<Switch> create(const Options& options);
// A switch of the tokens' size, whatever size is given; raises "switch theme is required" or
// "switch tokens are required".
std::shared_ptr<Switch> standard(Options options);

}  // namespace zem::ui::controls::switch_control
