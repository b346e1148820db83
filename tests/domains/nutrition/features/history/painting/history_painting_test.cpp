// The history calendar and the captcha dialog drawn by the Qt painter, portrait (360) and
// landscape (780), light and dark, written to history_frames/ in the test's folder for a look,
// and checked for texts the catalogs do not hold in English, German and Belarusian.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <functional>

#include "domains/nutrition/features/history/controller.hpp"
#include "domains/nutrition/features/history/screen.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace zem::domains::nutrition::features::history::testing {
namespace {

using history_state::HistoryState;

HistoryState calendar(const std::string& status) {
  HistoryState state;
  state.status = status;
  state.month = "2026-03";
  state.activeDate = "2026-03-10";
  state.days = Json::array({{{"log_date", "2026-03-02"}}, {{"log_date", "2026-03-09"}}, {{"log_date", "2026-03-12"}}});
  return state;
}

HistoryState withCaptcha(const std::string& status, int options) {
  HistoryState state = calendar("ready");
  history_state::Captcha captcha;
  captcha.status = status;
  if (status == "error") captcha.code = "captcha_wrong_answer";
  Json list = Json::array();
  for (int n = 1; n <= options; ++n) list.push_back({{"label", std::to_string(84 + n)}, {"choice_token", "t"}});
  captcha.data = {{"challenge_id", "c1"}, {"prompt", "38 + 49"}, {"options", list}};
  state.captcha = captcha;
  return state;
}

const std::vector<std::pair<std::string, HistoryState>>& scenarios() {
  static const std::vector<std::pair<std::string, HistoryState>> all{
      {"calendar", calendar("ready")},
      {"calendar_loading", calendar("loading")},
      {"calendar_error", calendar("error")},
      {"captcha_loading", withCaptcha("loading", 0)},
      {"captcha_three", withCaptcha("ready", 3)},
      {"captcha_six", withCaptcha("ready", 6)},
      {"captcha_failed", withCaptcha("error", 0)},
  };
  return all;
}

struct HistoryPaintingTest : ::testing::Test {
  HistoryPaintingTest() {
    zem::test::qtApplication();
    ui::testing::resetProcessState();
    const std::string scratch = (std::filesystem::current_path() / "history_paint_roots").string();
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
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "test";
    options.manifest = {{"id", "trainer"}};
    options.serverBaseUrl = "https://zembrik.example";
    context = core::app_context::create(options);
    service = std::make_shared<service::Service>(*context);
  }
  ~HistoryPaintingTest() override {
    host->destroy();
    host.reset();
    i18n::runtime::instance() = {};
    ui::testing::resetProcessState();
    engine::uninstall().reset();
  }

  // Draws the calendar and, with a captcha, its dialog over a frame of the size.
  void draw(const HistoryState& shown, double width, double height, const ui::design::theme::ThemePtr& theme) {
    host->clear();
    auto state = std::make_shared<HistoryState>(shown);
    auto add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    auto page = engine::Group::create(host->root().get());
    page->x = width / 2;
    page->y = screen::height() / 2 + 8;
    screen::build({.theme = theme, .width = std::min(width, 520.0), .parent = page.get(), .add = add}, *state);
    controller::Options options;
    options.state = state;
    options.service = service;
    options.settings = &core::local_settings::instance();
    options.invalidate = [] {};
    options.text = [](const std::string& key) { return webT(key); };
    options.mobileText = [](const std::string& key) { return mobileT(key); };
    auto history = controller::Controller::create(options);
    today::controller::OverlayContext overlay;
    overlay.theme = theme;
    overlay.metrics.width = width;
    overlay.metrics.height = height;
    overlay.metrics.centerX = width / 2;
    overlay.metrics.centerY = height / 2;
    overlay.root = host->root().get();
    overlay.add = add;
    history->drawCaptcha(overlay);
    history->destroy();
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
  core::app_context::AppContextPtr context;
  std::shared_ptr<service::Service> service;
};

TEST_F(HistoryPaintingTest, FramesForALookWithEveryTextInTheCatalogs) {
  const std::filesystem::path out = std::filesystem::current_path() / "history_frames";
  std::filesystem::create_directories(out);
  for (const char* palette : {"light", "dark"}) {
    auto theme = ui::design::theme::get(palette, nullptr, -1);
    engine::runtime().stage().backgroundColor = ui::design::theme::color(*theme, "background");
    for (const auto& [name, state] : scenarios()) {
      for (const bool landscape : {false, true}) {
        const double width = landscape ? 780 : 360, height = landscape ? 500 : 780;
        for (const char* language : {"de", "be", "en"}) {
          i18n::runtime::instance().setLocale(language);
          draw(state, width, height, theme);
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
}  // namespace zem::domains::nutrition::features::history::testing
