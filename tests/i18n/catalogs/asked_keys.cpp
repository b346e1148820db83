/*
 * Gathers the text keys the code asks for and checks them against a set of catalogs. loadAskedKeys
 * reads the key lists first, then scans the .cpp and .hpp files for literal calls; both end up as
 * AskedKeys records, so checkAskedKeys treats them alike. Form faults are collected beside the
 * records instead of ending the run, and the usable part of a faulty list is kept. The lists must
 * come first, because their absent keys decide which literals are dropped.
 */
#include "asked_keys.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "catalog_lookup.hpp"

namespace zem::tests::catalogs {

namespace fs = std::filesystem;

namespace {

// A wrong element costs only itself: ["a.b", 3] gives the key a.b and one fault for 3. A value
// that is no list gives one fault and no keys.
std::vector<std::string> readKeyList(const std::string& where, const Json& list, Faults& faults) {
  std::vector<std::string> keys;
  if (!list.is_array()) {
    faults.push_back(where + ": not a list of keys");
    return keys;
  }
  for (const auto& key : list) {
    if (key.is_string())
      keys.push_back(key.get<std::string>());
    else
      faults.push_back(where + ": " + key.dump() + " is not a key");
  }
  return keys;
}

void refuseUnknownMembers(const std::string& where, const Json& record, std::initializer_list<const char*> known,
                          Faults& faults) {
  for (const auto& [name, value] : record.items())
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return name == k; }))
      faults.push_back(where + ": unknown member \"" + name + "\"");
}

}  // namespace

// Every member may be left out and then stays empty. A misspelt member would look just like one
// left out, so unknown names are faults.
AskedKeys readAskedKeys(const std::string& file, const Json& list, Faults& faults) {
  AskedKeys asked;
  asked.file = file;
  if (!list.is_object()) {
    faults.push_back(file + ": not a record");
    return asked;
  }
  refuseUnknownMembers(file, list, {"mobileT", "webT", "webTE", "absent"}, faults);
  if (list.contains("mobileT")) asked.mobileT = readKeyList(file + ": mobileT", list.at("mobileT"), faults);
  if (list.contains("webT")) asked.webT = readKeyList(file + ": webT", list.at("webT"), faults);
  if (list.contains("webTE")) {
    const auto& entities = list.at("webTE");
    if (!entities.is_array()) faults.push_back(file + ": webTE: not a list");
    // A value that is no list was reported just above; the empty array makes the loop run zero
    // times, so its contents add no second fault.
    for (const auto& entity : entities.is_array() ? entities : Json::array()) {
      // With a size of exactly 2 and both names present, there is no room for a third member. The
      // order matters too: at() is reached only once contains() has confirmed the name.
      const bool pair = entity.is_object() && entity.size() == 2 && entity.contains("type") && entity.contains("id") &&
                        entity.at("type").is_string() && entity.at("id").is_string();
      if (pair)
        asked.webTE.emplace_back(entity.at("type").get<std::string>(), entity.at("id").get<std::string>());
      else
        faults.push_back(file + ": webTE: " + entity.dump() + " is not {\"type\", \"id\"}");
    }
  }
  if (list.contains("absent")) {
    const auto& absent = list.at("absent");
    if (!absent.is_object()) {
      faults.push_back(file + ": absent: not a record");
    } else {
      refuseUnknownMembers(file + ": absent", absent, {"mobileT", "webT"}, faults);
      if (absent.contains("mobileT"))
        asked.absentMobileT = readKeyList(file + ": absent.mobileT", absent.at("mobileT"), faults);
      if (absent.contains("webT")) asked.absentWebT = readKeyList(file + ": absent.webT", absent.at("webT"), faults);
    }
  }
  return asked;
}

// The pattern wants a comma or a closing parenthesis after the closing quote. So
// webT("weights.title") yields weights.title, while webT("plans.ready." + code) meets a plus sign
// and yields nothing. A literal with a backslash in it is not matched either. The text is not
// parsed as C++, so a call written in a comment counts as well.
AskedKeys literalKeys(const std::string& file, const std::string& source) {
  // The whole argument is one literal: it ends the call or is followed by the parameters.
  static const std::regex call(R"re(\b(mobileT|webT)\(\s*"([^"\\]+)"\s*[,)])re");
  AskedKeys asked;
  asked.file = file;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
    auto& keys = (*it)[1] == "mobileT" ? asked.mobileT : asked.webT;
    keys.push_back((*it)[2]);
  }
  return asked;
}

namespace {

std::vector<fs::path> filesBelow(const fs::path& sourceRoot, const std::function<bool(const fs::path&)>& wanted) {
  std::vector<fs::path> files;
  for (const char* folder : {"src", "domains", "apps", "i18n/runtime"}) {
    const auto root = sourceRoot / folder;
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file() && wanted(entry.path())) files.push_back(entry.path());
  }
  // Directory iteration has no set order; sorting keeps the order of records and faults the same
  // from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// The code's literal keys but those some list names as absent, which the code asks for knowing
// that no catalog holds them.
void addLiteralKeys(const fs::path& sourceRoot, AskedKeyFiles& found) {
  // Absent keys are pooled over all lists, so a key named absent in one list is dropped from the
  // literals of every source file. The sets are filled before the scan below appends to
  // found.lists.
  std::set<std::string> absentMobileT, absentWebT;
  for (const auto& list : found.lists) {
    absentMobileT.insert(list.absentMobileT.begin(), list.absentMobileT.end());
    absentWebT.insert(list.absentWebT.begin(), list.absentWebT.end());
  }
  const auto isSource = [](const fs::path& path) { return path.extension() == ".cpp" || path.extension() == ".hpp"; };
  for (const auto& path : filesBelow(sourceRoot, isSource)) {
    std::ifstream in(path);
    std::stringstream source;
    source << in.rdbuf();
    auto asked = literalKeys(fs::relative(path, sourceRoot).generic_string(), source.str());
    std::erase_if(asked.mobileT, [&](const std::string& key) { return absentMobileT.count(key) > 0; });
    std::erase_if(asked.webT, [&](const std::string& key) { return absentWebT.count(key) > 0; });
    if (!asked.mobileT.empty() || !asked.webT.empty()) found.lists.push_back(std::move(asked));
  }
}

}  // namespace

AskedKeyFiles loadAskedKeys(const fs::path& sourceRoot) {
  AskedKeyFiles found;
  const auto isList = [](const fs::path& path) { return path.filename().string().ends_with(".keys.json"); };
  for (const auto& path : filesBelow(sourceRoot, isList)) {
    const auto file = fs::relative(path, sourceRoot).generic_string();
    auto parsed = readStrict(path);
    for (const auto& fault : parsed.faults) found.faults.push_back(file + ": " + fault);
    // The value is tested apart from the faults, so only a file that gave one becomes a record.
    if (parsed.value) found.lists.push_back(readAskedKeys(file, *parsed.value, found.faults));
  }
  addLiteralKeys(sourceRoot, found);
  return found;
}

// The absent keys are tested the other way round: finding a text is the fault there.
Faults checkAskedKeys(const CatalogSet& set, const std::vector<AskedKeys>& lists) {
  Faults faults;
  for (const auto& asked : lists) {
    for (const auto& key : asked.mobileT)
      if (!holdsText(set, CatalogKind::mobile, key)) faults.push_back(asked.file + ": mobileT " + key + ": no text");
    for (const auto& key : asked.webT)
      if (!holdsText(set, CatalogKind::web, key)) faults.push_back(asked.file + ": webT " + key + ": no text");
    for (const auto& [type, id] : asked.webTE)
      if (!holdsEntity(set, type, id)) faults.push_back(asked.file + ": webTE " + type + " " + id + ": no text");
    for (const auto& key : asked.absentMobileT)
      if (holdsText(set, CatalogKind::mobile, key))
        faults.push_back(asked.file + ": mobileT " + key + ": listed as absent but a catalog holds it");
    for (const auto& key : asked.absentWebT)
      if (holdsText(set, CatalogKind::web, key))
        faults.push_back(asked.file + ": webT " + key + ": listed as absent but a catalog holds it");
  }
  return faults;
}

}  // namespace zem::tests::catalogs
