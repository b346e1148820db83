/*
 * Ties the lifetime of a display group and of the listeners added through `listen` to one object:
 * `destroy` undoes both, and the destructor runs it again for a component that was not destroyed
 * by hand.
 */
#include "src/ui/core/component.hpp"

#include "engine/runtime.hpp"

namespace zem::ui::core::component {

Component::Component(const Options& options)
    : view(engine::Group::create()), disabledOpacity(options.disabledOpacity.value_or(0.45)) {
  setEnabled(options.enabled);
}

// Virtual dispatch does not reach overrides from here, so a control that holds more must have its
// own `destroy` called earlier.
Component::~Component() { Component::destroy(); }

void Component::listen(engine::DisplayObject* target, const std::string& eventName, engine::Listener handler) {
  auto handle = target ? target->addEventListener(eventName, std::move(handler))
                       : engine::runtime().addEventListener(eventName, std::move(handler));
  listeners.push_back({eventName, handle});
}

void Component::setEnabled(bool flag) {
  enabled = flag;
  if (view) view->alpha = enabled ? 1 : disabledOpacity;
}

void Component::destroy() {
  if (destroyed) return;
  destroyed = true;
  // Taken out first, so the member list is already empty should a removal lead back into this
  // object.
  auto recorded = std::move(listeners);
  listeners.clear();
  for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
    try {
      it->handle.remove();
    } catch (...) {
      // A listener that cannot be removed must not keep the others alive.
    }
  }
  if (view) {
    view->removeSelf();
    view.reset();
  }
}

ComponentPtr create(const Options& options) { return std::make_shared<Component>(options); }

}  // namespace zem::ui::core::component
