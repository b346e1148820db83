/*
 * Feeds short texts to parseStrict and compares what it reports. Repeated keys must leave a value
 * beside the faults, while broken text must leave no value and a single fault.
 */
#include <gtest/gtest.h>

#include "strict_json.hpp"

namespace zem::tests::catalogs {
namespace {

struct StrictCase {
  const char* text;
  bool parses;
  std::vector<std::string> faults;
};

TEST(StrictJson, ReportsEveryRepeatedKeyWithItsPath) {
  const std::vector<StrictCase> cases = {
      {R"({"a": "1", "b": "2"})", true, {}},
      {R"({"a": "1", "a": "2"})", true, {"repeated key a"}},
      {R"({"g": {"x": "1", "x": "2"}, "h": {"x": "3"}})", true, {"repeated key g.x"}},
      {R"({"g": {"x": "1"}, "g": {"y": "2"}})", true, {"repeated key g"}},
      {R"({"l": [{"k": "1", "k": "2"}, {"k": "3"}]})", true, {"repeated key l.[].k"}},
      {R"({"a": {"b": {"c": "1"}}, "d": "2", "d": "3", "e": {"c": "1"}})", true, {"repeated key d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseStrict(c.text);
    EXPECT_EQ(parsed.value.has_value(), c.parses);
    // The whole list is compared, so a false repeat fails too, such as c, which stands in two
    // separate objects of the last case.
    EXPECT_EQ(parsed.faults, c.faults);
  }
}

TEST(StrictJson, RefusesBrokenTextAndBrokenUtf8) {
  // A trailing comma, a UTF-8 lead byte C3 followed by 28, which is no continuation byte, and a
  // text with nothing in it.
  for (const std::string& text :
       {std::string(R"({"a": "1",})"), std::string("{\"a\": \"\xC3\x28\"}"), std::string("")}) {
    const auto parsed = parseStrict(text);
    EXPECT_FALSE(parsed.value.has_value());
    ASSERT_EQ(parsed.faults.size(), 1u);
    EXPECT_TRUE(parsed.faults[0].starts_with("not valid JSON"));
  }
}

}  // namespace
}  // namespace zem::tests::catalogs
