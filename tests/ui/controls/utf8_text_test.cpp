#include "src/ui/controls/utf8_text.hpp"

#include <gtest/gtest.h>

namespace {

namespace utf8_text = zem::ui::controls::utf8_text;

// The length counts the pieces `characters` cuts, also where the bytes are not proper UTF-8.
TEST(Utf8Text, LengthCountsTheCharactersTheTextSplitsInto) {
  struct Case {
    const char* shows;
    std::string text;
    std::size_t characters;
  };
  const Case cases[] = {
      {"nothing", "", 0},
      {"plain letters", "Oats", 4},
      {"two-byte letters", "\xD0\x93\xD1\x80\xD0\xB5\xD1\x87\xD0\xBA\xD0\xB0", 6},
      {"a four-byte sign among letters", "a\xF0\x9F\x8D\x8E" "b", 3},
      {"a stray continuation byte first opens a character of its own", "\x80\x80" "a", 2},
      {"a lead byte cut short at the end", "ab\xE2\x82", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_text::length(c.text), c.characters) << c.shows;
    EXPECT_EQ(utf8_text::length(c.text), utf8_text::characters(c.text).size()) << c.shows;
  }
}

}  // namespace
