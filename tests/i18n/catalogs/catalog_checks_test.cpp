/*
 * Runs the catalog checks and the asked-key readers on small catalogs written as JSON literals in
 * the tests, so no catalog file is read here. The builders give each catalog a path made from its
 * kind, language and namespace, and the expected messages begin with that path wherever a fault
 * belongs to one file. Most tests pair sound input, which must give no fault, with faulty input.
 * Where hasFault is used, further faults may stand beside the expected one; where a whole Faults
 * list is compared, an extra, lost or reordered message fails too. The tests share no state, but
 * many of them lean on rows of catalog_rules.cpp, so a change there can call for a change here.
 */
#include <gtest/gtest.h>

#include "asked_keys.hpp"
#include "catalog_checks.hpp"
#include "fault_matchers.hpp"

namespace zem::tests::catalogs {
namespace {

// The path has the form "mobile/<owner>/<language>/<ns>.json", for example
// "mobile/common/de/common.json". The tests match messages against this text, so the builder and
// the expected strings must change together.
Catalog mobile(const std::string& owner, const std::string& language, const std::string& ns, const char* table) {
  return {CatalogKind::mobile, owner, language, ns, "mobile/" + owner + "/" + language + "/" + ns + ".json",
          Json::parse(table)};
}

// A web module has no owner, so its path is a level shorter than a mobile one, as in
// "web/de/muscle.json". The table may be a JSON object or a plain list.
Catalog web(const std::string& language, const std::string& ns, const char* table) {
  return {CatalogKind::web, "", language, ns, "web/" + language + "/" + ns + ".json", Json::parse(table)};
}

// Takes the catalogs by value and moves them into the set. The set's second member stays empty, so
// a check has nothing but the given catalogs to judge.
CatalogSet setOf(std::vector<Catalog> catalogs) { return {std::move(catalogs), {}}; }

// One row of the form test: a single catalog and a fragment of the message it must cause.
struct FormCase {
  const char* name;
  Catalog catalog;
  const char* fault;  // nullptr: sound
};

// The rows sit on both sides of each limit, which comes from catalog_rules.cpp. The namespace tops
// allows 4 levels below itself, so members.social.actions.a passes with its five segments counting
// the namespace, while a.b.c.d.e has 5 levels and fails. In the same way a group is sound in
// common/prototype under "navigation" but not in nutrition/prototype, because the rule belongs to
// the pair of owner and namespace. Mobile placeholders may have capitals, as "{App}" does; web
// ones such as "{Count}" may not.
TEST(CatalogForms, CatchFaultsOfKeysGroupsAndTexts) {
  const std::vector<FormCase> cases = {
      {"allowed group", mobile("common", "en", "prototype", R"({"navigation": {"order": "Order"}, "yes": "Yes"})"),
       nullptr},
      {"group elsewhere", mobile("common", "en", "common", R"({"g": {"a": "x"}})"), "no group may stand here"},
      {"group of another owner's namespace",
       mobile("nutrition", "en", "prototype", R"({"navigation": {"order": "x"}})"), "no group may stand here"},
      {"group inside a group", mobile("trainer", "en", "trainer", R"({"permissions": {"deep": {"a": "x"}}})"),
       "no group may stand here"},
      {"empty group", mobile("training", "en", "graphs", R"({"progress_window": {}})"), "empty group"},
      {"number leaf", mobile("common", "en", "common", R"({"loading": 3})"), "neither a text nor a group"},
      {"dot in key", mobile("common", "en", "common", R"({"a.b": "x"})"), "not lower_snake"},
      {"upper case key", mobile("common", "en", "common", R"({"Loading": "x"})"), "not lower_snake"},
      {"line break", mobile("common", "en", "common", R"({"a": "one\ntwo"})"), "line break"},
      {"line separator", mobile("common", "en", "common", "{\"a\": \"one\u2028two\"}"), "line break"},
      {"broken placeholder", mobile("common", "en", "common", R"({"a": "Version: {version"})"), "brace"},
      {"spaced placeholder", mobile("common", "en", "common", R"({"a": "Version: { version }"})"), "brace"},
      {"mobile placeholder in capitals", mobile("common", "en", "common", R"({"a": "{App} {app_2}"})"), nullptr},
      {"web group in a flat namespace", web("en", "social_hub", R"({"g": {"a": "x"}})"), "deeper than"},
      {"web five segments", web("en", "tops", R"({"members": {"social": {"actions": {"a": "x"}}}})"), nullptr},
      {"web six segments", web("en", "tops", R"({"a": {"b": {"c": {"d": {"e": "x"}}}}})"), "deeper than"},
      {"web empty text", web("en", "common", R"({"nav": {"zem": ""}})"), "empty text"},
      {"web empty group", web("en", "common", R"({"nav": {}})"), "empty group"},
      {"web list item", web("en", "common", R"({"a": ["x"]})"), "neither a text nor a group"},
      {"web line break", web("en", "common", R"({"a": "one\ntwo"})"), "line break"},
      {"web line break where allowed", web("en", "gwndprg", R"({"status": {"low": "one\n• two"}})"), nullptr},
      {"web markup", web("en", "common", R"({"a": "<b>x</b>"})"), "markup"},
      {"web entity", web("en", "common", R"({"a": "a&nbsp;b"})"), "markup"},
      {"web comparison signs", web("en", "gpower", R"j({"info": "Low (<0.5), very high (>3)"})j"), nullptr},
      {"web markup where allowed", web("en", "gpower", R"({"how_to_read": "<b>x</b><br>y"})"), nullptr},
      {"web no-break space", web("en", "common", "{\"a\": \"a\u00A0b\"}"), "special white space"},
      {"web tab", web("en", "common", R"({"a": "a\tb"})"), "special white space"},
      {"web placeholder in capitals", web("en", "common", R"({"a": "{Count}"})"), "not lower_snake"},
      {"web key with dots", web("en", "common", R"({"a.b": "x"})"), "not lower_snake"},
      {"web dotted key of load", web("en", "load", R"({"load.error.reference_load": "x"})"), nullptr},
      {"web list", web("en", "muscle", R"(["Posterior deltoid", "Biceps"])"), nullptr},
      {"web list as a table", web("en", "muscle", R"({"0": "x"})"), "not a list"},
      {"web empty list item", web("en", "muscle_group", R"(["Chest", ""])"), "empty text"},
      {"web table as a list", web("en", "user", R"(["x"])"), "not a table"},
  };
  // Each row is checked in a set of its own, so a fault of one row can't satisfy or spoil another.
  for (const auto& c : cases) {
    // All rows share the same assertions, so the trace is what tells which row failed.
    SCOPED_TRACE(c.name);
    const auto faults = checkForms(setOf({c.catalog}));
    // On a failure the first message found is printed; the test for empty must come first, since
    // an empty list has no element 0.
    if (c.fault)
      EXPECT_TRUE(hasFault(faults, c.fault)) << (faults.empty() ? "no fault" : faults[0]);
    else
      expectNoFaults(faults);
  }
}

// The sound set differs in what a translation is free to change: the order of the keys in the file
// and the place of a placeholder in its sentence. Neither may count as a difference.
TEST(CatalogLanguages, SameKeysAndPlaceholdersInEveryLanguage) {
  const auto sound = setOf({
      mobile("common", "en", "common", R"({"a": "App {app}", "b": "B"})"),
      mobile("common", "de", "common", R"({"b": "B", "a": "{app} App"})"),
      web("en", "tops", R"({"ranks": {"grade": "Class {rank}"}})"),
      web("be", "tops", R"({"ranks": {"grade": "{rank} разрад"}})"),
  });
  expectNoFaults(checkLanguagesAgree(sound));

  // Keys are compared in both directions: German lacks "b", which English has, and English lacks
  // "c", which German has. List positions serve as keys, so an English list of two and a German
  // list of one leave position 1 missing.
  const auto faulty = setOf({
      mobile("common", "en", "common", R"({"a": "App {app}", "b": "B"})"),
      mobile("common", "de", "common", R"({"a": "App {name}", "c": "C"})"),
      mobile("nutrition", "de", "common", R"({"b": "B"})"),
      web("en", "muscle", R"(["x", "y"])"),
      web("de", "muscle", R"(["x"])"),
  });
  const auto faults = checkLanguagesAgree(faulty);
  EXPECT_TRUE(hasFault(faults, "mobile/common/de/common.json: b: missing, mobile/common/en/common.json holds it"));
  EXPECT_TRUE(hasFault(faults, "mobile/common/en/common.json: c: missing"));
  EXPECT_TRUE(hasFault(faults, "mobile/common/de/common.json: a: placeholders {name}"));
  EXPECT_TRUE(hasFault(faults, "web/de/muscle.json: 1: missing"));
  // Nutrition holds its namespace common in German alone, with just "b". Grouped by namespace
  // without the owner, it would be blamed for lacking "a" and "c".
  EXPECT_FALSE(hasFault(faults, "nutrition")) << "another owner's namespace is compared on its own";
}

// One row of the shape test: the same namespace in two languages, where the English table sets the
// shape that the German one must keep.
struct ShapeCase {
  const char* name;
  const char* ns;
  const char* first;   // the English table
  const char* second;  // the German one
  const char* fault;   // nullptr: sound
};

// What is compared is the sequence of breaks, bullets and tags, with the words left out.
// "Status:\n• a\n• b" gives "\n • \n •", and the German text that loses its second bullet gives
// "\n • \n"; the message quotes both. A bullet counts at the start of a line, also after a br tag,
// but not in the middle of one, so "a • b" and "A - B" agree. Blanks matter at the two ends of a
// text, since they show when it is joined to another, and not inside it.
TEST(CatalogLanguages, WebTextsKeepTheFirstLanguagesBreaksTagsAndOuterSpaces) {
  const std::vector<ShapeCase> cases = {
      {"same breaks and bullets", "gwndprg", R"({"status": {"weak": "Status:\n• a\n• b"}})",
       R"({"status": {"weak": "Stand:\n• A\n• B"}})", nullptr},
      {"a bullet line lost", "gwndprg", R"({"status": {"weak": "Status:\n• a\n• b"}})",
       R"({"status": {"weak": "Stand:\n• A\nB"}})", "line breaks, bullets and tags \"\\n • \\n\""},
      {"a line break lost", "gwndprg", R"({"status": {"weak": "Status:\n• a\n• b"}})",
       R"({"status": {"weak": "Stand: • A\n• B"}})", "web/en/gwndprg.json has \"\\n • \\n •\""},
      {"an empty line added", "gpower", R"({"info": "a\n\nb"})", R"({"info": "a\n\n\nb"})", "line breaks"},
      {"tags in the same order", "gpower", R"({"how_to_read": "<b>a</b><br>• b<br><br>c"})",
       R"({"how_to_read": "<b>A</b><br>• B<br><br>C"})", nullptr},
      {"tags swapped", "gpower", R"({"how_to_read": "<b>a</b><br>b"})", R"({"how_to_read": "<br><b>A</b>B"})", "tags"},
      {"a bullet after a line-break tag lost", "gpower", R"({"how_to_read": "a<br>• b"})",
       R"({"how_to_read": "A<br>- B"})", "tags"},
      {"a bullet inside a line is no bullet line", "gwndprg", R"({"status": {"weak": "a • b"}})",
       R"({"status": {"weak": "A - B"}})", nullptr},
      {"a leading blank kept", "graphs", R"({"user": {"athlete_suffix": " • Your athlete"}})",
       R"({"user": {"athlete_suffix": " • Dein Sportler"}})", nullptr},
      {"a leading blank lost", "graphs", R"({"user": {"athlete_suffix": " • Your athlete"}})",
       R"({"user": {"athlete_suffix": "• Dein Sportler"}})", "other white space than web/en/graphs.json"},
      {"a trailing blank lost", "gwndprg", R"({"errors": {"non_json": "Not JSON: "}})",
       R"({"errors": {"non_json": "Kein JSON:"}})", "other white space"},
      {"a trailing blank added", "g1pm", R"({"mode": "Mode"})", R"({"mode": "Modus "})", "other white space"},
      {"inner spaces are the language's own", "gpower", R"({"s": "a   b"})", R"({"s": "A B"})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // English comes before German both in this set and in supportedLanguages(), so it is the first
    // language by either order.
    const auto faults = checkLanguagesAgree(setOf({web("en", c.ns, c.first), web("de", c.ns, c.second)}));
    if (c.fault)
      EXPECT_TRUE(hasFault(faults, c.fault)) << (faults.empty() ? "no fault" : faults[0]);
    else
      expectNoFaults(faults);
  }
}

// The sound set holds near misses: "yes" in two owners with one text, "no" in two owners but in
// different languages, and "no_more", which merely begins like "no". Ownership is thus judged by
// language and by the whole key.
TEST(CatalogOwnership, OneOwnerPerKeyButTheSharedOne) {
  expectNoFaults(checkMobileOwnership(setOf({
      mobile("common", "de", "prototype", R"({"yes": "Ja", "no": "Nein"})"),
      mobile("nutrition", "de", "prototype", R"({"yes": "Ja"})"),
      mobile("training", "de", "prototype", R"({"no_more": "x"})"),
      mobile("nutrition", "en", "prototype", R"({"no": "No"})"),
  })));
  // The key "no" is a fault although both texts are "Nein", because prototype.yes is the one key
  // that mobileKeyIsShared() lets two owners hold. "yes" may be held twice, but here "Ja" and
  // "Jawohl" differ.
  const auto faults = checkMobileOwnership(setOf({
      mobile("common", "de", "prototype", R"({"yes": "Ja", "no": "Nein"})"),
      mobile("nutrition", "de", "prototype", R"({"yes": "Jawohl", "no": "Nein"})"),
  }));
  EXPECT_TRUE(hasFault(faults, ": no: held by two owners"));
  EXPECT_TRUE(hasFault(faults, ": yes: shared key with different texts"));
}

// Empty tables are enough, because the layout is judged by which catalogs exist and not by their
// contents.
TEST(CatalogLayout, KnownPlacesAndCompleteLanguages) {
  auto set = setOf({
      mobile("common", "en", "common", "{}"),
      mobile("common", "de", "common", "{}"),
      mobile("common", "xx", "common", "{}"),
      mobile("common", "en", "extra", "{}"),
      mobile("editor", "en", "common", "{}"),
      web("en", "tops", "{}"),
      web("de", "tops", "{}"),
      web("en", "blog", "{}"),
  });
  const auto faults = checkLayout(set);
  EXPECT_TRUE(hasFault(faults, "mobile/common/xx/common.json: unsupported language"));
  EXPECT_TRUE(hasFault(faults, "mobile/common/en/extra.json: unknown owner or namespace"));
  EXPECT_TRUE(hasFault(faults, "mobile/editor/en/common.json: unknown owner or namespace"));
  // The owner common has begun German with one namespace, so its other namespaces are now due in
  // German as well.
  EXPECT_TRUE(hasFault(faults, "mobile/common/de/app_update.json: missing"));
  // The set has no catalog of training at all, and still its English ones are demanded.
  EXPECT_TRUE(hasFault(faults, "mobile/training/en/timer.json: missing"));
  EXPECT_FALSE(hasFault(faults, "mobile/training/de/")) << "a language is required of an owner once it has begun";
  // The namespace tops is listed for be, de and en, so two modules leave the Belarusian one
  // missing.
  EXPECT_TRUE(hasFault(faults, "web/be/tops.json: missing"));
  EXPECT_TRUE(hasFault(faults, "web/en/blog.json: unknown namespace"));
  // An unknown namespace has no list of languages, so it is reported as unknown and no further
  // modules of it are asked for.
  EXPECT_FALSE(hasFault(faults, "web/be/blog.json"));
}

// The sound set keeps close to the rules without breaking them: profile_title is not one of the
// absent profile_edit keys, and common.loading is a web text although many of its neighbours must
// be absent.
TEST(CatalogFixedContent, AbsentKeysEmptyNamespacesAndFixedTexts) {
  expectNoFaults(checkFixedContent(setOf({
      mobile("trainer", "de", "common", "{}"),
      mobile("training", "de", "prototype", R"({"permissions_training": "Training"})"),
      mobile("common", "en", "prototype", R"({"profile_title": "Profile"})"),
      web("en", "common", R"({"loading": "Loading…"})"),
  })));
  // The absent mobile key is placed under nutrition and in Georgian to show that neither owner nor
  // language excuses it. Faults of absent keys name the kind and full key, while the other two
  // kinds of fault name the file.
  const auto faults = checkFixedContent(setOf({
      mobile("trainer", "de", "common", R"({"a": "x"})"),
      mobile("training", "de", "prototype", R"({"permissions_training": "Trainieren"})"),
      mobile("nutrition", "ka", "prototype", R"({"profile_edit_weight": "x"})"),
      web("be", "common", R"({"exit_app_title": "x"})"),
      web("de", "load", R"({"alternative_min_rep": "x"})"),
  }));
  EXPECT_TRUE(hasFault(faults, "mobile/trainer/de/common.json: must be an empty table"));
  EXPECT_TRUE(hasFault(faults, "mobile/training/de/prototype.json: permissions_training must read \"Training\""));
  EXPECT_TRUE(hasFault(faults, "mobile prototype.profile_edit_weight: must be held by no catalog"));
  EXPECT_TRUE(hasFault(faults, "web common.exit_app_title: must be held by no catalog"));
  EXPECT_TRUE(hasFault(faults, "web load.alternative_min_rep: must be held by no catalog"));
}

// Names are compared within one module, so "Squat" in English doesn't clash with the Italian one.
// The namespace step_type may repeat a text, as webNamespaceNamesEntities() leaves it out.
TEST(CatalogDistinctNames, NoTwoEntitiesOfOneModuleAlike) {
  expectNoFaults(checkDistinctNames(setOf({
      web("en", "muscle_group", R"(["Shoulders", "Upper back", "Lower back", "Chest"])"),
      web("de", "muscle_group", R"(["Schultern", "Oberer Rücken"])"),
      web("en", "step_type", R"({"steps_1": "Barbell", "steps_2": "Barbell"})"),  // kinds, not entity names
  })));
  // A list names its entries by position counted from 0, so the two "Triceps" are reported as 0
  // and 2. "Arnold press" stands alone and must not appear.
  const auto faults = checkDistinctNames(setOf({
      web("it", "exercises", R"({"bb_squat": "Squat", "bb_squat_front": "Squat", "arnold_press": "Arnold press"})"),
      web("fr", "muscle", R"(["Triceps", "Biceps", "Triceps"])"),
      web("en", "exercises", R"({"bb_squat": "Squat"})"),
  }));
  const Faults expected = {
      "web/it/exercises.json: bb_squat and bb_squat_front: both named \"Squat\"",
      "web/fr/muscle.json: 0 and 2: both named \"Triceps\"",
  };
  // Comparing the whole list also proves that the English module and the unlike names caused no
  // message.
  EXPECT_EQ(faults, expected);
}

// Texts are counted through the groups: 5 under errors and 3 under roles make the 8 that
// trainer_access must hold, although the table has just two keys at its top. The Belarusian module
// has 1 + 3 = 4 and the German one 5 + 4 = 9, so both too few and too many are caught. The
// namespace blog has no row in webTextCounts() and may hold any number.
TEST(CatalogTextCounts, EveryModuleOfACountedNamespaceHoldsItsNumberOfTexts) {
  const char* eightRefusalsAndRoles = R"({"errors": {"a": "1", "b": "2", "c": "3", "d": "4", "e": "5"},
                                           "roles": {"f": "6", "g": "7", "h": "8"}})";
  expectNoFaults(checkTextCounts(setOf({
      web("en", "trainer_access", eightRefusalsAndRoles),
      web("de", "blog", R"({"info": "uncounted"})"),
  })));
  const auto faults = checkTextCounts(setOf({
      web("en", "trainer_access", eightRefusalsAndRoles),
      web("be", "trainer_access", R"({"errors": {"a": "1"}, "roles": {"f": "6", "g": "7", "h": "8"}})"),
      web("de", "trainer_access", R"({"errors": {"a": "1", "b": "2", "c": "3", "d": "4", "e": "5"},
                                       "roles": {"f": "6", "g": "7", "h": "8", "i": "9"}})"),
  }));
  const Faults expected = {
      "web/be/trainer_access.json: 4 texts, the namespace holds 8",
      "web/de/trainer_access.json: 9 texts, the namespace holds 8",
  };
  EXPECT_EQ(faults, expected);
}

// Traces each way a key can fail to reach a text: prototype.navigation ends at a group, prototype
// has no key below the namespace, and prototype.no is not there. "weights..title" does reach its
// text, because empty segments are dropped. Position 0 of the muscle list is found as an entity
// but not as webT "muscle.0", since the key walk passes through tables and not through lists.
TEST(AskedKeys, EveryListedKeyReachesATextAndAbsentOnesNone) {
  const auto set = setOf({
      mobile("common", "en", "prototype", R"({"navigation": {"order": "Order"}, "yes": "Yes"})"),
      web("de", "weights", R"({"title": "Gewichte"})"),
      web("en", "muscle", R"(["Posterior deltoid"])"),
      web("en", "exercises", R"({"bench_press": "Bench press"})"),
  });
  // Faults in the form of the list are collected apart from keys without a text, so the list must
  // first prove well formed before the second result means anything.
  Faults formFaults;
  const auto asked = readAskedKeys("src/x/screen.keys.json", Json::parse(R"({
        "mobileT": ["prototype.navigation.order", "prototype.yes", "prototype.navigation", "prototype", "prototype.no"],
        "webT": ["weights.title", "weights..title", "muscle.0"],
        "webTE": [{"type": "muscle", "id": "0"}, {"type": "muscle", "id": "1"},
                  {"type": "exercise", "id": "bench_press"}, {"type": "muscle_group", "id": "0"}],
        "absent": {"mobileT": ["prototype.profile_edit_name", "prototype.yes"]}
    })"),
                                   formFaults);
  expectNoFaults(formFaults);
  // The muscle list has one entry, so id 1 is past its end, and no muscle_group module is in the
  // set. The type "exercise" is found in the namespace "exercises".
  const auto faults = checkAskedKeys(set, {asked});
  // The messages follow the order mobileT, webT, webTE and then absent.
  // prototype.profile_edit_name is listed as absent and truly is, so it gives none.
  const Faults expected = {
      "src/x/screen.keys.json: mobileT prototype.navigation: no text",
      "src/x/screen.keys.json: mobileT prototype: no text",
      "src/x/screen.keys.json: mobileT prototype.no: no text",
      "src/x/screen.keys.json: webT muscle.0: no text",
      "src/x/screen.keys.json: webTE muscle 1: no text",
      "src/x/screen.keys.json: webTE muscle_group 0: no text",
      "src/x/screen.keys.json: mobileT prototype.yes: listed as absent but a catalog holds it",
  };
  EXPECT_EQ(faults, expected);
}

// A key counts when the first argument of a webT or mobileT call is one string literal and nothing
// is added to it. With "plans.ready." + code the full key isn't known from the source, so
// reporting the prefix would raise a false fault.
TEST(AskedKeys, TheCodeAsksForTheKeysItPassesAsAWholeLiteral) {
  // A row holds a piece of source text and the keys expected from it, mobile list first.
  struct Case {
    const char* shows;
    std::string source;
    std::vector<std::string> mobileT, webT;
  };
  const Case cases[] = {
      {"a key alone", R"(label(webT("weights.title"));)", {}, {"weights.title"}},
      {"a key with its parameters", R"(mobileT( "common.loading" , {{"n", 2}}))", {"common.loading"}, {}},
      {"through a namespace or a lookup", R"(i18n::runtime::webT("a.b"); lookup.mobileT("c.d");)", {"c.d"}, {"a.b"}},
      {"every call of a line, in order", R"(webT("a.one") + webT("a.two"))", {}, {"a.one", "a.two"}},
      {"a prefix completed at run time is not a key", R"(webT("plans.ready." + code))", {}, {}},
      {"nor a key held in a name", R"(webT(key); mobileT(prefix + "x"))", {}, {}},
      {"nor a call of another name", R"(myWebT("a.b"); webText("c.d"))", {}, {}},
  };
  // Each list is compared whole and in order, so a key put in the wrong list, or found where none
  // is due, fails the row. Both lists are checked even when one of them is empty.
  for (const Case& c : cases) {
    const auto asked = literalKeys("src/x/screen.cpp", c.source);
    EXPECT_EQ(asked.file, "src/x/screen.cpp") << c.shows;
    EXPECT_EQ(asked.mobileT, c.mobileT) << c.shows;
    EXPECT_EQ(asked.webT, c.webT) << c.shows;
  }
}

// All five faults come from a single reading, so one malformed member must not stop the others
// from being examined. Member names are matched by case, which makes "webt" unknown, and an entity
// must be an object with type and id, not a pair in a list. The returned keys are of no interest
// here.
TEST(AskedKeys, RefuseListsOfAnotherForm) {
  Faults faults;
  readAskedKeys("a.keys.json", Json::parse(R"({
        "mobileT": "common.loading",
        "webt": [],
        "webTE": [["muscle", "0"]],
        "absent": {"mobileT": [1], "web": []}
    })"),
                faults);
  EXPECT_TRUE(hasFault(faults, "a.keys.json: mobileT: not a list of keys"));
  EXPECT_TRUE(hasFault(faults, "a.keys.json: unknown member \"webt\""));
  EXPECT_TRUE(hasFault(faults, "a.keys.json: webTE: [\"muscle\",\"0\"] is not"));
  EXPECT_TRUE(hasFault(faults, "a.keys.json: absent.mobileT: 1 is not a key"));
  EXPECT_TRUE(hasFault(faults, "a.keys.json: absent: unknown member \"web\""));
}

}  // namespace
}  // namespace zem::tests::catalogs
