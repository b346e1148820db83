#pragma once
// The editions this code base knows, each with the places of its manifest and modules.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/json.hpp"

namespace zem::core::app_context { class AppContext; }

namespace zem::core::app_registry {

// What an edition's settings defaults module holds.
struct SettingsModule {
  Json defaults = Json::object();
  std::set<std::string> openTables;
};

// An edition's bootstrap; start-up does not use what the started screen answers.
using Bootstrap = std::function<void(const std::shared_ptr<app_context::AppContext>&)>;

struct Entry {
  std::string manifest;          // resource file
  std::string bootstrap;         // module paths
  std::string settings;
  std::string navigationSchema;
  // The modules themselves. Only the trainer edition's are part of this build; a module the
  // build lacks is empty and counts as absent.
  Bootstrap start;
  std::function<SettingsModule()> settingsModule;
  std::function<Json()> navigationSchemaModule;
};

// Edition ids with their entries, in registry order.
using Table = std::vector<std::pair<std::string, Entry>>;

// The fixed table of "nutrition", "training" and "trainer".
const Table& table();

// The entry of an id in a table, or nothing.
std::optional<Entry> find(const Table& table, const std::string& id);
// The table's ids in its order.
std::vector<std::string> idsOf(const Table& table);

// The fixed table's entry, or nothing.
std::optional<Entry> get(const std::string& id);
// A new list "nutrition", "training", "trainer".
std::vector<std::string> ids();

}  // namespace zem::core::app_registry
