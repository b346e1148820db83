#pragma once
// Whether a full key or an entity id reaches a text in some catalog, walked as the message lookup
// walks it (segments split at ".", empty ones dropped, a path ending at a group finds nothing).
#include <string>
#include <vector>

#include "catalog_set.hpp"

namespace zem::tests::catalogs {

std::vector<std::string> keySegments(const std::string& fullKey);

// Any owner, any language.
bool holdsText(const CatalogSet& set, CatalogKind kind, const std::string& fullKey);
bool holdsTextIn(const CatalogSet& set, CatalogKind kind, const std::string& language, const std::string& fullKey);
bool holdsEntity(const CatalogSet& set, const std::string& type, const std::string& id);

}  // namespace zem::tests::catalogs
