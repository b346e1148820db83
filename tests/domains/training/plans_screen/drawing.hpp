#pragma once
// What the plans screen tests draw into, as the shell gives it: a root group and an `add` that
// places each component on its parent and keeps it, destroyed with the test or at `clear`.
#include <memory>
#include <vector>

#include "engine/display.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::plans::testing {

struct Drawing {
  std::shared_ptr<engine::Group> root = engine::Group::create();
  std::vector<ui::core::component::ComponentPtr> added;

  Drawing() = default;
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  ~Drawing() { clear(); }
  void clear() {
    for (auto& component : added) component->destroy();
    added.clear();
    root->removeChildren();
  }
  features::shell::domain::Add add() {
    return features::shell::domain::Add(
        [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
          added.push_back(component);
          if (parent) parent->insert(component->view);
          component->view->x = x;
          component->view->y = y;
        });
  }
};

}  // namespace zem::domains::training::plans::testing
