#pragma once
// Catalogs read from the resource directory, each path loaded at most once until cleared.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::i18n::runtime {

class CatalogCache {
 public:
  // The app's catalog "i18n/mobile/<owner>/<language>/<namespace>.json".
  const Json* mobile(const std::string& owner, const std::string& language, const std::string& ns);
  // The web catalog "i18n/web/<language>/<namespace>.json".
  const Json* web(const std::string& language, const std::string& ns);
  void clear() { catalogs_.clear(); }

 private:
  // A record, or a list of names; nullptr for a segment that could leave the catalog folders,
  // a missing or undecodable file, or any other value.
  const Json* load(const std::vector<std::string>& segments);
  std::map<std::string, std::optional<Json>> catalogs_;
};

}  // namespace zem::i18n::runtime
