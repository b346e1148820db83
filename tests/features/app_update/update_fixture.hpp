/*
 * Sets up the world the update tests run in and the manifests they alter. The constructor
 * describes the installed app and configures settings and texts before it makes the context, which
 * is given pointers to both. A test that needs another server address calls makeContext again.
 * Replies are scripted before the call under test, and a flush of the headless runtime then
 * delivers them. The destructor destroys the context while the runtime still exists, then clears
 * the process-wide updater state for the next test.
 */
#pragma once
// An installed Android app (package "app.zembrik.trainer", version code 100) on a fresh headless
// runtime, a manifest reply to script, and a fake updater plug-in when a test installs one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "src/platform/android_updater.hpp"
#include "src/platform/plugin_slot.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/platform/platform_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::features::app_update::testing {

using tests::platform_fixture::FakePlugin;

inline const std::string kBase = "https://zembrik.example";
// Each hash is 64 copies of its own letter, all valid hexadecimal digits, so a hash read from the
// wrong field shows up at once in a failed comparison.
inline const std::string kApkSha(64, 'a');
inline const std::string kSignerSha(64, 'b');
inline const std::string kPatchSha(64, 'c');
inline const std::string kSourceSha(64, 'd');

// A full-package offer of version 101 that passes every check.
inline Json fullOffer(const std::string& readiness = "stable") {
  // The readiness goes in twice, as the echo of the request and as the release's own, so both
  // follow the argument.
  return {{"ok", true},
          {"packageName", "app.zembrik.trainer"},
          {"installedVersionCode", 100},
          {"requestedReadiness", readiness},
          {"updateAvailable", true},
          {"updateType", "full_apk"},
          {"latest",
           {{"versionCode", 101},
            {"versionName", "1.0.1"},
            {"fileSize", 12},
            {"sha256", kApkSha},
            {"signingCertificateSha256", kSignerSha},
            {"downloadUrl", kBase + "/updates/zem-101.apk"},
            {"readiness", readiness}}}};
}

// A patch offer from 100 to 101 with the whole package as its fallback.
inline Json patchOffer() {
  Json offer = fullOffer();
  offer["requestedPatchFormat"] = "bsdiff40";
  offer["updateType"] = "patch";
  // The target version and hash repeat those of the latest block, and the source version is the
  // installed 100. The service refuses a patch offer in which these disagree.
  offer["delta"] = {{"format", "bsdiff40"},       {"sourceVersionCode", 100},
                    {"targetVersionCode", 101},   {"sourceSha256", kSourceSha},
                    {"targetSha256", kApkSha},    {"sha256", kPatchSha},
                    {"fileSize", 5},              {"downloadUrl", kBase + "/updates/zem-100-101.bsdiff"}};
  // Same size, hash and address as the latest block, because the fallback is that very package.
  offer["fallback"] = {{"type", "full_apk"}, {"fileSize", 12}, {"sha256", kApkSha},
                       {"downloadUrl", kBase + "/updates/zem-101.apk"}};
  return offer;
}

struct UpdateFixture : ::testing::Test {
  UpdateFixture() : headless(zem::build_paths::resourceDir()) {
    // Both keep state for the whole process, so leftovers of an earlier test are cleared before
    // the first context is made.
    platform::plugin_slot::reset();
    platform::android_updater::reset();
    auto& info = headless.system().info();
    info.platform = "android";
    info.packageName = "app.zembrik.trainer";
    info.versionName = "1.0.0";
    info.versionCode = 100;
    settings.configure({.appId = "trainer"});
    // The lookup is one shared object, so it is configured anew for each test.
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"trainer", "common"}, .locale = "en"});
    makeContext(kBase);
  }
  ~UpdateFixture() override {
    // Done in the body, while the runtime and settings members are still alive.
    context->destroy();
    platform::android_updater::reset();
    platform::plugin_slot::reset();
  }

  void makeContext(const std::string& base) {
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "production";
    // The manifest's version name differs from the installed 1.0.0, so a mix-up of the two can be
    // seen.
    options.manifest = Json{{"id", "trainer"}, {"version_name", "0.9"}};
    options.settings = &settings;
    options.serverBaseUrl = base;
    options.theme = ui::design::theme::get("light", Json::array({20, 133, 94}), -1);
    context = core::app_context::create(std::move(options));
    context->i18n = &i18n::runtime::instance();
  }

  // The native side and the fixture share one plug-in object, so a test can change its answers
  // after installing it.
  std::shared_ptr<FakePlugin> installUpdater() {
    plugin = std::make_shared<FakePlugin>();
    // Calls are answered with true by default, while canApplyPatch gets its own answer of false.
    plugin->every = [](const Json&) { return Json(true); };
    plugin->answer("canApplyPatch", false);
    headless.native().plugins[platform::android_updater::kPluginName] = plugin;
    return plugin;
  }
  // Sends the event through the runtime under the updater's event name, so it takes the same way
  // to its listeners as any dispatched event.
  void updaterEvent(Json data) {
    engine::Event event;
    event.name = platform::android_updater::kEventName;
    event.data = std::move(data);
    headless.runtime().dispatchEvent(event);
  }
  void replyManifest(const Json& reply) { headless.http().reply("GET", "/android_update.php", {.body = reply.dump()}); }
  void replyFile(const std::string& urlPart, const std::string& body, int status = 200) {
    headless.http().reply("GET", urlPart, {.status = status, .body = body});
  }
  std::string cache(const std::string& name) { return headless.files().directory(engine::Dir::caches) + "/" + name; }
  bool cached(const std::string& name) { return std::filesystem::exists(cache(name)); }
  // Lists files and folders at the top level only, in no guaranteed order, so a comparison with
  // more than one name has to sort first. It throws if the caches folder doesn't exist.
  std::vector<std::string> cachedFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(headless.files().directory(engine::Dir::caches))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // Declared first and so destroyed last, after the context, settings and plug-in that were used
  // with it.
  engine::headless::HeadlessRuntime headless;
  core::local_settings::LocalSettings settings;
  core::app_context::AppContextPtr context;
  std::shared_ptr<FakePlugin> plugin;
};

}  // namespace zem::features::app_update::testing
