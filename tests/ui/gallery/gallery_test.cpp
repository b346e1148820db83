#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/gallery/component_gallery.hpp"
#include "src/ui/gallery/form_gallery.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace app_context = zem::core::app_context;
namespace theme = zem::ui::design::theme;

struct GalleryTest : zem::ui::testing::UiFixture {
  GalleryTest() { zem::core::local_settings::instance().configure({.appId = "trainer"}); }
  app_context::AppContextPtr context = app_context::create(
      {.appId = "trainer", .environment = "development", .theme = theme::get("light", nullptr, -1),
       .manifest = {{"display_name", "Zembrik Trainer"}, {"theme", {{"accent", {20, 133, 94}}}}}});
  ~GalleryTest() override { context->destroy(); }

  // Every object under the group of the kind, in drawing order.
  static void collect(const engine::DisplayObject& object, engine::DisplayObject::Kind kind,
                      std::vector<const engine::DisplayObject*>& found) {
    if (object.kind() == kind) found.push_back(&object);
    if (auto group = dynamic_cast<const engine::Group*>(&object))
      for (const auto& child : group->children()) collect(*child, kind, found);
  }
  const engine::Text* text(const engine::Group& root, const std::string& shown) {
    std::vector<const engine::DisplayObject*> texts;
    collect(root, engine::DisplayObject::Kind::text, texts);
    for (auto object : texts)
      if (static_cast<const engine::Text*>(object)->text() == shown) return static_cast<const engine::Text*>(object);
    return nullptr;
  }
  // The content point of a text's anchor.
  static engine::Point at(const engine::Text& text) { return text.localToContent({0, 0}); }
};

TEST_F(GalleryTest, ComponentGalleryShowsEightCellsInOneColumnInPortrait) {
  auto root = zem::ui::gallery::component_gallery::create(*context);
  EXPECT_EQ(root->parent(), context->rootView.get());
  std::vector<double> xs, ys;
  for (const char* shown : {"primary", "secondary", "ghost", "danger", "Regular switch", "disabled", "generic control",
                            "action + icon"}) {
    auto found = text(*root, shown);
    ASSERT_TRUE(found) << shown;
    ys.push_back(at(*found).y);
  }
  for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[i] - ys[i - 1], 44 + 8, 1e-6);
  ASSERT_TRUE(text(*root, "trainer · light"));
  EXPECT_EQ(rt.stage().backgroundColor, theme::color(*context->theme, "background"));
}

TEST_F(GalleryTest, ComponentGalleryColumnsFollowTheAspectRatioInLandscape) {
  struct Case {
    double width, height;
    int columns;
  };
  for (const auto& c : {Case{600, 400, 1}, Case{720, 400, 2}, Case{880, 400, 3}}) {
    rt.stage().setWindowSize(c.width, c.height);
    auto root = zem::ui::gallery::component_gallery::create(*context);
    std::set<long> columnXs;
    for (const char* shown : {"primary", "secondary", "ghost", "danger"}) columnXs.insert(std::lround(at(*text(*root, shown)).x));
    EXPECT_EQ(static_cast<int>(columnXs.size()), std::min(c.columns, 4)) << c.width;
    root->removeSelf();
  }
}

TEST_F(GalleryTest, TheThemeSwitchStoresDarkAndRebuildsEverythingInTheDarkTheme) {
  auto root = zem::ui::gallery::component_gallery::create(*context);
  auto light = text(*root, "Light theme");
  ASSERT_TRUE(light);
  // The switch sits right of its label.
  const auto label = at(*light);
  headless.tap(label.x + 8 + 26, label.y);
  EXPECT_EQ(context->theme->name, "dark");
  EXPECT_EQ(zem::core::local_settings::instance().get("theme"), "dark");
  EXPECT_TRUE(text(*root, "trainer · light"));  // the rebuild waits 1 ms
  headless.advance(2);
  EXPECT_TRUE(text(*root, "trainer · dark"));
  EXPECT_EQ(rt.stage().backgroundColor, theme::color(*context->theme, "background"));
  EXPECT_EQ(context->theme->colors.at("primary"), theme::get("dark", zem::Json{20, 133, 94}, -1)->colors.at("primary"));
}

TEST_F(GalleryTest, FormGalleryStacksItsBlocksAndRebuildsOnResize) {
  auto root = zem::ui::gallery::form_gallery::create(*context);
  for (const char* shown : {"Nutrition UI workshop", "Goal", "Summary", "Measurements", "Breakfast", "1 / 2"})
    EXPECT_TRUE(text(*root, shown)) << shown;
  const double goalY = at(*text(*root, "Goal")).y;
  const double mealY = at(*text(*root, "Add meal")).y;
  EXPECT_GT(mealY, goalY + 184 + 204);  // one column: block 3 under blocks 1 and 2

  rt.stage().setWindowSize(880, 400);
  rt.resized(880, 400);
  headless.advance(5);
  // Three columns: the first row of blocks starts at the same height.
  EXPECT_LT(std::abs(at(*text(*root, "Add meal")).y - at(*text(*root, "Lose weight")).y), 120);
}

TEST(FormGallery, WeightIsANumberAbove20AndBelow500) {
  for (auto [typed, valid] : {std::pair{"20", false}, {"500", false}, {"20.5", true}, {"499", true}, {"", false},
                              {"abc", false}, {"60kg", false}}) {
    EXPECT_EQ(zem::ui::gallery::form_gallery::isValidWeight(typed), valid) << typed;
  }
}

}  // namespace
