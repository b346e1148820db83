/*
 * Holds the fixed tables that the catalog checks measure against, with small functions to search
 * them. Each table is built once and handed out by const reference, so callers share one copy and
 * can't change it. The tables depend on each other by name: a web namespace appears in
 * webNamespaces(), in webTextCounts() and perhaps in the exceptions below them, and a new or
 * renamed one must be entered in each.
 */
#include "catalog_rules.hpp"

#include <algorithm>

namespace zem::tests::catalogs {

namespace {

const std::vector<std::string> kAllLanguages = {"en", "de", "ru", "ka", "uk", "be", "es",
                                                "pt", "fr", "tr", "it", "pl", "ro"};
// The languages most web namespaces are held in; a change here demands or releases modules in all
// of those rows at once.
const std::vector<std::string> kBeDeEn = {"be", "de", "en"};

bool matchesAny(const std::vector<std::string>& patterns, const std::string& fullKey) {
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
    // Cuts off the star but keeps the dot, so "gwndprg.status.*" covers "gwndprg.status.low" but
    // neither "gwndprg.status" itself nor a key like "gwndprg.status_text".
    if (pattern.ends_with(".*")) return fullKey.starts_with(pattern.substr(0, pattern.size() - 1));
    return fullKey == pattern;
  });
}

}  // namespace

const std::vector<std::string>& supportedLanguages() { return kAllLanguages; }

bool isSupportedLanguage(const std::string& language) {
  return std::find(kAllLanguages.begin(), kAllLanguages.end(), language) != kAllLanguages.end();
}

// A row is known by owner and namespace together, since "common" and "prototype" occur under
// several owners with different groups. Rows that leave out the last member get empty = false;
// trainer/common is the one that sets it.
const std::vector<MobileNamespace>& mobileNamespaces() {
  static const std::vector<MobileNamespace> table = {
      {"common", "app_update", {}},
      {"common", "common", {}},
      {"common", "prototype", {"navigation"}},
      {"common", "reminders", {}},
      {"common", "system_about", {}},
      {"nutrition", "common", {}},
      {"nutrition", "prototype", {}},
      {"trainer", "common", {}, true},
      {"trainer", "trainer", {"permissions"}},
      {"training", "common", {}},
      {"training", "graphs", {"progress_window"}},
      {"training", "plans", {}},
      {"training", "prototype", {}},
      {"training", "timer", {}},
  };
  return table;
}

// Null means that the pair is unknown, so test the result before use. Otherwise it points into the
// static table and stays valid until the program ends.
const MobileNamespace* findMobileNamespace(const std::string& owner, const std::string& ns) {
  for (const auto& entry : mobileNamespaces())
    if (entry.owner == owner && entry.ns == ns) return &entry;
  return nullptr;
}

// The depth leaves out the namespace: 4 for tops allows full keys of five segments, and 0 means a
// list, as for muscle and muscle_group. The languages differ by row, and whatsnew is not held in
// English, so no code may assume an English module for every namespace.
const std::vector<WebNamespace>& webNamespaces() {
  // The supported languages without "ka", shared by gwndprg and step_type. It must stand before
  // the table, which copies it while being built.
  static const std::vector<std::string> gwndprgLanguages = {"be", "de", "en", "es", "fr", "it",
                                                            "pl", "pt", "ro", "ru", "tr", "uk"};
  static const std::vector<WebNamespace> table = {
      {"android", 2, kBeDeEn},
      {"auth", 2, kBeDeEn},
      {"common", 2, kBeDeEn},
      {"error_pages", 2, kBeDeEn},
      {"exercise_editor", 2, kBeDeEn},
      {"exercises", 1, {"be", "de", "en", "it", "ru", "uk"}},
      {"g1pm", 2, kBeDeEn},
      {"gpower", 2, {"be", "de", "en", "es", "it", "pl", "pt", "ro", "tr"}},
      {"graph_nutrition", 1, kBeDeEn},
      {"graphs", 2, kBeDeEn},
      {"gwave", 2, kBeDeEn},
      {"gwndprg", 2, gwndprgLanguages},
      {"load", 2, kBeDeEn},
      {"main", 2, kBeDeEn},
      {"muscle", 0, {"be", "de", "en", "es", "fr", "it", "pl", "pt", "ro", "tr"}},
      {"muscle_charts", 2, kBeDeEn},
      {"muscle_group", 0, kBeDeEn},
      {"nutrition", 2, kBeDeEn},
      {"nutrition_demo", 1, kBeDeEn},
      {"oauth", 2, kBeDeEn},
      {"plan_template", 1, kBeDeEn},
      {"plans", 2, kBeDeEn},
      {"preview", 2, kBeDeEn},
      {"progress_editor", 1, kBeDeEn},
      {"public_user", 3, kBeDeEn},
      {"seo", 3, kBeDeEn},
      {"social_hub", 1, kBeDeEn},
      {"step_type", 1, gwndprgLanguages},
      {"tops", 4, kBeDeEn},
      {"trainer_access", 2, kBeDeEn},
      {"trainer_console", 2, kBeDeEn},
      {"training_demo", 1, kBeDeEn},
      {"user", 3, kBeDeEn},
      {"weights", 1, kBeDeEn},
      {"whatsnew", 1, {"be", "de"}},
  };
  return table;
}

// Null for an unknown namespace; the pointer otherwise stays valid, as the table is static.
const WebNamespace* findWebNamespace(const std::string& ns) {
  for (const auto& entry : webNamespaces())
    if (entry.ns == ns) return &entry;
  return nullptr;
}

// The number is for one language's module, not the sum over languages: each trainer_access module
// holds 8. All namespaces of webNamespaces() have a row, so adding or removing a text means
// changing the number here along with every language of that namespace.
const std::vector<WebTextCount>& webTextCounts() {
  static const std::vector<WebTextCount> table = {
      {"android", 102},
      {"auth", 42},
      {"common", 35},
      {"error_pages", 17},
      {"exercise_editor", 79},
      {"exercises", 43},
      {"g1pm", 39},
      {"gpower", 44},
      {"graph_nutrition", 91},
      {"graphs", 35},
      {"gwave", 45},
      {"gwndprg", 49},
      {"load", 68},
      {"main", 139},
      {"muscle", 45},
      {"muscle_charts", 29},
      {"muscle_group", 10},
      {"nutrition", 186},
      {"nutrition_demo", 40},
      {"oauth", 42},
      {"plan_template", 8},
      {"plans", 158},
      {"preview", 80},
      {"progress_editor", 49},
      {"public_user", 70},
      {"seo", 34},
      {"social_hub", 66},
      {"step_type", 10},
      {"tops", 58},
      {"trainer_access", 8},
      {"trainer_console", 51},
      {"training_demo", 13},
      {"user", 108},
      {"weights", 73},
      {"whatsnew", 14},
  };
  return table;
}

// Covers the one key gpower.info and the whole group gwndprg.status. This leave is separate from
// the one for markup: gpower.info may break lines but hold no tags, and gpower.how_to_read the
// reverse.
bool webTextMayBreakLines(const std::string& fullKey) {
  return matchesAny({"gpower.info", "gwndprg.status.*"}, fullKey);
}

// All four are exact keys without a star, so a new text beside them, even in load.explanation,
// gets no leave until it is added.
bool webTextMayHoldMarkup(const std::string& fullKey) {
  return matchesAny({"gpower.how_to_read", "graph_nutrition.balance_explainer", "load.explanation.edge_html",
                     "load.explanation.mid_html"},
                    fullKey);
}

// The key is one name at the top of the table in load, dots included. A lookup splits at the dots
// and would search for "load", "error" and "reference_load" one inside the other, so it never asks
// for the whole name.
bool webKeyMayHoldDots(const std::string& ns, const std::string& key) {
  return ns == "load" && key == "load.error.reference_load";
}

// The namespaces step_type and plan_template also serve entity lookups but are left out, so their
// texts may repeat: two step types may both read "Barbell".
bool webNamespaceNamesEntities(const std::string& ns) {
  return ns == "exercises" || ns == "muscle" || ns == "muscle_group";
}

// Full keys without an owner, so a catalog of any owner that gains one of them breaks the rule.
// Whoever adds such a text must take its key out of this list.
const std::vector<std::string>& mobileKeysNoCatalogHolds() {
  // The shell asks for these and falls back to titles of its own.
  static const std::vector<std::string> keys = {"prototype.profile_edit_name", "prototype.profile_edit_weight"};
  return keys;
}

const std::vector<std::string>& webKeysNoCatalogHolds() {
  // Mobile keys of the namespace common, of which only "common.loading" has a web text of its
  // own, and the alternative repetition limits, for which the week screen has texts of its own.
  static const std::vector<std::string> keys = {"common.load_error",
                                                "common.exit_app_title",
                                                "common.exit_app_confirm",
                                                "common.section_under_construction",
                                                "common.skeleton_running",
                                                "common.diagnostic_app",
                                                "common.diagnostic_environment",
                                                "common.diagnostic_version",
                                                "common.training_leave_message",
                                                "common.training_leave_discard",
                                                "common.training_leave_stay",
                                                "common.training_results_yours",
                                                "common.training_best_1rm",
                                                "common.training_best_weight",
                                                "common.collections_view",
                                                "common.collections_subscribe",
                                                "common.collections_unsubscribe",
                                                "common.attention",
                                                "common.discard_changes_confirm",
                                                "load.alternative_rep_limits",
                                                "load.alternative_min_rep",
                                                "load.alternative_max_rep"};
  return keys;
}

// The path leaves out the namespace, and the text is fixed for the listed languages alone, here
// English and German. Another language may word it differently.
const std::vector<FixedText>& mobileFixedTexts() {
  static const std::vector<FixedText> texts = {
      {"training", "prototype", "permissions_training", "Training", {"en", "de"}},
  };
  return texts;
}

// The path is given without the namespace and compared whole, so "prototype" with "yes" is shared
// but "yes_all" would not be.
bool mobileKeyIsShared(const std::string& ns, const std::string& path) { return ns == "prototype" && path == "yes"; }

}  // namespace zem::tests::catalogs
