// The update controller's transitions with a fake updater plug-in: the offer, the download, the
// patch and its fallback, the install permission and the installer's events.
#include <fstream>

#include "src/features/app_update/controller.hpp"
#include "tests/features/app_update/update_fixture.hpp"

namespace zem::features::app_update::testing {
namespace {

using controller::Status;

// Holds one controller at a time and counts the calls of its two callbacks. Replies and plug-in
// answers come from the fixture beneath, and headless.flush() or advance() lets the queued work
// run.
struct ControllerTest : UpdateFixture {
  // Replaces the previous controller, so a reference returned by an earlier call is no longer
  // valid. The context and its settings stay, which lets a test look at what a new controller
  // reads back.
  controller::Controller& make() {
    updates = std::make_unique<controller::Controller>(
        context, controller::Options{.redraw = [this] { ++redraws; }, .quarantine = [this] { ++quarantines; }});
    return *updates;
  }
  // A controller that shows the offer of the reply.
  controller::Controller& offered(const Json& reply) {
    auto& c = make();
    replyManifest(reply);
    // false stands for a check that the user did not ask for; its answer arrives only with the
    // flush.
    EXPECT_TRUE(c.check(false));
    headless.flush();
    EXPECT_EQ(c.state.status, Status::available);
    return c;
  }
  // Destroys the controller while the counters its callbacks change still exist; by the order of
  // the members they would end first.
  ~ControllerTest() override { updates.reset(); }

  std::unique_ptr<controller::Controller> updates;
  int redraws = 0, quarantines = 0;
};

// The plug-in refuses the permission at first, so the flow stops after the download and the
// verification, with the package kept in the cache until the installer reports success.
TEST_F(ControllerTest, AWholePackageGoesThroughPermissionToTheInstaller) {
  installUpdater();
  plugin->answer("canRequestPackageInstalls", Json::array({false, "permission_required"}));
  auto& c = offered(fullOffer());
  EXPECT_TRUE(c.state.visible);
  EXPECT_EQ(c.state.downloadSize, 12);
  replyFile("/updates/zem-101.apk", "123456789012");
  ASSERT_TRUE(c.accept());
  EXPECT_EQ(c.state.status, Status::downloading);
  EXPECT_FALSE(c.check(true)) << "a check while downloading is refused";
  headless.flush();
  EXPECT_EQ(c.state.status, Status::permission);
  // The downloaded file is checked against the package name, the version code and two hashes, one
  // for the file and one for its signer.
  EXPECT_EQ(plugin->argsOf("verify"),
            Json::array({cache("zem-update-101.apk"), "app.zembrik.trainer", 101, kApkSha, kSignerSha}));

  engine::Event resume;
  resume.type = "applicationResume";
  // A resume matters only once openPermissionSettings() was called. Coming back without the
  // permission keeps the controller waiting, so a later resume can still go on to the installer.
  c.onSystem(resume);
  EXPECT_EQ(c.state.status, Status::permission) << "not waiting for the settings page yet";
  ASSERT_TRUE(c.openPermissionSettings());
  c.onSystem(resume);
  EXPECT_EQ(c.state.status, Status::permission) << "returned without granting";
  plugin->answer("canRequestPackageInstalls", true);
  c.onSystem(resume);
  EXPECT_EQ(c.state.status, Status::installing);
  EXPECT_EQ(plugin->argsOf("install"),
            Json::array({cache("zem-update-101.apk"), "Update installed",
                         "The update is installed. Open the new version of the app.", "Open app"}));
  // Success closes the dialog and deletes the package, which is of no further use.
  updaterEvent({{"phase", "success"}});
  EXPECT_EQ(c.state.status, Status::idle);
  EXPECT_FALSE(c.state.visible);
  EXPECT_FALSE(cached("zem-update-101.apk"));
}

// Breaks the patch route at four points: the download, the start of the patching, its result and
// the check of the rebuilt file. Each must end in the fallback with its own reason and an empty
// cache, from where the whole package still installs.
TEST_F(ControllerTest, APatchThatFailsOffersTheWholePackage) {
  struct Case {
    const char* what;
    // Prepares the failure through replies and plug-in answers, before the offer is accepted.
    std::function<void(UpdateFixture&)> failPatch;
    std::string reason;
  };
  const Case cases[] = {
      {"the patch download fails", [](UpdateFixture& f) { f.replyFile("/updates/zem-100-101.bsdiff", "", 500); },
       "download_failed"},
      {"the patch engine refuses",
       [](UpdateFixture& f) {
         f.replyFile("/updates/zem-100-101.bsdiff", "12345");
         f.plugin->answer("applyPatch", Json::array({false, "patch_hash_mismatch"}));
       },
       "patch_hash_mismatch"},
      {"the patch engine reports an error",
       [](UpdateFixture& f) {
         f.replyFile("/updates/zem-100-101.bsdiff", "12345");
         // The plug-in accepts the work at once and reports the result by a later event. The delay
         // of 1 keeps that event from arriving before applyPatch has returned.
         f.plugin->functions["applyPatch"] = [&f](const Json&) {
           f.headless.runtime().performWithDelay(1, [&f] { f.updaterEvent({{"phase", "patch_error"}, {"error", "patch_truncated"}}); });
           return Json(true);
         };
       },
       "patch_truncated"},
      {"the rebuilt package fails its check",
       [](UpdateFixture& f) {
         f.replyFile("/updates/zem-100-101.bsdiff", "12345");
         f.plugin->functions["applyPatch"] = [&f](const Json&) {
           f.headless.runtime().performWithDelay(1, [&f] { f.updaterEvent({{"phase", "patch_success"}}); });
           return Json(true);
         };
         // Patching succeeds here and only the check of its result fails. The answer is set to
         // true again below for the whole package.
         f.plugin->answer("verify", Json::array({false, "apk_hash_mismatch"}));
       },
       "apk_hash_mismatch"},
  };
  for (const auto& c : cases) {
    installUpdater();
    plugin->answer("canApplyPatch", true);
    c.failPatch(*this);
    auto& u = offered(patchOffer());
    ASSERT_EQ(u.state.updateType, "patch") << c.what;
    // accept() stands on the left and so runs in every case; its result is left open only where
    // the patch download is the step that fails.
    ASSERT_TRUE(u.accept() || c.reason == "download_failed") << c.what;
    // Moves the clock past the delay of 1 used by the patch events, which the download has to come
    // before.
    headless.advance(5);
    EXPECT_EQ(u.state.status, Status::fallback) << c.what;
    EXPECT_EQ(u.state.error, c.reason) << c.what;
    // The estimate is now the size of the whole package, 12 bytes, no longer that of the patch.
    EXPECT_EQ(u.state.bytesEstimated, 12) << c.what;
    EXPECT_TRUE(cachedFiles().empty()) << c.what;
    replyFile("/updates/zem-101.apk", "123456789012");
    // These answers replace the ones of the failed attempt, and with the permission granted the
    // flow goes straight to the installer.
    plugin->answer("verify", true);
    plugin->answer("canRequestPackageInstalls", true);
    ASSERT_TRUE(u.downloadFull()) << c.what;
    EXPECT_EQ(u.state.updateType, "full_apk") << c.what;
    headless.flush();
    EXPECT_EQ(u.state.status, Status::installing) << c.what;
    // The next pass installs the updater again, so both the updater and its plug-in slot are
    // cleared first.
    platform::android_updater::reset();
    platform::plugin_slot::reset();
  }
}

TEST_F(ControllerTest, ARebuiltPackageIsVerifiedAndInstalled) {
  installUpdater();
  plugin->answer("canApplyPatch", true);
  replyFile("/updates/zem-100-101.bsdiff", "12345");
  auto& c = offered(patchOffer());
  // As the plug-in can apply patches, the check names the format in its address.
  EXPECT_NE(headless.http().requests()[0].url.find("patchFormat=bsdiff40"), std::string::npos);
  ASSERT_TRUE(c.accept());
  headless.flush();
  EXPECT_EQ(c.state.status, Status::preparing);
  // The arguments are the patch, the file to write, the hashes of the source, the patch and the
  // result, and the size of the result.
  EXPECT_EQ(plugin->argsOf("applyPatch"), Json::array({cache("zem-update-101.bsdiff"),
                                                       cache("zem-update-rebuilt-101.apk"), kSourceSha, kPatchSha,
                                                       kApkSha, 12}));
  // The test writes the rebuilt package itself, before the event that announces it.
  std::ofstream(cache("zem-update-rebuilt-101.apk")) << "rebuilt";
  updaterEvent({{"phase", "patch_success"}});
  EXPECT_EQ(c.state.status, Status::installing);
  EXPECT_FALSE(cached("zem-update-101.bsdiff")) << "the patch goes once it was applied";
  EXPECT_EQ(plugin->argsOf("install")[0], cache("zem-update-rebuilt-101.apk"));
  // The code is kept whole, with the detail after the colon, which the dialog's text may show.
  updaterEvent({{"phase", "error"}, {"error", "install_failed:user_cancelled"}});
  EXPECT_EQ(c.state.status, Status::error);
  EXPECT_EQ(c.state.error, "install_failed:user_cancelled");
}

// Dismisses once during the download and once during the patching. The first must cancel the
// request, the second must delete the patch and turn the later success event into nothing.
TEST_F(ControllerTest, DismissAbandonsTheUpdateAndLateEventsAreIgnored) {
  installUpdater();
  plugin->answer("canApplyPatch", true);
  auto& c = offered(patchOffer());
  ASSERT_TRUE(c.accept());
  // Taken before the dismissal, to ask afterwards whether this very request was cancelled.
  const auto download = headless.http().last().id;
  c.dismiss();
  EXPECT_TRUE(headless.http().wasCancelled(download));
  EXPECT_EQ(quarantines, 1);
  EXPECT_EQ(c.state.status, Status::idle);
  EXPECT_FALSE(c.state.target);

  auto& again = offered(patchOffer());
  replyFile("/updates/zem-100-101.bsdiff", "12345");
  ASSERT_TRUE(again.accept());
  headless.flush();
  ASSERT_EQ(again.state.status, Status::preparing);
  again.dismiss();
  EXPECT_FALSE(cached("zem-update-101.bsdiff"));
  // The engine finishes although nobody waits for it: the status stays idle and the rebuilt file
  // is not even verified.
  updaterEvent({{"phase", "patch_success"}});
  EXPECT_EQ(again.state.status, Status::idle);
  EXPECT_EQ(plugin->count("verify"), 0);
}

TEST_F(ControllerTest, ChecksOffAndroidEndSilentlyAndManualChecksReport) {
  struct Case {
    const char* what;
    std::string platform;
    // Without a value no reply is prepared for the case, and without an alertTitle no alert may
    // appear.
    std::optional<Json> reply;
    std::optional<std::string> alertTitle;
  };
  // A complete reply that has nothing to offer. The invalid case below has only "ok" and leaves
  // out the rest, which gives an alert with another title.
  const Json none = {{"ok", true}, {"packageName", "app.zembrik.trainer"}, {"installedVersionCode", 100},
                     {"requestedReadiness", "stable"}, {"updateAvailable", false}};
  const Case cases[] = {
      {"the desktop build", "linux", std::nullopt, std::nullopt},
      {"nothing newer", "android", none, "No update required"},
      {"an invalid reply", "android", Json{{"ok", true}}, "Update check"},
  };
  for (const auto& c : cases) {
    headless.system().info().platform = c.platform;
    // Alerts pile up in the headless runtime across the passes, and the count below expects just
    // one.
    headless.native().alerts.clear();
    auto& u = make();
    if (c.reply) replyManifest(*c.reply);
    ASSERT_TRUE(u.check(true)) << c.what;
    headless.flush();
    EXPECT_EQ(u.state.status, Status::idle) << c.what;
    EXPECT_FALSE(u.state.visible) << c.what;
    if (!c.alertTitle) {
      EXPECT_TRUE(headless.native().alerts.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(headless.native().alerts.size(), 1u) << c.what;
    EXPECT_EQ(headless.native().alerts[0].title, *c.alertTitle) << c.what;
  }
}

// An unknown readiness is refused and leaves the stored one alone. Accepted values go to the
// shared settings, where the next controller finds them.
TEST_F(ControllerTest, SettingsAndTheStartupCheck) {
  auto& c = make();
  EXPECT_TRUE(c.aboutState().checkOnStartup);
  EXPECT_EQ(c.aboutState().readiness, "stable");
  EXPECT_EQ(c.aboutState().versionName, "1.0.0");
  EXPECT_FALSE(c.setReadiness("nightly"));
  EXPECT_TRUE(c.setReadiness("beta"));
  c.setCheckOnStartup(false);
  EXPECT_EQ(settings.get("updates"), (Json{{"checkOnStartup", false}, {"readiness", "beta"}}));
  // This call sends nothing as the setting is off, yet it uses up the controller's one startup
  // check.
  c.startStartupCheck();
  EXPECT_TRUE(headless.http().requests().empty());
  c.setCheckOnStartup(true);
  c.startStartupCheck();
  EXPECT_TRUE(headless.http().requests().empty()) << "only the first call counts";

  // A new controller has its own startup check and reads the saved settings, so it asks for beta.
  auto& fresh = make();
  fresh.startStartupCheck();
  ASSERT_EQ(headless.http().requests().size(), 1u);
  EXPECT_NE(headless.http().last().url.find("readiness=beta"), std::string::npos);
  EXPECT_TRUE(fresh.aboutState().checking);
}

// No updater is installed here. With an offer on show, accept() fails into the error state;
// without a target it returns false and leaves the status idle.
TEST_F(ControllerTest, AcceptNeedsATargetAndThePlugin) {
  auto& c = offered(fullOffer());
  EXPECT_FALSE(c.accept());
  EXPECT_EQ(c.state.status, Status::error);
  EXPECT_EQ(c.state.error, "plugin_unavailable");
  auto& fresh = make();
  EXPECT_FALSE(fresh.accept());
  EXPECT_EQ(fresh.state.status, Status::idle);
}

}  // namespace
}  // namespace zem::features::app_update::testing
