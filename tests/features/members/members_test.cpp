// The members directory: its calls, the load and action state, and what the table draws.
#include <gtest/gtest.h>

#include "src/features/members/controller.hpp"
#include "src/features/members/screen.hpp"
#include "src/features/members/service.hpp"
#include "src/ui/controls/action_button.hpp"
#include "tests/features/feature_fixture.hpp"

namespace {

using namespace zem;
using namespace zem::features::members;
using zem::Json;

// The smallest useful table: one row, one titled column and a text for the empty list. Tests that
// need a loaded member take it from items[0] of this reply.
const std::string tableReply =
    R"({"ok": true, "heading": "Members", "columns": {"participant": "Member"}, "legend": [],
        "items": [{"number": "1", "login": "a@x", "name": "A"}], "empty": "No members yet."})";

// Wires a controller to a service over the scripted HTTP of the base fixture. Tests see its work
// through three things: the shared state, the results handed to callbacks and the count of
// redraws. The members are initialised in the order they are declared, so service and state must
// stay above the controller that receives them.
struct MembersTest : features::testing::FeatureFixture {
  std::shared_ptr<service::Service> service = std::make_shared<service::Service>(context);
  std::shared_ptr<controller::State> state = std::make_shared<controller::State>();
  int redraws = 0;
  controller::Controller members{{.state = state, .service = service, .invalidate = [this] { ++redraws; }}};
  std::vector<net::RequestResult> results;
  // Appends instead of overwriting, so a test can prove that a callback was answered exactly once.
  // The callback points back to the fixture and must not outlive it.
  service::Callback collect() {
    return [this](const net::RequestResult& result) { results.push_back(result); };
  }
};

TEST_F(MembersTest, LoadAsksForTheTableInTheCurrentLanguage) {
  lookup.setLocale("de");
  service->load(collect());
  EXPECT_EQ(http.last().method, "GET");
  EXPECT_EQ(http.last().url, features::testing::serviceUrl + "/members.php?format=mobile_json&locale=de");
  context->i18n = nullptr;  // no lookup: English
  service->load(collect());
  EXPECT_EQ(http.last().url, features::testing::serviceUrl + "/members.php?format=mobile_json&locale=en");
}

TEST_F(MembersTest, AReplyThatIsNoMembersTableFails) {
  // A table needs ok as a real boolean true and items as an array. The number 1 is refused for ok
  // and a record is refused for items, while an empty array is a valid table without rows.
  struct Case {
    const char* what;
    std::string body;
    bool ok;
  } cases[] = {
      {"a table", tableReply, true},
      {"an empty list", R"({"ok": true, "items": []})", true},
      {"items missing", R"({"ok": true})", false},
      {"ok as 1", R"({"ok": 1, "items": []})", false},
      {"items as a record", R"({"ok": true, "items": {}})", false},
      {"no object", "[1]", false},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that the size check below counts this case's answers alone.
    results.clear();
    http.reply("GET", "/members.php", {200, c.body});
    service->load(collect());
    headless.flush();
    ASSERT_EQ(results.size(), 1u) << c.what;
    EXPECT_EQ(results[0].ok, c.ok) << c.what;
    if (!c.ok) {
      // The request itself went through, so the result keeps the HTTP status 200 and only the code
      // tells that the body was refused.
      EXPECT_EQ(results[0].code, "invalid_members_payload") << c.what;
      EXPECT_EQ(results[0].status, 200) << c.what;
    }
  }
}

TEST_F(MembersTest, ActionCodesPickTheirCall) {
  const Json row = {{"login", "coach@example.org"}};
  // The three sending codes address a person by the row's login, and the answering codes address a
  // request by its id. The odd code coach_whatever shows the fallback: it still counts as
  // coach_request, and since it is not coach_accept the decision becomes decline. A code outside
  // both families gives an empty path and no fields.
  struct Case {
    const char* code;
    const char* path;
    Json fields;
  } cases[] = {
      {"friend_invite", "/social_invite_send.php", {{"action", "friend_invite"}, {"target_login", "coach@example.org"}}},
      {"coach_request", "/social_invite_send.php", {{"action", "coach_request"}, {"target_login", "coach@example.org"}}},
      {"coach_invite", "/social_invite_send.php", {{"action", "coach_invite"}, {"target_login", "coach@example.org"}}},
      {"friend_accept", "/social_invite_action.php", {{"kind", "friend_request"}, {"request_id", 7}, {"decision", "accept"}}},
      {"friend_decline", "/social_invite_action.php", {{"kind", "friend_request"}, {"request_id", 7}, {"decision", "decline"}}},
      {"coach_accept", "/social_invite_action.php", {{"kind", "coach_request"}, {"request_id", 7}, {"decision", "accept"}}},
      {"coach_whatever", "/social_invite_action.php", {{"kind", "coach_request"}, {"request_id", 7}, {"decision", "decline"}}},
      {"block", "", Json::object()},
      {"", "", Json::object()},
  };
  for (const auto& c : cases) {
    // The same request_id goes in for every code, so the expected fields also prove that the
    // sending calls leave it out.
    const auto call = service::actionCall(row, {{"action", c.code}, {"request_id", 7}});
    EXPECT_EQ(call.path, c.path) << c.code;
    EXPECT_EQ(call.fields, c.fields) << c.code;
  }
}

TEST_F(MembersTest, AnUnknownActionFailsAtOnceWithoutACall) {
  service->action({}, {{"action", "block"}}, collect());
  // There is no flush before this check: the refusal has to reach the callback inside action()
  // itself.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].ok);
  EXPECT_EQ(results[0].code, "unsupported_action");
  EXPECT_TRUE(http.requests().empty());
}

TEST_F(MembersTest, ALoadAskedWhileOneRunsWaitsForItsResult) {
  members.load(collect());
  // The second call finds the first still running and joins it, which is why one request is
  // counted below but two results arrive.
  members.load(collect());
  EXPECT_EQ(state->status, controller::Status::loading);
  EXPECT_EQ(sent("/members.php"), 1u);
  http.answer(http.pending().front(), {200, tableReply});
  headless.flush();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].ok && results[1].ok);
  EXPECT_EQ(state->status, controller::Status::ready);
  EXPECT_EQ(state->heading, "Members");
  EXPECT_EQ(state->items.size(), 1u);
  EXPECT_EQ(redraws, 0);  // the callbacks were answered instead

  // This load has no callback, so its end is announced through invalidate instead, and redraws
  // rises from 0 to 1.
  http.reply("GET", "/members.php", {500, "{}"});
  members.load();
  headless.flush();
  EXPECT_EQ(state->status, controller::Status::error);
  EXPECT_EQ(state->items.size(), 1u);  // the previous rows stay
  EXPECT_EQ(redraws, 1);
}

TEST_F(MembersTest, AnAnswerForAGoneOwnerChangesNothing) {
  bool alive = true;
  // A second controller on the same state, this time with an owner that can go away. The flag is
  // captured by reference, so it is declared first and outlives the controller.
  controller::Controller owned{{.state = state, .service = service, .invalidate = [this] { ++redraws; },
                                .isAlive = [&alive] { return alive; }}};
  owned.load();
  // The owner goes after the request was sent and before its answer, so the check has to happen
  // when the answer arrives. The state then stays at loading, as the load left it.
  alive = false;
  http.answer(http.pending().front(), {200, tableReply});
  headless.flush();
  EXPECT_EQ(state->status, controller::Status::loading);
  EXPECT_EQ(redraws, 0);
}

// Logout resets the table in place: what the account before asked for changes nothing when it
// comes, but a load's callback still gets its one answer, and a new load does not wait for it.
TEST_F(MembersTest, AnswersAfterAResetChangeNothingButStillAnswerTheirCallers) {
  // The scripted reply serves this first load, which provides a row to act on. The two later loads
  // stay pending until they are answered by hand.
  http.reply("GET", "/members.php", {200, tableReply});
  members.load();
  headless.flush();
  const Json row = state->items[0];
  // The invitation goes out before the load, and the indexes into onTheWire below rely on that
  // order.
  members.action(row, {{"action", "friend_invite"}});
  members.load(collect());
  members.reset();
  EXPECT_EQ(state->status, controller::Status::idle);
  EXPECT_TRUE(state->items.empty());
  EXPECT_FALSE(state->actionSaving);
  members.load(collect());
  // Three requests: the finished load, the one cut off by the reset and the new one. Had the reset
  // left the old load marked as running, the new call would have joined it and the count would be
  // 2.
  EXPECT_EQ(sent("/members.php"), 3u);
  // Taken after the reset, so that only redraws caused by the late answers would show as a
  // difference.
  const int redrawsBefore = redraws;
  const auto onTheWire = http.pending();  // the invitation, the old load, the new one
  ASSERT_EQ(onTheWire.size(), 3u);
  http.answer(onTheWire[0], {200, R"({"ok": true})"});
  // The heading and the row differ from those of the new reply, so a stale answer written into the
  // state would be noticed.
  http.answer(onTheWire[1], {200, R"({"ok": true, "heading": "Old", "items": [{"login": "old"}]})"});
  headless.flush();
  // The single result belongs to the load from before the reset: its caller is answered while the
  // state keeps waiting for the new load.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(state->status, controller::Status::loading);
  EXPECT_TRUE(state->items.empty());
  http.answer(onTheWire[2], {200, R"({"ok": true, "heading": "New", "items": []})"});
  headless.flush();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(state->heading, "New");
  EXPECT_EQ(state->status, controller::Status::ready);
  EXPECT_EQ(redraws, redrawsBefore);
}

TEST_F(MembersTest, RowsAreTallerBelow700AndWithStatusesAndActions) {
  // The first row has statuses and actions and the second has statuses alone. Widths 699 and 700
  // sit on either side of the switch: the full row drops from 54 to 50, the simple one from 42 to
  // 40.
  const Json both = {{"social_statuses", {"Friend"}}, {"actions", {{{"action", "coach_request"}}}}};
  const Json one = {{"social_statuses", {"Friend"}}};
  EXPECT_EQ(screen::rowHeight(both, 699), 54);
  EXPECT_EQ(screen::rowHeight(both, 700), 50);
  EXPECT_EQ(screen::rowHeight(one, 699), 42);
  EXPECT_EQ(screen::rowHeight(one, 700), 40);
}

TEST_F(MembersTest, TheNameIsTheLoginUnlessAnotherNameIsSet) {
  // Both values are trimmed before they are compared. "anna@x " and " anna@x" are therefore the
  // same text, and a name of blanks counts as not set, so the login is shown.
  struct Case {
    const char* name;
    const char* login;
    const char* shown;
  } cases[] = {{" Anna ", "anna@x", "Anna"}, {"anna@x ", " anna@x", "anna@x"}, {"   ", "anna@x", "anna@x"}};
  for (const auto& c : cases) EXPECT_EQ(screen::displayName({{"name", c.name}, {"login", c.login}}), c.shown);
}

// Draws the table from the state directly, so a test can set the state by hand or let the
// controller load it, and then search the drawn texts.
struct DrawnTable : MembersTest {
  std::shared_ptr<engine::Group> root = engine::Group::create(&rt.stage().root());
  std::vector<ui::core::component::ComponentPtr> components;
  int retries = 0;
  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    // A std::function, because the walk calls itself for nested groups. The kind is tested before
    // the static_cast, which would be undefined for an object that is not a text.
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& object) {
      if (object.kind() == engine::DisplayObject::Kind::text) found.push_back(static_cast<const engine::Text&>(object).text());
      if (const auto* group = dynamic_cast<const engine::Group*>(&object)) {
        for (const auto& child : group->children()) walk(*child);
      }
    };
    walk(*root);
    return found;
  }
  // Neither root nor components is emptied here, so a second draw in one test adds to the first.
  void draw(double width = 360) {
    screen::build({.theme = context->theme,
                   .width = width,
                   .parent = root.get(),
                   .viewportHeight = 600,
                   .add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                                 double y) {
                     components.push_back(component);
                     parent->insert(component->view);
                     component->view->x = x;
                     component->view->y = y;
                   },
                   .baseUrl = features::testing::serviceUrl,
                   .onRetry = [this] { ++retries; }},
                  *state);
  }
  // Compares whole texts: a heading "Members" does not satisfy a search for the column title
  // "Member".
  bool shows(const std::string& text) const {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
};

TEST_F(DrawnTable, TheErrorStateShowsTheCatalogTextAndAWorkingRetry) {
  state->status = controller::Status::error;
  draw();
  EXPECT_TRUE(shows("Loading error"));
  EXPECT_TRUE(shows("Retry"));
  std::shared_ptr<ui::controls::action_button::ActionButton> retry;
  for (const auto& c : components) {
    // The button is told from the other components by its type, not by its label.
    if (auto button = std::dynamic_pointer_cast<ui::controls::action_button::ActionButton>(c)) retry = button;
  }
  ASSERT_TRUE(retry);
  // Tapping the middle of the hit area sends a touch through the stage, so the test also covers
  // the way from the touch to onRetry, not just the callback.
  const auto bounds = retry->hit->contentBounds();
  headless.tap((bounds.xMin + bounds.xMax) / 2, (bounds.yMin + bounds.yMax) / 2);
  EXPECT_EQ(retries, 1);

  // Texts set in the state win over the catalog's, which the first half of the test saw with both
  // left unset.
  state->errorText = "Kaput";
  state->retryText = "Again";
  draw();
  EXPECT_TRUE(shows("Kaput"));
  EXPECT_TRUE(shows("Again"));
}

TEST_F(DrawnTable, TitlesFallBackToTheColumnKeyAndNoRowsShowTheEmptyText) {
  state->status = controller::Status::ready;
  state->heading = "Members";
  // Only participant has a title. The other columns must show their keys, and the key participant
  // itself must not appear once "Member" stands in for it.
  state->columns = {{"participant", "Member"}};
  state->empty = "No members yet.";
  draw();
  for (const char* shown : {"Members", "Member", "number", "role", "status", "actions", "No members yet."}) {
    EXPECT_TRUE(shows(shown)) << shown;
  }
  EXPECT_FALSE(shows("participant"));
}

// An answered invitation keeps the table on screen and fetches it again at once, so the row
// shows what the service now says of it; a failed action changes nothing but its code.
TEST_F(DrawnTable, AnActionKeepsTheRowsOnScreenAndShowsTheRowAsTheServiceNowHasIt) {
  // Only the first load is answered by script. The fetch that follows the action stays pending,
  // which lets the test look at the moment between the two answers.
  http.reply("GET", "/members.php", {200, tableReply});
  members.load();
  headless.flush();
  const Json row = state->items[0];
  const int redrawsBefore = redraws;
  members.action(row, {{"action", "friend_invite"}});
  members.action(row, {{"action", "friend_invite"}});  // ignored while the first runs
  EXPECT_TRUE(state->actionSaving);
  EXPECT_EQ(sent("/social_invite_send.php"), 1u);
  http.answer(http.pending().front(), {200, R"({"ok": true})"});
  headless.flush();
  EXPECT_FALSE(state->actionSaving);
  // The first load plus the one that the answered invitation started by itself.
  EXPECT_EQ(sent("/members.php"), 2u);
  EXPECT_EQ(redraws, redrawsBefore);  // nothing drawn until the table answers
  // The same member comes back with a status and without actions, as the service would describe it
  // after the invitation.
  http.answer(http.pending().front(),
              {200, R"({"ok": true, "heading": "Members", "columns": {}, "legend": [],
                        "items": [{"number": "1", "login": "a@x", "name": "A", "social_statuses": ["Friend request sent"],
                                   "actions": []}], "empty": ""})"});
  headless.flush();
  EXPECT_EQ(state->status, controller::Status::ready);
  EXPECT_EQ(redraws, redrawsBefore + 1);
  draw();
  EXPECT_TRUE(shows("A"));
  EXPECT_TRUE(shows("Friend request sent"));

  // The refusal carries its reason in the body, and that code, not the number 409, ends up in
  // actionError. The count of table requests stays at 2, since a failed action fetches nothing.
  http.reply("POST", "/social_invite_send.php", {409, R"({"ok": false, "code": "already_invited"})"});
  members.action(row, {{"action", "friend_invite"}});
  headless.flush();
  EXPECT_EQ(state->actionError, "already_invited");
  EXPECT_EQ(sent("/members.php"), 2u);
  EXPECT_EQ(state->items.size(), 1u);
  draw();
  EXPECT_TRUE(shows("A"));
}

}  // namespace
