// The collections controller over the nutrition service and scripted HTTP: joined list loads,
// one subscription change at a time, and previews and recipes whose late replies are dropped.
#include "domains/nutrition/features/collections/controller.hpp"

#include "engine/error.hpp"
#include "tests/domains/nutrition/nutrition_fixture.hpp"

namespace zem::domains::nutrition::features::collections::testing {
namespace {

using nutrition::testing::NutritionFixture;
using engine::headless::ScriptedReply;

// Pins down how the controller turns calls into requests and how the replies change the shared
// CollectionsState. The fixture owns the state, hands the controller its callbacks, and notes
// redraws, scroll resets and load answers in events, so a test can check their order as well as
// the outcome. A test starts a call and then answers requests by index in whatever order it needs,
// which is how late and stale replies are staged. The indexes run on through a whole test, and
// loadList takes index 0 where it opens one.
const Json listReply = {{"ok", true},
                        {"collections",
                         {{{"id", 1}, {"title", "Breakfast basics"}, {"subscribed", 0}, {"item_count", 2}},
                          {{"id", 2}, {"title", "Everyday staples"}, {"subscribed", "1"}, {"display_enabled", false}}}}};

struct CollectionsControllerTest : NutritionFixture {
  // Shared with the controller, so tests read results from it and also overwrite it to stage a
  // reset. It must stay above collections, whose initialiser uses it.
  std::shared_ptr<collections_state::CollectionsState> state = std::make_shared<collections_state::CollectionsState>();
  std::shared_ptr<service::Service> nutrition = std::make_shared<service::Service>(*context);
  std::vector<std::string> events;
  // Set to false to play an owner that has gone while requests are still open. The controller asks
  // through isAlive, so the change counts for replies that come later.
  bool alive = true;
  std::shared_ptr<controller::Controller> collections = controller::Controller::create(
      {.state = state,
       .service = nutrition,
       .invalidate = [this] { events.push_back("redraw"); },
       .isAlive = [this] { return alive; },
       .resetScroll = [this] { events.push_back("scroll"); }});

  // Writes an answer as "load:ok" or "load:failed", with ":cached" added when the result says so,
  // as in "again:ok:cached" for a list that was ready.
  controller::Callback record(const std::string& name) {
    return [this, name](net::RequestResult result) {
      events.push_back(name + (result.ok ? ":ok" : ":failed") + (result.cached ? ":cached" : ""));
    };
  }
  // Answers the request sent index-th (from 0) with the body.
  void answer(std::size_t index, const Json& body, int status = 200) {
    http.answer(http.requests().at(index).id, ScriptedReply{status, body.dump()});
    headless.flush();
  }
  // Clears events at the end, so a test that opens with it starts from two ready entries, no
  // recorded events and index 1 for its next request.
  void loadList() {
    collections->load(record("load"));
    answer(http.requests().size() - 1, listReply);
    events.clear();
  }
};

TEST_F(CollectionsControllerTest, LoadsAskedMeanwhileJoinTheRunningOneAndAreAnsweredInOrderThenOneRedraw) {
  collections->load(record("first"));
  EXPECT_EQ(state->status, LoadStatus::loading);
  // Two of the four calls bring no callback, so the expected events name just the other two, in
  // the order asked, with a single redraw after them.
  collections->load();
  collections->prepare(record("prepare"));
  collections->load();
  ASSERT_EQ(http.requests().size(), 1u);
  EXPECT_EQ(lastBody(), (Json{{"action", "list"}, {"locale", "de"}}));
  EXPECT_TRUE(events.empty()) << "no redraw while it starts";
  answer(0, listReply);
  EXPECT_EQ(events, (std::vector<std::string>{"first:ok", "prepare:ok", "redraw"}));
  EXPECT_EQ(state->status, LoadStatus::ready);
  ASSERT_EQ(state->collections.size(), 2u);
  EXPECT_EQ((*state->collections[1])["title"], "Everyday staples");

  events.clear();
  collections->prepare(record("again"));
  EXPECT_EQ(events, (std::vector<std::string>{"again:ok:cached"}));
  EXPECT_EQ(http.requests().size(), 1u) << "a ready list is not asked again";

  // Unlike prepare, load asks the server again although the list is ready. Its failure empties the
  // two entries shown before.
  collections->load(record("refresh"));
  answer(1, {{"ok", false}, {"code", "server_error"}}, 500);
  EXPECT_EQ(state->status, LoadStatus::error);
  EXPECT_TRUE(state->collections.empty());
  collections->load(record("empty"));
  answer(2, {{"ok", true}});
  EXPECT_EQ(state->status, LoadStatus::ready);
  EXPECT_TRUE(state->collections.empty()) << "a reply without a list is an empty list";
}

TEST_F(CollectionsControllerTest, AListAnsweredAfterTheRecordWasRefilledIsNotShown) {
  collections->load(record("before sign-out"));
  *state = {};  // what the domain does on reset
  // The reset replaced the fields inside the same record, so the controller's pointer is still
  // good and it has to notice by itself that the load it began no longer counts.
  answer(0, listReply);
  EXPECT_EQ(state->status, LoadStatus::idle);
  EXPECT_TRUE(state->collections.empty()) << "the previous user's collections stay out";

  collections->load(record("next user"));
  *state = {};
  // Request 1 is still open, but since the record was refilled this load does not join it and
  // sends request 2.
  collections->load();
  answer(1, listReply);
  EXPECT_TRUE(state->collections.empty()) << "an older request does not answer the newer load";
  answer(2, {{"ok", true}, {"collections", {{{"id", 9}, {"title", "Mine"}}}}});
  ASSERT_EQ(state->collections.size(), 1u);
  EXPECT_EQ((*state->collections[0])["title"], "Mine");
  // One redraw for three replies: the lists of requests 0 and 1 were dropped and draw nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"before sign-out:ok", "next user:ok", "redraw"}))
      << "every waiter is still answered once, by the load that counts";
}

TEST_F(CollectionsControllerTest, ALoadReturnsToTheListAndPrepareOnAReadyPageKeepsWhereTheUserWas) {
  loadList();
  collections->preview(state->collections[0]);
  answer(1, {{"ok", true}, {"items", {{{"name", "Rolled oats"}}}}});
  collections->prepare(record("return"));
  EXPECT_EQ(state->mode, collections_state::Mode::preview);
  EXPECT_EQ(state->items.size(), 1u);
  collections->previewRecipe({{"name", "Overnight oats"}, {"version_id", 5}});
  EXPECT_TRUE(state->richTotals);
  // Left unanswered on purpose of the check: the step back to the list and the cleared richTotals
  // happen when load is called, not when its reply comes.
  collections->load();
  EXPECT_EQ(state->mode, collections_state::Mode::list);
  EXPECT_FALSE(state->richTotals);
}

TEST_F(CollectionsControllerTest, OneSubscriptionChangeAtATimeAndAFailureKeepsTheCard) {
  loadList();
  // Shared pointers to the listed entries, so what the controller writes onto a card is visible
  // here without reading the list again.
  auto breakfast = state->collections[0], staples = state->collections[1];
  // Called through ui here and directly further down; both ways send the same kind of request.
  collections->ui.subscribe(breakfast, true);
  collections->ui.subscribe(breakfast, true);
  collections->ui.subscribe(staples, false);
  ASSERT_EQ(http.requests().size(), 3u) << "the second press on a busy card is ignored; another card runs beside";
  EXPECT_EQ(sentBody(1), (Json{{"action", "subscribe"}, {"collection_id", 1}, {"locale", "de"}}));
  EXPECT_EQ(sentBody(2)["action"], "unsubscribe");
  EXPECT_EQ((*breakfast)["_busy"], true);
  EXPECT_TRUE(events.empty()) << "setting the busy flag draws nothing";

  answer(1, {{"ok", true}});
  EXPECT_FALSE(breakfast->contains("_busy"));
  EXPECT_EQ((*breakfast)["subscribed"], true);
  // The list reply gave this entry no display_enabled at all, so the true was written by the
  // subscription change.
  EXPECT_EQ((*breakfast)["display_enabled"], true) << "subscribing shows the collection in the library";
  answer(2, {{"ok", true}});
  EXPECT_EQ((*staples)["subscribed"], false);
  EXPECT_EQ((*staples)["display_enabled"], false) << "unsubscribing leaves the switch as it was";

  // Request 2 has been answered, so the card is free again and this press goes out as request 3.
  // Its failure must also remove the busy flag, or later presses on the card would be ignored.
  collections->subscribe(staples, true);
  answer(3, {{"ok", false}, {"code", "not_found"}}, 404);
  EXPECT_EQ((*staples)["subscribed"], false);
  EXPECT_FALSE(staples->contains("_busy"));
  // One redraw for each of the three replies, the failed one included; the presses added none.
  EXPECT_EQ(events, (std::vector<std::string>{"redraw", "redraw", "redraw"}));
}

TEST_F(CollectionsControllerTest, APreviewTakesOnlyTheRepliesOfTheCollectionStillPreviewed) {
  loadList();
  auto a = state->collections[0], b = state->collections[1];
  collections->ui.preview(a);
  EXPECT_EQ(events, (std::vector<std::string>{"scroll", "redraw"}));
  EXPECT_EQ(state->detailStatus, LoadStatus::loading);
  EXPECT_EQ(lastBody(), (Json{{"action", "preview_items"}, {"collection_id", 1}, {"locale", "de"}}));
  EXPECT_TRUE(collections->ui.back());
  collections->ui.preview(b);
  // Request 1 belongs to a and request 2 to b. The reply for a arrives while b is previewed, so
  // taking it would show the wrong collection's items.
  answer(1, {{"ok", true}, {"items", {{{"name", "from A"}}}}});
  EXPECT_EQ(state->items, Json::array()) << "A's reply is dropped";
  answer(2, {{"ok", true}, {"items", {{{"name", "from B"}}}}});
  EXPECT_EQ(state->items[0]["name"], "from B");
  EXPECT_EQ(state->detailStatus, LoadStatus::ready);

  // A copy of B with the same id is not the previewed entry.
  collections->back();
  collections->preview(b);
  // The entry is compared by identity, not by id, so one that is swapped during a preview has to
  // be previewed anew to get its items.
  state->selected = std::make_shared<Json>(*b);
  answer(3, {{"ok", true}, {"items", {{{"name", "stale"}}}}});
  EXPECT_EQ(state->detailStatus, LoadStatus::loading);

  collections->back();
  collections->preview(a);
  collections->back();
  answer(4, {{"ok", true}, {"items", {{{"name", "late"}}}}});
  EXPECT_EQ(state->mode, collections_state::Mode::list);
  EXPECT_EQ(state->items, Json::array()) << "a reply after going back to the list is dropped";

  collections->preview(a);
  answer(5, {{"ok", false}, {"code", "not_found"}}, 404);
  EXPECT_EQ(state->detailStatus, LoadStatus::error);
  EXPECT_EQ(state->items, Json::array());
}

TEST_F(CollectionsControllerTest, ARecipeReplyIsTakenOnlyForTheItemAskedLast) {
  loadList();
  collections->preview(state->collections[0]);
  answer(1, {{"ok", true}, {"items", {{{"name", "Overnight oats"}, {"version_id", 11}}}}});
  events.clear();

  collections->ui.recipe({{"name", "Overnight oats"}, {"version_id", 11}});
  EXPECT_EQ(events, (std::vector<std::string>{"scroll", "redraw"}));
  EXPECT_EQ(lastBody(), (Json{{"action", "collection_recipe_details"}, {"version_id", 11}, {"locale", "de"}}));
  EXPECT_EQ(state->mode, collections_state::Mode::recipe);
  EXPECT_EQ(state->recipeName, "Overnight oats");
  EXPECT_EQ(state->recipeStatus, LoadStatus::loading);
  EXPECT_TRUE(state->richTotals);
  ASSERT_TRUE(state->selected);

  // Another collection's recipe of the same name, asked before the first reply came.
  collections->back();
  collections->back();
  // Both steps back, from recipe to preview and from preview to list, were taken with the recipe
  // request 2 still open. This preview is request 3 and the recipe after it request 4.
  collections->preview(state->collections[1]);
  answer(3, {{"ok", true}, {"items", {{{"name", "Overnight oats"}, {"version_id", 27}}}}});
  collections->previewRecipe({{"name", "Overnight oats"}, {"version_id", 27}});
  // Both recipes have the same name, so a check on the name alone would let this reply through;
  // the version has to count as well.
  answer(2, {{"ok", true}, {"recipe", {{"output_mass_g", 111}}}});
  EXPECT_EQ(state->recipeStatus, LoadStatus::loading) << "the late reply of version 11 does not replace version 27";
  answer(4, {{"ok", true}, {"recipe", {{"output_mass_g", 270}}}});
  EXPECT_EQ(state->recipeStatus, LoadStatus::ready);
  EXPECT_EQ((*state->recipe)["output_mass_g"], 270);

  collections->previewRecipe({{"name", "Berry compote"}, {"version_id", 12}});
  collections->previewRecipe({{"name", "Rolled oats"}, {"version_id", 13}});
  answer(5, {{"ok", true}, {"recipe", {{"output_mass_g", 1}}}});
  // The recipe with mass 270 from above must be gone too, so asking for a new recipe clears the
  // old one before any reply.
  EXPECT_FALSE(state->recipe) << "a reply for another name is dropped";
  answer(6, {{"ok", true}});
  EXPECT_EQ(state->recipe, Json::object()) << "a reply without a recipe is an empty one";
  collections->previewRecipe({{"name", "Rolled oats"}, {"version_id", 13}});
  // Asking for the same item again sent a new request. Its failure leaves no recipe, not even the
  // empty one taken just before.
  answer(7, {{"ok", false}, {"code", "not_found"}}, 404);
  EXPECT_EQ(state->recipeStatus, LoadStatus::error);
  EXPECT_FALSE(state->recipe);
}

TEST_F(CollectionsControllerTest, BackStepsFromRecipeToTheSamePreviewThenToTheList) {
  loadList();
  // false tells the caller that there was no step left to take inside the page.
  EXPECT_FALSE(collections->back());
  EXPECT_TRUE(events.empty()) << "back in the list draws nothing";

  collections->preview(state->collections[0]);
  answer(1, {{"ok", true}, {"items", {{{"name", "Overnight oats"}, {"version_id", 11}}}}});
  collections->previewRecipe(state->items[0]);
  answer(2, {{"ok", true}, {"recipe", Json::object()}});
  events.clear();
  EXPECT_TRUE(collections->back());
  EXPECT_EQ(events, (std::vector<std::string>{"scroll", "redraw"}));
  EXPECT_EQ(state->mode, collections_state::Mode::preview);
  EXPECT_FALSE(state->richTotals);
  EXPECT_FALSE(state->recipe);
  // The status is an optional that is emptied on leaving the recipe, as detailStatus is one step
  // later; it does not go back to idle.
  EXPECT_FALSE(state->recipeStatus);
  EXPECT_EQ(state->recipeName, "Overnight oats") << "the name is never cleared";
  EXPECT_EQ(state->items.size(), 1u);
  // The three are the list, the preview and the recipe; the step back reuses the items still held
  // in the state.
  EXPECT_EQ(http.requests().size(), 3u) << "the preview is not loaded again";

  EXPECT_TRUE(collections->back());
  EXPECT_EQ(state->mode, collections_state::Mode::list);
  EXPECT_FALSE(state->selected);
  EXPECT_FALSE(state->detailStatus);
  EXPECT_EQ(state->items, Json::array());
  EXPECT_FALSE(collections->ui.back());
}

TEST_F(CollectionsControllerTest, RepliesAfterTheOwnerIsGoneChangeNothingAndAnswerNobody) {
  collections->load(record("load"));
  // The entry is made on the spot because the list has not loaded yet; it carries nothing but an
  // id.
  collections->subscribe(std::make_shared<Json>(Json{{"id", 9}}), true);
  // Set once both requests are out and before either is answered. The status then stays at
  // loading, since a reply for a gone owner does not even write that.
  alive = false;
  answer(0, listReply);
  answer(1, {{"ok", true}});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(state->status, LoadStatus::loading);
}

TEST_F(CollectionsControllerTest, RequiredOptionsAreChecked) {
  // Each row leaves out one option and expects the message for it. The rows pass neither isAlive
  // nor resetScroll, and the message still names the option under test.
  const struct {
    controller::Options options;
    const char* message;
  } cases[] = {
      {{.service = nutrition, .invalidate = [] {}}, "collections state is required"},
      {{.state = state, .invalidate = [] {}}, "nutrition service is required"},
      {{.state = state, .service = nutrition}, "invalidate callback is required"},
  };
  for (const auto& c : cases) {
    try {
      controller::Controller::create(c.options);
      // Reached when create accepted the options. An exception of another type is not caught here
      // and fails the test by itself.
      ADD_FAILURE() << c.message;
    } catch (const zem::Error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::features::collections::testing
