/*
 * Keeps navigation preferences in the local settings under one key and resolves them against a
 * schema parsed at construction. Reading writes nothing, while normalize and replace both go
 * through store, which writes just the diff.
 */
#include "src/navigation/preferences.hpp"

#include "engine/error.hpp"
#include "src/core/local_settings.hpp"
#include "src/navigation/customization.hpp"
#include "src/navigation/json_values.hpp"

namespace zem::navigation::preferences {

namespace {

// Throws during construction, so the methods can use the settings without a null check.
core::local_settings::LocalSettings* required(core::local_settings::LocalSettings* settings) {
  if (settings == nullptr) throw Error("local settings are required");
  return settings;
}

}  // namespace

Preferences::Preferences(core::local_settings::LocalSettings* settings, const Json& schema)
    : settings_(required(settings)), schema_(schema::parse(schema)) {}

Resolution Preferences::read() const {
  return customization::resolve(schema_, settings_->get(settingsKey, Json::object()));
}

NavigationChange Preferences::normalize(bool save) {
  const Json stored = settings_->get(settingsKey, Json::object());
  Resolution resolution = customization::resolve(schema_, stored);
  // Stored data that already equals its minimal diff is not written again.
  if (json_values::deepEqual(stored, resolution.diff)) return {std::move(resolution), ""};
  return store(std::move(resolution), save);
}

NavigationChange Preferences::replace(const Json& preferences, bool save) {
  return store(customization::resolve(schema_, preferences), save);
}

NavigationChange Preferences::store(Resolution resolution, bool save) {
  auto written = settings_->set(settingsKey, resolution.diff, save);
  // A failed write hands on the settings' code and withholds the resolution, so callers do not
  // take up a navigation that was not accepted.
  if (!written.ok) return {std::nullopt, written.code};
  return {std::move(resolution), ""};
}

}  // namespace zem::navigation::preferences
