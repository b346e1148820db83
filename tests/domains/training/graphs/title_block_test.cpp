/*
 * Checks the text block of a chart title: catalog markup is turned into plain text, and a layout
 * is computed from measured text heights, fixed gaps and padding. The layout numbers rest on the
 * simple measure described below, so they do not depend on real fonts.
 */
#include "domains/training/graphs/title_block.hpp"

#include <gtest/gtest.h>

#include "tests/domains/training/graphs/graphs_fixture.hpp"

namespace zem::domains::training::graphs::title_block {
namespace {

TEST(PlainHtml, TurnsTheCatalogMarkupIntoText) {
  struct Row {
    const char* shows;
    std::optional<std::string> text;
    const char* plain;
  };
  // Ampersands have to be decoded after the other entities: done first, "&amp;lt;" would become
  // "&lt;" and then a bare bracket.
  const Row rows[] = {
      {"a missing text is empty", std::nullopt, ""},
      {"bold goes, a break is a newline, entities become characters", "<b>Word</b><br>a &lt; b &amp;&amp; c",
       "Word\na < b && c"},
      {"breaks with blanks and a slash", "a<br/>b<br />c<br >d", "a\nb\nc\nd"},
      {"an upper-case break is just a tag", "a<BR>b", "ab"},
      {"other tags go, their text stays", "<span class=\"x\">in</span> <i>it</i>", "in it"},
      {"a break-like tag with more in it is no break", "a<brx>b", "ab"},
      {"a lone bracket stays", "1 < 2", "1 < 2"},
      {"a non-breaking space and greater-than", "a&nbsp;&gt;&nbsp;b", "a > b"},
      {"ampersand last: an escaped entity stays an entity", "&amp;lt;", "&lt;"},
  };
  for (const auto& row : rows) EXPECT_EQ(plainHtml(row.text), row.plain) << row.shows;
}

struct TitleBlockTest : testing::GraphsFixture {};

// The headless measure: 0.5 × size a character, 1.2 × size a line.
TEST_F(TitleBlockTest, LayoutAddsPaddingGapsAndTheMeasuredTexts) {
  struct Row {
    const char* shows;
    double width;
    std::optional<std::string> footer;
    Options options;
    double innerWidth, headingH, bodyH, footerH, height;
  };
  // The inner width is the width less 56, so 60 would leave 4 and is raised to 40. There the nine
  // characters of the body need 45 and wrap to two lines, 2 × 12 = 24, while the heading is one
  // word and stays on one line. Own sizes add up to 16 + 12 + 8 + 24 + 10 + 6 + 16 = 92.
  const Row rows[] = {
      {"no footer: 16 + 21.6 + 8 + 12 + 16, rounded up", 400, std::nullopt, {}, 344, 21.6, 12, 0, 74},
      {"a footer adds 10 and its height", 400, "status", {}, 344, 21.6, 12, 12, 96},
      {"an empty footer is measured but adds nothing", 400, "", {}, 344, 21.6, 12, 12, 74},
      {"the inner width never drops under 40; the body wraps", 60, std::nullopt, {}, 40, 21.6, 24, 0, 86},
      {"own sizes", 400, "s", {.headingSize = 10, .bodySize = 20, .footerSize = 5}, 344, 12, 24, 6, 92},
  };
  for (const auto& row : rows) {
    const Layout box = layout(row.width, "Chart", "aaaa bbbb", row.footer, row.options);
    EXPECT_DOUBLE_EQ(box.innerWidth, row.innerWidth) << row.shows;
    EXPECT_DOUBLE_EQ(box.headingH, row.headingH) << row.shows;
    EXPECT_DOUBLE_EQ(box.bodyH, row.bodyH) << row.shows;
    EXPECT_DOUBLE_EQ(box.footerH, row.footerH) << row.shows;
    EXPECT_DOUBLE_EQ(box.height, row.height) << row.shows;
    EXPECT_DOUBLE_EQ(box.headingSize, row.options.headingSize) << row.shows;
  }
}

TEST_F(TitleBlockTest, MeasureIsNeverLessThanTheSize) {
  // An empty text still takes one line of 1.2 × 10, which is why the empty footer above has a
  // height of 12.
  EXPECT_DOUBLE_EQ(measureText("", 100, 10), 12);
  EXPECT_DOUBLE_EQ(measureText("a b c", 0, 10), 36) << "a width under 1 counts as 1: a line a word";
}

}  // namespace
}  // namespace zem::domains::training::graphs::title_block
