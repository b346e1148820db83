#pragma once
// The base of every visual element: a display group that holds what it draws (centred on the
// group's origin), its enabled state and the listeners it must remove when it goes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/events.hpp"

namespace zem::ui::core::component {

struct Options {
  bool enabled = true;
  std::optional<double> disabledOpacity;  // default 0.45
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  struct RecordedListener {
    std::string eventName;
    engine::ListenerHandle handle;
  };

  explicit Component(const Options& options = {});
  // Releases what the base holds, so no recorded listener outlives the component.
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Adds the handler to a display object (nullptr: the runtime) and records it for `destroy`.
  void listen(engine::DisplayObject* target, const std::string& eventName, engine::Listener handler);
  // Only false disables; the view shows the disabled opacity while disabled.
  void setEnabled(bool flag = true);
  // Idempotent: removes the recorded listeners last first and takes the view off the display.
  // Controls that hold more (animations, timers, child components) release it first, then call this.
  virtual void destroy();

  std::shared_ptr<engine::Group> view;
  bool enabled = true;
  bool destroyed = false;
  std::vector<RecordedListener> listeners;
  double disabledOpacity = 0.45;
};

using ComponentPtr = std::shared_ptr<Component>;

// `new` of the module.
ComponentPtr create(const Options& options = {});

}  // namespace zem::ui::core::component
