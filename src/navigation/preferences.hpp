#pragma once
// The user's navigation preferences kept in the settings key "navigation" as the minimal
// difference from the edition's schema.
#include "engine/json.hpp"
#include "src/navigation/effective_navigation.hpp"
#include "src/navigation/schema.hpp"

namespace zem::core::local_settings {
class LocalSettings;
}

namespace zem::navigation::preferences {

inline constexpr const char* settingsKey = "navigation";

class Preferences {
 public:
  // Throws zem::Error without a settings store or with an invalid schema.
  Preferences(core::local_settings::LocalSettings* settings, const Json& schema);

  core::local_settings::LocalSettings& settings() const { return *settings_; }
  const schema::NavigationSchema& schema() const { return schema_; }

  // The stored preferences resolved; writes nothing.
  Resolution read() const;
  // Stores the minimal difference when the stored value is not already exactly that. With
  // save false the change stays in memory until the store's next write.
  NavigationChange normalize(bool save = true);
  // Resolves the given preferences (usually an edited effective navigation) and stores the
  // difference every time.
  NavigationChange replace(const Json& preferences, bool save = true);

 private:
  NavigationChange store(Resolution resolution, bool save);

  core::local_settings::LocalSettings* settings_;
  schema::NavigationSchema schema_;
};

}  // namespace zem::navigation::preferences
