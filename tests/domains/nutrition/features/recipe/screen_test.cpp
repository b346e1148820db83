// The recipe editor drawn headless: its sections' heights at the layout break, where a component's
// card starts, the suggestions, the repeated search row, the totals of the finished dish (and how
// they differ from the collections' recipe page), the output mass's sync button, the buttons of
// each mode and what each component's fields let the user change.
#include "domains/nutrition/features/recipe/screen.hpp"

#include "domains/nutrition/features/collections/screen.hpp"
#include "domains/nutrition/features/collections/screen_parts.hpp"
#include "domains/nutrition/features/recipe/screen_parts.hpp"
#include "tests/domains/nutrition/features/foods/editor_fixture.hpp"

namespace zem::domains::nutrition::features::recipe::testing {
namespace {

using foods::testing::EditorScreenFixture;
using foods::testing::FoodsState;

// Every macro and the energy are zero, so water adds mass to the totals and nothing else. The mass
// defaults to 0, as in the untouched water row of a fresh recipe.
Json water(double mass = 0) {
  return {{"source_code", "water"}, {"name", "Water"},  {"mass_g", mass},     {"protein_g_100", 0},
          {"fat_g_100", 0},         {"carb_g_100", 0}, {"ethanol_g_100", 0}, {"effective_kcal_100", 0}};
}

// The given energy agrees with the macros: 4 x 10 + 9 x 5 + 4 x 20 = 165 kcal per 100 g. A test
// that must tell the given energy from the computed one therefore has to override one of them
// through extra.
Json food(const std::string& name, double mass, Json extra = Json::object()) {
  Json component = {{"source_code", "food"}, {"name", name},       {"mass_g", mass}, {"source_food_id", 3},
                    {"protein_g_100", 10},   {"fat_g_100", 5},     {"carb_g_100", 20}, {"ethanol_g_100", 0},
                    {"effective_kcal_100", 165}};
  // Keys in extra replace the defaults, and a null value stays in the component as a null instead
  // of removing the key.
  component.update(extra);
  return component;
}

// Builds the screen's state without a controller. Only "edit" gets a stored id, the other modes
// get 0. The draft argument is merged last, so it can add or override any top-level key, such as
// version_no or output_mass_g.
FoodsState editor(std::vector<Json> items, const std::string& mode = "create", Json draft = Json::object()) {
  FoodsState state;
  state.mode = foods::foods_state::Mode::recipe;
  state.editorMode = foods::foods_state::editorModeFrom(mode);
  Json full = {{"id", mode == "edit" ? 4 : 0}, {"name", "Pilaf"}, {"items", Json(std::move(items))}};
  full.update(draft);
  state.recipeDraft = full;
  return state;
}

// The second row is a recipe and the others are foods, so one list covers both kinds of label.
Json suggestions(int count) {
  Json rows = Json::array();
  for (int i = 1; i <= count; ++i) {
    rows.push_back({{"item_type", i == 2 ? "recipe" : "food"}, {"id", i}, {"name", "Rice " + std::to_string(i)}});
  }
  return rows;
}

// Water comes first and is not part of count: foods(3) gives four rows, and the first food is
// component 2.
std::vector<Json> foods(int count) {
  std::vector<Json> items = {water()};
  for (int i = 1; i <= count; ++i) items.push_back(food("Food " + std::to_string(i), 100));
  return items;
}

using RecipeScreenTest = EditorScreenFixture;

// The expected heights are sums of sections and gaps, which shows the section that moved when one
// fails. One pixel decides the layout: 619 gives the narrow page of 402, 620 the wide one of 304.
TEST_F(RecipeScreenTest, AFreshRecipeIsHeaderWaterCardAndButtonsAt620Wide) {
  const auto fresh = editor({water()});
  EXPECT_EQ(drawPage(fresh, 619), 4 + 190 + 10 + 130 + 10 + 48 + 10);
  EXPECT_EQ(drawPage(fresh, 620), 4 + 146 + 10 + 76 + 10 + 48 + 10);
  // Save is drawn but disabled, because nothing in this state marks the recipe as dirty.
  EXPECT_EQ(actions(), (std::vector<std::pair<std::string, bool>>{
                           {"Add manually", true}, {"Save", false}, {"Cancel", true}}));
  EXPECT_TRUE(shows("New recipe"));

  // The state is built by hand because editor() would always put a draft into it. Header and
  // buttons remain, and even the water card is missing.
  FoodsState none;
  none.mode = foods::foods_state::Mode::recipe;
  none.editorMode = foods::foods_state::EditorMode::create;
  EXPECT_EQ(drawPage(none, 360), 4 + 190 + 10 + 48 + 10) << "no draft: an empty editor";
}

// Positions count from 1, and each card above moves the offset by its height and gap: 130 + 10
// narrow, 76 + 10 wide.
TEST_F(RecipeScreenTest, ItemOffsetCountsTheSectionsAboveACard) {
  auto state = editor(foods(3));
  struct Case {
    Json index;
    double narrow, wide;
  };
  // Component 3 has two cards above it, so it starts at 204 + 280 = 484 on a narrow page. Null,
  // text that is no number and negative indexes fall back to the first card. An index past the end
  // stops below the last of the four cards, at 764, and the text "2" counts as the number 2.
  const std::vector<Case> cases = {
      {1, 204, 160},         {3, 204 + 2 * 140, 160 + 2 * 86},
      {Json(), 204, 160},    {"x", 204, 160},
      {-2, 204, 160},        {9, 204 + 4 * 140, 160 + 4 * 86},
      {"2", 204 + 140, 160 + 86},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(screen::itemOffset(state, 619, c.index), c.narrow) << c.index.dump();
    EXPECT_EQ(screen::itemOffset(state, 620, c.index), c.wide) << c.index.dump();
  }

  // Seven suggestions are offered but only four are drawn, so the offset has to use the drawn
  // count: 4 x 48 + 16 + 10 = 218.
  state.recipeSuggestions = suggestions(7);
  EXPECT_EQ(screen::itemOffset(state, 360, 1), 204 + 218) << "four of seven shown: 4 x 48 + 16 and the gap";
  const double withSuggestions = drawPage(state, 360);
  std::vector<std::string> shown;
  for (const auto& b : components<ui::controls::button::Button>()) {
    // Suggestion buttons are recognised by their width of 324 on this page. The recipe among them
    // carries the sum sign before its name.
    if (b->width == 360 - 36) shown.push_back(b->label->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Rice 1", "Σ Rice 2", "Rice 3", "Rice 4"}));
  state.recipeSuggestions = Json::array();
  // The drawn page shrinks by the same 218 that itemOffset added, which ties the computed offset
  // to the real layout.
  EXPECT_EQ(withSuggestions - drawPage(state, 360), 218);

  state.recipeSuggestions = suggestions(7);
  drawPage(state, 360);
  for (const auto& b : components<ui::controls::button::Button>()) {
    if (b->label && b->label->text() == "Σ Rice 2") press(*b);
  }
  // The sign belongs to the label only: the call names the plain suggestion.
  EXPECT_EQ(calls, std::vector<std::string>{"add:Rice 2"});
}

// A macro's caption too long for its fifth of a narrow card stands whole on two lines.
TEST_F(RecipeScreenTest, LongCaptionsWrapInsteadOfBeingCut) {
  drawPage(editor(foods(1)), 360);
  for (const char* caption : {"Protein per 100 g", "Carbohydrates per 100 g"}) {
    const auto all = objects();
    // The search goes through the display objects rather than the texts alone, since the wrap
    // width is needed as well as the string.
    auto found = std::find_if(all.begin(), all.end(), [&](engine::DisplayObject* object) {
      auto* text = dynamic_cast<engine::Text*>(object);
      return text && text->text() == caption;
    });
    ASSERT_NE(found, all.end()) << caption;
    EXPECT_GT(static_cast<engine::Text*>(*found)->wrapWidth(), 0) << caption;
  }
  // This covers every text on the page, not just the two captions looked up above.
  for (const auto& text : texts()) EXPECT_EQ(text.find("\xE2\x80\xA6"), std::string::npos) << text;
}

TEST_F(RecipeScreenTest, MoreThanFiveComponentsBesidesWaterRepeatTheSearch) {
  // A search row is recognised by its suggestion callback. The count reads the page drawn last, so
  // it has to be taken before the next drawPage.
  auto searches = [this] {
    int count = 0;
    for (const auto& field : fields()) count += field->options().onSuggestion ? 1 : 0;
    return count;
  };
  for (const double width : {360.0, 780.0}) {
    const double five = drawPage(editor(foods(5)), width);
    EXPECT_EQ(searches(), 1);
    const double six = drawPage(editor(foods(6)), width);
    EXPECT_EQ(searches(), 2);
    // The sixth food adds its own card and the second search row, each with a gap: 130 + 10 + 64 +
    // 10 = 214 narrow, 76 + 10 + 56 + 10 = 152 wide.
    const auto heights = width < 620 ? std::make_pair(130.0, 64.0) : std::make_pair(76.0, 56.0);
    EXPECT_EQ(six - five, heights.first + 10 + heights.second + 10) << width;
  }
}

TEST_F(RecipeScreenTest, TotalsCoverEveryRowAndFallBackToTheMacrosEnergy) {
  struct Case {
    const char* what;
    std::vector<Json> items;
    Json output;  // null: none in the draft
    double input, kcal100, protein100, moisture;
  };
  // Values per 100 g divide by the output, not the input: 165 kcal in 250 g of output is 66. A
  // missing energy is computed, 4 x 10 + 9 x 5 + 4 x 20 + 7 x 10 = 235, while a given 0 is kept as
  // 0. An output of 0 yields 0 instead of a division by zero, and the moisture loss does not go
  // below 0 when the output exceeds the input.
  const std::vector<Case> cases = {
      {"kcal as given, output as the input", {water(100), food("A", 100)}, Json(), 200, 82.5, 5, 0},
      {"no kcal: 4 / 9 / 4 / 7", {food("A", 100, {{"effective_kcal_100", nullptr}, {"ethanol_g_100", 10}})}, Json(),
       100, 235, 10, 0},
      {"kcal 0 counts no energy", {food("A", 100, {{"effective_kcal_100", 0}})}, Json(), 100, 0, 10, 0},
      {"output 0: nothing per 100 g", {water(50), food("A", 100)}, 0, 150, 0, 0, 150},
      {"output above the input", {food("A", 100)}, 250, 100, 66, 4, 0},
      {"output as text", {food("A", 200)}, "100", 200, 330, 20, 100},
  };
  for (const auto& c : cases) {
    Json draft = {{"items", c.items}};
    // A null case leaves the key out of the draft, so the default output, equal to the input, is
    // what gets tested.
    if (!c.output.is_null()) draft["output_mass_g"] = c.output;
    const auto totals = screen::totalsOf(draft);
    EXPECT_EQ(totals.inputMass, c.input) << c.what;
    EXPECT_NEAR(totals.per100(totals.kcal), c.kcal100, 1e-9) << c.what;
    EXPECT_NEAR(totals.per100(totals.protein), c.protein100, 1e-9) << c.what;
    EXPECT_EQ(totals.moistureLoss, c.moisture) << c.what;
  }
  // The food keeps its 165 kcal here, so energy alone is not enough for the totals to be drawn.
  EXPECT_FALSE(screen::totalsOf({{"items", {water(200), food("A", 100, {{"protein_g_100", 0}, {"fat_g_100", 0},
                                                                         {"carb_g_100", 0}})}}})
                   .drawn())
      << "masses without macros";
}

TEST_F(RecipeScreenTest, OneRecipeOnTheEditorAndOnTheCollectionsPage) {
  // Water, a food with its energy, one without, and a row of no mass.
  const Json recipe = {{"items",
                        {water(100), food("A", 200, {{"effective_kcal_100", 150}}),
                         food("B", 100, {{"effective_kcal_100", nullptr}}), food("C", 0)}}};
  // A gives 200 g x 150 / 100 = 300 kcal and B 165 from its macros, so 465 kcal over 400 g is
  // 116.25 per 100 g. C has no mass and changes nothing.
  const auto here = screen::totalsOf(recipe);
  EXPECT_EQ(here.inputMass, 400);
  EXPECT_EQ(here.output, 400) << "output defaults to the input";
  EXPECT_NEAR(here.per100(here.kcal), (300 + 165) / 4.0, 1e-9) << "B's energy from its macros";
  const auto there = collections::screen::parts::totalsOf(recipe);
  EXPECT_EQ(there.inputMass, 400);
  EXPECT_EQ(there.output, 0) << "no output there";
  EXPECT_EQ(there.kcal, 300) << "kcal as given, B's missing ones none";

  // The two formatters differ on purpose-built values: 7.25 is a tie that goes down in one and up
  // in the other, and a trailing ".0" is kept by one and dropped by the other.
  const std::vector<std::tuple<double, std::string, std::string>> numbers = {
      {7.25, "7.2", "7.3"}, {12.96, "13.0", "13"}, {0.04, "0.0", "0"}};
  for (const auto& [value, library, collections] : numbers) {
    EXPECT_EQ(screen::parts::number(value), library) << value;
    EXPECT_EQ(collections::screen::numberText(value), collections) << value;
  }
}

TEST_F(RecipeScreenTest, SyncIsOnlyOfferedWhileTheOutputDiffersFromTheInput) {
  // The button has only a picture, so it is found by its image path. A null result means it was
  // not drawn at all, which differs from being drawn disabled.
  auto syncButton = [this] {
    for (const auto& b : components<ui::controls::button::Button>()) {
      if (b->image && b->image->path.find("btn_exchange") != std::string::npos) return b;
    }
    return std::shared_ptr<ui::controls::button::Button>();
  };
  // The input is 200 g in each case. A difference of 0.0009 still counts as equal and 0.002 does
  // not, so rounding noise does not enable the button. A draft without output takes the input and
  // has nothing to sync, whereas an explicit 0 differs.
  const std::vector<std::pair<Json, bool>> cases = {
      {Json(), false}, {200, false}, {200.0009, false}, {200.002, true}, {150, true}, {0, true}};
  for (const auto& [output, enabled] : cases) {
    Json draft = Json::object();
    if (!output.is_null()) draft["output_mass_g"] = output;
    drawPage(editor({water(100), food("A", 100)}, "create", draft), 360);
    auto sync = syncButton();
    ASSERT_TRUE(sync) << output.dump();
    EXPECT_EQ(sync->enabled, enabled) << output.dump();
  }
  // The page still shows the last case, output 0, whose button is enabled.
  press(*syncButton());
  EXPECT_EQ(calls, std::vector<std::string>{"sync"});
}

TEST_F(RecipeScreenTest, EachModeDrawsItsButtonsAndTitle) {
  struct Case {
    const char* mode;
    bool dirty, saving;
    std::vector<std::pair<std::string, bool>> buttons;
    const char* title;
  };
  // Saving disables both save buttons even for a dirty recipe, but Cancel stays available. A copy
  // offers only "Save as new" and is titled as new although its draft carries version 3.
  const std::vector<Case> cases = {
      {"create", true, false, {{"Save", true}, {"Cancel", true}}, "New recipe"},
      {"edit", true, false, {{"Save", true}, {"Save as new", true}, {"Cancel", true}}, "Recipe, version 3"},
      {"edit", false, false, {{"Save", false}, {"Save as new", false}, {"Cancel", true}}, "Recipe, version 3"},
      {"edit", true, true, {{"Save", false}, {"Save as new", false}, {"Cancel", true}}, "Recipe, version 3"},
      {"copy", true, false, {{"Save as new", true}, {"Cancel", true}}, "New recipe"},
  };
  for (const auto& c : cases) {
    auto state = editor({water()}, c.mode, {{"version_no", 3}});
    state.recipeDirty = c.dirty;
    state.saving = c.saving;
    drawPage(state, 780);
    auto drawn = actions();
    // "Add manually" comes first in every mode, so it is dropped to compare the mode's own
    // buttons.
    drawn.erase(drawn.begin());  // add manually
    EXPECT_EQ(drawn, c.buttons) << c.mode;
    EXPECT_TRUE(shows(c.title)) << c.mode;
  }
  auto state = editor({water()}, "edit");
  drawPage(state, 780);
  EXPECT_TRUE(shows("Recipe, version 1")) << "no version number is the first";
}

TEST_F(RecipeScreenTest, OnlyManualComponentsOpenTheirMacrosAndWaterKeepsItsRow) {
  // This component has no effective_kcal_100, unlike the rows made by water() and food().
  Json manual = {{"source_code", "manual"}, {"name", "Salt"}, {"mass_g", 5}, {"protein_g_100", 0},
                 {"fat_g_100", 0}, {"carb_g_100", 0}, {"ethanol_g_100", 0}};
  drawPage(editor({water(200), food("Rice", 150, {{"image_url", "/img/rice.png"}}), manual}), 360);
  // Name and search, six fields a card, then the output mass.
  auto all = fields();
  ASSERT_EQ(all.size(), 2u + 3 * 6 + 1);
  // Maps a component's position, counted from 1, and a field's place in its card, counted from 0,
  // to the flat list: card(3, 0) is field 2 + 12 + 0 = 14. Field 0 is the name and field 5 the
  // mass.
  auto card = [&](int position, int field) { return all[2 + 6 * (position - 1) + field]; };
  EXPECT_EQ(card(1, 0)->value, "Water");
  std::vector<bool> readOnly;
  for (int position = 1; position <= 3; ++position) {
    for (int field = 0; field < 6; ++field) readOnly.push_back(card(position, field)->options().readOnly);
  }
  EXPECT_EQ(readOnly, (std::vector<bool>{true, true, true, true, true, false,    // water: the mass
                                         true, true, true, true, true, false,    // a food: the mass
                                         false, false, false, false, false, false}));  // manual: all
  // The name field is 218 wide beside a picture and 272 without one.
  EXPECT_EQ(card(2, 0)->width, 360 - 36 - 52 - 54) << "the picture takes its slot";
  EXPECT_EQ(card(1, 0)->width, 360 - 36 - 52);

  // A decimal comma is accepted and reported as 250.5. Each edit names the component's position
  // and the key it changes, so a macro has to arrive with its own key.
  type(*card(1, 5), "250,5");
  type(*card(3, 0), "Sea salt");
  card(3, 2)->options().onMacroChange("fat_g_100", Json(1));
  EXPECT_EQ(calls, (std::vector<std::string>{"item:1:mass_g=250.5", "item:3:name=Sea salt", "item:3:fat_g_100=1.0"}));

  calls.clear();
  // Every delete button on the page is pressed, so a button on the water row would show up as
  // "remove:1".
  for (const auto& b : components<ui::controls::button::Button>()) {
    if (b->image && b->image->path.find("btn_delete") != std::string::npos) press(*b);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"remove:2", "remove:3"})) << "no delete on the water row";
}

// The error flag is set in both states. Only the first has macros to total, and the line is drawn
// as part of those totals.
TEST_F(RecipeScreenTest, TheInvalidDataLineStandsInTheTotalsOnly) {
  const std::string line = webT("nutrition.recipes.invalid_data");
  // A nameless component with a mass makes the recipe invalid.
  auto state = editor({water(), food("", 100)});
  state.recipeError = true;
  drawPage(state, 360);
  EXPECT_TRUE(shows(line));
  auto empty = editor({water(100), food("A", 100, {{"protein_g_100", 0}, {"fat_g_100", 0}, {"carb_g_100", 0}})});
  empty.recipeError = true;
  drawPage(empty, 360);
  EXPECT_FALSE(shows(line)) << "no totals, no line";
}

}  // namespace
}  // namespace zem::domains::nutrition::features::recipe::testing
