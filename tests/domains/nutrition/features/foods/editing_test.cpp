// The foods controller's editing half: the food editor's changed state and save kinds, the
// recipe editor's opening, output mass rule, components, validity and save, the component
// search, and the draft file that reopens only for the user who wrote it.
#include "domains/nutrition/features/foods/controller.hpp"
#include "domains/nutrition/features/recipe/draft.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tests/domains/nutrition/features/foods/foods_fixture.hpp"

namespace zem::domains::nutrition::features::foods::testing {
namespace {

using EditingTest = FoodsFixture;

// A recipe draft must be open, since it is dereferenced without a check. The reference points into
// the draft, so it is fetched anew for each use rather than kept across calls that may replace the
// draft or its items.
Json& draftItems(controller::Controller& c) { return (*c.state.recipeDraft)["items"]; }

TEST_F(EditingTest, TheFoodEditorIsDirtyByItsSignatureAndOpensDirtyForABarcodeOrACopy) {
  ready({foodRow(1, "Olive oil")});
  library->ui.edit(library->state.rows[0]);
  EXPECT_EQ(library->state.mode, foods_state::Mode::food);
  EXPECT_FALSE(library->state.dirty);
  library->ui.changeFood("fat_g_100", 99);
  EXPECT_TRUE(library->state.dirty);
  // The row's own fat value. The changed state comes from comparing the draft with how it was
  // opened, not from counting edits.
  library->ui.changeFood("fat_g_100", 3.3);
  EXPECT_FALSE(library->state.dirty) << "changed and back is clean";
  library->ui.cancel();
  EXPECT_EQ(library->state.mode, foods_state::Mode::list);

  // Opens a food with nothing but a barcode. It counts as changed from the start, as does the copy
  // below, which replaces this draft without asking.
  library->openBarcodeFood(std::nullopt, "4006381333931");
  EXPECT_TRUE(library->state.dirty);
  EXPECT_EQ((*library->state.draft)["barcode"], "4006381333931");
  library->ui.copy(foodRow(9, "Staple oats", {{"item_type", "collection"}, {"barcode", "123"}}));
  EXPECT_TRUE(library->state.dirty);
  EXPECT_EQ(library->state.editorMode, foods_state::EditorMode::copy);
  EXPECT_EQ(sent(), 1u) << "opening sends nothing";
}

// One way to open the editor and save: open and asNew say how, id and revision are what the
// request must carry, and barcode tells whether the food sent has one.
struct SaveCase {
  const char* what;
  std::function<void(controller::Controller&)> open;
  bool asNew;
  Json id, revision;
  bool barcode;
};

TEST_F(EditingTest, SaveKindsSendTheirIdsAndAFailureKeepsTheEditorOpen) {
  // Only a plain edit sends the food's id and revision. Everything saved as new goes out with 0
  // and 0 and loses the barcode. A food opened by barcode also has id 0, although its row has id
  // 5, but keeps the barcode.
  const std::vector<SaveCase> cases = {
      {"edit", [](auto& c) { c.ui.edit(foodRow(12, "Olive oil", {{"barcode", "77"}})); }, false, 12, 3, true},
      {"edit as new", [](auto& c) { c.ui.edit(foodRow(12, "Olive oil", {{"barcode", "77"}})); }, true, 0, 0, false},
      {"barcode", [](auto& c) { c.openBarcodeFood(foodRow(5, "Scanned"), "77"); }, false, 0, 0, true},
      {"copy as new", [](auto& c) { c.ui.copy(foodRow(8, "Oats", {{"item_type", "collection"}, {"barcode", "77"}})); },
       true, 0, 0, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    row.open(*library);
    library->ui.saveFood(row.asNew);
    library->ui.saveFood(row.asNew);
    const Json body = lastBody();
    EXPECT_EQ(body["action"], "save");
    EXPECT_EQ(body["id"], row.id);
    EXPECT_EQ(body["revision"], row.revision);
    EXPECT_EQ(body["food"].contains("barcode"), row.barcode);
    // Counted after the save was sent, so the one request added below is the list's reload.
    const std::size_t before = sent();
    (*scroll)["foods"] = 120;
    answerLast({{"ok", true}});
    EXPECT_EQ(library->state.mode, foods_state::Mode::list);
    EXPECT_EQ((*scroll)["foods"], 0) << "the list opens at its top";
    EXPECT_EQ(sent(), before + 1) << "a save reloads the list";
    // Ends the reload, so the next case starts from a list that is not busy.
    answerLast(listReply({}));
  }

  library->ui.addFood();
  // A name made of blanks counts as empty. The error goes away as soon as a real name is typed,
  // before the next save.
  library->ui.changeFood("name", "   ");
  library->ui.saveFood(false);
  EXPECT_TRUE(library->state.validationError);
  library->ui.changeFood("name", "Tahini");
  EXPECT_FALSE(library->state.validationError);
  library->ui.saveFood(false);
  answerLast({{"ok", false}, {"code", "invalid"}}, 400);
  EXPECT_TRUE(library->state.validationError);
  library->ui.saveFood(false);
  // The server's code is shortened to "conflict" in the state. The editor stays open with the
  // draft, so nothing typed is lost.
  answerLast({{"ok", false}, {"code", "nutrition_revision_conflict"}}, 409);
  EXPECT_EQ(library->state.mode, foods_state::Mode::food);
  EXPECT_EQ(library->state.error, "conflict");
  library->ui.cancel();
  EXPECT_EQ(library->state.error, "conflict") << "the list shows it until the next load starts";
}

TEST_F(EditingTest, ANewRecipeHasWaterFirstIsCleanAndWritesNoFileUntilItsFirstChange) {
  library->ui.addRecipe();
  ASSERT_EQ(library->state.mode, foods_state::Mode::recipe);
  ASSERT_EQ(draftItems(*library).size(), 1u);
  EXPECT_EQ(draftItems(*library)[0]["source_code"], "water");
  EXPECT_EQ(draftItems(*library)[0]["name"], webT("nutrition.recipes.water"));
  EXPECT_FALSE(library->state.recipeDirty);
  EXPECT_FALSE(recipe::draft::load("active"));

  // A portion given is used as the mass, a missing one becomes 100, and an explicit 0 stays 0
  // rather than turning into 100. Water starts at 0 g, so the output runs 150, 250, 250.
  const std::vector<std::pair<Json, Json>> portions = {{150, 150}, {Json(), 100}, {0, 0}};
  double output = 0;
  for (const auto& [portion, mass] : portions) {
    Json row = foodRow(3, "Buckwheat");
    if (!portion.is_null()) row["default_portion_g"] = portion;
    library->ui.recipeAdd(row);
    EXPECT_EQ(draftItems(*library).back()["mass_g"], mass);
    EXPECT_EQ(draftItems(*library).back()["source_food_id"], 3);
    output += mass.get<double>();
    EXPECT_EQ((*library->state.recipeDraft)["output_mass_g"], output) << "a new recipe follows the masses";
  }
  // Positions count from 1 with the water first, so the third food added is number 4. The calls
  // taking a position below count the same way, while draftItems counts from 0.
  EXPECT_EQ(library->state.recipeRevealIndex, 4);
  EXPECT_TRUE(library->state.recipeDirty);
  EXPECT_TRUE(recipe::draft::load("active")) << "a draft with content is kept";

  // Typing an output turns the following off, so the later change of a mass leaves 200 in place.
  // The sync sums the masses again: 0 + 300 + 100 + 0 = 400.
  library->ui.recipeChange("output_mass_g", 200);
  library->ui.recipeItem(2, "mass_g", 300);
  EXPECT_EQ((*library->state.recipeDraft)["output_mass_g"], 200) << "a typed output stops following";
  library->ui.recipeOutputSync();
  EXPECT_EQ((*library->state.recipeDraft)["output_mass_g"], 400);

  const std::size_t count = draftItems(*library).size();
  // Position 1 is the water, which cannot be removed. A position past the end is ignored as well
  // and does not add a row.
  library->ui.recipeRemove(1);
  EXPECT_EQ(draftItems(*library).size(), count) << "water stays";
  library->ui.recipeItem(99, "mass_g", 5);
  EXPECT_EQ(draftItems(*library).size(), count);

  library->ui.recipeManual();
  // The manual component was just appended, so its position is the former count plus one. Each
  // macro change works out the energy again, also from text such as "2".
  library->ui.recipeItem(static_cast<int>(count) + 1, "protein_g_100", 10);
  library->ui.recipeItem(static_cast<int>(count) + 1, "fat_g_100", "2");
  EXPECT_EQ(draftItems(*library).back()["effective_kcal_100"], 58) << "4 x 10 + 9 x 2";

  library->ui.cancel();
  EXPECT_FALSE(recipe::draft::load("active")) << "cancel drops the draft file";
}

// One change to an otherwise valid recipe. It is made directly on the draft and not through the
// controller's callbacks, so states the editor might not let through can be tested as well. Item 0
// is the water, item 1 the buckwheat.
struct ValidityCase {
  const char* what;
  std::function<void(Json& recipe)> change;
  bool valid;
};

TEST_F(EditingTest, ARecipeIsSavedOnlyWhenValidAndANamelessComponentIsNeverLeftOut) {
  const std::vector<ValidityCase> cases = {
      {"valid", [](Json&) {}, true},
      {"water alone", [](Json& r) { r["items"].erase(1); }, false},
      {"blank name", [](Json& r) { r["name"] = "  "; }, false},
      {"no output", [](Json& r) { r["output_mass_g"] = 0; }, false},
      {"component of mass 0", [](Json& r) { r["items"][1]["mass_g"] = 0; }, false},
      {"nameless food component", [](Json& r) { r["items"][1]["name"] = ""; }, false},
      {"manual without name", [](Json& r) { r["items"].push_back({{"source_code", "manual"}, {"name", ""}, {"mass_g", 5}}); },
       false},
      {"manual macros over 100",
       [](Json& r) {
         // 60 + 30 + 10 is exactly 100; the 0.5 of ethanol takes the sum over the limit, so
         // ethanol counts along with the macros.
         r["items"].push_back({{"source_code", "manual"}, {"name", "Mix"}, {"mass_g", 5}, {"protein_g_100", 60},
                               {"fat_g_100", 30}, {"carb_g_100", 10}, {"ethanol_g_100", 0.5}});
       },
       false},
      {"water of mass 0 with a name", [](Json& r) { r["items"][0]["mass_g"] = 0; }, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    library->ui.addRecipe();
    library->ui.recipeChange("name", "Chicken with buckwheat");
    library->ui.recipeAdd(foodRow(3, "Buckwheat", {{"default_portion_g", 150}}));
    row.change(*library->state.recipeDraft);
    const std::size_t before = sent();
    library->ui.recipeSave(false);
    EXPECT_EQ(sent(), before + (row.valid ? 1 : 0));
    EXPECT_EQ(library->state.recipeError, !row.valid);
    if (row.valid) {
      // Only the buckwheat is sent. The water has a mass of 0 and is left out, which is allowed
      // for water but makes any other component invalid.
      EXPECT_EQ(lastBody()["recipe"]["items"].size(), 1u);
      // A failed reply keeps the editor open, so the cancel at the end of the loop closes a draft
      // in every case.
      answerLast({{"ok", false}, {"code", "server_error"}}, 500);
      EXPECT_TRUE(library->state.recipeError);
      EXPECT_EQ(library->state.mode, foods_state::Mode::recipe);
    }
    library->ui.cancel();
  }
}

TEST_F(EditingTest, ALoadedRecipeTakesItsBaselineAfterPreparationAndACopyStaysDirty) {
  // The output equals the sum of the masses, 100 + 50, and yet it must not follow them: only a new
  // recipe starts that way. The water has no name, so preparing the draft changes it.
  const Json recipe = {{"id", 21}, {"revision", 2}, {"name", "Soup"}, {"output_mass_g", 150.0},
                       {"items", {{{"source_code", "water"}, {"mass_g", 100}}, {{"source_code", "food"}, {"name", "Leek"}, {"mass_g", 50}}}}};
  library->ui.edit(foodRow(21, "Soup", {{"item_type", "recipe"}}));
  EXPECT_TRUE(library->state.loading);
  answerLast({{"ok", true}, {"recipe", recipe}});
  EXPECT_EQ(library->state.mode, foods_state::Mode::recipe);
  // The comparison starts from the prepared draft. Taken before the water got its name, it would
  // show the recipe as changed without any edit.
  EXPECT_FALSE(library->state.recipeDirty) << "unchanged opens clean";
  EXPECT_EQ(draftItems(*library)[0]["name"], webT("nutrition.recipes.water")) << "a nameless water takes its name";
  EXPECT_EQ((*library->state.recipeDraft)["_outputAuto"], false);
  // Leek at 60 g brings the masses to 160, while the output stays as loaded.
  library->ui.recipeItem(2, "mass_g", 60);
  EXPECT_EQ((*library->state.recipeDraft)["output_mass_g"], 150.0) << "an existing recipe does not follow";
  library->ui.recipeItem(2, "mass_g", 50.0);
  EXPECT_FALSE(library->state.recipeDirty) << "50.0 reads as 50";
  library->ui.cancel();

  library->ui.copy(foodRow(30, "Staple soup", {{"item_type", "collection_recipe"}, {"version_id", 11}}));
  // A recipe from a collection is not copied from its row; its content is fetched first. The draft
  // then opens as changed, since the copy has not been saved anywhere.
  EXPECT_EQ(lastBody()["action"], "copy_collection_preview");
  answerLast({{"ok", true}, {"recipe", recipe}});
  EXPECT_TRUE(library->state.recipeDirty);
  library->ui.cancel();

  library->ui.view(foodRow(30, "Staple soup", {{"item_type", "collection_recipe"}, {"version_id", 11}}));
  EXPECT_EQ(lastBody()["action"], "collection_recipe_details");
  answerLast({{"ok", false}, {"code", "not_found"}}, 404);
  // The view opens only once the details have arrived, so a failure leaves the list in place with
  // the error code.
  EXPECT_EQ(library->state.mode, foods_state::Mode::list);
  EXPECT_EQ(library->state.error, "not_found");
  library->ui.view(foodRow(21, "Soup", {{"item_type", "recipe"}}));
  answerLast({{"ok", true}, {"recipe", recipe}});
  EXPECT_EQ(library->state.mode, foods_state::Mode::view);
  EXPECT_EQ(library->state.viewRecipe->recipeName, "Soup");
  // True says that something was closed; in the plain list the same call answers false.
  EXPECT_TRUE(library->back());
  EXPECT_EQ(library->state.mode, foods_state::Mode::list);
}

TEST_F(EditingTest, TheDraftReopensForItsOwnerAcrossResetAndStaysShutForAnother) {
  library->ui.addRecipe();
  library->ui.recipeChange("name", "Porridge");
  library->onRouteChange("foods", "today");
  EXPECT_EQ(library->state.mode, foods_state::Mode::recipe) << "the recipe editor stays open across routes";
  // Reset drops the editor from the state but not the draft file, and the next prepare opens it
  // again from there.
  library->reset();
  library->prepare(nullptr);
  EXPECT_EQ(library->state.mode, foods_state::Mode::recipe);
  EXPECT_EQ((*library->state.recipeDraft)["name"], "Porridge");

  owner = 8;
  auto other = make();
  EXPECT_FALSE(other->restore()) << "another account's draft stays shut";
  // Cancel normally deletes the draft file. Here the file belongs to another owner, so opening and
  // cancelling a recipe must leave it alone.
  other->ui.addRecipe();
  other->ui.cancel();
  EXPECT_TRUE(recipe::draft::load("active")) << "and is not cleared by it";

  // Owner 0 takes no part in the draft file: it neither reopens a draft nor writes one, so the
  // earlier owner's draft is still the one stored.
  owner = 0;
  auto nobody = make();
  EXPECT_FALSE(nobody->restore());
  nobody->ui.addRecipe();
  nobody->ui.recipeChange("name", "Anonymous");
  EXPECT_EQ((*recipe::draft::load("active"))["draft"]["name"], "Porridge") << "owner 0 writes nothing";
  other->destroy();
  nobody->destroy();
}

TEST_F(EditingTest, TheComponentSearchWaitsForAPauseAndDropsAStaleReply) {
  library->ui.addRecipe();
  library->ui.recipeSearch("bu");
  headless.advance(240);
  ASSERT_EQ(sent(), 1u);
  // The reply for "bu" is still open when the text changes. It is dropped because the text is now
  // different, even though the request for "buc" has not been sent yet.
  library->ui.recipeSearch("buc");
  headless.advance(100);
  answer(0, listReply({foodRow(1, "Bulgur")}));
  EXPECT_TRUE(library->state.recipeSuggestions.empty()) << "the reply for \"bu\" is stale";
  headless.advance(140);
  ASSERT_EQ(sent(), 2u);
  EXPECT_EQ(sentBody(1)["query"], "buc");
  answer(1, listReply({foodRow(3, "Buckwheat")}));
  EXPECT_EQ(library->state.recipeSuggestions.size(), 1u);
  // A blank search empties the suggestions at once, without the pause, and sends nothing
  // afterwards.
  library->ui.recipeSearch("  ");
  EXPECT_TRUE(library->state.recipeSuggestions.empty());
  headless.advance(1000);
  EXPECT_EQ(sent(), 2u);
}

TEST_F(EditingTest, AFoodSaveThatFailsOtherwiseKeepsItsLineUntilTheNextChangeOrSave) {
  library->ui.addFood();
  library->ui.changeFood("name", "Tahini");
  // Only the 400 is blamed on the data entered and raises the validation error; the other two
  // raise saveFailed. The cases run on one open editor, so each save also has to clear what the
  // one before left behind.
  const std::vector<std::pair<int, bool>> failures = {{500, true}, {409, true}, {400, false}};
  for (const auto& [status, failed] : failures) {
    library->ui.saveFood(false);
    EXPECT_FALSE(library->state.saveFailed) << "a save starts without it";
    answerLast({{"ok", false}, {"code", "x"}}, status);
    EXPECT_EQ(library->state.saveFailed, failed) << status;
    EXPECT_EQ(library->state.validationError, !failed) << status;
  }
  library->ui.saveFood(false);
  answerLast({{"ok", false}}, 500);
  library->ui.changeFood("fat_g_100", 3);
  EXPECT_FALSE(library->state.saveFailed) << "a change clears it";
}

TEST_F(EditingTest, TheNextHeightScrollsAnAddedComponentToTheTopOnce) {
  library->ui.addRecipe();
  library->ui.recipeAdd(foodRow(3, "Buckwheat"));
  library->ui.recipeManual();
  (*scroll)["foods"] = 0;
  // Measuring the page has a side effect: it carries out the pending scroll to the added
  // component. With water and buckwheat above it, the manual card begins at 4 + 190 + 10 + 2 x 140
  // = 484.
  library->height(360);
  EXPECT_EQ((*scroll)["foods"], 4 + 190 + 10 + 2 * (130 + 10)) << "the third card, narrow";
  EXPECT_FALSE(library->state.recipeRevealIndex);
  (*scroll)["foods"] = 55;
  // The position was used up by the first call, so a redraw does not pull the user back after
  // scrolling by hand.
  library->height(360);
  EXPECT_EQ((*scroll)["foods"], 55) << "only once";

  library->ui.recipeAdd(foodRow(4, "Olive oil"));
  // The component added just before has not been scrolled to yet. Leaving the editor must discard
  // that wish, or the list would jump to where the card would have been.
  library->ui.cancel();
  library->height(780);
  EXPECT_EQ((*scroll)["foods"], 0) << "the list does not scroll to a card";
  EXPECT_FALSE(library->state.recipeRevealIndex);

  library->ui.addRecipe();
  library->ui.recipeChange("name", "Pilaf");
  library->ui.recipeAdd(foodRow(3, "Buckwheat"));
  library->height(360);
  EXPECT_GT((*scroll)["foods"], 0);
  library->ui.recipeSave(false);
  answerLast({{"ok", true}});
  EXPECT_EQ((*scroll)["foods"], 0) << "a saved recipe returns to the top of the list";
}

TEST_F(EditingTest, ANamelessComponentShowsTheEditorsInvalidDataLine) {
  library->ui.addRecipe();
  library->ui.recipeChange("name", "Pilaf");
  library->ui.recipeManual();
  // Gives the component macros and a mass, so the missing name is the only thing left to refuse.
  library->ui.recipeItem(2, "protein_g_100", 10);
  library->ui.recipeItem(2, "mass_g", 100);
  const std::size_t before = sent();
  library->ui.recipeSave(false);
  EXPECT_EQ(sent(), before) << "refused before sending";

  auto host = ui::core::screen_host::create(engine::Group::create(&engine::runtime().stage().root()));
  // Asked before the build, which needs it as its contentHeight.
  const double height = library->height(360);
  library->build({.theme = ui::design::theme::get("light", nullptr, -1),
                  .width = 360,
                  .parent = host->root().get(),
                  .contentHeight = height,
                  .add = [&](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                             double y) { host->add(component, parent, x, y); }});
  bool shown = false;
  const std::string line = webT("nutrition.recipes.invalid_data");
  // Texts sit in groups within groups, so the search goes through every level. The type is
  // std::function because the lambda calls itself by name.
  std::function<void(engine::Group&)> walk = [&](engine::Group& group) {
    for (const auto& child : group.children()) {
      // Once found, the result stays true whatever texts follow.
      if (auto* text = dynamic_cast<engine::Text*>(child.get())) shown |= text->text() == line;
      if (auto* inner = dynamic_cast<engine::Group*>(child.get())) walk(*inner);
    }
  };
  walk(*host->root());
  EXPECT_TRUE(shown);
  host->destroy();
}

}  // namespace
}  // namespace zem::domains::nutrition::features::foods::testing
