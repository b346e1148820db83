/*
 * Resolves dotted keys and entity ids to texts, trying the current language first and then the
 * supported ones in list order. A key's first part picks the catalog file and the remaining parts
 * walk down its nested records; the result is remembered per package and key, then has its
 * placeholders filled. Remembered results point into the cached catalogs, so the two are cleared
 * together. Entity names take a separate path that is not remembered. Until `configure` has set an
 * app id, every lookup answers with `noText`.
 */
#include "i18n/runtime/message_lookup.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/language_code.hpp"
#include "i18n/runtime/placeholders.hpp"
#include "src/util/text_form.hpp"

namespace zem::i18n::runtime {

namespace {

// The key's parts; empty parts (two dots in a row) do not count.
std::vector<std::string> splitKey(const std::string& key) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= key.size()) {
    // With no further dot, the end of the key serves as one, and `start` then moves past the size
    // and ends the loop. "a..b" gives "a" and "b".
    std::size_t dot = std::min(key.find('.', start), key.size());
    if (dot > start) parts.push_back(key.substr(start, dot - start));
    start = dot + 1;
  }
  return parts;
}

// Whether the key has at least two parts, as `splitKey` would cut it, without cutting it.
bool hasTwoParts(const std::string& key) {
  int parts = 0;
  bool inPart = false;
  for (char c : key) {
    if (c == '.') {
      inPart = false;
    } else if (!inPart) {
      inPart = true;
      if (++parts == 2) return true;
    }
  }
  return false;
}

// The text at the parts after the first, or nullptr when the walk ends elsewhere.
const std::string* walk(const Json& catalog, const std::vector<std::string>& parts) {
  const Json* node = &catalog;
  // Starts at 1 because the first part named the catalog file. The text returned is owned by the
  // catalog, not copied.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (!node->is_object()) return nullptr;
    auto member = node->find(parts[i]);
    if (member == node->end()) return nullptr;
    node = &*member;
  }
  return node->is_string() ? &node->get_ref<const std::string&>() : nullptr;
}

// The 0-based position an id names in a list of names, when it reads as a whole number not below
// 0; callers that hold ids as numbers may write them with a zero fraction ("3.0").
std::optional<std::size_t> listPosition(const std::string& id) {
  std::string_view whole = id;
  if (auto point = whole.find('.'); point != std::string_view::npos) {
    // "3.0" and "3." pass as 3, while "3.5" is refused instead of being rounded to some other
    // entity's position.
    if (whole.find_first_not_of('0', point + 1) != std::string_view::npos) return std::nullopt;
    whole = whole.substr(0, point);
  }
  std::size_t position = 0;
  auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), position);
  // An unsigned parse takes no minus sign and reports overflow as an error; the end check refuses
  // trailing characters, as in "3a".
  if (error != std::errc() || end != whole.data() + whole.size()) return std::nullopt;
  return position;
}

const std::map<std::string, std::string>& entityNamespaces() {
  static const std::map<std::string, std::string> namespaces = {
      {"exercise", "exercises"},       {"muscle", "muscle"},       {"muscle_group", "muscle_group"},
      {"plan_template", "plan_template"}, {"step_type", "step_type"},
  };
  return namespaces;
}

}  // namespace

void MessageLookup::configure(const Options& options) {
  // Thrown before any member changes, so a failed call leaves the earlier configuration in force.
  if (!options.appId) throw Error("i18n appId is required");
  appId_ = options.appId;
  owners_.clear();
  for (const auto& owner : options.owners.value_or(std::vector<std::string>{*options.appId, "common"})) {
    // Order matters, since earlier owners win in `find`. A repeated owner would only have the same
    // catalogs searched twice.
    if (!owner.empty() && std::find(owners_.begin(), owners_.end(), owner) == owners_.end()) owners_.push_back(owner);
  }
  std::string code = language_code::normalize(options.locale.value_or(""));
  if (code.empty()) {
    // No usable code means following the device, whereas a well-formed but unsupported code falls
    // to "en" below.
    locale_ = getPreferredSystemLocale();
  } else {
    locale_ = language_code::isSupported(code) ? code : "en";
  }
  debug_ = options.debug;
  catalogs_.clear();
  // These entries hold pointers into the catalogs just cleared, so they must not outlive them.
  found_.clear();
}

void MessageLookup::setLocale(const std::string& code) {
  std::string normal = language_code::normalize(code);
  locale_ = normal.empty() ? "en" : normal;
  // Remembered results depend on the language order, which starts with the locale. The catalogs
  // themselves do not and stay loaded.
  found_.clear();
}

std::vector<std::string> MessageLookup::getSupportedLocales() const { return language_code::supported(); }

std::string MessageLookup::getPreferredSystemLocale() const {
  if (!engine::hasRuntime()) return "en";
  std::string code = language_code::normalize(engine::runtime().system().info().preferredLanguage);
  return language_code::isSupported(code) ? code : "en";
}

std::vector<std::string> MessageLookup::languageOrder() const {
  std::vector<std::string> order;
  if (!locale_.empty()) order.push_back(locale_);
  for (const auto& code : language_code::supported()) {
    // The locale is already first, so it is skipped here: "de" gives de, en, ru, ka and so on.
    if (code != locale_) order.push_back(code);
  }
  return order;
}

void MessageLookup::debugLog(const std::string& line) const {
  if (debug_ && engine::hasRuntime()) engine::runtime().log(line);
}

std::string MessageLookup::webT(const std::string& key, const Json& params) { return lookup("web", key, params); }

std::string MessageLookup::mobileT(const std::string& key, const Json& params) { return lookup("mobile", key, params); }

// The key must have at least two parts, which callers check with `hasTwoParts`; `parts.front()`
// needs one to exist.
MessageLookup::Found MessageLookup::find(const std::string& package, const std::string& key) {
  auto parts = splitKey(key);
  const std::string& ns = parts.front();
  // Language is the outer loop, so a text in the current language from the last owner beats a
  // fallback language's text from the first.
  for (const auto& language : languageOrder()) {
    std::vector<const Json*> candidates;
    if (package == "web") {
      candidates.push_back(catalogs_.web(language, ns));
    } else {
      for (const auto& owner : owners_) candidates.push_back(catalogs_.mobile(owner, language, ns));
    }
    for (const Json* catalog : candidates) {
      if (const std::string* text = catalog ? walk(*catalog, parts) : nullptr) return {text, language};
    }
  }
  return {};
}

const MessageLookup::Found& MessageLookup::remembered(const std::string& package, const std::string& key) {
  // The memo's key is made in a kept buffer: screens ask for dozens of texts on every redraw.
  thread_local std::string memo;
  // The newline keeps package and key apart within the one string.
  memo.assign(package).append(1, '\n').append(key);
  auto known = found_.find(memo);
  // Misses are stored too, so an absent key does not walk all languages again on each redraw.
  // References into an unordered_map survive later insertions, so the result holds until `found_`
  // is cleared.
  if (known == found_.end()) known = found_.emplace(memo, find(package, key)).first;
  return known->second;
}

bool MessageLookup::webHasOwnText(const std::string& key) {
  if (!hasTwoParts(key) || !appId_) return false;
  const Found& found = remembered("web", key);
  // Comparing languages is enough because `find` tries the current one first: any other language
  // here means that the current one had no text.
  return found.text && found.language == locale_;
}

std::string MessageLookup::lookup(const std::string& package, const std::string& key, const Json& params) {
  // A key such as "common" or "common." names a file but no text in it, so it is answered without
  // a search or a log line.
  if (!hasTwoParts(key) || !appId_) return noText;
  const Found& found = remembered(package, key);
  if (!found.text) {
    debugLog("[i18n] missing key: package=" + package + " locale=" + locale_ + " key=" + key);
    return noText;
  }
  if (found.language != locale_) {
    debugLog("[i18n] fallback: package=" + package + " requested=" + locale_ + " resolved=" + found.language +
             " key=" + key);
  }
  return placeholders::fill(*found.text, params, [&](const std::string& name) {
    debugLog("[i18n] missing placeholder: package=" + package + " key=" + key + " name=" + name);
  });
}

// Type and id are trimmed before matching. A record catalog is searched by the id as a member
// name, a list catalog by the id as a position, so id 3 takes the member "3" in the one and the
// fourth entry in the other.
std::string MessageLookup::webTE(const std::string& type, const Json& id, const Json& params) {
  std::string typeText = util::text_form::trimmed(type);
  std::string idText = util::text_form::trimmed(util::text_form::of(id));
  auto entity = entityNamespaces().find(typeText);
  if (entity == entityNamespaces().end() || idText.empty() || !appId_) return noText;
  const std::string& ns = entity->second;
  for (const auto& language : languageOrder()) {
    const Json* catalog = catalogs_.web(language, ns);
    if (!catalog) continue;
    const Json* name = nullptr;
    if (catalog->is_object()) {
      // An id is looked up whole, so one with dots in it is not split into parts.
      if (auto member = catalog->find(idText); member != catalog->end()) name = &*member;
    } else if (auto position = listPosition(idText); position && *position < catalog->size()) {
      name = &(*catalog)[*position];
    }
    // An absent or non-text name in one language does not end the search; the next language is
    // tried.
    if (!name || !name->is_string()) continue;
    if (language != locale_) {
      debugLog("[i18n] entity fallback: requested=" + locale_ + " resolved=" + language + " type=" + type +
               " id=" + idText);
    }
    std::string key = ns + "." + idText;
    return placeholders::fill(name->get<std::string>(), params, [&](const std::string& placeholder) {
      debugLog("[i18n] missing placeholder: package=web_entity key=" + key + " name=" + placeholder);
    });
  }
  debugLog("[i18n] missing entity: type=" + type + " id=" + idText);
  return noText;
}

MessageLookup& instance() {
  // Created on first use, and initialised once even if several threads ask at the same time.
  static MessageLookup lookup;
  return lookup;
}

}  // namespace zem::i18n::runtime

namespace zem {
std::string webT(const std::string& key, const Json& params) { return i18n::runtime::instance().webT(key, params); }
std::string mobileT(const std::string& key, const Json& params) { return i18n::runtime::instance().mobileT(key, params); }
std::string webTE(const std::string& type, const Json& id, const Json& params) {
  return i18n::runtime::instance().webTE(type, id, params);
}
}  // namespace zem
