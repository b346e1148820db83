// The reminder dialog, the update dialog in every status and the about page, painted by the Qt
// painter into PNG files in the pictures folder for a look: reminder_<lang>_<palette>_<orientation>,
// update_<status>_<lang>, about_<width>_<palette>.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>

#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/app_update/modal.hpp"
#include "src/features/reminders/modal.hpp"
#include "src/features/system_about/screen.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "src/ui/core/interaction_guard.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tests/engine/qt/qt_runtime.hpp"
#include "tests/support/pictures.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace {

namespace features = zem::features;
namespace theme = zem::ui::design::theme;
using zem::Json;

// Gives each picture the same three steps: frame() prepares the window, theme and host, a feature
// builds itself through dialog() or add(), and save() paints the stage into a file. The order
// matters, since dialog() and add() use the root, look and host that frame() sets.
struct PicturesTest : ::testing::Test {
  PicturesTest() {
    // Asked for before the painter exists, because Qt needs its application object before fonts
    // can be used.
    zem::test::qtApplication();
    reset();
    graphics = zem::test::installQtRuntime(dir.path().toStdString(), zem::build_paths::resourceDir()).graphics;
    zem::i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"trainer", "common"}, .locale = "en"});
  }
  ~PicturesTest() override {
    // A test that never called frame() has no host. Where there is one, it is destroyed while the
    // runtime its components were made on is still installed.
    if (host) host->destroy();
    host.reset();
    reset();
    engine::uninstall().reset();
  }
  // These three keep their state for the whole process, so the fixture clears them before its
  // setup and again at the end.
  static void reset() {
    zem::ui::core::focus_manager::reset();
    zem::ui::core::interaction_guard::reset();
    zem::ui::core::responsive::reset();
  }

  // A fresh drawing on a window of the size, over the palette's background.
  void frame(double width, double height, const std::string& palette, const std::string& locale = "en") {
    // The previous picture's components go first, while the window and metrics they were built for
    // still hold.
    if (host) host->destroy();
    auto& stage = engine::runtime().stage();
    // The size is set before the responsive state is reset, so the metrics that dialog() asks for
    // later belong to the new window.
    stage.setWindowSize(width, height);
    zem::ui::core::responsive::reset();
    zem::i18n::runtime::instance().setLocale(locale);
    look = theme::get(palette, Json::array({20, 133, 94}), -1);
    stage.backgroundColor = theme::color(*look, "background");
    root = engine::Group::create(&stage.root());
    host = zem::ui::core::screen_host::create(root);
  }
  // Reads host when a component is added, not when the callback is made, so the component goes to
  // the host of the current frame.
  features::shell::domain::Add add() {
    return features::shell::domain::Add(
        [this](const zem::ui::core::component::ComponentPtr& c, engine::Group* parent, double x, double y) {
          host->add(c, parent, x, y);
        });
  }
  features::shell::domain::OverlayContext dialog() {
    features::shell::domain::OverlayContext context;
    context.root = root.get();
    context.theme = look;
    context.metrics = zem::ui::core::responsive::metrics();
    context.add = add();
    return context;
  }
  // Paints the whole window. A failed save is reported with the picture's name and does not stop
  // the test, so the remaining pictures are still written.
  void save(const std::string& name) {
    QImage shot = graphics->renderStage(engine::runtime().stage());
    EXPECT_TRUE(shot.save(zem::testing::picturePathText(name + ".png"), "PNG")) << name;
  }

  QTemporaryDir dir;
  engine::qt::QtGraphics* graphics = nullptr;
  theme::ThemePtr look;
  std::shared_ptr<engine::Group> root;
  std::shared_ptr<zem::ui::core::screen_host::ScreenHost> host;
};

// Three languages, two palettes and two orientations make twelve pictures.
TEST_F(PicturesTest, ReminderDialog) {
  for (const char* locale : {"en", "de", "be"}) {
    for (const char* palette : {"light", "dark"}) {
      for (const auto& [orientation, width, height] :
           {std::tuple{"portrait", 360.0, 780.0}, std::tuple{"landscape", 780.0, 360.0}}) {
        frame(width, height, palette, locale);
        auto settings = features::reminders::model::defaults();
        // A period set by hand, so the dialog shows a chosen value beside the defaults of the
        // other kinds.
        settings["training"].periodDays = 14;
        // The callback holds its own copy of the settings, so it does not depend on the local
        // variable of this pass.
        features::reminders::modal::build(dialog(), std::string("training"), {.settings = [settings] { return settings; }});
        save(std::string("reminder_") + locale + "_" + palette + "_" + orientation);
      }
    }
  }
}

TEST_F(PicturesTest, UpdateDialogInEveryStatus) {
  features::app_update::service::Target target{.versionName = "1.0.5", .fileSize = 2460000};
  using features::app_update::controller::Status;
  // Only the fallback and error statuses come with an error code. The others are drawn with the
  // error left empty.
  struct Shown {
    std::string name;
    Status status;
    std::string error;
  };
  const std::vector<Shown> statuses = {
      {"available", Status::available, ""},
      {"downloading", Status::downloading, ""},
      {"preparing", Status::preparing, ""},
      {"verifying", Status::verifying, ""},
      {"fallback", Status::fallback, "patch_hash_mismatch"},
      {"installing", Status::installing, ""},
      {"permission", Status::permission, ""},
      {"error", Status::error, "install_failed:INSTALL_FAILED_UPDATE_INCOMPATIBLE"},
  };
  for (const char* locale : {"en", "de", "be"}) {
    for (const auto& [name, status, error] : statuses) {
      // Language and status vary here while size and palette stay fixed: three languages by eight
      // statuses give 24 pictures.
      frame(360, 780, "light", locale);
      // The numbers fit together: 910200 bytes are 37 percent of the 2460000 of the full file, in
      // line with progress 0.37. The same values go into every status, so the pictures differ by
      // status and error alone.
      features::app_update::controller::State state{
          .status = status, .visible = true, .progress = 0.37, .bytesTransferred = 910200, .error = error};
      state.current = features::app_update::service::CurrentInfo{.versionName = "1.0.4"};
      state.target = target;
      state.downloadSize = 480000;
      state.fallback = features::app_update::service::Artifact{.fileSize = 2460000};
      features::app_update::modal::build(dialog(), state, {.checkOnStartup = [] { return true; }});
      save("update_" + name + "_" + locale);
    }
  }
}

TEST_F(PicturesTest, AboutPage) {
  for (const char* palette : {"light", "dark"}) {
    for (double width : {679.0, 680.0, 360.0}) {
      // The window is kept at 360 or more even if a narrower width joins the list: a page of 300
      // would be drawn in a window of 360.
      frame(std::max(width, 360.0), 780, palette);
      features::system_about::screen::State state;
      state.update.versionName = "1.0.4";
      state.update.readiness = "rc";
      state.reminders = features::reminders::model::defaults();
      // One reminder is switched off and another is reported as not available below, so the page
      // is drawn with the three cases side by side.
      state.reminders["weight"].enabled = false;
      // Asked for with the same state and width that build() gets, since the result is passed on
      // as contentHeight and also places the root.
      const double height = features::system_about::screen::height(state, width);
      const auto screen = engine::runtime().stage().screen();
      root->x = (screen.xMin + screen.xMax) / 2;
      // The page is laid out around its root, so half its height below the top edge brings its top
      // to the top of the screen. A page 600 high gets a root 300 below that edge.
      root->y = screen.yMin + height / 2;
      features::system_about::screen::build(
          {.parent = root.get(), .width = width, .contentHeight = height, .appId = "trainer", .theme = look,
           .root = root.get(), .add = add()},
          state,
          {.baseUrl = "https://zembrik.app", .reminderAvailable = [](const std::string& kind) { return kind != "nutrition"; }});
      save("about_" + std::to_string(int(width)) + "_" + palette);
    }
  }
}

}  // namespace
