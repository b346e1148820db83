// The food image sheet drawn by the Qt painter in portrait (3 columns) and landscape (7 columns),
// light and dark, written to picker_frames/ in the test's folder for a look, and checked for
// texts the catalogs do not hold in English, German and Belarusian.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <functional>

#include "domains/nutrition/features/images/flow.hpp"
#include "domains/nutrition/features/images/picker.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_graphics.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace zem::domains::nutrition::features::images::picker {
namespace {

Json choices() {
  Json data = {{"custom", Json::array()}, {"recommended", Json::array()}, {"types", Json::array()},
               {"collections", {{{"title", "Fruit"}, {"images", {"f1.png", "f2.png"}}}}}};
  for (int i = 0; i < 4; ++i) data["custom"].push_back("media/nutrition/own" + std::to_string(i) + ".png");
  data["recommended"].push_back({{"token", "rec_apple"}, {"image_url", "images/nutrition_icons/types/apple.png"}});
  for (const char* code : {"apple", "bread", "drink", "meat", "vegetable"}) {
    data["types"].push_back({{"code", code}, {"image_url", std::string("images/nutrition_icons/types/") + code + ".png"}});
  }
  return data;
}

struct PickerPaintingTest : ::testing::Test {
  PickerPaintingTest() {
    zem::test::qtApplication();
    ui::testing::resetProcessState();
    const std::string scratch = (std::filesystem::current_path() / "picker_paint_roots").string();
    engine::Files::Roots roots{scratch + "/documents", scratch + "/caches", scratch + "/tmp", ZEM_RESOURCE_DIR};
    for (const auto& d : {roots.documents, roots.caches, roots.temporary}) std::filesystem::create_directories(d);
    auto g = std::make_unique<engine::qt::QtGraphics>();
    graphics = g.get();
    engine::install(std::make_unique<engine::Runtime>(engine::Services{
        std::make_unique<engine::headless::VirtualClock>(), std::move(g), std::make_unique<engine::headless::ScriptedHttp>(),
        std::make_unique<engine::Files>(roots), std::make_unique<engine::headless::FakeSystem>(),
        std::make_unique<engine::headless::FakeNative>()}));
  }
  ~PickerPaintingTest() override {
    if (sheet.close) sheet.close();
    i18n::runtime::instance() = {};
    ui::testing::resetProcessState();
    engine::uninstall().reset();
  }

  void draw(const std::string& locale, double width, double height, const std::string& palette) {
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"nutrition", "common"}, .locale = locale});
    if (sheet.close) sheet.close();
    auto theme = ui::design::theme::get(palette, nullptr, -1);
    engine::runtime().stage().backgroundColor = ui::design::theme::color(*theme, "background");
    Options options;
    options.parent = &engine::runtime().stage().root();
    options.theme = theme;
    options.data = choices();
    options.advanced = true;
    options.frame = ui::core::responsive::metricsOf(0, 0, width, height);
    flow::setTexts(options);
    options.onDelete = [](const std::string&, std::function<void(const Json&)>) {};
    sheet = open(std::move(options));
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    std::function<void(engine::Group&)> walk = [&](engine::Group& group) {
      for (const auto& child : group.children()) {
        if (auto* text = dynamic_cast<engine::Text*>(child.get())) found.push_back(text->text());
        if (auto* inner = dynamic_cast<engine::Group*>(child.get())) walk(*inner);
      }
    };
    walk(*sheet.view);
    return found;
  }

  engine::qt::QtGraphics* graphics = nullptr;
  Handle sheet;
};

TEST_F(PickerPaintingTest, FramesForALook) {
  const std::filesystem::path out = std::filesystem::current_path() / "picker_frames";
  std::filesystem::create_directories(out);
  for (const char* palette : {"light", "dark"}) {
    for (const bool landscape : {false, true}) {
      const double width = landscape ? 780 : 360, height = landscape ? 360 : 780;
      draw("en", width, height, palette);
      EXPECT_EQ(sheet.sheet->frame.columns, landscape ? 7 : 3);
      QImage frame = graphics->renderArea(engine::runtime().stage(), {0, 0, width, height});
      const auto file = out / (std::string(landscape ? "landscape_" : "portrait_") + palette + ".png");
      EXPECT_TRUE(frame.save(QString::fromStdString(file.string()), "PNG")) << file;
    }
  }
}

TEST_F(PickerPaintingTest, EveryTextComesFromTheCatalogs) {
  for (const char* locale : {"en", "de", "be"}) {
    draw(locale, 360, 780, "light");
    for (const auto& text : texts()) EXPECT_EQ(text.find("NO_TEXT"), std::string::npos) << locale << ": " << text;
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::features::images::picker
