#include "src/ui/core/screen_host.hpp"

#include "engine/error.hpp"
#include "engine/runtime.hpp"

namespace zem::ui::core::screen_host {

ScreenHost::ScreenHost(std::shared_ptr<engine::Group> root) : root_(std::move(root)) {
  if (!root_) throw Error("screen host requires a display group");
}

void ScreenHost::adopt(const component::ComponentPtr& component, engine::Group* parent, double x, double y) {
  if (!component || !component->view) throw Error("screen host accepts UI components with a view");
  owned_.push_back(component);
  (parent ? parent : root_.get())->insert(component->view);
  component->view->x = x;
  component->view->y = y;
}

engine::TimerHandle ScreenHost::trackTimer(engine::TimerHandle handle) {
  if (handle != 0) timers_.push_back(handle);
  return handle;
}

void ScreenHost::clear() {
  // The drawing comes off in one go first: a component taking its view out of a long group would
  // search the group and close the gap, once per component.
  root_->removeChildren();
  auto components = std::move(owned_);
  owned_.clear();
  for (auto it = components.rbegin(); it != components.rend(); ++it) (*it)->destroy();

  auto handles = std::move(timers_);
  timers_.clear();
  for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
    try {
      engine::runtime().cancelTimer(*it);
    } catch (...) {
      // A timer that cannot be stopped must not keep the rest of the drawing alive.
    }
  }
}

void ScreenHost::destroy() {
  clear();
  root_->removeSelf();
}

std::shared_ptr<ScreenHost> create(std::shared_ptr<engine::Group> root) {
  return std::make_shared<ScreenHost>(std::move(root));
}

}  // namespace zem::ui::core::screen_host
