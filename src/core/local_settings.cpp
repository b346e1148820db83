/*
 * Keeps one JSON record in memory and mirrors it to a file through settings_file, with
 * settings_merge deciding on load which stored values survive. A store must be configured before
 * its other operations, which throw otherwise, and load replaces the configured defaults with what
 * the file holds. A change passes the key and type check, goes into memory, is announced to
 * listeners and only then is written, so memory can be ahead of the file; the dirty flag records
 * that.
 */
#include "src/core/local_settings.hpp"

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/core/settings_file.hpp"
#include "src/core/settings_merge.hpp"

namespace zem::core::local_settings {

namespace {

// Compares the top-level kind only: for a key whose default is a record, any record is accepted,
// and its inner fields meet their defaults again at the next load. Null is refused outright
// because get treats a null as no value.
std::optional<std::string> refusal(const Json& defaults, const std::string& key, const Json& value) {
  auto fallback = defaults.find(key);
  if (fallback == defaults.end()) return "unknown_key";
  if (value.is_null() || !settings_merge::sameKind(value, *fallback)) return "invalid_type";
  return std::nullopt;
}

}  // namespace

Json commonDefaults() {
  Json reminder = {{"enabled", true}, {"periodDays", 7}};
  return {
      {"schemaVersion", 1},
      {"locale", "system"},
      {"theme", "light"},
      {"accentHue", -1},
      {"onboardingCompleted", false},
      {"ui", {{"reduceMotion", false}}},
      {"socialHub", {{"fabEnabled", false}}},
      {"updates", {{"checkOnStartup", true}, {"readiness", "stable"}}},
      {"reminders", {{"training", reminder}, {"nutrition", reminder}, {"weight", reminder}}},
      {"reminderPermissionAsked", false},
      {"reminderModalCursor", 0},
      {"reminderEmptyAnchors", {{"training", 0}, {"nutrition", 0}, {"weight", 0}}},
  };
}

// Every check runs before the first member is assigned, so a throw leaves an earlier configuration
// as it was. An edition default named "theme", for example, throws because the common defaults
// already hold that key.
LocalSettings& LocalSettings::configure(Options options) {
  if (!options.appId || options.appId->empty()) throw Error("settings appId is required");
  Json defaults = commonDefaults();
  if (options.defaults.is_object()) {
    for (const auto& [key, value] : options.defaults.items()) {
      if (defaults.contains(key)) throw Error("app settings collide with common key: " + key);
      defaults[key] = value;
    }
  }
  configured_ = true;
  appId_ = *options.appId;
  path_ = engine::runtime().files().pathFor(fileName, engine::Dir::documents).value_or(fileName);
  defaults_ = std::move(defaults);
  openTables_ = std::move(options.openTables);
  data_ = defaults_;
  listeners_.clear();
  dirty_ = false;
  return *this;
}

void LocalSettings::requireConfigured() const {
  if (!configured_) throw Error("local settings are not configured");
}

// A file that does not parse is renamed away, so the next write cannot overwrite it. A top-level
// array does parse, but the merge treats it as an empty record: the result is the defaults with
// state "loaded".
LoadResult LocalSettings::load() {
  requireConfigured();
  auto stored = settings_file::read(path_);
  if (!stored) return {data_, "defaults"};
  Json decoded = Json::parse(stored->text, nullptr, false);
  if (decoded.is_discarded() || !(decoded.is_object() || decoded.is_array())) {
    // The path that was really read is used here, which may be the backup and not path_.
    settings_file::setAside(stored->path);
    data_ = defaults_;
    return {data_, "corrupt"};
  }
  data_ = settings_merge::merge(decoded, defaults_, openTables_);
  return {data_, "loaded"};
}

Json LocalSettings::get(const std::string& key, const Json& fallback) const {
  requireConfigured();
  auto found = data_.find(key);
  if (found == data_.end() || found->is_null()) return fallback;
  return *found;
}

// Listeners hear of the change before the write, so a failed write still leaves the new value in
// memory and the store dirty; a later save() tries again.
Result LocalSettings::set(const std::string& key, const Json& value, bool save) {
  requireConfigured();
  if (auto code = refusal(defaults_, key, value)) return {false, *code};
  data_[key] = value;
  dirty_ = true;
  notify(key, value);
  return save ? write() : Result{};
}

Result LocalSettings::update(const Json& values, bool save) {
  requireConfigured();
  if (values.is_object()) {
    // All keys are checked in a pass of their own, because a refusal found while applying would
    // leave the earlier keys changed and announced.
    for (const auto& [key, value] : values.items()) {
      if (auto code = refusal(defaults_, key, value)) return {false, *code};
    }
    for (const auto& [key, value] : values.items()) {
      data_[key] = value;
      dirty_ = true;
      notify(key, value);
    }
  }
  return save ? write() : Result{};
}

Result LocalSettings::save() {
  requireConfigured();
  // A clean store answers ok without touching the disk.
  return dirty_ ? write() : Result{};
}

Listener LocalSettings::subscribe(Listener listener) {
  requireConfigured();
  if (!listener) throw Error("settings listener must be a function");
  listeners_.push_back(listener);
  return listener;
}

Json LocalSettings::snapshot() const {
  requireConfigured();
  return data_;
}

Result LocalSettings::reset() {
  requireConfigured();
  data_ = defaults_;
  dirty_ = true;
  notify("*", data_);
  return write();
}

void LocalSettings::notify(const std::string& key, const Json& value) {
  // Copies: a listener may subscribe, or change the very value it was handed.
  auto listeners = listeners_;
  const Json stored = value;
  // data_ is passed live, not as a copy: when one listener changes a setting, that nested round
  // finishes first and the remaining listeners see the newer data beside the older value.
  for (auto& listener : listeners) {
    try {
      listener(key, stored, data_);
    } catch (...) {
      // A failing listener must not keep the others, or the caller, from going on.
    }
  }
}

Result LocalSettings::write() {
  std::string text;
  try {
    text = data_.dump();
  } catch (const Json::exception&) {
    // dump throws on a string that is not valid UTF-8. Nothing has reached the disk at this point
    // and the store stays dirty.
    return {false, "encode_failed"};
  }
  auto written = settings_file::replace(path_, text);
  if (!written.ok) return {false, written.error};
  dirty_ = false;
  return {};
}

LocalSettings& instance() {
  static LocalSettings store;
  return store;
}

}  // namespace zem::core::local_settings
