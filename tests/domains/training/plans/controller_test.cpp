/*
 * Drives the plans controller against scripted HTTP replies: a call puts a request on the wire,
 * the test answers it, then reads the controller's public fields and the collected callback
 * results. A list reply is adopted first; edits then change the selected plan in memory until a
 * save sends the plans as JSON or a discard drops the edits. Calls count plans, lessons and rows
 * from 1, while the JSON and the reply's current plan count from 0. Writes exclude one another,
 * and replies that were overtaken or arrive after a reset must leave the state alone.
 */
#include "domains/training/plans/controller.hpp"

#include "tests/domains/training/plans/plans_fixture.hpp"

namespace zem::domains::training::plans::controller {
namespace {

using testing::listReply;
using testing::refusal;
using testing::reply;
using testing::row;
namespace picker = exercise_picker_model;

struct PlansControllerTest : testing::PlansFixture {
  // Needs a selected plan, an existing lesson and rows that are objects. Lesson 0 would wrap to a
  // huge index in the cast. A row without a key shows as "?" so that it still takes its place in
  // the comparison.
  std::vector<std::string> lessonKeys(std::int64_t lesson) const {
    std::vector<std::string> keys;
    for (const Json& r : (*plans->selected())["lessons"][static_cast<std::size_t>(lesson - 1)]) {
      keys.push_back(r.value("key", "?"));
    }
    return keys;
  }
};

TEST_F(PlansControllerTest, AnAdoptedListSelectsTheCurrentPlanAndKeepsWhatTheReplyOmits) {
  // The reply names index 2 as current, which the controller holds as plan 3.
  prepared(listReply(Json::array({Json::object(), Json::object(), {{"caption", "Third"}}}), 2));
  EXPECT_EQ(plans->currentPlan, 3);
  EXPECT_EQ(plans->selectedPlan, 3);
  EXPECT_EQ(plans->planCount, 3);
  EXPECT_EQ(plans->configRev, 4);
  EXPECT_EQ(plans->templateKey, "base");
  EXPECT_EQ(plans->muscles.size(), 2u);

  plans->templateKey = "split";
  plans->select(1);
  // Leaves out the muscles, the current plan and the first template. What is missing is treated in
  // two ways: the muscles stay as they were, whereas the current plan falls back to the first.
  Json slim = listReply();
  slim.erase("muscles");
  slim.erase("current_plan");
  slim["templates"].erase(0);
  prepared(slim);
  EXPECT_EQ(plans->muscles.size(), 2u) << "a reply without muscles keeps the last ones";
  EXPECT_EQ(plans->templateKey, "split") << "the chosen template still exists";
  EXPECT_EQ(plans->currentPlan, 1);

  // With no template left the key has to become empty, since it would otherwise name an entry that
  // does not exist.
  slim["templates"] = Json::array();
  prepared(slim);
  EXPECT_FALSE(plans->templateKey.has_value());
  EXPECT_FALSE(plans->dirty);
}

TEST_F(PlansControllerTest, TheSelectionAfterEachAdoptedReply) {
  Json three = testing::twoPlans();
  three.push_back({{"caption", "Third"}, {"lessons", Json::array()}});
  struct Case {
    const char* shows;
    std::function<void(Controller&, Callback)> write;
    Json answer;
    std::int64_t selected;
  } cases[] = {
      {"a save keeps the selection", [](Controller& c, Callback cb) { c.save(cb); }, listReply(three, 0), 3},
      {"a save clamps it to the plans there are", [](Controller& c, Callback cb) { c.save(cb); },
       listReply(testing::twoPlans(), 0), 2},
      {"a ready plan selects the current one", [](Controller& c, Callback cb) { c.apply("R", false, cb); },
       listReply(three, 1), 2},
      {"a smart plan selects the current one", [](Controller& c, Callback cb) { c.applySmart("S", false, cb); },
       listReply(three, 0), 1},
  };
  // Each case starts with the third of three plans selected and the first one current, so a kept,
  // a clamped and a newly chosen selection give different numbers. When the save is answered with
  // two plans, 3 is clamped to 2.
  for (const auto& c : cases) {
    prepared(listReply(three, 0));
    plans->select(3);
    c.write(*plans, collect());
    answerNext(reply(c.answer));
    ASSERT_TRUE(results.back().ok) << c.shows;
    EXPECT_EQ(plans->selectedPlan, c.selected) << c.shows;
  }
}

TEST_F(PlansControllerTest, AnOvertakenLoadIsAnsweredOnceAndChangesNothing) {
  plans->prepare(collect());
  plans->prepare(collect());
  auto waiting = http.pending();
  ASSERT_EQ(waiting.size(), 2u);
  // The later request is answered first, with revision 9 and index 1 as current. The earlier one
  // then brings an empty list at revision 2; adopting it would wipe the newer plans.
  http.answer(waiting[1], reply(listReply(testing::twoPlans(), 1, 9)));
  headless.flush();
  http.answer(waiting[0], reply(listReply(Json::array(), 0, 2)));
  headless.flush();
  // Results stand in the order of the answers, not of the calls, so the stale one comes second. An
  // overtaken caller still hears back, once, and can end its waiting state.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_EQ(results[1].code, staleReplyCode);
  EXPECT_EQ(plans->configRev, 9);
  EXPECT_EQ(plans->currentPlan, 2);
}

TEST_F(PlansControllerTest, DeletingCreatingAndDiscardingAroundTheCurrentPlan) {
  prepared(listReply(testing::twoPlans(), 1));  // plan 2 current
  plans->select(2);
  EXPECT_FALSE(plans->deleteSelected()) << "the current plan stays";
  // Deleting the plan in front of the current one shifts the numbers: the current plan goes from 2
  // to 1 and is still the same plan, as its caption "Legs" shows.
  plans->select(1);
  EXPECT_TRUE(plans->deleteSelected());
  EXPECT_EQ(plans->currentPlan, 1);
  EXPECT_EQ(plans->selectedPlan, 1);
  EXPECT_EQ((*plans->selected())["caption"], "Legs");
  EXPECT_FALSE(plans->deleteSelected()) << "a single plan stays";
  EXPECT_TRUE(plans->dirty);

  plans->create("New", true);
  EXPECT_EQ(plans->currentPlan, 2);
  EXPECT_EQ(plans->emptyCaption(), "New");
  // Discarding goes back to the last adopted reply in one step. It undoes the deletion and the
  // creation together and brings the current plan and the selection back to 2 with them.
  plans->discard();
  EXPECT_EQ(plans->plans, listReply(testing::twoPlans())["plans"]);
  EXPECT_EQ(plans->currentPlan, 2);
  EXPECT_EQ(plans->selectedPlan, 2);
  EXPECT_FALSE(plans->dirty);
  EXPECT_FALSE(plans->emptyCaption());

  plans->select(1);
  plans->setCurrent();
  EXPECT_EQ(plans->currentPlan, 1);
  plans->discard();
  EXPECT_EQ(plans->currentPlan, 2);
}

TEST_F(PlansControllerTest, TheFirstPlanIsCurrentWhateverTheCreateAsks) {
  // An empty list has no current plan to keep, so the first plan made becomes current although the
  // call passes false.
  prepared(listReply(Json::array()));
  plans->create("Only", false);
  EXPECT_EQ(plans->currentPlan, 1);
  EXPECT_EQ(plans->selectedPlan, 1);
  EXPECT_EQ(plans->emptyCaption(), "Only");
}

// bench and bench_2 are variants with one base key, and a lesson may hold a base key once. A
// replacement leaves its own row out of that check, so bench can become bench_2 in place, while
// another row cannot become bench meanwhile.
TEST_F(PlansControllerTest, RowsRefuseASecondVariantOfOneExercise) {
  prepared();
  EXPECT_FALSE(plans->addExercise(1, "bench_2")) << "bench stands in the lesson";
  EXPECT_FALSE(plans->addExercise(1, "unknown"));
  EXPECT_FALSE(plans->addExercise(9, "squat")) << "no such lesson";
  EXPECT_FALSE(plans->dirty);
  EXPECT_TRUE(plans->addExercise(1, "squat"));
  EXPECT_EQ(plans->selected()->at("lessons")[0][2], (Json{{"key", "squat"}, {"caption", "Squat"}, {"sets", 3}}));

  EXPECT_TRUE(plans->replaceExercise(1, 1, "bench_2")) << "its own base key";
  EXPECT_FALSE(plans->replaceExercise(1, 2, "bench")) << "bench_2 stands in another row";
  EXPECT_FALSE(plans->replaceExercise(1, 7, "row"));
  EXPECT_TRUE(plans->replaceExercise(1, 1, "bench"));
  // A replaced row carries the current text, "80 x 8" for bench and an empty one for row. The
  // squat added above has no such field at all.
  EXPECT_EQ(plans->selected()->at("lessons")[0][0],
            (Json{{"key", "bench"}, {"caption", "Bench press"}, {"sets", 3}, {"current", "80 x 8"}}));
  EXPECT_TRUE(plans->replaceExercise(1, 2, "row"));
  EXPECT_EQ(plans->selected()->at("lessons")[0][1]["current"], "");

  struct Case {
    Json value;
    int sets;
  } cases[] = {{"9", 6}, {"x", 3}, {0, 1}, {4, 4}, {2.7, 2}, {nullptr, 3}};
  for (const auto& c : cases) {
    plans->setSets(1, 1, c.value);
    EXPECT_EQ(plans->selected()->at("lessons")[0][0]["sets"], c.sets) << c.value.dump();
  }
  // The last argument is the direction, 1 being down. The second move asks the same of the last
  // row, which has nowhere to go and stays.
  plans->moveExercise(1, 1, 1);
  EXPECT_EQ(lessonKeys(1), (std::vector<std::string>{"row", "bench", "squat"}));
  plans->moveExercise(1, 3, 1);
  EXPECT_EQ(lessonKeys(1), (std::vector<std::string>{"row", "bench", "squat"}));
  plans->deleteExercise(1, 1);
  EXPECT_EQ(lessonKeys(1), (std::vector<std::string>{"bench", "squat"}));
}

TEST_F(PlansControllerTest, MovesBetweenLessons) {
  Json plan = {{"caption", "Moves"},
               {"lessons", Json::array({Json::array({row("bench"), row("curl"), row("squat")}),
                                        Json::array({row("bench_2"), row("row")}), Json::array()})}};
  prepared(listReply(Json::array({plan})));
  // Offers the lessons that could take the row. bench may stay in lesson 1 or go to the empty
  // lesson 3, but not to lesson 2; curl clashes with nothing and gets all three. A row that does
  // not exist gets no offers.
  EXPECT_EQ(plans->moveLessonOptions(1, 1), (std::vector<std::int64_t>{1, 3})) << "lesson 2 holds bench_2";
  EXPECT_EQ(plans->moveLessonOptions(1, 2), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_TRUE(plans->moveLessonOptions(1, 4).empty());
  // Counts the places the row could take: its own lesson has 3 because the row leaves before it is
  // put back, lesson 2 has its 2 rows plus one, the empty lesson has 1.
  EXPECT_EQ(plans->movePositionCount(1, 1, 1), 3);
  EXPECT_EQ(plans->movePositionCount(1, 1, 2), 3);
  EXPECT_EQ(plans->movePositionCount(1, 1, 3), 1);

  // Shows lesson 2 as it would look with curl at position 1, that is curl, bench_2, row, with the
  // new row marked.
  auto preview = plans->movePreviewRows(1, 2, 2, 1);
  ASSERT_EQ(preview.size(), 3u);
  EXPECT_EQ(preview[0].key, "curl");
  EXPECT_TRUE(preview[0].inserted);
  EXPECT_EQ(preview[2].key, "row");
  EXPECT_TRUE(plans->movePreviewRows(1, 2, 4, 1).empty());
  EXPECT_FALSE(plans->dirty) << "a preview changes nothing";

  struct Case {
    const char* shows;
    Json target;
    std::vector<std::string> lesson;
  } cases[] = {
      {"to target 3 of 3: last", 3, {"curl", "squat", "bench"}},
      {"to target 7: last", 7, {"curl", "squat", "bench"}},
      {"to a text: last", "end", {"curl", "squat", "bench"}},
      {"to target 0: first", 0, {"bench", "curl", "squat"}},
      {"to target 2.9: second", 2.9, {"curl", "bench", "squat"}},
  };
  // A move changes the plan, so each case loads it afresh. Targets beyond the end and texts mean
  // last, 0 means first, and a fraction is cut, 2.9 to 2.
  for (const auto& c : cases) {
    prepared(listReply(Json::array({plan})));
    EXPECT_TRUE(plans->moveExerciseTo(1, 1, 1, c.target)) << c.shows;
    EXPECT_EQ(lessonKeys(1), c.lesson) << c.shows;
  }
  prepared(listReply(Json::array({plan})));
  EXPECT_FALSE(plans->moveExerciseTo(1, 1, 2, 1)) << "lesson 2 holds its base key";
  EXPECT_FALSE(plans->moveExerciseTo(1, 5, 2, 1));
  EXPECT_TRUE(plans->moveExerciseTo(1, 3, 3, "x"));
  EXPECT_EQ(lessonKeys(3), (std::vector<std::string>{"squat"}));
  // Lesson numbers are read loosely, "1" as 1 and 3.5 as 3. The squat moved to lesson 3 just
  // before comes back to lesson 1 with the swap. Swapping a lesson with itself or with one that
  // does not exist is refused.
  EXPECT_TRUE(plans->swapLesson("1", 3.5));
  EXPECT_EQ(lessonKeys(1), (std::vector<std::string>{"squat"}));
  EXPECT_FALSE(plans->swapLesson(2, 2));
  EXPECT_FALSE(plans->swapLesson(1, 9));
}

// The picker keeps its candidates between redraws: every change they are worked out from, made
// through the controller or in place with word of it, shows at once. Each row changes on top of the rows above.
TEST_F(PlansControllerTest, ThePickersCandidatesFollowEveryChangeTheyComeFrom) {
  prepared(listReply());
  picker::Filter filter = plans->newExerciseFilter();
  auto keys = [&] {
    std::vector<std::string> shown;
    for (const auto& candidate : plans->exercisePickerItems(2, std::nullopt, &filter)) {
      // Candidates hold raw pointers into the catalogue, and their order counts from 1. Comparing
      // addresses catches a kept list that still points into an array since replaced, which
      // comparing keys would not show.
      EXPECT_EQ(candidate.item, &plans->exercises[candidate.order - 1]) << "points into the catalogue there is now";
      shown.push_back((*candidate.item)["key"]);
    }
    return shown;
  };
  using Keys = std::vector<std::string>;
  EXPECT_EQ(keys(), (Keys{"bench", "curl", "bench_2", "squat"})) << "lesson 2 holds the row";
  struct Case {
    const char* shows;
    std::function<void()> change;
    Keys keys;
  } cases[] = {
      {"a row added to the lesson", [&] { EXPECT_TRUE(plans->addExercise(2, "curl")); }, {"bench", "bench_2", "squat"}},
      {"a typed query", [&] { filter.query = "BENCH"; }, {"bench", "bench_2"}},
      {"a caption changed in place", [&] {
         // The caption is written straight into the public array, so the controller learns of it
         // only through catalogueChanged(). Under its new caption bench sorts behind bench_2.
         plans->exercises[0]["caption"] = "Wide bench";
         plans->catalogueChanged();
       }, {"bench_2", "bench"}},
      {"a flag set in place under its filter", [&] {
         filter.query.clear();
         filter.favorite = true;
         plans->exercises[2]["favorite"] = true;
         plans->catalogueChanged();
       }, {"squat"}},
      {"the catalogue replaced by an equal copy", [&] {
         // The values are equal but stored elsewhere. The expected keys do not change, so only the
         // address check in the lambda can tell whether the candidates were worked out again.
         plans->exercises = Json(plans->exercises);
         plans->catalogueChanged();
       }, {"squat"}},
      {"groups narrowed: ordered by their load", [&] {
         // Load in the chosen groups now decides the order, with squat in front. bench and bench_2
         // tie and fall back to their captions: they swap places in the last row, once "Wide
         // bench" is gone.
         filter.favorite.reset();
         filter.selectedGroups = {"chest", "legs"};
       }, {"squat", "bench_2", "bench"}},
      {"the catalogue's other groups gone: nothing narrowed", [&] {
         // Only two groups are left and both are selected, so the filter no longer excludes a
         // group and the order goes back to captions alone.
         plans->groups = Json::array({plans->groups[0], plans->groups[1]});
         plans->catalogueChanged();
       }, {"bench_2", "squat", "bench"}},
      {"a fresh reply: the caption changed in place is gone, every group is back", [&] { prepared(listReply()); },
       {"squat", "bench", "bench_2"}},
  };
  for (const auto& c : cases) {
    // The change runs before the keys are read, and its effect stays for the cases after it, so
    // the rows cannot be reordered or run singly.
    c.change();
    EXPECT_EQ(keys(), c.keys) << c.shows;
  }
}

// The charts are kept between redraws too: after each change, made on top of the ones above (in
// the catalogue with word of it), the chart shown is the one worked out afresh, and differs from the one before.
TEST_F(PlansControllerTest, TheChartsFollowEveryChangeTheyComeFrom) {
  prepared(listReply());
  using Loads = std::pair<std::vector<double>, std::vector<double>>;
  auto loads = [](const chart_adapter::PlanChart& chart) { return Loads{chart.group.effective, chart.muscle.effective}; };
  // Works the chart out from the controller's present fields without going through the kept one,
  // which gives an independent value to compare with.
  auto fresh = [&] {
    return loads(chart_adapter::prepare((*plans->selected())["lessons"], plans->exercises, plans->muscleGroups,
                                        plans->muscles));
  };
  struct Case {
    const char* shows;
    std::function<void()> change;
  } cases[] = {
      {"a row's sets", [&] { plans->setSets(1, 1, 1); }},
      {"the other plan selected", [&] { plans->select(2); }},
      {"an exercise's load changed in place", [&] {
         plans->exercises[2]["group_vector"] = Json::array({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
         plans->exercises[2]["muscles"] = Json::array({{{"index", 1}, {"value", 1}}});
         plans->catalogueChanged();
       }},
      {"the row's entry renamed in place, so no entry is named", [&] {
         plans->exercises[2]["key"] = "front_squat";
         plans->catalogueChanged();
       }},
      {"an entry added under the row's key", [&] {
         plans->exercises.push_back({{"key", "squat"}, {"group_vector", Json::array({1})}});
         plans->catalogueChanged();
       }},
      {"a later entry under the same key, which wins", [&] {
         // The entry before put the load into the first group, this one puts it into the second.
         // The chart moves only if the later entry is the one used.
         plans->exercises.push_back({{"key", "squat"}, {"group_vector", Json::array({0, 1})}});
         plans->catalogueChanged();
       }},
  };
  // Fills the kept chart before the first change. Without this there would be nothing outdated for
  // the first case to show.
  EXPECT_EQ(loads(plans->currentChartData()), fresh());
  for (const auto& c : cases) {
    const Loads before = fresh();
    c.change();
    // Guards the test itself: if a change left the loads as they were, an outdated chart would
    // pass the comparison below unnoticed.
    EXPECT_NE(fresh(), before) << c.shows << ": the change shows on the chart";
    EXPECT_EQ(loads(plans->currentChartData()), fresh()) << c.shows;
  }
  // Working out another chart in between must not leave its rows behind as the plan's kept chart.
  EXPECT_EQ(plans->readyChartData().rowCount, 1u) << "the ready template's chart in between";
  EXPECT_EQ(loads(plans->currentChartData()), fresh());
}

TEST_F(PlansControllerTest, UnexpectedTypesInAReplyAreSkippedAndGoBackAsTheyCame) {
  Json odd = Json::array({"a text plan", {{"caption", "Odd"}, {"lessons", "none"}},
                          {{"caption", "Rows"}, {"lessons", Json::array({"x", Json::array({7, row("bench")})})}}});
  prepared(listReply(odd, 0));
  // The first plan is a text, so adding a lesson has nothing to write to. The call must not turn
  // the text into a plan, which the sent form confirms at the end.
  plans->addLesson();
  EXPECT_FALSE(plans->addExercise(1, "curl"));
  EXPECT_TRUE(plans->moveLessonOptions(1, 1).empty());
  EXPECT_EQ(plans->currentChartData().rowCount, 0u);
  plans->select(2);
  plans->addLesson();
  EXPECT_EQ(plans->emptyCaption(), "Odd");
  plans->select(3);
  EXPECT_FALSE(plans->addExercise(1, "curl")) << "a lesson that is no list";
  EXPECT_TRUE(plans->addExercise(2, "curl"));
  // Row 1 of this lesson is the number 7, so setting its sets does nothing. It still takes up a
  // position, which keeps row numbers in step with the JSON, but it is not counted among the
  // chart's 2 rows, bench and curl.
  plans->setSets(2, 1, 5);
  EXPECT_EQ(plans->currentChartData().rowCount, 2u);
  EXPECT_EQ(plans->exercisePickerItems(2, std::nullopt, nullptr).size(), 2u) << "squat and row";
  plans->save(collect());
  // A save sends the plans back as one JSON text. Values the controller cannot use have to be in
  // it unchanged, or a save would delete data that it never understood.
  Json sent = Json::parse(sentForm(http.requests().size() - 1).at("plans"));
  EXPECT_EQ(sent[0], "a text plan");
  EXPECT_EQ(sent[1]["lessons"], "none");
  EXPECT_EQ(sent[2]["lessons"][0], "x");
  EXPECT_EQ(sent[2]["lessons"][1][0], 7);
}

TEST_F(PlansControllerTest, SaveAsInItsFourOutcomes) {
  struct Case {
    const char* shows;
    std::vector<testing::ScriptedReply> replies;
    bool ok;
    std::optional<bool> reloaded;
    std::size_t planCount;
    std::int64_t selectedPlan;
    bool dirty;
  } cases[] = {
      {"saved: the copy stays selected", {reply(listReply([] {
          Json saved = testing::twoPlans();
          saved.push_back({{"caption", "Copy"}, {"_plan_id", "p3"}, {"lessons", Json::array()}});
          return saved;
        }()))}, true, std::nullopt, 3, 3, false},
      {"a conflict and a reload", {refusal(revisionConflictCode, 409), reply(listReply(testing::twoPlans(), 1, 6))},
       false, true, 2, 2, false},
      {"a conflict and a failed reload", {refusal(revisionConflictCode, 409), refusal("busy", 503)}, false, false, 2,
       1, true},
      {"another failure", {refusal("invalid_plans")}, false, std::nullopt, 2, 1, true},
  };
  // A conflict uses two replies, the refusal and then the reload that the controller starts
  // itself. If the reload succeeds, its list replaces everything, unsaved edit included; if it
  // fails, the local plans stay and remain dirty.
  for (const auto& c : cases) {
    prepared();
    plans->setSets(1, 1, 5);  // an unsaved edit goes out with the copy
    results.clear();
    // The count taken before the call is also the index of the request it is about to send.
    std::size_t sent = http.requests().size();
    plans->saveAs("Copy", false, collect());
    EXPECT_TRUE(plans->writing);
    Json plansSent = Json::parse(sentForm(sent).at("plans"));
    ASSERT_EQ(plansSent.size(), 3u) << c.shows;
    EXPECT_EQ(plansSent[2]["caption"], "Copy");
    // The copy goes out without its source's ids, since two plans in one request would otherwise
    // share an identity. Fields the controller does not know, such as the note, are copied along.
    EXPECT_FALSE(plansSent[2].contains("_plan_id") || plansSent[2].contains("_item_ids")) << c.shows;
    EXPECT_EQ(plansSent[2]["note"], "kept");
    EXPECT_EQ(plansSent[0]["lessons"][0][0]["sets"], 5);
    for (const auto& answer : c.replies) answerNext(answer);
    // The caller hears back once even when a reload followed the refusal, and only after that
    // reload has ended.
    ASSERT_EQ(results.size(), 1u) << c.shows;
    EXPECT_EQ(results[0].ok, c.ok) << c.shows;
    // The code stays that of the conflict even when the reload worked, because the copy was not
    // saved. The reloaded flag tells the caller which plans it now sees.
    if (c.reloaded) {
      EXPECT_EQ((*results[0].data)["reloaded"], *c.reloaded) << c.shows;
      EXPECT_EQ(results[0].code, revisionConflictCode);
    }
    // After a failure the count is back at 2, so the copy sent to the server must not stay behind
    // in the local list.
    EXPECT_EQ(plans->plans.size(), c.planCount) << c.shows;
    EXPECT_EQ(plans->selectedPlan, c.selectedPlan) << c.shows;
    EXPECT_EQ(plans->dirty, c.dirty) << c.shows;
    EXPECT_FALSE(plans->writing) << c.shows;
    EXPECT_TRUE(http.pending().empty()) << c.shows;
  }
  results.clear();
  prepared(listReply(Json::array()));
  plans->saveAs(std::nullopt, true, collect());
  EXPECT_EQ(results.back().code, noPlanToCopyCode);
  EXPECT_FALSE(plans->writing) << "a refusal without a request holds no write";
}

TEST_F(PlansControllerTest, ASecondWriteWhileOneRunsSendsNothing) {
  prepared();
  plans->save(collect());
  std::size_t sent = http.requests().size();
  plans->save(collect());
  plans->saveAs("Again", false, collect());
  plans->apply("Ready", true, collect());
  plans->applySmart("Smart", true, collect());
  EXPECT_EQ(http.requests().size(), sent);
  // One result comes from the load in prepared() and four from the refused writes. The running
  // save has not answered yet, so the loop starts at 1.
  ASSERT_EQ(results.size(), 5u);
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(results[i].code, writePendingCode);
  // Only the answer to the running save lets writes through again; the next save then sends
  // exactly one request.
  answerNext(reply(listReply()));
  EXPECT_TRUE(results.back().ok);
  EXPECT_FALSE(plans->writing);
  plans->save(collect());
  EXPECT_EQ(http.requests().size(), sent + 1);
}

TEST_F(PlansControllerTest, EachReplyAfterAResetChangesNothing) {
  auto athlete = Json{{"kind", "athlete"}, {"user_id", 5}, {"permissions", {{"can_edit_plan", "1"}}}};
  Json source = {{"ok", true},
                 {"source", {{"plans", Json::array({{{"caption", "Mine"}, {"source_key", "s1"}}})},
                             {"exercises", Json::array()}}},
                 {"target_config_rev", 11}};
  struct Case {
    const char* shows;
    std::function<void(Controller&, Callback)> start;
    Json answer;
  } cases[] = {
      {"prepare", [](Controller& c, Callback cb) { c.prepare(cb); }, listReply()},
      {"save", [](Controller& c, Callback cb) { c.save(cb); }, listReply()},
      {"saveAs", [](Controller& c, Callback cb) { c.saveAs("Copy", true, cb); }, listReply()},
      {"apply", [](Controller& c, Callback cb) { c.apply("Ready", true, cb); }, listReply()},
      {"applySmart", [](Controller& c, Callback cb) { c.applySmart("Smart", true, cb); }, listReply()},
      {"loadMine", [](Controller& c, Callback cb) { c.loadMine(cb); }, source},
      {"copyMine", [](Controller& c, Callback cb) { c.copyMine("Copy", true, cb); }, listReply()},
      {"smart meta", [](Controller& c, Callback cb) { c.loadSmartMeta(cb); }, Json{{"ok", true}}},
  };
  for (const auto& c : cases) {
    // Each case needs the same full state: an adopted list, a subject who may be edited, and
    // loaded source plans, without which copyMine would be refused before sending anything. The
    // results are cleared afterwards so that only the call under test is counted.
    plans->reset();
    prepared();
    plans->setTrainerSubject(athlete);
    plans->loadMine(collect());
    answerNext(reply(source));
    results.clear();
    c.start(*plans, collect());
    // The reset comes while the request is open, and its reply arrives afterwards. The callback
    // still runs once with the stale code, but revision, lists and statuses must stay as the reset
    // left them, and the write lock must be free.
    plans->reset();
    answerNext(reply(c.answer));
    ASSERT_EQ(results.size(), 1u) << c.shows;
    EXPECT_EQ(results[0].code, staleReplyCode) << c.shows;
    EXPECT_TRUE(plans->plans.empty()) << c.shows;
    EXPECT_EQ(plans->configRev, 0) << c.shows;
    EXPECT_EQ(plans->mine.status, LoadStatus::idle) << c.shows;
    EXPECT_EQ(plans->smart.metaStatus, LoadStatus::idle) << c.shows;
    EXPECT_FALSE(plans->writing) << c.shows;
  }
}

TEST_F(PlansControllerTest, SourcePlansForACoachWhoMayEditTheAthletesPlans) {
  // Without an athlete as subject the call is refused locally: no request goes out and the status
  // never leaves idle.
  plans->loadMine(collect());
  EXPECT_EQ(results.back().code, trainerModeRequiredCode);
  EXPECT_EQ(plans->mine.status, LoadStatus::idle);
  EXPECT_TRUE(http.requests().empty());
  plans->setTrainerSubject({{"kind", "athlete"}, {"permissions", {{"can_edit_plan", 0}}}});
  EXPECT_FALSE(plans->mineEnabled);
  plans->setTrainerSubject({{"kind", "athlete"}, {"permissions", {{"can_edit_plan", 1}}}});
  ASSERT_TRUE(plans->mineEnabled);

  plans->copyMine("Copy", false, collect());
  EXPECT_EQ(results.back().code, sourcePlanRequiredCode);

  plans->loadMine(collect());
  EXPECT_EQ(plans->mine.status, LoadStatus::loading);
  answerNext(refusal("trainer_relation_revoked", 403));
  EXPECT_EQ(plans->mine.status, LoadStatus::error);
  EXPECT_EQ(plans->mine.error, "Refused: trainer_relation_revoked");

  // The selection lies beyond the two plans that arrive and is clamped to 2. The text "17" is read
  // as the target's revision, which the copy further down must send back.
  plans->mine.selected = 5;
  plans->loadMine(collect());
  answerNext(reply({{"ok", true},
                    {"source", {{"plans", Json::array({{{"caption", "A"}, {"source_key", "s1"}},
                                                       {{"caption", "B"}, {"source_key", "s2"},
                                                        {"lessons", Json::array({Json::array({row("bench")})})}}})},
                                {"exercises", testing::catalogue()}}},
                    {"target_config_rev", "17"}}));
  EXPECT_EQ(plans->mine.status, LoadStatus::ready);
  EXPECT_EQ(plans->mine.selected, 2);
  EXPECT_EQ(plans->configRev, 17);
  EXPECT_EQ(plans->mineChartData().rowCount, 1u);
  // A selection that is no number falls back to the first plan. The second is chosen again so that
  // the copy must name s2, not the default.
  plans->selectMine("x");
  EXPECT_EQ(plans->mine.selected, 1);
  plans->selectMine(2);

  std::size_t sent = http.requests().size();
  plans->copyMine("Copy", true, collect());
  EXPECT_EQ(sentForm(sent).at("source_key"), "s2");
  EXPECT_EQ(sentForm(sent).at("config_rev"), "17");
  // The reply to the copy is adopted like a list: index 1 as current becomes the selected plan 2,
  // and revision 18 replaces 17.
  answerNext(reply(listReply(testing::twoPlans(), 1, 18)));
  EXPECT_TRUE(results.back().ok);
  EXPECT_EQ(plans->selectedPlan, 2);
  EXPECT_EQ(plans->configRev, 18);

  // Turning to a subject other than the athlete drops the source plans, which were loaded for that
  // athlete.
  plans->setTrainerSubject({{"kind", "self"}});
  EXPECT_EQ(plans->mine.status, LoadStatus::idle);
}

TEST_F(PlansControllerTest, ReadyTemplatesAtTheChosenLevel) {
  prepared();
  // The level decides the sets of each template row, and a day with no count above 0 disappears.
  // The same template therefore has one lesson at middle and two at profi.
  plans->level = "middle";
  Json lessons = plans->lessons();
  ASSERT_EQ(lessons.size(), 1u) << "a day without a count above 0 is left out";
  EXPECT_EQ(lessons[0][1]["sets"], 2);
  plans->level = "profi";
  EXPECT_EQ(plans->lessons().size(), 2u);
  EXPECT_EQ(plans->readyChartData().rowCount, 2u);
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the caption and leaves the rest open.
  EXPECT_EQ(plans->defaultCaption().rfind("Base (", 0), 0u);

  std::size_t sent = http.requests().size();
  plans->apply("Mine", true, collect());
  auto form = sentForm(sent);
  EXPECT_EQ(form.at("template"), "base");
  EXPECT_EQ(form.at("level"), "profi");
  EXPECT_EQ(form.at("config_rev"), "4");
  answerNext(refusal(revisionConflictCode, 409));
  EXPECT_EQ(results.back().code, revisionConflictCode);
  EXPECT_EQ(plans->configRev, 4) << "a failed write changes nothing";
}

}  // namespace
}  // namespace zem::domains::training::plans::controller
