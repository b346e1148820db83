/*
 * Checks the base64 helpers in two stages: plain encoding and decoding of strings, then the data
 * URL calls that read and write files through a headless runtime. The file tests share a fixture:
 * they prepare files or a failure first, make the call, then compare the outcome or what is left
 * on disk. A successful outcome holds a value; a failed one has an empty value and a code that
 * tells the causes apart.
 */
#include "src/util/base64.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/headless/headless_runtime.hpp"

namespace {

namespace base64 = zem::util::base64;
using engine::Dir;

TEST(Base64Encode, PadsTheLastGroup) {
  struct Case {
    std::string bytes, text;
  };
  // The row with a zero byte passes its length, 3, because a string built from the bare literal
  // would end before that byte.
  for (const auto& [bytes, text] : std::vector<Case>{
           {"", ""},
           {"abc", "YWJj"},
           {"ab", "YWI="},
           {"a", "YQ=="},
           {std::string("\xff\xfe\x00", 3), "//4A"},
           {"{\"PLANS\":[]}", "eyJQTEFOUyI6W119"},
       }) {
    EXPECT_EQ(base64::encode(bytes), text) << text;
    EXPECT_EQ(base64::decode(text), bytes) << text;
  }
}

TEST(Base64Decode, IsLenient) {
  struct Case {
    std::string text, bytes;
  };
  // A lone "Y" is number 24 in the alphabet, the six bits 011000; filled up with two zero bits
  // they give 0x60.
  for (const auto& [text, bytes] : std::vector<Case>{
           {"YWI", "ab"},                // padding left out
           {"YQ", "a"},
           {"Y", std::string(1, '\x60')},  // a lone last character still gives a byte
           {"YW Jj\r\n", "abc"},         // white space and line breaks vanish
           {"YQ==YWJj", "aabc"},         // "=" ends only its own group
           {"YQ==YWI=", "aab"},
           {"*** ???", ""},              // nothing of the alphabet
           {"", ""},
       }) {
    EXPECT_EQ(base64::decode(text), bytes) << text;
  }
}

struct DataUrlFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  // Dereferences the answer of pathFor unchecked, so it is only for names that pathFor accepts;
  // refused names go straight to the call under test.
  std::string pathIn(Dir dir, const std::string& name) {
    return *headless.runtime().files().pathFor(name, dir);
  }
  void put(Dir dir, const std::string& name, const std::string& bytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the next call reads them. Binary mode keeps line ends as given.
    std::ofstream(pathIn(dir, name), std::ios::binary) << bytes;
  }
  std::string contentOf(Dir dir, const std::string& name) {
    return headless.runtime().files().read(pathIn(dir, name)).data;
  }
};

TEST_F(DataUrlFixture, FileDataUrlLabelsEveryFileAsPng) {
  put(Dir::temporary, "shot.png", "\x89PNG");
  put(Dir::caches, "photo.jpg", "JFIF");
  EXPECT_EQ(base64::fileDataUrl("shot.png").value, "data:image/png;base64,iVBORw==");
  EXPECT_EQ(base64::fileDataUrl("photo.jpg", Dir::caches).value, "data:image/png;base64,SkZJRg==");
}

TEST_F(DataUrlFixture, FileDataUrlFailures) {
  put(Dir::temporary, "empty.png", "");
  // Without this file the "../documents/secret.png" row would get its code merely because nothing
  // is there to read.
  put(Dir::documents, "secret.png", "x");
  struct Case {
    std::string name, code;
  };
  for (const auto& [name, code] : std::vector<Case>{
           {"missing.png", "file_unavailable"},
           {"empty.png", "file_empty"},
           {"", "file_unavailable"},
           {"../documents/secret.png", "file_unavailable"},
           {"sub\\secret.png", "file_unavailable"},
           {"..", "file_unavailable"},
       }) {
    auto outcome = base64::fileDataUrl(name);
    EXPECT_FALSE(outcome.value) << name;
    EXPECT_EQ(outcome.code, code) << name;
  }
}

TEST_F(DataUrlFixture, WriteDataUrlAcceptsAnyImageSubtype) {
  for (const std::string subtype : {"png", "jpeg", "svg+xml", "vnd.ms-photo"}) {
    auto outcome = base64::writeDataUrl("data:image/" + subtype + ";base64,PHN2Zz4=", "out.img");
    EXPECT_EQ(outcome.value, "out.img") << subtype;
    EXPECT_EQ(contentOf(Dir::temporary, "out.img"), "<svg>") << subtype;
  }
}

TEST_F(DataUrlFixture, WriteDataUrlReplacesTheFile) {
  // The old text has 27 characters and the new one 3, so a write that did not truncate would leave
  // "abcolder and longer picture".
  put(Dir::caches, "avatar.png", "an older and longer picture");
  EXPECT_EQ(base64::writeDataUrl("data:image/png;base64,YWJj", "avatar.png", Dir::caches).value, "avatar.png");
  EXPECT_EQ(contentOf(Dir::caches, "avatar.png"), "abc");
}

TEST_F(DataUrlFixture, WriteDataUrlRefusesWhatIsNotAnImageDataUrl) {
  for (const std::string url : {"data:text/plain;base64,YWJj", "data:image/;base64,YWJj", "data:image/png;base64,",
                                "data:image/png,YWJj", "data:image/p_g;base64,YWJj", "image/png;base64,YWJj", ""}) {
    auto outcome = base64::writeDataUrl(url, "out.png");
    EXPECT_FALSE(outcome.value) << url;
    EXPECT_EQ(outcome.code, "invalid_data_url") << url;
  }
  EXPECT_FALSE(std::filesystem::exists(pathIn(Dir::temporary, "out.png")));
}

TEST_F(DataUrlFixture, WriteDataUrlStaysInsideItsDirectory) {
  // The URL is valid here, so the name alone causes the refusal. "x..png" is refused too, although
  // it does not step to a parent directory.
  for (const std::string name : {"../documents/zembrik_session_cookie.txt", "a/b.png", "a\\b.png", "x..png", ""}) {
    auto outcome = base64::writeDataUrl("data:image/png;base64,YWJj", name);
    EXPECT_FALSE(outcome.value) << name;
    EXPECT_EQ(outcome.code, "file_unavailable") << name;
  }
  EXPECT_FALSE(std::filesystem::exists(pathIn(Dir::documents, "zembrik_session_cookie.txt")));
}

TEST_F(DataUrlFixture, WriteDataUrlReportsAFailedWrite) {
  // Failures are keyed by file name and must be set before the write.
  headless.files().failWritesTo.insert("full.png");
  auto outcome = base64::writeDataUrl("data:image/png;base64,YWJj", "full.png");
  EXPECT_FALSE(outcome.value);
  EXPECT_EQ(outcome.code, "file_unavailable");
}

TEST_F(DataUrlFixture, WriteDataUrlIntoAMissingDirectoryFails) {
  // The write has to fail here rather than create the directory again.
  std::filesystem::remove_all(headless.runtime().files().directory(Dir::temporary));
  EXPECT_EQ(base64::writeDataUrl("data:image/png;base64,YWJj", "x.png").code, "file_unavailable");
}

}  // namespace
