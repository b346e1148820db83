#pragma once
#include <stdexcept>
#include <string>

namespace zem {

// A programming error or a broken configuration; the message is the system's own text.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zem
