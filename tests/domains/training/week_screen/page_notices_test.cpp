// What the week page says instead of, or above, the week: the load error after a failed load,
// and the sets kept on the device for a week the service has replaced.
#include "domains/training/week/draft_store.hpp"
#include "domains/training/week/screen_route.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/feedback/route_loading.hpp"
#include "tests/domains/training/week_screen/week_screen_fixture.hpp"

namespace zem::domains::training::week {
namespace {

using testing::exercise;
using testing::set;
using testing::weekOf;

// Draws through the route instead of the screen, because the route is what chooses between the
// load error and the week. `route` is built from the base fixture's `week`; its `invalidate` only
// counts redraws, so a test draws again itself.
struct PageNoticesTest : testing::WeekScreenFixture {
  screen_route::WeekRoutePtr route = screen_route::WeekRoute::create(week, {.invalidate = [this] { ++redraws; }});

  PageNoticesTest() {
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"training", "common"}, .locale = "en"});
  }
  // The viewport goes both into the height and into the context, as a failed load is sized to fill
  // it.
  void drawRoute(double viewport) {
    clear();
    auto context = buildContext(360, route->height(360, viewport));
    context.viewportHeight = viewport;
    route->build(context);
  }
  // Parents come before children and siblings stay in order, which the test of the earlier sets
  // needs to compare positions.
  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    std::function<void(engine::DisplayObject*)> walk = [&](engine::DisplayObject* object) {
      if (auto* text = dynamic_cast<engine::Text*>(object)) found.push_back(text->text());
      if (auto* group = dynamic_cast<engine::Group*>(object))
        for (const auto& child : group->children()) walk(child.get());
    };
    walk(root.get());
    return found;
  }
  bool shows(const std::string& text) const {
    for (const auto& shown : texts())
      if (shown.find(text) != std::string::npos) return true;
    return false;
  }
};

// At launch the shell draws the route its `prepare` loaded even when that load failed: the page
// must then say so, also when it still holds the week of the person before (a sign-out, another
// athlete).
TEST_F(PageNoticesTest, AFailedLoadFillsTheViewportWithTheLoadErrorUntilALoadSucceeds) {
  const Json good = testing::bootstrap(weekOf({{exercise("bench_press", 8, {set(), set()})}}));
  struct Row {
    const char* shows;
    bool weekBefore;
  };
  for (const auto& row : {Row{"nothing loaded before", false}, Row{"the week of the person before", true}}) {
    SCOPED_TRACE(row.shows);
    if (row.weekBefore) {
      load(good);
      // The week is loaded and then destroyed, so the failure that follows is not a reload of the
      // week on screen, which would keep the page.
      week->destroy();
    }
    // The status is 200 and the body is HTML, so the failure can be told only from the body that
    // is not JSON.
    http.reply("POST", "/diary_bootstrap.php", {200, "<!DOCTYPE html><html><body>Maintenance</body></html>"});
    week->prepare(collect());
    headless.flush();
    EXPECT_DOUBLE_EQ(route->height(360, 480), 480);
    EXPECT_DOUBLE_EQ(route->footerHeight(360), 0);
    drawRoute(480);
    auto placeholders = addedOf<ui::feedback::route_loading::RouteLoading>();
    ASSERT_EQ(placeholders.size(), 1u);
    ASSERT_TRUE(placeholders[0]->text);
    EXPECT_EQ(placeholders[0]->text->text(), mobileT("common.load_error"));
    // The loading placeholder is reused for the error, without its spinner, as nothing is pending
    // any more.
    EXPECT_EQ(placeholders[0]->spinner, 0u);
    EXPECT_FALSE(find("week.header"));
    EXPECT_FALSE(shows("DOCTYPE"));

    // The same route must recover: a good reply takes the placeholder away again.
    load(good);
    drawRoute(480);
    EXPECT_TRUE(addedOf<ui::feedback::route_loading::RouteLoading>().empty());
    EXPECT_TRUE(find("week.header"));
  }
}

// A reload of the week on screen that fails leaves the page as it was, the failure on the footer.
TEST_F(PageNoticesTest, AFailedReloadOfTheWeekOnScreenKeepsThePage) {
  load(testing::bootstrap(weekOf({{exercise("bench_press", 8, {set(), set()})}})));
  http.reply("POST", "/diary_bootstrap.php", {200, "<!DOCTYPE html><html><body>Maintenance</body></html>"});
  week->prepare(collect());
  headless.flush();
  // The footer keeps its height here, unlike after a first load that failed, because it has to
  // show the error.
  EXPECT_GT(route->footerHeight(360), 0);
  drawRoute(480);
  EXPECT_TRUE(addedOf<ui::feedback::route_loading::RouteLoading>().empty());
  EXPECT_TRUE(find("week.header"));
  EXPECT_EQ(screen::syncText(*week), mobileT("common.load_error"));
  EXPECT_FALSE(shows("DOCTYPE"));
}

TEST_F(PageNoticesTest, SetsKeptForAnEarlierWeekStandAboveTheHeaderUntilDismissed) {
  Json entries = {
      {"1:1:2", {{"base", ""}, {"mutation", "m2"}, {"value", {{"rep", 6}, {"weight", 62.5}}},
                 {"exercise", {{"name", "squat"}, {"capt", "Back squat"}}}}},
      {"1:1:1", {{"base", ""}, {"mutation", "m1"}, {"value", {{"rep", 8}, {"weight", 60}}},
                 {"exercise", {{"name", "squat"}, {"capt", "Back squat"}}}}},
  };
  // Kept in the store before the load, under a week other than the loaded one; the load then hands
  // both sets to `earlierSets`.
  ASSERT_TRUE(draft_store::create().keep(
      {{"scope", "7"}, {"auth_user_id", "7"}, {"week_key", "2026-W51"}, {"dirty", entries}}));
  const Json bootstrap = testing::bootstrap(weekOf({{exercise("bench_press", 8, {set(), set()})}}));
  load(bootstrap);
  ASSERT_EQ(week->earlierSets.size(), 2u);
  const double space = screen::earlierSetsSpace(*week, 360);
  ASSERT_GT(space, 0);
  // The space is the notice's height and the gap of 6 under it, which moves the header down.
  EXPECT_DOUBLE_EQ(space, screen::earlierSetsHeight(*week, 360) + 6);

  drawRoute(600);
  auto* notice = static_cast<engine::RoundedRect*>(find("week.earlier_sets"));
  auto* header = static_cast<engine::RoundedRect*>(find("week.header"));
  ASSERT_TRUE(notice && header);
  EXPECT_DOUBLE_EQ(notice->y - notice->height / 2, screen::pageTop);
  EXPECT_DOUBLE_EQ(header->y - header->height / 2, notice->y + notice->height / 2 + 6);
  EXPECT_TRUE(shows(mobileT("common.training_week_earlier_unsent")));
  // In the order the sets stood in their week.
  auto shown = texts();
  auto first = std::find(shown.begin(), shown.end(), "• Back squat: 8@60");
  auto second = std::find(shown.begin(), shown.end(), "• Back squat: 6@62.5");
  ASSERT_NE(first, shown.end());
  ASSERT_NE(second, shown.end());
  EXPECT_LT(first, second);
  const double withNotice = route->height(360, 600);

  press(button(mobileT("prototype.ok")));
  EXPECT_TRUE(week->earlierSets.empty());
  // Dismissing takes exactly that space off the page.
  EXPECT_DOUBLE_EQ(route->height(360, 600), withNotice - space);
  drawRoute(600);
  EXPECT_FALSE(find("week.earlier_sets"));
  header = static_cast<engine::RoundedRect*>(find("week.header"));
  ASSERT_TRUE(header);
  EXPECT_DOUBLE_EQ(header->y - header->height / 2, screen::pageTop);
  // Loading the same reply again shows that the dismissal also cleared the kept sets, not just the
  // notice on screen.
  load(bootstrap);
  EXPECT_TRUE(week->earlierSets.empty());
}

}  // namespace
}  // namespace zem::domains::training::week
