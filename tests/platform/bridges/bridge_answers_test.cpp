// What every bridge answers when its plug-in cannot serve: no platform, a failed load, a missing
// function, a function that raises and one that answers false.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "src/platform/android_reminders.hpp"
#include "src/platform/android_rest_timer.hpp"
#include "src/platform/android_updater.hpp"
#include "src/platform/native_camera.hpp"
#include "tests/platform/platform_fixture.hpp"

namespace {

using zem::Json;
using zem::tests::platform_fixture::PlatformFixture;
namespace reminders = zem::platform::android_reminders;
namespace rest_timer = zem::platform::android_rest_timer;
namespace updater = zem::platform::android_updater;
namespace camera = zem::platform::native_camera;

// These values index both setupNames and Row::expected, so their order is the column order of the
// tables below. setupCount is no setup of its own: it sizes the arrays and ends the loop in check.
// A new setup goes before it and needs a name and one more expected text per row, because a
// std::array with too few initializers fills up with null pointers.
enum Setup { noPlatform, loadFailed, missingFunction, raises, answersFalse, setupCount };
const char* const setupNames[] = {"no platform", "load failed", "missing function", "plug-in raises",
                                  "plug-in answers false"};

// The overloads turn the different return types of the bridges into text, so one table can hold
// them side by side. A string literal must not be passed here: it would pick this overload, as
// pointer to bool is a standard conversion.
std::string text(bool value) { return value ? "true" : "false"; }
// An empty optional becomes "none", which keeps it apart from a present but empty string.
std::string text(const std::optional<std::string>& value) { return value ? *value : "none"; }
std::string text(const std::optional<Json>& value) { return value ? value->dump() : "none"; }
// A refusal keeps its reason, as in "false:boom", so the tables pin the reason as well as the
// verdict. The reason of a successful answer is dropped.
std::string text(const updater::Answer& answer) { return answer.ok ? "true" : "false:" + answer.reason; }
std::string text(const camera::CaptureAnswer& answer) { return answer.ok ? "true" : "false:" + answer.reason; }

// One bridge call with its answer per setup. The call is stored as a function because it has to
// run anew under each setup, after the fixture has been prepared.
struct Row {
  const char* operation;
  std::function<std::string()> run;
  std::array<const char*, setupCount> expected;
};

// Brings a fresh fixture into one setup. missingFunction has no branch of its own: the plug-in
// installed below has no functions and no catch-all, so has() is false for whatever name is asked.
void prepare(PlatformFixture& fixture, Setup setup, const char* pluginName) {
  if (setup == noPlatform) {
    // The plug-in is registered although the platform is not set to Android. A bridge that skipped
    // its platform check would find it, and check would notice the lookup.
    fixture.headless.native().plugins[pluginName] = std::make_shared<zem::tests::platform_fixture::FakePlugin>();
    return;
  }
  // The platform is Android but no plug-in is registered by this fixture, so the load has nothing
  // to find.
  if (setup == loadFailed) return fixture.android();
  auto plugin = fixture.install(pluginName);
  // With the catch-all set, has() is true for every name and the call itself fails. The
  // exception's text is what comes back as "false:boom".
  if (setup == raises) plugin->every = [](const Json&) -> Json { throw std::runtime_error("boom"); };
  if (setup == answersFalse) plugin->every = [](const Json&) { return Json(false); };
}

void check(const char* pluginName, const std::vector<Row>& rows) {
  for (int setup = 0; setup < setupCount; ++setup) {
    for (const Row& row : rows) {
      // Built anew for each pair of row and setup, since its constructor and destructor reset the
      // bridges. With a shared fixture a load failure remembered from one row would decide the
      // answers of the next.
      PlatformFixture fixture;
      prepare(fixture, static_cast<Setup>(setup), pluginName);
      EXPECT_EQ(row.run(), row.expected[setup]) << row.operation << " with " << setupNames[setup];
      if (setup == noPlatform) {
        // Off Android the bridge must answer before it looks for a plug-in at all; the right text
        // alone would not show that.
        EXPECT_TRUE(fixture.headless.native().pluginLookups.empty()) << row.operation;
      }
    }
  }
}

TEST(BridgeAnswers, Reminders) {
  auto allFalse = std::array<const char*, setupCount>{"false", "false", "false", "false", "false"};
  // The cancel calls return nothing, so their row reports "done" once both have come back. What it
  // checks is that neither throws, even when the plug-in raises. consumeLaunch yields "none" for a
  // plug-in that answers false, because false is not a text.
  check(reminders::kPluginName,
        {
            {"isAvailable", [] { return text(reminders::isAvailable()); }, allFalse},
            {"canNotify", [] { return text(reminders::canNotify()); }, allFalse},
            {"requestPermission", [] { return text(reminders::requestPermission()); }, allFalse},
            {"schedule", [] { return text(reminders::schedule("training", {1.5}, "t", "m", "a")); }, allFalse},
            {"cancel", [] { reminders::cancel("training"); reminders::cancelAll(); return std::string("done"); },
             {"done", "done", "done", "done", "done"}},
            {"consumeLaunch", [] { return text(reminders::consumeLaunch()); }, {"none", "none", "none", "none", "none"}},
        });
}

TEST(BridgeAnswers, RestTimer) {
  auto allFalse = std::array<const char*, setupCount>{"false", "false", "false", "false", "false"};
  // Here consumeLaunch is a plain yes or no, unlike the one of the reminders, while snapshot gives
  // "none" for a false because that is no record.
  check(rest_timer::kPluginName,
        {
            {"isAvailable", [] { return text(rest_timer::isAvailable()); }, allFalse},
            {"canDrawOverlays", [] { return text(rest_timer::canDrawOverlays()); }, allFalse},
            {"requestOverlayPermission", [] { return text(rest_timer::requestOverlayPermission()); }, allFalse},
            {"canNotify", [] { return text(rest_timer::canNotify()); }, allFalse},
            {"requestNotificationPermission", [] { return text(rest_timer::requestNotificationPermission()); }, allFalse},
            {"apply", [] { return text(rest_timer::apply({90, 0, 90, false}, true, {})); }, allFalse},
            {"command", [] { return text(rest_timer::command("stop")); }, allFalse},
            {"setAppForeground", [] { return text(rest_timer::setAppForeground(true)); }, allFalse},
            {"snapshot", [] { return text(rest_timer::snapshot()); }, {"none", "none", "none", "none", "none"}},
            {"consumeLaunch", [] { return text(rest_timer::consumeLaunch()); }, allFalse},
        });
}

TEST(BridgeAnswers, Updater) {
  // A loaded plug-in without an isAvailable function still counts as available, hence the "true"
  // in the third column; one that raises or answers false does not. For a missing function the
  // reason carries the plug-in's name for it, so canInstallPackages reports
  // canRequestPackageInstalls, while applyPatch has a reason of its own. A bare false gets a
  // fallback reason that depends on the operation.
  check(updater::kPluginName,
        {
            {"isAvailable", [] { return text(updater::isAvailable()); }, {"false", "false", "true", "false", "false"}},
            {"canApplyPatch", [] { return text(updater::canApplyPatch()); }, {"false", "false", "false", "false", "false"}},
            {"applyPatch", [] { return text(updater::applyPatch("/p", "/o", {})); },
             {"false:unsupported_platform", "false:plugin_unavailable", "false:patch_engine_unavailable", "false:boom",
              "false:patch_apply_failed"}},
            {"verify", [] { return text(updater::verify("/a.apk", {})); },
             {"false:unsupported_platform", "false:plugin_unavailable", "false:missing_function:verify", "false:boom",
              "false:verification_failed"}},
            {"canInstallPackages", [] { return text(updater::canInstallPackages()); },
             {"false:unsupported_platform", "false:plugin_unavailable",
              "false:missing_function:canRequestPackageInstalls", "false:boom", "false:permission_required"}},
            {"openInstallPermissionSettings", [] { return text(updater::openInstallPermissionSettings()); },
             {"false:unsupported_platform", "false:plugin_unavailable",
              "false:missing_function:openInstallPermissionSettings", "false:boom", "false:permission_settings_failed"}},
            {"install", [] { return text(updater::install("/a.apk", {})); },
             {"false:unsupported_platform", "false:plugin_unavailable", "false:missing_function:install", "false:boom",
              "false:install_failed"}},
        });
}

TEST(BridgeAnswers, Camera) {
  auto allFalse = std::array<const char*, setupCount>{"false", "false", "false", "false", "false"};
  auto captureAt = [] {
    camera::CaptureOptions options;
    // Without a path the capture would be refused with "output_path_required", which would hide
    // the reasons this table is about.
    options.path = "/tmp/photo.jpg";
    return text(camera::capture(options));
  };
  // In the third column the functions that configure the camera are missing too, yet the reason
  // names open: configuration failures are passed over and open decides. The rows after capture
  // start without a session, as each has its own fixture.
  check(camera::kPluginName,
        {
            {"isAvailable", [] { return text(camera::isAvailable()); }, {"false", "false", "true", "false", "false"}},
            {"capture", captureAt,
             {"false:unsupported_platform", "false:plugin_unavailable", "false:missing_function:open", "false:boom",
              "false:native_camera_open_failed"}},
            {"ackFrame", [] { return text(camera::ackFrame()); }, allFalse},
            {"showCard", [] { return text(camera::showCard({})); }, allFalse},
            {"showStatus", [] { return text(camera::showStatus("x")); }, allFalse},
            {"clearStatus", [] { return text(camera::clearStatus()); }, allFalse},
            {"showLoading", [] { return text(camera::showLoading()); }, allFalse},
            {"pause", [] { return text(camera::pause()); }, allFalse},
            {"resume", [] { return text(camera::resume()); }, allFalse},
            {"takePicture", [] { return text(camera::takePicture()); }, allFalse},
        });
}

TEST(BridgeAnswers, AFailedLoadIsTriedOncePerProcess) {
  PlatformFixture fixture;
  fixture.android();
  auto& native = fixture.headless.native();
  // Leaves the registry empty, so the first lookup is certain to fail.
  native.plugins.clear();
  EXPECT_FALSE(updater::isAvailable());
  EXPECT_EQ(text(updater::install("/a.apk", {})), "false:plugin_unavailable");
  // A plug-in that turns up later is not loaded: the failure is remembered.
  native.plugins[updater::kPluginName] = std::make_shared<zem::tests::platform_fixture::FakePlugin>();
  EXPECT_FALSE(updater::isAvailable());
  // Three bridge calls were made, two before the plug-in appeared and one after, but just the
  // first went to the registry. The memory lasts until plugin_slot::reset, which the fixture
  // calls.
  EXPECT_EQ(native.pluginLookups, std::vector<std::string>{updater::kPluginName});
}

}  // namespace
