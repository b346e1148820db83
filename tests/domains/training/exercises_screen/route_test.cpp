// The exercise list's drawing rules and the route's flows on the virtual clock: the header's rows,
// the reps sliders' scale, the plan rows, the delayed close that a redraw does not lose, the back
// key that cancels it, and card actions while a dialog is open.
#include <gtest/gtest.h>

#include "domains/training/exercises/screen.hpp"
#include "domains/training/exercises/screen_route.hpp"
#include "tests/domains/training/exercises/exercises_fixture.hpp"
#include "tests/domains/training/week_screen/week_screen_fixture.hpp"

namespace zem::domains::training::exercises {
namespace {

using testing::listReply;
using testing::reply;

// Replies are scripted for this one address; the form's action field tells the requests apart.
constexpr const char* path = "/training_exercises_api.php";

struct ExercisesScreenTest : week::testing::WeekScreenFixture {};

// Short labels fit one row of 60 at width 360. The longer labels at width 240 need a second row,
// which adds 31.
TEST_F(ExercisesScreenTest, TheHeaderTakesTwoRowsWhenTheButtonsDoNotFitInOne) {
  screen::HeaderOptions labels;
  labels.groupLabel = "Groups";
  labels.muscleLabel = "Muscles";
  labels.otherLabel = "Other";
  EXPECT_EQ(screen::headerHeight(labels, 360), 60);
  labels.groupLabel = "Muscle groups of the body (3)";
  labels.muscleLabel = "Individual muscles (12)";
  EXPECT_EQ(screen::headerHeight(labels, 240), 91);
}

// One to forty is 39 steps. With the track starting at 100 and 100 wide, x = 150 gives 0.5 * 39 =
// 19.5, rounded up to 20, so the value is 21. The last two cases sit on either side of a rounding
// edge: 101.28 gives 0.499 steps and stays at 1, 101.29 gives 0.503 and becomes 2. Positions
// outside the track clamp to 1 or 40.
TEST(ExercisesRepsSliderTest, TheRepsSlidersMapTheTrackOntoOneToForty) {
  struct Case {
    double x;
    int value;
  } cases[] = {{100, 1}, {90, 1}, {200, 40}, {260, 40}, {150, 21}, {101.28, 1}, {101.29, 2}};
  for (const auto& c : cases) EXPECT_EQ(screen::reps_slider::valueAt(c.x, 100, 100), c.value) << c.x;
  // The way back from a value to a position: 78 over 39 steps is 2 a step, so value 20 lies 19
  // steps in, at 100 + 38 = 138.
  EXPECT_DOUBLE_EQ(screen::reps_slider::thumbX(1, 100, 78), 100);
  EXPECT_DOUBLE_EQ(screen::reps_slider::thumbX(40, 100, 78), 178);
  EXPECT_DOUBLE_EQ(screen::reps_slider::thumbX(20, 100, 78), 138);
}

// A route over a catalogue that is already loaded. The route's callback only counts the redraws it
// asks for; nothing is drawn until a test calls redraw() or builds the screen itself.
struct ExercisesRouteTest : week::testing::WeekScreenFixture {
  controller::ControllerPtr exercises = controller::create(service::create(*context));
  screen_route::ExercisesRoutePtr route = screen_route::ExercisesRoute::create(exercises, {[this] { ++redraws; }});

  // The reply is scripted before the load and delivered by the flush, so each test starts with
  // bench, fly, row and squat in place and exactly one request in the log. Tests that expect no
  // traffic therefore compare with 1, not 0.
  ExercisesRouteTest() {
    http.reply("POST", path, json(listReply()));
    exercises->prepare(collect());
    headless.flush();
  }
  controller::ItemPtr item(const std::string& key) const {
    for (const auto& entry : exercises->items)
      if ((*entry)["key"] == key) return entry;
    return nullptr;
  }
  // Reads the action of each logged request, the first load included. at() throws when a form has
  // no action, so a request without one fails the test instead of being passed over.
  std::size_t sent(const std::string& action) const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < http.requests().size(); ++i) count += sentForm(i).at("action") == action;
    return count;
  }
  // Splits a form body at '&' and each pair at its first '='. "action=x&reps_min=6" gives two
  // fields. Values stay as they were sent, with no percent-decoding; a piece without '=' is
  // dropped, and a repeated name keeps its last value.
  std::map<std::string, std::string> sentForm(std::size_t index) const {
    std::map<std::string, std::string> fields;
    const std::string& body = http.requests().at(index).body;
    std::size_t start = 0;
    while (start < body.size()) {
      std::size_t end = body.find('&', start);
      // The last pair has no '&' after it; ending it at the body's size puts start one past the
      // end and stops the loop.
      if (end == std::string::npos) end = body.size();
      const std::string pair = body.substr(start, end - start);
      const auto equals = pair.find('=');
      if (equals != std::string::npos) fields[pair.substr(0, equals)] = pair.substr(equals + 1);
      start = end + 1;
    }
    return fields;
  }
  // Throws the drawn objects away and draws the dialogs again from the route's state, so whatever
  // must survive a redraw has to live in that state or in a timer, not in the objects.
  void redraw() {
    clear();
    route->overlay(overlayContext());
  }
};

// The dialog closes 80 ms after OK and the save goes out with that close. Both applies happen at 0
// ms, the redraw at 40 ms falls in the middle, and the dialog is gone at 80 ms.
TEST_F(ExercisesRouteTest, ARedrawDuringTheCloseLosesNeitherTheCloseNorTheSave) {
  auto bench = item("bench");
  route->cardOptions().onReps(bench);
  ASSERT_TRUE(route->reps);
  redraw();
  route->applyReps(route->reps, 6, 10);
  // A second OK on the state that is already closing must not start a second save.
  route->applyReps(route->reps, 6, 10);
  EXPECT_EQ((*bench)["reps_min"], 6) << "the card shows the numbers at once";
  headless.advance(40);
  redraw();
  EXPECT_TRUE(route->reps) << "still closing";
  EXPECT_TRUE(route->reps->closing);
  // Scripted before the clock reaches 80 ms, as the save is sent inside the next advance.
  http.reply("POST", path, json(listReply()));
  headless.advance(40);
  EXPECT_FALSE(route->reps) << "closed at 80 ms";
  // Runs well past the close, so a second delayed save would have shown up in the count.
  headless.advance(500);
  EXPECT_EQ(sent("update_exercise"), 1u);
  const auto form = sentForm(http.requests().size() - 1);
  EXPECT_EQ(form.at("reps_min"), "6");
  EXPECT_EQ(form.at("reps_max"), "10");
  EXPECT_EQ(form.at("step_key"), "barbell");
}

// The numbers go onto the item at once but the save waits 80 ms, so a back key at 40 ms has two
// things to undo: the pending save and the numbers already written. Fly had no numbers, so the
// keys must go away again rather than turn into null or zero.
TEST_F(ExercisesRouteTest, TheBackKeyDuringTheCloseSendsNothingAndPutsTheNumbersBack) {
  auto fly = item("fly");
  route->cardOptions().onReps(fly);
  route->applyReps(route->reps, 6, 10);
  headless.advance(40);
  EXPECT_TRUE(route->back());
  EXPECT_FALSE(route->reps);
  headless.advance(500);
  EXPECT_EQ(sent("update_exercise"), 0u);
  EXPECT_FALSE(fly->contains("reps_min")) << "an item without numbers has none again";
  // With no dialog left, back() reports that it did not use the key.
  EXPECT_FALSE(route->back());

  auto bench = item("bench");
  route->cardOptions().onReps(bench);
  // 3 and 4 differ from the stored 6 and 10, so the check below can tell restored numbers from
  // applied ones.
  route->applyReps(route->reps, 3, 4);
  route->back();
  EXPECT_EQ((*bench)["reps_min"], 6);
  EXPECT_EQ((*bench)["reps_max"], 10);
}

// The guard sits in the actions themselves as well as in canInteract(): each action is called
// directly here, without asking first, and must neither send a request nor open a second dialog
// over the filter.
TEST_F(ExercisesRouteTest, CardActionsAreIgnoredWhileADialogIsOpen) {
  route->headerOptions().onGroup();
  ASSERT_TRUE(route->filter);
  auto options = route->cardOptions();
  EXPECT_FALSE(options.canInteract());
  options.onFavorite(item("fly"), true);
  options.onUpdate(item("fly"), "barbell", 8, 12);
  options.onMenu(item("fly"));
  options.onReps(item("fly"));
  EXPECT_EQ(http.requests().size(), 1u) << "only the first load";
  EXPECT_FALSE(route->cardMenu);
  EXPECT_FALSE(route->reps);
}

// The order is muscle map, card menu, reps, filter. Each row opens a set of dialogs and names the
// one that must go; the others in the set must stay. In the first row all four are open and a
// single back() removes just the map.
TEST_F(ExercisesRouteTest, TheBackKeyClosesTheTopmostDialogFirst) {
  struct Case {
    const char* shows;
    bool map, menu, reps, filter;
    const char* closed;  // the one the back key removes
  } cases[] = {
      {"the muscle map over everything", true, true, true, true, "map"},
      {"the card menu over the reps and the filter", false, true, true, true, "menu"},
      {"the reps dialog over the filter", false, false, true, true, "reps"},
      {"the filter alone", false, false, false, true, "filter"},
  };
  for (const auto& c : cases) {
    auto bench = item("bench");
    // The states are assigned directly, because the route's own actions refuse to open one dialog
    // over another. The removal is checked without moving the clock, so back() has to drop the
    // dialog at once and not after the 80 ms close.
    route->muscleMap = c.map ? std::make_shared<screen_route::MuscleMapState>(screen_route::MuscleMapState{bench, muscle_map::MapMode::muscles}) : nullptr;
    route->cardMenu = c.menu ? std::make_shared<screen_route::CardMenuState>(screen_route::CardMenuState{bench}) : nullptr;
    route->reps = c.reps ? std::make_shared<screen_route::RepsState>(screen_route::RepsState{bench}) : nullptr;
    route->filter = c.filter ? std::make_shared<screen_route::FilterState>(screen_route::FilterState{"groups"}) : nullptr;
    EXPECT_TRUE(route->back()) << c.shows;
    const std::string closed = c.closed;
    EXPECT_EQ(static_cast<bool>(route->muscleMap), c.map && closed != "map") << c.shows;
    EXPECT_EQ(static_cast<bool>(route->cardMenu), c.menu && closed != "menu") << c.shows;
    EXPECT_EQ(static_cast<bool>(route->reps), c.reps && closed != "reps") << c.shows;
    EXPECT_EQ(static_cast<bool>(route->filter), c.filter && closed != "filter") << c.shows;
    // Clears the dialogs the row left open. It empties the catalogue too, so from the second row
    // on item() finds nothing and the states carry a null item.
    route->reset();
  }
  EXPECT_EQ(sent("update_exercise"), 0u) << "a back key sends nothing";
}

// closeReps() closes without applying, yet the dialog still counts as open for its 80 ms. Taps at
// 40 ms are refused just as with a fully open dialog, and the closing state keeps its own item.
TEST_F(ExercisesRouteTest, ACardTapWhileADialogClosesDoesNothing) {
  auto bench = item("bench");
  route->cardOptions().onReps(bench);
  route->closeReps();
  ASSERT_TRUE(route->reps->closing);
  headless.advance(40);
  auto options = route->cardOptions();
  options.onMenu(item("fly"));
  options.onReps(item("fly"));
  options.onFavorite(item("fly"), true);
  EXPECT_FALSE(route->cardMenu);
  EXPECT_EQ(route->reps->item, bench) << "still the closing dialog";
  headless.advance(40);
  EXPECT_FALSE(route->reps);
  EXPECT_EQ(http.requests().size(), 1u) << "only the first load";
}

// The second OK lands while the first close is pending. Its draft replaces the selection, so
// "legs" wins over "back", but it must not schedule another close.
TEST_F(ExercisesRouteTest, FilterOkTwiceAppliesTwiceAndClosesOnce) {
  route->headerOptions().onGroup();
  // Held apart from the route, so the same state can be applied twice whatever the route does with
  // its own pointer.
  auto state = route->filter;
  state->draft->groups = {"back"};
  route->applyFilter(state, *state->draft);
  state->draft->groups = {"legs"};
  route->applyFilter(state, *state->draft);
  EXPECT_EQ(exercises->filter.selectedGroups, (std::set<std::string>{"legs"}));
  // Taken after both applies, so the one redraw counted below comes from the close.
  const int before = redraws;
  headless.advance(80);
  EXPECT_FALSE(route->filter);
  EXPECT_EQ(redraws, before + 1) << "one close";
  EXPECT_EQ(route->headerOptions().groupLabel, webT("exercise_editor.groups") + " (1)");
}

// Lessons are stored from zero and shown from one: [0, 2] reads "1, 3". The dialog hands back
// stored indexes again, so OK without a change returns {0, 2}.
TEST_F(ExercisesRouteTest, ThePlanEntryAndRowsComeFromPlanLessons) {
  auto bench = item("bench");
  EXPECT_EQ(screen::planEntryText(*bench), webT("exercise_editor.plan_lessons_count", {{"n", "1, 3"}}));
  EXPECT_EQ(screen::planEntryText(*item("fly")), webT("exercise_editor.add_to_plan"));

  std::vector<std::int64_t> applied;
  clear();
  screen::planModal(overlayContext(), bench, {{"caption", "Upper"}, {"lesson_count", 3}},
                    [&](const std::vector<std::int64_t>& lessons) { applied = lessons; }, [] {});
  std::size_t ticked = 0;
  // Walks the whole drawn tree; a std::function because the lambda has to call itself. Hidden tick
  // marks are left out, so the count is of rows that look ticked.
  std::function<void(engine::DisplayObject&)> count = [&](engine::DisplayObject& object) {
    if (auto* text = dynamic_cast<engine::Text*>(&object); text && text->text() == "✓" && text->isVisible) ++ticked;
    if (auto* group = dynamic_cast<engine::Group*>(&object))
      for (const auto& child : group->children()) count(*child);
  };
  count(*root);
  EXPECT_EQ(ticked, 2u);
  press(button("OK"));
  EXPECT_EQ(applied, (std::vector<std::int64_t>{0, 2}));

  clear();
  // A lesson count that is not a number counts as no workouts. The list still holds {0, 2} from
  // the first dialog, so finding it empty shows that OK called back, and that bench's stored
  // lessons were not passed through without rows.
  screen::planModal(overlayContext(), bench, {{"lesson_count", "x"}},
                    [&](const std::vector<std::int64_t>& lessons) { applied = lessons; }, [] {});
  press(button("OK"));
  EXPECT_TRUE(applied.empty()) << "no workouts: no rows, an empty list";
}

// A reply may arrive after its dialog was closed and another one opened. The route must compare
// the state the request came from with the one open now, and not simply clear whatever is there.
TEST_F(ExercisesRouteTest, APlanReplyRemovesOnlyTheMenuItWasSentFrom) {
  route->cardOptions().onMenu(item("bench"));
  auto first = route->cardMenu;
  route->pickFromMenu(first, "plan");
  headless.advance(80);
  auto planState = route->cardMenu;
  ASSERT_TRUE(planState);
  EXPECT_EQ(planState->kind, "plan");
  // No reply is scripted for this request, so it stays pending while the dialog is closed and
  // fly's menu opens.
  route->applyPlan(planState, {1});
  route->back();
  route->cardOptions().onMenu(item("fly"));
  auto other = route->cardMenu;
  http.answer(http.pending().front(), reply(listReply(testing::catalogue(), 5)));
  headless.flush();
  EXPECT_EQ(route->cardMenu, other) << "a menu opened since stays";

  http.reply("POST", path, json(listReply(testing::catalogue(), 6)));
  route->pickFromMenu(other, "plan");
  headless.advance(80);
  route->applyPlan(route->cardMenu, {});
  // Only a flush, with no time passed: success removes the dialog directly and skips the 80 ms
  // close.
  headless.flush();
  EXPECT_FALSE(route->cardMenu) << "removed at once on success";
}

// A card menu state with a loaded dialog of `kind`, made the open one.
std::shared_ptr<screen_route::CardMenuState> openDialog(screen_route::ExercisesRoute& route,
                                                        const controller::ItemPtr& item, const std::string& kind) {
  auto state = std::make_shared<screen_route::CardMenuState>();
  state->item = item;
  state->kind = kind;
  // With its data present and the state assigned directly, the dialog needs no load, so the
  // request waiting after a save is the save itself.
  state->data = {{"sessions", Json::array()}, {"can_edit", true}};
  route.cardMenu = state;
  return state;
}

// The right has three states, and one that was never loaded counts as refused. The dialog's own
// can_edit is true in all rows, so it is the catalogue's right that decides.
TEST_F(ExercisesRouteTest, AHistorySaveIsSentOnlyWithTheCataloguesRightToEditProgress) {
  struct Case {
    const char* what;
    std::optional<bool> right;  // the catalogue's, as its reply set it
    bool sent;
  } cases[] = {
      {"granted", true, true},
      {"refused", false, false},
      {"not loaded", std::nullopt, false},
  };
  for (const auto& c : cases) {
    exercises->canEditProgress = c.right;
    headless.native().alerts.clear();
    // Requests add up over the rows, so each row compares with the count before its own save.
    const std::size_t before = sent("save_progress");

    auto state = openDialog(*route, item("bench"), "progress");
    state->editor = history_dialogs::newSession();
    route->saveProgress(state, Json::array({Json::array({{{"rep", 10}, {"weight", 60}, {"count", 1}}})}));
    EXPECT_EQ(sent("save_progress") - before, c.sent ? 1u : 0u) << c.what;
    if (!c.sent) {
      ASSERT_EQ(headless.native().alerts.size(), 1u) << c.what;
      EXPECT_EQ(headless.native().alerts[0].message, "Could not save progress history.") << c.what;
      EXPECT_TRUE(state->editor) << c.what << ": the editor keeps its rows";
      // A refused save sent nothing, so there is no pending request to answer below.
      continue;
    }
    const Json stored = {{"ok", true}, {"config_rev", 8}, {"sessions", Json::parse(R"([[{"rep": 10, "weight": 60, "count": 1}]])")},
                         {"can_edit", true}};
    http.answer(http.pending().front(), reply(stored));
    headless.flush();
    EXPECT_FALSE(state->editor) << "the editor closes on success";
    EXPECT_EQ(state->data["sessions"], stored["sessions"]) << "the list shows what is stored";
  }
}

// A late reply has two effects that must be kept apart: bench always takes the saved vector, while
// the dialog is removed only if it is still the one that sent the save.
TEST_F(ExercisesRouteTest, AVectorSaveRemovesOnlyTheMenuItWasSentFrom) {
  const Json saved = {{"ok", true}, {"config_rev", 9}, {"effective", Json::array({1, 0})},
                      {"system", Json::array({0, 0})}, {"groups", Json::array()}, {"has_override", true}};
  auto first = openDialog(*route, item("bench"), "groups");
  route->saveVector(first, Json::array({1, 0}));
  route->back();
  route->cardOptions().onMenu(item("fly"));
  auto other = route->cardMenu;
  http.answer(http.pending().front(), reply(saved));
  headless.flush();
  EXPECT_EQ(route->cardMenu, other) << "a menu opened since stays";
  EXPECT_EQ((*item("bench"))["group_vector"], saved["effective"]) << "the item still takes the saved vector";

  route->back();
  auto muscles = openDialog(*route, item("fly"), "muscles");
  route->saveVector(muscles, Json::array({0.5}));
  EXPECT_EQ(sent("save_muscle_vector"), 1u);
  // The failed state is kept and then saved again below, so a failure has to leave it ready for
  // another attempt.
  http.answer(http.pending().front(), reply({{"ok", false}, {"error", "No"}}, 400));
  headless.flush();
  EXPECT_EQ(route->cardMenu, muscles) << "a failed save keeps the dialog";

  route->saveVector(muscles, Json::array({0.5}));
  Json stored = saved;
  stored["muscles"] = Json::array();
  http.answer(http.pending().front(), reply(stored));
  headless.flush();
  EXPECT_FALSE(route->cardMenu) << "removed at once on success";
}

// The two replies are used in order: the star's own request gets the conflict, and the reload that
// follows gets the catalogue at revision 7.
TEST_F(ExercisesRouteTest, AFailedStarAlertsAndReloadsTheCatalogue) {
  http.reply("POST", path, json({{"ok", false}, {"code", "config_revision_conflict"}, {"error", "Changed"}}, 409));
  http.reply("POST", path, json(listReply(testing::catalogue(), 7)));
  auto fly = item("fly");
  (*fly)["favorite"] = true;
  route->cardOptions().onFavorite(fly, true);
  headless.flush();
  ASSERT_EQ(headless.native().alerts.size(), 1u);
  EXPECT_EQ(headless.native().alerts[0].message, "Changed");
  headless.flush();
  EXPECT_EQ(exercises->configRev, 7);
  // Looked up again, because the reload brings new items; the pointer taken earlier still has the
  // star set by the test.
  EXPECT_EQ((*item("fly"))["favorite"], false) << "the stored state again";
}

TEST_F(ExercisesRouteTest, ARepsSaveFromACardKeepsTheRangePickedOnIt) {
  // The range's reply replaces the catalogue, but the card drawn before it still holds its item.
  auto fly = item("fly");
  http.reply("POST", path, json(listReply(testing::catalogue(), 5)));
  // Fly has no step_key in either scripted catalogue, so the "barbell" expected below can only
  // come from the item held here.
  route->cardOptions().onUpdate(fly, "barbell", 8, 12);
  headless.flush();
  route->cardOptions().onReps(fly);
  route->applyReps(route->reps, 5, 9);
  http.reply("POST", path, json(listReply(testing::catalogue(), 6)));
  headless.advance(80);
  EXPECT_EQ(sentForm(http.requests().size() - 1).at("step_key"), "barbell");
  // Revisions run 4, 5, 6: the range's reply moved the controller to 5, and the save must carry
  // that number rather than the 4 of the first load.
  EXPECT_EQ(sentForm(http.requests().size() - 1).at("config_rev"), "5");
}

// With 164 of 328 in view, two of the four cards are visible and one neighbour is drawn as well.
TEST_F(ExercisesRouteTest, OnlyCardsNearTheViewportAreDrawnAndAShorterListIsDrawnFromItsTop) {
  auto cards = [&](double offset, double contentHeight) {
    // Set before the build, which reads the offset to choose the cards and writes the corrected
    // one back.
    route->scrollOffset = offset;
    clear();
    auto context = buildContext(360, contentHeight);
    context.viewportHeight = 164;
    route->build(context);
    std::size_t captions = 0;
    // Looks at the root's direct children alone, so captions placed inside a nested group would
    // not be counted.
    for (const auto& child : root->children())
      if (auto* text = dynamic_cast<engine::Text*>(child.get()))
        captions += text->text() == "Fly" || text->text() == "Row" || text->text() == "Bench press" ||
                    text->text() == "Kniebeuge Ä";
    return captions;
  };
  EXPECT_EQ(cards(0, 328), 3u) << "the two in view and the one below";
  EXPECT_EQ(cards(5000, 328), 3u) << "an offset beyond a shorter list draws its end";
  // The furthest offset is content less viewport, 328 - 164 = 164; 5000 is pulled back to it.
  EXPECT_EQ(route->scrollOffset, 164);
}

TEST_F(ExercisesRouteTest, AResetCancelsThePendingCloseAndForgetsTheDialogs) {
  route->cardOptions().onReps(item("bench"));
  route->applyReps(route->reps, 6, 10);
  route->reset();
  // Passes the 80 ms at which the close would have sent its save.
  headless.advance(200);
  EXPECT_EQ(sent("update_exercise"), 0u);
  EXPECT_FALSE(route->dialogOpen());
  EXPECT_TRUE(exercises->items.empty());
}

}  // namespace
}  // namespace zem::domains::training::exercises
