#pragma once
// The week controller's states by name, so that a failing check says which state it met.
#include <ostream>

#include "domains/training/week/controller.hpp"

namespace zem::domains::training::week::controller {

inline std::ostream& operator<<(std::ostream& out, State state) {
  const char* names[] = {"loading", "ready", "readonly", "no week", "no plan", "conflict"};
  return out << names[static_cast<int>(state)];
}

inline std::ostream& operator<<(std::ostream& out, Sync sync) {
  const char* names[] = {"none", "clean", "saving", "saved", "offline", "error", "conflict"};
  return out << names[static_cast<int>(sync)];
}

}  // namespace zem::domains::training::week::controller
