/*
 * Translates the editor mode to and from its stored word and turns the stored list options into
 * page state. readStored begins with the defaults and replaces only what it can read, so a damaged
 * setting still gives usable options. resetTo then lays them over a fresh record.
 */
#include "domains/nutrition/features/foods/foods_state.hpp"

#include <cmath>

#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::features::foods::foods_state {

namespace {

bool notFalse(const Json& setting, const char* key) {
  // The setting must be an object, which readStored checks before it asks.
  auto it = setting.find(key);
  return it == setting.end() || *it != false;
}

}  // namespace

const char* editorModeText(EditorMode mode) {
  switch (mode) {
    case EditorMode::edit: return "edit";
    case EditorMode::copy: return "copy";
    case EditorMode::create: break;
  }
  return "create";
}

EditorMode editorModeFrom(const Json& text) {
  if (text == "edit") return EditorMode::edit;
  if (text == "copy") return EditorMode::copy;
  return EditorMode::create;
}

StoredOptions readStored(const Json& setting) {
  StoredOptions stored;
  if (!setting.is_object()) return stored;
  stored.showArchive = notFalse(setting, "showArchive");
  stored.includeFoods = notFalse(setting, "includeFoods");
  stored.includeRecipes = notFalse(setting, "includeRecipes");
  if (auto sort = setting.find("sort"); sort != setting.end() && sort->is_string() && !sort->get_ref<const std::string&>().empty()) {
    stored.sort = sort->get<std::string>();
  }
  if (auto size = setting.find("pageSize"); size != setting.end()) {
    const auto number = util::lenient_number::readDouble(*size);
    // The cast drops a fraction, so 25.9 gives 25; infinity and NaN are kept out because casting
    // them is undefined.
    if (number && std::isfinite(*number)) stored.pageSize = static_cast<int>(*number);
  }
  return stored;
}

void resetTo(FoodsState& state, const StoredOptions& stored, bool showEthanol) {
  // This also drops the timer handles without cancelling them, so pending timers have to be
  // cancelled before the call.
  state = FoodsState{};
  state.sort = stored.sort;
  state.pageSize = stored.pageSize;
  state.showArchive = stored.showArchive;
  state.includeFoods = stored.includeFoods;
  state.includeRecipes = stored.includeRecipes;
  state.showEthanol = showEthanol;
}

}  // namespace zem::domains::nutrition::features::foods::foods_state
