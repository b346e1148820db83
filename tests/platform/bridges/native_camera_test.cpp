// The camera bridge's session: how a capture configures and opens the plug-in, and which
// callback each runtime event reaches.
#include <gtest/gtest.h>

#include "src/platform/native_camera.hpp"
#include "tests/platform/platform_fixture.hpp"

namespace {

using zem::Json;
using zem::tests::platform_fixture::FakePlugin;
using zem::tests::platform_fixture::PlatformFixture;
namespace camera = zem::platform::native_camera;

// A camera plug-in that answers yes to the functions named in the constructor. pause, resume and
// takePicture are left out, so the bridge meets a plug-in without them.
struct Camera : PlatformFixture, ::testing::Test {
  Camera() {
    plugin = install(camera::kPluginName);
    for (const char* name : {"setMode", "setDescription", "setMask", "setAnalysis", "open", "analysisAck", "showCard",
                             "showStatus", "clearStatus", "showLoading", "close"}) {
      plugin->answer(name, true);
    }
  }
  // Options whose callbacks write to one shared list, so a test can compare both which callbacks
  // ran and in what order. They capture this fixture and must not be called once it is gone.
  camera::CaptureOptions recording(const std::string& path = "/tmp/zem-photo.jpg") {
    camera::CaptureOptions options;
    options.path = path;
    options.onFrame = [this](const std::string& p, const Json&) { seen.push_back("frame " + p); };
    options.onDecoded = [this](const std::string& code, const Json&) { seen.push_back("decoded " + code); };
    options.onPaused = [this](const std::string& p, const Json&) { seen.push_back("paused " + p); };
    options.onCaptured = [this](const std::string& p, const Json&) { seen.push_back("captured " + p); };
    options.onCancel = [this](const Json&) { seen.push_back("cancelled"); };
    options.onError = [this](const std::string& error, const Json&) { seen.push_back("error " + error); };
    return options;
  }
  void cameraEvent(Json data) { event(camera::kEventName, std::move(data)); }
  std::shared_ptr<FakePlugin> plugin;
  std::vector<std::string> seen;
};

TEST_F(Camera, CaptureConfiguresThePluginInOrderWithDefaults) {
  auto options = recording();
  // Just these two mask values are set; the 0.5, 0.48 and false expected below are defaults.
  options.mask.enabled = true;
  options.mask.widthRatio = 0.8;
  // An interval that is not a number must not reach the plug-in: 250 is sent in its place.
  options.analysis.intervalMs = std::nan("");
  ASSERT_TRUE(camera::capture(options).ok);
  // open comes last, so the camera starts with its settings in place. Comparing the full list also
  // rules out extra calls, such as a close when no session was open.
  EXPECT_EQ(plugin->names(),
            (std::vector<std::string>{"setMode", "setDescription", "setMask", "setAnalysis", "open"}));
  EXPECT_EQ(plugin->argsOf("setMode"), Json::array({"capture"}));
  EXPECT_EQ(plugin->argsOf("setDescription"), Json::array({""}));
  EXPECT_EQ(plugin->argsOf("setMask"), Json::array({true, 0.8, 0.5, 0.48, false}));
  EXPECT_EQ(plugin->argsOf("setAnalysis"), Json::array({false, 250.0, 8.0}));
  EXPECT_EQ(plugin->argsOf("open"), Json::array({"/tmp/zem-photo.jpg"}));
  EXPECT_TRUE(camera::hasSession());
}

TEST_F(Camera, ConfigurationFailuresAreIgnoredButAFailedOpenDropsTheSession) {
  // One configuration step raises and another is missing, yet the capture goes on to open, whose
  // reason is the one reported.
  plugin->raise("setMask", "mask broke");
  plugin->functions.erase("setAnalysis");
  plugin->answer("open", Json::array({false, "camera_busy"}));
  EXPECT_EQ(camera::capture(recording()).reason, "camera_busy");
  EXPECT_FALSE(camera::hasSession());
  // The failed open left no session, so a late event finds no callback to run.
  cameraEvent({{"phase", "captured"}});
  EXPECT_TRUE(seen.empty());

  // An open that raises drops the session just as a refusal does, with the exception's text as the
  // reason.
  plugin->raise("open", "no camera device");
  EXPECT_EQ(camera::capture(recording()).reason, "no camera device");
  EXPECT_FALSE(camera::hasSession());
}

TEST_F(Camera, AnEmptyPathOpensNothingAndLeavesAnOpenSessionAlone) {
  ASSERT_TRUE(camera::capture(recording()).ok);
  // Forgets the calls of the first capture, so the check below covers the refused one alone: it
  // neither configures nor closes anything.
  plugin->calls.clear();
  EXPECT_EQ(camera::capture(recording("")).reason, "output_path_required");
  EXPECT_TRUE(plugin->calls.empty());
  // Shows that the first session still has its callbacks after the refusal.
  cameraEvent({{"phase", "decoded"}, {"code", "4006381333931"}});
  EXPECT_EQ(seen, std::vector<std::string>{"decoded 4006381333931"});
}

TEST_F(Camera, ASecondCaptureClosesTheFirstWithoutItsCallbacks) {
  ASSERT_TRUE(camera::capture(recording("/tmp/first.jpg")).ok);
  std::vector<std::string> second;
  auto options = recording("/tmp/second.jpg");
  options.onCancel = [&](const Json&) { second.push_back("cancelled"); };
  plugin->calls.clear();
  ASSERT_TRUE(camera::capture(options).ok);
  // The old session is closed before the new one is configured, so the close cannot hit the camera
  // that was just opened.
  EXPECT_EQ(plugin->names().front(), "close");
  cameraEvent({{"phase", "cancelled"}});
  // Neither the closing nor the event may reach the first capture's onCancel, which would have
  // written to this list.
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(second, std::vector<std::string>{"cancelled"});
}

TEST_F(Camera, EventsReachTheirCallbacksAndEndTheSessionWhenFinal) {
  ASSERT_TRUE(camera::capture(recording()).ok);
  cameraEvent({{"phase", "frame"}, {"path", "/tmp/f1.jpg"}});
  // Carries no path, so the callback gets the path the capture was started with. The same goes for
  // the captured event below.
  cameraEvent({{"phase", "paused"}});
  cameraEvent({{"phase", "captured"}, {"format", "x"}});
  // The first captured event ended the session, so this second one is dropped.
  cameraEvent({{"phase", "captured"}});
  EXPECT_EQ(seen, (std::vector<std::string>{"frame /tmp/f1.jpg", "paused /tmp/zem-photo.jpg", "captured /tmp/zem-photo.jpg"}));
  EXPECT_FALSE(camera::hasSession());

  struct Case {
    Json data;
    const char* expected;
  };
  // The reason is taken from "error", then from "message", and else is "native_camera_error". A
  // phase that is no text and an event without data are treated as failures too, and they end the
  // session.
  for (const Case& c : {Case{{{"phase", "failed"}, {"error", "sensor_lost"}}, "error sensor_lost"},
                        Case{{{"phase", "failed"}, {"message", "overheated"}}, "error overheated"},
                        Case{{{"phase", 3}}, "error native_camera_error"}, Case{nullptr, "error native_camera_error"}}) {
    seen.clear();
    ASSERT_TRUE(camera::capture(recording()).ok);
    cameraEvent(c.data);
    EXPECT_EQ(seen, std::vector<std::string>{c.expected}) << c.data.dump();
    EXPECT_FALSE(camera::hasSession());
  }
}

TEST_F(Camera, AnalysisEventsWithoutTheirCallbackAreAcknowledgedAtOnce) {
  camera::CaptureOptions options;
  options.path = "/tmp/p.jpg";
  ASSERT_TRUE(camera::capture(options).ok);
  cameraEvent({{"phase", "frame"}, {"path", "/tmp/f.jpg"}});
  cameraEvent({{"phase", "decoded"}, {"code", "1"}});
  cameraEvent({{"phase", "paused"}});
  // The frame and the decoded code are acknowledged by the bridge itself, since no callback is
  // there to do it. A pause is not acknowledged, which makes two and not three.
  EXPECT_EQ(plugin->count("analysisAck"), 2);
  EXPECT_TRUE(camera::hasSession());
}

TEST_F(Camera, OverlayCallsNeedASessionAndSendTexts) {
  // The plug-in would say yes, so the refusal comes from the lack of a session.
  EXPECT_FALSE(camera::showLoading());
  ASSERT_TRUE(camera::capture(recording()).ok);
  EXPECT_TRUE(camera::showLoading());
  EXPECT_EQ(plugin->argsOf("showLoading"), Json::array({true}));
  EXPECT_TRUE(camera::showLoading(false));
  EXPECT_EQ(plugin->argsOf("showLoading"), Json::array({false}));
  EXPECT_TRUE(camera::showStatus("Not found", "error"));
  EXPECT_EQ(plugin->argsOf("showStatus"), Json::array({"Not found", "error"}));

  camera::ScannerCard card;
  card.key = "4006381333931";
  card.title = "Oats";
  card.kcal = "370";
  EXPECT_TRUE(camera::showCard(card));
  // Ten texts are sent, and fields left unset travel as empty ones so that the positions hold. Two
  // are filled in: the eighth repeats the key and the ninth is "found".
  EXPECT_EQ(plugin->argsOf("showCard"),
            Json::array({"4006381333931", "Oats", "", "", "", "370", "", "4006381333931", "found", ""}));
  // With a session open, the plug-in's own refusal is passed on.
  plugin->answer("clearStatus", false);
  EXPECT_FALSE(camera::clearStatus());
  EXPECT_FALSE(camera::pause());  // the plug-in lacks it

  camera::close();
  EXPECT_FALSE(camera::hasSession());
  EXPECT_FALSE(camera::showCard(card));
  plugin->calls.clear();
  camera::close();  // without a session the loaded plug-in still closes its camera
  EXPECT_EQ(plugin->names(), std::vector<std::string>{"close"});
}

}  // namespace
