/*
 * Drives the component and form galleries on a headless stage and checks what a person would see:
 * where texts stand, how many columns there are and which theme is drawn. The galleries share one
 * app context, whose theme the tests read and the theme switch replaces. Objects are found by
 * walking the drawn tree for a shown text, then tapped or measured in content coordinates. Resizes
 * and theme changes rebuild on a timer, so the clock must be advanced before the new tree is read.
 */
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/gallery/component_gallery.hpp"
#include "src/ui/gallery/form_gallery.hpp"
#include "tests/support/lookups.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace app_context = zem::core::app_context;
namespace theme = zem::ui::design::theme;

struct GalleryTest : zem::ui::testing::UiFixture {
  // Member initialisers run before this body, so the context below is created before the settings
  // are configured.
  GalleryTest() { zem::core::local_settings::instance().configure({.appId = "trainer"}); }
  app_context::AppContextPtr context = app_context::create(
      {.appId = "trainer", .environment = "development", .theme = theme::get("light", nullptr, -1),
       .manifest = {{"display_name", "Zembrik Trainer"}, {"theme", {{"accent", {20, 133, 94}}}}}});
  // This body runs before the base fixture is torn down, so the context is destroyed while the
  // stage still stands.
  ~GalleryTest() override { context->destroy(); }

  // Every object under the group of the kind, in drawing order.
  static void collect(const engine::DisplayObject& object, engine::DisplayObject::Kind kind,
                      std::vector<const engine::DisplayObject*>& found) {
    // A group is recorded before its children, and the starting object itself can match too.
    if (object.kind() == kind) found.push_back(&object);
    if (auto group = dynamic_cast<const engine::Group*>(&object))
      for (const auto& child : group->children()) collect(*child, kind, found);
  }
  // The match is exact. When several texts show the same words the first one drawn is returned,
  // and null when there is none.
  const engine::Text* text(const engine::Group& root, const std::string& shown) {
    std::vector<const engine::DisplayObject*> texts;
    collect(root, engine::DisplayObject::Kind::text, texts);
    for (auto object : texts)
      if (static_cast<const engine::Text*>(object)->text() == shown) return static_cast<const engine::Text*>(object);
    return nullptr;
  }
  // The text showing this, or the test fails naming it.
  const engine::Text& textShowing(const engine::Group& root, const std::string& shown) {
    return zem::testing::found(text(root, shown), "text \"" + shown + "\"");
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
  // Equal steps of 52, a 44-unit cell plus a gap of 8, show that the eight cells follow each other
  // in a single column.
  for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[i] - ys[i - 1], 44 + 8, 1e-6);
  ASSERT_TRUE(text(*root, "trainer · light"));
  EXPECT_EQ(rt.stage().backgroundColor, theme::color(*context->theme, "background"));
}

TEST_F(GalleryTest, ComponentGalleryColumnsFollowTheAspectRatioInLandscape) {
  struct Case {
    double width, height;
    int columns;
  };
  // The height stays 400, so the ratios are 1.5, 1.8 and 2.2 for one, two and three columns.
  for (const auto& c : {Case{600, 400, 1}, Case{720, 400, 2}, Case{880, 400, 3}}) {
    rt.stage().setWindowSize(c.width, c.height);
    auto root = zem::ui::gallery::component_gallery::create(*context);
    // Rounding to whole units keeps tiny floating-point differences from counting as extra
    // columns.
    std::set<long> columnXs;
    for (const char* shown : {"primary", "secondary", "ghost", "danger"})
      columnXs.insert(std::lround(at(textShowing(*root, shown)).x));
    EXPECT_EQ(static_cast<int>(columnXs.size()), std::min(c.columns, 4)) << c.width;
    // Removed before the next size, so that galleries do not pile up on the stage.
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
  // The context and the stored setting change during the tap itself; the drawing follows later,
  // inside the same root group.
  EXPECT_EQ(context->theme->name, "dark");
  EXPECT_EQ(zem::core::local_settings::instance().get("theme"), "dark");
  EXPECT_TRUE(text(*root, "trainer · light"));  // the rebuild waits 1 ms
  headless.advance(2);
  EXPECT_TRUE(text(*root, "trainer · dark"));
  EXPECT_EQ(rt.stage().backgroundColor, theme::color(*context->theme, "background"));
  // The dark theme must still carry the accent from the manifest, so it is compared with a dark
  // theme built from that same accent.
  EXPECT_EQ(context->theme->colors.at("primary"), theme::get("dark", zem::Json{20, 133, 94}, -1)->colors.at("primary"));
}

TEST_F(GalleryTest, FormGalleryStacksItsBlocksAndRebuildsOnResize) {
  auto root = zem::ui::gallery::form_gallery::create(*context);
  for (const char* shown : {"Nutrition UI workshop", "Goal", "Summary", "Measurements", "Breakfast", "1 / 2"})
    EXPECT_TRUE(text(*root, shown)) << shown;
  const double goalY = at(textShowing(*root, "Goal")).y;
  const double mealY = at(textShowing(*root, "Add meal")).y;
  EXPECT_GT(mealY, goalY + 184 + 204);  // one column: block 3 under blocks 1 and 2

  // The new size is set and then reported, and the clock runs on so that the rebuild is done
  // before positions are read. In one column the two texts would stand far apart; side by side
  // they differ by less than 120.
  rt.stage().setWindowSize(880, 400);
  rt.resized(880, 400);
  headless.advance(5);
  // Three columns: the first row of blocks starts at the same height.
  EXPECT_LT(std::abs(at(textShowing(*root, "Add meal")).y - at(textShowing(*root, "Lose weight")).y), 120);
}

// Every object of the form gallery's page that a person sees: the drawer (drawn last) and the
// invisible touch areas left out; `scrolled` collects those inside the scroll container.
struct PageObjects {
  std::vector<const engine::DisplayObject*> fixed, scrolled;
  // The first visible container met, or null when the page has none, which the test checks before
  // using it.
  const engine::Container* viewport = nullptr;

  explicit PageObjects(const engine::Group& root) {
    const auto& drawing = static_cast<const engine::Group&>(*root.children().front());
    const auto& page = drawing.children();
    // The bound i + 1 < size leaves out the last child and also holds for an empty page, where
    // size - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < page.size(); ++i) visit(*page[i], 1, false);
  }
  void visit(const engine::DisplayObject& object, double alpha, bool inScroller) {
    // Opacity multiplies down the tree: a child at 0.2 in a group at 0.2 comes to 0.04 and is left
    // out. A hidden group takes its whole subtree with it.
    alpha *= object.alpha;
    if (!object.isVisible || alpha < 0.05) return;
    if (object.kind() == engine::DisplayObject::Kind::container && !viewport) {
      viewport = static_cast<const engine::Container*>(&object);
      // The flag is passed by value, so it reaches the container's descendants but not its later
      // siblings, which stay fixed.
      inScroller = true;
    }
    if (auto group = dynamic_cast<const engine::Group*>(&object)) {
      // Groups are walked but not recorded, so their own bounds do not enter the margins.
      for (const auto& child : group->children()) visit(*child, alpha, inScroller);
      return;
    }
    (inScroller ? scrolled : fixed).push_back(&object);
  }
};

TEST_F(GalleryTest, FormGalleryPageKeepsEvenMarginsBelowTheDrawerHeaderInBothThemesAndOrientations) {
  const double md = context->theme->tokens.spacing.md, drawerHeader = 60;
  for (auto [width, height] : {std::pair{360.0, 780.0}, {880.0, 400.0}}) {
    SCOPED_TRACE(width);
    // The previous orientation ended in the dark theme, while the inner loop expects to begin with
    // light.
    context->theme = theme::get("light", zem::Json{20, 133, 94}, -1);
    rt.stage().setWindowSize(width, height);
    auto root = zem::ui::gallery::form_gallery::create(*context);
    const auto m = zem::ui::core::responsive::metrics();
    for (const char* shown : {"light", "dark"}) {
      SCOPED_TRACE(shown);
      ASSERT_EQ(context->theme->name, shown);
      // Collected again in each round, because the rebuild after the tap replaces the objects
      // these raw pointers refer to.
      PageObjects page(*root);
      ASSERT_TRUE(page.viewport);
      const auto viewport = page.viewport->contentBounds();
      // Each edge starts at the opposite side, so the first object measured replaces both.
      double left = m.right, right = m.left;
      for (auto object : page.fixed) {
        const auto b = object->contentBounds();
        left = std::min(left, b.xMin);
        right = std::max(right, b.xMax);
        EXPECT_GE(b.yMin, m.top + drawerHeader - 1e-6);
        EXPECT_LE(b.yMax, viewport.yMin + 1e-6);
      }
      EXPECT_NEAR(left - m.left, m.right - right, 1e-6);
      EXPECT_NEAR(left - m.left, md, 1);  // outlines reach half a unit out
      // Nothing the scroller clips away at rest except below its bottom.
      for (auto object : page.scrolled) {
        const auto b = object->contentBounds();
        EXPECT_GE(b.xMin, viewport.xMin - 1e-6);
        EXPECT_LE(b.xMax, viewport.xMax + 1e-6);
        EXPECT_GE(b.yMin, viewport.yMin - 1e-6);
      }
      // The titled radio group fills its block: the next block follows its frame after one spacing.
      const auto& goal = *textShowing(*root, "Goal").parent();
      const auto& content = *goal.parent();
      // The search needs no end check, since the group is certainly among its own parent's
      // children.
      std::size_t index = 0;
      while (content.children()[index].get() != &goal) ++index;
      const double frameBottom = goal.children().front()->contentBounds().yMax;
      // With several columns the next block may stand beside this one, so the gap below the frame
      // is measured in portrait alone.
      if (m.orientation == "portrait") {
        EXPECT_NEAR(content.children()[index + 1]->contentBounds().yMin - frameBottom, md, 1e-6);
      }

      if (context->theme->name == "light") {
        const auto label = at(textShowing(*root, "Light theme"));
        // This tap at the end of the light round is what makes the next round dark.
        headless.tap(label.x + 112 + 26, label.y);
        headless.advance(2);
        EXPECT_EQ(rt.stage().backgroundColor, theme::color(*context->theme, "background"));
      }
    }
    root->removeSelf();
  }
}

TEST(FormGallery, WeightIsANumberAbove20AndBelow500) {
  // Both limits are excluded: 20 and 500 fail while 20.5 and 499 pass. The whole text must be a
  // number, so 60kg fails although 60 would be in range.
  for (auto [typed, valid] : {std::pair{"20", false}, {"500", false}, {"20.5", true}, {"499", true}, {"", false},
                              {"abc", false}, {"60kg", false}}) {
    EXPECT_EQ(zem::ui::gallery::form_gallery::isValidWeight(typed), valid) << typed;
  }
}

}  // namespace
