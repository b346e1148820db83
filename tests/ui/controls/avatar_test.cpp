/*
 * Checks where an avatar's picture comes from: a placeholder at first, then a file in the cache
 * directory, filled by a download or from a data URL. The tests recompute the cache file's name
 * from the URL hash and compare it with the picture's fill. HTTP, files and touches go through the
 * headless environment, so a test decides when a reply arrives or a write fails.
 */
#include "src/ui/controls/avatar.hpp"

#include "engine/error.hpp"
#include "src/ui/data/image_cache.hpp"
#include "src/util/base64.hpp"
#include "tests/ui/picture_files.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace avatar = zem::ui::controls::avatar;
namespace image_cache = zem::ui::data::image_cache;

struct AvatarTest : zem::ui::testing::UiFixture {
  // Puts the avatar on the stage centred at 180, 400, the point from which the tap test measures
  // its distances.
  std::shared_ptr<avatar::Avatar> draw(const std::string& url, std::function<void()> onPress = nullptr) {
    auto a = avatar::create({.theme = theme, .url = url, .baseUrl = "https://svc.example", .onPress = onPress});
    stage.insert(a->view);
    a->view->x = 180;
    a->view->y = 400;
    return a;
  }
  // Takes the absolute URL. Relative spellings of one photo therefore lead to the same file.
  static std::string nameFor(const std::string& absolute) {
    return "avatar-" + std::to_string(image_cache::urlHash(absolute, 0)) + ".png";
  }
  // Compares the directory as well as the path, since the same path in another directory is a
  // different file.
  static bool showsPlaceholder(const avatar::Avatar& a) {
    return a.picture->fill.imagePath == "assets/common/images/noava.png" && a.picture->fill.imageDir == engine::Dir::resource;
  }
  static bool showsCacheFile(const avatar::Avatar& a, const std::string& name) {
    return a.picture->fill.imagePath == name && a.picture->fill.imageDir == engine::Dir::caches;
  }
};

TEST_F(AvatarTest, DownloadsThePhotoWithoutHeadersAndShowsIt) {
  auto a = draw("/u/7.png");
  EXPECT_DOUBLE_EQ(a->picture->radius, 26);
  EXPECT_TRUE(showsPlaceholder(*a));
  const auto& request = headless.http().last();
  EXPECT_TRUE(request.isDownload);
  EXPECT_EQ(request.url, "https://svc.example/u/7.png");
  EXPECT_TRUE(request.headers.empty());
  std::string name = nameFor(request.url);
  EXPECT_EQ(request.path, image_cache::cachePath(name));

  // A redraw before the photo arrives waits for the same download.
  a->destroy();
  // Written without the leading slash, the path still resolves to the same address, so no second
  // request goes out. The answer to the first one, whose avatar is already destroyed, has to reach
  // this one.
  auto redrawn = draw("u/7.png");
  EXPECT_EQ(headless.http().requests().size(), 1u);
  headless.http().answer(request.id, {.body = zem::ui::testing::pngBytes()});
  headless.flush();
  EXPECT_TRUE(showsCacheFile(*redrawn, name));

  // The file is in the cache by now, so the photo shows at once, without a flush or another
  // request.
  auto later = draw("https://svc.example/u/7.png");
  EXPECT_TRUE(showsCacheFile(*later, name));
  EXPECT_EQ(headless.http().requests().size(), 1u);
}

TEST_F(AvatarTest, AFailedDownloadKeepsThePlaceholderAndLeavesNoFile) {
  // The reply is registered before the avatar is drawn, because drawing sends the request.
  headless.http().reply("GET", "/u/8.png", {.status = 500, .body = "oops"});
  auto a = draw("/u/8.png");
  headless.flush();
  EXPECT_TRUE(showsPlaceholder(*a));
  EXPECT_FALSE(headless.files().exists(image_cache::cachePath(nameFor("https://svc.example/u/8.png"))));
}

TEST_F(AvatarTest, DataUrlsAreWrittenToTheLocalCacheFile) {
  std::string dataUrl = "data:image/png;base64," + zem::util::base64::encode(zem::ui::testing::pngBytes());
  // The hash covers the whole data URL, and the "avatar-local-" prefix keeps these files apart
  // from downloaded ones.
  std::string name = "avatar-local-" + std::to_string(image_cache::urlHash(dataUrl, 0)) + ".png";
  auto a = draw(dataUrl);
  EXPECT_TRUE(showsCacheFile(*a, name));
  EXPECT_TRUE(headless.http().requests().empty());

  auto plain = draw("");
  // A type that is not an image and an image without content both return false and leave the
  // placeholder showing.
  EXPECT_FALSE(plain->setDataUrl("data:text/plain;base64,QUJD"));
  EXPECT_FALSE(plain->setDataUrl("data:image/png;base64,"));
  EXPECT_TRUE(showsPlaceholder(*plain));
  // The file already exists from the first avatar, yet the call must fail. So setDataUrl writes
  // each time and does not settle for an existing file.
  headless.files().failWritesTo.insert("avatar-local-");
  EXPECT_FALSE(plain->setDataUrl(dataUrl));
  headless.files().failWritesTo.clear();
  EXPECT_TRUE(plain->setDataUrl(dataUrl));
  EXPECT_TRUE(showsCacheFile(*plain, name));
  plain->destroy();
  EXPECT_FALSE(plain->setDataUrl(dataUrl));
}

TEST_F(AvatarTest, TapsWithinTheCircleCallOnPress) {
  int presses = 0;
  auto a = draw("", [&] { ++presses; });
  ASSERT_TRUE(a->hit);
  // The touch circle is larger than the picture: 0.58 * 52 is 30.16, against a picture radius of
  // 26.
  EXPECT_DOUBLE_EQ(a->hit->radius, 0.58 * 52);
  headless.tap(180 + 25, 400);
  EXPECT_EQ(presses, 1);
  // The drag ends 20 from the centre, still inside the touch circle, but it is a movement and not
  // a tap, so the count stays at 1.
  headless.drag(180, 400, 200, 400, 2);
  EXPECT_EQ(presses, 1);
  // Without an onPress no touch area is made.
  EXPECT_FALSE(draw("")->hit);
  try {
    avatar::create({});
    FAIL();
  } catch (const zem::Error& e) {
    EXPECT_STREQ(e.what(), "avatar theme is required");
  }
}

}  // namespace
