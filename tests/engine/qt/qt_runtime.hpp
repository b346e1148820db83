#pragma once
// A runtime that paints with Qt over a virtual clock and a scripted network, with its own
// documents, caches and temporary folders under `scratch` and its resources read from
// `resources` (the built resources, or a folder the test fills).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "tests/engine/qt/qt_fixture.hpp"

namespace zem::test {

struct QtRuntime {
  engine::qt::QtGraphics* graphics = nullptr;
  engine::headless::VirtualClock* clock = nullptr;
};

inline QtRuntime installQtRuntime(const std::filesystem::path& scratch, const std::string& resources) {
  qtApplication();
  engine::Files::Roots roots{(scratch / "documents").string(), (scratch / "caches").string(),
                             (scratch / "tmp").string(), resources};
  for (const auto& d : {roots.documents, roots.caches, roots.temporary, roots.resource}) {
    std::filesystem::create_directories(d);
  }
  auto graphics = std::make_unique<engine::qt::QtGraphics>();
  auto clock = std::make_unique<engine::headless::VirtualClock>();
  const QtRuntime installed{graphics.get(), clock.get()};
  engine::install(std::make_unique<engine::Runtime>(engine::Services{
      std::move(clock), std::move(graphics), std::make_unique<engine::headless::ScriptedHttp>(),
      std::make_unique<engine::Files>(roots), std::make_unique<engine::headless::FakeSystem>(),
      std::make_unique<engine::headless::FakeNative>()}));
  return installed;
}

}  // namespace zem::test
