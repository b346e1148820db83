#pragma once
// Helpers for start-up tests: resource files written into the headless runtime's own resource
// folder, the texts a drawing shows, and the message a failing start raises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/error.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "src/core/app_runtime.hpp"

namespace zem::test {

inline void writeFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline void writeResource(engine::headless::HeadlessRuntime& rt, const std::string& name, const std::string& text) {
  writeFile(rt.files().roots().resource + "/" + name, text);
}

inline const char* trainerManifest =
    R"({"id": "trainer", "display_name": "Zembrik Trainer", "package_android": "quillmere.app.trainer",
        "version_name": "1.0.4", "short_name": "ZT", "theme": {"accent": [20, 133, 94]}})";

// Every text under the object, in drawing order.
inline void collectTexts(const engine::DisplayObject& object, std::vector<std::string>& texts) {
  if (object.kind() == engine::DisplayObject::Kind::text) {
    texts.push_back(static_cast<const engine::Text&>(object).text());
  }
  if (auto group = dynamic_cast<const engine::Group*>(&object)) {
    for (const auto& child : group->children()) collectTexts(*child, texts);
  }
}

inline std::vector<std::string> textsOf(const engine::DisplayObject& object) {
  std::vector<std::string> texts;
  collectTexts(object, texts);
  return texts;
}

// The message of the zem::Error the start raises, or "" when it starts.
inline std::string startFailure(core::app_runtime::AppRuntime& runtime, const Json& configuration) {
  try {
    runtime.start(configuration);
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

}  // namespace zem::test
