#pragma once
// A page drawn into a plain group: components are kept alive by the fixture, as the screen
// host keeps those of one drawing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/display.hpp"
#include "src/features/profile/screen.hpp"
#include "src/ui/core/component.hpp"

namespace zem::features::profile::testing {

struct Drawing {
  std::shared_ptr<engine::Group> root = engine::Group::create();
  std::vector<ui::core::component::ComponentPtr> components;

  shell::domain::Add add() {
    // Captures the Drawing by address, so it must not move or end while an Add taken from it is in
    // use.
    return shell::domain::Add([this](const ui::core::component::ComponentPtr& c, engine::Group* parent, double x, double y) {
      components.push_back(c);
      (parent ? parent : root.get())->insert(c->view);
      c->view->x = x;
      c->view->y = y;
    });
  }

  // Every object below the group, depth first.
  static void walk(const engine::DisplayObject& object, const std::function<void(const engine::DisplayObject&)>& visit) {
    // The object itself is visited before its children, so the root is included and results come
    // in tree order.
    visit(object);
    if (auto group = dynamic_cast<const engine::Group*>(&object)) {
      for (const auto& child : group->children()) walk(*child, visit);
    }
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    walk(*root, [&](const engine::DisplayObject& o) {
      if (auto text = dynamic_cast<const engine::Text*>(&o)) out.push_back(text->text());
    });
    return out;
  }
  bool hasText(const std::string& wanted) const {
    for (const auto& text : texts()) {
      // Compares the whole text; a part of a longer text does not count.
      if (text == wanted) return true;
    }
    return false;
  }
  std::vector<std::string> imagePaths() const {
    std::vector<std::string> out;
    walk(*root, [&](const engine::DisplayObject& o) {
      if (auto image = dynamic_cast<const engine::Image*>(&o)) out.push_back(image->path);
    });
    return out;
  }
  template <typename T>
  std::vector<const T*> all() const {
    std::vector<const T*> out;
    walk(*root, [&](const engine::DisplayObject& o) {
      // dynamic_cast also accepts subclasses of T, so a caller who wants one exact kind must check
      // it as well.
      if (auto found = dynamic_cast<const T*>(&o)) out.push_back(found);
    });
    return out;
  }
};

}  // namespace zem::features::profile::testing
