#pragma once
// The nutrition pages are looked at alike: a runtime over the Qt painter, the nutrition catalogs and a screen host; every scenario drawn light and dark,
// portrait (360) and landscape (780), in German, Belarusian and English, each text checked against
// the catalogs, and the last, English frame written whole to a folder of the pictures folder for a look.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/nutrition/drawn_tree.hpp"
#include "tests/engine/qt/qt_runtime.hpp"
#include "tests/support/pictures.hpp"
#include "tests/ui/ui_test_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::nutrition::testing {

class PaintingFixture : public ::testing::Test {
 protected:
  // `name` keeps each test's scratch files apart.
  explicit PaintingFixture(const std::string& name)
      : scratch(QDir::tempPath() + "/" + QString::fromStdString(name) + "_paint_roots_XXXXXX") {
    ui::testing::resetProcessState();
    graphics = test::installQtRuntime(scratch.path().toStdString(), zem::build_paths::resourceDir()).graphics;
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"nutrition", "common"}, .locale = "en"});
    host = ui::core::screen_host::create(engine::Group::create(&engine::runtime().stage().root()));
  }
  ~PaintingFixture() override {
    host->destroy();
    host.reset();
    i18n::runtime::instance() = {};
    ui::testing::resetProcessState();
    engine::uninstall().reset();
  }

  // Puts components onto the host, as the shell does.
  std::function<void(const ui::core::component::ComponentPtr&, engine::Group*, double, double)> adder() {
    return [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
  }

  // The host cleared and a fresh page group on it, its origin at the centre of a page of the size.
  std::shared_ptr<engine::Group> pageGroup(double width, double height) {
    host->clear();
    auto group = engine::Group::create(host->root().get());
    group->x = width / 2;
    group->y = height / 2;
    return group;
  }

  void expectEveryTextInTheCatalogs(const std::string& what, engine::Group* root = nullptr) const {
    for (const auto& text : drawnTexts(root ? *root : *host->root())) {
      EXPECT_EQ(text.find(i18n::runtime::noText), std::string::npos) << what << ": " << text;
    }
  }

  static ui::design::theme::ThemePtr paletteOnStage(const char* palette) {
    auto theme = ui::design::theme::get(palette, nullptr, -1);
    engine::runtime().stage().backgroundColor = ui::design::theme::color(*theme, "background");
    return theme;
  }

  // The stage's top-left width x height area, written as a PNG into `folder` of the pictures folder.
  void saveFrame(const std::string& folder, const std::string& file, double width, double height) const {
    QImage frame = graphics->renderArea(engine::runtime().stage(), {0, 0, width, height});
    EXPECT_TRUE(frame.save(zem::testing::picturePathText(folder + "/" + file), "PNG")) << file;
  }

  // `scenarios` holds (name, state) pairs; draw(state, width, theme) draws one and answers the
  // height of its frame.
  template <class Scenarios, class Draw>
  void framesForALook(const std::string& folder, const Scenarios& scenarios, Draw&& draw) {
    for (const char* palette : {"light", "dark"}) {
      const auto theme = paletteOnStage(palette);
      for (const auto& [name, state] : scenarios) {
        for (const bool landscape : {false, true}) {
          const double width = landscape ? 780 : 360;
          double height = 0;
          for (const char* language : {"de", "be", "en"}) {
            i18n::runtime::instance().setLocale(language);
            height = draw(state, width, theme);
            expectEveryTextInTheCatalogs(std::string(language) + " " + name);
          }
          saveFrame(folder, name + "_" + (landscape ? "landscape" : "portrait") + "_" + palette + ".png", width,
                    height);
        }
      }
    }
  }

  QTemporaryDir scratch;
  engine::qt::QtGraphics* graphics = nullptr;
  std::shared_ptr<ui::core::screen_host::ScreenHost> host;
};

}  // namespace zem::domains::nutrition::testing
