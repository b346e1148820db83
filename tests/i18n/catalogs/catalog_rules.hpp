#pragma once
// What the catalog layout allows: languages, owners, namespaces, groups, depths and the few
// texts that may break the general rules.
#include <cstddef>
#include <string>
#include <vector>

namespace zem::tests::catalogs {

// The lookup's language chain, in order.
const std::vector<std::string>& supportedLanguages();
bool isSupportedLanguage(const std::string& language);

struct MobileNamespace {
  std::string owner;
  std::string ns;
  std::vector<std::string> groups;  // the only keys of the namespace that may hold a table
  bool empty = false;               // an empty table in every language
};
const std::vector<MobileNamespace>& mobileNamespaces();
const MobileNamespace* findMobileNamespace(const std::string& owner, const std::string& ns);

struct WebNamespace {
  std::string ns;
  int depth;                               // levels of keys below the namespace; 0 for a plain list of texts
  std::vector<std::string> heldLanguages;  // every module of these languages must exist
};
const std::vector<WebNamespace>& webNamespaces();
const WebNamespace* findWebNamespace(const std::string& ns);

// How many texts (or list positions) each module of a namespace holds, for the namespaces whose
// key lists are complete; a namespace without a row is not counted.
struct WebTextCount {
  std::string ns;
  std::size_t texts;
};
const std::vector<WebTextCount>& webTextCounts();

// Web texts that may hold line breaks or markup; a key ending in ".*" covers its whole group.
bool webTextMayBreakLines(const std::string& fullKey);
bool webTextMayHoldMarkup(const std::string& fullKey);
// The one key that holds dots of its own, and so is reached by no lookup.
bool webKeyMayHoldDots(const std::string& ns, const std::string& key);

// Web namespaces of entity names, where no two texts of one module may be alike.
bool webNamespaceNamesEntities(const std::string& ns);

// Full keys that callers ask for knowing that no catalog of the kind holds them in any language.
const std::vector<std::string>& mobileKeysNoCatalogHolds();
const std::vector<std::string>& webKeysNoCatalogHolds();

// Texts that are the same words in several languages.
struct FixedText {
  std::string owner;
  std::string ns;
  std::string path;
  std::string text;
  std::vector<std::string> languages;
};
const std::vector<FixedText>& mobileFixedTexts();

// Keys that two mobile owners hold, with the same text in every language.
bool mobileKeyIsShared(const std::string& ns, const std::string& path);

}  // namespace zem::tests::catalogs
