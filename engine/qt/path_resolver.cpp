/*
 * Looks the runtime up on each call, so a resolver may be made before the runtime is installed.
 */
#include "engine/qt/path_resolver.hpp"

#include "engine/runtime.hpp"

namespace engine::qt {

PathResolver runtimePaths() {
  return [](const std::string& path, Dir dir) { return runtime().files().pathFor(path, dir); };
}

}  // namespace engine::qt
