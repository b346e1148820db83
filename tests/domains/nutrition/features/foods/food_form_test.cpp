// The food editor form drawn headless: its height by mode, product code and width, the grid of
// numeric fields, the energy line, what the fields hand the controller, the buttons each mode
// draws with their enabled rule, and the lines of a refused and of a failed save.
#include "tests/domains/nutrition/features/foods/editor_fixture.hpp"

namespace zem::domains::nutrition::features::foods::testing {
namespace {

// Builds the state of an open editor around a draft that is complete on its own, so a test passes
// just the fields it is about. The mode also picks the id: 0 for `create`, which has no record
// yet, and 12 for the others. The flags `dirty`, `saving`, `validationError` and `saveFailed` are
// left at their defaults for the test to set.
FoodsState form(const std::string& mode, Json draft = Json::object()) {
  FoodsState state;
  state.mode = foods_state::Mode::food;
  state.editorMode = foods_state::editorModeFrom(mode);
  Json full = {{"id", mode == "create" ? 0 : 12}, {"revision", 3},        {"name", "Buckwheat"},
               {"protein_g_100", 12.6},            {"fat_g_100", 3.3},     {"carb_g_100", 62},
               {"ethanol_g_100", 0},               {"default_portion_g", 70}};
  // Keys given by the test replace the defaults and new ones are added. No `barcode` is among the
  // defaults, so the code field appears just in tests that pass one, and it then shifts the index
  // of the fields after the name.
  full.update(draft);
  state.draft = full;
  return state;
}

using FoodFormTest = EditorScreenFixture;

// A height is 361 narrow or 241 wide, plus 62 when the draft has a `barcode` key, plus 31 for each
// button: two in create and copy, three in edit. The pair 619 and 620 pins where the wide layout
// starts.
TEST_F(FoodFormTest, TheHeightFollowsTheWidthTheProductCodeAndTheButtons) {
  struct Case {
    const char* what;
    FoodsState state;
    double width, height;
  };
  const std::vector<Case> cases = {
      {"create, narrow: 361 + 2 x 31", form("create"), 360, 423},
      {"create, narrow, a code", form("create", {{"barcode", "4006381333931"}}), 360, 423 + 62},
      {"edit, wide, a code: 241 + 62 + 93", form("edit", {{"barcode", "4006381333931"}}), 780, 396},
      {"copy, wide", form("copy"), 620, 241 + 62},
      {"edit at 619 is narrow", form("edit"), 619, 361 + 93},
      {"an empty code is a code", form("create", {{"barcode", ""}}), 360, 423 + 62},
  };
  for (const auto& c : cases) EXPECT_EQ(drawPage(c.state, c.width), c.height) << c.what;
}

// At 780 a cell is (780 - 36 - 40) / 5 = 140.8 wide, so the centres run 88.4, 239.2 and on in
// steps of 150.8. At 360 a cell is 157 wide, with centres at 96.5 and 263.5, and the code moves
// the three rows down to 210, 272 and 334.
TEST_F(FoodFormTest, NumericFieldsFillFiveColumnsWideAndTwoNarrowBelowTheCode) {
  // Centres from the page's top left: fields are width - 36 wide from 18, 10 apart.
  drawPage(form("create"), 780);
  auto all = fields();
  // The count is asserted, not just expected, because the loop below indexes up to the sixth field
  // and must not run on a shorter list.
  ASSERT_EQ(all.size(), 6u) << "name and five numbers";
  const double wideCell = (780 - 36 - 40) / 5.0;
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(all[1 + k]->width, wideCell);
    EXPECT_NEAR(place(*all[1 + k]).first, 18 + k * (wideCell + 10) + wideCell / 2, 1e-9) << k;
    EXPECT_EQ(place(*all[1 + k]).second, 4 + 144) << k;
  }

  drawPage(form("create", {{"barcode", "96385074"}}), 360);
  all = fields();
  ASSERT_EQ(all.size(), 7u);
  EXPECT_TRUE(all[1]->options().readOnly) << "the code";
  EXPECT_EQ(all[1]->value, "96385074");
  const double narrowCell = (360 - 36 - 10) / 2.0;
  const std::vector<std::pair<double, double>> cells = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};
  for (int k = 0; k < 5; ++k) {
    const auto [column, row] = cells[k];
    EXPECT_NEAR(place(*all[2 + k]).first, 18 + column * (narrowCell + 10) + narrowCell / 2, 1e-9) << k;
    EXPECT_EQ(place(*all[2 + k]).second, 4 + 144 + 62 + 62 * row) << k;
  }
}

// Weights are 4 for protein and carbs, 9 for fat and 7 for ethanol: 10 x 4 + 5 x 9 + 20 x 4 = 165,
// and 12.5 x 4 + 3.3 x 9 = 79.7. The text "x" counts as zero, which leaves 2 x 7 = 14.
TEST_F(FoodFormTest, TheEnergyLineWeighsTheMacrosAndFieldsShowShortNumbers) {
  const std::vector<std::pair<Json, std::string>> cases = {
      {{{"protein_g_100", 10}, {"fat_g_100", 5}, {"carb_g_100", 20}, {"ethanol_g_100", 0}}, "165"},
      {{{"protein_g_100", 12.5}, {"fat_g_100", 3.3}, {"carb_g_100", 0}, {"ethanol_g_100", 0}}, "79.7"},
      {{{"protein_g_100", "x"}, {"fat_g_100", 0}, {"carb_g_100", 0}, {"ethanol_g_100", 2}}, "14"},
  };
  for (const auto& [macros, energy] : cases) {
    drawPage(form("create", macros), 360);
    EXPECT_TRUE(shows("Calories: " + energy)) << macros.dump();
  }
  drawPage(form("edit", {{"protein_g_100", 2.04}}), 360);
  EXPECT_EQ(fields()[1]->value, "2.0");
}

// `shown` prints a text without quotes, so the trailing ".0" in "150.0" and "0.0" is what proves
// that a number arrived. A decimal comma is accepted, and a text that is no number is still
// reported, as zero.
TEST_F(FoodFormTest, TypedNumbersReachTheControllerAsNumbers) {
  drawPage(form("edit"), 360);
  auto all = fields();
  type(*all[0], "Rice");
  type(*all[1], "12,5");
  type(*all[2], "lots");
  type(*all[5], "150");
  // The macro callback names its own key, so one field's dialog can report a value for another
  // macro; the text is parsed the same way.
  all[3]->options().onMacroChange("carb_g_100", Json("61,5"));
  EXPECT_EQ(calls, (std::vector<std::string>{"food:name=Rice", "food:protein_g_100=12.5", "food:fat_g_100=0.0",
                                             "food:default_portion_g=150.0", "food:carb_g_100=61.5"}));
  ASSERT_TRUE(all[1]->options().modal);
  EXPECT_TRUE(all[1]->options().modal->macro) << "a macro opens the dialog of all four";
  // Still the drafted 12.6 after "12,5" was typed: the fixture's callbacks just record, so neither
  // the state nor the drawn page changes.
  EXPECT_EQ(all[1]->options().modal->macroValues["protein_g_100"], 12.6);
  EXPECT_FALSE(all[5]->options().modal->macro);
  EXPECT_EQ(all[5]->options().modal->min, 0.001);
}

// The save buttons need `dirty` and no save in progress, while Cancel needs just the latter. An
// untouched form can therefore be left, but nothing can be pressed during a save.
TEST_F(FoodFormTest, EachModeDrawsItsButtonsEnabledWhileDirtyAndNotSaving) {
  struct Case {
    const char* mode;
    bool dirty, saving;
    std::vector<std::pair<std::string, bool>> buttons;
  };
  const std::vector<Case> cases = {
      {"create", false, false, {{"Save", false}, {"Cancel", true}}},
      {"create", true, false, {{"Save", true}, {"Cancel", true}}},
      {"edit", true, false, {{"Save", true}, {"Save as new", true}, {"Cancel", true}}},
      {"edit", true, true, {{"Save", false}, {"Save as new", false}, {"Cancel", false}}},
      {"copy", true, false, {{"Save as new", true}, {"Cancel", true}}},
  };
  for (const auto& c : cases) {
    auto state = form(c.mode);
    state.dirty = c.dirty;
    state.saving = c.saving;
    drawPage(state, 360);
    EXPECT_EQ(actions(), c.buttons) << c.mode << c.dirty << c.saving;
  }
  auto state = form("edit");
  state.dirty = true;
  drawPage(state, 780);
  for (const auto& b : components<ui::controls::action_button::ActionButton>()) press(*b);
  EXPECT_EQ(calls, (std::vector<std::string>{"save", "save as new", "cancel"}));
  EXPECT_TRUE(shows("Edit food"));
}

// The two lines depend on separate flags, and each state is drawn anew because a flag set after
// `drawPage` does not alter what is already on the page.
TEST_F(FoodFormTest, ARefusedSaveNamesTheRulesAndAFailedOneSaysItFailed) {
  auto state = form("create");
  drawPage(state, 360);
  const std::string rules = mobileT("prototype.foods_invalid"), failed = webT("nutrition.foods.load_error");
  EXPECT_FALSE(shows(rules));
  EXPECT_FALSE(shows(failed));
  state.validationError = true;
  drawPage(state, 360);
  EXPECT_TRUE(shows(rules));
  state.validationError = false;
  state.saveFailed = true;
  drawPage(state, 360);
  EXPECT_TRUE(shows(failed));
  EXPECT_FALSE(shows(rules));
}

}  // namespace
}  // namespace zem::domains::nutrition::features::foods::testing
