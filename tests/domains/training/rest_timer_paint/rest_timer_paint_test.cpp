// The rest timer's faces painted by the Qt painter, light and dark, written to
// rest_timer_<theme>.png in the pictures folder for a look: the floating button idle, running,
// compact above a footer and beside the social button, and the dialog's minute grid, a run,
// a pause and a compact landscape panel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <filesystem>

#include "domains/training/rest_timer/screen.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/engine/qt/qt_runtime.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/context_fixture.hpp"

namespace zem::domains::training::rest_timer::screen {
namespace {

using features::shell::domain::FloatingContext;
using features::shell::domain::OverlayContext;

struct RestTimerPaintTest : ::testing::Test {
  // Declared first, so the folder is removed last, after the runtime that was given it has gone.
  QTemporaryDir dir;
  // This and the clock point into the installed runtime and are of use only until the destructor
  // uninstalls it.
  engine::qt::QtGraphics* graphics = nullptr;
  engine::headless::VirtualClock* clock = nullptr;
  core::app_context::AppContextPtr context;
  std::unique_ptr<controller::Controller> timer;

  RestTimerPaintTest() {
    const auto installed = zem::test::installQtRuntime(dir.path().toStdString(), dir.filePath("resources").toStdString());
    graphics = installed.graphics;
    clock = installed.clock;
    context = zem::testing::trainerContext("https://zembrik.example");
    core::local_settings::Options settings;
    settings.appId = "trainer";
    settings.defaults = {{"restTimer", {{"duration", 0}, {"endAt", 0}, {"remaining", 0}, {"running", false}}}};
    context->settings->configure(settings);
    controller::Options timerOptions;
    // Whole seconds of the virtual clock. The test moves time by adding to its field, and the
    // faces are then drawn from the new time: 35 s into three minutes they show 2:25.
    timerOptions.clock = [this] { return std::floor(clock->now / 1000); };
    timerOptions.signal = [](const std::string&) {};
    timer = std::make_unique<controller::Controller>(*context, timerOptions);
  }
  ~RestTimerPaintTest() override {
    // The order matters: the controller refers to the context, and both were made while the
    // runtime was installed, so the runtime goes last.
    timer.reset();
    context.reset();
    engine::uninstall().reset();
  }

  engine::Stage& stage() { return engine::runtime().stage(); }
  void clear() {
    // Removing a child shortens the list, so the loop takes the first one until none is left.
    auto& root = stage().root();
    while (root.numChildren() > 0) root.child(0)->removeSelf();
  }
  // One frame of the given size: the theme's background and what draw puts on it.
  QImage frame(const ui::design::theme::ThemePtr& theme, double width, double height,
               const std::function<void(engine::Group*, const ui::core::responsive::Metrics&)>& draw) {
    clear();
    // Created first, so it lies beneath whatever draw adds. Rectangles are placed by their centre,
    // hence the halves.
    auto background = engine::Rect::create(&stage().root(), width / 2, height / 2, width, height);
    background->fill = engine::Paint::solid(theme->colors.at("background"));
    draw(&stage().root(), ui::core::responsive::metricsOf(0, 0, width, height));
    return graphics->renderArea(stage(), {0, 0, width, height});
  }
  // A strip of 360 by 140, the bottom end of a phone screen. The footer and the social button are
  // only a plain bar and a circle, there to show how the timer's button sits beside them.
  QImage floatingFrame(const ui::design::theme::ThemePtr& theme, double footer, bool social) {
    return frame(theme, 360, 140, [&](engine::Group* root, const ui::core::responsive::Metrics& metrics) {
      if (footer > 0) {
        auto bar = engine::Rect::create(root, 180, 140 - footer / 2, 360, footer);
        bar->fill = engine::Paint::solid(theme->colors.at("surface"));
      }
      // The circle has a radius of 25 and keeps 8 from the right edge, so its centre is at 327.
      // Without a footer it sits at 140 - 38 = 102; with one it moves to the footer's middle, 112
      // for a footer of 56.
      if (social) engine::Circle::create(root, 360 - 8 - 25, footer > 0 ? 140 - footer / 2 : 102, 25)->fill =
          engine::Paint::solid(theme->colors.at("primary"));
      FloatingContext context;
      context.theme = theme;
      context.route = "week";
      context.root = root;
      context.metrics = metrics;
      context.footerHeight = footer;
      context.socialFabVisible = social;
      floating(context, *timer);
    });
  }
  // The controller must be open before this is called, by open() or start(); a closed one makes
  // the check on modal() fail.
  QImage dialogFrame(const ui::design::theme::ThemePtr& theme, double width, double height) {
    return frame(theme, width, height, [&](engine::Group* root, const ui::core::responsive::Metrics& metrics) {
      OverlayContext context;
      context.theme = theme;
      context.route = "week";
      context.root = root;
      context.metrics = metrics;
      EXPECT_TRUE(modal(context, *timer));
    });
  }
};

TEST_F(RestTimerPaintTest, FacesInBothThemes) {
  for (const char* name : {"light", "dark"}) {
    auto theme = ui::design::theme::get(name, nullptr, nullptr);
    std::vector<QImage> row1, row2;
    // The first picture needs an idle timer, and the one from the previous theme must not run on
    // into it.
    timer->reset();
    row1.push_back(floatingFrame(theme, 0, false));
    timer->start(3);
    clock->now += 35000;
    row1.push_back(floatingFrame(theme, 0, false));
    row1.push_back(floatingFrame(theme, 56, false));
    row1.push_back(floatingFrame(theme, 0, true));
    timer->reset();
    // Opening after a reset shows the dialog with no run, which is the minute grid.
    timer->open();
    row2.push_back(dialogFrame(theme, 360, 780));
    timer->start(3);
    clock->now += 35000;
    row2.push_back(dialogFrame(theme, 360, 780));
    timer->togglePause();
    row2.push_back(dialogFrame(theme, 360, 780));
    // The pause still holds here, so the landscape panel shows the same paused run as the picture
    // before.
    row2.push_back(dialogFrame(theme, 780, 360));
    // Four columns of 800 hold the widest frame, 780. The second row starts at 150, leaving 10
    // below the strips, and its tallest frame ends at 930 of the 940 available.
    QImage sheet(4 * 800, 140 + 800, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the gaps between the frames need a fill.
    sheet.fill(Qt::gray);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < row1.size(); ++i) painter.drawImage(static_cast<int>(i) * 800, 0, row1[i]);
    for (std::size_t i = 0; i < row2.size(); ++i) painter.drawImage(static_cast<int>(i) * 800, 150, row2[i]);
    // The painter has to finish with the sheet before it is saved.
    painter.end();
    EXPECT_TRUE(sheet.save(zem::testing::picturePathText(std::string("rest_timer_") + name + ".png"), "PNG"));
    clear();
    timer->reset();
  }
}

}  // namespace
}  // namespace zem::domains::training::rest_timer::screen
