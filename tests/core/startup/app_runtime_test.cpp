/*
 * Starts the trainer edition from the build's resource folder and checks the context that results:
 * configuration, manifest, language, navigation, theme and the first screen. Stored settings are
 * written to the documents folder before the start, because the start reads them, may rewrite them
 * and takes locale and theme from them. Settings and message lookup are process-wide instances
 * that outlive a single runtime, so the tests read them directly after each start.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "config/generated_configuration.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_runtime.hpp"
#include "src/core/local_settings.hpp"
#include "src/navigation/preferences.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/core/startup/startup_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::core::app_runtime {
namespace {

using test::textsOf;

// The smallest configuration that starts; the rest comes from defaults.
const Json trainer = {{"app", "trainer"}};

// Must be called before the start, which is when the stored values take effect.
void storeSettings(engine::headless::HeadlessRuntime& rt, const Json& values) {
  test::writeFile(rt.files().roots().documents + "/" + local_settings::fileName, values.dump());
}

TEST(AppRuntime, TheBuildsConfigurationStartsTheTrainerEditionIntoItsFirstRunPreferences) {
  engine::headless::HeadlessRuntime rt(zem::build_paths::resourceDir());
  AppRuntime runtime;
  // The second argument holds the launch arguments; their url ends up as the context's launchUrl.
  runtime.start(config::generated_configuration::configuration(),
                {{"url", "zembrik-trainer://auth/callback?code=c&state=s"}});
  const auto& context = runtime.current();
  ASSERT_TRUE(context);
  EXPECT_EQ(context->appId, "trainer");
  EXPECT_EQ(context->environment, "development");
  EXPECT_FALSE(context->devScreen);
  EXPECT_EQ(context->manifest["display_name"], "Zembrik Trainer");
  EXPECT_EQ(context->launchUrl, "zembrik-trainer://auth/callback?code=c&state=s");
  EXPECT_EQ(context->serverBaseUrl, "https://zembrik.app");
  EXPECT_EQ(context->mocks, Json::object());
  EXPECT_EQ(context->settings, &local_settings::instance());
  EXPECT_EQ(local_settings::instance().appId(), "trainer");
  EXPECT_EQ(context->i18n, &i18n::runtime::instance());
  // The generated configuration supplies this list of owners. With a configuration of only the app
  // it would be just "trainer" and "common", as the next test shows.
  EXPECT_EQ(i18n::runtime::instance().owners(), (std::vector<std::string>{"trainer", "nutrition", "training", "common"}));
  ASSERT_TRUE(context->navigationSchema);
  EXPECT_EQ((*context->navigationSchema)["id"], "trainer");
  ASSERT_TRUE(context->navigationPreferences);
  EXPECT_EQ(context->navigationPreferences->read().effective.home, "training.week");
  ASSERT_TRUE(context->theme);
  EXPECT_EQ(context->theme->name, "light");

  // With no stored settings the first screen is that of the first-run preferences. The texts are
  // searched for one by one, so others may stand beside them.
  const auto texts = textsOf(*context->rootView);
  for (const char* expected : {"English", "Light theme", "Save"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  }
  runtime.stop();
}

TEST(AppRuntime, AConfigurationOfOnlyTheAppTakesTheDefaultsAndTheGlobalsAnswerFromItsLookup) {
  struct Case {
    std::string name;
    Json configuration;
    std::string environment;
    std::vector<std::string> owners;
    bool logsLookups;
  };
  // The two rows differ in the environment and in the owners. A failed lookup is logged in
  // development and stays silent in production, though both return the same noText.
  const std::vector<Case> cases = {
      {"defaults", trainer, "development", {"trainer", "common"}, true},
      {"production with own owners", {{"app", "trainer"}, {"environment", "production"}, {"mobileI18nOwners", {"common"}}},
       "production", {"common"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::headless::HeadlessRuntime rt(zem::build_paths::resourceDir());
    AppRuntime runtime;
    runtime.start(c.configuration);
    const auto& context = runtime.current();
    EXPECT_EQ(context->environment, c.environment);
    EXPECT_EQ(i18n::runtime::instance().owners(), c.owners);
    EXPECT_EQ(context->mocks, Json::object());
    EXPECT_EQ(context->serverBaseUrl, "https://zembrik.app");
    EXPECT_FALSE(context->devScreen);

    EXPECT_EQ(mobileT("common.skeleton_running"), "Application skeleton is running");
    // Cleared so that only lines from the two failed lookups below count, not those from the
    // start.
    rt.system().logLines.clear();
    EXPECT_EQ(mobileT("common.no_such_key"), i18n::runtime::noText);
    EXPECT_EQ(webT("no_such_key"), i18n::runtime::noText);
    EXPECT_EQ(!rt.system().logLines.empty(), c.logsLookups);
    runtime.stop();
  }
}

TEST(AppRuntime, StartingTwiceDestroysTheFirstContextBeforeTheSecondManifestIsRead) {
  engine::headless::HeadlessRuntime rt(zem::build_paths::resourceDir());
  AppRuntime runtime;
  runtime.start(trainer);
  auto first = runtime.current();
  // Held separately, so that the view can still be examined after its context has been destroyed.
  auto firstView = first->rootView;
  std::vector<std::string> order;
  first->onDestroy([&] { order.push_back("shell"); });
  // Placed between the other two to show that a throwing callback does not stop the rest.
  first->onDestroy([&] { throw std::runtime_error("observer failed"); });
  first->onDestroy([&] { order.push_back("observer"); });

  // The nutrition edition has no manifest here, so the second start stops at reading it.
  EXPECT_EQ(test::startFailure(runtime, {{"app", "nutrition"}}),
            "Cannot read app manifest apps/nutrition/manifest.json: resource_not_found");
  // Callbacks run in reverse order of registration. They have run although the second start
  // failed, so the old context is destroyed before the new manifest is read.
  EXPECT_EQ(order, (std::vector<std::string>{"observer", "shell"}));
  EXPECT_EQ(firstView->parent(), nullptr);
  EXPECT_FALSE(runtime.current());

  runtime.start(trainer);
  EXPECT_NE(runtime.current(), first);
  // One child on the stage: the first view was removed and the failed start in between added none.
  EXPECT_EQ(rt.runtime().stage().root().numChildren(), 1u);
  runtime.stop();
}

// Locale and theme come from the configuration first and then from the stored settings, and
// "system" hands the choice of locale to the device. In the row "configuration wins", "it" beats
// both the stored "fr" and the device's "de".
TEST(AppRuntime, ConfigurationAndStoredSettingsChooseLocaleAndTheme) {
  struct Case {
    std::string name;
    Json stored;
    Json configuration;
    std::string deviceLanguage;
    std::string locale;
    std::string palette;
    int accentHue;
  };
  // The hue of the trainer manifest's accent colour, which applies when no accent hue is stored. A
  // stored -1 counts as none, while 200 is taken as it is.
  const int manifestHue = ui::design::theme::hue(Json::array({20, 133, 94}));
  const std::vector<Case> cases = {
      {"stored system locale asks the device", {{"locale", "system"}}, trainer, "de", "de", "light", manifestHue},
      // After the first run: before it the shell shows the light palette whatever is stored.
      {"stored locale", {{"locale", "fr"}, {"theme", "dark"}, {"onboardingCompleted", true}}, trainer, "de", "fr",
       "dark", manifestHue},
      {"configuration wins", {{"locale", "fr"}, {"theme", "dark"}},
       {{"app", "trainer"}, {"locale", "it"}, {"theme", "light"}}, "de", "it", "light", manifestHue},
      {"stored accent hue", {{"accentHue", 200}}, trainer, "en", "en", "light", 200},
      {"no stored accent hue", {{"accentHue", -1}}, trainer, "en", "en", "light", manifestHue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::headless::HeadlessRuntime rt(zem::build_paths::resourceDir());
    // The device language and the stored file must both be in place before the start, where the
    // locale is chosen.
    rt.system().info().preferredLanguage = c.deviceLanguage;
    storeSettings(rt, c.stored);
    AppRuntime runtime;
    runtime.start(c.configuration);
    EXPECT_EQ(i18n::runtime::instance().getLocale(), c.locale);
    EXPECT_EQ(runtime.current()->theme->name, c.palette);
    EXPECT_EQ(runtime.current()->theme->accentHue, c.accentHue);
    runtime.stop();
  }
}

TEST(AppRuntime, ASettingsFileThatCannotBeWrittenIsLoggedAndTheStartGoesOnInMemory) {
  engine::headless::HeadlessRuntime rt(zem::build_paths::resourceDir());
  // Not minimal: the schema's own order is no difference and must be dropped.
  storeSettings(rt, {{"navigation", {{"version", 2}, {"groups", {{"top", {{"order", {"trainer.console"}}}}}}}}});
  // Saving goes through this temporary file, so making its write fail makes the whole save fail.
  rt.files().failWritesTo.insert("local_settings.json.tmp");
  AppRuntime runtime;
  runtime.start(trainer);
  ASSERT_TRUE(runtime.current());
  auto& settings = local_settings::instance();
  // The settings stay dirty because the rewritten navigation never reached the disk. Memory
  // already holds the minimal form, equal to the diff of the preferences.
  EXPECT_TRUE(settings.isDirty());
  EXPECT_EQ(settings.get("navigation"), runtime.current()->navigationPreferences->read().diff);
  const auto& log = rt.system().logLines;
  // Compares only the beginning of the line, since the reason for the failure follows it.
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.rfind("[settings] failed to save settings, going on with them in memory: ", 0) == 0;
  }));
  runtime.stop();
}

// Neither the version nor the unknown key says anything that differs from the schema, so the
// minimal form is an empty record.
TEST(AppRuntime, AStoredNavigationThatIsNotMinimalIsRewrittenAtStart) {
  engine::headless::HeadlessRuntime rt(zem::build_paths::resourceDir());
  storeSettings(rt, {{"navigation", {{"version", 2}, {"unknown", true}}}});
  AppRuntime runtime;
  runtime.start(trainer);
  // Read back from the disk, not from the settings in memory, to show that the start itself saved
  // the change.
  auto file = rt.files().read(rt.files().roots().documents + "/" + local_settings::fileName);
  ASSERT_TRUE(file.ok);
  EXPECT_EQ(Json::parse(file.data)["navigation"], Json::object());
  EXPECT_FALSE(local_settings::instance().isDirty());
  runtime.stop();
}

TEST(AppRuntime, LaunchArgumentsOtherThanARecordAreIgnored) {
  engine::headless::HeadlessRuntime rt(zem::build_paths::resourceDir());
  AppRuntime runtime;
  // A plain string, a list, and a record whose url is a number: each start succeeds without a
  // launch url. Every start replaces the context of the one before, so a single stop at the end is
  // enough.
  for (const Json& launch : {Json("zembrik-trainer://x"), Json::array({"url"}), Json{{"url", 7}}}) {
    runtime.start(trainer, launch);
    EXPECT_FALSE(runtime.current()->launchUrl) << launch.dump();
  }
  runtime.stop();
}

// Uses the free functions, which work on the process-wide runtime. The context is held past the
// stop to show that its root view is dropped even while someone still refers to it.
TEST(AppRuntime, TheProcessRuntimeStartsAndStops) {
  engine::headless::HeadlessRuntime rt(zem::build_paths::resourceDir());
  start(trainer);
  auto context = instance().current();
  ASSERT_TRUE(context);
  stop();
  EXPECT_FALSE(instance().current());
  EXPECT_FALSE(context->rootView);
}

}  // namespace
}  // namespace zem::core::app_runtime
