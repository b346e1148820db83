// A long thread builds the bubbles near its viewport only, starts at its newest message, is
// drawn where a scroll past the built bubbles rests, and keeps its dumbbells' picture while
// they and the theme stay.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/picture_key.hpp"
#include "src/features/social/hub.hpp"
#include "src/features/social/thread_rows.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "tests/features/feature_fixture.hpp"

namespace {

using namespace zem;
using namespace zem::features::social;
using zem::Json;
namespace scroll_window = zem::ui::core::scroll_window;

TEST(ThreadRows, RowsStackTheirBubblesAndTheWindowPicksThoseItReaches) {
  // A row is its bubble plus a gap of 7, but at least 36 high. The bubble of 20 would give 27, so
  // its row takes 36 and the next one starts at 49 + 36 = 85.
  const auto stack = thread_rows::stack({42, 20, 60, 42});
  ASSERT_EQ(stack.rows.size(), 4u);
  const double tops[] = {0, 49, 85, 152};  // 42 + 7, at least 36, 60 + 7
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(stack.rows[i].top, tops[i]) << i;
  EXPECT_EQ(stack.total, 201);

  // The built range reaches a third of the viewport beyond each edge, here 15. The offset 500 is
  // first held to the last possible one, 201 - 45 = 156, which gives 141 to 216.
  const struct {
    double offset, viewport;
    std::vector<std::size_t> built;
    const char* shows;
  } cases[] = {
      {0, 45, {0, 1}, "at the top, -15 .. 60 reaches into the second"},
      {70, 45, {1, 2}, "in the middle, 55 .. 130 misses the first, ending at 42"},
      {500, 45, {2, 3}, "an offset past the end is clamped: 141 .. 216"},
      {0, 0, {0, 1, 2, 3}, "no viewport: every row"},
  };
  for (const auto& c : cases) {
    scroll_window::Window window;
    window.place(c.offset, c.viewport, stack.total);
    std::vector<std::size_t> built;
    for (std::size_t i = 0; i < stack.rows.size(); ++i) {
      if (ui::core::scroll_window::builds(window.built(), stack.rows[i].top, stack.rows[i].top + stack.rows[i].height))
        built.push_back(i);
    }
    EXPECT_EQ(built, c.built) << c.shows;
  }
}

// A hub holding a finished thread of 60 messages, written straight into its fields so that no
// request is involved. The tests draw it and then read the result back from the display tree.
struct ThreadTest : features::testing::FeatureFixture {
  hub::HubPtr made = std::make_shared<hub::Hub>(context, hub::Options{});
  hub::Hub& h = *made;
  std::shared_ptr<engine::Group> root = engine::Group::create(&engine::runtime().stage().root());
  int redraws = 0;

  ThreadTest() {
    h.invalidate = [this] { ++redraws; };
    Json messages = Json::array();
    for (int i = 1; i <= 60; ++i) {
      // One to three lines at the chat's wrap width.
      const std::string tail = i % 3 == 0 ? std::string(70, 'x') : i % 3 == 1 ? "" : std::string(30, 'y');
      // Odd numbers come from the other person (sender 2) and even ones from the user (sender 1),
      // so both kinds of bubble occur. The "m" and number at the front let built() recognise a
      // message.
      messages.push_back({{"id", i}, {"sender_user_id", 1 + i % 2}, {"body", "m" + std::to_string(i) + " " + tail}});
    }
    h.social = Json{{"current_user", {{"id", 1}}}};
    h.peer = std::make_shared<Json>(Json{{"user_id", 2}, {"display_short", "Anna"}});
    h.chat = Json{{"messages", messages}};
    h.openState = true;
  }
  ~ThreadTest() override {
    // The hub is closed first, while the group it draws into is still on the stage.
    h.destroy();
    root->removeSelf();
  }

  // Draws the hub anew into the same group, as a redraw does. The defaults are the baseline the
  // picture test compares its changes with.
  void draw(const char* palette = "light", double width = 360, double height = 780) {
    h.attach(root.get(), ui::core::responsive::metricsOf(0, 0, width, height),
             ui::design::theme::get(palette, Json::array({20, 133, 94}), -1), {});
  }
  // Visits an object before its children, in their drawing order. Only groups have children, so
  // other objects end the descent.
  static void walk(const engine::DisplayObject& object, const std::function<void(const engine::DisplayObject&)>& visit) {
    visit(object);
    if (const auto* group = dynamic_cast<const engine::Group*>(&object)) {
      for (const auto& child : group->children()) walk(*child, visit);
    }
  }
  // The numbers of the messages whose bubbles are built.
  std::set<int> built() const {
    std::set<int> numbers;
    walk(*root, [&](const engine::DisplayObject& object) {
      const auto* text = dynamic_cast<const engine::Text*>(&object);
      // Reading the number stops at the first character that is no digit, so "m12 yyy" gives 12. A
      // text that starts with "m" but has no number after it would throw, so no other label in the
      // drawing may start that way.
      if (text && text->text().starts_with("m")) numbers.insert(std::stoi(text->text().substr(1)));
    });
    return numbers;
  }
  // Finds the list of the current drawing, or null if there is none. The tests ask again after
  // each draw(), since an older pointer may belong to a list that was replaced.
  std::shared_ptr<ui::core::scroll_container::ScrollContainer> scroller() const {
    for (const auto& component : h.components) {
      if (auto found = std::dynamic_pointer_cast<ui::core::scroll_container::ScrollContainer>(component)) return found;
    }
    return nullptr;
  }
  std::vector<engine::PictureKey> pictureKeys() const {
    std::vector<engine::PictureKey> keys;
    walk(*root, [&](const engine::DisplayObject& object) {
      // The attachment can hold any type. The pointer form of any_cast gives null for a different
      // type instead of throwing, so objects without a key are passed over.
      if (const auto* key = std::any_cast<engine::PictureKey>(&object.attachment)) keys.push_back(*key);
    });
    return keys;
  }
};

TEST_F(ThreadTest, OnlyTheBubblesNearTheNewestAreBuiltAndTheThreadStartsThere) {
  draw();
  const auto shown = built();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(*shown.rbegin(), 60) << "the newest message";
  EXPECT_GT(*shown.begin(), 30) << "nothing of the thread's first half";
  // The built messages must form one unbroken run, because a hole would show as an empty stretch
  // while scrolling.
  for (int number = *shown.begin(); number <= 60; ++number) EXPECT_TRUE(shown.count(number)) << "no gap at " << number;
  auto list = scroller();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->getOffset(), list->topRest - list->bottomRest) << "scrolled to the bottom";
}

TEST_F(ThreadTest, AScrollPastTheBuiltBubblesIsDrawnWhereItRestsAndOtherDrawingsStartAtTheNewest) {
  draw();
  auto list = scroller();
  ASSERT_TRUE(list);
  const double bottom = list->getOffset();
  // A move of 40 stays within the margin built beyond the viewport, so even a long rest needs no
  // new drawing.
  list->setOffset(bottom - 40, false);
  headless.advance(1000);
  EXPECT_EQ(redraws, 0) << "still inside the built bubbles";

  list->setOffset(0, false);
  // The redraw waits until the scroll has rested for settleMs, and it is only a request: the
  // bubbles change with the draw() below.
  headless.advance(ui::core::scroll_window::settleMs + 20);
  EXPECT_EQ(redraws, 1) << "the scroll rested past them";
  draw();
  EXPECT_EQ(scroller()->getOffset(), 0);
  EXPECT_TRUE(built().count(1));
  EXPECT_FALSE(built().count(60));

  // The resting place serves one drawing only. This one starts at the newest message again,
  // although the list had just stood at the top.
  draw();  // any later drawing, a new message's say
  EXPECT_EQ(scroller()->getOffset(), bottom);
  EXPECT_TRUE(built().count(60));
  EXPECT_FALSE(built().count(1));
}

TEST_F(ThreadTest, ADrawingBeforeTheScrollRestsDropsItsRedraw) {
  draw();
  scroller()->setOffset(0, false);
  draw();  // a poll's answer redraws at the bottom first
  // The wait is long enough for the scroll's redraw to have come. It must not, because the list it
  // was meant for has already been replaced.
  headless.advance(1000);
  EXPECT_EQ(redraws, 0);
  EXPECT_TRUE(built().count(60));
}

TEST_F(ThreadTest, TheDumbbellsPictureIsKeptUntilTheirSizeThemeOrPlaceChanges) {
  draw();
  ASSERT_EQ(pictureKeys().size(), 1u);
  const engine::PictureKey first = pictureKeys()[0];
  draw();
  EXPECT_EQ(pictureKeys()[0], first) << "the same thread redrawn";

  // Each row differs from the first drawing in one respect only, so a failure names the part that
  // is missing from the key.
  const struct {
    const char* palette;
    double width, height;
    const char* shows;
  } changes[] = {{"dark", 360, 780, "the dark theme's opacity"},
                 {"light", 400, 780, "a wider view"},
                 {"light", 360, 700, "a shorter view"}};
  for (const auto& change : changes) {
    draw(change.palette, change.width, change.height);
    ASSERT_EQ(pictureKeys().size(), 1u) << change.shows;
    EXPECT_NE(pictureKeys()[0], first) << change.shows;
  }

  draw();
  EXPECT_EQ(pictureKeys()[0], first) << "back as it was";
  scroller()->setOffset(0, false);
  headless.advance(ui::core::scroll_window::settleMs + 20);
  // The same size and theme, but another place in the thread, so other marks fall into view and
  // the picture kept for the bottom cannot be reused.
  draw();
  EXPECT_NE(pictureKeys()[0], first) << "the marks near the thread's top";
}

}  // namespace
