// Live readings on the native road, on the virtual clock: the pairing window, the cooldowns,
// alternating codes, the own decoder's frames and the files they come in.
#include <gtest/gtest.h>

#include "tests/platform/barcode_scanner/scanner_fixture.hpp"

namespace {

using zem::Json;
using namespace zem::tests::scanner_fixture;
namespace camera = zem::platform::native_camera;

// Feeds barcode readings and frame files to an open session as camera plug-in events, and checks
// when a code reaches onLiveCode and when the plug-in gets its analysisAck. The fake plug-in must
// be installed and answering before openLive, whose callback logs the accepted code and finishes
// with it at once. readAt then moves the virtual clock and raises the event, so the outcome of a
// test depends on the times it names.
struct LiveReading : ScannerFixture, ::testing::Test {
  LiveReading() {
    plugin = install(camera::kPluginName);
    for (const char* name : {"setMode", "setDescription", "setMask", "setAnalysis", "open", "analysisAck", "showCard",
                             "close"}) {
      plugin->answer(name, true);
    }
    headless.native().cameraState = {true, true, false};
  }
  std::shared_ptr<scanner::Session> openLive(scanner::Mode mode) {
    auto o = options(mode);
    o.onLiveCode = [this](const std::string& code, const scanner::LiveCodeControl& control,
                          const scanner::ScanRecord& record, const Json& event) {
      live.push_back(code + " at " + std::to_string(static_cast<int>(headless.clock().now)) + " from " +
                     record.source.value_or("own") + " " + event.value("phase", ""));
      controls.push_back(control);
      // Until done is called, an accepted code stays unacknowledged; finishing here lets the tests
      // count acknowledgements without further steps.
      control.done();
    };
    return scanner::open(o);
  }
  // The plug-in's own reading at a moment on the virtual clock.
  void readAt(double ms, const std::string& code) {
    // The moment is absolute and the advance relative, so calls must come in time order; timers
    // due in between run before the event is raised.
    headless.advance(ms - headless.clock().now);
    event(camera::kEventName, {{"phase", "decoded"}, {"code", code}, {"format", "EAN_13"}});
  }
  std::shared_ptr<zem::tests::platform_fixture::FakePlugin> plugin;
  std::vector<std::string> live;
  std::vector<scanner::LiveCodeControl> controls;
};

TEST_F(LiveReading, TwoReadingsWithinThePairingWindowThenACooldown) {
  struct Case {
    scanner::Mode mode;
    const char* name;
    double cooldown;
  };
  // Counted from t0 in browse mode, 0 and 1400 ms pair up, 1500 and 7399 fall in the cooldown, and
  // 7400 and 7500 form the next pair. In add mode the last three are 4899, 4900 and 5000. If the
  // reading 1 ms before the end counted, the one at the end would already be accepted.
  for (const Case& c : {Case{scanner::Mode::browse, "browse", 6000}, Case{scanner::Mode::add, "add", 3500}}) {
    live.clear();
    // The clock runs on between the modes. The add session accepts 1410 ms after the browse
    // session's last acceptance, so a cooldown does not outlive its session.
    double t0 = headless.clock().now + 10;
    openLive(c.mode);
    readAt(t0, "111");
    EXPECT_TRUE(live.empty());
    readAt(t0 + 1400, "111");
    ASSERT_EQ(live.size(), 1u) << c.name;
    readAt(t0 + 1500, "111");
    readAt(t0 + 1400 + c.cooldown - 1, "111");
    readAt(t0 + 1400 + c.cooldown, "111");  // the cooldown is over but the count starts anew
    EXPECT_EQ(live.size(), 1u) << c.name;
    readAt(t0 + 1400 + c.cooldown + 100, "111");
    EXPECT_EQ(live.size(), 2u) << c.name;
    scanner::close();
  }
}

TEST_F(LiveReading, AlternatingCodesAndLateSecondReadingsAreNeverAccepted) {
  openLive(scanner::Mode::browse);
  int acks = plugin->count("analysisAck");
  readAt(100, "111");
  readAt(300, "222");
  // The two readings of 111 are 400 ms apart, yet the 222 between them breaks the pair.
  readAt(500, "111");
  readAt(700, "222");
  // This is 2300 ms after the previous 222, too late to pair with it.
  readAt(3000, "222");
  EXPECT_TRUE(live.empty());
  EXPECT_EQ(plugin->count("analysisAck") - acks, 5);
  readAt(3100, "");
  EXPECT_EQ(plugin->count("analysisAck") - acks, 6);
}

TEST_F(LiveReading, TheControlAcknowledgesOnceAndCanEndTheSession) {
  auto o = options(scanner::Mode::browse);
  std::vector<scanner::LiveCodeControl> kept;
  o.onLiveCode = [&](const std::string&, const scanner::LiveCodeControl& control, const scanner::ScanRecord&,
                     const Json&) { kept.push_back(control); };
  auto session = scanner::open(o);
  readAt(100, "111");
  int acks = plugin->count("analysisAck");
  readAt(200, "111");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(plugin->count("analysisAck"), acks);  // the caller has not finished with the code
  kept[0].showCard({.key = "111", .title = "Milk"});
  EXPECT_EQ(plugin->argsOf("showCard")[1], "Milk");
  // Two calls of done must add one acknowledgement, not two.
  kept[0].done();
  kept[0].done();
  EXPECT_EQ(plugin->count("analysisAck"), acks + 1);
  // Closing through the control ends the session without calling onResult or onCancel.
  kept[0].close();
  EXPECT_TRUE(session->isClosed());
  EXPECT_TRUE(recorded.events.empty());
  EXPECT_GT(plugin->count("close"), 0);
}

TEST_F(LiveReading, FramesAreDecodedFromTheTemporaryFolderOnly) {
  auto session = openLive(scanner::Mode::browse);
  std::string photo = photoBytes(eanPhoto(480, 480), "PNG");
  std::string frame = writeFile("frame-1.png", photo, engine::Dir::temporary);
  // The event names a file outside the temporary folder; only its name is used.
  std::string outside = writeFile("frame-1.png", photo, engine::Dir::documents);
  event(camera::kEventName, {{"phase", "frame"}, {"path", outside}});
  // The frame is deleted while its event is handled, before the clock moves.
  EXPECT_FALSE(headless.files().exists(frame));
  EXPECT_TRUE(headless.files().exists(outside));
  headless.advance(400);
  EXPECT_TRUE(live.empty());  // one reading so far

  // The plug-in's reading completes the pair that the decoded frame began, so both sources feed
  // one count.
  readAt(headless.clock().now + 100, kCode);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_NE(live[0].find(" from zxing decoded"), std::string::npos) << live[0];
}

TEST_F(LiveReading, FramesThatCannotBeReadAreOnlyAcknowledged) {
  openLive(scanner::Mode::browse);
  // These paths end in no name, in a dot entry or in a file that does not exist. The
  // acknowledgement is due at once, without advancing the clock.
  for (const std::string& path : {std::string(""), std::string("/sdcard/"), std::string("/sdcard/.."),
                                  std::string("C:\\frames\\."), std::string("/sdcard/missing.png")}) {
    int acks = plugin->count("analysisAck");
    event(camera::kEventName, {{"phase", "frame"}, {"path", path}});
    EXPECT_EQ(plugin->count("analysisAck"), acks + 1) << path;
  }
  int acks = plugin->count("analysisAck");
  writeFile("blank.png", photoBytes(images::uniform(200, 200, 128), "PNG"), engine::Dir::temporary);
  event(camera::kEventName, {{"phase", "frame"}, {"path", "blank.png"}});
  headless.advance(2000);
  EXPECT_EQ(plugin->count("analysisAck"), acks + 1);
  EXPECT_TRUE(live.empty());
}

}  // namespace
