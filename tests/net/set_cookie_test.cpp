/*
 * Checks how Set-Cookie headers are split into cookies and how one is looked up by name. parse()
 * turns the headers into a list, and find() picks the first entry with the wanted name, its last
 * argument saying whether letter case is ignored. A cookie also tells whether it asks for
 * deletion, which depends on Max-Age and not on its value.
 */
#include "src/net/set_cookie.hpp"

#include <gtest/gtest.h>

namespace {

namespace set_cookie = zem::net::set_cookie;

std::optional<set_cookie::Cookie> tokenIn(const engine::Headers& headers) {
  return set_cookie::find(set_cookie::parse(headers), "zem_token", true);
}

TEST(SetCookie, FindsTheTokenCookieByItsExactName) {
  struct Case {
    const char* what;
    engine::Headers headers;
    std::optional<std::string> value;
    // Defaults to false so that rows without a Max-Age can leave it out.
    bool deletes = false;
  };
  // What precedes the first ';' is the cookie and the rest are attributes, so "other=1;
  // zem_token=z1.x" holds no token. Max-Age deletes at zero or below, and a value that is not a
  // number leaves the cookie in force. A deleting cookie is still returned with its value.
  for (const auto& [what, headers, value, deletes] : std::vector<Case>{
           {"plain", {{"Set-Cookie", "zem_token=z1.abc; Path=/; HttpOnly"}}, "z1.abc"},
           {"name in any case, header too", {{"set-cookie", "ZEM_Token=z1.abc"}}, "z1.abc"},
           {"longer name is another cookie", {{"Set-Cookie", "old_zem_token=z1.old"}}, std::nullopt},
           {"attribute is not a cookie", {{"Set-Cookie", "other=1; zem_token=z1.x"}}, std::nullopt},
           {"first of several values",
            {{"Set-Cookie", "PHPSESSID=s1"}, {"Set-Cookie", "zem_token=z1.first"}, {"Set-Cookie", "zem_token=z1.second"}},
            "z1.first"},
           {"several lines in one value", {{"Set-Cookie", "a=1\nzem_token=z1.line"}}, "z1.line"},
           {"value ends at white space or comma", {{"Set-Cookie", "zem_token=z1.a b"}, {"Set-Cookie", "x=1"}}, "z1.a"},
           {"comma", {{"Set-Cookie", "zem_token=z1.a,b"}}, "z1.a"},
           {"max-age 0 deletes", {{"Set-Cookie", "zem_token=deleted; Max-Age=0; Path=/"}}, "deleted", true},
           {"negative max-age deletes", {{"Set-Cookie", "zem_token=z1.x; max-age=-5"}}, "z1.x", true},
           {"positive max-age keeps", {{"Set-Cookie", "zem_token=z1.x; Max-Age=3600"}}, "z1.x", false},
           {"unreadable max-age is ignored", {{"Set-Cookie", "zem_token=z1.x; Max-Age=soon"}}, "z1.x", false},
           {"max-age in the value is not an attribute", {{"Set-Cookie", "zem_token=Max-Age=0"}}, "Max-Age=0", false},
           {"no set-cookie", {{"Content-Type", "application/json"}}, std::nullopt},
       }) {
    auto cookie = tokenIn(headers);
    ASSERT_EQ(cookie.has_value(), value.has_value()) << what;
    // Both sides are empty here, so there is no value to dereference.
    if (!cookie) continue;
    EXPECT_EQ(cookie->value, *value) << what;
    EXPECT_EQ(cookie->deletes, deletes) << what;
  }
}

TEST(SetCookie, SessionIdNameIsMatchedInExactCase) {
  // The lower-case cookie comes first, so a lookup that ignored case would return "lower".
  auto cookies = set_cookie::parse({{"Set-Cookie", "phpsessid=lower"}, {"Set-Cookie", "PHPSESSID=exact; path=/"}});
  auto session = set_cookie::find(cookies, "PHPSESSID", false);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->value, "exact");
}

}  // namespace
