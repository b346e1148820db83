/*
 * Follows a picture tile from its URL to the image on screen, through the shared cache and a
 * scripted network. Drawing a tile resolves the URL against the service, looks for the cache file
 * and, if there is none, starts a download or joins the one already running. An answer arrives
 * when the test calls headless.flush, after which the tiles still waiting show the picture. Data
 * URLs skip the network, and a tile without a picture shows a plus sign.
 */
#include "src/ui/data/remote_image.hpp"

#include "src/ui/data/image_cache.hpp"
#include "src/util/base64.hpp"
#include "tests/ui/picture_files.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace remote_image = zem::ui::data::remote_image;
namespace image_cache = zem::ui::data::image_cache;
using remote_image::RemoteImage;

constexpr const char* service = "https://svc.example/";

struct RemoteImageTest : zem::ui::testing::UiFixture {
  // Theme, url and baseUrl are overwritten here, so setting them in the options a test passes has
  // no effect.
  std::shared_ptr<RemoteImage> draw(const std::string& url, remote_image::Options options = {}) {
    options.theme = theme;
    options.url = url;
    options.baseUrl = service;
    auto widget = remote_image::create(options);
    stage.insert(widget->view);
    widget->view->x = 180;
    widget->view->y = 400;
    return widget;
  }
  // Takes the absolute URL, since the cache name is made from that and not from the relative form
  // a test may draw.
  std::string cacheFile(const std::string& absolute) {
    return image_cache::cachePath(remote_image::cacheName(absolute));
  }
  bool shows(const RemoteImage& widget) { return widget.image && !widget.plus->isVisible; }
  auto& http() { return headless.http(); }
  // Counts every download asked for since the test began, finished or not, so the numbers in a
  // test add up from step to step.
  int downloads() {
    int count = 0;
    for (const auto& r : http().requests()) count += r.isDownload;
    return count;
  }
};

TEST_F(RemoteImageTest, TileGeometryAndTheEmptyPicture) {
  auto tile = draw("");
  EXPECT_DOUBLE_EQ(tile->tile->width, 54);
  EXPECT_DOUBLE_EQ(tile->tile->cornerRadius, 9);
  EXPECT_EQ(tile->tile->fill.color, zem::ui::design::theme::color(*theme, "surface"));
  EXPECT_DOUBLE_EQ(tile->tile->strokeWidth, 1);
  EXPECT_TRUE(tile->plus->isVisible);
  EXPECT_EQ(tile->plus->text(), "+");
  // Without onPress there is no hit area at all, so the tile takes no taps.
  EXPECT_FALSE(tile->hit);
  headless.flush();
  EXPECT_TRUE(http().requests().empty());

  auto bare = draw("", {.size = 80, .backgroundColor = engine::Color{1, 0, 0, 1}, .strokeWidth = 0});
  EXPECT_FALSE(bare->tile->stroke.isVisible());
  EXPECT_EQ(bare->tile->fill.color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(RemoteImageTest, DownloadsOnceAndThenDrawsFromTheCache) {
  // The reply is scripted for the path without its query, while the request and the cache name
  // keep "?v=3".
  http().reply("GET", "/food/1.JPEG", {.body = zem::ui::testing::pngBytes()});
  auto first = draw("/food/1.JPEG?v=3");
  ASSERT_EQ(downloads(), 1);
  const auto& request = http().last();
  EXPECT_EQ(request.url, "https://svc.example/food/1.JPEG?v=3");
  EXPECT_EQ(request.path, cacheFile(request.url));
  EXPECT_TRUE(request.path.ends_with(".jpg"));
  // The request has gone out but its answer waits for the flush, so the tile still shows the plus
  // sign.
  EXPECT_FALSE(shows(*first));
  headless.flush();
  ASSERT_TRUE(shows(*first));
  EXPECT_DOUBLE_EQ(first->image->width, 50);

  // The missing leading slash makes no difference: both spellings resolve to the same absolute URL
  // and therefore to the same cache file.
  auto again = draw("food/1.JPEG?v=3");
  EXPECT_TRUE(shows(*again));
  EXPECT_EQ(downloads(), 1);
}

TEST_F(RemoteImageTest, ARedrawWhileDownloadingWaitsForTheSameDownload) {
  auto first = draw("/food/2.png");
  ASSERT_EQ(http().pending().size(), 1u);
  // The screen is drawn again while the picture is still on its way.
  first->destroy();
  auto second = draw("/food/2.png");
  // Written out in full, this URL has the same cache name as the relative one, so the third tile
  // joins the running download too.
  auto third = draw("https://svc.example/food/2.png");
  EXPECT_EQ(downloads(), 1);
  http().answer(http().pending().front(), {.body = zem::ui::testing::pngBytes()});
  headless.flush();
  EXPECT_TRUE(shows(*second));
  EXPECT_TRUE(shows(*third));
  EXPECT_FALSE(first->image);
  EXPECT_TRUE(headless.files().exists(cacheFile("https://svc.example/food/2.png")));
  // A download is collected under the name with ".part" added, and that name must be gone once the
  // picture is in place.
  EXPECT_FALSE(headless.files().exists(cacheFile("https://svc.example/food/2.png") + ".part"));
}

// A screen redrawn many times while its pictures are on their way: each widget that goes stops
// waiting, so the download answers only the widgets still shown, and still lands for later draws.
TEST_F(RemoteImageTest, AWidgetThatGoesStopsWaitingWhileTheDownloadGoesOn) {
  int answered = 0;
  const std::string name = remote_image::cacheName("https://svc.example/food/4.png");
  const auto kept = image_cache::fetch("https://svc.example/food/4.png", name, {}, [&](bool) { ++answered; });
  for (int redraw = 0; redraw < 50; ++redraw) draw("/food/4.png")->destroy();
  auto shown = draw("/food/4.png");
  // Adding 100 instead of 1 shows who was answered: 1 means just the kept caller, 101 would mean
  // that the stopped one was called as well.
  const auto stopped = image_cache::fetch("https://svc.example/food/4.png", name, {}, [&](bool) { answered += 100; });
  image_cache::stopWaiting(stopped);
  image_cache::stopWaiting(stopped);  // twice, and an unknown wait: harmless
  image_cache::stopWaiting(0);
  ASSERT_EQ(downloads(), 1);
  http().answer(http().pending().front(), {.body = zem::ui::testing::pngBytes()});
  headless.flush();
  EXPECT_EQ(answered, 1) << "only the caller that still waits is answered";
  EXPECT_TRUE(shows(*shown));
  EXPECT_TRUE(headless.files().exists(cacheFile("https://svc.example/food/4.png")));
  image_cache::stopWaiting(kept);  // after its answer: harmless
}

TEST_F(RemoteImageTest, AFailedDownloadLeavesNoFileAndIsTriedAgainLater) {
  for (auto reply : {engine::headless::ScriptedReply{.status = 404, .body = "missing"},
                     engine::headless::ScriptedReply{.transportError = true}}) {
    // The reply has to be scripted again in each round, before the draw that asks for it. The
    // second round also shows that a failure is not remembered, since it sends a new request.
    http().reply("GET", "/food/3.png", reply);
    auto widget = draw("/food/3.png");
    headless.flush();
    EXPECT_FALSE(shows(*widget));
    std::string path = cacheFile("https://svc.example/food/3.png");
    EXPECT_FALSE(headless.files().exists(path));
    EXPECT_FALSE(headless.files().exists(path + ".part"));
  }
  EXPECT_EQ(downloads(), 2);

  // Also when the widget went before the answer: no one waits, and still no broken file is kept.
  http().reply("GET", "/food/3.png", {.status = 500, .body = "oops"});
  // The tile is gone before the flush delivers the 500, so the error body "oops" arrives with no
  // widget waiting.
  draw("/food/3.png")->destroy();
  headless.flush();
  EXPECT_FALSE(headless.files().exists(cacheFile("https://svc.example/food/3.png")));
  EXPECT_EQ(downloads(), 3);
}

TEST_F(RemoteImageTest, HeadersGoOnlyToTheService) {
  engine::Headers headers{{"X-Client", "trainer"}};
  // The three hosts differ, so each draw has its own cache name and sends a request of its own; a
  // shared name would leave last() on the earlier one. The third host merely begins with the
  // service's name and gets no headers.
  draw("/food/4.png", {.headers = headers});
  EXPECT_EQ(http().last().headers, headers);
  draw("https://cdn.example/food/4.png", {.headers = headers});
  EXPECT_TRUE(http().last().headers.empty());
  draw("https://svc.example.cdn.example/food/4.png", {.headers = headers});
  EXPECT_TRUE(http().last().headers.empty());
}

TEST_F(RemoteImageTest, ImageDataUrlsAreWrittenStraightIntoTheCache) {
  std::string dataUrl = "data:image/png;base64," + zem::util::base64::encode(zem::ui::testing::pngBytes());
  auto widget = draw(dataUrl);
  // There is no flush before this check: the picture is decoded and stored while the tile is being
  // created.
  EXPECT_TRUE(shows(*widget));
  auto written = headless.files().read(cacheFile(dataUrl));
  EXPECT_EQ(written.data, zem::ui::testing::pngBytes());
  EXPECT_TRUE(cacheFile(dataUrl).ends_with(".png"));

  // Nothing follows the comma: nothing to show, and nothing to ask the network for.
  EXPECT_FALSE(shows(*draw("data:image/png;base64,")));
  headless.flush();
  EXPECT_EQ(downloads(), 0);
}

TEST_F(RemoteImageTest, TapsPressWhileDragsDoNot) {
  int presses = 0;
  auto widget = draw("", {.onPress = [&](RemoteImage&) { ++presses; }});
  ASSERT_TRUE(widget->hit);
  headless.tap(180, 400);
  EXPECT_EQ(presses, 1);
  // Twenty units count as a drag and cancel the press, while the five units of movement below
  // still leave a tap.
  headless.drag(170, 400, 190, 400, 2);  // 20 sideways
  EXPECT_EQ(presses, 1);
  rt.touch("began", 1, 180, 400);
  rt.touch("moved", 1, 180, 405);
  rt.touch("ended", 1, 180, 400);
  EXPECT_EQ(presses, 2);
}

}  // namespace
