/*
 * Checks what the text lookup answers from the catalogs that ship with the app, so both a change
 * in the lookup and a change in the catalogs can fail here. The fixture sets the lookup up for the
 * trainer app in English, and the tests then switch owners or language and ask for mobile keys,
 * web keys or entity names. Some tests expect fixed words. Others load the catalogs a second time,
 * without the lookup, and use them as the measure. Because a missing text may be answered from
 * another language, several tests first make sure that the language has a text of its own.
 */
#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/i18n/catalogs/catalog_set.hpp"
#include "tests/i18n/catalogs/catalog_text.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::i18n::runtime {
namespace {

using tests::catalogs::CatalogKind;

// The order counts: it is handed to the lookup as the order in which a mobile key's owners are
// tried.
const std::vector<std::string> kTrainerOwners = {"trainer", "nutrition", "training", "common"};
const std::vector<std::string> kLanguages = {"en", "de", "ru", "ka", "uk", "be", "es",
                                             "pt", "fr", "tr", "it", "pl", "ro"};

// The shipped catalogs, read from the source tree as the app reads its resource folder.
class ShippedLookup : public ::testing::Test {
 protected:
  // Replaces the owners and the language together. Calling it with owners alone therefore also
  // puts the language back to English.
  void configure(std::vector<std::string> owners = kTrainerOwners, const std::string& locale = "en") {
    lookup.configure({std::string("trainer"), std::move(owners), locale, false});
  }
  void SetUp() override { configure(); }

  // Declared before the lookup, so the runtime exists first and goes last. Its folder is the
  // source tree, which is where the catalogs are read from.
  engine::headless::HeadlessRuntime rt{zem::build_paths::sourceDir()};
  MessageLookup lookup;
};

TEST_F(ShippedLookup, OwnerOrderAndSharedKeys) {
  // The same key has a mobile and a web text of its own, here with three dots and with one
  // ellipsis sign. Mixing up the two kinds would show in this pair.
  EXPECT_EQ(lookup.mobileT("common.loading"), "Loading...");
  EXPECT_EQ(lookup.webT("common.loading"), "Loading…");
  EXPECT_EQ(lookup.mobileT("common.attention"), "Attention");
  EXPECT_EQ(lookup.mobileT("common.training_results_yours"), "Yours");
  EXPECT_EQ(lookup.mobileT("prototype.yes"), "Yes");

  // The key is held by more than one owner: nutrition alone and common alone both answer it.
  configure({"nutrition"});
  EXPECT_EQ(lookup.mobileT("prototype.yes"), "Yes");
  configure({"common"});
  EXPECT_EQ(lookup.mobileT("prototype.yes"), "Yes");
  // Without nutrition in the list, two of the keys below have no owner left and answer nothing.
  // Common still answers its own loading text.
  configure({"trainer", "training", "common"});
  EXPECT_EQ(lookup.mobileT("prototype.permissions_save_error"), noText);
  EXPECT_EQ(lookup.mobileT("common.discard_changes_confirm"), noText);
  EXPECT_EQ(lookup.mobileT("common.loading"), "Loading...");
}

// A key has to end exactly at a text. Stopping at a group, going on past a text as in
// "prototype.yes.more", or ending with a dot must give no text, and not a piece of a catalog.
TEST_F(ShippedLookup, KeysThatEndAtAGroupOrHaveOneSegmentAnswerNoText) {
  for (const char* key : {"prototype.navigation", "common", "trainer.permissions", "graphs.progress_window",
                          "prototype", "reminders._title", "prototype.yes.more"})
    EXPECT_EQ(lookup.mobileT(key), noText) << key;
  // The same groups with one more segment reach their texts, so the refusals above are due to
  // where the key ends and not to missing catalogs.
  EXPECT_EQ(lookup.mobileT("prototype.navigation.order"), "Order");
  EXPECT_EQ(lookup.mobileT("graphs.progress_window.show_cluster_exercises"), "Show cluster exercises");
  for (const char* key : {"common.nav", "common.theme", "user.permissions.", "tops.members", "public_user.badges",
                          "social_hub", "common.exit_app_title", "plans.smart", "exercise_editor.group"})
    EXPECT_EQ(lookup.webT(key), noText) << key;
}

TEST_F(ShippedLookup, PlaceholdersStayUnlessGiven) {
  // A placeholder without a value stays visible in the text instead of turning into an empty spot.
  EXPECT_EQ(lookup.mobileT("common.diagnostic_app"), "Application: {app}");
  EXPECT_EQ(lookup.mobileT("common.diagnostic_app", {{"app", "trainer"}}), "Application: trainer");
  EXPECT_EQ(lookup.webT("user.badges.ranks.grade"), "Class {rank}");
  EXPECT_EQ(lookup.webT("user.badges.ranks.grade", {{"rank", 2}}), "Class 2");
  // An empty value counts as given, so both placeholders disappear. The blank that followed the
  // name remains at the front.
  EXPECT_EQ(lookup.webT("social_hub.event_athlete_plan_updated_by_trainer", {{"trainer", ""}, {"user", ""}}),
            " updated your training plan");
}

// These keys are missing in English too, so falling back must end in no text, and not in the key
// itself or in another language's words.
TEST_F(ShippedLookup, KeysNoCatalogHoldsAnswerNoTextInEveryLanguage) {
  for (const auto& language : kLanguages) {
    configure(kTrainerOwners, language);
    EXPECT_EQ(lookup.mobileT("prototype.profile_edit_name"), noText) << language;
    EXPECT_EQ(lookup.mobileT("prototype.profile_edit_weight"), noText) << language;
    EXPECT_EQ(lookup.webT("common.exit_app_title"), noText) << language;
  }
}

TEST_F(ShippedLookup, ALanguageWithoutCatalogsAnswersInEnglish) {
  // Only the language changes here, and the owners chosen in SetUp stay. The fallback works for
  // mobile and web keys alike.
  lookup.setLocale("xx");
  EXPECT_EQ(lookup.mobileT("common.load_error"), "Loading error");
  EXPECT_EQ(lookup.webT("common.nav.graphs"), "Charts");
  lookup.setLocale("fr");
  EXPECT_EQ(lookup.webT("social_hub.title"), "Communication");
  lookup.setLocale("de");
  EXPECT_EQ(lookup.webT("common.nav.graphs"), "Diagramme");
}

TEST_F(ShippedLookup, ChartTextsOfALanguageWithoutModulesAnswerInEnglish) {
  // Only the chart texts are missing for this language, so the fallback is decided for the single
  // namespace and not for the language as a whole.
  lookup.setLocale("ka");
  EXPECT_EQ(lookup.webT("gwndprg.heading"), "Progress window");
}

// The forecast box fills the two bound texts first and passes them into the outer text.
TEST_F(ShippedLookup, ExpectedCorridorReadsAsAHeadingAndTwoBulletLinesInEveryHeldLanguage) {
  // Georgian is left out because its chart texts come from English, as the test above shows.
  for (const char* language : {"en", "be", "de", "es", "fr", "it", "pl", "pt", "ro", "ru", "tr", "uk"}) {
    SCOPED_TRACE(language);
    lookup.setLocale(language);
    const auto min = lookup.webT("gwndprg.recommendation.min", {{"recommended", "2.5"}, {"current", "—"}});
    const auto max = lookup.webT("gwndprg.recommendation.max", {{"recommended", "7.0"}, {"current", "6.5%"}});
    const auto text = lookup.webT("gwndprg.status.expected", {{"min", min}, {"max", max}});
    std::vector<std::string> lines;
    // Splits the text at its line breaks. For "a\nb" the first round takes "a" and moves start to
    // 2, and the second finds no further break, takes the rest "b" and ends the loop.
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
      end = text.find('\n', start);
      lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    }
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_EQ(lines[1], "• " + min);
    EXPECT_EQ(lines[2], "• " + max);
    // A brace left over would mean a placeholder whose name no caller fills, either in the outer
    // text or in one of the two put into it.
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
  }
}

// The chart pages complete these prefixes with codes of their models and show the answer as is.
TEST_F(ShippedLookup, ChartCodesHaveTheirTextsInEveryHeldLanguage) {
  struct Family {
    const char* prefix;
    std::vector<const char*> codes;
    std::vector<const char*> languages;
  };
  // The languages are listed per family, since not each family is held in the same ones. Listing a
  // language without its module stops the test at the check below.
  const std::vector<Family> families = {
      {"gpower.errors.",
       {"no_plan_exercises", "no_exercises_with_data", "no_1rm_data", "insufficient", "compute"},
       {"en", "be", "de", "es", "it", "pl", "pt", "ro", "tr"}},
      {"gpower.level.", {"low", "ok", "high", "very_high"}, {"en", "be", "de", "es", "it", "pl", "pt", "ro", "tr"}},
      {"g1pm.fatigue.", {"supercompensation", "high_adaptation", "slowing", "plateau", "decline"}, {"en", "be", "de"}},
  };
  const auto set = tests::catalogs::loadCatalogs(std::string(zem::build_paths::sourceDir()) + "/i18n");
  for (const auto& family : families)
    for (const char* language : family.languages) {
      // The namespace is the part before the first dot, so "gpower.errors." gives "gpower".
      const std::string ns = std::string(family.prefix).substr(0, std::string(family.prefix).find('.'));
      // Without this check a missing module would go unnoticed, because the lookup would answer in
      // English and the comparison with noText would still pass.
      ASSERT_NE(set.find(CatalogKind::web, "", language, ns), nullptr) << language << " " << ns;
      lookup.setLocale(language);
      for (const char* code : family.codes)
        EXPECT_NE(lookup.webT(std::string(family.prefix) + code), noText) << language << " " << code;
    }
}

// The working weights have an English module of their own, so only German reads the German texts.
TEST_F(ShippedLookup, WorkingWeightTextsAnswerInEnglishUnlessGermanOrBelarusian) {
  // The whole text is compared, so a language that answers with a shortened or partly translated
  // version fails as well.
  const std::string english =
      "Working ranges are groups of permitted weights for different types of equipment. "
      "The system uses them when it chooses loads automatically. A range can be assigned "
      "to several exercises; changes affect all linked exercises.";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en", english},
      {"fr", english},
      {"ka", english},
      {"be",
       "Рабочыя дыяпазоны — гэта групы дапушчальных вагаў для розных тыпаў абсталявання. Сістэма "
       "выкарыстоўвае іх пры аўтаматычным выбары нагрузкі. Дыяпазон можна прызначыць некалькім "
       "практыкаванням; змены ўплываюць на ўсе звязаныя практыкаванні."},
      {"de",
       "Arbeitsbereiche sind Gruppen zulässiger Gewichte für verschiedene Gerätetypen. Das System verwendet "
       "sie bei der automatischen Belastungswahl. Ein Bereich kann mehreren Übungen zugeordnet werden; "
       "Änderungen wirken sich auf alle verknüpften Übungen aus."},
  };
  for (const auto& [language, text] : cases) {
    lookup.setLocale(language);
    EXPECT_EQ(lookup.webT("weights.hint"), text) << language;
  }
}

// The release history has no English module, so every language but Belarusian reads German.
TEST_F(ShippedLookup, ReleaseHistoryAnswersInGermanUnlessBelarusian) {
  // English itself appears among the cases that read German: the search for a text goes on past
  // English when English has no module for it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en", "Neuigkeiten"}, {"fr", "Neuigkeiten"}, {"de", "Neuigkeiten"}, {"be", "Што новага"}};
  for (const auto& [language, text] : cases) {
    lookup.setLocale(language);
    EXPECT_EQ(lookup.webT("whatsnew.h1"), text) << language;
  }
}

// Texts that two catalogs must say in the same words, so a screen never shows two wordings
// of one refusal or one weekday.
TEST_F(ShippedLookup, CoachRefusalsAndNutritionWeekdaysReadAsTheirTwins) {
  for (const char* language : {"en", "de", "be"}) {
    SCOPED_TRACE(language);
    configure({"nutrition"}, language);
    // The two refusals are compared between two web namespaces, the weekdays further down between
    // a web key and a mobile one.
    for (const char* refusal : {"plan_edit_denied", "week_task_denied"}) {
      const auto access = lookup.webT(std::string("trainer_access.errors.") + refusal);
      // Two missing texts would also be equal, so the first is checked to exist before it is
      // compared with its twin.
      EXPECT_NE(access, noText) << refusal;
      EXPECT_EQ(access, lookup.webT(std::string("common.trainer_permissions.") + refusal)) << refusal;
    }
    for (const char* day : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"}) {
      const auto web = lookup.webT(std::string("nutrition.energy.weekday_") + day);
      EXPECT_NE(web, noText) << day;
      EXPECT_EQ(web, lookup.mobileT(std::string("prototype.weekday_") + day)) << day;
    }
  }
}

// Answers that hang on which names and keys the shipped web catalogs hold.
struct ShippedCase {
  const char* shows;
  const char* locale;
  const char* type;  // nullptr: a webT key in `key`, else a webTE id
  const char* key;
  const char* answer;
};

TEST_F(ShippedLookup, EntityNamesAndCompletedKeys) {
  // An entity id may be a position in a list, so 0 to 44 are valid and 45 is past the end. Blanks
  // and a zero fraction do not matter: " 3 " and "3.0" both mean 3. Such a position works only
  // together with a type, and "muscle.0" as a plain key answers nothing.
  const std::vector<ShippedCase> cases = {
      {"the first list position is muscle 0", "en", "muscle", "0", "Posterior deltoid"},
      {"the last list position is muscle 44", "en", "muscle", "44", "Soleus"},
      {"one past the list", "en", "muscle", "45", noText},
      {"an id with blanks around it", "en", "muscle", " 3 ", "Coracobrachialis"},
      {"an id with a zero fraction", "en", "muscle", "3.0", "Coracobrachialis"},
      {"a list position is no key", "en", nullptr, "muscle.0", noText},
      {"muscle names in a held language", "pl", "muscle", "44", "Płaszczkowaty"},
      {"group names fall back to English in Spanish", "es", "muscle_group", "9", "Calves"},
      {"exercise names in Italian", "it", "exercise", "bb_romanian_deadlift", "Stacco rumeno con bilanciere"},
      {"exercise names fall back to English in Spanish", "es", "exercise", "bb_romanian_deadlift",
       "Barbell Romanian deadlift"},
      {"the week asks for exercise names by key", "uk", nullptr, "exercises.bb_squat_front",
       "Фронтальні присідання зі штангою"},
      {"no key reaches the entry whose own key holds dots", "en", nullptr, "load.load.error.reference_load", noText},
      {"nor does the entry's own name, split at its dots", "en", nullptr, "load.error.reference_load", noText},
      {"the last strength option", "en", nullptr, "load.strength_scale.option_110", "110% - strong boost"},
      {"a strength option below the scale", "en", nullptr, "load.strength_scale.option_45", noText},
      {"a strength option between the steps", "en", nullptr, "load.strength_scale.option_52", noText},
      {"a strength option above the scale", "en", nullptr, "load.strength_scale.option_115", noText},
      {"a language without week texts reads the English ones", "ka", nullptr, "main.exercise.current", "Current"},
      {"step kinds in a language held for them alone", "ru", "step_type", "steps_101", "Гиря"},
  };
  for (const auto& c : cases) {
    lookup.setLocale(c.locale);
    // The type decides which call is tested: with one the key is an id within that type, without
    // one it is a full key.
    const auto answer = c.type ? lookup.webTE(c.type, c.key) : lookup.webT(c.key);
    EXPECT_EQ(answer, c.answer) << c.shows;
  }
}

// The planning dialogs complete these prefixes with the numbers of their options.
TEST_F(ShippedLookup, PlanningOptionsAnswerInEachHeldLanguage) {
  for (const char* language : {"en", "de", "be"}) {
    lookup.setLocale(language);
    // The dialogs build the key from the number, so each number offered needs its own text. Only
    // the start is compared, because the words after the dash differ by language.
    for (int reserve = 0; reserve <= 4; ++reserve) {
      const auto answer = lookup.webT("load.rir.rir" + std::to_string(reserve));
      EXPECT_TRUE(answer.starts_with("RIR" + std::to_string(reserve) + " — ")) << language << ": " << answer;
    }
    // From 50 to 110 in steps of 5 makes 13 options. Values between the steps or beyond the ends
    // have no text, as the cases above show for 45, 52 and 115.
    for (int percent = 50; percent <= 110; percent += 5) {
      const auto answer = lookup.webT("load.strength_scale.option_" + std::to_string(percent));
      EXPECT_TRUE(answer.starts_with(std::to_string(percent) + "% - ")) << language << ": " << answer;
    }
  }
}

// The site-only namespaces answer like any other: a path to a text answers it, a path that
// stops at a group answers nothing, and a language without modules reads the English ones.
TEST_F(ShippedLookup, SiteOnlyTextsAnswerAtTextsAndNotAtGroups) {
  for (const char* language : {"en", "de", "be"}) {
    lookup.setLocale(language);
    // The segment "404" is a name within the group although it looks like a number, and it must
    // not be taken for a list position.
    EXPECT_NE(lookup.webT("error_pages.404.title"), noText) << language;
    // Two different pages must not share a title. A lookup that stopped too early or always took
    // the first entry would give the same one twice.
    EXPECT_NE(lookup.webT("error_pages.404.title"), lookup.webT("error_pages.500.title")) << language;
    for (const char* group : {"error_pages.404", "android.errors", "oauth.complete", "seo.members.join"})
      EXPECT_EQ(lookup.webT(group), noText) << language << ": " << group;
  }
  lookup.setLocale("fr");
  EXPECT_EQ(lookup.webT("error_pages.404.title"), "Page not found");
}

// The page passes the display name with its own leading blank, or empty when the provider
// gave none, so the word before the placeholder must not bring a blank of its own.
TEST_F(ShippedLookup, ConfirmedAccountTextsTakeTheDisplayNameWithItsOwnBlank) {
  // With text like "account{display_name}." the name " Anna" gives "account Anna." and an empty
  // name gives "account.". A blank of the text's own would be doubled in the first case and left
  // hanging before the full stop in the second.
  for (const char* language : {"en", "de", "be"}) {
    lookup.setLocale(language);
    for (const char* key : {"oauth.complete.verified", "oauth.complete.google_verified",
                            "oauth.complete.telegram_verified", "oauth.complete.extra_verified"}) {
      SCOPED_TRACE(std::string(language) + ": " + key);
      const auto text = lookup.webT(key);
      const auto at = text.find("{display_name}");
      ASSERT_NE(at, std::string::npos) << text;
      // There must be a character before the placeholder, or the next line would read in front of
      // the text's start.
      ASSERT_GT(at, 0u);
      EXPECT_NE(text[at - 1], ' ') << text;
      const auto unnamed = lookup.webT(key, {{"display_name", ""}});
      // Two blanks in a row, or one before a full stop, are the traces an empty name leaves when
      // the text brings its own blank.
      EXPECT_EQ(unnamed.find("  "), std::string::npos) << unnamed;
      EXPECT_EQ(unnamed.find(" ."), std::string::npos) << unnamed;
    }
  }
}

// The two demonstrations share some keys but are modules of their own, each with its own words.
TEST_F(ShippedLookup, EachDemonstrationAnswersItsOwnSharedKeys) {
  for (const char* language : {"en", "de", "be"}) {
    lookup.setLocale(language);
    for (const char* key : {"local_note", "scenario_diary", "benefit_diary"}) {
      // Both texts must exist before they are compared, since one missing and one present would
      // count as different too.
      const auto nutrition = lookup.webT(std::string("nutrition_demo.") + key);
      const auto training = lookup.webT(std::string("training_demo.") + key);
      EXPECT_NE(nutrition, noText) << language << ": " << key;
      EXPECT_NE(training, noText) << language << ": " << key;
      EXPECT_NE(nutrition, training) << language << ": " << key;
    }
  }
}

TEST_F(ShippedLookup, ReminderKindsHaveAllThreeTexts) {
  for (const char* kind : {"training", "nutrition", "weight"})
    for (const char* ending : {"_title", "_message", "_modal"})
      EXPECT_NE(lookup.mobileT(std::string("reminders.") + kind + ending), noText) << kind << ending;
}

// Every text of every shipped catalog answers in its own language, so no key falls back and,
// for mobile keys, the trainer edition's owner order finds the owner that holds it.
TEST_F(ShippedLookup, EveryTextAnswersInItsOwnLanguage) {
  const auto set = tests::catalogs::loadCatalogs(std::string(zem::build_paths::sourceDir()) + "/i18n");
  // With no catalogs found, for instance in a wrong folder, the loop would run over nothing and
  // the test would pass without checking a single text.
  ASSERT_FALSE(set.catalogs.empty());
  for (const auto& catalog : set.catalogs) {
    // The lookup must stand on the catalog's own language before its texts are asked for,
    // otherwise the answers would come from the language of the previous catalog.
    lookup.setLocale(catalog.language);
    if (catalog.table.is_array()) continue;  // entity names, reached by position only
    for (const auto& [path, text] : tests::catalogs::textsOf(catalog.table)) {
      // The lookup splits a key at its dots, so an entry whose own name contains dots can never be
      // reached. An example is "load.error.reference_load" in the load catalog, which the entity
      // cases expect to answer nothing.
      if (path.find('.') != std::string::npos && catalog.table.contains(path)) continue;  // unreachable key
      // Paths from the catalog do not include the namespace, so "loading" in "common" is asked for
      // as "common.loading".
      const auto key = catalog.ns + "." + path;
      const auto answer = catalog.kind == CatalogKind::mobile ? lookup.mobileT(key) : lookup.webT(key);
      EXPECT_EQ(answer, text) << catalog.file << ": " << path;
    }
  }
}

TEST_F(ShippedLookup, CardLabelsSplitIntoFiveInEveryLanguage) {
  const auto set = tests::catalogs::loadCatalogs(std::string(zem::build_paths::sourceDir()) + "/i18n");
  for (const auto& language : kLanguages) {
    // A language without its own module would only repeat the fallback's labels, so it is passed
    // over.
    if (!set.find(CatalogKind::mobile, "nutrition", language, "prototype")) continue;
    lookup.setLocale(language);
    const auto labels = lookup.mobileT("prototype.barcode_card_labels");
    // The labels are one text with bars between them, so four bars make five labels. A translation
    // that drops or adds a bar would shift the labels after it.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), '|'), 4) << language << ": " << labels;
  }
}

}  // namespace
}  // namespace zem::i18n::runtime
