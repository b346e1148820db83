/*
 * Checks how a failed request becomes text for the user. The two helpers build results through
 * fromResponse, the path real replies take, so the tables cover parsing and text selection
 * together. The second test covers oneLine on its own: whitespace, length limit and UTF-8.
 */
#include "src/net/failure_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace zem::net::failure_text {
namespace {

net::RequestResult reply(int status, const std::string& body) {
  engine::HttpResponse response;
  response.status = status;
  response.body = body;
  return net::request_result::fromResponse(response);
}

// isError marks a request that got no reply; its errorText takes the place of a service message.
net::RequestResult transportFailure() {
  engine::HttpResponse response;
  response.isError = true;
  response.errorText = "connection refused";
  return net::request_result::fromResponse(response);
}

TEST(FailureText, OnlyAServicesOwnMessageIsShownNeverARawBody) {
  struct Case {
    const char* shows;
    net::RequestResult result;
    // of() may give an empty text, and orCode() then falls back to the result's code. A record
    // with code "locked" and no error gives "" and "locked"; an HTML page has no code of its own,
    // so it gives "" and "http_error".
    std::string text, orCode;
  } cases[] = {
      {"the reply's error", reply(403, R"({"ok":false,"code":"locked","error":"Locked"})"), "Locked", "Locked"},
      {"an error that is a number", reply(400, R"({"ok":false,"error":42})"), "42", "42"},
      {"a record without an error", reply(200, R"({"ok":false,"code":"locked"})"), "", "locked"},
      {"an HTML page", reply(200, "<!DOCTYPE html><html><body>Down</body></html>"), "", "http_error"},
      {"an empty body", reply(502, ""), "", "http_error"},
      {"cut-off JSON", reply(200, R"({"ok":false,"error":"Lock)"), "", "http_error"},
      {"a JSON text", reply(200, R"("<b>no</b>")"), "", "http_error"},
      {"no reply: the platform's words", transportFailure(), "connection refused", "connection refused"},
      {"refused on the device", net::request_result::refused("pending_sets"), "pending_sets", "pending_sets"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(of(c.result), c.text) << c.shows;
    EXPECT_EQ(orCode(c.result), c.orCode) << c.shows;
  }
}

TEST(FailureText, OneLineOfAtMostThreeHundredCharacters) {
  std::string longCyrillic;
  // Each of these letters takes two bytes in UTF-8, so a limit counted in bytes would cut at half
  // the length. The expected line keeps 299 letters, which is 299 * 2 bytes, plus the ellipsis.
  for (int i = 0; i < 400; ++i) longCyrillic += "ж";
  struct Case {
    const char* shows;
    std::string text, line;
  } cases[] = {
      {"short", "Locked", "Locked"},
      {"lines and tabs become single spaces", "  Locked\r\n\n\tfor\x01now  ", "Locked for now"},
      {"exactly the limit", std::string(300, 'a'), std::string(300, 'a')},
      {"over the limit", std::string(301, 'a'), std::string(299, 'a') + "…"},
      {"cut before a space", std::string(299, 'a') + " bcd", std::string(299, 'a') + "…"},
      {"characters, not bytes", longCyrillic, longCyrillic.substr(0, 299 * 2) + "…"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    const std::string line = oneLine(c.text);
    EXPECT_EQ(line, c.line) << c.shows;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so skipping them counts characters.
    // 299 letters and the three-byte ellipsis count as 300.
    const auto characters = std::count_if(line.begin(), line.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
    EXPECT_LE(static_cast<std::size_t>(characters), maxCharacters) << c.shows;
  }
}

}  // namespace
}  // namespace zem::net::failure_text
