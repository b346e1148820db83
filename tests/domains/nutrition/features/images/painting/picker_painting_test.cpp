// The food image sheet drawn by the Qt painter in portrait (3 columns) and landscape (7 columns),
// light and dark, written to picker_frames/ in the test's folder for a look, and checked for
// texts the catalogs do not hold in English, German and Belarusian.
#include <gtest/gtest.h>

#include "domains/nutrition/features/images/flow.hpp"
#include "domains/nutrition/features/images/picker.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/domains/nutrition/painting_fixture.hpp"

namespace zem::domains::nutrition::features::images::picker {
namespace {

using nutrition::testing::PaintingFixture;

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

struct PickerPaintingTest : PaintingFixture {
  PickerPaintingTest() : PaintingFixture("picker") {}
  ~PickerPaintingTest() override {
    if (sheet.close) sheet.close();
  }

  void draw(const std::string& locale, double width, double height, const std::string& palette) {
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"nutrition", "common"}, .locale = locale});
    if (sheet.close) sheet.close();
    const auto theme = paletteOnStage(palette.c_str());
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

  Handle sheet;
};

TEST_F(PickerPaintingTest, FramesForALook) {
  for (const char* palette : {"light", "dark"}) {
    for (const bool landscape : {false, true}) {
      const double width = landscape ? 780 : 360, height = landscape ? 360 : 780;
      draw("en", width, height, palette);
      EXPECT_EQ(sheet.sheet->frame.columns, landscape ? 7 : 3);
      saveFrame("picker_frames", std::string(landscape ? "landscape_" : "portrait_") + palette + ".png", width, height);
    }
  }
}

TEST_F(PickerPaintingTest, EveryTextComesFromTheCatalogs) {
  for (const char* locale : {"en", "de", "be"}) {
    draw(locale, 360, 780, "light");
    expectEveryTextInTheCatalogs(locale, sheet.view.get());
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::features::images::picker
