// The diary drawn by the Qt painter: every fixture day in portrait (360) and landscape (780), in
// the light and the dark theme, written to diary_frames/ in the test's folder for a look, and
// checked for texts the catalogs do not hold in English, German and Belarusian.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <functional>

#include "engine/headless/headless_runtime.hpp"
#include "domains/nutrition/features/today/barcode_merge_modal.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/domains/nutrition/features/today/diary_screen_fixture.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace zem::domains::nutrition::features::today::testing {
namespace {

struct Scenario {
  std::string name;
  std::function<void(DiaryState&)> setUp;
};

Json chips(int count) {
  const char* names[] = {"Buckwheat", "Rye bread", "Greek yogurt", "Apple", "Cottage cheese", "Tea", "Honey"};
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back({{"name", names[i]}, {"image_url", ""}});
  return list;
}

std::vector<Json> mixedDay() {
  Json ethanol = savedItem("Dry red wine", 150);
  ethanol["ethanol_g_100"] = 10;
  ethanol["carb_g_100"] = 2.6;
  ethanol["protein_g_100"] = ethanol["fat_g_100"] = 0;
  ethanol["effective_kcal_100"] = 80.4;
  return {savedItem("Oat flakes with a rather long name for two lines", 60), savedItem("Chicken breast", 180, true),
          ethanol};
}

const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> all{
      {"empty_welcome", [](DiaryState& s) { fill(s, {}); s.showWelcome = true; }},
      {"saved_cards",
       [](DiaryState& s) {
         fill(s, mixedDay());
         s.displayOpen = true;
         s.showSavedMacros = s.showMacroMass = s.showEthanol = true;
       }},
      {"manual_cards",
       [](DiaryState& s) {
         Json barcode = manualItem("Muesli bar", 45, true);
         barcode["_similarFoods"] = chips(7);
         Json failed = manualItem("", 0);
         failed["_library_save_error"] = "name_required";
         fill(s, {savedItem("Banana", 120), barcode, failed});
       }},
      {"delete_confirm",
       [](DiaryState& s) {
         fill(s, mixedDay());
         s.deleteConfirm = s.payload.day->items[1];
       }},
      {"results", [](DiaryState& s) { fill(s, {savedItem("Banana", 120)}); s.foods = foods(8, "Cottage cheese 5%"); }},
      {"closed", [](DiaryState& s) { fill(s, mixedDay(), "closed"); }},
      {"athlete", [](DiaryState& s) { fill(s, mixedDay()); s.readOnly = true; }},
      {"past_viewed", [](DiaryState& s) { fill(s, mixedDay()); s.historyMode = true; }},
      {"past_edited",
       [](DiaryState& s) {
         fill(s, mixedDay());
         s.historyMode = s.editing = true;
         s.editRemaining = 75;
       }},
      {"many_items",
       [](DiaryState& s) {
         std::vector<Json> items;
         for (int i = 0; i < 7; ++i) items.push_back(savedItem("Food " + std::to_string(i + 1), 100, i % 3 == 0));
         fill(s, items);
         s.actionError = "save_failed";
       }},
      {"error",
       [](DiaryState& s) {
         s.status = "error";
         s.code = "network_error";
       }},
  };
  return all;
}

struct DiaryPaintingTest : ::testing::Test {
  DiaryPaintingTest() {
    zem::test::qtApplication();
    ui::testing::resetProcessState();
    const std::string scratch = (std::filesystem::current_path() / "diary_paint_roots").string();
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
  ~DiaryPaintingTest() override {
    host->destroy();
    host.reset();
    i18n::runtime::instance() = {};
    ui::testing::resetProcessState();
    engine::uninstall().reset();
  }

  // Draws the state `width` wide; answers the content height.
  double draw(DiaryState& state, double width, const ui::design::theme::ThemePtr& theme) {
    host->clear();
    state.viewportHeight = width > 400 ? 360 : 780;
    const double height = screen::height(state, width, state.viewportHeight);
    context.theme = theme;
    context.width = width;
    context.parent = host->root().get();
    context.contentHeight = height;
    context.viewportHeight = state.viewportHeight;
    context.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    context.baseUrl = "https://zembrik.example";
    context.uiImage = [](const std::string& name) {
      for (const char* folder : {"assets/domains/nutrition/images/ui/", "assets/common/images/ui/"}) {
        const std::string path = std::string(folder) + name + ".png";
        if (std::filesystem::exists(std::string(ZEM_RESOURCE_DIR) + "/" + path)) return path;
      }
      return "assets/common/images/ui/" + name + ".png";
    };
    host->root()->x = width / 2;
    host->root()->y = height / 2;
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

  // Draws the merge dialog over a frame of the size; answers what it drew.
  void drawMerge(const diary_state::BarcodeMerge& merge, double width, double height,
                 const ui::design::theme::ThemePtr& theme) {
    host->clear();
    host->root()->x = host->root()->y = 0;
    controller::OverlayContext overlay;
    overlay.theme = theme;
    overlay.metrics.width = width;
    overlay.metrics.height = height;
    overlay.metrics.centerX = width / 2;
    overlay.metrics.centerY = height / 2;
    overlay.root = host->root().get();
    overlay.add = context.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent,
                                       double x, double y) { host->add(component, parent, x, y); };
    barcode_merge_modal::build(overlay, &merge, {});
  }

  engine::qt::QtGraphics* graphics = nullptr;
  std::shared_ptr<ui::core::screen_host::ScreenHost> host;
  controller::DiaryBuildContext context;
};

TEST_F(DiaryPaintingTest, FramesForALook) {
  const std::filesystem::path out = std::filesystem::current_path() / "diary_frames";
  std::filesystem::create_directories(out);
  for (const char* palette : {"light", "dark"}) {
    auto theme = ui::design::theme::get(palette, nullptr, -1);
    engine::runtime().stage().backgroundColor = ui::design::theme::color(*theme, "background");
    for (const auto& scenario : scenarios()) {
      for (const bool landscape : {false, true}) {
        DiaryState state;
        scenario.setUp(state);
        state.isLandscape = landscape;
        const double width = landscape ? 780 : 360;
        const double height = draw(state, width, theme);
        QImage frame = graphics->renderArea(engine::runtime().stage(), {0, 0, width, height});
        const auto file = out / (scenario.name + "_" + (landscape ? "landscape" : "portrait") + "_" + palette + ".png");
        EXPECT_TRUE(frame.save(QString::fromStdString(file.string()), "PNG")) << file;
      }
    }
  }
}

// The merge dialog known, new, saving and failed, and known on a frame 300 high.
std::vector<std::pair<std::string, diary_state::BarcodeMerge>> merges() {
  diary_state::BarcodeMerge known;
  known.item = std::make_shared<Json>(manualItem("Muesli bar with nuts", 45, true));
  known.candidate = {{"id", 4}, {"revision", 2}, {"name", "Granola"}, {"protein_g_100", 12.5}, {"fat_g_100", 4},
                     {"carb_g_100", 60.55}};
  known.known = true;
  auto fresh = known;
  fresh.known = false;
  auto saving = known;
  saving.saving = true;
  auto failed = fresh;
  failed.error = "merge_failed";
  return {{"merge_known", known}, {"merge_new", fresh}, {"merge_saving", saving}, {"merge_failed", failed},
          {"merge_short", known}};
}

TEST_F(DiaryPaintingTest, MergeDialogFramesForALook) {
  const std::filesystem::path out = std::filesystem::current_path() / "diary_frames";
  std::filesystem::create_directories(out);
  for (const char* palette : {"light", "dark"}) {
    auto theme = ui::design::theme::get(palette, nullptr, -1);
    engine::runtime().stage().backgroundColor = ui::design::theme::color(*theme, "background");
    for (const auto& [name, merge] : merges()) {
      for (const bool landscape : {false, true}) {
        const double width = landscape ? 780 : 360;
        const double height = name == "merge_short" ? 300 : landscape ? 360 : 780;
        drawMerge(merge, width, height, theme);
        QImage frame = graphics->renderArea(engine::runtime().stage(), {0, 0, width, height});
        const auto file = out / (name + "_" + (landscape ? "landscape" : "portrait") + "_" + palette + ".png");
        EXPECT_TRUE(frame.save(QString::fromStdString(file.string()), "PNG")) << file;
        for (const char* language : {"de", "be"}) {
          i18n::runtime::instance().setLocale(language);
          drawMerge(merge, width, height, theme);
          for (const auto& text : texts()) {
            EXPECT_EQ(text.find(i18n::runtime::noText), std::string::npos) << language << " " << name;
          }
        }
        i18n::runtime::instance().setLocale("en");
      }
    }
  }
}

TEST_F(DiaryPaintingTest, EveryTextHasACatalogEntry) {
  auto theme = ui::design::theme::get("light", nullptr, -1);
  for (const char* language : {"en", "de", "be"}) {
    i18n::runtime::instance().setLocale(language);
    for (const auto& scenario : scenarios()) {
      for (const bool landscape : {false, true}) {
        DiaryState state;
        scenario.setUp(state);
        state.isLandscape = landscape;
        state.displayOpen = true;
        draw(state, landscape ? 780 : 360, theme);
        for (const auto& text : texts()) {
          EXPECT_EQ(text.find(i18n::runtime::noText), std::string::npos) << language << " " << scenario.name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::features::today::testing
