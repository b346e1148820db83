/*
 * Feeds step scripts to `parseSteps` as plain strings: one script that uses the syntax's finer
 * points and must come out as steps with their arguments, and a table of faulty ones that must
 * each be refused with the line at fault.
 */
#include "tools/shot/step_file.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zem::tools::shot;

TEST(StepFile, ReadsStepsWithQuotedTextsAndComments) {
  StepFile file = parseSteps(
      "date 2026-03-10\n"
      "# a comment line\n"
      "\n"
      "tap \"Save # not a comment\"   # but this is\n"
      "tap 12 34.5\n"
      "tap image \"icon_back\"\n"
      "type \"say \\\"hi\\\"\"\n"
      "sign-in athlete@example.org zembrik-demo\n");
  ASSERT_EQ(file.steps.size(), 6u);
  EXPECT_EQ(file.date, "2026-03-10");
  EXPECT_EQ(file.steps[1].line, 4);
  EXPECT_EQ(file.steps[1].args, std::vector<std::string>{"Save # not a comment"});
  EXPECT_TRUE(file.steps[1].quoted);
  EXPECT_EQ(file.steps[2].args, (std::vector<std::string>{"12", "34.5"}));
  EXPECT_FALSE(file.steps[2].quoted);
  EXPECT_EQ(file.steps[3].args, (std::vector<std::string>{"image", "icon_back"}));
  EXPECT_EQ(file.steps[4].args, std::vector<std::string>{"say \"hi\""});
  EXPECT_EQ(file.steps[5].args, (std::vector<std::string>{"athlete@example.org", "zembrik-demo"}));
}

TEST(StepFile, RefusesWhatItCannotRunNamingTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const auto& [text, message] : std::vector<Case>{
           {"wait 1\nclick \"OK\"", "line 2: no such step"},
           {"expect Save", "line 1: wrong arguments"},
           {"tap 12", "line 1: wrong arguments"},
           {"tap image icon", "line 1: wrong arguments"},
           {"wait soon", "line 1: wrong arguments"},
           {"drag 1 2 3", "line 1: wrong arguments"},
           {"sign-in athlete@example.org", "line 1: wrong arguments"},
           {"offline now", "line 1: wrong arguments"},
           {"date 10.03.2026", "line 1: wrong arguments"},
           {"wait 1\ndate 2026-03-10", "line 2: date must be the first step"},
           {"expect \"Save", "line 1: a text without its closing quote"},
       }) {
    try {
      parseSteps(text);
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& error) {
      // Finding the message at position 0 means the error starts with it; what follows may differ.
      EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << text << " -> " << error.what();
    }
  }
}

}  // namespace
