#pragma once
// Every catalog file under an i18n folder, read strictly, with what is wrong in its place or form.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "strict_json.hpp"

namespace zem::tests::catalogs {

enum class CatalogKind { mobile, web };

struct Catalog {
  CatalogKind kind = CatalogKind::mobile;
  std::string owner;  // empty for web catalogs
  std::string language;
  std::string ns;
  std::string file;  // relative to the i18n folder, for fault messages
  Json table;
};

struct CatalogSet {
  std::vector<Catalog> catalogs;
  Faults faults;  // files that do not parse, repeat a key or sit where no catalog belongs

  const Catalog* find(CatalogKind kind, const std::string& owner, const std::string& language,
                      const std::string& ns) const;
};

// Reads i18n/mobile/<owner>/<lang>/<namespace>.json and i18n/web/<lang>/<namespace>.json.
CatalogSet loadCatalogs(const std::filesystem::path& i18nRoot);

}  // namespace zem::tests::catalogs
