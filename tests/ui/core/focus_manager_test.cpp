#include "src/ui/core/focus_manager.hpp"

#include "engine/error.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace focus_manager = zem::ui::core::focus_manager;

// A popup body at the top of the stage whose touch handler marks touches inside, and a control
// below it that consumes its touches.
struct FocusManagerTest : zem::ui::testing::UiFixture {
  FocusManagerTest() {
    popup->addEventListener("touch", [this](const engine::Event&) {
      focus_manager::markInside(&owner);
      return true;
    });
    control->addEventListener("touch", [](const engine::Event&) { return true; });
  }
  void open() {
    focus_manager::activate(&owner, [this] { ++closes; });
  }
  int owner = 0, otherOwner = 0;
  int closes = 0;
  std::shared_ptr<engine::Rect> popup = engine::Rect::create(&stage, 180, 100, 200, 100);
  std::shared_ptr<engine::Rect> control = engine::Rect::create(&stage, 180, 600, 200, 100);
};

TEST_F(FocusManagerTest, TheOpeningTouchKeepsThePopupAndAnOutsideTouchClosesIt1msLater) {
  rt.touch("began", 1, 180, 600);
  open();
  rt.touch("ended", 1, 180, 600);
  headless.advance(5);
  EXPECT_EQ(closes, 0);

  // The control consumes this touch; the popup still sees it end outside.
  headless.tap(180, 600);
  EXPECT_EQ(closes, 0);
  headless.advance(1);
  EXPECT_EQ(closes, 1);
  headless.tap(180, 600);
  headless.advance(5);
  EXPECT_EQ(closes, 1);
}

TEST_F(FocusManagerTest, ATouchInsideKeepsItOnceAndTheNextOutsideTouchCloses) {
  open();
  headless.advance(5);
  headless.tap(180, 100);
  headless.advance(5);
  EXPECT_EQ(closes, 0);
  headless.tap(180, 600);
  headless.advance(5);
  EXPECT_EQ(closes, 1);
}

TEST_F(FocusManagerTest, SeveralTouchesEndingTogetherGiveOneCheck) {
  open();
  headless.advance(5);
  headless.tap(180, 600);
  headless.tap(180, 100);
  headless.advance(5);
  EXPECT_EQ(closes, 0);
}

TEST_F(FocusManagerTest, AnotherOwnerClosesTheFirstAtOnceTheSameOwnerReplacesSilently) {
  open();
  int replacedCloses = 0, otherCloses = 0;
  focus_manager::activate(&owner, [&] { ++replacedCloses; });
  EXPECT_EQ(closes, 0);
  focus_manager::activate(&otherOwner, [&] { ++otherCloses; });
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(replacedCloses, 1);
  focus_manager::close(&owner);
  EXPECT_EQ(otherCloses, 0);
  focus_manager::close();
  EXPECT_EQ(otherCloses, 1);
  focus_manager::close();
  EXPECT_EQ(otherCloses, 1);
}

TEST_F(FocusManagerTest, ReleaseForgetsWithoutClosing) {
  open();
  focus_manager::release(&otherOwner);
  focus_manager::release(&owner);
  headless.tap(180, 600);
  headless.advance(5);
  focus_manager::close();
  EXPECT_EQ(closes, 0);
}

// The opening touch still ends inside the popup handed on; the next outside touch closes it with
// the new close, and only the owner's popup can be handed on.
TEST_F(FocusManagerTest, AHandedOnPopupKeepsTheTouchStateAndClosesWithItsNewClose) {
  int newCloses = 0;
  rt.touch("began", 1, 180, 600);
  open();
  EXPECT_FALSE(focus_manager::handOver(&otherOwner, &owner, [] {}));
  EXPECT_TRUE(focus_manager::handOver(&owner, &otherOwner, [&] { ++newCloses; }));
  rt.touch("ended", 1, 180, 600);
  headless.advance(5);
  EXPECT_EQ(newCloses, 0);
  focus_manager::markInside(&owner);  // the former owner's touches count no more
  headless.tap(180, 600);
  headless.advance(2);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(newCloses, 1);
  EXPECT_FALSE(focus_manager::handOver(&otherOwner, &owner, [] {}));
}

TEST_F(FocusManagerTest, CloseIsGuardedAndFindsNoPopupWhenItCallsBack) {
  int reentered = 0;
  focus_manager::activate(&owner, [&] {
    ++reentered;
    focus_manager::release(&owner);
    focus_manager::close();
    throw std::runtime_error("broken popup");
  });
  EXPECT_NO_THROW(focus_manager::close(&owner));
  EXPECT_EQ(reentered, 1);
  EXPECT_THROW(focus_manager::activate(&owner, nullptr), zem::Error);
}

}  // namespace
