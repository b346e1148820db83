/*
 * Maps each edition id to its resource paths and, for the trainer, to callable modules. One
 * constant table is built on first use, and get and ids read from it. find and idsOf take the
 * table as an argument, so a runtime holding its own registry can use them as well.
 */
#include "src/core/app_registry.hpp"

#include "apps/trainer/bootstrap.hpp"
#include "apps/trainer/local_settings.hpp"
#include "apps/trainer/navigation_schema.hpp"

namespace zem::core::app_registry {

namespace {

// Every edition keeps its files in the same places under apps/<id>/.
Entry locations(const std::string& id) {
  const std::string folder = "apps/" + id + "/";
  Entry entry;
  entry.manifest = folder + "manifest.json";
  entry.bootstrap = folder + "bootstrap";
  entry.settings = folder + "local_settings";
  entry.navigationSchema = folder + "navigation_schema";
  return entry;
}

// Starts from the shared paths and fills in the three callables; locations() leaves them empty, so
// a caller has to test them before calling.
Entry trainer() {
  Entry entry = locations("trainer");
  entry.start = [](const std::shared_ptr<app_context::AppContext>& context) { apps::trainer::bootstrap::start(context); };
  entry.settingsModule = [] {
    return SettingsModule{apps::trainer::local_settings::defaults(), apps::trainer::local_settings::openTables()};
  };
  entry.navigationSchemaModule = [] { return apps::trainer::navigation_schema::schema(); };
  return entry;
}

}  // namespace

const Table& table() {
  // The order here is the order in which ids() lists the editions.
  static const Table editions = {
      {"nutrition", locations("nutrition")},
      {"training", locations("training")},
      {"trainer", trainer()},
  };
  return editions;
}

std::optional<Entry> find(const Table& table, const std::string& id) {
  for (const auto& [editionId, entry] : table) {
    // The caller gets a copy, and the first match wins should a table repeat an id.
    if (editionId == id) return entry;
  }
  return std::nullopt;
}

std::vector<std::string> idsOf(const Table& table) {
  std::vector<std::string> ids;
  for (const auto& edition : table) ids.push_back(edition.first);
  return ids;
}

std::optional<Entry> get(const std::string& id) { return find(table(), id); }

std::vector<std::string> ids() { return idsOf(table()); }

}  // namespace zem::core::app_registry
