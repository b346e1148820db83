#include "i18n/runtime/catalog_cache.hpp"

namespace zem::i18n::runtime {

const Json* CatalogCache::mobile(const std::string& owner, const std::string& language, const std::string& ns) {
  return load({"mobile", owner, language, ns});
}
const Json* CatalogCache::web(const std::string& language, const std::string& ns) { return load({"web", language, ns}); }
const Json* CatalogCache::load(const std::vector<std::string>&) { return nullptr; }

}  // namespace zem::i18n::runtime
