// The exercise dialogs painted by the Qt painter into PNG files in the pictures folder for a look,
// in portrait and landscape, light and dark, English, German and Belarusian: history_list,
// history_editor, history_chart, groups, muscles, muscle_map_<mode>; no text is a missing one.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "domains/training/exercises/biomechanics_dialogs.hpp"
#include "domains/training/exercises/history_dialogs.hpp"
#include "domains/training/exercises/muscle_map.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "engine/local_time.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "src/ui/core/interaction_guard.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/engine/qt/qt_runtime.hpp"
#include "tests/support/pictures.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::training::exercises {
namespace {

namespace theme = ui::design::theme;
using dialog_panel::Panel;

Json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return Json::parse(in);
}

// The Qt application comes first, then the shared interface state is reset and the Qt runtime
// installed, and only then are the messages and the muscle reference set up. Each test gets its
// own runtime and leaves the module state cleared.
struct ExercisePictures : ::testing::Test {
  ExercisePictures() {
    test::qtApplication();
    reset();
    graphics = test::installQtRuntime(dir.path().toStdString(), zem::build_paths::resourceDir()).graphics;
    // The zone is fixed so that the dates in the pictures do not change with the machine's own
    // time zone.
    engine::local_time::useFixedZone(60);
    i18n::runtime::instance().configure({.appId = "trainer", .owners = std::vector<std::string>{"common"}, .locale = "en"});
    muscle_map::configure(
        readJson(std::filesystem::path(zem::build_paths::sourceDir()) / "tools/stand_in/reference.json"));
  }
  ~ExercisePictures() override {
    // The host is destroyed while the runtime is still installed, since its components live on
    // that runtime's stage. The runtime itself goes last.
    if (host) host->destroy();
    host.reset();
    muscle_map::unconfigure();
    reset();
    // uninstall hands the runtime back and reset destroys it at once, after which the graphics
    // pointer is no longer valid.
    engine::uninstall().reset();
  }
  // These three modules keep state outside the fixture, so they are cleared both before a test and
  // after it.
  static void reset() {
    ui::core::focus_manager::reset();
    ui::core::interaction_guard::reset();
    ui::core::responsive::reset();
  }
  // Prepares an empty stage for one picture. The old host and root are taken away before the size,
  // locale and palette change, so nothing drawn for the previous look gets into the next picture.
  void frame(double width, double height, const std::string& palette, const std::string& locale) {
    if (host) host->destroy();
    if (root) root->removeSelf();
    auto& stage = engine::runtime().stage();
    stage.setWindowSize(width, height);
    // The responsive state is reset after the window has its new size, so that the metrics read by
    // the next dialog belong to this orientation.
    ui::core::responsive::reset();
    i18n::runtime::instance().setLocale(locale);
    look = theme::get(palette, Json::array({20, 133, 94}), -1);
    stage.backgroundColor = theme::color(*look, "background");
    root = engine::Group::create(&stage.root());
    host = ui::core::screen_host::create(root);
  }
  // Built anew for each drawing, because frame() replaces the root, the theme and the metrics; a
  // context kept from an earlier look would point at the removed root.
  dialog_panel::OverlayContext context() {
    dialog_panel::OverlayContext made;
    made.root = root.get();
    made.theme = look;
    made.metrics = ui::core::responsive::metrics();
    // Components go through the screen host, so destroying the host in the next frame() ends them
    // together with their dialog.
    made.add = features::shell::domain::Add(
        [this](const ui::core::component::ComponentPtr& c, engine::Group* parent, double x, double y) {
          host->add(c, parent, x, y);
        });
    return made;
  }
  // The exercise dialog frame as the list draws it: dimmed backdrop, panel, bold title.
  dialog_panel::FrameMaker dialogFrame() {
    // The close callback is accepted but not used, since a picture needs no way to leave the
    // dialog.
    return [this](const std::string& title, std::function<void()>) {
      const auto m = ui::core::responsive::metrics();
      auto dim = engine::Rect::create(root.get(), m.centerX, m.centerY, m.width, m.height);
      dim->fill = engine::Paint::solid(0, 0, 0, 0.62);
      // The panel keeps a margin of 6 on each side and is at most 680 wide: a metrics width of 360
      // gives 348, while 780 gives 680.
      Panel panel{engine::Group::create(root.get()), std::min(680.0, m.width - 12), m.height - 12};
      panel.group->x = m.centerX;
      panel.group->y = m.centerY;
      // The face sits at 0, 0 because the group itself stands at the panel's centre; left() and
      // top() for the title are measured from there as well.
      auto face = engine::RoundedRect::create(panel.group.get(), 0, 0, panel.width, panel.height, 13);
      face->fill = engine::Paint::solid(theme::color(*look, "surface"));
      dialog_panel::label(context(), *panel.group, title, panel.left() + 16, panel.top() + 24, 16, true, "text");
      return panel;
    };
  }
  void save(const std::string& name) {
    // The texts are checked with EXPECT, so a picture with a missing text is still written and can
    // be looked at.
    for (const auto& text : texts(*root)) EXPECT_NE(text, "NO_TEXT") << name;
    QImage shot = graphics->renderStage(engine::runtime().stage());
    EXPECT_TRUE(shot.save(zem::testing::picturePathText(name + ".png"), "PNG")) << name;
  }
  // Collects the texts depth first through nested groups, so a caption deep inside a component is
  // checked like one directly on the root.
  static std::vector<std::string> texts(const engine::DisplayObject& object) {
    std::vector<std::string> found;
    if (auto text = dynamic_cast<const engine::Text*>(&object)) found.push_back(text->text());
    if (auto group = dynamic_cast<const engine::Group*>(&object))
      for (const auto& child : group->children())
        for (auto& t : texts(*child)) found.push_back(std::move(t));
    return found;
  }
  // Each name gives 3 locales × 2 palettes × 2 orientations = 12 pictures, such as
  // history_list_en_light_portrait. The draw function runs after frame() and has to take a fresh
  // context() each time.
  template <typename Draw>
  void everyLook(const std::string& name, Draw draw) {
    for (const char* locale : {"en", "de", "be"})
      for (const char* palette : {"light", "dark"})
        for (const auto& [orientation, width, height] :
             {std::tuple{"portrait", 360.0, 780.0}, std::tuple{"landscape", 780.0, 360.0}}) {
          frame(width, height, palette, locale);
          draw();
          save(name + "_" + locale + "_" + palette + "_" + orientation);
        }
  }

  // Declared first among the data members, so the temporary folder is removed last.
  QTemporaryDir dir;
  // Not owned: it comes from the installed runtime and is usable only until the destructor
  // uninstalls it.
  engine::qt::QtGraphics* graphics = nullptr;
  theme::ThemePtr look;
  std::shared_ptr<engine::Group> root;
  std::shared_ptr<ui::core::screen_host::ScreenHost> host;
};

// The muscle values reach all five levels of the map: 1 and 0.9 are red, 0.7 orange, 0.5 purple,
// 0.3 blue and 0.15 green.
const Json item = {{"caption", "Barbell back squat"},
                   {"muscles",
                    {{{"index", 34}, {"value", 1}}, {{"index", 36}, {"value", 0.9}}, {{"index", 37}, {"value", 0.7}},
                     {{"index", 39}, {"value", 0.5}}, {{"index", 15}, {"value", 0.3}}, {{"index", 43}, {"value", 0.15}}}},
                   {"group_vector", {0, 0.1, 0.4, 0, 0, 0, 0.3, 1, 0.6, 0.2}}};

// Seven sessions, four days apart, with the first weight rising from 80 to 95 in steps of 2.5.
// Only the first set of a session carries a time, in seconds.
Json history() {
  Json sessions = Json::array();
  for (int i = 0; i < 7; ++i)
    sessions.push_back({{{"rep", 8}, {"weight", 80 + 2.5 * i}, {"count", 3}, {"time", 1709373600 + 86400 * 4 * i}},
                        {{"rep", 6}, {"weight", 85 + 2.5 * i}, {"count", 1}}});
  return {{"sessions", sessions}, {"body_weight", 78.4}, {"can_edit", true}, {"config_rev", 3}};
}

TEST_F(ExercisePictures, HistoryDialogs) {
  const Json shown = history();
  everyLook("history_list", [&] { history_dialogs::progressModal(context(), dialogFrame(), item, shown, {}); });
  // The editor's state is made inside the lambda, so each of the twelve pictures starts from the
  // unedited session.
  everyLook("history_editor", [&] {
    auto state = history_dialogs::editSession(shown, 2);
    history_dialogs::progressEditorModal(context(), dialogFrame(), item, state, {}, {}, {});
  });
  everyLook("history_chart", [&] {
    history_dialogs::progressChartModal(context(), dialogFrame(), item, shown, "tonnage", {});
    // Taps down the middle until one meets the middle point and shows its tooltip.
    const auto m = ui::core::responsive::metrics();
    // With seven evenly spaced sessions the fourth lies on the centre line, but its height depends
    // on the look. The loop therefore tries every 10 units, and each touch is ended at the same
    // point so that it counts as a tap.
    for (double y = m.top + 80; y < m.bottom - 60; y += 10) {
      engine::runtime().touch("began", 1, m.centerX, y);
      engine::runtime().touch("ended", 1, m.centerX, y);
    }
  });
}

TEST_F(ExercisePictures, BiomechanicsDialogs) {
  Json groups = Json::array(), muscles = Json::array(), groupValues = Json::array(), muscleValues = Json::array();
  const Json reference =
      readJson(std::filesystem::path(zem::build_paths::sourceDir()) / "tools/stand_in/reference.json");
  for (const auto& name : reference["MUSCLE_GROUP_TYPES"]) groups.push_back({{"caption", name}});
  for (int i = 0; i < 45; ++i) {
    // groupFor answers from the reference that the fixture's constructor configured, so the
    // muscles are sorted into the groups of the same file that names them.
    muscles.push_back({{"caption", reference["MUSCLES"][i]}, {"group_index", muscle_map::groupFor(i)}});
    muscleValues.push_back(i % 4 == 0 ? 0.5 : 0);
  }
  for (int g = 0; g < 10; ++g) groupValues.push_back(g % 3 == 0 ? 0.7 : 0);
  // The group data has no override and the muscle data has one, so the pictures show both states.
  const Json groupData = {{"effective", groupValues}, {"system", groupValues}, {"groups", groups}, {"has_override", false}};
  const Json muscleData = {{"effective", muscleValues}, {"system", muscleValues}, {"groups", groups},
                           {"muscles", muscles}, {"has_override", true}};
  everyLook("groups", [&] {
    // The draft is a fresh copy for each look, with group 0 changed from 0.7 to 0.35, so the
    // dialog shows a draft that differs from the stored values.
    auto draft = std::make_shared<Json>(groupValues);
    (*draft)[0] = 0.35;
    biomechanics_dialogs::groupsModal(context(), dialogFrame(), item, groupData, draft, true, {});
  });
  everyLook("muscles", [&] {
    auto draft = std::make_shared<Json>(muscleValues);
    biomechanics_dialogs::musclesModal(context(), dialogFrame(), item, muscleData, draft, false, {});
  });
}

TEST_F(ExercisePictures, MuscleMap) {
  using muscle_map::MapMode;
  for (const auto& [name, mode] : {std::pair{"muscles", MapMode::muscles}, std::pair{"groups", MapMode::groups}}) {
    everyLook(std::string("muscle_map_") + name, [&] {
      // A muscle and a group are both selected, so the same state serves either mode.
      muscle_map::State state{item, mode, 36, 7};
      muscle_map::modal(context(), state, [](MapMode) {}, [](MapMode, int) {}, [] {});
    });
  }
}

}  // namespace
}  // namespace zem::domains::training::exercises
