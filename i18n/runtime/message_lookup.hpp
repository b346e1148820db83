#pragma once
// Turns message keys into user-facing texts from the app's own catalogs (per owner, language
// and namespace) and the catalogs shared with the web site (per language and namespace).
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/json.hpp"
#include "i18n/runtime/catalog_cache.hpp"

namespace zem::i18n::runtime {

inline constexpr const char* noText = "NO_TEXT";

struct Options {
  std::optional<std::string> appId;                // required
  std::optional<std::vector<std::string>> owners;  // default: appId, "common"
  std::optional<std::string> locale;               // default: the device's language
  bool debug = false;                              // diagnostic lines to the log
};

class MessageLookup {
 public:
  void configure(const Options& options);
  // Any code is taken, also an unsupported one: lookups then fall back.
  void setLocale(const std::string& code);
  const std::string& getLocale() const { return locale_; }
  std::vector<std::string> getSupportedLocales() const;
  std::string getPreferredSystemLocale() const;

  std::string webT(const std::string& key, const Json& params = Json::object());
  std::string mobileT(const std::string& key, const Json& params = Json::object());
  // type: "exercise", "muscle", "muscle_group", "plan_template" or "step_type"; id: text or number.
  std::string webTE(const std::string& type, const Json& id, const Json& params = Json::object());
  // The web catalogs of the current language themselves hold the key: no other language's text
  // stands in for it.
  bool webHasOwnText(const std::string& key);

  bool isConfigured() const { return appId_.has_value(); }
  const std::vector<std::string>& owners() const { return owners_; }

 private:
  std::string lookup(const std::string& package, const std::string& key, const Json& params);
  // Where a key's text lies: the text (nullptr when no catalog has it) and its language.
  struct Found {
    const std::string* text = nullptr;
    std::string language;
  };
  Found find(const std::string& package, const std::string& key);
  // `find`'s answer, looked up once until the catalogs or the locale change.
  const Found& remembered(const std::string& package, const std::string& key);
  std::vector<std::string> languageOrder() const;
  void debugLog(const std::string& line) const;

  std::optional<std::string> appId_;
  std::vector<std::string> owners_;
  std::string locale_ = "en";
  bool debug_ = false;
  CatalogCache catalogs_;
  // Screens look the same keys up on every redraw, and each look walks the catalogs' records
  // member by member; what a key was found to be holds until the catalogs or the locale change.
  std::unordered_map<std::string, Found> found_;
};

// The one lookup of the process, the app context's `i18n`.
MessageLookup& instance();

}  // namespace zem::i18n::runtime

namespace zem {
// The global lookups every screen calls; they answer from the process's message lookup.
std::string webT(const std::string& key, const Json& params = Json::object());
std::string mobileT(const std::string& key, const Json& params = Json::object());
std::string webTE(const std::string& type, const Json& id, const Json& params = Json::object());
}  // namespace zem
