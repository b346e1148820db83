/*
 * Runs the case helpers over a small table and compares whole strings. In UTF-8 the letters
 * outside ASCII are made of bytes above 127, which the helpers pass through unchanged.
 */
#include "src/util/ascii_case.hpp"

#include <gtest/gtest.h>

namespace zem::util::ascii_case {
namespace {

TEST(AsciiCase, OnlyTheAsciiLettersChangeCase) {
  struct Case {
    const char* text;
    const char* lower;
    const char* upper;
    const char* shows;
  };
  const Case cases[] = {
      {"calc_Mode_2", "calc_mode_2", "CALC_MODE_2", "digits and the underscore stay as they are"},
      {"Größe", "größe", "GRößE", "bytes of other letters are left alone, whatever the locale"},
      {"Дзень", "Дзень", "Дзень", "a Cyrillic text keeps its case"},
      {"", "", "", "nothing stays nothing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lowerCase(c.text), c.lower) << c.shows;
    EXPECT_EQ(upperCase(c.text), c.upper) << c.shows;
  }
  EXPECT_TRUE(equalsIgnoringCase("Content-Type", "content-TYPE"));
  // No match, because ö and Ö differ in their bytes and ß is not expanded to SS.
  EXPECT_FALSE(equalsIgnoringCase("Größe", "GRÖSSE"));
}

}  // namespace
}  // namespace zem::util::ascii_case
