/*
 * Looks up the page's texts and gives access to the reply that yields an empty record or list
 * where a part is missing or mistyped.
 */
#include "domains/nutrition/features/graph/screen_keys.hpp"

#include "i18n/runtime/message_lookup.hpp"

namespace zem::domains::nutrition::features::graph::screen::keys {

std::string text(const std::string& key) { return webT("graph_nutrition." + key); }

const Json& dataOf(const GraphState& state) {
  // Static because a reference is returned: a local object would be gone before the caller reads
  // it.
  static const Json empty = Json::object();
  return state.data && state.data->is_object() ? *state.data : empty;
}

const Json& list(const Json& record, const char* key) {
  static const Json empty = Json::array();
  if (!record.is_object()) return empty;
  auto it = record.find(key);
  return it != record.end() && it->is_array() ? *it : empty;
}

}  // namespace zem::domains::nutrition::features::graph::screen::keys
