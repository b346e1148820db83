#pragma once
// A load status by name, so that a failing check says which one it met.
#include <ostream>

#include "src/core/load_status.hpp"

namespace zem::core {

inline std::ostream& operator<<(std::ostream& out, LoadStatus status) {
  const char* names[] = {"idle", "loading", "ready", "error"};
  return out << names[static_cast<int>(status)];
}

}  // namespace zem::core
