#include "src/ui/core/screen_host.hpp"

#include "engine/error.hpp"
#include "engine/runtime.hpp"

#include <unordered_map>
#include <unordered_set>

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
  auto components = std::move(owned_);
  owned_.clear();
  // The views come out of their groups a group at a time first: one by one, each would search its
  // group and close the gap behind it.
  std::unordered_map<engine::Group*, std::unordered_set<const engine::DisplayObject*>> leaving;
  for (const auto& component : components) {
    if (component->view && component->view->parent()) leaving[component->view->parent()].insert(component->view.get());
  }
  for (const auto& [group, views] : leaving) group->remove(views);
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

  while (root_->numChildren() > 0) root_->child(root_->numChildren() - 1)->removeSelf();
}

void ScreenHost::destroy() {
  clear();
  root_->removeSelf();
}

std::shared_ptr<ScreenHost> create(std::shared_ptr<engine::Group> root) {
  return std::make_shared<ScreenHost>(std::move(root));
}

}  // namespace zem::ui::core::screen_host
