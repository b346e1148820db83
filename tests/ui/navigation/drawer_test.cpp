/*
 * Drives a drawer through taps, drags and a virtual clock and checks what it shows and which
 * callbacks it fires. A typical test builds options, places the drawer on the stage, sends input
 * and then advances the clock, because the open flag changes at once while the slide, the fades,
 * the header's return and the item choice come later. Callbacks write into vectors of the fixture,
 * so a test can see both that a choice came and that none did.
 */
#include "src/ui/navigation/drawer.hpp"

#include <cmath>
#include <limits>

#include "engine/error.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace drawer = zem::ui::navigation::drawer;
using zem::ui::navigation::Drawer;

// byOwnPress tells which callback ran: false from the shared onSelect, true from an item's own
// onPress.
struct Selection {
  std::string id;
  std::size_t index;
  bool byOwnPress;
};

// A drawer at the safe area's left edge and vertical centre, as the shell places it.
struct DrawerTest : zem::ui::testing::UiFixture {
  std::vector<Selection> selections;
  std::vector<bool> switchChanges;

  drawer::Item item(std::string id) {
    drawer::Item item;
    item.id = id;
    item.text = id;
    return item;
  }

  // The callback captures the fixture, so a choice delivered after the drawer is gone still has a
  // place to be recorded.
  drawer::Options options(std::vector<drawer::Item> items) {
    return {.theme = theme,
            .items = std::move(items),
            .onSelect = [this](const drawer::Item& item, std::size_t index, Drawer&) {
              selections.push_back({item.id, index, false});
            }};
  }

  // 390 is the vertical centre here, and row and toggle positions are relative to it; a test
  // therefore adds 390 to turn them into touch points.
  std::shared_ptr<Drawer> place(const drawer::Options& options) {
    auto created = drawer::create(options);
    stage.insert(created->view);
    created->view->y = 390;
    return created;
  }

  // Content point of a row's text area.
  static engine::Point rowPoint(const Drawer& d, std::size_t index) { return {30, 390 + d.rows[index].y}; }
  static engine::Point togglePoint(const Drawer& d) { return {d.toggleArea->x, 390 + d.toggleArea->y}; }
};

TEST_F(DrawerTest, ThemeIsRequired) { EXPECT_THROW(drawer::create({}), zem::Error); }

// A text of 20 characters is 140 wide, and 74 more gives 214; with a switch the extra is 118,
// giving 258. At 86 characters the sum would be 602 + 74, but the width stops at 344. Short texts
// fall back to minWidth.
TEST_F(DrawerTest, PanelWidthFollowsTheWidestTextAndTheSafeArea) {
  struct Case {
    std::size_t chars;
    bool withSwitch;
    double minWidth, expected;
  };
  // Bold 14 on the headless rule: 7 units a character.
  for (const auto& c : {Case{4, false, 150, 150}, Case{20, false, 150, 140 + 74 > 150 ? 214 : 150},
                        Case{20, true, 150, 140 + 118}, Case{86, false, 150, 344}, Case{2, false, 200, 200}}) {
    auto entry = item("a");
    entry.text = std::string(c.chars, 'W');
    if (c.withSwitch) entry.switchControl = zem::navigation::drawer_model::DrawerSwitch{};
    auto o = options({entry});
    o.minWidth = c.minWidth;
    EXPECT_DOUBLE_EQ(drawer::create(o)->width, c.expected) << c.chars;
  }
}

TEST_F(DrawerTest, ClosedShowsOnlyTheRailWhoseWidthIsHeldWithinFiveToTen) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A missing or NaN width falls back to 8; 2 is raised to 5 and 20 is lowered to 10.
  for (auto [given, rail] : {std::pair<std::optional<double>, double>{std::nullopt, 8}, {nan, 8}, {2, 5}, {20, 10}, {6, 6}}) {
    auto o = options({item("a")});
    o.railWidth = given;
    auto d = drawer::create(o);
    // The open panel stands at x 0, so at -width + rail just its last rail units reach into view.
    EXPECT_DOUBLE_EQ(d->panel->x, -d->width + rail);
  }
}

TEST_F(DrawerTest, OpensFromTheMenuAndClosesFromTheDimOnTheVirtualClock) {
  auto d = place(options({item("a"), item("b")}));
  EXPECT_FALSE(d->open);
  EXPECT_TRUE(d->header->isVisible);
  EXPECT_DOUBLE_EQ(d->dim->alpha, 0);
  EXPECT_DOUBLE_EQ(d->rows[0].faded[0]->alpha, 0);

  auto toggle = togglePoint(*d);
  headless.tap(toggle.x, toggle.y);
  EXPECT_TRUE(d->open);
  EXPECT_FALSE(d->header->isVisible);
  // Part-way, the panel must lie strictly between its closed place and 0; by 550 in all the slide
  // and the fades have ended.
  headless.advance(250);
  EXPECT_GT(d->panel->x, -d->width + 8);
  EXPECT_LT(d->panel->x, 0);
  headless.advance(300);
  EXPECT_DOUBLE_EQ(d->panel->x, 0);
  EXPECT_DOUBLE_EQ(d->dim->alpha, 1);
  EXPECT_DOUBLE_EQ(d->rows[1].faded[0]->alpha, 1);

  // A tap on the dim beside the panel closes; the header comes back only after the slide.
  headless.tap(d->width + 40, 390);
  EXPECT_FALSE(d->open);
  // The rows' fade-out ends within 140, well before the slide. The header is still hidden at 430
  // and back by 530, so its return falls between the two.
  headless.advance(140);
  EXPECT_DOUBLE_EQ(d->rows[0].faded[0]->alpha, 0);
  headless.advance(290);
  EXPECT_FALSE(d->header->isVisible);
  headless.advance(100);
  EXPECT_TRUE(d->header->isVisible);
  EXPECT_DOUBLE_EQ(d->panel->x, -d->width + 8);
  EXPECT_DOUBLE_EQ(d->dim->alpha, 0);
}

TEST_F(DrawerTest, ReopeningBeforeTheHeaderReturnsKeepsItHidden) {
  auto d = place(options({item("a")}));
  d->setOpen(true);
  headless.advance(600);
  d->setOpen(false);
  // At 300 the header's return is still pending. The last 600 runs past the time when it was due,
  // so a timer left over from the close would show the header over the open drawer.
  headless.advance(300);
  d->setOpen(true);
  headless.advance(600);
  EXPECT_FALSE(d->header->isVisible);
  EXPECT_TRUE(d->open);
}

TEST_F(DrawerTest, BuiltOpenItStandsOpenAtOnceAndItsRowsTakeTaps) {
  auto d = place([&] {
    auto o = options({item("a"), item("b")});
    o.open = true;
    return o;
  }());
  // The clock has not moved since creation, so these values are set directly and not reached by
  // animation.
  EXPECT_TRUE(d->open);
  EXPECT_FALSE(d->header->isVisible);
  EXPECT_DOUBLE_EQ(d->panel->x, 0);
  EXPECT_DOUBLE_EQ(d->dim->alpha, 1);
  EXPECT_DOUBLE_EQ(d->rows[1].faded[0]->alpha, 1);

  auto row = rowPoint(*d, 1);
  headless.tap(row.x, row.y);
  EXPECT_FALSE(d->open);
  headless.advance(600);
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].id, "b");
  EXPECT_TRUE(d->header->isVisible);
}

TEST_F(DrawerTest, SwipesOnThePanelOpenAndCloseBeyond35Units) {
  auto d = place(options({item("a")}));
  struct Case {
    bool startOpen;
    double distance;
    bool endsOpen;
  };
  // The distance counts in the direction that changes the state: 30 is too short either way, 36 is
  // enough, and 60 to the right leaves an open drawer open.
  for (const auto& c : {Case{false, 30, false}, Case{false, 36, true}, Case{true, -30, true}, Case{true, -36, false},
                        Case{true, 60, true}}) {
    // Sets the start state whatever the last case left, then lets the slide finish so the finger
    // lands on a panel at rest.
    d->setOpen(c.startOpen);
    headless.advance(600);
    const double startX = c.startOpen ? 60 : 4;  // a closed drawer is touched on its rail
    headless.drag(startX, 700, startX + c.distance, 700);
    EXPECT_EQ(d->open, c.endsOpen) << c.startOpen << " " << c.distance;
  }
}

TEST_F(DrawerTest, ATappedItemIsChosenAfterTheSlideAndItsOwnPressWins) {
  auto own = item("own");
  own.onPress = [this](const drawer::Item& i, std::size_t index, Drawer&) { selections.push_back({i.id, index, true}); };
  auto d = place(options({item("plain"), own}));

  auto closedRow = rowPoint(*d, 0);
  headless.tap(closedRow.x, closedRow.y);  // only the rail is under the finger
  headless.advance(600);
  EXPECT_TRUE(selections.empty());
  EXPECT_FALSE(d->open);

  for (std::size_t index : {0u, 1u}) {
    d->setOpen(true);
    headless.advance(600);
    auto row = rowPoint(*d, index);
    headless.tap(row.x, row.y);
    EXPECT_FALSE(d->open);
    headless.advance(499);
    // Each earlier round added one entry, so the count equals index until this round's choice
    // arrives, exactly 500 after the tap.
    EXPECT_EQ(selections.size(), index);
    headless.advance(1);
    ASSERT_EQ(selections.size(), index + 1);
  }
  EXPECT_EQ(selections[0].id, "plain");
  EXPECT_EQ(selections[0].index, 0u);
  EXPECT_FALSE(selections[0].byOwnPress);
  EXPECT_EQ(selections[1].id, "own");
  EXPECT_EQ(selections[1].index, 1u);
  EXPECT_TRUE(selections[1].byOwnPress);
}

TEST_F(DrawerTest, TheDelayedChoiceDiesWithItsOwner) {
  struct Case {
    const char* name;
    std::function<bool()> alive;
    bool chosen;
  };
  // Without an alive function the choice depends on the drawer, so destroying it cancels the
  // choice. With one, its answer decides: true lets the choice through even though the drawer is
  // destroyed and the handle here released.
  bool ownerLives = true;
  for (const auto& c : {Case{"the drawer itself", nullptr, false},
                        Case{"an owner still alive", [&] { return ownerLives; }, true},
                        Case{"an owner gone", [] { return false; }, false}}) {
    SCOPED_TRACE(c.name);
    selections.clear();
    auto o = options({item("a")});
    o.alive = c.alive;
    auto d = place(o);
    d->setOpen(true);
    headless.advance(600);
    auto row = rowPoint(*d, 0);
    headless.tap(row.x, row.y);
    d->destroy();  // a redraw between the tap and the choice
    d.reset();
    headless.advance(600);
    EXPECT_EQ(selections.size(), c.chosen ? 1u : 0u);
  }
}

TEST_F(DrawerTest, BadgesShowPositiveCountsCappedAt99Plus) {
  struct Case {
    std::optional<double> badge;
    const char* shown;
  };
  // 150 is shortened to 99+, while 99 itself is still written out. Zero, negative and missing
  // counts create no badge object at all.
  for (const auto& c : {Case{150, "99+"}, Case{99, "99"}, Case{3, "3"}, Case{0, nullptr}, Case{-2, nullptr},
                        Case{std::nullopt, nullptr}}) {
    auto entry = item("a");
    entry.badge = c.badge;
    auto d = drawer::create(options({entry}));
    if (!c.shown) {
      EXPECT_FALSE(d->rows[0].badge);
      continue;
    }
    ASSERT_TRUE(d->rows[0].badge);
    // Child 1 is the count text; the cast is asserted because a change in the badge's build order
    // would otherwise end in a null dereference.
    auto text = std::dynamic_pointer_cast<engine::Text>(d->rows[0].badge->child(1));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), c.shown);
    EXPECT_DOUBLE_EQ(d->rows[0].badge->x, 34);
    EXPECT_DOUBLE_EQ(d->rows[0].badge->y, d->rows[0].y - 11);
  }
}

TEST_F(DrawerTest, TappingAnItemsSwitchTogglesItWithoutChoosingTheItem) {
  auto entry = item("hub");
  entry.switchControl = zem::navigation::drawer_model::DrawerSwitch{
      .value = true, .onChange = [this](bool value) { switchChanges.push_back(value); }};
  auto d = place(options({entry}));
  ASSERT_TRUE(d->rows[0].switchControl);
  EXPECT_TRUE(d->rows[0].switchControl->value);
  // The row's touch area is 82 narrower than the panel, which leaves room for the switch at width
  // - 41 and the block around it.
  EXPECT_DOUBLE_EQ(d->rows[0].touchArea->width, d->width - 82);
  d->setOpen(true);
  headless.advance(600);

  const double y = 390 + d->rows[0].y;
  headless.tap(d->width - 41, y);  // on the switch
  headless.tap(d->width - 70, y);  // on the block beside it
  // Runs past the 500 delay, so a choice started by either tap would have been recorded.
  headless.advance(600);
  EXPECT_EQ(switchChanges, std::vector<bool>{false});
  EXPECT_TRUE(selections.empty());
  EXPECT_TRUE(d->open);
}

TEST_F(DrawerTest, ASwipeFromTheRailOpensOnASwitchRowToo) {
  auto entry = item("hub");
  entry.switchControl = zem::navigation::drawer_model::DrawerSwitch{
      .value = true, .onChange = [this](bool value) { switchChanges.push_back(value); }};
  auto d = place(options({entry, item("b")}));
  // Closed, the panel stands at -width + 8, so a finger at x 4 touches panel x width - 4, the
  // switch end of the row.
  const double y = 390 + d->rows[0].y;
  headless.tap(4, y);
  headless.advance(600);
  EXPECT_FALSE(d->open);
  EXPECT_TRUE(switchChanges.empty());

  // 40 units, past the 35 that a swipe needs.
  headless.drag(4, y, 44, y);
  EXPECT_TRUE(d->open);
  headless.advance(600);
  headless.drag(d->width - 76, y, d->width - 100, y);  // open, the block beside the switch keeps the touch
  EXPECT_TRUE(d->open);
  EXPECT_TRUE(switchChanges.empty());
  EXPECT_TRUE(selections.empty());
}

TEST_F(DrawerTest, TheHeaderHoldsTheAvatarInTheCornerAndTheMenuButtonBesideIt) {
  auto o = options({item("a")});
  // A height of 48 caps the avatar at 48, so its centre lies 24 below the top edge at -390, and 24
  // plus a margin of 2 from the left.
  o.navigationHeight = 48;
  auto d = drawer::create(o);
  ASSERT_TRUE(d->avatar);
  EXPECT_DOUBLE_EQ(d->avatar->view->x, 2 + 24);
  EXPECT_DOUBLE_EQ(d->avatar->view->y, -390 + 24);
  EXPECT_DOUBLE_EQ(d->menuButton->view->x, 78);
  EXPECT_DOUBLE_EQ(d->menuButton->view->y, -390 + 24);
  EXPECT_DOUBLE_EQ(d->toggleArea->radius, 24);

  o.hideAvatar = true;
  EXPECT_FALSE(drawer::create(o)->avatar);
}

TEST_F(DrawerTest, DestroyStopsTheHeaderTimerAndAnimations) {
  auto d = place(options({item("a")}));
  d->setOpen(true);
  headless.advance(100);
  d->setOpen(false);
  d->destroy();
  // The close has started animations and a header timer. The count shows that the animations are
  // gone; the header still hidden after 600 shows that the timer is too. The drawer object keeps
  // its header, while its view is released.
  EXPECT_EQ(rt.transitions().count(), 0u);
  headless.advance(600);
  EXPECT_FALSE(d->header->isVisible);
  EXPECT_FALSE(d->view);
}

}  // namespace
