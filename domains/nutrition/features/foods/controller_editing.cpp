// The editing half of the foods controller: the food editor, the recipe editor with its component
// search and output mass rule, the read-only recipe view and the recipe draft file.
#include <charconv>
#include <cmath>
#include <map>

#include "domains/nutrition/features/foods/controller.hpp"
#include "domains/nutrition/features/foods/model.hpp"
#include "domains/nutrition/features/recipe/draft.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::foods::controller {

namespace {

// validRecipe checks these four fields on manual components, and recipeSave copies them into the
// foods it builds from those components.
const char* const macros[] = {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100"};

using util::json_member::member;
using foods_state::EditorMode;

// A key that holds null still counts as held. A record that is no object holds nothing, so callers
// can probe it before indexing.
bool has(const Json& record, const char* key) { return record.is_object() && record.contains(key); }

// An unreadable or missing number counts as 0, so sums and comparisons need no error path.
double numberOf(const Json& value) { return util::lenient_number::readDouble(value).value_or(0); }

std::string textOf(const Json& value) { return value.is_null() ? "" : util::text_form::of(value); }

// Null becomes empty text, and empty text has no character outside the set, so null, "" and a run
// of spaces are all blank.
bool blank(const Json& value) { return textOf(value).find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// Whole sums stay whole numbers, so a draft reads the same before and after a round trip.
Json numberJson(double number) {
  // The finite check comes first because casting NaN or infinity to an integer is undefined. Below
  // 1e15 a double holds whole numbers exactly and int64 has room for them, so 150.0 becomes 150
  // while 0.5 stays a double.
  if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 1e15) {
    return static_cast<std::int64_t>(number);
  }
  return number;
}

bool isWater(const Json& component) { return member(component, "source_code") == "water"; }

// The water line starts at 0 g, which validRecipe accepts for water alone, so a recipe without
// water can keep it.
Json waterComponent() {
  return {{"source_code", "water"}, {"name", webT("nutrition.recipes.water")},
          {"mass_g", 0},           {"protein_g_100", 0},
          {"fat_g_100", 0},        {"carb_g_100", 0},
          {"ethanol_g_100", 0},    {"effective_kcal_100", 0}};
}

// Water counts towards the sum like the other components: 200 g of flour with 300 g of water gives
// 500.
double massSum(const Json& items) {
  double sum = 0;
  for (const auto& component : items) sum += numberOf(member(component, "mass_g"));
  return sum;
}

// Worth keeping in the draft file: anything beyond an untouched new recipe.
bool hasContent(const std::optional<Json>& draft) {
  if (!draft || !draft->is_object()) return false;
  // An id above 0 marks a recipe that already exists, which is worth keeping even while its name
  // is blank.
  if (numberOf(member(*draft, "id")) > 0 || !blank(member(*draft, "name"))) return true;
  // Water at 0 g is what openRecipe puts into a new recipe by itself, so it does not count. Any
  // other component does, even a manual one still without name or mass.
  for (const auto& component : member(*draft, "items")) {
    if (!isWater(component) || numberOf(member(component, "mass_g")) != 0) return true;
  }
  return false;
}

bool validRecipe(const Json& draft) {
  const Json& items = member(draft, "items");
  // The water line is one of the two items required. As openRecipe ensures it and recipeRemove
  // keeps it, one further component is enough.
  if (blank(member(draft, "name")) || !items.is_array() || items.size() < 2) return false;
  const auto output = util::lenient_number::readDouble(member(draft, "output_mass_g"));
  if (!output || *output <= 0) return false;
  for (const auto& component : items) {
    const double mass = numberOf(member(component, "mass_g"));
    // Water may stay at 0 g; each other component needs a positive mass, and an unreadable one
    // reads as 0 and fails here.
    if (!isWater(component) && mass <= 0) return false;
    // A nameless component would be left out of the saved recipe without a word.
    if (mass > 0 && blank(member(component, "name"))) return false;
    // Only manual components have their macros checked here; the others took theirs from the row
    // they were added from.
    if (member(component, "source_code") != "manual") continue;
    double sum = 0;
    for (const char* macro : macros) {
      const double value = numberOf(member(component, macro));
      if (value < 0 || value > 100) return false;
      sum += value;
    }
    // The macros are grams per 100 g, so together they cannot pass 100. The extra 0.0001 absorbs
    // rounding in the double sum, while 100.01 is still refused.
    if (sum > 100.0001) return false;
  }
  return true;
}

// Builds a recipe component from a search row. The row's item type becomes the source code, with
// "food" for a missing or empty type, and decides which id links the component to its source.
Json componentFrom(const Json& row) {
  const Json& type = member(row, "item_type");
  const std::string kind = type.is_string() && !type.get_ref<const std::string&>().empty() ? type.get<std::string>()
                                                                                          : "food";
  Json component = {{"source_code", kind}};
  for (const char* field : {"name", "protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100",
                            "effective_kcal_100", "image_url", "image_kind", "icon_code"}) {
    // A field the row lacks stays absent instead of being set to 0 or null.
    if (has(row, field)) component[field] = row[field];
  }
  // 100 g is used only when no number can be read; a portion that reads as 0 stays 0, and
  // validRecipe then asks for a mass before saving.
  const auto portion = util::lenient_number::read(member(row, "default_portion_g"));
  component["mass_g"] = portion ? *portion : Json(100);
  // Foods and collection items are linked by their id, recipes by version_id, so a recipe
  // component points at one particular version.
  if (kind == "food") component["source_food_id"] = member(row, "id");
  if (kind == "recipe") component["source_recipe_version_id"] = member(row, "version_id");
  if (kind == "collection") component["source_collection_item_id"] = member(row, "id");
  if (kind == "collection_recipe") component["source_collection_recipe_version_id"] = member(row, "version_id");
  return component;
}

// Writes JSON in one fixed form so that two recipes can be compared as text. Object keys are
// sorted and therefore their order never matters, while arrays keep theirs, so moving a component
// counts as a change.
void writeCanonical(const Json& value, std::string& out) {
  if (value.is_object()) {
    std::map<std::string, const Json*> sorted;
    // The map holds pointers into value, which stays alive and unchanged for the whole call, so
    // nested objects are not copied.
    for (auto it = value.begin(); it != value.end(); ++it) sorted[it.key()] = &it.value();
    out += '{';
    bool first = true;
    for (const auto& [key, member] : sorted) {
      if (!std::exchange(first, false)) out += ',';
      out += Json(key).dump();
      out += ':';
      writeCanonical(*member, out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i) out += ',';
      writeCanonical(value[i], out);
    }
    out += ']';
  } else if (value.is_number_float()) {
    // Whole floats are written as integers, so 5.0 and 5 both give "5" and a number that changed
    // only its JSON type does not look edited.
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
      out += "null";
      return;
    }
    // The shortest exact form of a double takes at most 24 characters, so 32 are enough and the
    // error code of to_chars need not be checked.
    char buffer[32];
    const auto end = number == std::trunc(number) && std::abs(number) < 1e15
                         ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(number)).ptr
                         : std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out.append(buffer, end);
  } else {
    out += value.dump();
  }
}

}  // namespace

std::string canonicalText(const Json& value) {
  std::string out;
  writeCanonical(value, out);
  return out;
}

// The food editor.

void Controller::openFood(const Json& row, EditorMode mode) {
  // The draft takes only the fields the food editor works with, not the whole row. An id of 0
  // stands for a food that has none yet.
  Json draft = {{"id", has(row, "id") ? row["id"] : Json(0)},
                {"revision", has(row, "revision") ? row["revision"] : Json(0)},
                {"name", has(row, "name") ? row["name"] : Json("")}};
  for (const char* field : {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100", "default_portion_g"}) {
    draft[field] = has(row, field) ? row[field] : Json(0);
  }
  // These two are copied only when the row has them, so a food without a barcode gets no empty
  // one.
  for (const char* field : {"barcode", "collection_image_path"}) {
    if (has(row, field)) draft[field] = row[field];
  }
  state.mode = foods_state::Mode::food;
  state.editorMode = mode;
  state.validationError = false;
  state.saveFailed = false;
  // The signature has to be taken here, before the draft is moved into the state below.
  state.baseline = model::foodSignature(draft);
  // A copy, or a new food that arrives with a barcode, counts as changed from the start, although
  // it equals its baseline.
  state.dirty = mode == EditorMode::copy || (mode == EditorMode::create && has(row, "barcode"));
  state.draft = std::move(draft);
  setScroll(0);
  redraw();
}

void Controller::openBarcodeFood(const std::optional<Json>& food, const std::optional<std::string>& barcode) {
  // The row must be an object before a barcode can be set on it. A given barcode replaces one
  // already in the food.
  Json row = food && food->is_object() ? *food : Json::object();
  if (barcode) row["barcode"] = *barcode;
  openFood(row, EditorMode::create);
}

void Controller::changeFood(const std::string& field, const Json& value) {
  if (!state.draft) return;
  (*state.draft)[field] = value;
  state.validationError = false;
  state.saveFailed = false;
  // Comparing with the signature taken at opening, rather than just setting the flag, makes the
  // food clean again when the old value is typed back.
  state.dirty = model::foodSignature(*state.draft) != state.baseline;
  redraw();
}

void Controller::saveFood(bool asNew) {
  // While a save is in flight a second press does nothing, so the same food is not sent twice.
  if (state.saving || !state.draft) return;
  state.saveFailed = false;
  if (!model::validateFood(*state.draft).ok) {
    state.validationError = true;
    redraw();
    return;
  }
  state.saving = true;
  redraw();
  // "save_as_new" overrides the editor's mode; otherwise the mode's own word tells the service
  // what kind of save this is.
  const std::string kind = asNew ? "save_as_new" : foods_state::editorModeText(state.editorMode);
  options_.service->saveFood(kind, *state.draft, reply([](Controller& self, bool current, RequestResult result) {
    if (!current) return;
    auto& state = self.state;
    // The flag is cleared before the result is looked at, so the form can be saved again after a
    // failure.
    state.saving = false;
    if (result.ok) {
      state.mode = foods_state::Mode::list;
      state.draft.reset();
      state.dirty = false;
      state.page = 1;
      // The list opens at its top, as after a cancel, not at the form's offset.
      self.setScroll(0);
      self.load();
      return;
    }
    // Status 400 is shown like a failed local check, any other failure as a failed save. A 409 is
    // such a failed save and also sets the error code "conflict".
    state.validationError = result.status == 400;
    state.saveFailed = !state.validationError;
    if (result.status == 409) state.error = "conflict";
    self.redraw();
  }));
}

void Controller::cancel() {
  // This must run while the mode still says recipe. Cancelling the food editor leaves a stored
  // recipe draft in place.
  if (state.mode == foods_state::Mode::recipe) clearDraft();
  state.mode = foods_state::Mode::list;
  state.draft.reset();
  state.validationError = false;
  state.saveFailed = false;
  state.dirty = false;
  state.recipeDirty = false;
  setScroll(0);
  redraw();
}

// The recipe editor.

void Controller::openRecipe(Json recipe, EditorMode mode, const std::optional<std::string>& baseline) {
  // Everything up to the canonical text below completes the recipe: an items array, the
  // _outputAuto flag and a named water line. The order matters, because additions made after the
  // baseline was taken would show as edits by the user.
  if (!recipe.is_object()) recipe = Json::object();
  if (!recipe["items"].is_array()) recipe["items"] = Json::array();
  // A new recipe lets its output mass follow the component sum. An existing or copied one keeps
  // the mass it came with until recipeOutputSync switches the following on.
  if (!recipe.contains("_outputAuto")) recipe["_outputAuto"] = mode == EditorMode::create;
  Json& items = recipe["items"];
  bool water = false;
  for (auto& component : items) {
    if (!isWater(component)) continue;
    water = true;
    if (blank(member(component, "name"))) component["name"] = webT("nutrition.recipes.water");
  }
  // The water line goes first, which shifts the other components by one before any index is handed
  // out.
  if (!water) items.insert(items.begin(), waterComponent());
  state.mode = foods_state::Mode::recipe;
  state.editorMode = mode;
  const std::string text = canonicalText(recipe);
  // A reopened draft brings the baseline from its file, so edits made before it was stored still
  // count as changes. Without one, the recipe as just completed is the baseline.
  state.recipeBaseline = baseline.value_or(text);
  state.recipeDirty = mode == EditorMode::copy || text != state.recipeBaseline;
  // The move comes after the text is taken and ends the use of the items reference above.
  state.recipeDraft = std::move(recipe);
  state.recipeQuery.clear();
  state.recipeSuggestions = Json::array();
  state.recipeError = false;
  setScroll(0);
  redraw();
}

bool Controller::openSavedDraft() {
  const auto saved = savedDraft();
  if (!saved) return false;
  // This refers into saved, which lives until the function returns. A baseline that is no string
  // is passed as none, and openRecipe then takes the draft itself as baseline.
  const Json& baseline = member(*saved, "baseline");
  openRecipe(member(*saved, "draft"), foods_state::editorModeFrom(member(*saved, "mode")),
             baseline.is_string() ? std::optional<std::string>(baseline.get<std::string>()) : std::nullopt);
  return true;
}

bool Controller::restore() { return openSavedDraft(); }

void Controller::addRecipe() {
  // A stored draft comes before a blank recipe, whatever mode it was stored in; a new recipe
  // starts only when this user has none.
  if (openSavedDraft()) return;
  openRecipe({{"id", 0}, {"revision", 0}, {"name", ""}, {"output_mass_g", 0}, {"items", Json::array()}}, EditorMode::create,
             std::nullopt);
}

// Fetches the full recipe and opens it in the editor when the reply arrives. The mode is captured
// in the reply handler, as the row alone does not tell an edit from a copy.
void Controller::loadRecipe(const Json& row, EditorMode mode) {
  state.loading = true;
  redraw();
  auto done = reply([mode](Controller& self, bool current, RequestResult result) {
    // A reply that is no longer current must not touch the editor, yet settle below still runs for
    // it.
    if (current) {
      self.state.loading = false;
      if (result.ok) {
        // One branch is a temporary, so the conditional yields a value of its own, and the
        // reference keeps that alive to the end of the block.
        const Json& recipe = result.data ? member(*result.data, "recipe") : Json();
        // The baseline is the prepared recipe, so an unchanged one opens clean.
        self.openRecipe(recipe.is_object() ? recipe : Json::object(), mode, std::nullopt);
        // Stored at once, before any edit, so restore can reopen the recipe from here on.
        self.persistDraft();
      } else {
        self.failed(result);
        self.state.mode = foods_state::Mode::list;
        self.redraw();
      }
    }
    self.settle(result);
  });
  // Copy mode is tested first, so it takes the preview request whatever the row's item type is.
  if (mode == EditorMode::copy) {
    options_.service->collectionRecipeCopyPreview(row, std::move(done));
  } else if (member(row, "item_type") == "collection_recipe") {
    // A collection recipe is fetched by its version, a personal one by its id.
    options_.service->getCollectionRecipe(member(row, "version_id"), std::move(done));
  } else {
    options_.service->getRecipe(member(row, "id"), std::move(done));
  }
}

void Controller::edit(const Json& row) {
  // A food row already holds what its editor needs and opens without a request; recipes have to be
  // loaded first.
  if (member(row, "item_type") == "food") return openFood(row, EditorMode::edit);
  loadRecipe(row, EditorMode::edit);
}

void Controller::copy(const Json& row) {
  // A collection food opens straight from its row, while other rows go through the copy preview in
  // loadRecipe.
  if (member(row, "item_type") == "collection") return openFood(row, EditorMode::copy);
  loadRecipe(row, EditorMode::copy);
}

void Controller::view(const Json& row) {
  state.loading = true;
  redraw();
  // Copied out of the row, since the row may be gone by the time the reply arrives.
  const std::string name = textOf(member(row, "name"));
  auto done = reply([name](Controller& self, bool current, RequestResult result) {
    if (current) {
      auto& state = self.state;
      state.loading = false;
      if (result.ok) {
        // The read-only view is described with the collections page's own state type, filled in
        // here as a recipe that has finished loading.
        foods_state::collections_state::CollectionsState shown;
        shown.mode = collections::collections_state::Mode::recipe;
        shown.recipeName = name;
        shown.recipeStatus = LoadStatus::ready;
        const Json& recipe = result.data ? member(*result.data, "recipe") : Json();
        shown.recipe = recipe.is_object() ? recipe : Json::object();
        state.mode = foods_state::Mode::view;
        state.viewRecipe = std::move(shown);
        self.setScroll(0);
      } else {
        // A failure leaves the mode as it was, unlike in loadRecipe, which returns to the list.
        self.failed(result);
      }
      self.redraw();
    }
    self.settle(result);
  });
  if (member(row, "item_type") == "collection_recipe") {
    options_.service->getCollectionRecipe(member(row, "version_id"), std::move(done));
  } else {
    options_.service->getRecipeDetails(member(row, "id"), std::move(done));
  }
}

// The shared last step of the recipe edits: it compares with the baseline, stores the draft and
// redraws. The draft must be set, which each caller checks first.
void Controller::recipeChanged() {
  // A copy stays changed even when its text equals the baseline.
  state.recipeDirty = state.editorMode == EditorMode::copy || canonicalText(*state.recipeDraft) != state.recipeBaseline;
  persistDraft();
  redraw();
}

void Controller::followOutput() {
  Json& draft = *state.recipeDraft;
  // Only an explicit false stops the following; a missing flag counts as on. With components of
  // 200 g and 300 g the output becomes 500.
  if (member(draft, "_outputAuto") == false) return;
  draft["output_mass_g"] = numberJson(massSum(member(draft, "items")));
  draft["_outputAuto"] = true;
}

void Controller::recipeChange(const std::string& field, const Json& value) {
  if (!state.recipeDraft) return;
  (*state.recipeDraft)[field] = value;
  // A typed output mass is kept from now on, and later mass changes no longer overwrite it until
  // recipeOutputSync.
  if (field == "output_mass_g") (*state.recipeDraft)["_outputAuto"] = false;
  recipeChanged();
}

void Controller::recipeItem(int index, const std::string& field, const Json& value) {
  if (!state.recipeDraft) return;
  Json& items = (*state.recipeDraft)["items"];
  // The index is 1-based. Testing it against 1 first keeps a negative value from turning into a
  // huge unsigned one in the size comparison.
  if (!items.is_array() || index < 1 || static_cast<std::size_t>(index) > items.size()) return;
  Json& component = items[index - 1];
  component[field] = value;
  if (field == "mass_g") {
    followOutput();
  } else if (member(component, "source_code") == "manual") {
    // Energy follows from the macros at 4, 9, 4 and 7 kcal per gram: 10 g protein, 5 g fat and 20
    // g carbohydrate give 40 + 45 + 80 = 165. Components from other sources keep the energy of
    // their row.
    const double p = numberOf(member(component, "protein_g_100")), f = numberOf(member(component, "fat_g_100"));
    const double c = numberOf(member(component, "carb_g_100")), e = numberOf(member(component, "ethanol_g_100"));
    component["effective_kcal_100"] = numberJson(4 * p + 9 * f + 4 * c + 7 * e);
  }
  recipeChanged();
}

// Sets the output to the component sum even if it was typed by hand, and lets it follow again.
void Controller::recipeOutputSync() {
  if (!state.recipeDraft) return;
  Json& draft = *state.recipeDraft;
  draft["output_mass_g"] = numberJson(massSum(member(draft, "items")));
  draft["_outputAuto"] = true;
  recipeChanged();
}

void Controller::recipeAdd(const Json& row) {
  if (!state.recipeDraft) return;
  Json& items = (*state.recipeDraft)["items"];
  items.push_back(componentFrom(row));
  // After the push the size is also the 1-based index of the new component.
  state.recipeRevealIndex = static_cast<int>(items.size());
  followOutput();
  // Emptying the query also makes recipeSearch drop a reply still on its way, because its text no
  // longer matches.
  state.recipeQuery.clear();
  state.recipeSuggestions = Json::array();
  recipeChanged();
}

void Controller::recipeManual() {
  if (!state.recipeDraft) return;
  Json& items = (*state.recipeDraft)["items"];
  // A mass of 0 leaves the component sum unchanged, so followOutput is not needed until a mass is
  // entered.
  items.push_back({{"source_code", "manual"},
                   {"name", ""},
                   {"mass_g", 0},
                   {"protein_g_100", 0},
                   {"fat_g_100", 0},
                   {"carb_g_100", 0},
                   {"ethanol_g_100", 0},
                   {"effective_kcal_100", 0},
                   {"pending_library_save", true}});
  state.recipeRevealIndex = static_cast<int>(items.size());
  recipeChanged();
}

void Controller::recipeRemove(int index) {
  if (!state.recipeDraft) return;
  Json& items = (*state.recipeDraft)["items"];
  if (!items.is_array() || index < 1 || static_cast<std::size_t>(index) > items.size()) return;
  // The water line cannot be removed, only set to 0 g; validRecipe counts on it for its minimum of
  // two items.
  if (isWater(items[index - 1])) return;
  items.erase(items.begin() + (index - 1));
  followOutput();
  recipeChanged();
}

void Controller::recipeSearch(const std::string& text) {
  // Stored before the delay starts, so replies to earlier text are recognised as outdated at once.
  state.recipeQuery = text;
  auto& timers = engine::runtime().timers();
  // Each new text cancels the waiting search and starts the delay again, so fast typing sends one
  // request. The handle is zeroed in the same step and cannot be cancelled twice.
  timers.cancel(std::exchange(state.recipeSearchTimer, 0));
  if (blank(text)) {
    state.recipeSuggestions = Json::array();
    // The page is redrawn only when updateSuggestions returns false.
    if (!zem::ui::controls::input_modal::updateSuggestions(text, Json::array())) redraw();
    return;
  }
  // The timer holds a weak pointer, so a waiting search neither keeps the controller alive nor
  // runs on a destroyed one.
  state.recipeSearchTimer = engine::runtime().performWithDelay(componentSearchDelayMs, [weak = weak_from_this(), text] {
    auto self = weak.lock();
    if (!self) return;
    self->state.recipeSearchTimer = 0;
    // The id is read when the timer fires, not when the text was typed, as the draft may have
    // changed in between. A missing draft or id gives 0.
    const Json id = self->state.recipeDraft ? member(*self->state.recipeDraft, "id") : Json(0);
    self->options_.service->searchRecipeComponents(
        text, id.is_null() ? Json(0) : id, self->reply([text](Controller& self, bool current, RequestResult result) {
          // Replies can arrive after the text has changed, and showing them would put suggestions
          // for old text under the new one.
          if (!current || self.state.recipeQuery != text) return;
          const Json& foods = result.ok && result.data ? member(*result.data, "foods") : Json();
          // A failed search empties the suggestions rather than leaving the previous ones.
          self.state.recipeSuggestions = foods.is_array() ? foods : Json::array();
          if (!zem::ui::controls::input_modal::updateSuggestions(text, self.state.recipeSuggestions)) self.redraw();
        }));
  });
}

void Controller::recipeSave(bool asNew) {
  if (state.saving || !state.recipeDraft) return;
  if (!validRecipe(*state.recipeDraft)) {
    state.recipeError = true;
    redraw();
    return;
  }
  // Manual components are also sent as foods of their own, next to the recipe that contains them.
  Json manualFoods = Json::array();
  for (const auto& component : (*state.recipeDraft)["items"]) {
    if (member(component, "source_code") != "manual" || blank(member(component, "name"))) continue;
    Json food = {{"name", component["name"]}};
    for (const char* macro : macros) food[macro] = member(component, macro);
    // The mass used in this recipe becomes the food's default portion.
    food["default_portion_g"] = member(component, "mass_g");
    food["energy_mode_code"] = "calculated";
    manualFoods.push_back(std::move(food));
  }
  state.saving = true;
  redraw();
  const std::string kind = asNew ? "save_as_new" : foods_state::editorModeText(state.editorMode);
  options_.service->saveRecipe(
      kind, *state.recipeDraft, manualFoods, reply([](Controller& self, bool current, RequestResult result) {
        if (!current) return;
        auto& state = self.state;
        state.saving = false;
        if (result.ok) {
          // The stored draft is cleared only once the save has succeeded; after a failure it stays
          // and can be reopened.
          self.clearDraft();
          state.mode = foods_state::Mode::list;
          state.recipeDraft.reset();
          state.recipeDirty = false;
          state.page = 1;
          self.setScroll(0);
          self.load();
          return;
        }
        state.recipeError = true;
        self.failed(result);
        self.redraw();
      }));
}

// The draft file holds one recipe with the user who wrote it; nobody else's reopens or is cleared.

std::optional<Json> Controller::savedDraft() const {
  // Owner 0, also used when no ownerId callback is set, means no user is known. The draft file is
  // then neither read, written nor cleared.
  const std::int64_t owner = options_.ownerId ? options_.ownerId() : 0;
  if (owner == 0) return std::nullopt;
  auto saved = recipe::draft::load(draftKey);
  // A file without an owner is refused too, since null differs from any number.
  if (!saved || !saved->is_object() || member(*saved, "owner") != owner) return std::nullopt;
  if (!member(*saved, "draft").is_object()) return std::nullopt;
  return saved;
}

void Controller::persistDraft() const {
  const std::int64_t owner = options_.ownerId ? options_.ownerId() : 0;
  if (owner == 0) return;
  // An empty recipe also clears what was stored before, so a draft emptied by hand does not come
  // back.
  if (!hasContent(state.recipeDraft)) return clearDraft();
  recipe::draft::save(draftKey, {{"owner", owner},
                                 {"mode", foods_state::editorModeText(state.editorMode)},
                                 {"draft", *state.recipeDraft},
                                 {"baseline", state.recipeBaseline}});
}

void Controller::clearDraft() const {
  const std::int64_t owner = options_.ownerId ? options_.ownerId() : 0;
  if (owner == 0) return;
  const auto saved = recipe::draft::load(draftKey);
  // Only a readable file with a different owner is left alone; one that is no object belongs to
  // nobody and is cleared.
  if (saved && saved->is_object() && member(*saved, "owner") != owner) return;
  recipe::draft::clear(draftKey);
}

}  // namespace zem::domains::nutrition::features::foods::controller
