/*
 * Walks the mobile and web folders below one root and makes a catalog of each JSON file, taking
 * kind, owner, language and namespace from its path alone. A file that does not fit adds a fault
 * and the walk goes on, so one load reports the problems of the whole tree. Both trees go into the
 * same set, mobile first.
 */
#include "catalog_set.hpp"

#include <algorithm>

namespace zem::tests::catalogs {

namespace fs = std::filesystem;

// The result points into the catalogs vector, so it lasts only while the set lives and that vector
// stays unchanged.
const Catalog* CatalogSet::find(CatalogKind kind, const std::string& owner, const std::string& language,
                                const std::string& ns) const {
  for (const auto& catalog : catalogs)
    if (catalog.kind == kind && catalog.owner == owner && catalog.language == language && catalog.ns == ns)
      return &catalog;
  return nullptr;
}

namespace {

std::vector<std::string> segmentsBelow(const fs::path& root, const fs::path& file) {
  std::vector<std::string> segments;
  for (const auto& part : fs::relative(file, root)) segments.push_back(part.string());
  return segments;
}

void addFile(CatalogSet& set, const fs::path& root, const fs::path& file, CatalogKind kind) {
  // Taken from the parent of root, so messages begin with the tree's own folder, as in
  // mobile/common/en/common.json.
  const auto relative = fs::relative(file, root.parent_path()).generic_string();
  const auto segments = segmentsBelow(root, file);
  // Mobile files lie at owner/language/file and web files at language/file, so segments[expected -
  // 2] is the language in both: index 1 of 3, index 0 of 2.
  const std::size_t expected = kind == CatalogKind::mobile ? 3 : 2;
  if (file.extension() != ".json" || segments.size() != expected) {
    set.faults.push_back(relative + ": no catalog belongs here");
    return;
  }
  auto parsed = readStrict(file);
  for (const auto& fault : parsed.faults) set.faults.push_back(relative + ": " + fault);
  // A repeated key leaves a fault and still a value, so that catalog is kept; without a value
  // there is no table to store.
  if (!parsed.value) return;
  Catalog catalog;
  catalog.kind = kind;
  if (kind == CatalogKind::mobile) catalog.owner = segments[0];
  catalog.language = segments[expected - 2];
  catalog.ns = file.stem().string();
  catalog.file = relative;
  catalog.table = std::move(*parsed.value);
  set.catalogs.push_back(std::move(catalog));
}

void addTree(CatalogSet& set, const fs::path& root, CatalogKind kind) {
  // A tree that is not there adds neither catalogs nor faults.
  if (!fs::is_directory(root)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory iteration promises no order; sorting keeps the order of catalogs and faults the same
  // from run to run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) addFile(set, root, file, kind);
}

}  // namespace

CatalogSet loadCatalogs(const fs::path& i18nRoot) {
  CatalogSet set;
  addTree(set, i18nRoot / "mobile", CatalogKind::mobile);
  addTree(set, i18nRoot / "web", CatalogKind::web);
  return set;
}

}  // namespace zem::tests::catalogs
