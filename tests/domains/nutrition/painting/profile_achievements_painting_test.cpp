// The nutrition achievements card and its dialog drawn by the Qt painter, portrait (360 x 780)
// and landscape (780 x 360), light and dark, written to achievement_frames/ in the test's folder
// for a look, and checked for texts the catalogs do not hold in English, German and Belarusian.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "domains/nutrition/profile_achievements.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tests/domains/nutrition/drawn_tree.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace zem::domains::nutrition::profile_achievements {
namespace {

const Json achievements = Json::parse(R"([
  {"code": "nutrition_stability", "current_rank": 3, "best_rank": 4, "metric_rank": 5, "current_value": 72.5,
   "best_value": 81.25, "period_from": "2026-01-01", "period_to": "2026-03-14"},
  {"code": "nutrition_max_streak", "current_rank": 2, "best_rank": 6, "current_value": 9, "best_value": 21,
   "period_from": "2026-01-01", "period_to": "2026-03-14", "best_started_on": "2026-01-05", "best_ended_on": "2026-01-25"},
  {"disc_key": "achievement_nutrition_closed_days", "rank": 1, "value": 41}
])");

struct AchievementsPaintingTest : ::testing::Test {
  AchievementsPaintingTest() {
    zem::test::qtApplication();
    ui::testing::resetProcessState();
    const std::string scratch = (std::filesystem::current_path() / "achievement_paint_roots").string();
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
  ~AchievementsPaintingTest() override {
    host->destroy();
    host.reset();
    i18n::runtime::instance() = {};
    ui::testing::resetProcessState();
    engine::uninstall().reset();
  }

  features::shell::domain::Add add() {
    return features::shell::domain::Add(
        [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
          host->add(component, parent, x, y);
        });
  }

  // The card on a page of the width, its top 4 below the page's top; answers the drawn height.
  double drawCard(double width, const ui::design::theme::ThemePtr& theme) {
    host->clear();
    profile_screen::State state;
    state.status = "ready";
    state.extensionData = achievements;
    profile_screen::Options options;
    options.theme = theme;
    options.width = width;
    auto page = engine::Group::create(host->root().get());
    page->x = width / 2;
    page->y = 90;
    options.parent = page.get();
    options.add = add();
    build(options, state, -86, extension()->layout(state, width, options));
    return 180;
  }

  void drawDialog(double width, double height, const ui::design::theme::ThemePtr& theme) {
    host->clear();
    profile_screen::ModalOptions modal;
    modal.root = host->root().get();
    modal.theme = theme;
    modal.metrics.width = width;
    modal.metrics.height = height;
    modal.metrics.centerX = width / 2;
    modal.metrics.centerY = height / 2;
    modal.add = add();
    drawModal(modal, normalise(achievements)[0]);
  }

  void expectEveryText(const std::string& what) {
    for (const auto& text : testing::drawnTexts(*host->root())) {
      EXPECT_EQ(text.find(i18n::runtime::noText), std::string::npos) << what << " " << text;
    }
  }

  engine::qt::QtGraphics* graphics = nullptr;
  std::shared_ptr<ui::core::screen_host::ScreenHost> host;
};

TEST_F(AchievementsPaintingTest, FramesForALookWithEveryTextInTheCatalogs) {
  const std::filesystem::path out = std::filesystem::current_path() / "achievement_frames";
  std::filesystem::create_directories(out);
  for (const char* palette : {"light", "dark"}) {
    auto theme = ui::design::theme::get(palette, nullptr, -1);
    engine::runtime().stage().backgroundColor = ui::design::theme::color(*theme, "background");
    for (const bool landscape : {false, true}) {
      const double width = landscape ? 780 : 360, height = landscape ? 360 : 780;
      const std::string suffix = std::string(landscape ? "landscape" : "portrait") + "_" + palette + ".png";
      for (const char* language : {"de", "be", "en"}) {
        i18n::runtime::instance().setLocale(language);
        drawCard(width, theme);
        expectEveryText(std::string(language) + " card");
      }
      QImage card = graphics->renderArea(engine::runtime().stage(), {0, 0, width, 180});
      EXPECT_TRUE(card.save(QString::fromStdString((out / ("card_" + suffix)).string()), "PNG"));
      for (const char* language : {"de", "be", "en"}) {
        i18n::runtime::instance().setLocale(language);
        drawDialog(width, height, theme);
        expectEveryText(std::string(language) + " dialog");
      }
      QImage dialog = graphics->renderArea(engine::runtime().stage(), {0, 0, width, height});
      EXPECT_TRUE(dialog.save(QString::fromStdString((out / ("dialog_" + suffix)).string()), "PNG"));
    }
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::profile_achievements
