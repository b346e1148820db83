#pragma once
// Owns one drawing: the components added to it and the timers that die with it.
#include <memory>
#include <vector>

#include "engine/display.hpp"
#include "engine/timers.hpp"
#include "src/ui/core/component.hpp"

namespace zem::ui::core::screen_host {

class ScreenHost {
 public:
  // Raises "screen host requires a display group" without a group.
  explicit ScreenHost(std::shared_ptr<engine::Group> root);

  // Places the component's centre at x, y in the parent (default: root) and keeps it until
  // `clear`. Raises "screen host accepts UI components with a view" for a missing component or
  // one without a view.
  template <typename C>
  std::shared_ptr<C> add(std::shared_ptr<C> component, engine::Group* parent = nullptr, double x = 0, double y = 0) {
    adopt(component, parent, x, y);
    return component;
  }

  // A timer that dies with the drawing; an empty (0) handle is not kept.
  engine::TimerHandle trackTimer(engine::TimerHandle handle);

  // Destroys the components last first, then stops the timers last first, then removes what
  // was drawn straight into root. The host stays usable.
  void clear();
  // `clear`, then takes root off the display.
  void destroy();

  const std::shared_ptr<engine::Group>& root() const { return root_; }
  const std::vector<component::ComponentPtr>& owned() const { return owned_; }
  const std::vector<engine::TimerHandle>& timers() const { return timers_; }

 private:
  void adopt(const component::ComponentPtr& component, engine::Group* parent, double x, double y);
  std::shared_ptr<engine::Group> root_;
  std::vector<component::ComponentPtr> owned_;
  std::vector<engine::TimerHandle> timers_;
};

// `new` of the module.
std::shared_ptr<ScreenHost> create(std::shared_ptr<engine::Group> root);

}  // namespace zem::ui::core::screen_host
