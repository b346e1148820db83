// The nutrition chart page drawn by the Qt painter over 30 days, with the setup text, the error
// card and while loading, portrait (360) and landscape (780), light and dark, written whole to
// graph_frames/ in the test's folder for a look, and checked for texts the catalogs do not hold in
// English, German and Belarusian.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <functional>

#include "domains/nutrition/features/graph/screen.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tests/domains/nutrition/features/graph/graph_screen_fixture.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace zem::domains::nutrition::features::graph::testing {
namespace {

GraphState withStatus(const std::string& status) {
  GraphState state = readyState(30);
  state.status = status;
  return state;
}

GraphState setup() {
  GraphState state = readyState(30);
  (*state.data)["energy_readiness"]["ready"] = 0;
  state.visible = {{"calories", true}, {"protein", true}, {"fat", false}};
  return state;
}

const std::vector<std::pair<std::string, GraphState>>& scenarios() {
  static const std::vector<std::pair<std::string, GraphState>> all{
      {"ready", readyState(30)}, {"setup", setup()}, {"error", withStatus("error")}, {"loading", withStatus("loading")},
      {"empty", [] { GraphState s; s.status = "ready"; s.data = Json::object(); return s; }()},
  };
  return all;
}

struct GraphPaintingTest : ::testing::Test {
  GraphPaintingTest() {
    zem::test::qtApplication();
    ui::testing::resetProcessState();
    const std::string scratch = (std::filesystem::current_path() / "graph_paint_roots").string();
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
  ~GraphPaintingTest() override {
    host->destroy();
    host.reset();
    i18n::runtime::instance() = {};
    ui::testing::resetProcessState();
    engine::uninstall().reset();
  }

  // Draws the whole page; answers its height.
  double draw(const GraphState& state, double width, const ui::design::theme::ThemePtr& theme) {
    host->clear();
    const double height = screen::height(state, width);
    auto page = engine::Group::create(host->root().get());
    page->x = width / 2;
    page->y = height / 2;
    screen::BuildContext context;
    context.theme = theme;
    context.width = width;
    context.parent = page.get();
    context.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    context.contentHeight = height;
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

TEST_F(GraphPaintingTest, FramesForALookWithEveryTextInTheCatalogs) {
  const std::filesystem::path out = std::filesystem::current_path() / "graph_frames";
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
}  // namespace zem::domains::nutrition::features::graph::testing
