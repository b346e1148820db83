// The week route builds the exercise cards near the viewport only, and builds again once a
// scroll has left them and rested.
#include <map>

#include "domains/training/week/screen_route.hpp"
#include "tests/domains/training/week_screen/week_screen_fixture.hpp"

namespace zem::domains::training::week {
namespace {

using testing::exercise;
using testing::set;
using testing::weekOf;

struct CardWindowTest : testing::WeekScreenFixture {
  screen_route::WeekRoutePtr route = screen_route::WeekRoute::create(week, {.invalidate = [this] { ++redraws; }});
  static constexpr double viewport = 480;

  CardWindowTest() {
    std::vector<Json> exercises;
    for (int i = 0; i < 12; ++i) exercises.push_back(exercise("bench_press", 8, {set(), set(), set(), set(), set()}));
    load(testing::bootstrap(weekOf({exercises})));
  }
  // Without a viewport height the route knows of none: it builds every card.
  void drawRoute(double viewportHeight = viewport) {
    clear();
    auto context = buildContext(360, route->height(360, viewport));
    context.viewportHeight = viewportHeight;
    route->build(context);
  }
  // The number of every card built, with its place.
  std::map<int, double> builtCards() {
    std::map<int, double> built;
    for (int card = 1; card <= 12; ++card)
      if (auto* found = find("week.card." + std::to_string(card))) built[card] = found->y;
    return built;
  }
  // Each built card stands where it stands when all are built.
  void expectInPlace(const std::map<int, double>& built, const std::map<int, double>& whole) {
    for (const auto& [card, y] : built) EXPECT_DOUBLE_EQ(y, whole.at(card)) << "card " << card;
  }
};

TEST_F(CardWindowTest, CardsFarFromTheViewportAreBuiltOnceAScrollHasRestedNearThem) {
  drawRoute(0);
  const auto whole = builtCards();
  ASSERT_EQ(whole.size(), 12u);

  drawRoute();
  const auto first = builtCards();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.begin()->first, 1);
  EXPECT_LT(first.rbegin()->first, 12) << "the last cards lie far below the viewport";
  expectInPlace(first, whole);

  auto scroll = route->scrollOptions();
  ASSERT_TRUE(scroll.onScroll);
  const int before = redraws;
  scroll.onScroll(40);
  headless.advance(500);
  EXPECT_EQ(redraws, before) << "the viewport stays inside what was built";

  const double end = route->height(360, viewport) - viewport;
  scroll.onScroll(end);
  headless.advance(149);
  EXPECT_EQ(redraws, before);
  headless.advance(1);
  EXPECT_EQ(redraws, before + 1) << "once the scroll has rested";
  drawRoute();
  const auto last = builtCards();
  ASSERT_FALSE(last.empty());
  EXPECT_GT(last.begin()->first, 1) << "the first cards lie far above the viewport";
  EXPECT_EQ(last.rbegin()->first, 12);
  expectInPlace(last, whole);

  scroll.onScroll(0);
  route->reset();
  headless.advance(1000);
  EXPECT_EQ(redraws, before + 1) << "a reset drops the pending redraw";
}

}  // namespace
}  // namespace zem::domains::training::week
