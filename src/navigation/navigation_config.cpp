/*
 * Finds routes and drawer entries in a config, answering with pointers into it, and copies a fixed
 * set of base entries to the end of a drawer.
 */
#include "src/navigation/navigation_config.hpp"

#include "engine/error.hpp"
#include "src/navigation/json_values.hpp"

namespace zem::navigation::navigation_config {

const Json* route(const Json& config, const std::string& routeId) {
  const Json& record = json_values::field(json_values::field(config, "routes"), routeId);
  // A route whose value is not an object counts as absent.
  return record.is_object() ? &record : nullptr;
}

const Json* drawerEntry(const Json& config, const Json& entryId) {
  const Json& drawer = json_values::field(config, "drawer");
  if (!drawer.is_array() || !entryId.is_string()) return nullptr;
  // The first match wins when ids repeat.
  for (const Json& entry : drawer) {
    const Json& id = json_values::field(entry, "id");
    if (id.is_string() && id == entryId) return &entry;
  }
  return nullptr;
}

void appendMandatoryTail(Json& drawer, const Json& baseConfig, const std::string& missingMessage) {
  for (const char* id : {"members", "social", "profile", "preferences", "about_system"}) {
    // Entries are appended as they are found, so an error leaves those before the missing one in
    // the drawer.
    const Json* entry = drawerEntry(baseConfig, id);
    if (entry == nullptr) throw Error(missingMessage + id);
    drawer.push_back(*entry);
  }
}

}  // namespace zem::navigation::navigation_config
