/*
 * Checks a set of catalogs and returns what is wrong as lines of text, empty when all is well.
 * Each public check walks the set by itself, changes nothing in it and shares no state with the
 * others, so they can run in any order. Some still lean on each other for reporting: where one
 * skips an unknown namespace or a missing file, the layout check is the one that names it. The
 * rules on namespaces, shared keys and fixed texts come from lookups outside the checks, while the
 * comparisons between languages take their reference from the catalogs themselves.
 */
#include "catalog_checks.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "catalog_lookup.hpp"
#include "catalog_rules.hpp"
#include "catalog_text.hpp"

namespace zem::tests::catalogs {

namespace {

// The set is sorted, so equal sets always print alike: count and name give "{count}, {name}", and
// an empty set gives "none".
std::string placeholderList(const std::set<std::string>& names) {
  std::string list;
  for (const auto& name : names) list += (list.empty() ? "{" : ", {") + name + "}";
  return list.empty() ? "none" : list;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A line break is written as a backslash and an n, which keeps the fault on one line.
std::string markList(const std::vector<std::string>& marks) {
  std::string list;
  for (const auto& mark : marks) list += (list.empty() ? "" : " ") + (mark == "\n" ? std::string("\\n") : mark);
  return list.empty() ? "none" : "\"" + list + "\"";
}

// A web text against the first language's text of its key: the same outer white space, and
// where a text may run over lines or hold markup, the same breaks, bullets and tags.
void compareWebShape(const std::string& where, const std::string& fullKey, const std::string& text,
                     const std::string& first, const std::string& firstFile, Faults& faults) {
  if (leadingWhitespace(text) != leadingWhitespace(first) || trailingWhitespace(text) != trailingWhitespace(first))
    faults.push_back(where + ": begins or ends with other white space than " + firstFile + " (" +
                     quoted(leadingWhitespace(first)) + " and " + quoted(trailingWhitespace(first)) + ")");
  // Other keys may hold neither breaks nor markup, and checkWebText reports those, so comparing
  // them here would report the same text twice.
  if (!webTextMayBreakLines(fullKey) && !webTextMayHoldMarkup(fullKey)) return;
  const auto marks = layoutMarks(text);
  const auto firstMarks = layoutMarks(first);
  if (marks != firstMarks)
    faults.push_back(where + ": line breaks, bullets and tags " + markList(marks) + ", " + firstFile + " has " +
                     markList(firstMarks));
}

void checkCommonText(const std::string& where, const std::string& text, Faults& faults) {
  if (hasStrayBrace(text)) faults.push_back(where + ": a brace outside a {name} placeholder");
}

void checkMobileForm(const Catalog& catalog, Faults& faults) {
  if (!catalog.table.is_object()) {
    faults.push_back(catalog.file + ": not a table");
    return;
  }
  // This is null for an unknown owner or namespace. The entries are still checked, but then no
  // group is allowed.
  const auto* rules = findMobileNamespace(catalog.owner, catalog.ns);
  forEachEntry(catalog.table, [&](const Entry& entry) {
    const auto& value = entry.value;
    const auto where = catalog.file + ": " + entry.path;
    if (!isLowerSnake(entry.key)) faults.push_back(where + ": key is not lower_snake");
    if (value.is_object()) {
      // A group passes only at depth 1 and only under a name listed for its namespace; the same
      // name one level deeper is a fault.
      const bool allowed = entry.depth == 1 && rules &&
                           std::find(rules->groups.begin(), rules->groups.end(), entry.key) != rules->groups.end();
      if (!allowed) faults.push_back(where + ": no group may stand here");
      if (value.empty()) faults.push_back(where + ": empty group");
    } else if (!value.is_string()) {
      faults.push_back(where + ": neither a text nor a group");
    } else {
      const auto text = value.get<std::string>();
      if (hasLineBreak(text)) faults.push_back(where + ": line break in a mobile text");
      checkCommonText(where, text, faults);
    }
  });
}

// fullKey is used only to look up the exceptions for line breaks and markup; where is what the
// faults print. Several faults can be reported for one text.
void checkWebText(const std::string& where, const std::string& fullKey, const std::string& text, Faults& faults) {
  if (text.empty()) faults.push_back(where + ": empty text");
  if (hasLineBreak(text) && !webTextMayBreakLines(fullKey)) faults.push_back(where + ": line break");
  if (hasMarkup(text) && !webTextMayHoldMarkup(fullKey)) faults.push_back(where + ": markup");
  if (hasSpecialWhitespace(text)) faults.push_back(where + ": tab or special white space");
  for (const auto& name : placeholderNames(text))
    if (!isLowerSnake(name)) faults.push_back(where + ": placeholder {" + name + "} is not lower_snake");
  checkCommonText(where, text, faults);
}

void checkWebForm(const Catalog& catalog, Faults& faults) {
  const auto* rules = findWebNamespace(catalog.ns);
  if (!rules) return;  // reported by the layout check
  // Depth 0 marks a namespace whose catalog is a plain list of texts instead of a table.
  if (rules->depth == 0) {
    if (!catalog.table.is_array()) {
      faults.push_back(catalog.file + ": not a list of texts");
      return;
    }
    // Items have no key of their own, so the namespace name alone is passed as the full key, and
    // any exception for breaks or markup covers the whole list.
    for (std::size_t i = 0; i < catalog.table.size(); ++i) {
      const auto where = catalog.file + ": item " + std::to_string(i);
      if (!catalog.table[i].is_string())
        faults.push_back(where + ": not a text");
      else
        checkWebText(where, catalog.ns, catalog.table[i].get<std::string>(), faults);
    }
    return;
  }
  if (!catalog.table.is_object()) {
    faults.push_back(catalog.file + ": not a table");
    return;
  }
  forEachEntry(catalog.table, [&](const Entry& entry) {
    const auto& value = entry.value;
    const auto where = catalog.file + ": " + entry.path;
    // These keys are exempt from the lower_snake rule and need only hold a string. The return
    // leaves the callback for this entry, not the whole walk.
    if (entry.depth == 1 && webKeyMayHoldDots(catalog.ns, entry.key)) {
      if (!value.is_string()) faults.push_back(where + ": not a text");
      return;
    }
    if (!isLowerSnake(entry.key)) faults.push_back(where + ": key is not lower_snake");
    // With an allowed depth of 2, a group at depth 2 passes here, but each entry visited inside it
    // has depth 3 and is reported.
    if (entry.depth > rules->depth) faults.push_back(where + ": deeper than the namespace allows");
    if (value.is_object()) {
      if (value.empty()) faults.push_back(where + ": empty group");
    } else if (!value.is_string()) {
      faults.push_back(where + ": neither a text nor a group");
    } else {
      checkWebText(where, catalog.ns + "." + entry.path, value.get<std::string>(), faults);
    }
  });
}

// An owner must hold all its namespaces in every language it has begun. English is required from
// the start, even if the owner has no catalog at all; another supported language joins with the
// first catalog found in it. A single translated file therefore makes the owner's other namespaces
// in that language count as missing.
void checkMobileLayout(const CatalogSet& set, Faults& faults) {
  std::map<std::string, std::set<std::string>> languagesOfOwner;
  for (const auto& entry : mobileNamespaces()) languagesOfOwner[entry.owner].insert("en");
  for (const auto& catalog : set.catalogs) {
    if (catalog.kind != CatalogKind::mobile) continue;
    if (!findMobileNamespace(catalog.owner, catalog.ns))
      faults.push_back(catalog.file + ": unknown owner or namespace");
    // An unsupported language does not join the owner's languages, so it brings one fault per file
    // and no list of missing ones. The contains() test keeps operator[] from adding an unknown
    // owner to the map.
    if (!isSupportedLanguage(catalog.language))
      faults.push_back(catalog.file + ": unsupported language");
    else if (languagesOfOwner.contains(catalog.owner))
      languagesOfOwner[catalog.owner].insert(catalog.language);
  }
  for (const auto& entry : mobileNamespaces())
    for (const auto& language : languagesOfOwner[entry.owner])
      if (!set.find(CatalogKind::mobile, entry.owner, language, entry.ns))
        faults.push_back("mobile/" + entry.owner + "/" + language + "/" + entry.ns + ".json: missing");
}

void checkWebLayout(const CatalogSet& set, Faults& faults) {
  std::set<std::string> present;
  for (const auto& catalog : set.catalogs) {
    if (catalog.kind != CatalogKind::web) continue;
    if (!findWebNamespace(catalog.ns))
      faults.push_back(catalog.file + ": unknown namespace");
    else
      present.insert(catalog.ns);
    if (!isSupportedLanguage(catalog.language)) faults.push_back(catalog.file + ": unsupported language");
  }
  // Only namespaces that findWebNamespace knows were put into present, so its result can be
  // dereferenced here. A namespace with no catalog in any language is not in present and is not
  // asked for.
  for (const auto& ns : present)
    for (const auto& language : findWebNamespace(ns)->heldLanguages)
      if (!set.find(CatalogKind::web, "", language, ns))
        faults.push_back("web/" + language + "/" + ns + ".json: missing, the namespace is held in " + language);
}

}  // namespace

Faults checkForms(const CatalogSet& set) {
  Faults faults;
  for (const auto& catalog : set.catalogs) {
    if (catalog.kind == CatalogKind::mobile)
      checkMobileForm(catalog, faults);
    else
      checkWebForm(catalog, faults);
  }
  return faults;
}

Faults checkLayout(const CatalogSet& set) {
  Faults faults;
  checkMobileLayout(set, faults);
  checkWebLayout(set, faults);
  return faults;
}

// Catalogs are grouped by kind, owner and namespace, so each group holds the languages of one
// table. A group of one is compared with itself and gives no faults.
Faults checkLanguagesAgree(const CatalogSet& set) {
  using Namespace = std::tuple<CatalogKind, std::string, std::string>;
  // The map holds pointers into set.catalogs, which must not change while they are in use.
  std::map<Namespace, std::vector<const Catalog*>> byNamespace;
  for (const auto& catalog : set.catalogs) byNamespace[{catalog.kind, catalog.owner, catalog.ns}].push_back(&catalog);

  Faults faults;
  for (const auto& [ns, catalogs] : byNamespace) {
    // The first catalog holding a key, in chain order, is the one the others are compared with.
    std::vector<const Catalog*> ordered = catalogs;
    const auto& chain = supportedLanguages();
    // A language that is not in the chain gets the chain's length as its rank and so sorts last;
    // it becomes the reference only for keys no supported language holds.
    auto rank = [&](const Catalog* c) { return std::find(chain.begin(), chain.end(), c->language) - chain.begin(); };
    std::stable_sort(ordered.begin(), ordered.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });

    struct First {
      const Catalog* catalog;
      std::string text;
    };
    // try_emplace keeps the first text of a path and ignores later ones. If the first language
    // lacks a key that the second and third hold, the second becomes its reference: the first is
    // reported as missing it, and the third is compared with the second.
    std::map<std::string, First> reference;
    // Runs parallel to ordered: texts[i] belongs to ordered[i].
    std::vector<std::map<std::string, std::string>> texts;
    for (const auto* catalog : ordered) {
      texts.push_back(textsOf(catalog->table));
      for (const auto& [path, text] : texts.back()) reference.try_emplace(path, First{catalog, text});
    }
    for (std::size_t i = 0; i < ordered.size(); ++i) {
      for (const auto& [path, first] : reference) {
        auto it = texts[i].find(path);
        const auto where = ordered[i]->file + ": " + path;
        const auto& firstFile = first.catalog->file;
        // The continue is needed, since the iterator points at no text to compare.
        if (it == texts[i].end()) {
          faults.push_back(where + ": missing, " + firstFile + " holds it");
          continue;
        }
        const auto names = placeholderNames(it->second);
        const auto firstNames = placeholderNames(first.text);
        if (names != firstNames)
          faults.push_back(where + ": placeholders " + placeholderList(names) + ", " + firstFile + " has " +
                           placeholderList(firstNames));
        if (ordered[i]->kind == CatalogKind::web)
          compareWebShape(where, ordered[i]->ns + "." + path, it->second, first.text, firstFile, faults);
      }
    }
  }
  return faults;
}

// The owner is left out of the map key, so equal paths of different owners meet in one entry when
// language and namespace agree. An entry with one holder is fine. With two, a key that is not
// shared is a fault whatever its texts, and a shared one is a fault only if they differ.
Faults checkMobileOwnership(const CatalogSet& set) {
  std::map<std::tuple<std::string, std::string, std::string>, std::vector<std::pair<const Catalog*, std::string>>>
      holders;  // (language, namespace, path) -> catalogs and their texts
  for (const auto& catalog : set.catalogs) {
    if (catalog.kind != CatalogKind::mobile) continue;
    for (const auto& [path, text] : textsOf(catalog.table))
      holders[{catalog.language, catalog.ns, path}].emplace_back(&catalog, text);
  }
  Faults faults;
  for (const auto& [key, held] : holders) {
    if (held.size() < 2) continue;
    const auto& [language, ns, path] = key;
    const auto where = held[0].first->file + " and " + held[1].first->file + ": " + path;
    if (!mobileKeyIsShared(ns, path))
      faults.push_back(where + ": held by two owners");
    else if (held[0].second != held[1].second)
      faults.push_back(where + ": shared key with different texts");
  }
  return faults;
}

Faults checkFixedContent(const CatalogSet& set) {
  Faults faults;
  for (const auto& key : mobileKeysNoCatalogHolds())
    if (holdsText(set, CatalogKind::mobile, key)) faults.push_back("mobile " + key + ": must be held by no catalog");
  for (const auto& key : webKeysNoCatalogHolds())
    if (holdsText(set, CatalogKind::web, key)) faults.push_back("web " + key + ": must be held by no catalog");
  for (const auto& catalog : set.catalogs) {
    // Web catalogs get no rules here, so the empty-table rule applies to mobile ones alone.
    const auto* rules = catalog.kind == CatalogKind::mobile ? findMobileNamespace(catalog.owner, catalog.ns) : nullptr;
    if (rules && rules->empty && !catalog.table.empty()) faults.push_back(catalog.file + ": must be an empty table");
  }
  for (const auto& fixed : mobileFixedTexts())
    for (const auto& language : fixed.languages) {
      const auto* catalog = set.find(CatalogKind::mobile, fixed.owner, language, fixed.ns);
      if (!catalog) continue;  // reported by the layout check
      auto texts = textsOf(catalog->table);
      // operator[] gives an empty string for a path the catalog lacks, so a missing text is
      // reported just like a wrong one.
      if (texts[fixed.path] != fixed.text)
        faults.push_back(catalog->file + ": " + fixed.path + " must read \"" + fixed.text + "\"");
    }
  return faults;
}

Faults checkTextCounts(const CatalogSet& set) {
  Faults faults;
  for (const auto& catalog : set.catalogs) {
    if (catalog.kind != CatalogKind::web) continue;
    const auto& counts = webTextCounts();
    const auto row = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.ns == catalog.ns; });
    // A namespace without a row has no fixed count and is not checked.
    if (row == counts.end()) continue;
    // Texts are counted, not groups: a table with one group of three texts counts 3.
    const auto held = textsOf(catalog.table).size();
    if (held != row->texts)
      faults.push_back(catalog.file + ": " + std::to_string(held) + " texts, the namespace holds " +
                       std::to_string(row->texts));
  }
  return faults;
}

Faults checkDistinctNames(const CatalogSet& set) {
  Faults faults;
  for (const auto& catalog : set.catalogs) {
    if (catalog.kind != CatalogKind::web || !webNamespaceNamesEntities(catalog.ns)) continue;
    // Maps each text back to the first path that holds it. The map starts afresh for each catalog,
    // so two languages may use the same name. If three paths share a text, the second and the
    // third are each reported against the first.
    std::map<std::string, std::string> pathOfName;
    for (const auto& [path, text] : textsOf(catalog.table)) {
      const auto [first, fresh] = pathOfName.try_emplace(text, path);
      if (!fresh)
        faults.push_back(catalog.file + ": " + first->second + " and " + path + ": both named \"" + text + "\"");
    }
  }
  return faults;
}

}  // namespace zem::tests::catalogs
