// The food image sheet drawn by the Qt painter in portrait (3 columns) and landscape (7 columns),
// light and dark, written to picker_frames/ in the pictures folder for a look, and checked for
// texts the catalogs do not hold in English, German and Belarusian; a sheet drawn again after a
// redraw is kept only while it shows what a new one would.
#include <gtest/gtest.h>

#include "domains/nutrition/features/images/flow.hpp"
#include "domains/nutrition/features/images/picker.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/domains/nutrition/painting_fixture.hpp"

namespace zem::domains::nutrition::features::images::picker {
namespace {

using nutrition::testing::PaintingFixture;

// Own images are plain paths, while recommended ones and types are objects with an image_url. Each
// call builds new data, so a case that erases an own image leaves the other cases alone.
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
    // A handle that was never opened has an empty close function, hence the check. This runs
    // before the base fixture is torn down.
    if (sheet.close) sheet.close();
  }

  void draw(const std::string& locale, double width, double height, const std::string& palette) {
    // The language has to be set before flow::setTexts() fills the options further down, or the
    // sheet would carry the texts of the previous locale.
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
    // The callback does nothing, but its presence counts: a sheet without deleting is a different
    // sheet, as the redraw test shows.
    options.onDelete = [](const std::string&, std::function<void(const Json&)>) {};
    sheet = open(std::move(options));
  }

  Handle sheet;
};

// What the owner hands the sheet on a redraw: the flow's choices as they stand.
Options redrawOptions(const ui::design::theme::ThemePtr& theme) {
  // Texts and the advanced switch keep their defaults here, so each redraw case departs from this
  // base in one thing only.
  Options options;
  options.parent = &engine::runtime().stage().root();
  options.theme = theme;
  options.data = choices();
  options.frame = ui::core::responsive::metricsOf(0, 0, 360, 780);
  options.onDelete = [](const std::string&, std::function<void(const Json&)>) {};
  return options;
}

TEST_F(PickerPaintingTest, ARedrawKeepsTheSheetOnlyWhileItShowsWhatANewOneWould) {
  const auto light = paletteOnStage("light");
  const auto dark = ui::design::theme::get("dark", nullptr, -1);
  // Each entry changes one option that alters what the sheet shows. An option added to the sheet
  // that changes its look needs an entry here too.
  const std::vector<std::pair<std::string, std::function<void(Options&)>>> cases{
      {"nothing changed", [](Options&) {}},
      {"an own image deleted", [](Options& o) { o.data["custom"].erase(0); }},
      {"a landscape frame", [](Options& o) { o.frame = ui::core::responsive::metricsOf(0, 0, 780, 360); }},
      {"the dark theme", [&](Options& o) { o.theme = dark; }},
      {"another language", [](Options& o) { o.uploadText = "Hochladen"; }},
      {"the advanced switch on", [](Options& o) { o.advanced = true; }},
      {"scrolled", [](Options& o) { o.scrollOffset = 30; }},
      {"no deleting", [](Options& o) { o.onDelete = nullptr; }},
  };
  for (const auto& [name, change] : cases) {
    if (sheet.close) sheet.close();
    sheet = open(redrawOptions(light));
    // Remembered before reopen() replaces the handle, to tell below whether the same sheet came
    // back.
    const auto first = sheet.sheet;
    // The view leaves the stage but the sheet is not closed, and that difference decides whether
    // reopen() may use it again.
    sheet.view->removeSelf();  // the whole-screen redraw
    auto options = redrawOptions(light);
    change(options);
    bool selected = false;
    // Set in every case, the unchanged one included: a new selection callback alone must not cost
    // the sheet, yet a kept sheet has to call the new one and not the one it was opened with.
    options.onSelect = [&](const Json&) { selected = true; };
    sheet = reopen(sheet, std::move(options));
    // Kept or new, the view has to be back on the stage after reopen().
    ASSERT_TRUE(sheet.view->parent()) << name;
    EXPECT_EQ(sheet.sheet == first, name == "nothing changed") << name;
    sheet.sheet->options().onSelect({});
    EXPECT_TRUE(selected) << name << ": the new callbacks answer";
  }

  // A kept sheet paints as a new one does.
  sheet.close();
  sheet = open(redrawOptions(light));
  sheet.view->removeSelf();
  sheet = reopen(sheet, redrawOptions(light));
  // The two pictures are compared by content. The kept sheet is closed before the new one opens,
  // so each picture holds a single sheet.
  const QImage kept = graphics->renderArea(engine::runtime().stage(), {0, 0, 360, 780});
  sheet.close();
  sheet = open(redrawOptions(light));
  EXPECT_EQ(kept, graphics->renderArea(engine::runtime().stage(), {0, 0, 360, 780}));

  sheet.close();
  // The handle still points to the sheet after closing, and the options are unchanged, so being
  // closed is the only reason left for a new one.
  const auto closed = sheet.sheet;
  sheet = reopen(sheet, redrawOptions(light));
  EXPECT_NE(sheet.sheet, closed) << "a closed sheet is not drawn again";
}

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
    // Each round closes the sheet of the previous language and opens another, and the check then
    // walks that sheet's view only.
    draw(locale, 360, 780, "light");
    expectEveryTextInTheCatalogs(locale, sheet.view.get());
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::features::images::picker
