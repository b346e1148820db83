/*
 * Checks that parent links, child counts and removed states stay consistent when display objects
 * are inserted, removed or outlive their group, and that a polygon's bounds follow its anchor.
 * Tree tests share a headless runtime and its stage. Objects are held by shared pointers, so a
 * test can keep one after it has left the tree and look at the links it still has.
 */
#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"

namespace {

using engine::Bounds;
using engine::Group;
using engine::Point;
using engine::Polygon;

struct TreeFixture : ::testing::Test {
  engine::headless::HeadlessRuntime headless;
  engine::Runtime& rt = headless.runtime();
  Group& stage = rt.stage().root();
};

class InsertIntoOwnSubtree : public TreeFixture, public ::testing::WithParamInterface<int> {};

// Inserting a group below itself would make its chain of parents a loop.
TEST_P(InsertIntoOwnSubtree, LeavesTheTreeAsItWas) {
  std::vector<std::shared_ptr<Group>> chain{Group::create(&stage)};
  for (int i = 0; i < 3; ++i) chain.push_back(Group::create(chain.back().get()));
  // The chain has four groups, 0 to 3. A parameter of 0 picks group 3, the last itself; 1 picks
  // its parent, group 2; 3 picks group 0, directly on the stage.
  auto& moved = chain[static_cast<std::size_t>(3 - GetParam())];
  chain.back()->insert(moved);
  EXPECT_EQ(chain.front()->parent(), &stage);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    EXPECT_EQ(chain[i]->parent(), chain[i - 1].get());
    EXPECT_EQ(chain[i - 1]->numChildren(), 1u);
  }
  EXPECT_EQ(chain.back()->numChildren(), 0u);
  EXPECT_TRUE(chain.back()->isOnStage());
}

INSTANTIATE_TEST_SUITE_P(LevelsUp, InsertIntoOwnSubtree, ::testing::Values(0, 1, 3));

TEST_F(TreeFixture, ARemovedGroupInsertedAgainIsLiveThroughout) {
  auto group = Group::create(&stage);
  auto inner = Group::create(group.get());
  auto button = engine::Rect::create(inner.get(), 100, 100, 50, 50);
  int touches = 0;
  // Answers true, as the count is at least 1 by then. The listener is added once and must still
  // work after the removal and the new insertion.
  button->addEventListener("touch", [&](const engine::Event&) { return ++touches > 0; });
  group->removeSelf();
  ASSERT_TRUE(button->isRemoved());

  // Removing the group marked everything below it as removed, so inserting it must revive the
  // inner group and the button too, with their links as before.
  stage.insert(group);
  EXPECT_FALSE(inner->isRemoved());
  EXPECT_FALSE(button->isRemoved());
  EXPECT_EQ(inner->parent(), group.get());
  EXPECT_EQ(button->parent(), inner.get());
  EXPECT_TRUE(button->isOnStage());
  rt.touch("began", 1, 100, 100);
  EXPECT_EQ(touches, 1);
  button->removeSelf();
  EXPECT_EQ(inner->numChildren(), 0u);
}

TEST_F(TreeFixture, AChildThatOutlivesItsGroupHasNoParent) {
  std::shared_ptr<engine::Rect> kept;
  {
    auto offStage = Group::create();
    kept = engine::Rect::create(offStage.get(), 10, 10, 20, 20);
  }
  // The group is gone while the test still holds the child; a parent link left in place would
  // point at freed memory.
  ASSERT_EQ(kept->parent(), nullptr);
  kept->removeSelf();
  EXPECT_TRUE(kept->isRemoved());
  // With no parent to add an offset, the local origin maps to the rectangle's own position.
  EXPECT_DOUBLE_EQ(kept->localToContent({0, 0}).x, 10);
}

// A polygon's box is where its anchored vertices lie, whatever the anchor and however lopsided
// the outline.
TEST(PolygonBounds, EncloseTheAnchoredVertices) {
  struct Case {
    const char* shows;
    std::vector<Point> vertices;
    double anchorX, anchorY;
  } cases[] = {
      {"a centred triangle", {{0, -10}, {8, 6}, {-8, 6}}, 0.5, 0.5},
      {"a lopsided outline from its top left", {{0, 0}, {30, 2}, {12, 40}, {-5, 17}}, 0, 0},
      {"a chart corridor from its bottom right", {{0, 0}, {100, -20}, {100, 35}, {0, 10}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    auto polygon = Polygon::create(nullptr, 0, 0, c.vertices);
    polygon->anchorX = c.anchorX;
    polygon->anchorY = c.anchorY;
    // Starts inside out, so the first vertex sets all four sides and the later ones can only widen
    // the box.
    Bounds expected{1e9, 1e9, -1e9, -1e9};
    for (const Point& p : polygon->localVertices())
      expected = {std::min(expected.xMin, p.x), std::min(expected.yMin, p.y), std::max(expected.xMax, p.x),
                  std::max(expected.yMax, p.y)};
    const Bounds box = polygon->localBounds();
    EXPECT_NEAR(box.xMin, expected.xMin, 1e-9);
    EXPECT_NEAR(box.yMin, expected.yMin, 1e-9);
    EXPECT_NEAR(box.xMax, expected.xMax, 1e-9);
    EXPECT_NEAR(box.yMax, expected.yMax, 1e-9);
  }
}

}  // namespace
