/*
 * Covers uploads that start from a data URL: the client decodes it, builds a multipart body and
 * sends it with the session cookie. An accepted upload returns an id and is answered later like
 * other requests, while a refused one returns no id and has already called back by then.
 */
#include "tests/net/client_fixture.hpp"

namespace {

using namespace zem::net;
using namespace zem::net::testing;
using zem::Json;

TEST_F(ClientFixture, MultipartUploadSendsTheDecodedFilePart) {
  writeDocument(session_store::tokenFileName, "z1.tok");
  auto id = http_client::requestMultipartDataUrl(baseUrl, "/social_hub.php?action=send_image", {{"locale", "de"}},
                                                 "image", "data:image/jpeg;base64,YWJj", "chat-image.png", collect());
  ASSERT_TRUE(id);
  const auto& sent = http.last();
  auto type = lastHeader("Content-Type");
  ASSERT_TRUE(type && type->starts_with("multipart/form-data; boundary=----ZEMMobile")) << type.value_or("");
  // The boundary differs between requests, so it is read back from the header to check that the
  // body closes with the same one.
  std::string boundary = type->substr(type->find('=') + 1);
  // YWJj is base64 for "abc". The part's type comes from the data URL, so it stays image/jpeg
  // although the file name ends in .png.
  EXPECT_NE(sent.body.find("name=\"image\"; filename=\"chat-image.png\"\r\nContent-Type: image/jpeg\r\n\r\nabc\r\n"),
            std::string::npos);
  EXPECT_TRUE(sent.body.ends_with("--" + boundary + "--\r\n"));
  EXPECT_EQ(lastHeader("Cookie"), "zem_token=z1.tok");
  // Here locale is just another form field: unlike request and requestForm, this call derives no
  // language from it.
  EXPECT_EQ(lastHeader("Accept-Language"), std::nullopt);
  EXPECT_EQ(sent.timeoutSeconds, std::nullopt);
  headless.flush();
  // No reply was scripted for this path, so a result here could only come from the call itself.
  EXPECT_TRUE(results.empty());
}

TEST_F(ClientFixture, MultipartDefaultsAndLenientPayload) {
  http_client::requestMultipartDataUrl(baseUrl, "/upload.php", Json::object(), "", "data:image/png;base64,*** ???", "",
                                       collect());
  // Empty field and file names turn into "image" and "image.png". A payload without a single
  // base64 character is still sent, as a part with no bytes.
  EXPECT_NE(http.last().body.find("name=\"image\"; filename=\"image.png\"\r\nContent-Type: image/png\r\n\r\n\r\n"),
            std::string::npos);
}

TEST_F(ClientFixture, MultipartRefusalsAnswerBeforeReturning) {
  struct Case {
    std::string dataUrl, fileName, code;
  };
  // A payload that is missing altogether is refused, unlike one that decodes to nothing. The media
  // type and the file name are written into the part's header lines, so a line break in either, or
  // a quote in the name, must stop the upload.
  for (const auto& [dataUrl, fileName, code] : std::vector<Case>{
           {"data:;base64,YWJj", "a.png", "invalid_image"},
           {"data:image/png;base64,", "a.png", "invalid_image"},
           {"data:image/png,YWJj", "a.png", "invalid_image"},
           {"image/png;base64,YWJj", "a.png", "invalid_image"},
           {"data:image/png\r\nX-Injected: 1;base64,YWJj", "a.png", "invalid_image"},
           {"data:image/png;base64,YWJj", "a\".png", "invalid_field_name"},
           {"data:image/png;base64,YWJj", "a\r\nb.png", "invalid_field_name"},
       }) {
    results.clear();
    auto id = http_client::requestMultipartDataUrl(baseUrl, "/upload.php", Json::object(), "image", dataUrl, fileName,
                                                   collect());
    EXPECT_FALSE(id) << dataUrl;
    ASSERT_EQ(results.size(), 1u) << dataUrl;
    EXPECT_FALSE(results[0].ok);
    EXPECT_EQ(results[0].status, 0);
    EXPECT_EQ(results[0].code, code) << dataUrl;
    EXPECT_EQ(results[0].message, code);
  }
  // Checked after the loop, so it covers each case: a refusal never reaches the transport.
  EXPECT_TRUE(http.requests().empty());
}

}  // namespace
