/*
 * Checks the multipart builder byte by byte: part layout, names it must refuse and the choice of a
 * boundary. The boundary depends on the headless runtime's random numbers, which is why the
 * fixture keeps a runtime alive although build() takes none, and why seeding it makes a draw
 * repeatable.
 */
#include "src/net/multipart.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"

namespace {

namespace multipart = zem::net::multipart;
using zem::Json;

struct MultipartFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  multipart::FilePart file{"image", "chat-image.png", "image/png", std::string("\x89PNG\r\n", 6)};
};

TEST_F(MultipartFixture, LaysOutFieldsThenTheFilePart) {
  auto body = multipart::build({{"peer_id", 42}, {"silent", false}}, file);
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->boundary.starts_with("----ZEMMobile1767225600")) << body->boundary;
  EXPECT_EQ(body->boundary.size(), std::string("----ZEMMobile1767225600").size() + 6);
  const std::string& b = body->boundary;
  // The file's bytes end in CR LF themselves and the layout adds another before the closing
  // boundary, so two in a row are expected; trimming one would damage the file.
  EXPECT_EQ(body->content,
            "--" + b + "\r\nContent-Disposition: form-data; name=\"peer_id\"\r\n\r\n42\r\n"
            "--" + b + "\r\nContent-Disposition: form-data; name=\"silent\"\r\n\r\nfalse\r\n"
            "--" + b + "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"chat-image.png\"\r\n"
            "Content-Type: image/png\r\n\r\n\x89PNG\r\n\r\n"
            "--" + b + "--\r\n");
}

TEST_F(MultipartFixture, RefusesNamesThatWouldBreakTheirHeaderLine) {
  for (const std::string bad : {"a\"b", "a\rb", "a\nb"}) {
    EXPECT_FALSE(multipart::build({{bad, "v"}}, file)) << "field name";
    auto badFile = file;
    badFile.fileName = bad;
    EXPECT_FALSE(multipart::build(Json::object(), badFile)) << "file name";
    // Starts again from the intact file, so that the refusal below can only be due to the field
    // name.
    badFile = file;
    badFile.fieldName = bad;
    EXPECT_FALSE(multipart::build(Json::object(), badFile)) << "file field name";
  }
}

TEST_F(MultipartFixture, DrawsTheBoundaryAgainWhenTheContentHoldsIt) {
  headless.runtime().seedRandom(7);
  auto first = multipart::build(Json::object(), file);
  ASSERT_TRUE(first);
  // The same seed makes the builder's first draw equal first->boundary, which the file and the
  // note field now both contain, so it has to draw again.
  headless.runtime().seedRandom(7);
  auto poisoned = file;
  poisoned.bytes = "before--" + first->boundary + "--after";
  auto body = multipart::build({{"note", first->boundary}}, poisoned);
  ASSERT_TRUE(body);
  EXPECT_NE(body->boundary, first->boundary);
  // The first match of boundary plus "--" must be the closing line. It starts four characters more
  // than the boundary's length before the end: two hyphens and the final CR LF.
  EXPECT_EQ(body->content.find(body->boundary + "--"), body->content.size() - body->boundary.size() - 4);
}

}  // namespace
