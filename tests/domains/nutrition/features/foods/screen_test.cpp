// The food library screen drawn headless: the short number format, the source pill packing,
// the page heights at the layout break and with barcodes, the row actions and the pager.
#include "domains/nutrition/features/foods/screen.hpp"

#include <map>
#include <set>

#include "src/ui/controls/icon_button.hpp"
#include "src/ui/primitives/surface.hpp"
#include "tests/domains/nutrition/features/today/diary_screen_fixture.hpp"

namespace zem::domains::nutrition::features::foods::testing {
namespace {

using foods_state::FoodsState;

// Carries no nutrients and no personal, recipe or collection flags unless extra adds them, so the
// row actions tested below follow from item_type and archived alone.
Json row(const std::string& type, Json extra = Json::object()) {
  Json food = {{"item_type", type}, {"id", 1}, {"name", "Buckwheat"}};
  food.update(extra);
  return food;
}

// Row handlers and the pager write to the same list, in the order of the presses, with the
// handler's name and the JSON it received.
struct FoodsScreenTest : today::testing::ScreenFixture {
  std::vector<std::pair<std::string, Json>> pressed;

  // Clears the host first, so a test may draw several pages in a row and look up just the latest.
  // The returned height is the measured one, which lets tests compare heights without searching
  // the drawn objects. Without rows the page is built whole; with a range the list is limited to
  // that window.
  double drawPage(const FoodsState& state, double width,
                  std::optional<ui::core::scroll_window::Range> rows = std::nullopt) {
    host->clear();
    const double height = screen::height(state, width);
    auto group = engine::Group::create(host->root().get());
    group->x = width / 2;
    group->y = height / 2;
    screen::BuildContext build;
    build.theme = theme;
    build.width = width;
    build.parent = group.get();
    build.contentHeight = height;
    build.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    // The name itself stands for the picture path, so no files are looked up.
    build.uiImage = [](const std::string& name) { return name; };
    build.rows = rows;
    // Just the first entry spells out std::pair and the others take its type, so all five handlers
    // must share one signature. The name is copied into each handler, which outlives the loop
    // variable.
    for (auto [slot, name] : {std::pair{&build.onView, "view"}, {&build.onEdit, "edit"}, {&build.onCopy, "copy"},
                              {&build.onArchiveRow, "archive"}, {&build.onDelete, "delete"}}) {
      *slot = [this, name = std::string(name)](const Json& r) { pressed.emplace_back(name, r); };
    }
    build.onPage = [this](const Json& target) { pressed.emplace_back("page", target); };
    screen::build(build, state);
    return height;
  }
  // What the 30-wide row buttons call, pressed in drawing order.
  std::vector<std::string> rowActions() {
    // Forgets earlier presses, then taps the middle of each matching button. The width of 30 is
    // what tells row buttons from the others, so a change of that size in the screen must be
    // followed here, or the result comes back empty.
    pressed.clear();
    for (const auto& b : components<ui::controls::button::Button>()) {
      if (b->width != 30) continue;
      const auto box = b->view->contentBounds();
      headless.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    }
    std::vector<std::string> names;
    for (const auto& [name, r] : pressed) names.push_back(name);
    return names;
  }
};

TEST(FoodsShortNumber, RoundsAsPrintfWithAPointAndWholeNearWholeNumbers) {
  const std::vector<std::pair<Json, std::string>> cases = {
      {2.04, "2.0"}, {11.9996, "12"}, {7.25, "7.2"}, {0.5, "0.5"},  {2.5, "2.5"},     {1.9995, "2"},
      {100, "100"},  {"12.34", "12.3"}, {"abc", "0"}, {Json(), "0"}, {-0.0004, "0"}, {-3.46, "-3.5"},
  };
  for (const auto& [value, shown] : cases) EXPECT_EQ(screen::shortNumber(value), shown) << value.dump();
}

TEST(FoodsPills, TheWidestCollectionPillThatFitsFillsTheRowAndTheFirstWinsATie) {
  // A pill of the user's own foods or recipes has a null source; that is how it differs from a
  // collection pill.
  auto pill = [](Json id, double width, bool collection) {
    return screen::SourcePill{.id = id, .source = collection ? Json{{"id", id}} : Json(), .pillWidth = width};
  };
  // The own pills take 100 + 110 of 336, and two gaps of 8 leave 110. The pills of 150 and 120 are
  // too wide for that, so the 90 moves up and the other two keep their order on the second row.
  const auto rows = screen::packPills({pill("own_foods", 100, false), pill("own_recipes", 110, false),
                                       pill(1, 150, true), pill(2, 90, true), pill(3, 120, true)},
                                      336);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[0].size(), 3u);
  EXPECT_EQ(rows[0][2].id, 2) << "the widest that fits the 110 left";
  ASSERT_EQ(rows[1].size(), 2u);
  EXPECT_EQ(rows[1][0].id, 1);
  EXPECT_EQ(rows[1][1].id, 3);

  // Here 336 - 200 - 16 leaves exactly 120, so a pill as wide as the space left still fits.
  const auto tie = screen::packPills({pill("own_foods", 100, false), pill("own_recipes", 100, false),
                                      pill(7, 120, true), pill(8, 120, true)},
                                     336);
  EXPECT_EQ(tie[0][2].id, 7) << "the first among equals fills the 120 left";
  EXPECT_EQ(tie[1][0].id, 8);
}

// 620 is the first width with two cards to a line; at 619 the cards stand one below another.
// Heights are compared as differences from the empty page, so the parts above and below the list
// cancel out.
TEST_F(FoodsScreenTest, TheLayoutBreaksAt620AndBarcodeLinesAreTenHigher) {
  FoodsState state;
  const double emptyWide = drawPage(state, 620), emptyNarrow = drawPage(state, 619);
  EXPECT_EQ(emptyWide, 155 + 24 + 84 + 150) << "one action row, one pill row, the rows' part counted as 84";
  EXPECT_GE(emptyNarrow - emptyWide, 13 + 31);

  state.rows = Json::array({row("food"), row("food", {{"barcode", "4006381333931"}}), row("food")});
  // Three lines of 84, 94 and 84 replace the 84 that the empty page already counts, so the page
  // grows by 178.
  EXPECT_EQ(drawPage(state, 619) - emptyNarrow, 84 + 94 + 84 - 84);
  // The first line holds two cards and takes the height of the one with the barcode, the second
  // holds the third card alone: 94 + 84 - 84 = 94.
  EXPECT_EQ(drawPage(state, 620) - emptyWide, 94 + 84 - 84) << "a line is higher when either row has a barcode";
  // A barcode text without digits still reserves the higher line, so the height depends on the
  // field being filled and not on its content.
  state.rows[1]["barcode"] = "no digits";
  EXPECT_EQ(drawPage(state, 620) - emptyWide, 94 + 84 - 84);
}

TEST_F(FoodsScreenTest, EachRowOffersTheActionsItsKindAllows) {
  // The order within a list matters, since it is compared with the order in which the buttons are
  // drawn. An archived row keeps the "archive" button, and the same handler receives the press.
  // Deleting is offered for the archived own food but not for the archived collection food.
  const std::vector<std::pair<Json, std::vector<std::string>>> cases = {
      {row("food"), {"edit", "archive"}},
      {row("food", {{"archived", true}}), {"archive", "delete"}},
      {row("collection"), {"copy", "archive"}},
      {row("collection", {{"archived", true}}), {"archive"}},
      {row("recipe"), {"view", "edit", "archive"}},
      {row("collection_recipe"), {"view", "copy", "archive"}},
  };
  for (const auto& [food, images] : cases) {
    SCOPED_TRACE(food.dump());
    FoodsState state;
    // A single row on the page means that all buttons of width 30 belong to it.
    state.rows = Json::array({food});
    drawPage(state, 360);
    EXPECT_EQ(rowActions(), images);
  }
}

// A name of any length stays above the row's nutrients, in either layout: shrunk first, then cut
// with an ellipsis.
TEST_F(FoodsScreenTest, ALongNameStaysAboveTheNutrientsOfItsCard) {
  // The phrase has 31 bytes, so five rounds give 155 and the resize cuts to 150. It is plain
  // ASCII, so the cut cannot split a character. The exact size matters: below, 150 is what marks
  // this name as the one to be shortened.
  std::string longName;
  while (longName.size() < 150) longName += "Fermented cabbage with carrots ";
  longName.resize(150);
  for (const double width : {360.0, 620.0}) {
    for (const auto& name : {std::string("Квашеная капуста"), longName}) {
      SCOPED_TRACE(std::to_string(width) + " " + name);
      FoodsState state;
      state.rows = Json::array({row("recipe", {{"name", name}, {"recipe", true}})});
      drawPage(state, width);
      const engine::Text* shown = nullptr;
      // The name is found by its "Σ " prefix, because its full text is not known once it has been
      // cut.
      for (auto* object : objects()) {
        if (auto* t = dynamic_cast<engine::Text*>(object); t && t->text().rfind("Σ ", 0) == 0) shown = t;
      }
      ASSERT_TRUE(shown);
      // The label goes through the message lookup, so the test does not depend on the wording of
      // the catalog.
      const engine::Text* protein = text(webT("nutrition.foods.protein_short"));
      ASSERT_TRUE(protein);
      // y grows downwards, so the name's lower edge must not pass the upper edge of the nutrients.
      EXPECT_LE(shown->contentBounds().yMax, protein->contentBounds().yMin);
      const bool cut = name.size() == 150;
      // Sizes are in bytes: "Σ " takes 3, so a whole name has exactly its size plus 3. The
      // Cyrillic name has 31 bytes and is shown as 34, which is not less than 34, so it counts as
      // whole.
      EXPECT_EQ(shown->text().size() < name.size() + 3, cut);  // "Σ " and the name, whole or cut with "…"
      if (cut) {
        // The ellipsis is one character but three bytes in UTF-8.
        EXPECT_EQ(shown->text().substr(shown->text().size() - 3), "…");
      }
    }
  }
}

TEST_F(FoodsScreenTest, AWindowBuildsTheRowLinesThatReachIntoItAndTheWholePageStaysMeasured) {
  FoodsState state;
  state.rows = Json::array();
  // Every fourth row has a barcode, so 7 of the 30 lines are 94 high and the others 84. A position
  // worked out from one fixed line height would therefore drift and be caught.
  for (int i = 1; i <= 30; ++i) {
    state.rows.push_back(row("food", {{"id", i}, {"name", "Food " + std::to_string(i)}}));
    if (i % 4 == 0) state.rows.back()["barcode"] = "4006381333931";
  }
  // Each row's card as content y from the top, from the page built whole.
  auto cards = [this] {
    // Keyed by the name, which is unique here because it contains the row number.
    std::map<std::string, double> tops;
    for (auto* object : objects()) {
      auto* text = dynamic_cast<engine::Text*>(object);
      if (text && text->text().starts_with("Food ")) tops[text->text()] = text->contentBounds().yMin;
    }
    return tops;
  };
  // The page drawn without a window is the reference for the count, the positions and the height.
  const double height = drawPage(state, 360);
  const auto whole = cards();
  ASSERT_EQ(whole.size(), 30u);
  // The first window begins above the page, and the last two overlap by 100, so rows in the
  // overlap must be built in both.
  for (const auto& window : {ui::core::scroll_window::Range{-200, 800}, {1200, 2200}, {2100, 3100}}) {
    SCOPED_TRACE(std::to_string(window.top));
    EXPECT_EQ(drawPage(state, 360, window), height);
    std::set<std::string> expected;
    for (const auto& [name, top] : whole) {
      // A name stands 3 below its card's top; a card is 78 high, 88 with a barcode.
      if (window.reaches(top - 3, top - 3 + 78)) expected.insert(name);
    }
    const auto built = cards();
    std::set<std::string> names;
    for (const auto& [name, top] : built) {
      names.insert(name);
      // Compared exactly, without a tolerance: leaving out the lines above the window must not
      // shift the ones that are built.
      EXPECT_EQ(top, whole.at(name)) << name << " stands where the whole page has it";
    }
    EXPECT_EQ(names, expected);
    // A window is 1000 high and a line at least 84, so about 13 lines reach into it; fewer than 20
    // shows that the rest was skipped.
    EXPECT_LT(names.size(), 20u);
    EXPECT_EQ(components<ui::controls::icon_button::IconButton>().size(), 4u) << "the pager is always built";
  }
}

TEST_F(FoodsScreenTest, PagerButtonsAreEnabledByTheirTargets) {
  struct Case {
    Json meta;
    std::vector<bool> enabled;  // first, previous, next, last
  };
  // On a single page nothing can be pressed; on the last page just the way back is open. The null
  // entry stands for a list whose paging data has not arrived.
  const std::vector<Case> cases = {
      {{{"page", 1}, {"page_count", 1}}, {false, false, false, false}},
      {{{"page", 3}, {"page_count", 5}}, {true, true, true, true}},
      {{{"page", 5}, {"page_count", 5}}, {true, true, false, false}},
      {Json(), {false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meta.dump());
    FoodsState state;
    state.rows = Json::array({row("food")});
    // A null case leaves the state's meta as constructed instead of assigning null to it.
    if (!c.meta.is_null()) state.meta = c.meta;
    drawPage(state, 360);
    const auto buttons = components<ui::controls::icon_button::IconButton>();
    // Stops here if the count differs, since the loop below indexes four buttons.
    ASSERT_EQ(buttons.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(buttons[i]->enabled, c.enabled[i]) << i;
  }
  FoodsState none;
  none.loading = true;
  drawPage(none, 360);
  EXPECT_TRUE(components<ui::controls::icon_button::IconButton>().empty()) << "no rows, no pager";
}

}  // namespace
}  // namespace zem::domains::nutrition::features::foods::testing
