/*
 * Pins the exact bytes of the form bodies: how JSON values turn into text, how the pairs are
 * ordered and which bytes are escaped.
 */
#include "src/net/form_encoding.hpp"

#include <gtest/gtest.h>

namespace {

namespace form_encoding = zem::net::form_encoding;
using zem::Json;

TEST(FormEncoding, EncodesSortedPairs) {
  struct Case {
    const char* what;
    Json fields;
    std::string body;
  };
  // Order is decided on the encoded pairs by byte value, so B=2 comes before a%20b=3 and b=1. Each
  // line feed gains a carriage return, even after an existing one: CR LF becomes %0D%0D%0A. The
  // 17-digit id is beyond what a double holds exactly, so whole numbers must not pass through one.
  for (const auto& [what, fields, body] : std::vector<Case>{
           {"no fields", Json::object(), ""},
           {"sorted by pair text", {{"week", 3}, {"action", "save"}, {"a_b", "x"}}, "a_b=x&action=save&week=3"},
           {"space and line feed", {{"note", "two words\nnext"}}, "note=two%20words%0D%0Anext"},
           {"CR LF becomes CR CR LF", {{"note", "a\r\nb"}}, "note=a%0D%0D%0Ab"},
           {"false and null are empty", {{"off", false}, {"none", nullptr}}, "none=&off="},
           {"true", {{"on", true}}, "on=true"},
           {"numbers", {{"w", 82.5}, {"n", -4}, {"r", 0.1 + 0.2}, {"f", 7.0}}, "f=7&n=-4&r=0.3&w=82.5"},
           {"large whole number stays exact", {{"id", 12345678901234567LL}}, "id=12345678901234567"},
           {"each byte of UTF-8", {{"name", "Ж~"}}, "name=%D0%96~"},
           {"reserved characters", {{"q&x", "a=b+c/d"}}, "q%26x=a%3Db%2Bc%2Fd"},
           {"keys sort after encoding", {{"b", 1}, {"B", 2}, {"a b", 3}}, "B=2&a%20b=3&b=1"},
       }) {
    EXPECT_EQ(form_encoding::encode(fields), body) << what;
  }
}

TEST(FormEncoding, PercentEncodingKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(form_encoding::percentEncode("Az09-_.~ !*'()"), "Az09-_.~%20%21%2A%27%28%29");
  // The explicit length is needed: built from the pointer alone, the string would end at the zero
  // byte and be empty.
  EXPECT_EQ(form_encoding::percentEncode(std::string("\x00\xff", 2)), "%00%FF");
}

}  // namespace
