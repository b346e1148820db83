/*
 * Checks message lookup against a small resource folder written anew for each test and read
 * through a headless runtime. Most tests configure the lookup, change its locale and compare the
 * answers for mobile keys, web keys and entity names with a table of cases. Others watch the log,
 * the memory of missing catalogs and repeated lookups, where earlier calls in the same test
 * matter. The expected texts follow from which owner and language folder holds each key, so a
 * change to the catalogs can change the answer of many cases.
 */
#include "i18n/runtime/message_lookup.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "engine/error.hpp"
#include "tests/i18n/runtime/catalog_fixture.hpp"

namespace zem::i18n::runtime {
namespace {

// Catalogs shaped like the shipped ones, each holding what one case needs.
void writeCatalogs(const testing::CatalogFolder& folder) {
  // There is no German or trainer file of this name, so in German these texts come from a
  // fallback.
  folder.write("i18n/mobile/common/en/app_update.json",
               R"({"error_code":"Code: {code}","nested":{"deep":{"leaf":"Deep leaf"}},)"
               R"("counts":"{n} of {total} ({ratio}), done: {done}","hyphen":"{a-b} and {ok}"})");
  // The key shared stands in three files, and each text tells which owner or language answered;
  // only_en has no German text.
  folder.write("i18n/mobile/common/en/common.json", R"({"only_en":"English only","shared":"Shared [common]"})");
  folder.write("i18n/mobile/common/de/common.json", R"({"shared":"Gemeinsam"})");
  folder.write("i18n/mobile/trainer/en/common.json", R"({"shared":"Shared [trainer]","trainer_only":"Coach"})");
  // In German retry is a record and in English a text, so a German lookup has to pass over the
  // record and go on.
  folder.write("i18n/mobile/common/de/prototype.json", R"({"retry":{"label":"Erneut"}})");
  folder.write("i18n/mobile/common/en/prototype.json", R"({"retry":"Retry"})");
  folder.write("i18n/mobile/common/en/broken.json", R"({"retry":)");
  // Valid JSON, but a list, which mobile keys cannot address even with a number as in listed.0.
  folder.write("i18n/mobile/common/en/listed.json", R"(["Retry"])");
  folder.write("i18n/web/en/social_hub.json", R"({"title":"Communication","event":"{trainer} updated your plan"})");
  folder.write("i18n/web/de/social_hub.json", R"({"title":"Kommunikation"})");
  // Two names here against one in the German list, so position 1 has to fall back in German.
  folder.write("i18n/web/en/muscle.json", R"(["Biceps","Triceps"])");
  folder.write("i18n/web/de/muscle.json", R"(["Bizeps"])");
  // The member 12 can be asked for with a number as id, and its {sets} needs a parameter. The file
  // is exercises, while the tests ask for the type exercise.
  folder.write("i18n/web/en/exercises.json", R"({"12":"Squat {sets}","bench":"Bench press"})");
  // Written in German alone, to show that an entity asked for in English is still found in another
  // language.
  folder.write("i18n/web/de/step_type.json", R"({"steps_1":"Stufe 1"})");
  // Files a key or an owner must never reach.
  folder.write("i18n/web/en/sub/dir.json", R"({"x":"outside"})");
  // The owner web/en with the language en would give exactly this path if the slash were let
  // through. The owner ../web would reach the real web catalog in the same way.
  folder.write("i18n/mobile/web/en/en/social_hub.json", R"({"title":"outside"})");
}

class MessageLookupTest : public ::testing::Test {
 protected:
  // The comma operator writes the catalogs before the runtime is given the folder's path.
  MessageLookupTest() : rt((writeCatalogs(folder), folder.path())) {}

  // The owner order matters: with this default, trainer is asked before common within one
  // language.
  void configure(const std::string& locale, std::vector<std::string> owners = {"trainer", "common"}, bool debug = false) {
    lookup.configure({.appId = "trainer", .owners = std::move(owners), .locale = locale, .debug = debug});
  }
  // Lines add up over a test, so a test that compares the whole log has to account for each lookup
  // it made.
  const std::vector<std::string>& log() { return rt.system().logLines; }

  // Must stay declared before rt, whose initialiser uses it. Members are destroyed in reverse, so
  // the folder is removed after the runtime is gone.
  testing::CatalogFolder folder;
  engine::headless::HeadlessRuntime rt;
  MessageLookup lookup;
};

TEST_F(MessageLookupTest, KeyLookupsAcrossLocalesOwnersAndCatalogs) {
  struct Case {
    std::string name;
    // Chooses webT over mobileT for the case.
    bool web;
    std::string locale;
    std::vector<std::string> owners;
    std::string key;
    Json params;
    std::string expected;
  };
  const std::vector<std::string> both = {"trainer", "common"};
  // Language comes before owner: for common.shared in de the order is German trainer, German
  // common, English trainer, English common. Trainer has no German file, so the answer is
  // Gemeinsam and not Shared [trainer]. For prototype.retry the German record is passed over and
  // the English text is taken.
  const std::vector<Case> cases = {
      {"the current language of a later owner wins over English of an earlier one", false, "de", both,
       "common.shared", {}, "Gemeinsam"},
      {"owners in order within one language", false, "en", both, "common.shared", {}, "Shared [trainer]"},
      {"owner order is configurable", false, "en", {"common", "trainer"}, "common.shared", {}, "Shared [common]"},
      {"an owner that is not configured is not read", false, "en", {"common"}, "common.trainer_only", {}, noText},
      {"falls back to English", false, "de", both, "common.only_en", {}, "English only"},
      {"nested records", false, "en", both, "app_update.nested.deep.leaf", {}, "Deep leaf"},
      {"empty parts are ignored", false, "en", both, ".app_update..nested.deep.leaf.", {}, "Deep leaf"},
      {"a record is no text, a later candidate's text is", false, "de", both, "prototype.retry", {}, "Retry"},
      {"a record is no text", false, "en", both, "app_update.nested", {}, noText},
      {"a walk through a text ends", false, "en", both, "app_update.error_code.more", {}, noText},
      {"one part is not a key", false, "en", both, "common", {}, noText},
      {"an empty key", false, "en", both, "", {}, noText},
      {"dots alone are no parts", false, "en", both, "...", {}, noText},
      {"one part between dots is not a key", false, "en", both, ".common.", {}, noText},
      {"a missing namespace", false, "en", both, "nothing.here", {}, noText},
      {"an undecodable catalog is no catalog", false, "en", both, "broken.retry", {}, noText},
      {"a list is no keyed catalog", false, "en", both, "listed.0", {}, noText},
      {"placeholders", false, "en", both, "app_update.error_code", {{"code", "http_error"}}, "Code: http_error"},
      {"a placeholder without its parameter stays", false, "en", both, "app_update.error_code", {}, "Code: {code}"},
      {"parameters that are no record count as empty", false, "en", both, "app_update.error_code", Json::array({"x"}),
       "Code: {code}"},
      {"numbers, booleans and a missing name", false, "en", both, "app_update.counts",
       {{"n", 3}, {"ratio", 0.25}, {"done", false}}, "3 of {total} (0.25), done: false"},
      {"a name with a hyphen is no placeholder", false, "en", both, "app_update.hyphen", {{"a-b", 1}, {"ok", "yes"}},
       "{a-b} and yes"},
      {"replaced values are not scanned again", false, "en", both, "app_update.error_code", {{"code", "{code}"}},
       "Code: {code}"},
      {"web catalogs in the current language", true, "de", both, "social_hub.title", {}, "Kommunikation"},
      {"web catalogs fall back", true, "de", both, "social_hub.event", {{"trainer", "Ann"}}, "Ann updated your plan"},
      {"web lookups ignore owners", true, "en", {"nobody"}, "social_hub.title", {}, "Communication"},
      {"an unsupported locale reads English", true, "zh", both, "social_hub.title", {}, "Communication"},
      {"a namespace cannot name a sub folder", true, "en", both, "sub/dir.x", {}, noText},
      {"an owner cannot climb out of its folder", false, "en", {"../web"}, "social_hub.title", {}, noText},
      {"an owner is one folder", false, "en", {"web/en"}, "social_hub.title", {}, noText},
      {"segments are lower case", true, "en", both, "Social_hub.title", {}, noText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets its own owners, so none depends on the case before it.
    configure("en", c.owners);
    // The locale is set here and not in configure, because configure turns zh into en while
    // setLocale keeps it; the case for an unsupported locale needs zh to reach the lookup.
    lookup.setLocale(c.locale);
    // An empty {} in the table makes a null Json, so it becomes an empty record here. The array of
    // the case on parameters that are no record passes through unchanged.
    const Json params = c.params.is_null() ? Json::object() : c.params;
    EXPECT_EQ(c.web ? lookup.webT(c.key, params) : lookup.mobileT(c.key, params), c.expected);
  }
}

// Whether the current language's own web catalogs hold a key, whatever another language holds.
TEST_F(MessageLookupTest, AWebTextOfTheLanguageItselfIsToldFromAFallback) {
  configure("de");
  EXPECT_TRUE(lookup.webHasOwnText("social_hub.title"));
  EXPECT_FALSE(lookup.webHasOwnText("social_hub.event")) << "only English holds it";
  EXPECT_FALSE(lookup.webHasOwnText("nothing.here"));
  // A namespace and a name are both needed, so one part alone is no key here either.
  EXPECT_FALSE(lookup.webHasOwnText("title"));
  lookup.setLocale("en");
  // The same key that was false in German is true now, as English has become the current language.
  EXPECT_TRUE(lookup.webHasOwnText("social_hub.event"));
  // A lookup that was never configured answers false and does not throw, even for a key the folder
  // holds.
  MessageLookup unconfigured;
  EXPECT_FALSE(unconfigured.webHasOwnText("social_hub.title"));
}

TEST_F(MessageLookupTest, EntityNames) {
  struct Case {
    std::string name;
    std::string locale;
    std::string type;
    // Json lets the table pass ids as text, as numbers and as null.
    Json id;
    Json params;
    std::string expected;
  };
  // A list position may be a number or text, if it is whole: "1.00" is position 1, while "1.5",
  // ".0" and -1 find nothing. For muscle 1 in de the German list ends at position 0, so English
  // gives Triceps. In a record the id is the member's name, so the number 12 finds "12".
  const std::vector<Case> cases = {
      {"a list by text position", "en", "muscle", "0", {}, "Biceps"},
      {"a list by number position", "en", "muscle", 0, {}, "Biceps"},
      {"a list element the current language lacks", "de", "muscle", 1, {}, "Triceps"},
      {"the current language first", "de", "muscle", 0, {}, "Bizeps"},
      {"a negative position", "en", "muscle", -1, {}, noText},
      {"a fractional position", "en", "muscle", "1.5", {}, noText},
      {"a whole position written with a zero fraction", "en", "muscle", "1.00", {}, "Triceps"},
      {"a point without a whole part", "en", "muscle", ".0", {}, noText},
      {"a position past the end", "en", "muscle", 2, {}, noText},
      {"type and id are trimmed", "en", " muscle ", " 1 ", {}, "Triceps"},
      {"a record by id", "en", "exercise", "bench", {}, "Bench press"},
      {"a numeric id names a record member", "en", "exercise", 12, {{"sets", 3}}, "Squat 3"},
      {"another language only", "en", "step_type", "steps_1", {}, "Stufe 1"},
      {"an unknown type", "en", "planet", "0", {}, noText},
      {"an empty id", "en", "muscle", "  ", {}, noText},
      {"no id", "en", "muscle", nullptr, {}, noText},
  };
  // Configured once for all cases; just the locale changes, so later cases also run on catalogs
  // read by earlier ones.
  configure("en");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lookup.setLocale(c.locale);
    const Json params = c.params.is_null() ? Json::object() : c.params;
    EXPECT_EQ(lookup.webTE(c.type, c.id, params), c.expected);
  }
}

TEST_F(MessageLookupTest, NothingIsFoundBeforeConfigure) {
  // Lookups on an unconfigured object answer noText and do not throw, and the locale already reads
  // en.
  EXPECT_EQ(lookup.mobileT("common.shared"), noText);
  EXPECT_EQ(lookup.webT("social_hub.title"), noText);
  EXPECT_EQ(lookup.webTE("muscle", 0), noText);
  EXPECT_EQ(lookup.getLocale(), "en");
  // Empty options are refused because appId is missing; the tests below show that appId alone is
  // enough. The message is the same when a locale is given without it.
  EXPECT_THROW(lookup.configure({}), Error);
  try {
    lookup.configure({.locale = "de"});
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "i18n appId is required");
  }
}

TEST_F(MessageLookupTest, ConfigureBuildsOwnersAndChoosesTheLocale) {
  // Without an owner list the owners are the appId and then common.
  lookup.configure({.appId = "trainer"});
  EXPECT_EQ(lookup.owners(), (std::vector<std::string>{"trainer", "common"}));
  // Empty names are dropped and a repeated name keeps its first place, so five entries become
  // three.
  lookup.configure({.appId = "trainer", .owners = std::vector<std::string>{"trainer", "", "nutrition", "trainer", "common"}});
  EXPECT_EQ(lookup.owners(), (std::vector<std::string>{"trainer", "nutrition", "common"}));

  struct Case {
    // Without a value, as with an empty one, the device's language is used.
    std::optional<std::string> locale;
    std::string device;
    std::string expected;
    // Follows the device alone: with locale de on a ru device it is still ru.
    std::string preferred;
  };
  // Codes are cut to their language part, so PT_br becomes pt and uk_UA becomes uk. A given but
  // unsupported zh becomes en and not the device's ru, and a device in zh gives en as well. The
  // empty locale takes ka from the device.
  const std::vector<Case> cases = {
      {"de", "ru", "de", "ru"},          {"PT_br", "ru", "pt", "ru"}, {"zh", "ru", "en", "ru"},
      {std::nullopt, "uk_UA", "uk", "uk"}, {std::nullopt, "zh", "en", "en"}, {"", "ka", "ka", "ka"},
      {"_", "", "en", "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.value_or("none") + " on a device in " + c.device);
    // Set before configure, which reads it when the case gives no locale.
    rt.system().info().preferredLanguage = c.device;
    lookup.configure({.appId = "trainer", .locale = c.locale});
    EXPECT_EQ(lookup.getLocale(), c.expected);
    EXPECT_EQ(lookup.getPreferredSystemLocale(), c.preferred);
  }
}

TEST_F(MessageLookupTest, SetLocaleTakesAnyCodeInItsNormalForm) {
  configure("en");
  // zh stays zh here although it is not in the supported list below, unlike in configure. The
  // empty code, "_" and "x" give en, and ru1 keeps its leading letters as ru.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"zh", "zh"}, {"", "en"}, {"_", "en"}, {"DE_at", "de"}, {"pt-BR", "pt"}, {"x", "en"}, {"ru1", "ru"},
  };
  for (const auto& [code, expected] : cases) {
    lookup.setLocale(code);
    EXPECT_EQ(lookup.getLocale(), expected) << code;
  }
  // The order is compared too, with en first.
  EXPECT_EQ(lookup.getSupportedLocales(),
            (std::vector<std::string>{"en", "de", "ru", "ka", "uk", "be", "es", "pt", "fr", "tr", "it", "pl", "ro"}));
}

TEST_F(MessageLookupTest, DebugModeLogsFallbacksAndMisses) {
  // German is requested so that texts held in English alone count as fallbacks.
  configure("de", {"trainer", "common"}, true);
  lookup.mobileT("common.only_en");
  lookup.mobileT("common.missing");
  // One call, two lines: first the fallback to English, then the placeholder code, for which no
  // parameter was given.
  lookup.mobileT("app_update.error_code");
  lookup.webTE("muscle", 1);
  // Position 9 is past the end of both lists. The type is printed as it was passed, with its
  // leading space, although the search itself trims it.
  lookup.webTE(" muscle", 9);
  // The entity line names the type exercise, but the placeholder line names the catalog, as
  // exercises.12.
  lookup.webTE("exercise", 12);
  lookup.mobileT("common");  // not a key: nothing printed
  // A type without a catalog prints nothing, unlike a missing id of a known type.
  lookup.webTE("planet", 1);
  lookup.mobileT("common.shared");  // found in the current language: nothing printed
  // The whole log is compared, so an extra line or another order fails as well.
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "[i18n] fallback: package=mobile requested=de resolved=en key=common.only_en",
                       "[i18n] missing key: package=mobile locale=de key=common.missing",
                       "[i18n] fallback: package=mobile requested=de resolved=en key=app_update.error_code",
                       "[i18n] missing placeholder: package=mobile key=app_update.error_code name=code",
                       "[i18n] entity fallback: requested=de resolved=en type=muscle id=1",
                       "[i18n] missing entity: type= muscle id=9",
                       "[i18n] entity fallback: requested=de resolved=en type=exercise id=12",
                       "[i18n] missing placeholder: package=web_entity key=exercises.12 name=sets",
                   }));
}

TEST_F(MessageLookupTest, WithoutDebugNothingIsLogged) {
  // The same kinds of lookup print a fallback, a missing key and a missing entity in the debug
  // test above; here debug keeps its default of false.
  configure("de");
  lookup.mobileT("common.only_en");
  lookup.mobileT("common.missing");
  lookup.webTE("muscle", 9);
  EXPECT_TRUE(log().empty());
}

TEST_F(MessageLookupTest, AMissingCatalogIsRememberedUntilTheNextConfigure) {
  configure("en");
  // This miss has to come before the file is written, because it is what makes the lookup remember
  // that there is no such catalog.
  EXPECT_EQ(lookup.mobileT("late.title"), noText);
  folder.write("i18n/mobile/common/en/late.json", R"({"title":"Arrived"})");
  EXPECT_EQ(lookup.mobileT("late.title"), noText);
  lookup.setLocale("de");  // the cache survives a change of language
  EXPECT_EQ(lookup.mobileT("late.title"), noText);
  // The options are the same as before, so it is the call itself that drops what was remembered.
  configure("en");
  EXPECT_EQ(lookup.mobileT("late.title"), "Arrived");
}

// A key is found once and then answered from what was found, which must follow every change of
// locale and owners, and keep logging each fallback as the first lookup did.
TEST_F(MessageLookupTest, AKeyLookedUpAgainFollowsTheLocaleAndTheOwners) {
  configure("de", {"trainer", "common"}, true);
  // The steps build on each other and must keep their order. The second changes nothing and asks
  // again, so its answer may come from what the first one found. The next two change the locale
  // there and back, and the last changes owners and locale together.
  const std::vector<std::pair<std::function<void()>, std::string>> steps = {
      {[] {}, "Gemeinsam"},
      {[] {}, "Gemeinsam"},
      {[this] { lookup.setLocale("en"); }, "Shared [trainer]"},
      {[this] { lookup.setLocale("de"); }, "Gemeinsam"},
      {[this] { configure("en", {"common", "trainer"}); }, "Shared [common]"},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].first();
    EXPECT_EQ(lookup.mobileT("common.shared"), steps[i].second) << "step " << i;
  }
  // Back to German, where common.only_en is a fallback.
  configure("de", {"trainer", "common"}, true);
  lookup.mobileT("common.only_en");
  lookup.mobileT("common.only_en");
  // Two equal lines show that the repeated lookup logs again. There are no others, since each step
  // above found its text in the language current at the time and printed nothing.
  EXPECT_EQ(log(), (std::vector<std::string>(2, "[i18n] fallback: package=mobile requested=de resolved=en key=common.only_en")));
}

TEST_F(MessageLookupTest, TheGlobalLookupsAnswerFromTheProcessLookup) {
  // This configures the process-wide lookup, not the fixture's own member, and the free functions
  // below must answer from it.
  instance().configure({.appId = "trainer", .locale = "de"});
  EXPECT_EQ(zem::mobileT("common.shared"), "Gemeinsam");
  EXPECT_EQ(zem::webT("social_hub.title"), "Kommunikation");
  // German has no position 1, so the global function falls back to English just as the member
  // does.
  EXPECT_EQ(zem::webTE("muscle", 1), "Triceps");
}

}  // namespace
}  // namespace zem::i18n::runtime
