#pragma once
// Checking the messages of programming errors and broken configurations.
#include <functional>
#include <string>

#include "engine/error.hpp"
#include "engine/json.hpp"

namespace zem::tests::raises {

// The message of the zem::Error the call throws, or "no error".
inline std::string errorMessage(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

// How to break an edition's navigation config and schema, and the message that must follow.
struct BrokenInput {
  const char* name;
  std::function<void(Json& config, Json& schema)> mutate;
  const char* message;
};

}  // namespace zem::tests::raises
