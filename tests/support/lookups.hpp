#pragma once
// What a test looks up and then goes on with: a display object by name, a control by its label,
// a row of an answer. A lookup that misses fails the test with what it looked for, instead of
// crashing the whole suite on a null pointer (as a screen does without its resources).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/display.hpp"

namespace zem::testing {

// Thrown by a lookup that misses; the test reports it as its failure and the suite goes on.
struct NotFound : std::runtime_error {
  explicit NotFound(const std::string& what) : std::runtime_error("not found: " + what) {}
};

// What the pointer points at, or the test fails naming `what`. The answer lives as long as its
// owner: a shared pointer the lookup made alone goes at the end of the statement.
template <class Pointer>
decltype(auto) found(Pointer&& pointer, const std::string& what) {
  if (!pointer) throw NotFound(what);
  return *pointer;
}

// The first object named `name` at or below `root`, in drawing order; null when there is none.
inline engine::DisplayObject* findNamed(engine::DisplayObject& root, const std::string& name) {
  if (root.name == name) return &root;
  if (auto* group = dynamic_cast<engine::Group*>(&root)) {
    for (const auto& child : group->children()) {
      if (auto* hit = findNamed(*child, name)) return hit;
    }
  }
  return nullptr;
}

// The object named `name` at or below `root`, as a T, or the test fails naming it.
template <class T = engine::DisplayObject>
T& named(engine::DisplayObject& root, const std::string& name) {
  auto* object = dynamic_cast<T*>(&found(findNamed(root, name), "display object \"" + name + "\""));
  return found(object, "display object \"" + name + "\" of the expected kind");
}

}  // namespace zem::testing
