/*
 * The tests drive the controller by calling an action, reading the form it sent and answering the
 * waiting request by hand, which lets them choose the order in which replies arrive. Most begin
 * with prepared(), which loads the catalogue at revision 4 as request 0, so the first write is
 * sentForm(1). The callback made by collect() adds each outcome to results in the order of
 * answering. The revision links the tests: a successful reply raises it, the next write sends it,
 * and a reply behind it must not replace newer items.
 */
#include "domains/training/exercises/controller.hpp"

#include "tests/domains/training/exercises/exercises_fixture.hpp"

namespace zem::domains::training::exercises::controller {
namespace {

using testing::catalogue;
using testing::listReply;
using testing::reply;
using testing::ScriptedReply;

struct ExercisesControllerTest : testing::ExercisesFixture {};

TEST_F(ExercisesControllerTest, FilteredListsWhatEachFilterLetsThroughInItsOrder) {
  prepared();
  // The keys are compared as a list, so both the choice and its order count. An unset favourite or
  // history filter lets everything through, while false asks for an exact false: favourites and
  // non-favourites together list only bench and fly, because row and squat lack the field. The
  // plan filter treats a missing count as none, so squat passes there.
  struct Case {
    const char* shows;
    std::function<void(picker::Filter&)> set;
    std::vector<std::string> keys;
  } cases[] = {
      {"every group and nothing else keeps catalogue order", [](picker::Filter&) {}, {"bench", "fly", "row", "squat"}},
      {"no group selected lists nothing", [](picker::Filter& f) { f.selectedGroups.clear(); }, {}},
      {"narrowed groups score every selected group's slots, not only the item's own",
       [](picker::Filter& f) { f.selectedGroups = {"chest", "back"}; }, {"row", "bench", "fly"}},
      {"a muscle drops what does not load it and ranks by load, numeric texts counted",
       [](picker::Filter& f) { f.selectedMuscles = {1}; }, {"row", "fly"}},
      {"favourites", [](picker::Filter& f) { f.favorite = true; }, {"bench"}},
      {"not favourites: an item without the field passes neither", [](picker::Filter& f) { f.favorite = false; },
       {"fly"}},
      {"not in the plan: a missing count is no workout", [](picker::Filter& f) { f.used = false; }, {"fly", "squat"}},
      {"with history", [](picker::Filter& f) { f.progress = true; }, {"bench"}},
      {"without history, exactly", [](picker::Filter& f) { f.progress = false; }, {"fly"}},
      {"Russian capitals fold to the search text's small letters", [](picker::Filter& f) { f.query = "ЖИМ"; },
       {"bench"}},
      {"Latin capitals fold too", [](picker::Filter& f) { f.query = "PRESS"; }, {"bench"}},
      {"without search text the caption is folded", [](picker::Filter& f) { f.query = "KNIEBEUGE"; }, {"squat"}},
      {"another alphabet's capital is not lowered", [](picker::Filter& f) { f.query = "ä"; }, {}},
      {"and finds itself", [](picker::Filter& f) { f.query = "Ä"; }, {"squat"}},
  };
  // The filter as the first list left it, with every group selected. It is put back before each
  // case, so no setting carries over to the next.
  const picker::Filter fresh = exercises->filter;
  for (const Case& c : cases) {
    exercises->filter = fresh;
    c.set(exercises->filter);
    EXPECT_EQ(filteredKeys(), c.keys) << c.shows;
  }
}

TEST_F(ExercisesControllerTest, TheFirstListAfterNewOrResetSelectsEveryGroupAndLaterOnesKeepTheChoice) {
  prepared();
  EXPECT_EQ(exercises->filter.selectedGroups, (std::set<std::string>{"chest", "back", "legs"}));
  EXPECT_EQ(exercises->configRev, 4);
  EXPECT_EQ((*exercises->currentPlan)["lesson_count"], 3);
  EXPECT_EQ(exercises->canEditProgress, true);

  // A narrower choice is made before the second list, which brings a new group "arms". The choice
  // must stay as it is, without arms being added to it.
  exercises->filter.selectedGroups = {"back"};
  Json more = listReply(catalogue(), 5);
  more["groups"].push_back({{"key", "arms"}, {"caption", "Arms"}});
  more.erase("current_plan");
  more["can_edit_progress"] = 1;
  prepared(more);
  EXPECT_EQ(exercises->filter.selectedGroups, (std::set<std::string>{"back"}));
  // A list without a plan leaves an empty object, not the plan of the earlier list, so currentPlan
  // can still be read through its pointer.
  EXPECT_EQ(*exercises->currentPlan, Json::object());
  EXPECT_EQ(exercises->canEditProgress, false) << "only the boolean true allows";

  exercises->filter.query = "row";
  // Besides the items and the filter, reset forgets that a first list has come, so the next one
  // selects every group again.
  exercises->reset();
  EXPECT_TRUE(exercises->items.empty());
  EXPECT_EQ(exercises->configRev, 0);
  EXPECT_EQ(exercises->filter.query, "");
  prepared();
  EXPECT_EQ(exercises->filter.selectedGroups, (std::set<std::string>{"chest", "back", "legs"}));
}

TEST_F(ExercisesControllerTest, RepliesWithoutTheirActionsFormFailAndChangeNothing) {
  prepared();
  // The action is a function, so loads, writes and the star run through the same check. One
  // controller serves all cases, which works because a failed reply must leave it as it was.
  struct Case {
    const char* shows;
    std::function<void(Controller&, const ItemPtr&, Callback)> call;
    ScriptedReply answer;
    std::string code;
  } cases[] = {
      {"a list without config_rev", [](Controller& c, const ItemPtr&, Callback cb) { c.prepare(cb); },
       reply({{"ok", true}, {"items", Json::array()}}), service::invalidCode},
      {"a list whose ok is not the boolean true",
       [](Controller& c, const ItemPtr&, Callback cb) { c.prepare(cb); },
       reply({{"ok", 1}, {"config_rev", 9}, {"items", Json::array()}}), service::invalidCode},
      {"a star whose reply has no items",
       [](Controller& c, const ItemPtr& i, Callback cb) { c.favoriteItem(i, false, cb); },
       reply({{"ok", true}, {"config_rev", 9}}), service::invalidCode},
      {"a history without sessions", [](Controller& c, const ItemPtr& i, Callback cb) { c.loadProgress(i, cb); },
       reply({{"ok", true}, {"config_rev", 9}}), service::invalidCode},
      {"group loads without the system vector",
       [](Controller& c, const ItemPtr& i, Callback cb) { c.loadGroups(i, cb); },
       reply({{"ok", true}, {"config_rev", 9}, {"effective", Json::array()}, {"groups", Json::array()}}),
       service::invalidCode},
      {"muscle loads without muscles", [](Controller& c, const ItemPtr& i, Callback cb) { c.loadMuscles(i, cb); },
       reply({{"ok", true}, {"config_rev", 9}, {"effective", Json::array()}, {"system", Json::array()},
              {"groups", Json::array()}}),
       service::invalidCode},
      {"a refusal passes through with its code",
       [](Controller& c, const ItemPtr& i, Callback cb) { c.update(i, "barbell", 5, 8, cb); },
       reply({{"ok", false}, {"code", "config_revision_conflict"}}, 409), "config_revision_conflict"},
  };
  for (const Case& c : cases) {
    c.call(*exercises, item("bench"), collect());
    answerNext(c.answer);
    EXPECT_FALSE(results.back().ok) << c.shows;
    EXPECT_EQ(results.back().code, c.code) << c.shows;
    // Several of these replies carry revision 9. It stays at 4, so a reply is checked for its form
    // before anything is taken from it.
    EXPECT_EQ(exercises->configRev, 4) << c.shows;
    EXPECT_EQ(exercises->items.size(), 4u) << c.shows;
  }
}

TEST_F(ExercisesControllerTest, WritesSendTheirFieldsAndApplyTheWholeCatalogue) {
  prepared();
  // The form holds only text: the lesson list goes out as the JSON text [0,2] and the revision as
  // "4".
  exercises->plan(item("fly"), {0, 2}, collect());
  auto form = sentForm(1);
  EXPECT_EQ(form.at("action"), "plan_membership");
  EXPECT_EQ(form.at("key"), "fly");
  EXPECT_EQ(form.at("lessons"), "[0,2]");
  EXPECT_EQ(form.at("config_rev"), "4");
  EXPECT_EQ(form.at("locale"), "de");
  // The old item is held across the reply. Afterwards it still lacks plan_lessons while a new
  // lookup has them, so code that keeps an item over a list reply sees outdated data.
  ItemPtr before = item("fly");
  Json changed = catalogue();
  changed[1]["plan_lessons"] = {0, 2};
  answerNext(reply(listReply(changed, 5)));
  EXPECT_TRUE(results.back().ok);
  EXPECT_EQ((*item("fly"))["plan_lessons"], Json({0, 2}));
  EXPECT_FALSE(before->contains("plan_lessons")) << "the list replaces the items instead of updating them";

  // The second write shows that the revision 5 from the first reply has been taken over.
  exercises->update(item("fly"), "cable", 8, 12, collect());
  form = sentForm(2);
  EXPECT_EQ(form.at("action"), "update_exercise");
  EXPECT_EQ(form.at("step_key"), "cable");
  EXPECT_EQ(form.at("reps_min"), "8");
  EXPECT_EQ(form.at("reps_max"), "12");
  EXPECT_EQ(form.at("config_rev"), "5");
}

TEST_F(ExercisesControllerTest, AQueuedWriteGoesOutWithTheRevisionOfTheReplyBeforeIt) {
  prepared();
  exercises->favoriteItem(item("fly"), true, collect());
  exercises->favoriteItem(item("row"), true, collect());
  // The second star waits inside the controller and has not been sent. Its form is made only when
  // its turn comes; made at once, it would carry revision 4 and be behind by the time it went out.
  ASSERT_EQ(http.pending().size(), 1u) << "one write at a time";
  EXPECT_EQ(sentForm(1).at("favorite"), "1");
  answerNext(reply(listReply(catalogue(), 5)));
  ASSERT_EQ(http.pending().size(), 1u);
  EXPECT_EQ(sentForm(2).at("key"), "row");
  EXPECT_EQ(sentForm(2).at("config_rev"), "5");
  answerNext(reply(listReply(catalogue(), 6)));
  EXPECT_TRUE(results.back().ok);
  EXPECT_EQ(exercises->configRev, 6);
}

TEST_F(ExercisesControllerTest, AFailedWriteStillLetsTheNextOneGo) {
  prepared();
  exercises->favoriteItem(item("fly"), true, collect());
  exercises->favoriteItem(item("row"), true, collect());
  // A refusal also ends the write in progress; otherwise the queued one would wait for good. The
  // refusal brought no new revision, so the next write still sends 4.
  answerNext(reply({{"ok", false}, {"code", "unknown_exercise"}}, 400));
  EXPECT_EQ(results.back().code, "unknown_exercise");
  ASSERT_EQ(http.pending().size(), 1u);
  EXPECT_EQ(sentForm(2).at("config_rev"), "4");
}

TEST_F(ExercisesControllerTest, AnOlderCatalogueNeverReplacesANewerOne) {
  prepared();
  // Loads do not wait in the write queue, so the list request and the star are under way together,
  // the list first.
  exercises->prepare(collect());
  exercises->favoriteItem(item("fly"), true, collect());
  auto waiting = http.pending();
  ASSERT_EQ(waiting.size(), 2u);
  Json starred = catalogue();
  starred[1]["favorite"] = true;
  // The star is answered first with revision 5, then the older list with 4. The flush in between
  // lets the newer catalogue settle before the older one arrives.
  http.answer(waiting[1], reply(listReply(starred, 5)));
  headless.flush();
  http.answer(waiting[0], reply(listReply(catalogue(), 4)));
  headless.flush();
  // The late list is reported as a success although its items are dropped: revision 4 is below 5,
  // so the star on fly stays.
  EXPECT_TRUE(results.back().ok);
  EXPECT_EQ(exercises->configRev, 5);
  EXPECT_EQ((*item("fly"))["favorite"], true);
}

TEST_F(ExercisesControllerTest, RepliesThatAResetOrANewerLoadOvertookAreStale) {
  exercises->prepare(collect());
  exercises->prepare(collect());
  // The first of two loads is answered with a good list and still ends as stale, because a newer
  // load was started after it.
  answerNext(reply(listReply()));
  EXPECT_EQ(results.at(0).code, staleCode) << "the overtaken load";
  answerNext(reply(listReply()));
  EXPECT_TRUE(results.at(1).ok);

  // Of these four calls three are under way: the star on fly, the history and the list. The star
  // on row waits in the queue.
  exercises->favoriteItem(item("fly"), true, collect());
  exercises->favoriteItem(item("row"), true, collect());
  exercises->loadProgress(item("bench"), collect());
  exercises->prepare(collect());
  exercises->reset();
  // The queued write has no reply to wait for, so reset answers it itself, before any of the
  // requests under way.
  EXPECT_EQ(results.at(2).code, staleCode) << "the queued write is answered at once";
  // One list reply serves for all three requests, the history load included: what a reset overtook
  // is stale whatever the reply holds. That makes 2 + 1 + 3 = 6 results, and revision 9 is not
  // taken over.
  for (int i = 0; i < 3; ++i) answerNext(reply(listReply(catalogue(), 9)));
  ASSERT_EQ(results.size(), 6u);
  for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(results[i].code, staleCode) << i;
  EXPECT_TRUE(exercises->items.empty());
  EXPECT_EQ(exercises->configRev, 0);
  EXPECT_TRUE(http.pending().empty()) << "nothing queued survives a reset";
}

TEST_F(ExercisesControllerTest, SavedBiomechanicsAndHistoryWriteBackIntoTheItem) {
  prepared();
  // Unlike a list reply, a saved vector or history is written into the item itself, so this one
  // pointer sees all the changes below.
  ItemPtr bench = item("bench");
  exercises->saveMuscles(bench, Json({0, 0.5, 0, 1}), collect());
  EXPECT_EQ(sentForm(1).at("vector"), "[0,0.5,0,1]");
  answerNext(reply({{"ok", true}, {"config_rev", 5}, {"effective", {0, 0.5, "0", "1"}}, {"system", Json::array()},
                    {"groups", Json::array()}, {"muscles", Json::array()}, {"has_override", true}}));
  // The vector becomes a list of the muscles above zero: of 0, 0.5, "0" and "1" only indexes 1 and
  // 3 remain. The text "0" counts as zero, and "1" keeps its text form.
  EXPECT_EQ((*bench)["muscles"], Json::parse(R"([{"index": 1, "value": 0.5}, {"index": 3, "value": "1"}])"));
  EXPECT_EQ((*bench)["has_muscle_override"], true);

  exercises->saveGroups(bench, Json({1, 0}), collect());
  EXPECT_EQ(sentForm(2).at("config_rev"), "5");
  answerNext(reply({{"ok", true}, {"config_rev", 6}, {"effective", {1, 0}}, {"system", Json::array()},
                    {"groups", Json::array()}, {"has_override", 1}}));
  // The group vector is stored whole, zeros included, unlike the muscles.
  EXPECT_EQ((*bench)["group_vector"], Json({1, 0}));
  // The reply says 1, and only the boolean true sets the override.
  EXPECT_EQ((*bench)["has_group_override"], false);

  exercises->saveProgress(bench, Json::array(), collect());
  answerNext(reply({{"ok", true}, {"config_rev", 7}, {"sessions", Json::array()}}));
  // Saving an empty list of sessions removes the history, so the mark is cleared from the sessions
  // in the reply.
  EXPECT_EQ((*bench)["has_progress"], false);
  EXPECT_EQ(exercises->configRev, 7);
}

TEST_F(ExercisesControllerTest, DraftsCarryTheirKindAndResetSelectsEverything) {
  prepared();
  exercises->filter.selectedGroups = {"back"};
  exercises->filter.selectedMuscles = {2};
  exercises->filter.used = true;
  EXPECT_EQ(exercises->filterDraft("groups").groups, (std::set<std::string>{"back"}));
  Draft other = exercises->filterDraft("other");
  EXPECT_EQ(other.used, true);
  // An emptied field in the draft has to clear the filter's field when applied, and not be passed
  // over as unchanged.
  other.used.reset();
  other.favorite = false;
  exercises->applyFilter("other", other);
  EXPECT_FALSE(exercises->filter.used.has_value());
  EXPECT_EQ(exercises->filter.favorite, false);
  exercises->filter.query = "row";
  // Only the filter is reset here, not the catalogue, so all three groups of the loaded list are
  // selected again.
  exercises->resetFilters();
  EXPECT_EQ(exercises->filter.query, "");
  EXPECT_EQ(exercises->filter.selectedGroups.size(), 3u);
  EXPECT_TRUE(exercises->filter.selectedMuscles.empty());
  EXPECT_FALSE(exercises->filter.favorite.has_value());
}

}  // namespace
}  // namespace zem::domains::training::exercises::controller
