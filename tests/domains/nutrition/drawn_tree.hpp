#pragma once
// What a drawing left in a display tree: every object of a kind, depth first.
#include <functional>
#include <string>
#include <vector>

#include "engine/display.hpp"

namespace zem::domains::nutrition::testing {

template <typename T>
std::vector<T*> drawn(engine::Group& root) {
  std::vector<T*> found;
  std::function<void(engine::Group&)> walk = [&](engine::Group& group) {
    for (const auto& child : group.children()) {
      if (auto* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
      if (auto* inner = dynamic_cast<engine::Group*>(child.get())) walk(*inner);
    }
  };
  walk(root);
  return found;
}

inline std::vector<std::string> drawnTexts(engine::Group& root) {
  std::vector<std::string> texts;
  for (auto* text : drawn<engine::Text>(root)) texts.push_back(text->text());
  return texts;
}

}  // namespace zem::domains::nutrition::testing
