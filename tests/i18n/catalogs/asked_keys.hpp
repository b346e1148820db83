#pragma once
// The keys that the code asks for, listed by each module in a file beside its code.
//
// A module that asks for catalog texts keeps "<module>.keys.json" next to its source, for
// example src/features/profile/screen.keys.json beside screen.cpp, with any of these members:
//
//   {
//     "mobileT": ["prototype.profile_title", "common.loading"],
//     "webT": ["public_user.meta.sex", "user.permissions.public_profile"],
//     "webTE": [{"type": "muscle", "id": "0"}],
//     "absent": {"mobileT": ["prototype.profile_edit_name"], "webT": []}
//   }
//
// "mobileT" and "webT" hold full keys as the code passes them; a key the code completes at run
// time (a prefix and a code) is listed once for every completion it can make. "webTE" holds the
// entity type and id pairs asked for by a fixed id. "absent" lists keys the code asks for knowing
// that no catalog holds them, because it shows a text of its own instead. Every listed key must
// reach a text in some catalog of its kind (an absent one in none); the languages' agreement is
// the other checks' business. Files are found below src/, domains/, apps/ and i18n/runtime/.
//
// Beside the lists, every source file there is read for the keys it passes as a literal
// (`webT("weights.title")`, `mobileT("common.loading", params)`): those are asked as if listed,
// so a key written in the code is checked even when no list names it. A key built at run time
// (`webT("plans.ready." + code)`) is the lists' business.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "catalog_set.hpp"

namespace zem::tests::catalogs {

struct AskedKeys {
  std::string file;
  std::vector<std::string> mobileT;
  std::vector<std::string> webT;
  std::vector<std::pair<std::string, std::string>> webTE;
  std::vector<std::string> absentMobileT;
  std::vector<std::string> absentWebT;
};

AskedKeys readAskedKeys(const std::string& file, const Json& list, Faults& faults);

// The keys `source` passes to mobileT and webT as a whole literal, as asked by `file`.
AskedKeys literalKeys(const std::string& file, const std::string& source);

struct AskedKeyFiles {
  std::vector<AskedKeys> lists;
  Faults faults;  // files that do not parse or do not have the form above
};
AskedKeyFiles loadAskedKeys(const std::filesystem::path& sourceRoot);

Faults checkAskedKeys(const CatalogSet& set, const std::vector<AskedKeys>& lists);

}  // namespace zem::tests::catalogs
