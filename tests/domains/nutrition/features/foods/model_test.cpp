// The library rows and the saved records: normalization, the actions a row allows, the food
// payload with its checks and signature, and the recipe components that are sent.
#include "domains/nutrition/features/foods/model.hpp"

#include <gtest/gtest.h>

namespace zem::domains::nutrition::features::foods::testing {
namespace {

// Each row reads one field of the normalized entry. A flag is true for 1 and "1" but not for the
// text "true", a number may come as text and falls back to 0, and the key joins type and id, with
// "food" and 0 standing in for absent ones. Ownership goes by type: a collection recipe is a
// recipe but not personal, so its source version id does not make it a copy.
TEST(FoodModel, NormalizeReadsFlagsNumbersAndKeysLeniently) {
  const struct {
    Json entry;
    const char* field;
    Json expected;
    const char* shows;
  } cases[] = {
      {{{"archived", 1}}, "archived", true, "archived 1"},
      {{{"archived", "1"}}, "archived", true, "archived \"1\""},
      {{{"archived", "true"}}, "archived", false, "the text true is not a flag"},
      {{{"archived", "0"}}, "archived", false, "archived \"0\""},
      {Json::object(), "archived", false, "no archived"},
      {{{"protein_g_100", "12.5"}}, "protein_g_100", 12.5, "a numeric text"},
      {{{"protein_g_100", "lots"}}, "protein_g_100", 0, "a text that is no number"},
      {Json::object(), "effective_kcal_100", 0, "no value"},
      {Json::object(), "key", "food:0", "no type and no id"},
      {{{"item_type", "recipe"}, {"id", 12}}, "key", "recipe:12", "the key of a recipe"},
      {{{"name", 42}}, "name", "42", "a name as text"},
      {{{"item_type", "recipe"}, {"source_collection_recipe_version_id", 5}}, "copied_collection", true,
       "an own recipe copied from a collection"},
      {{{"item_type", "collection_recipe"}, {"source_collection_recipe_version_id", 5}}, "copied_collection", false,
       "a collection recipe is not a copy"},
      {{{"item_type", "collection_recipe"}}, "personal", false, "a collection recipe is not personal"},
      {{{"item_type", "collection_recipe"}}, "recipe", true, "but a recipe"},
      {{{"item_type", "widget"}}, "personal", true, "an unknown type counts as an own food"},
      {{{"image_url", "/a.png"}, {"extra", 3}}, "extra", 3, "other fields are kept"},
  };
  // A key that normalization failed to set would read as null here and differ from the expected
  // false or 0, so the defaults are really tested, not just tolerated.
  for (const auto& c : cases) EXPECT_EQ(model::normalize(c.entry)[c.field], c.expected) << c.shows;
  // The key falls back to id 0, but `id` itself is not invented, so a record without an id can
  // still be told from one whose id is 0.
  EXPECT_FALSE(model::normalize(nullptr).contains("id")) << "an absent id stays absent";
  EXPECT_EQ(model::normalize(nullptr)["item_type"], "food");
  EXPECT_EQ(model::normalizeList(nullptr), Json::array());
  EXPECT_EQ(model::normalizeList(Json::array({{{"id", 1}}, {{"id", 2}}}))[1]["key"], "food:2");
}

// View goes with both kinds of recipe, edit with own rows and copy with collection rows. In the
// archived rows tested, restore replaces archive and the rest is off, except that an own food may
// then be removed for good. The image follows edit unless `image_editable` is false.
TEST(FoodModel, CapabilitiesFollowOwnershipAndTheArchive) {
  struct Expected {
    bool view, edit, copy, archive, restore, remove, editImage;
  };
  const struct {
    // Rows go in raw, not normalized, so `archived` has to work both as 1 and as true.
    Json row;
    Expected can;
    const char* shows;
  } cases[] = {
      {{{"item_type", "food"}}, {false, true, false, true, false, false, true}, "an own active food"},
      {{{"item_type", "food"}, {"archived", 1}}, {false, false, false, false, true, true, false}, "an own archived food"},
      {{{"item_type", "recipe"}}, {true, true, false, true, false, false, true}, "an own recipe"},
      {{{"item_type", "collection"}}, {false, false, true, true, false, false, false}, "a collection food"},
      {{{"item_type", "collection"}, {"archived", true}}, {false, false, false, false, true, false, false},
       "a hidden collection food is never deleted"},
      {{{"item_type", "collection_recipe"}}, {true, false, true, true, false, false, false}, "a collection recipe"},
      {{{"item_type", "food"}, {"image_editable", false}}, {false, true, false, true, false, false, false},
       "a food whose image may not change"},
  };
  for (const auto& c : cases) {
    auto can = model::capabilities(c.row);
    EXPECT_EQ(can.view, c.can.view) << c.shows;
    EXPECT_EQ(can.edit, c.can.edit) << c.shows;
    EXPECT_EQ(can.copy, c.can.copy) << c.shows;
    EXPECT_EQ(can.archive, c.can.archive) << c.shows;
    EXPECT_EQ(can.restore, c.can.restore) << c.shows;
    EXPECT_EQ(can.remove, c.can.remove) << c.shows;
    EXPECT_EQ(can.editImage, c.can.editImage) << c.shows;
  }
}

// Several rows break more than one rule to pin the order: a blank name wins over protein -1 and
// fat 300, and protein -0.1 wins over fat 101. Each macro must lie from 0 to 100, both ends
// allowed, so 100 passes and 100.5 does not.
TEST(FoodModel, ValidationChecksTheNameFirstThenEachMacroInOrderThenTheirSum) {
  auto food = [](Json name, double protein, double fat, double carb, double ethanol) {
    return Json{{"name", name}, {"protein_g_100", protein}, {"fat_g_100", fat}, {"carb_g_100", carb},
                {"ethanol_g_100", ethanol}};
  };
  // The first two rows bracket the tolerance of the sum: 50 + 30 + 20 + 0.0001 is still accepted,
  // while 100.001 is refused. Each macro is in range there, so just the sum can fail.
  const struct {
    Json food;
    const char* error;  // empty: valid
  } cases[] = {
      {food("Oats", 50, 30, 20, 0.0001), ""},
      {food("Oats", 50, 30, 20, 0.001), "macro_sum"},
      {food("   ", -1, 300, 0, 0), "name"},
      {food("Oats", -0.1, 101, 0, 0), "protein_g_100"},
      {food("Oats", 10, 101, -1, 0), "fat_g_100"},
      {food("Oats", 10, 10, 100.5, 0), "carb_g_100"},
      {food("Oats", 0, 0, 0, -2), "ethanol_g_100"},
      {food("Oats", 100, 0, 0, 0), ""},
  };
  for (const auto& c : cases) {
    auto checked = model::validateFood(c.food);
    EXPECT_EQ(checked.ok, std::string(c.error).empty()) << c.food;
    EXPECT_EQ(checked.error, c.error) << c.food;
  }
  // The name is trimmed in the payload as well as for the check, so the spaces typed around it are
  // not sent.
  EXPECT_EQ(model::validateFood(food("  Oats ", 1, 2, 3, 0)).payload["name"], "Oats");
}

// A portion of 0 is left out of the payload instead of being sent as zero, and a numeric text
// becomes a number.
TEST(FoodModel, PayloadAndSignature) {
  EXPECT_FALSE(model::foodPayload({{"name", "Oats"}, {"default_portion_g", 0}}).contains("default_portion_g"));
  EXPECT_EQ(model::foodPayload({{"name", "Oats"}, {"default_portion_g", "250"}})["default_portion_g"], 250);
  const Json payload = model::foodPayload({{"name", "Oats"}, {"barcode", "123"}, {"revision", 4}, {"id", 9}});
  EXPECT_EQ(payload["energy_mode_code"], "calculated");
  EXPECT_EQ(payload["barcode"], "123");
  EXPECT_FALSE(payload.contains("id")) << "only the food record is saved";

  // The same food written in two ways: a space before the name, a macro as text and the portion as
  // a fraction. Trimming and number formatting have to happen before the signature is joined, or
  // equal records would look different.
  const Json whole = {{"name", "Oats"}, {"protein_g_100", 12}, {"default_portion_g", 150}};
  const Json fraction = {{"name", " Oats"}, {"protein_g_100", "12.0"}, {"default_portion_g", 150.0}};
  EXPECT_EQ(model::foodSignature(whole), model::foodSignature(fraction)) << "150 and 150.0 are one value";
  // Absent macros are written as 0, but an absent portion or code leaves its place empty. The
  // separators stay, so a value cannot slide into its neighbour's place.
  EXPECT_EQ(model::foodSignature(whole), "Oats|12|0|0|0|150||");
  // In binary 0.1 + 0.2 is 0.30000000000000004; the rounding brings it back to 0.3, the same as a
  // typed 0.3.
  EXPECT_EQ(model::foodSignature({{"name", "Oats"}, {"carb_g_100", 0.1 + 0.2}, {"barcode", "4006381333931"}}),
            "Oats|0|0|0.3|0||4006381333931|")
      << "at most 14 significant digits";
}

// `sort_order` is ten times the component's place in the draft, counted from 1 before any are
// dropped. Water and Honey with no mass and the manual row with a blank name fall out, so the sent
// orders start at 20 for Oats and jump to 50 for Jam instead of closing up.
TEST(FoodModel, SentComponentsKeepTheirPlacesAndTheFieldsOfTheirSource) {
  const Json draft = {
      {"name", " Porridge "},
      {"output_mass_g", "300"},
      {"id", 8},
      {"_outputAuto", true},
      {"icon_code", "bowl"},
      {"items",
       {{{"source_code", "water"}, {"name", "Water"}, {"mass_g", 0}},
        {{"source_code", "food"}, {"name", "Oats"}, {"mass_g", 120}, {"source_food_id", 5}, {"protein_g_100", 13}},
        {{"source_code", "manual"}, {"name", "Honey"}, {"mass_g", 0}},
        {{"source_code", "manual"}, {"name", "  "}, {"mass_g", 30}},
        {{"source_code", "recipe"}, {"name", "Jam"}, {"mass_g", "20"}, {"source_recipe_version_id", 3},
         {"protein_g_100", 1}, {"fat_g_100", 0}, {"carb_g_100", 60}, {"ethanol_g_100", 0}, {"effective_kcal_100", 244}},
        {{"source_code", "collection_recipe"}, {"name", "Compote"}, {"mass_g", 15},
         {"source_collection_recipe_version_id", 11}},
        {{"source_code", "collection"}, {"name", "Milk"}, {"mass_g", 100}, {"source_collection_item_id", 4}},
        {{"source_code", "water"}, {"name", "Water"}, {"mass_g", 50}},
        {{"source_code", "manual"}, {"name", "Salt"}, {"mass_g", 1}, {"protein_g_100", 0}, {"fat_g_100", 0},
         {"carb_g_100", 0}, {"ethanol_g_100", 0}}}}};
  const Json payload = model::recipePayload(draft, "de");
  // What is sent depends on the source. Oats goes as a mass and a food id, and its protein of 13
  // stays behind; Compote and Milk likewise send just their ids. Jam also carries its name and
  // macros, with `effective_kcal_100` renamed to `declared_kcal_100` and the mode "declared". Salt
  // has no source record, so it sends its own name and macros with the mode "calculated".
  const Json expected = {
      {{"source_code", "food"}, {"mass_g", 120}, {"sort_order", 20}, {"source_food_id", 5}},
      {{"source_code", "recipe"}, {"mass_g", 20}, {"sort_order", 50}, {"source_recipe_version_id", 3}, {"name", "Jam"},
       {"protein_g_100", 1}, {"fat_g_100", 0}, {"carb_g_100", 60}, {"ethanol_g_100", 0}, {"declared_kcal_100", 244},
       {"energy_mode_code", "declared"}},
      {{"source_code", "collection_recipe"}, {"mass_g", 15}, {"sort_order", 60},
       {"source_collection_recipe_version_id", 11}},
      {{"source_code", "collection"}, {"mass_g", 100}, {"sort_order", 70}, {"source_collection_item_id", 4}},
      {{"source_code", "water"}, {"mass_g", 50}, {"sort_order", 80}, {"name", "Water"}},
      {{"source_code", "manual"}, {"mass_g", 1}, {"sort_order", 90}, {"name", "Salt"}, {"protein_g_100", 0},
       {"fat_g_100", 0}, {"carb_g_100", 0}, {"ethanol_g_100", 0}, {"energy_mode_code", "calculated"}}};
  EXPECT_EQ(payload["items"], expected);
  EXPECT_EQ(payload["name"], "Porridge");
  EXPECT_EQ(payload["editing_locale"], "de");
  // The draft holds the text "300"; masses are turned into numbers here as they are for the items,
  // where Jam's "20" becomes 20.
  EXPECT_EQ(payload["output_mass_g"], 300);
  EXPECT_EQ(payload["icon_code"], "bowl");
  EXPECT_EQ(payload["localized_names"], Json::object());
  // The draft does hold `id` and `_outputAuto`, so the payload has to be built from chosen fields
  // and not copied whole.
  for (const char* left : {"id", "revision", "_outputAuto", "version_no"}) EXPECT_FALSE(payload.contains(left)) << left;
}

}  // namespace
}  // namespace zem::domains::nutrition::features::foods::testing
