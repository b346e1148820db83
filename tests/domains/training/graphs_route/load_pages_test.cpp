// The muscle-group and muscle pages: their heights at the wide threshold, with and without a
// loaded context, and the three selectors they draw with their anchors.
#include <gtest/gtest.h>

#include "domains/training/graphs/group/screen.hpp"
#include "domains/training/graphs/muscle/screen.hpp"
#include "domains/training/graphs/title_block.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/training/graphs_route/graphs_route_fixture.hpp"

namespace zem::domains::training::graphs::testing {
namespace {

using LoadPages = DrawnPageFixture;

// The expected title height comes from the shared layout function, so the rows below state just
// the part under the title. Passing nullopt as the status means a title without a status line.
double titleHeight(const char* page, double width, const std::optional<std::string>& status) {
  const std::string prefix = std::string("muscle_charts.") + page;
  return title_block::layout(width, webT(prefix + ".heading"), webT(prefix + ".hint"), status).height;
}

TEST_F(LoadPages, HeightsAreTheTitlePlusFixedCardsOnEachSideOfTheWideThreshold) {
  struct Row {
    const char* page;
    double width;
    double belowTitle;  // 8 + controls + 8 + chart card + 18
  };
  // The pairs at 679 and 680 pin the switch to the wide layout. For the group page at 680 the
  // fixed gaps take 8 + 8 + 18 = 34 of the 466, which leaves 432 for controls and chart. The
  // widths 1100 and 320 show that the side of the threshold counts, not the width itself.
  const Row rows[] = {
      {"group", 679, 592}, {"group", 680, 466}, {"muscle", 679, 952}, {"muscle", 680, 516},
      {"group", 1100, 466}, {"muscle", 320, 952},
  };
  auto heightOf = [this](const Row& row) {
    return std::string(row.page) == "group" ? group::screen::height(*graphs, row.width)
                                            : muscle::screen::height(*graphs, row.width);
  };
  // This pass has to run before load(), while the controller still has no context and the title
  // carries no status line.
  for (const auto& row : rows) {
    EXPECT_DOUBLE_EQ(heightOf(row), titleHeight(row.page, row.width, std::nullopt) + row.belowTitle)
        << row.page << " " << row.width << " without a context: no status line";
  }
  load();
  const std::string status = "User: " + graphs->context->selectedUserLabel + "   •   Plan: " +
                             graphs->context->activePlanName;
  for (const auto& row : rows) {
    EXPECT_DOUBLE_EQ(heightOf(row), titleHeight(row.page, row.width, status) + row.belowTitle)
        << row.page << " " << row.width << " with the status line";
  }
  // A workout without load keeps the same cards.
  graphs->setDetail("exercise");
  graphs->setExercise("nothing_planned");
  EXPECT_DOUBLE_EQ(group::screen::height(*graphs, 680), titleHeight("group", 680, status) + 466);
}

// The first selector, the mode itself, is enabled throughout. The lesson and exercise selectors
// are enabled in their own mode alone, so "all" disables both. The two widths lie on either side
// of the 680 threshold.
TEST_F(LoadPages, TheSelectorsFollowTheModeAndRestoreTheirAnchors) {
  load();
  struct Row {
    const char* mode;
    bool lessonEnabled, exerciseEnabled;
  };
  const Row rows[] = {{"all", false, false}, {"lesson", true, false}, {"exercise", false, true}};
  for (const auto& row : rows) {
    for (double width : {360.0, 800.0}) {
      graphs->setDetail(row.mode);
      // The callback below refers to this list, so a new list and new callbacks are made for each
      // drawing, and the list holds the keys of one build.
      std::vector<std::string> restored;
      page_callbacks::Callbacks callbacks;
      callbacks.restoreAnchor = [&restored](const std::string& key, const engine::DisplayObject&) {
        restored.push_back(key);
      };
      const double height = muscle::screen::height(*graphs, width);
      muscle::screen::build(buildContext(width, height), *graphs, callbacks);
      const auto fields = keptOf<ui::controls::text_field::TextField>();
      ASSERT_EQ(fields.size(), 3u) << row.mode;
      EXPECT_TRUE(fields[0]->enabled) << row.mode;
      EXPECT_EQ(fields[1]->enabled, row.lessonEnabled) << row.mode;
      EXPECT_EQ(fields[2]->enabled, row.exerciseEnabled) << row.mode;
      EXPECT_EQ(fields[0]->value, row.mode);
      EXPECT_EQ(restored, (std::vector<std::string>{"detail", "lesson", "exercise"}));
      // Comparing the first field with the third is enough to tell one row from stacked fields.
      const bool oneRow = fields[0]->view->y == fields[2]->view->y;
      EXPECT_EQ(oneRow, width >= 680) << "side by side only when wide";
      // The next pass again expects exactly three fields, so this drawing has to go first.
      clearDrawing();
    }
  }
}

}  // namespace
}  // namespace zem::domains::training::graphs::testing
