/*
 * Feeds whole callback URLs to the query parser and compares the resulting map, covering plus
 * signs, percent escapes, repeated names, empty values and malformed escapes.
 */
#include "src/auth/callback_url.hpp"

#include <gtest/gtest.h>

namespace {

using Parameters = std::map<std::string, std::string>;

TEST(CallbackUrl, ReadsFormDecodedParameters) {
  struct Case {
    const char* url;
    Parameters parameters;
  };
  // A pair needs an equals sign and a non-empty value, so code= and flag vanish; the last
  // duplicate wins, and %zz%4 stays as written.
  for (const auto& [url, parameters] : std::vector<Case>{
           {"zembrik-trainer://auth?code=abc&state=XYZ", {{"code", "abc"}, {"state", "XYZ"}}},
           {"zembrik-trainer://auth?code=a+b%2Bc%3d&x%20y=1", {{"code", "a b+c="}, {"x y", "1"}}},
           {"zembrik-trainer://auth?code=first&code=second", {{"code", "second"}}},
           {"zembrik-trainer://auth?code=&state=S", {{"state", "S"}}},
           {"zembrik-trainer://auth?flag&error=access_denied", {{"error", "access_denied"}}},
           {"zembrik-trainer://auth?bad=%zz%4", {{"bad", "%zz%4"}}},
           {"zembrik-trainer://auth", {}},
       }) {
    EXPECT_EQ(zem::auth::callback_url::parameters(url), parameters) << url;
  }
}

}  // namespace
