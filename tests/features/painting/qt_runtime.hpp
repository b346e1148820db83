#pragma once
// A runtime that paints with Qt over a virtual clock, reading the built resources, with its own
// documents, caches and temporary folders under `dir`.
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "tests/engine/qt/qt_fixture.hpp"

namespace zem::features::testing {

inline engine::qt::QtGraphics* installQtRuntime(const QTemporaryDir& dir) {
  zem::test::qtApplication();
  engine::Files::Roots roots{dir.filePath("documents").toStdString(), dir.filePath("caches").toStdString(),
                             dir.filePath("tmp").toStdString(), ZEM_RESOURCE_DIR};
  for (const auto& d : {roots.documents, roots.caches, roots.temporary}) std::filesystem::create_directories(d);
  auto graphics = std::make_unique<engine::qt::QtGraphics>();
  auto* painter = graphics.get();
  engine::install(std::make_unique<engine::Runtime>(engine::Services{
      std::make_unique<engine::headless::VirtualClock>(), std::move(graphics), std::make_unique<engine::headless::ScriptedHttp>(),
      std::make_unique<engine::Files>(roots), std::make_unique<engine::headless::FakeSystem>(),
      std::make_unique<engine::headless::FakeNative>()}));
  return painter;
}

}  // namespace zem::features::testing
