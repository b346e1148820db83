// Opening, capturing and closing a scanner session, on the desktop and with a fake Android
// camera plug-in.
#include <gtest/gtest.h>

#include <regex>

#include "engine/error.hpp"
#include "tests/platform/barcode_scanner/scanner_fixture.hpp"

namespace {

using zem::Json;
using namespace zem::tests::scanner_fixture;
namespace camera = zem::platform::native_camera;
namespace polling = zem::core::polling_coordinator;

// Opens sessions under different camera conditions and checks which callback fires, which requests
// go out and what remains after closing. Session tests run without a camera plug-in: photo
// requests wait in a list until pickPhoto answers them. NativeRoad tests put a fake plug-in in
// place first and steer the session through its events. One session is current at a time and the
// fixture closes it at the end, so a test may drop the pointer that open returns.
struct Session : ScannerFixture, ::testing::Test {};

TEST_F(Session, RequiresParentAndTheme) {
  auto o = options();
  o.parent = nullptr;
  // The inner catch checks the message and throws again; without the rethrow EXPECT_THROW would
  // see no exception.
  EXPECT_THROW(
      try { scanner::open(o); } catch (const zem::Error& e) {
        EXPECT_STREQ(e.what(), "barcode scanner parent is required");
        throw;
      },
      zem::Error);
  // Fresh options bring the parent back, so the theme is the one thing missing.
  o = options();
  o.theme = nullptr;
  EXPECT_THROW(
      try { scanner::open(o); } catch (const zem::Error& e) {
        EXPECT_STREQ(e.what(), "barcode scanner theme is required");
        throw;
      },
      zem::Error);
}

TEST_F(Session, DesktopBrowseHasNoNativeCamera) {
  desktopCamera();
  auto session = scanner::open(options(scanner::Mode::browse));
  // The failure is reported during open, which still returns a session, already closed, rather
  // than null.
  EXPECT_EQ(recorded.events, std::vector<std::string>{"error native_camera_unavailable"});
  EXPECT_TRUE(session->isClosed());
  EXPECT_FALSE(scanner::isOpen());
  EXPECT_TRUE(headless.native().pluginLookups.empty());
  EXPECT_TRUE(headless.native().photoRequests.empty());
}

TEST_F(Session, DesktopAddTakesThePhotoThroughTheChooserAndCancellingCancels) {
  desktopCamera();
  auto session = scanner::open(options());
  EXPECT_TRUE(scanner::isOpen());
  EXPECT_TRUE(headless.runtime().multitouch);
  EXPECT_TRUE(polling::instance().isBlocked());
  // Both names end in a number from 10000 to 99999 and share the part before it.
  EXPECT_TRUE(std::regex_match(session->photoName(), std::regex(R"(zem-barcode-photo-1767225600-[1-9]\d{4}\.jpg)")));
  EXPECT_TRUE(std::regex_match(session->visibleName(), std::regex(R"(zem-barcode-visible-1767225600-[1-9]\d{4}\.png)")));
  ASSERT_EQ(headless.native().photoRequests.size(), 1u);
  EXPECT_EQ(headless.native().photoRequests[0].filename, session->photoName());
  EXPECT_EQ(headless.native().photoRequests[0].dir, engine::Dir::temporary);
  EXPECT_TRUE(session->isBusy());

  // An empty choice stands for a chooser that the user dismissed.
  headless.native().pickPhoto(std::nullopt);
  EXPECT_EQ(recorded.events, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(headless.runtime().multitouch);
  // Closing gives up the polling lease, but polling stays blocked until the quiet period has
  // passed.
  headless.advance(polling::quietPeriodMs);
  EXPECT_FALSE(polling::instance().isBlocked());
}

TEST_F(Session, CameraStatesBeforeAnyCapture) {
  struct Case {
    const char* name;
    engine::CameraStatus status;
    bool canAsk, askFails;
    std::vector<std::string> expected;
  };
  for (const Case& c : {
           // The permission error is expected when the status asks for permission and the request
           // is impossible or fails. A status that neither works nor asks gives
           // camera_unavailable, even where requests could be shown.
           Case{"no capture at all", {false, false, false}, true, false, {"error camera_unavailable"}},
           Case{"permission missing, no request", {true, false, true}, false, false, {"error camera_permission_denied"}},
           Case{"unusable, nothing to ask", {true, false, false}, true, false, {"error camera_unavailable"}},
           Case{"request cannot be shown", {true, false, true}, true, true, {"error camera_permission_denied"}},
       }) {
    for (const auto& [mode, name] :
         {std::pair{scanner::Mode::add, "add"}, std::pair{scanner::Mode::browse, "browse"}}) {
      recorded.events.clear();
      headless.native().cameraState = c.status;
      headless.native().canShowPermissionRequests = c.canAsk;
      headless.native().failPermissionRequests = c.askFails;
      // In both modes the error arrives before open returns and no session stays open.
      scanner::open(options(mode));
      EXPECT_EQ(recorded.events, c.expected) << c.name << " in " << name;
      EXPECT_FALSE(scanner::isOpen());
    }
  }
}

TEST_F(Session, AGrantedPermissionCapturesAMillisecondLater) {
  auto& native = headless.native();
  native.cameraState = {true, false, true};
  native.canShowPermissionRequests = true;
  auto session = scanner::open(options());
  EXPECT_EQ(native.permissionRequests, std::vector<std::string>{"Camera Normal"});
  EXPECT_TRUE(session->isBusy());
  // The status has to change before the answer is delivered, because the session goes by the
  // camera's status afterwards, not by the answer alone. The second half leaves it unchanged and
  // ends in a denial.
  native.cameraState = {true, true, false};
  native.answerPermission();
  EXPECT_FALSE(session->isBusy());
  // Between the answer and the next millisecond the session is no longer busy and has not yet
  // asked for a photo.
  EXPECT_TRUE(native.photoRequests.empty());
  headless.advance(1);
  EXPECT_EQ(native.photoRequests.size(), 1u);

  scanner::close();
  native.cameraState = {true, false, true};
  scanner::open(options());
  native.answerPermission();
  headless.advance(1);
  EXPECT_EQ(recorded.events, std::vector<std::string>{"error camera_permission_denied"});
}

TEST_F(Session, OpeningAgainReplacesAndExternalCloseCallsNothing) {
  desktopCamera();
  auto first = scanner::open(options());
  auto second = scanner::open(options());
  EXPECT_TRUE(first->isClosed());
  EXPECT_FALSE(second->isClosed());
  // Requests are answered in the order they were made, so this reaches the session that was
  // replaced. It must neither report a cancel nor close the second one.
  headless.native().pickPhoto(std::nullopt);  // the first session's chooser answers late
  EXPECT_TRUE(recorded.events.empty());
  EXPECT_FALSE(second->isClosed());
  scanner::close();
  EXPECT_TRUE(second->isClosed());
  headless.native().pickPhoto(std::nullopt);
  EXPECT_TRUE(recorded.events.empty());
}

TEST_F(Session, APhotoChosenAfterTheSessionClosedLeavesNoFile) {
  desktopCamera();
  auto session = scanner::open(options());
  scanner::close();
  // The choice still arrives after closing, and no photo may stay under the session's temporary
  // name.
  headless.native().pickPhoto(writeFile("late.jpg", photoBytes(eanPhoto(), "JPG")));
  EXPECT_TRUE(recorded.events.empty());
  EXPECT_FALSE(headless.files().exists(temporary(session->photoName())));
}

TEST_F(Session, TheWatchdogReleasesTheLeaseWhileTheScannerStaysOpen) {
  desktopCamera();
  scanner::open(options());
  // The lease lasts 120000 ms: at 119999 it still blocks, and after 1 ms more and the quiet period
  // it does not.
  headless.advance(119999);
  EXPECT_TRUE(polling::instance().isBlocked());
  headless.advance(1 + polling::quietPeriodMs);
  EXPECT_FALSE(polling::instance().isBlocked());
  EXPECT_TRUE(scanner::isOpen());
  // The scanner's own lease is gone by now. If closing released blocks in general and not just its
  // own, this one would be lost with it.
  auto lease = polling::instance().acquire("scroll");
  scanner::close();
  EXPECT_TRUE(polling::instance().isBlocked());  // closing did not release someone else's lease
  lease->release();
}

TEST_F(Session, AnEmptyPhotoFileIsAReadError) {
  desktopCamera();
  auto session = scanner::open(options());
  headless.native().pickPhoto(writeFile("empty.jpg", ""));
  // The file exists but holds no bytes; the session reports a read error and removes its temporary
  // photo.
  EXPECT_EQ(recorded.events, std::vector<std::string>{"error image_read_failed"});
  EXPECT_FALSE(headless.files().exists(temporary(session->photoName())));
}

// Installs a plug-in that answers true to the calls listed, so a session takes the native camera
// instead of the chooser. A test can replace an answer before it opens the session, as the one
// with the failing open does.
struct NativeRoad : ScannerFixture, ::testing::Test {
  NativeRoad() {
    plugin = install(camera::kPluginName);
    for (const char* name : {"setMode", "setDescription", "setMask", "setAnalysis", "open", "analysisAck", "showCard",
                             "showStatus", "clearStatus", "showLoading", "close"}) {
      plugin->answer(name, true);
    }
    headless.native().cameraState = {true, true, false};
  }
  void cameraEvent(Json data) { event(camera::kEventName, std::move(data)); }
  std::shared_ptr<zem::tests::platform_fixture::FakePlugin> plugin;
};

TEST_F(NativeRoad, OpensThePluginCameraWithTheScanMask) {
  auto o = options(scanner::Mode::browse);
  o.descriptionText = "Point at a product";
  o.liveIntervalMs = 400;
  o.onLiveCode = [](const std::string&, const scanner::LiveCodeControl& control, const scanner::ScanRecord&,
                    const Json&) { control.done(); };
  auto session = scanner::open(o);
  EXPECT_EQ(plugin->argsOf("setMode"), Json::array({"scanner"}));
  EXPECT_EQ(plugin->argsOf("setDescription"), Json::array({"Point at a product"}));
  EXPECT_EQ(plugin->argsOf("setMask"), Json::array({true, 0.7, 0.5, 0.48, false}));
  // The 400 is the liveIntervalMs set above; analysis is on because a live-code callback is given.
  EXPECT_EQ(plugin->argsOf("setAnalysis"), Json::array({true, 400.0, 8.0}));
  // The plug-in is told to write its photo to the session's own temporary path.
  EXPECT_EQ(plugin->argsOf("open"), Json::array({temporary(session->photoName())}));

  cameraEvent({{"phase", "cancelled"}});
  EXPECT_EQ(recorded.events, std::vector<std::string>{"cancel"});
}

TEST_F(NativeRoad, AddModeWithoutLiveCodesSwitchesAnalysisOffAndErrorsCarryTheirReason) {
  scanner::open(options());
  EXPECT_EQ(plugin->argsOf("setMode"), Json::array({"capture"}));
  // No onLiveCode is set here, so there is nobody to hand live readings to.
  EXPECT_EQ(plugin->argsOf("setAnalysis")[0], false);
  cameraEvent({{"phase", "failed"}, {"error", "camera_disconnected"}});
  EXPECT_EQ(recorded.events, std::vector<std::string>{"error camera_disconnected"});
}

TEST_F(NativeRoad, AFailedOpenFallsBackToTheChooserOnlyInAddMode) {
  // This replaces the plain true from the constructor; the second element is the reason that
  // reaches the caller or the log.
  plugin->answer("open", Json::array({false, "camera_in_use"}));
  scanner::open(options(scanner::Mode::browse));
  EXPECT_EQ(recorded.events, std::vector<std::string>{"error camera_in_use"});

  recorded.events.clear();
  scanner::open(options());
  // In add mode the failure is logged instead of reported, and the chooser takes over in the same
  // call.
  EXPECT_TRUE(recorded.events.empty());
  EXPECT_EQ(headless.native().photoRequests.size(), 1u);
  EXPECT_EQ(headless.system().logLines.back(), "Native camera unavailable, falling back to system capture: camera_in_use");
}

TEST_F(NativeRoad, ACapturedPhotoOpensThePhotoViewFromTheSessionsOwnFile) {
  auto session = scanner::open(options());
  writeFile(session->photoName(), photoBytes(eanPhoto(), "PNG"), engine::Dir::temporary);
  // The path in the event points elsewhere and is ignored: the photo view opens from the file
  // written above under the session's own name.
  cameraEvent({{"phase", "captured"}, {"path", "/sdcard/elsewhere.jpg"}});
  ASSERT_NE(session->photoView(), nullptr);
  EXPECT_TRUE(session->photoView()->group()->isOnStage());
  headless.advance(5000);
  EXPECT_EQ(recorded.events, std::vector<std::string>{std::string("result ") + kCode});
}

}  // namespace
