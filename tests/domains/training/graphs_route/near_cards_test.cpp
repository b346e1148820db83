// The route builds the 1RM page's chart cards near the viewport only: which cards stand at an
// offset, and that a scroll past them redraws once it has rested, while one inside them does not.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display.hpp"
#include "tests/domains/training/graphs_route/graphs_route_fixture.hpp"

namespace zem::domains::training::graphs::testing {
namespace {

// With the five columns set in the fixture, thirty cards make six full rows.
constexpr int exerciseCount = 30;
constexpr double width = 780, viewport = 360;

std::string subtitle(int i) { return "[ex" + std::to_string(i) + "]"; }

// One workout of thirty exercises, each with a short history.
Json manyExercises() {
  Json lesson = Json::object(), progress = Json::object();
  for (int i = 0; i < exerciseCount; ++i) {
    lesson["ex" + std::to_string(i)] = 3;
    progress["ex" + std::to_string(i)] = sessions({50, 52, 51});
  }
  return {{"PLANS_EXERCISES", {{{"lessons", {lesson}}}}}, {"CURRENT_PLAN", 0}, {"progress", progress}};
}

struct NearCards : DrawnPageFixture {
  // The kind is selected silently because the tests compare redraws with 0 and 1 outright; a
  // redraw from the setup would shift those counts.
  NearCards() {
    load(userReply(manyExercises()));
    route->selectKind("one_rm", true);
    graphs->setOneRmCols("5");
  }
  // Runs before the base fixture is destroyed, so the drawing goes while the route and the charts
  // it was built from still exist.
  ~NearCards() override { clearDrawing(); }

  // Draws the page as the shell does, at the route's offset; answers which cards were built.
  std::vector<bool> draw() {
    clearDrawing();
    route->build(buildContext(width, route->height(width), viewport));
    std::vector<bool> built;
    for (int i = 0; i < exerciseCount; ++i) built.push_back(shows(*content, subtitle(i)));
    return built;
  }
  // Searches the display tree depth first for a text equal to the wanted one, so "[ex1]" is not
  // found in the card of "[ex10]".
  static bool shows(const engine::DisplayObject& object, const std::string& wanted) {
    if (auto text = dynamic_cast<const engine::Text*>(&object); text && text->text() == wanted) return true;
    auto group = dynamic_cast<const engine::Group*>(&object);
    return group && std::any_of(group->children().begin(), group->children().end(),
                                [&](const auto& child) { return shows(*child, wanted); });
  }
  void scrollTo(double offset) { route->scrollOptions().onScroll(offset); }
};

TEST_F(NearCards, AtTheTopOnlyTheFirstRowsAreBuilt) {
  const auto built = draw();
  EXPECT_TRUE(built.front()) << "the first card stands in the viewport";
  EXPECT_FALSE(built.back()) << "the last row lies far below";
  const auto count = std::count(built.begin(), built.end(), true);
  EXPECT_GT(count, 0);
  EXPECT_EQ(count % 5, 0) << "whole rows of five";
  EXPECT_LT(count, exerciseCount);
  // A built card after one left out would mean a gap, so the built cards form a single block from
  // the first card down.
  for (std::size_t i = 1; i < built.size(); ++i)
    EXPECT_FALSE(built[i] && !built[i - 1]) << "one run from the top: card " << i;
}

// The built range reaches beyond the viewport: an offset of 60 stays inside it and never asks for
// a redraw. A scroll beyond it starts a wait of settleMs, and one redraw follows when that has
// passed.
TEST_F(NearCards, AScrollPastTheBuiltCardsRedrawsThemOnceItRests) {
  draw();
  scrollTo(60);
  headless.advance(1000);
  EXPECT_EQ(redraws, 0) << "still inside what was built";

  scrollTo(100000);
  EXPECT_EQ(redraws, 0) << "never under a moving finger";
  headless.advance(ui::core::scroll_window::settleMs);
  EXPECT_EQ(redraws, 1);

  const auto built = draw();
  EXPECT_DOUBLE_EQ(route->scrollOffset, route->height(width) - viewport) << "the offset is clamped into the page";
  EXPECT_TRUE(built.back()) << "the last row now";
  EXPECT_FALSE(built.front()) << "the first row is left out";
}

// Nothing has been built when the first scroll arrives, so the offset is just stored and the first
// drawing uses it. At the end, reset has to cancel the waiting redraw, or it would fire within the
// 1000 ms.
TEST_F(NearCards, ANewKindStartsAtTheTopAndAResetDropsAPendingRedraw) {
  scrollTo(100000);
  EXPECT_TRUE(draw().back()) << "an offset kept before the first drawing";
  route->selectKind("wave", true);
  route->selectKind("one_rm", true);
  EXPECT_TRUE(draw().front()) << "another kind starts at the top";

  scrollTo(100000);
  route->reset();
  headless.advance(1000);
  EXPECT_EQ(redraws, 0) << "the reset route asks for nothing";
}

}  // namespace
}  // namespace zem::domains::training::graphs::testing
