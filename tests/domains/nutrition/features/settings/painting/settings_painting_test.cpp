// The settings page drawn by the Qt painter: own settings, strength on training days, trainer
// mode, a save error and the error card, portrait (360) and landscape (780), light and dark,
// written whole to settings_frames/ in the test's folder for a look, and checked for texts the
// catalogs do not hold in English, German and Belarusian.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <functional>

#include "domains/nutrition/features/settings/draft.hpp"
#include "domains/nutrition/features/settings/screen.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace zem::domains::nutrition::features::settings::testing {
namespace {

using controller::State;

State page(Json fields) {
  State state;
  state.status = "ready";
  state.draft = draft::fill(
      Json{{"weight", {{"weight", {{"weight_kg", 81.4}, {"measured_on", "2025-12-30"}}}}},
           {"energy", {{"settings", {{"age_years", 34}, {"height_cm", 182}, {"body_fat_percent", 18}}}}},
           {"targets", {{"profile", {{"calc_mode_code", "auto_energy"}, {"weight_source_date", "2025-12-30"}}}}}},
      "2026-01-01");
  for (auto& [key, value] : fields.items()) state.draft[key] = value;
  controller::recalculateTargets(state.draft, 2450);
  state.baseline = state.draft;
  state.dirty.energy = true;
  return state;
}

const std::vector<std::pair<std::string, State>>& scenarios() {
  static const std::vector<std::pair<std::string, State>> all = [] {
    std::vector<std::pair<std::string, State>> list{
        {"own", page(Json::object())},
        {"training_days", page({{"strength_enabled", true},
                                {"strength_distribution_mode", "training_days"},
                                {"training_week", {1, 0, 1, 0, 1, 0, 0}},
                                {"goal_code", "cut"},
                                {"goal_percent", 15}})},
        {"macros", page({{"calc_mode_code", "macros"}, {"strength_enabled", true}})},
    };
    State trainer = page(Json::object());
    trainer.trainerMode = true;
    list.emplace_back("trainer", trainer);
    State failed = page({{"calc_mode_code", "calorie_budget"}, {"target_kcal", 2200}});
    failed.saveErrorBlock = "targets";
    failed.saveError = webT("nutrition.targets.save_error");
    list.emplace_back("save_error", failed);
    State error;
    error.status = "error";
    list.emplace_back("error", error);
    return list;
  }();
  return all;
}

struct SettingsPaintingTest : ::testing::Test {
  SettingsPaintingTest() {
    zem::test::qtApplication();
    ui::testing::resetProcessState();
    const std::string scratch = (std::filesystem::current_path() / "settings_paint_roots").string();
    engine::Files::Roots roots{scratch + "/documents", scratch + "/caches", scratch + "/tmp", ZEM_RESOURCE_DIR};
    for (const auto& d : {roots.documents, roots.caches, roots.temporary}) std::filesystem::create_directories(d);
    auto g = std::make_unique<engine::qt::QtGraphics>();
    graphics = g.get();
    engine::install(std::make_unique<engine::Runtime>(engine::Services{
        std::make_unique<engine::headless::VirtualClock>(), std::move(g), std::make_unique<engine::headless::ScriptedHttp>(),
        std::make_unique<engine::Files>(roots), std::make_unique<engine::headless::FakeSystem>(),
        std::make_unique<engine::headless::FakeNative>()}));
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"nutrition", "common"}, .locale = "en"});
    host = ui::core::screen_host::create(engine::Group::create(&engine::runtime().stage().root()));
  }
  ~SettingsPaintingTest() override {
    host->destroy();
    host.reset();
    i18n::runtime::instance() = {};
    ui::testing::resetProcessState();
    engine::uninstall().reset();
  }

  double draw(const State& state, double width, const ui::design::theme::ThemePtr& theme) {
    host->clear();
    const double height = screen::height(state, width);
    auto group = engine::Group::create(host->root().get());
    group->x = width / 2;
    group->y = height / 2;
    screen::BuildContext context;
    context.theme = theme;
    context.width = width;
    context.parent = group.get();
    context.contentHeight = height;
    context.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    context.uiImage = [](const std::string& name) {
      const bool common = name == "st_1" || name == "st_2" || name == "st_3";
      return std::string(common ? "assets/common/images/ui/" : "assets/domains/nutrition/images/ui/") + name + ".png";
    };
    screen::build(context, state);
    return height;
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    std::function<void(engine::Group&)> walk = [&](engine::Group& group) {
      for (const auto& child : group.children()) {
        if (auto* text = dynamic_cast<engine::Text*>(child.get())) found.push_back(text->text());
        if (auto* inner = dynamic_cast<engine::Group*>(child.get())) walk(*inner);
      }
    };
    walk(*host->root());
    return found;
  }

  engine::qt::QtGraphics* graphics = nullptr;
  std::shared_ptr<ui::core::screen_host::ScreenHost> host;
};

TEST_F(SettingsPaintingTest, FramesForALookWithEveryTextInTheCatalogs) {
  const std::filesystem::path out = std::filesystem::current_path() / "settings_frames";
  std::filesystem::create_directories(out);
  for (const char* palette : {"light", "dark"}) {
    auto theme = ui::design::theme::get(palette, nullptr, -1);
    engine::runtime().stage().backgroundColor = ui::design::theme::color(*theme, "background");
    for (const auto& [name, state] : scenarios()) {
      for (const bool landscape : {false, true}) {
        const double width = landscape ? 780 : 360;
        double height = 0;
        for (const char* language : {"de", "be", "en"}) {
          i18n::runtime::instance().setLocale(language);
          height = draw(state, width, theme);
          for (const auto& text : texts()) {
            EXPECT_EQ(text.find(i18n::runtime::noText), std::string::npos) << language << " " << name << " " << text;
          }
        }
        QImage frame = graphics->renderArea(engine::runtime().stage(), {0, 0, width, height});
        const auto file = out / (name + "_" + (landscape ? "landscape" : "portrait") + "_" + palette + ".png");
        EXPECT_TRUE(frame.save(QString::fromStdString(file.string()), "PNG")) << file;
      }
    }
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::features::settings::testing
