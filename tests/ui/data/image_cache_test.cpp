/*
 * Pins down the pure functions that turn a picture's URL into an absolute address, an origin check
 * and a cache file name. The hash feeds the file name, so a change in its result would make
 * pictures already on disk impossible to find under their old names. Each case compares one call
 * with a fixed answer, and no network or file is involved.
 */
#include "src/ui/data/image_cache.hpp"

#include <gtest/gtest.h>

#include "src/ui/data/remote_image.hpp"

namespace {

namespace image_cache = zem::ui::data::image_cache;

TEST(ImageCacheTest, UrlHashIsExactAndStaysBelowTheModulus) {
  // 97 * 33 * 33 + 98 * 33 + 99 = 108966, with nothing added by the seed. The other seed adds 5381
  // * 33^3 = 193376997, which makes 193485963; both stay below the modulus.
  EXPECT_EQ(image_cache::urlHash("abc", image_cache::avatarSeed), 108966u);
  EXPECT_EQ(image_cache::urlHash("abc", image_cache::remoteImageSeed), 193485963u);
  EXPECT_EQ(image_cache::urlHash("", image_cache::remoteImageSeed), 5381u);
  // Bytes above 127 have to count as 255 here, not as negative numbers, and the length forces many
  // reductions.
  std::string longest(5000, '\xff');
  EXPECT_LT(image_cache::urlHash(longest, image_cache::remoteImageSeed), 2147483647u);
  // Computed step by step in plain 64-bit arithmetic.
  std::uint64_t h = 5381;
  for (unsigned char b : std::string("https://example.org/a.png")) h = (h * 33 + b) % 2147483647;
  EXPECT_EQ(image_cache::urlHash("https://example.org/a.png", image_cache::remoteImageSeed), h);
}

TEST(ImageCacheTest, RelativeUrlsGetExactlyOneSlash) {
  struct Case {
    const char* base;
    const char* url;
    bool keepData;
    const char* absolute;
  } cases[] = {
      {"https://svc.example", "img/a.png", false, "https://svc.example/img/a.png"},
      {"https://svc.example/", "img/a.png", false, "https://svc.example/img/a.png"},
      {"https://svc.example/", "/img/a.png", false, "https://svc.example/img/a.png"},
      {"https://svc.example", "/img/a.png", false, "https://svc.example/img/a.png"},
      {"https://svc.example", "http://cdn.example/a.png", false, "http://cdn.example/a.png"},
      {"https://svc.example", "HTTPS://cdn.example/a.png", false, "HTTPS://cdn.example/a.png"},
      {"https://svc.example", "data:image/png;base64,AA", true, "data:image/png;base64,AA"},
      {"https://svc.example", "data:x", false, "https://svc.example/data:x"},
      {"https://svc.example", "ftp://files/a.png", false, "https://svc.example/ftp://files/a.png"},
  };
  // An http or https URL in any letter case is returned untouched. A data URL is kept just when
  // keepData is set, and another scheme such as ftp is joined to the base like a relative path.
  for (const auto& c : cases) {
    EXPECT_EQ(image_cache::absoluteUrl(c.base, c.url, c.keepData), c.absolute) << c.base << " + " << c.url;
  }
}

TEST(ImageCacheTest, SameOriginComparesSchemeHostAndPort) {
  struct Case {
    const char* url;
    const char* base;
    bool same;
  } cases[] = {
      {"https://svc.example/img/a.png", "https://svc.example", true},
      {"https://SVC.example/img/a.png", "https://svc.example/api/", true},
      {"https://svc.example.evil.org/a.png", "https://svc.example", false},
      {"https://svc.example:8443/a.png", "https://svc.example", false},
      {"http://svc.example/a.png", "https://svc.example", false},
      {"https://cdn.example/a.png", "https://svc.example", false},
      {"data:image/png;base64,AA", "https://svc.example", false},
      {"https://svc.example/a.png", "", false},
  };
  // Comparing prefixes would not do: the third URL begins with the whole base, yet names a
  // different host. Letter case in the host and a path in the base do not matter, while an empty
  // base matches nothing here.
  for (const auto& c : cases) EXPECT_EQ(image_cache::sameOrigin(c.url, c.base), c.same) << c.url << " vs " << c.base;
}

TEST(ImageCacheTest, RemoteCacheNamesKeepTheJpegExtensionOnly) {
  // The hash takes in the whole URL with its query, but the extension is read from the path alone,
  // so "?x=.jpg" does not count.
  std::string h = std::to_string(image_cache::urlHash("https://svc.example/f/A.JPEG?v=2", 5381));
  EXPECT_EQ(zem::ui::data::remote_image::cacheName("https://svc.example/f/A.JPEG?v=2"), "nutrition-food-" + h + ".jpg");
  EXPECT_TRUE(zem::ui::data::remote_image::cacheName("https://svc.example/f/a.jpg").ends_with(".jpg"));
  EXPECT_TRUE(zem::ui::data::remote_image::cacheName("https://svc.example/f/a.png?x=.jpg").ends_with(".png"));
  EXPECT_TRUE(zem::ui::data::remote_image::cacheName("https://svc.example/f/jpg").ends_with(".png"));
  EXPECT_TRUE(zem::ui::data::remote_image::cacheName("data:image/jpeg;base64,QUJD.jpg").ends_with(".png"));
}

}  // namespace
