/*
 * Answers whether a key or an entity id reaches a text in a set of catalogs. A full key is split
 * into segments, of which the first selects the catalogs by namespace and the rest are walked down
 * the table. An entity id is instead taken whole, as a key of a table or a position in a list. The
 * search stops at the first catalog that holds a text, and nothing is stored between calls.
 */
#include "catalog_lookup.hpp"

#include <charconv>
#include <map>

namespace zem::tests::catalogs {

namespace {

bool walksToText(const Json& table, const std::vector<std::string>& segments) {
  const Json* node = &table;
  // Starts at 1 because segment 0 is the namespace, which the caller has already matched.
  for (std::size_t i = 1; i < segments.size(); ++i) {
    // A text or a list has no named children, so a path that goes on below one, such as
    // "muscle.0", finds nothing.
    if (!node->is_object()) return false;
    auto it = node->find(segments[i]);
    if (it == node->end()) return false;
    node = &*it;
  }
  return node->is_string();
}

bool entityText(const Json& table, const std::string& id) {
  if (table.is_object()) {
    auto it = table.find(id);
    if (it != table.end()) return it->is_string();
  }
  std::size_t index = 0;
  auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), index);
  // The whole id must be a number: "1x" stops early, and "-1", an empty id or a number too large
  // gives an error.
  if (error != std::errc() || end != id.data() + id.size() || !table.is_array()) return false;
  return index < table.size() && table[index].is_string();
}

bool holdsTextWhere(const CatalogSet& set, CatalogKind kind, const std::string* language, const std::string& fullKey) {
  const auto segments = keySegments(fullKey);
  if (segments.size() < 2) return false;
  // Goes on after a catalog without the key, as another owner or language may hold it.
  for (const auto& catalog : set.catalogs)
    if (catalog.kind == kind && (!language || catalog.language == *language) && catalog.ns == segments[0] &&
        walksToText(catalog.table, segments))
      return true;
  return false;
}

}  // namespace

std::vector<std::string> keySegments(const std::string& fullKey) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= fullKey.size()) {
    auto dot = fullKey.find('.', start);
    // The last segment ends at the end of the key. This also ends the loop: start becomes size +
    // 1, where npos + 1 would wrap to 0 and begin again.
    if (dot == std::string::npos) dot = fullKey.size();
    if (dot > start) segments.push_back(fullKey.substr(start, dot - start));
    start = dot + 1;
  }
  return segments;
}

bool holdsTextIn(const CatalogSet& set, CatalogKind kind, const std::string& language, const std::string& fullKey) {
  return holdsTextWhere(set, kind, &language, fullKey);
}

bool holdsText(const CatalogSet& set, CatalogKind kind, const std::string& fullKey) {
  return holdsTextWhere(set, kind, nullptr, fullKey);
}

bool holdsEntity(const CatalogSet& set, const std::string& type, const std::string& id) {
  static const std::map<std::string, std::string> namespaces = {{"exercise", "exercises"},
                                                                {"muscle", "muscle"},
                                                                {"muscle_group", "muscle_group"},
                                                                {"plan_template", "plan_template"},
                                                                {"step_type", "step_type"}};
  auto ns = namespaces.find(type);
  // An unknown type answers false just like a missing id.
  if (ns == namespaces.end() || id.empty()) return false;
  for (const auto& catalog : set.catalogs)
    if (catalog.kind == CatalogKind::web && catalog.ns == ns->second && entityText(catalog.table, id)) return true;
  return false;
}

}  // namespace zem::tests::catalogs
