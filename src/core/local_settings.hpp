#pragma once
// The device-local, typed key-value store persisted as "local_settings.json" in the documents
// directory. The set of keys is closed: a key exists only with a default, and holds only values
// of its default's type.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::core::local_settings {

inline constexpr const char* fileName = "local_settings.json";

struct Options {
  std::optional<std::string> appId;
  Json defaults = Json::object();  // the edition's own keys
  // Key paths ("navigation", "parent.child") whose stored record is taken whole on load.
  std::set<std::string> openTables;
};

// The answer of a change or a write: ok, or a lower_snake code ("unknown_key", "invalid_type",
// "encode_failed") or the platform's error text of a failed write.
struct Result {
  bool ok = true;
  std::string code;
  explicit operator bool() const { return ok; }
};

struct LoadResult {
  Json data;
  std::string state;  // "defaults", "corrupt" or "loaded"
};

// Called with the key ("*" after reset), the stored value and the whole data.
using Listener = std::function<void(const std::string& key, const Json& value, const Json& data)>;

class LocalSettings {
 public:
  // Starts over: common plus edition defaults in memory, no listeners, nothing dirty.
  LocalSettings& configure(Options options);
  LoadResult load();
  // A copy of the stored value, or the fallback when the key holds none.
  Json get(const std::string& key, const Json& fallback = nullptr) const;
  // save false keeps the change in memory (dirty) until the next write.
  Result set(const std::string& key, const Json& value, bool save = true);
  // Applies every key of the record or, when one is refused, none of them.
  Result update(const Json& values, bool save = true);
  Result save();
  Listener subscribe(Listener listener);
  Json snapshot() const;
  Result reset();

  bool isDirty() const { return dirty_; }
  const std::string& appId() const { return appId_; }
  // The full path of the settings file.
  const std::string& path() const { return path_; }

 private:
  void requireConfigured() const;
  Result write();
  void notify(const std::string& key, const Json& value);

  bool configured_ = false;
  std::string appId_;
  std::string path_;
  Json defaults_ = Json::object();
  std::set<std::string> openTables_;
  Json data_ = Json::object();
  std::vector<Listener> listeners_;
  bool dirty_ = false;
};

// The common keys every edition has, with their defaults.
Json commonDefaults();

// The one store of the process, the app context's `settings`.
LocalSettings& instance();

}  // namespace zem::core::local_settings
