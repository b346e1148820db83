// The collections screen drawn headless: its number format, the page heights at the layout
// breaks, the cards by subscription, the preview rows and the recipe page's nesting and totals.
#include "domains/nutrition/features/collections/screen.hpp"

#include "domains/nutrition/features/collections/screen_parts.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/data/donut_chart.hpp"
#include "src/ui/primitives/surface.hpp"
#include "tests/domains/nutrition/features/today/diary_screen_fixture.hpp"

namespace zem::domains::nutrition::features::collections::testing {
namespace {

using collections_state::CollectionsState;

// The callbacks given to the page only record what they receive, in the vectors and counters
// below. Drawing again does not empty them, so a test that draws several times clears them itself
// or counts on from before.
struct CollectionsScreenTest : today::testing::ScreenFixture {
  std::vector<std::pair<Json, bool>> subscriptions;
  std::vector<Json> previewed, recipes;
  int backs = 0, retries = 0;
  // Set by drawPage and null until its first call. The pointer does not own the group, and the
  // next drawPage replaces it.
  engine::Group* page = nullptr;

  // Draws the state `width` wide with the page's top left at the stage's origin.
  double drawPage(const CollectionsState& state, double width) {
    // Without this the components of the previous draw would still be found, and the counts of
    // surfaces, cards and charts in tests that draw at two widths would be wrong.
    host->clear();
    const double height = screen::height(state, width);
    auto group = engine::Group::create(host->root().get());
    // A group is placed by its centre, so half the size puts its top left corner at 0, 0. This is
    // why the tests add page->x or page->y to a child's position: it turns an offset from the
    // page's centre into a distance from its edge.
    group->x = width / 2;
    group->y = height / 2;
    page = group.get();
    screen::BuildContext build;
    build.theme = theme;
    build.width = width;
    build.parent = page;
    build.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    build.uiImage = [](const std::string& name) { return "assets/domains/nutrition/images/ui/" + name + ".png"; };
    build.baseUrl = "https://zembrik.example";
    build.onRetry = [this] { ++retries; };
    // The collection is copied into the record, so a test can still look at it after the state it
    // came from is gone.
    build.onPreview = [this](const collections_state::CollectionPtr& c) { previewed.push_back(*c); };
    build.onSubscribe = [this](const collections_state::CollectionPtr& c, bool on) {
      subscriptions.emplace_back(*c, on);
    };
    build.onRecipe = [this](const Json& item) { recipes.push_back(item); };
    build.onBack = [this] {
      ++backs;
      return true;
    };
    screen::build(build, state);
    return height;
  }
  // Taps the middle of the button through the headless input instead of calling its callback, so
  // the button must really be reachable where it is drawn. A null button fails the test here, but
  // the assertion leaves only this method; the test itself goes on to its next line.
  void press(const std::shared_ptr<ui::controls::button::Button>& button) {
    ASSERT_TRUE(button);
    const auto box = button->view->contentBounds();
    headless.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  }
  // Page-top-relative positions of the drawn surfaces (rows and panels).
  std::vector<ui::primitives::surface::Surface*> surfaces() const {
    // The pointers are borrowed from the components and are good until the next draw.
    std::vector<ui::primitives::surface::Surface*> found;
    for (const auto& s : components<ui::primitives::surface::Surface>()) found.push_back(s.get());
    return found;
  }
  // The drawn text's left edge measured from the page's left edge.
  double leftOf(const std::string& shown) const {
    auto* drawn = text(shown);
    // A text that is not drawn answers -1, which no expected position equals, so the comparison
    // fails instead of the test crashing.
    return drawn ? drawn->x + page->x : -1;
  }
};

CollectionsState listOf(const std::vector<Json>& collections) {
  CollectionsState state;
  state.status = LoadStatus::ready;
  // Each entry gets an object of its own, so the same Json listed twice still makes two separate
  // collections.
  for (const auto& c : collections) state.collections.push_back(std::make_shared<Json>(c));
  return state;
}

// Yields a recipe page that is ready and has richTotals on. An empty object is accepted as the
// recipe and stands for one without components.
CollectionsState recipeOf(const Json& recipe) {
  CollectionsState state;
  state.mode = collections_state::Mode::recipe;
  state.recipeName = "Overnight oats";
  state.recipeStatus = LoadStatus::ready;
  state.recipe = recipe;
  state.richTotals = true;
  return state;
}

// Each component has the same round macros, so expected totals can be worked out by hand: 4 x 10 +
// 9 x 5 + 4 x 20 = 165 kcal per 100 g. Passing a nested recipe changes the source code and adds it
// under "recipe".
Json component(const std::string& name, double mass, Json nested = nullptr) {
  Json c = {{"source_code", nested.is_null() ? "food" : "recipe"}, {"name", name}, {"mass_g", mass},
            {"protein_g_100", 10}, {"fat_g_100", 5},   {"carb_g_100", 20},      {"ethanol_g_100", 0},
            {"effective_kcal_100", 165}};
  if (!nested.is_null()) c["recipe"] = nested;
  return c;
}

TEST(CollectionsNumberText, WholeWithinAThousandthElseOneDecimalHalfUpWithoutTrailingZero) {
  // Half up means towards the larger number, also below zero: -1.25 becomes -1.2 and not -1.3,
  // while 7.25 becomes 7.3. 12.96 rounds to 13.0 and loses its zero, and 2.9995 is near enough to
  // 3 to count as whole. Numeric strings are read as numbers; other text and null show as 0.
  const struct {
    Json value;
    const char* shows;
  } cases[] = {{7.25, "7.3"}, {12.96, "13"}, {0.04, "0"},  {2.9995, "3"},  {150, "150"},       {"12.5", "12.5"},
               {"abc", "0"},  {nullptr, "0"}, {-1.25, "-1.2"}, {0.05, "0.1"}, {1234.56, "1234.6"}};
  for (const auto& c : cases) EXPECT_EQ(screen::numberText(c.value), c.shows) << c.value;
}

TEST_F(CollectionsScreenTest, HeightsChangeAtTheLayoutBreaks) {
  const Json one = {{"title", "A"}};
  const CollectionsState three = listOf({one, one, one});
  CollectionsState preview;
  preview.mode = collections_state::Mode::preview;
  // No selected collection and no status are set: the preview's height depends on the number of
  // items and the width, here 130 + 2 x 94 = 318 narrow and 130 + 2 x 76 = 282 wide.
  preview.items = Json::array({{{"name", "a"}}, {{"name", "b"}}});
  // Two top components, a nested one and a negative water row: four counted.
  const Json water = {{"source_code", "water"}, {"mass_g", -20}};
  const CollectionsState recipe = recipeOf({{"items", {component("a", 100), component("b", 50, {{"items", {component("c", 10)}}}), water}}});
  // Each break is tested on both sides, one pixel apart. Three cards take three rows at 619, 24 +
  // 402 = 426, but two rows at 620, 24 + 268 = 292. The recipe page has its break at the same
  // width, where only the totals panel changes, from 430 to 190. An empty list or recipe keeps the
  // room of one row.
  const struct {
    CollectionsState state;
    double width, expected;
    const char* shows;
  } cases[] = {
      {three, 619, 24 + 134 * 3, "one column of cards"},
      {three, 620, 24 + 134 * 2, "two columns"},
      {listOf({}), 360, 24 + 134, "room for one row without collections"},
      {preview, 519, 130 + 2 * 94, "narrow preview rows"},
      {preview, 520, 130 + 2 * 76, "wide preview rows"},
      {recipe, 619, 150 + 74 * 4 + 430 + 28, "every level and the negative water row count; narrow panel"},
      {recipe, 620, 150 + 74 * 4 + 190 + 28, "wide panel"},
      {recipeOf(Json::object()), 360, 150 + 74 + 430 + 28, "room for one row without components"},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(screen::height(c.state, c.width), c.expected) << c.shows;
}

TEST_F(CollectionsScreenTest, CardsShowTheSubscriptionAndAskForItsOpposite) {
  const struct {
    Json subscribed;
    bool on;
  } cases[] = {{0, false}, {false, false}, {"0", false}, {1, true}, {true, true}, {"1", true}};
  for (const auto& c : cases) {
    subscriptions.clear();
    drawPage(listOf({{{"id", 1}, {"title", "Breakfast basics"}, {"subscribed", c.subscribed}, {"item_count", 2}}}),
             360);
    EXPECT_TRUE(shows("Items: 2"));
    // A card's background is an image and not a surface, so it is looked up by the end of its path
    // among all drawn objects.
    engine::Image* card = nullptr;
    for (auto* o : objects()) {
      if (auto* image = dynamic_cast<engine::Image*>(o); image && image->path.ends_with("bg_collect.png")) card = image;
    }
    ASSERT_TRUE(card);
    EXPECT_EQ(card->effect.has_value(), !c.on) << "greyscale unless subscribed: " << c.subscribed;
    // The page of 360 less a margin of 4 on either side.
    EXPECT_DOUBLE_EQ(card->width, 352);
    auto toggle = button(c.on ? "Unsubscribe" : "Subscribe");
    ASSERT_TRUE(toggle) << c.subscribed;
    EXPECT_FALSE(button(c.on ? "Subscribe" : "Unsubscribe"));
    press(toggle);
    ASSERT_EQ(subscriptions.size(), 1u);
    // The callback receives the state asked for, not the present one: a card that is on passes
    // false.
    EXPECT_EQ(subscriptions[0].second, !c.on);
  }
  // The page of the last case is still drawn, so one View press is enough after the loop.
  press(button("View"));
  ASSERT_EQ(previewed.size(), 1u);
  EXPECT_EQ(previewed[0]["title"], "Breakfast basics");
}

TEST_F(CollectionsScreenTest, CardsFillOneColumnOrTwo) {
  const Json c = {{"title", "T"}};
  // At 620 the two columns fill the width exactly: 6 + 300 + 8 + 300 + 6. At 619 both cards start
  // at the same left edge of 4.
  for (const auto& [width, left, second] : {std::tuple{619.0, 4.0, 4.0}, std::tuple{620.0, 6.0, 6 + 300 + 8.0}}) {
    drawPage(listOf({c, c}), width);
    std::vector<double> lefts, tops;
    for (auto* o : objects()) {
      if (auto* image = dynamic_cast<engine::Image*>(o); image && image->path.ends_with("bg_collect.png")) {
        // An image is placed by its centre, relative to the page's centre. At 620 the second card
        // has x 154, so 154 + 310 - 150 gives its left edge, 314.
        lefts.push_back(image->x + page->x - image->width / 2);
        tops.push_back(image->y + page->y - image->height / 2);
      }
    }
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_DOUBLE_EQ(lefts[0], left) << width;
    EXPECT_DOUBLE_EQ(lefts[1], second) << width;
    EXPECT_DOUBLE_EQ(tops[0], 12);
    // In one column the second card comes one row pitch lower, 12 + 134 = 146; in two columns it
    // shares the first one's top.
    EXPECT_DOUBLE_EQ(tops[1], width >= 620 ? 12 : 146);
  }
}

TEST_F(CollectionsScreenTest, TheListDrawsNothingWhileLoadingAndARetryAfterAFailure) {
  CollectionsState state = listOf({{{"title", "A"}}});
  // The state still holds a collection, so an empty page shows that the status alone keeps the
  // cards away.
  state.status = LoadStatus::loading;
  drawPage(state, 360);
  EXPECT_TRUE(page->children().empty());
  state.status = LoadStatus::error;
  drawPage(state, 360);
  EXPECT_TRUE(shows("Could not load collections."));
  press(button("Retry"));
  EXPECT_EQ(retries, 1);
}

TEST_F(CollectionsScreenTest, PreviewRowsNarrowBelow520WithTheRecipeViewButtonOnRecipesOnly) {
  CollectionsState state;
  state.mode = collections_state::Mode::preview;
  state.selected = std::make_shared<Json>(Json{{"title", "Breakfast basics"}, {"description", "Morning food"}});
  state.detailStatus = LoadStatus::ready;
  state.items = Json::array({{{"item_type", "collection"}, {"name", "Rolled oats"}, {"protein_g_100", 13.15}},
                             {{"item_type", "collection_recipe"}, {"name", "Overnight oats"}, {"version_id", 11}}});
  // Row height and pitch change together at 520, and the gap between rows stays 10 in both
  // layouts.
  for (const auto& [width, rowHeight, pitch] : {std::tuple{519.0, 84.0, 94.0}, std::tuple{520.0, 66.0, 76.0}}) {
    drawPage(state, width);
    EXPECT_TRUE(shows("Contents of “Breakfast basics”"));
    EXPECT_TRUE(shows("Morning food"));
    EXPECT_TRUE(shows("Σ Overnight oats"));
    EXPECT_TRUE(shows("13.2"));
    auto rows = surfaces();
    ASSERT_EQ(rows.size(), 2u) << width;
    EXPECT_DOUBLE_EQ(rows[0]->background->height, rowHeight) << width;
    EXPECT_DOUBLE_EQ(rows[1]->view->y - rows[0]->view->y, pitch) << width;
    // The surface's y is its centre, so half the row height is taken off to reach its top. The
    // first row begins at 122 whichever layout is used.
    EXPECT_DOUBLE_EQ(rows[0]->view->y + page->y - rowHeight / 2, 122) << width;
  }
  std::shared_ptr<ui::controls::button::Button> view;
  for (const auto& b : components<ui::controls::button::Button>()) {
    // The view button of a row is told apart by its image, having no caption to search for here.
    if (b->image && b->image->path.ends_with("btn_view.png")) view = b;
  }
  press(view);
  ASSERT_EQ(recipes.size(), 1u);
  // The callback gets the whole item, and its version_id shows that the press came from the
  // recipe's row.
  EXPECT_EQ(recipes[0]["version_id"], 11);
  press(button("‹"));
  EXPECT_EQ(backs, 1);

  // The items are left in the state, so the missing rows come from the status.
  state.detailStatus = LoadStatus::error;
  drawPage(state, 360);
  EXPECT_TRUE(shows("Could not load the collection contents."));
  EXPECT_TRUE(surfaces().empty());
}

TEST_F(CollectionsScreenTest, NestedRecipesAreIndentedByLevelUpTo64AndNegativeWaterIsSkipped) {
  Json deepest = {{"items", {component("L5", 1)}}};
  Json level = deepest;
  // The recipe is built from the inside out: each pass wraps what exists so far, so L4 goes around
  // L5 first and L1 ends up outermost, ready to be put into L0. The names therefore have to run
  // downwards.
  for (const char* name : {"L4", "L3", "L2", "L1"}) level = {{"items", {component(name, 1, level)}}};
  Json recipe = {{"output_mass_g", 250},
                 {"items",
                  {{{"source_code", "water"}, {"mass_g", -20}, {"name", "Water"}},
                   component("L0", 1, level),
                   {{"source_code", "water"}, {"mass_g", 40}}}}};
  drawPage(recipeOf(recipe), 360);
  const struct {
    const char* name;
    double indent;
  } cases[] = {{"Σ L0", 0}, {"Σ L1", 16}, {"Σ L2", 32}, {"Σ L3", 48}, {"Σ L4", 64}, {"L5", 64}};
  // The text begins at 4 + indent + 12. The indent grows by 16 per level and stops at 64, so L5 at
  // level five stands at 64 like L4 and not at 80. The Σ marks components with a recipe of their
  // own, which L5 lacks.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(leftOf(c.name), 4 + c.indent + 12) << c.name;
  auto texts = this->texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Water"), 1) << "only the water row of 40 g is drawn";
  // Six components and the 40 g of water, which takes the name "Water" though it has none in the
  // data.
  EXPECT_EQ(surfaces().size(), 8u) << "seven rows and the totals panel";
  for (const auto& shown : texts) EXPECT_EQ(shown.find("NO_TEXT"), std::string::npos) << shown;
}

TEST(CollectionsTotals, TopLevelComponentsWithAMassAddUpPer100GOfOutput) {
  // The input is 200 + 100 = 300 g. Only the oats have macros: 10 g of protein per 100 g gives 20
  // g, and 165 kcal gives 330. Over 250 g of output that is 8 g of protein per 100 g, and 300 -
  // 250 leaves 50 g of moisture loss. Counting the hidden 1000 g would add another 100 g of
  // protein.
  const Json recipe = {{"output_mass_g", 250},
                       {"items",
                        {component("Oats", 200, {{"items", {component("hidden", 1000)}}}),
                         {{"source_code", "water"}, {"mass_g", 100}},
                         {{"source_code", "water"}, {"mass_g", -20}},
                         component("none", 0)}}};
  const auto totals = screen::parts::totalsOf(recipe);
  EXPECT_DOUBLE_EQ(totals.inputMass, 300) << "the negative water row and the 0 g component add nothing";
  EXPECT_DOUBLE_EQ(totals.protein, 20) << "the nested recipe counts through its own component";
  EXPECT_DOUBLE_EQ(totals.kcal, 330);
  EXPECT_DOUBLE_EQ(totals.per100(totals.protein), 8);
  EXPECT_DOUBLE_EQ(totals.moistureLoss, 50);
  const auto grown = screen::parts::totalsOf({{"output_mass_g", 400}, {"items", {component("a", 300)}}});
  EXPECT_DOUBLE_EQ(grown.moistureLoss, 0) << "an output above the input loses nothing";
  const auto unweighed = screen::parts::totalsOf({{"items", {component("a", 300)}}});
  EXPECT_DOUBLE_EQ(unweighed.per100(unweighed.protein), 0) << "no output mass: 0 per 100 g";
  // A missing output counts as 0, so the whole input appears as loss.
  EXPECT_DOUBLE_EQ(unweighed.moistureLoss, 300);
}

TEST_F(CollectionsScreenTest, TheTotalsPanelShowsTilesAndChartsInEitherLayout) {
  const Json recipe = {{"output_mass_g", 250},
                       {"items", {component("Oats", 200), {{"source_code", "water"}, {"mass_g", 100}}}}};
  for (const auto& [width, panel] : {std::pair{619.0, 430.0}, std::pair{620.0, 190.0}}) {
    drawPage(recipeOf(recipe), width);
    auto all = surfaces();
    // Two rows and the panel. The panel is drawn last, which is what makes back() the right one
    // below.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_DOUBLE_EQ(all.back()->background->height, panel) << width;
    EXPECT_DOUBLE_EQ(all.back()->view->y + page->y - panel / 2, 72 + 2 * 72) << "72 below the last row's top";
    // Protein, fat and carbohydrate per 100 g of output, then input, moisture loss and energy: 330
    // kcal over 250 g gives 132.
    for (const char* shown : {"8", "4", "16", "300", "50", "132"}) EXPECT_TRUE(shows(shown)) << width << " " << shown;
    auto charts = components<ui::data::donut_chart::DonutChart>();
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_DOUBLE_EQ(charts[1]->view->x - charts[0]->view->x, width >= 620 ? 92 : 112);
  }
  CollectionsState loading = recipeOf(recipe);
  loading.recipeStatus = LoadStatus::loading;
  drawPage(loading, 360);
  EXPECT_TRUE(surfaces().empty());
  EXPECT_TRUE(components<ui::data::donut_chart::DonutChart>().empty());
}

}  // namespace
}  // namespace zem::domains::nutrition::features::collections::testing
