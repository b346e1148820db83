// The history dialogs on the stage: what the list shows with and without the right to edit, the
// editor's date, rows and apply, and the full chart's tooltip; the list the caller saves.
#include "domains/training/exercises/history_dialogs.hpp"
#include "engine/local_time.hpp"
#include "tests/domains/training/exercise_dialogs/dialogs_fixture.hpp"

namespace zem::domains::training::exercises::history_dialogs {
namespace {

const Json item = {{"caption", "Bench press"}};

// The fixed body weight of 80 plays no part for the exercise used here, which is not marked as own
// weight.
Json historyOf(Json sessions, bool canEdit = true) {
  return {{"sessions", std::move(sessions)}, {"body_weight", 80}, {"can_edit", canEdit}, {"config_rev", 3}};
}

// Each list action writes a word and its argument into events, so one comparison shows which
// button fired, with what, and that no other did.
struct HistoryDialogs : testing::DialogsFixture {
  ListActions listActions() {
    ListActions actions;
    actions.onAdd = [this] { events.push_back("add"); };
    actions.onEdit = [this](int position) { events.push_back("edit " + std::to_string(position)); };
    actions.onDelete = [this](int position) { events.push_back("delete " + std::to_string(position)); };
    actions.onChart = [this](const std::string& kind) { events.push_back("chart " + kind); };
    actions.onClose = [this] { events.push_back("close"); };
    return actions;
  }
  std::vector<std::string> events;
};

TEST_F(HistoryDialogs, AnEmptyHistoryShowsNoDataAndTheAddButtonOnlyWithTheRight) {
  progressModal(context(), frame(), item, historyOf(Json::array()), listActions());
  EXPECT_EQ(shownTitle, "Progress history — Bench press");
  EXPECT_TRUE(shows("No saved workouts for this exercise yet."));
  EXPECT_EQ(count("No data"), 2u);
  EXPECT_TRUE(shows("Add workout"));
  tapText("Add workout");
  EXPECT_EQ(events, (std::vector<std::string>{"add"}));

  // Without this the first drawing would stay on the stage, and its Add button would still be
  // found.
  fresh();
  progressModal(context(), frame(), item, historyOf(Json::array(), false), listActions());
  EXPECT_FALSE(shows("Add workout"));
  EXPECT_TRUE(shows("Close"));
}

TEST_F(HistoryDialogs, EditAndDeleteStandOnCardsOnlyWithTheRight) {
  const Json sessions = {{{{"rep", 10}, {"weight", 60}}}};
  // The card buttons are pictures without words, so they are looked up by image path instead of by
  // text.
  const auto pictures = [this] {
    std::vector<std::string> paths;
    walk(*root, [&](const engine::DisplayObject& object) {
      if (auto image = dynamic_cast<const engine::Image*>(&object)) paths.push_back(image->path);
    });
    return paths;
  };
  const auto holds = [](const std::vector<std::string>& paths, const std::string& end) {
    // Compares the end of the path, so the folder of the pictures does not matter.
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return p.ends_with(end); });
  };
  progressModal(context(), frame(), item, historyOf(sessions, true), listActions());
  EXPECT_TRUE(holds(pictures(), "btn_edit.png"));
  EXPECT_TRUE(holds(pictures(), "btn_delete.png"));
  fresh();
  progressModal(context(), frame(), item, historyOf(sessions, false), listActions());
  EXPECT_FALSE(holds(pictures(), "btn_edit.png"));
  EXPECT_FALSE(holds(pictures(), "btn_delete.png"));
  EXPECT_TRUE(holds(pictures(), "btn_view.png")) << "the charts stay open to everyone";
}

TEST_F(HistoryDialogs, CardsShowTheDateAndTheBestSet) {
  // The zone is 60 minutes ahead: 1709373600 is 10:00 UTC on 2 March 2024 and so shows as 11:00.
  // The second session has no time and no repetitions, which leaves it without a date or a best
  // set, but its count of 2 still shows.
  engine::local_time::useFixedZone(60);
  const Json sessions = {{{{"rep", 10}, {"weight", 60}, {"count", 3}, {"time", 1709373600}}},
                         {{{"rep", 0}, {"weight", 50}, {"count", 2}}}};
  progressModal(context(), frame(), item, historyOf(sessions), listActions());
  EXPECT_TRUE(shows("02.03.2024 11:00"));
  EXPECT_TRUE(shows("Best set: 10@60 · Sets: 3"));
  EXPECT_TRUE(shows("Date not specified"));
  EXPECT_TRUE(shows("Best set: — · Sets: 2"));
}

TEST_F(HistoryDialogs, TheEditorAppliesItsOwnRowsWithTheDateAsTime) {
  engine::local_time::useFixedZone(0);
  auto state = newSession();
  int redraws = 0;
  Json* applied = nullptr;
  // Draws again from the same state, as the dialog's owner would on a redraw request; what was
  // typed or added must therefore live in state.
  auto draw = [&] {
    fresh();
    progressEditorModal(context(), frame(), item, state, [&](Json& session) { applied = &session; },
                        [] {}, [&] { ++redraws; });
  };
  draw();
  EXPECT_EQ(shownTitle, "New workout — Bench press");
  // A new session starts at the current time; the clock gives milliseconds, the formatter takes
  // seconds.
  EXPECT_EQ(*state->date, engine::local_time::format(engine::runtime().wallMs() / 1000, "%Y-%m-%d %H:%M"));
  EXPECT_FALSE(shows("×")) << "one row cannot be removed";
  // The button changes the state and asks for a redraw; the second row shows after draw() has run.
  tapText("Add row");
  EXPECT_EQ(redraws, 1);
  draw();
  EXPECT_EQ(count("×"), 2u);

  // The month has one digit, which the expected form does not allow, so Apply raises an alert and
  // hands nothing over.
  state->date = "2024-2-30 10:00";
  tapText("Apply");
  ASSERT_EQ(headless.native().alerts.size(), 1u);
  EXPECT_EQ(headless.native().alerts[0].message, "Enter a valid date and time.");
  EXPECT_FALSE(applied);
  // Answers the alert, so that none is left open when Apply is tapped again.
  headless.native().answerAlert(0);

  // The form is right but the day does not exist: 30 February 2023 is carried on to 2 March, 10:00
  // UTC, which is 1677751200.
  state->date = "2023-02-30 10:00";
  tapText("Apply");
  // Compares addresses: the callback gets the session inside state and not a copy, so the pointer
  // is good while state lives.
  ASSERT_EQ(applied, &state->session) << "the editor's own list";
  EXPECT_EQ((*applied)[0]["time"], 1677751200);
}

TEST_F(HistoryDialogs, TheSavedListTakesTheSessionInItsSortedPlace) {
  const Json sessions = {{{{"rep", 1}, {"time", 100}}}, {{{"rep", 2}, {"time", 200}}}};
  EditorState edited;
  // Positions count from 1, so this replaces the session at time 200. The new one has time 50 and
  // moves to the front, and the list keeps its size of 2.
  edited.index = 2;
  const Json earlier = {{{"rep", 3}, {"time", 50}}};
  const Json list = appliedSessions(sessions, edited, earlier);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], earlier);
  EXPECT_EQ(appliedSessions(sessions, EditorState{}, earlier).size(), 3u) << "a new session is added";
  EXPECT_EQ(withoutSession(Json::array({sessions[0]}), 1), Json::array()) << "the only session deleted";
}

TEST_F(HistoryDialogs, ATapOnAPointShowsOneTooltip) {
  engine::local_time::useFixedZone(0);
  const Json sessions = {{{{"rep", 10}, {"weight", 60}, {"time", 1709373600}}},
                         {{{"rep", 5}, {"weight", 100}, {"time", 1709460000}}}};
  // The estimates are 60 × (1 + 10/30) = 80 and 100 × (1 + 5/30) ≈ 116.7, shown as 117, so the
  // later session is the higher point.
  progressChartModal(context(), frame(), item, historyOf(sessions), "rm", [] {});
  EXPECT_EQ(shownTitle, "Best estimated 1RM — Bench press");
  EXPECT_TRUE(shows("02.03"));
  EXPECT_TRUE(shows("03.03"));
  // The second point is the largest: at the plot's top right.
  const auto metrics = ui::core::responsive::metrics();
  // Half the panel's width from the centre less a margin of 24, and below it the panel's top plus
  // 72. These follow the chart's layout and must change with it.
  const double right = metrics.centerX + (metrics.width - 12) / 2 - 24;
  const double plotTop = metrics.centerY - (metrics.height - 12) / 2 + 72;
  headless.tap(right, plotTop);
  EXPECT_TRUE(shows("117"));
  EXPECT_TRUE(shows("Best set: 5@100 · Sets: 1"));
  // A second tap on the same point must replace the tooltip, not lay another over it.
  headless.tap(right, plotTop);
  EXPECT_EQ(count("Best set: 5@100 · Sets: 1"), 1u) << "the last tooltip goes";
}

}  // namespace
}  // namespace zem::domains::training::exercises::history_dialogs
