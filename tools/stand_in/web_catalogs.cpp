/*
 * Looks a message up in two passes, the asked language and then English, and hands the JSON of
 * each pass to a small finder: a walk along a dotted key or an index into a list. The catalogs sit
 * in one map that all callers share behind a mutex. An entry is filled on first use and not
 * changed afterwards, which lets `catalog` return a reference that outlives the lock.
 */
#include "tools/stand_in/web_catalogs.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <utility>

#include "tools/stand_in/data_files.hpp"

namespace zem::stand_in::web_catalogs {

namespace {

const Json* walk(const Json& catalog, const std::string& key) {
  const Json* node = &catalog;
  std::size_t start = 0;
  while (start <= key.size()) {
    // The key "roles.coach" looks up "roles", then "coach". After the last dot the search finds
    // nothing and `dot` becomes the key's length, so `start` lands one past it and the loop ends.
    const std::size_t dot = std::min(key.find('.', start), key.size());
    if (!node->is_object()) return nullptr;
    auto it = node->find(key.substr(start, dot - start));
    if (it == node->end()) return nullptr;
    node = &*it;
    start = dot + 1;
  }
  return node;
}

std::optional<std::string> firstText(const std::string& language, const std::function<const Json*(const Json&)>& find,
                                     const std::string& space) {
  for (const std::string& candidate : {language, std::string("en")}) {
    const Json* found = find(catalog(candidate, space));
    // Empty text counts as missing, so an entry left blank in one language falls through to
    // English.
    if (found && found->is_string() && !found->get_ref<const std::string&>().empty()) return found->get<std::string>();
  }
  return std::nullopt;
}

}  // namespace

const Json& catalog(const std::string& language, const std::string& space) {
  static std::mutex guard;
  static std::map<std::pair<std::string, std::string>, Json> read;
  static const Json none = Json::object();
  // Only plain codes and names: nothing outside the catalog folder is ever opened.
  static const std::regex plain("[a-z][a-z_]{0,39}");
  if (!std::regex_match(language, plain) || !std::regex_match(space, plain)) return none;
  std::lock_guard lock(guard);
  auto [it, added] = read.try_emplace({language, space});
  if (added) {
    std::ifstream in(data_files::webCatalogsDir() / language / (space + ".json"));
    Json parsed = in ? Json::parse(in, nullptr, false) : Json();
    // A missing or broken file is kept as an empty record too, so it is not opened again while the
    // process runs.
    it->second = parsed.is_object() || parsed.is_array() ? std::move(parsed) : Json::object();
  }
  return it->second;
}

std::optional<std::string> text(const std::string& language, const std::string& space, const std::string& key) {
  return firstText(language, [&](const Json& catalog) { return walk(catalog, key); }, space);
}

std::optional<std::string> entry(const std::string& language, const std::string& space, std::size_t position) {
  return firstText(
      language,
      [&](const Json& catalog) { return catalog.is_array() && position < catalog.size() ? &catalog[position] : nullptr; },
      space);
}

}  // namespace zem::stand_in::web_catalogs
