// The photo road end to end on the headless backend: a chosen photo file decoded in the scan
// frame, its orientation, the failed displays, gestures, buttons and the live-code control.
#include <gtest/gtest.h>
#include <cmath>

#include "tests/platform/barcode_scanner/scanner_fixture.hpp"

namespace {

using zem::Json;
using namespace zem::tests::scanner_fixture;
namespace photo_view = zem::platform::barcode_scanner::photo_view;

// Opens scanner sessions, hands them a chosen photo and drives the resulting photo view through
// taps, drags, raw touches and the virtual clock. choose returns with the view open but no scan
// run yet; a scan starts once the clock advances, and ends in a recorded callback or in the hint
// text. The view belongs to the session and goes away on a result, a retake or a close, so tests
// that look at it afterwards keep its group or the session instead.
struct PhotoView : ScannerFixture, ::testing::Test {
  PhotoView() { desktopCamera(); }
  // Opens an add-mode session and chooses a photo with these bytes.
  std::shared_ptr<scanner::Session> choose(const std::string& bytes, scanner::Options o) {
    // The session has to be open first, because pickPhoto answers the chooser request that opening
    // makes.
    auto session = scanner::open(std::move(o));
    headless.native().pickPhoto(writeFile("chosen", bytes));
    return session;
  }
  std::shared_ptr<scanner::Session> choose(const std::string& bytes) { return choose(bytes, options()); }
  // Dereferences without a check, so it may be used only while the session shows a photo; after a
  // retake photoView is null until the next choice.
  photo_view::PhotoView& view(const std::shared_ptr<scanner::Session>& session) { return *session->photoView(); }
  // Taps the button's own position on the stage, so the touch path is tested too. The tests rely
  // on the order of the buttons: 0 zooms out, 2 zooms in, 3 cancels and 4 takes the photo again.
  void press(const std::shared_ptr<scanner::Session>& session, std::size_t button) {
    auto& b = *view(session).buttons().at(button);
    headless.tap(b.view->x, b.view->y);
  }
  engine::Color color(const char* name) { return zem::ui::design::theme::color(*theme, name); }
};

TEST_F(PhotoView, DecodesAnEan13PhotoChosenOnTheDesktop) {
  auto session = choose(photoBytes(eanPhoto(), "PNG"));
  ASSERT_NE(session->photoView(), nullptr);
  // Held here so that its removal can still be checked after the result has closed the view.
  auto group = view(session).group();
  EXPECT_EQ(view(session).hint()->text(), "Move and resize the photo to fit the barcode");
  headless.advance(180);
  EXPECT_TRUE(view(session).isScanning());
  EXPECT_EQ(view(session).hint()->text(), "Scanning…");
  headless.advance(5000);
  ASSERT_EQ(recorded.events, std::vector<std::string>{std::string("result ") + kCode});
  EXPECT_EQ(recorded.records[0].result.format, "EAN_13");
  EXPECT_FALSE(recorded.records[0].source);
  // A result must leave nothing behind: no group on the stage, no temporary photo and no
  // multitouch.
  EXPECT_TRUE(group->isRemoved());
  EXPECT_FALSE(headless.files().exists(temporary(session->photoName())));
  EXPECT_FALSE(headless.runtime().multitouch);
}

// A square photo with its code across most of its width, as a phone takes one: it reads as it
// opens, without zooming out first.
TEST_F(PhotoView, ASquarePhotoWithACodeAcrossItReadsWithoutZooming) {
  images::Render render;
  render.width = 640;
  render.height = 640;
  // An EAN-13 symbol is 95 modules wide, so 5 pixels a module make 475 of the 640 pixels.
  render.moduleWidth = 5;
  render.barHeight = 160;
  auto session = choose(photoBytes(images::render(images::ean13(kCode), render), "PNG"));
  // The photo no longer fills the screen: an opaque backdrop under it hides the page behind.
  auto& backdrop = static_cast<engine::Rect&>(*view(session).group()->children().front());
  EXPECT_EQ(backdrop.fill.color.a, 1);
  const engine::Bounds screen = headless.runtime().stage().screen();
  EXPECT_TRUE(backdrop.isVisible);
  EXPECT_EQ(backdrop.width, screen.width());
  EXPECT_EQ(backdrop.height, screen.height());
  headless.advance(5000);
  EXPECT_EQ(recorded.events, std::vector<std::string>{std::string("result ") + kCode});
}

TEST_F(PhotoView, DecodesAJpegToo) {
  // The returned session may be dropped: the scanner keeps it going until it ends.
  choose(photoBytes(eanPhoto(), "JPEG"));
  headless.advance(5000);
  EXPECT_EQ(recorded.events, std::vector<std::string>{std::string("result ") + kCode});
}

TEST_F(PhotoView, OpensTurnedByTheExifOrientationOrTheFit) {
  struct Case {
    const char* name;
    std::string bytes;
    double width, height;
    int rotation;
  };
  std::string portrait = photoBytes(images::uniform(300, 400, 200), "JPEG");
  std::string landscape = photoBytes(images::uniform(400, 300, 200), "JPEG");
  // Orientation 5 opens unturned, as the turn covers 3, 6 and 8 alone. The landscape photo turns
  // without a tag but stays as it is with tag 1.
  for (const Case& c : {Case{"orientation 6", withOrientation(portrait, 6), 300, 400, 90},
                        Case{"orientation 3", withOrientation(portrait, 3), 300, 400, 180},
                        Case{"orientation 8", withOrientation(portrait, 8), 300, 400, 270},
                        Case{"orientation 5", withOrientation(portrait, 5), 300, 400, 0},
                        Case{"orientation 1 on a landscape photo", withOrientation(landscape, 1), 400, 300, 0},
                        Case{"landscape without orientation", landscape, 400, 300, 90},
                        Case{"portrait without orientation", portrait, 300, 400, 0}}) {
    auto session = choose(c.bytes);
    ASSERT_NE(session->photoView(), nullptr) << c.name;
    auto g = view(session).geometry();
    EXPECT_EQ(g.rotation, c.rotation) << c.name;
    // The photo opens as small as the frame allows, centred on it: the frame spans the whole of
    // its width or of its height, and sees nothing but the photo.
    bool turned = c.rotation % 180 != 0;
    // A quarter turn swaps the sides: 300x400 at 90 degrees is shown 400 wide and 300 high, times
    // the scale.
    const double shownWidth = (turned ? c.height : c.width) * g.scale;
    const double shownHeight = (turned ? c.width : c.height) * g.scale;
    EXPECT_DOUBLE_EQ(g.scale, g.minScale) << c.name;
    EXPECT_GE(shownWidth + 1e-9, g.fw) << c.name;
    EXPECT_GE(shownHeight + 1e-9, g.fh) << c.name;
    // Covering the frame alone would also hold for a photo zoomed in; one side matching exactly
    // shows that it is the smallest scale allowed.
    EXPECT_TRUE(std::abs(shownWidth - g.fw) < 1e-9 || std::abs(shownHeight - g.fh) < 1e-9) << c.name;
    EXPECT_EQ(g.photoX, g.cx);
    scanner::close();
  }
}

TEST_F(PhotoView, AnAttemptThatFindsNothingSaysSoWithinASecondAndAHalf) {
  auto session = choose(photoBytes(images::uniform(640, 640, 210), "PNG"));
  // The first attempt starts within 180 ms of opening; the second and a half is counted from here.
  headless.advance(180);
  ASSERT_TRUE(view(session).isScanning());
  headless.advance(1500);
  EXPECT_FALSE(view(session).isScanning());
  EXPECT_EQ(view(session).hint()->text(), "Barcode not found");
}

TEST_F(PhotoView, APhotoWithoutACodeShowsTheNotFoundTextAfterTheScreenCapture) {
  auto o = options();
  o.notFoundText = "No barcode here";
  auto session = choose(photoBytes(images::uniform(720, 1280, 210), "PNG"), o);
  headless.advance(10000);
  EXPECT_TRUE(recorded.events.empty());
  EXPECT_EQ(view(session).hint()->text(), "No barcode here");
  EXPECT_EQ(view(session).hint()->color, color("danger"));
  EXPECT_EQ(view(session).frame()->stroke.color, color("danger"));
  EXPECT_FALSE(view(session).isScanning());
  // One screen capture is made under the session's visible name, and its file is gone again after
  // the attempt.
  ASSERT_EQ(headless.graphics().saved.size(), 1u);
  EXPECT_EQ(headless.graphics().saved[0], temporary(session->visibleName()));
  EXPECT_FALSE(headless.files().exists(temporary(session->visibleName())));
}

TEST_F(PhotoView, AFailedCaptureOrATinyRegionShowsTheReadErrorText) {
  // The plain photo is the one from the test before; with saving made to fail, the text changes
  // from not found to unreadable.
  headless.graphics().failSaves = true;
  auto o = options();
  o.readErrorText = "Photo unreadable";
  auto session = choose(photoBytes(images::uniform(720, 1280, 210), "PNG"), o);
  headless.advance(10000);
  EXPECT_EQ(view(session).hint()->text(), "Photo unreadable");
  scanner::close();

  // A small photo zoomed in far: the frame covers fewer than 67 of its pixels.
  session = choose(photoBytes(images::uniform(120, 260, 210), "PNG"), o);
  for (int i = 0; i < 6; ++i) press(session, 2);
  // No time has passed since the photo opened, so the hint still shows its opening text and the
  // attempt is yet to come.
  EXPECT_EQ(view(session).hint()->text(), "Move and resize the photo to fit the barcode");
  headless.advance(120);
  EXPECT_EQ(view(session).hint()->text(), "Photo unreadable");
  EXPECT_FALSE(view(session).isScanning());
}

TEST_F(PhotoView, ThePhotoAlwaysCoversTheFrame) {
  auto session = choose(photoBytes(images::uniform(720, 1280, 210), "PNG"));
  for (int i = 0; i < 20; ++i) press(session, 0);
  auto g = view(session).geometry();
  EXPECT_DOUBLE_EQ(g.scale, g.minScale);
  // The larger of the two ratios is needed to cover both sides of the frame; the smaller would
  // leave a gap along one of them.
  EXPECT_DOUBLE_EQ(g.scale, std::max(g.fw / 720, g.fh / 1280));
  headless.drag(100, 400, 350, 700);
  // Geometry is read again because the earlier copy does not follow the drag. The photo's position
  // is its centre, so half its shown size gives the edges, which must stay on or outside the
  // frame's.
  g = view(session).geometry();
  EXPECT_LE(g.photoX - 720 * g.scale / 2, g.cx - g.fw / 2 + 1e-9);
  EXPECT_GE(g.photoY + 1280 * g.scale / 2, g.cy + g.fh / 2 - 1e-9);
  EXPECT_LE(g.photoY - 1280 * g.scale / 2, g.cy - g.fh / 2 + 1e-9);
}

TEST_F(PhotoView, OnlyTheLastLiftedFingerStartsAScan) {
  auto session = choose(photoBytes(images::uniform(720, 1280, 210), "PNG"));
  auto& runtime = headless.runtime();
  runtime.touch("began", 1, 150, 380);
  runtime.touch("began", 2, 210, 420);
  // The fingers move from about 72 to 142 pixels apart, which enlarges the photo.
  runtime.touch("moved", 2, 260, 470);
  double pinched = view(session).geometry().scale;
  runtime.touch("ended", 2, 260, 470);
  // One finger is still down, so neither this wait nor the attempt due after opening may start a
  // scan.
  headless.advance(150);
  EXPECT_FALSE(view(session).isScanning());
  runtime.touch("ended", 1, 150, 380);
  // The scan starts exactly 100 ms after the last finger lifts: not at 99, but at 100.
  headless.advance(99);
  EXPECT_FALSE(view(session).isScanning());
  headless.advance(1);
  EXPECT_TRUE(view(session).isScanning());
  EXPECT_GT(pinched, view(session).geometry().minScale);

  // A new touch stops a running scan at once, and a cancelled touch, unlike a lifted one, does not
  // start another.
  runtime.touch("began", 1, 150, 380);
  EXPECT_FALSE(view(session).isScanning());
  runtime.touch("cancelled", 1, 150, 380);
  headless.advance(500);
  EXPECT_FALSE(view(session).isScanning());
}

TEST_F(PhotoView, RetakeChoosesAgainAndCancelCancels) {
  auto session = choose(photoBytes(images::uniform(720, 1280, 210), "PNG"));
  auto group = view(session).group();
  press(session, 4);
  EXPECT_TRUE(group->isRemoved());
  EXPECT_EQ(session->photoView(), nullptr);
  EXPECT_FALSE(headless.files().exists(temporary(session->photoName())));
  // The first request was taken off the list when its photo was picked, so the one left is the
  // retake's.
  ASSERT_EQ(headless.native().photoRequests.size(), 1u);
  headless.native().pickPhoto(writeFile("again", photoBytes(images::uniform(720, 1280, 200), "PNG")));
  ASSERT_NE(session->photoView(), nullptr);
  press(session, 3);
  EXPECT_EQ(recorded.events, std::vector<std::string>{"cancel"});
}

TEST_F(PhotoView, LiveCodesGoToTheCallerWhoEndsTheScanOrTheSession) {
  auto o = options();
  std::vector<zem::platform::barcode_scanner::LiveCodeControl> controls;
  o.onLiveCode = [&](const std::string& code, const scanner::LiveCodeControl& control,
                     const scanner::ScanRecord& record, const Json& event) {
    // A code read from a photo comes with a null event, so the expected entry has no " event" at
    // its end.
    recorded.events.push_back("live " + code + " " + record.result.format.value_or("") + (event.is_null() ? "" : " event"));
    controls.push_back(control);
  };
  auto session = choose(photoBytes(eanPhoto(), "PNG"), o);
  headless.advance(5000);
  ASSERT_EQ(recorded.events, std::vector<std::string>{std::string("live ") + kCode + " EAN_13"});
  // The scan is over but the session stays open, since with onLiveCode set the caller decides when
  // it ends.
  EXPECT_FALSE(view(session).isScanning());
  controls[0].showStatus("Not in the catalogue", "error");
  EXPECT_EQ(view(session).hint()->text(), "Not in the catalogue");
  EXPECT_EQ(view(session).hint()->color, color("danger"));
  controls[0].loading(true);
  ASSERT_NE(view(session).blocker(), nullptr);
  controls[0].loading(false);
  EXPECT_EQ(view(session).blocker(), nullptr);
  controls[0].done();
  controls[0].close();
  EXPECT_TRUE(session->isClosed());
  // Ending the session through the control adds neither a result nor a cancel.
  EXPECT_EQ(recorded.events.size(), 1u);
  controls[0].showStatus("late", "info");  // nothing once closed
}

}  // namespace
