#include "src/core/local_settings.hpp"

namespace zem::core::local_settings {

LocalSettings& LocalSettings::configure(Options) { return *this; }
LoadResult LocalSettings::load() { return {data_, "defaults"}; }
Json LocalSettings::get(const std::string&, const Json& fallback) const { return fallback; }
Result LocalSettings::set(const std::string&, const Json&, bool) { return {}; }
Result LocalSettings::update(const Json&, bool) { return {}; }
Result LocalSettings::save() { return {}; }
Listener LocalSettings::subscribe(Listener listener) { return listener; }
Json LocalSettings::snapshot() const { return data_; }
Result LocalSettings::reset() { return {}; }
Json commonDefaults() { return Json::object(); }
LocalSettings& instance() {
  static LocalSettings store;
  return store;
}

}  // namespace zem::core::local_settings
