/*
 * Starts the runtime with one thing wrong at a time and compares the error's text, from the
 * configuration through the manifest, settings and navigation to the bootstrap. The last two tests
 * look at what a failed start leaves behind. The dividing line is the creation of the context: a
 * failure before it leaves none current, while a failure in the bootstrap keeps the context until
 * the next stop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "src/core/app_registry.hpp"
#include "src/core/app_runtime.hpp"
#include "tests/core/startup/startup_fixture.hpp"

namespace zem::core::app_runtime {
namespace {

using test::startFailure;
using test::trainerManifest;

// The fixed registry with the trainer entry changed.
app_registry::Table registryWith(const std::function<void(app_registry::Entry&)>& change) {
  // A copy, so the change made for one case does not reach the fixed registry or the other cases.
  app_registry::Table table = app_registry::table();
  for (auto& [id, entry] : table) {
    if (id == "trainer") change(entry);
  }
  return table;
}

app_registry::SettingsModule settingsWith(Json defaults) { return {std::move(defaults), {}}; }

// One faulty start. Without a manifest no file is written, and without a change the fixed registry
// is used.
struct Case {
  std::string name;
  Json configuration;
  std::optional<std::string> manifest;  // apps/trainer/manifest.json
  std::function<void(app_registry::Entry&)> change;
  std::string message;
  bool prefixOnly = false;  // the decoder's own text follows
};

TEST(AppRuntimeFailures, EveryFailureRaisesItsMessageAndStopsTheStart) {
  const Json trainer = {{"app", "trainer"}};
  const std::string path = "apps/trainer/manifest.json";
  auto manifestWith = [](const std::function<void(Json&)>& change) {
    // Parsed anew on each call, so every case starts from the good manifest and differs only by
    // its own change.
    Json manifest = Json::parse(trainerManifest);
    change(manifest);
    return manifest.dump();
  };
  // A few rows fix more than their text. With both id and display_name gone, only id is named. The
  // numeric id 5 is reported as a mismatch, not as a missing value. The colliding settings hold
  // both "navigation" and "theme" but only "theme" is refused, so an edition may supply defaults
  // for "navigation".
  const std::vector<Case> cases = {
      {"configuration not a record", "trainer", trainerManifest, {}, "generated application configuration is required"},
      {"app missing", Json::object(), trainerManifest, {}, "Unknown application ''. Expected: nutrition, training, trainer"},
      {"app unknown", {{"app", "coach"}}, trainerManifest, {}, "Unknown application 'coach'. Expected: nutrition, training, trainer"},
      {"manifest absent", trainer, std::nullopt, {}, "Cannot read app manifest " + path + ": resource_not_found"},
      {"manifest not JSON", trainer, "{\"id\": ", {}, "Cannot decode app manifest " + path + ": ", true},
      {"manifest a list", trainer, "[1, 2]", {}, "Cannot decode app manifest " + path + ": not a JSON object"},
      {"manifest without id and name", trainer,
       manifestWith([](Json& m) { m.erase("id"); m.erase("display_name"); }), {}, "App manifest " + path + " misses id"},
      {"empty version name", trainer, manifestWith([](Json& m) { m["version_name"] = ""; }), {},
       "App manifest " + path + " misses version_name"},
      {"numeric id", trainer, manifestWith([](Json& m) { m["id"] = 5; }), {},
       "App manifest id mismatch: expected trainer, got 5"},
      {"another edition's id", trainer, manifestWith([](Json& m) { m["id"] = "nutrition"; }), {},
       "App manifest id mismatch: expected trainer, got nutrition"},
      {"settings key collides", trainer, trainerManifest,
       [](app_registry::Entry& e) { e.settingsModule = [] { return settingsWith({{"navigation", Json::object()}, {"theme", "x"}}); }; },
       "app settings collide with common key: theme"},
      {"invalid navigation schema", trainer, trainerManifest,
       [](app_registry::Entry& e) { e.navigationSchemaModule = [] { return Json{{"version", 2}}; }; },
       "Failed to normalize navigation preferences: navigation schema id is required"},
      {"navigation key not a record", trainer, trainerManifest,
       [](app_registry::Entry& e) { e.settingsModule = [] { return settingsWith({{"navigation", 0}}); }; },
       "Failed to normalize navigation preferences: invalid_type"},
      {"bootstrap without start", trainer, trainerManifest, [](app_registry::Entry& e) { e.start = nullptr; },
       "apps/trainer/bootstrap must expose start(context)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new runtime for each case, made before the manifest is written because the file goes into
    // its resource folder.
    engine::headless::HeadlessRuntime rt;
    if (c.manifest) test::writeResource(rt, path, *c.manifest);
    AppRuntime runtime(c.change ? registryWith(c.change) : app_registry::table());
    const std::string message = startFailure(runtime, c.configuration);
    if (c.prefixOnly) {
      EXPECT_EQ(message.substr(0, c.message.size()), c.message);
      // The message must be longer than the prefix, which shows that the decoder's own text was
      // appended.
      EXPECT_GT(message.size(), c.message.size());
    } else {
      EXPECT_EQ(message, c.message);
    }
    // Stopping after a failed start must work too, whether or not the failure left a context.
    runtime.stop();
  }
}

// The nutrition entry of the fixed registry has no start function, so the start gets as far as the
// bootstrap and fails there, with the context already current.
TEST(AppRuntimeFailures, ABootstrapThatFailsLeavesItsContextCurrentForTheNextStop) {
  engine::headless::HeadlessRuntime rt;
  test::writeResource(rt, "apps/nutrition/manifest.json",
                      R"({"id": "nutrition", "display_name": "N", "package_android": "p", "version_name": "1"})");
  AppRuntime runtime;
  EXPECT_EQ(startFailure(runtime, {{"app", "nutrition"}}), "apps/nutrition/bootstrap must expose start(context)");
  auto context = runtime.current();
  ASSERT_TRUE(context);
  EXPECT_EQ(context->appId, "nutrition");
  EXPECT_FALSE(context->navigationPreferences) << "an edition without a schema module gets none";
  bool cleaned = false;
  // Registered after the failure, to show that stop destroys this context in the regular way: it
  // runs the callback, clears the current context and drops the root view.
  context->onDestroy([&] { cleaned = true; });
  runtime.stop();
  EXPECT_TRUE(cleaned);
  EXPECT_FALSE(runtime.current());
  EXPECT_FALSE(context->rootView);
}

// No manifest is written here, so the start fails while reading it. Neither a context nor a view
// on the stage may remain.
TEST(AppRuntimeFailures, AFailureBeforeTheContextLeavesNoneCurrent) {
  engine::headless::HeadlessRuntime rt;
  AppRuntime runtime;
  EXPECT_NE(startFailure(runtime, {{"app", "trainer"}}), "");
  EXPECT_FALSE(runtime.current());
  EXPECT_EQ(rt.runtime().stage().root().numChildren(), 0u);
}

}  // namespace
}  // namespace zem::core::app_runtime
