// Answers that come back after a logout, or after the profile page moved on to another person,
// belong to what asked for them: they change nothing the next account or person sees.
#include "src/features/members/controller.hpp"
#include "src/features/reminders/controller.hpp"
#include "src/features/social/hub.hpp"
#include "tests/features/shell/shell_fixture.hpp"

namespace zem::features::shell::testing {
namespace {

// Longer than logging out or changing pages takes in these tests, so an answer delayed by it is
// still on its way when the account or person changes.
constexpr double lateMs = 3000;

engine::headless::ScriptedReply late(std::string body) { return {.status = 200, .body = std::move(body), .delayMs = lateMs}; }

struct LateAnswers : ShellFixture {
  // Every row of AfterLogout inherits this reply as well. The file name in it marks the avatar as
  // the previous account's, so an avatar url that is set after the logout would show the answer
  // got through.
  void scriptServices() override {
    headless.http().always("POST", "/user_get_media.php", late(R"({"ok": true, "items": [{"src": "old-avatar.png"}]})"));
  }
  // Takes the shell from main to sign-in. logout() puts up a native alert first, and the session
  // ends only after answer 1; the 5 ms then let the undelayed reply arrive. A failed ASSERT leaves
  // only this function, which has to return void for the macro to compile.
  void logOut() {
    headless.http().reply("POST", "action=logout", {200, R"({"ok": true})"});
    shell->logout();
    ASSERT_FALSE(headless.native().alerts.empty());
    headless.native().answerAlert(1);
    headless.advance(5);
    ASSERT_EQ(shell->mode(), app::Mode::auth);
  }
  social::hub::Hub& hub() { return *context->socialHub; }
};

// One row of the AfterLogout table. The rows are built before a test object exists, so both
// functions receive the fixture as an argument instead of capturing it.
struct InFlight {
  const char* name;
  // Starts the work whose answer comes late; the shell is in the main mode, settled.
  std::function<void(LateAnswers&)> begin;
  // What the next account must find after the late answer came.
  std::function<void(LateAnswers&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing row, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const InFlight& row, std::ostream* os) { *os << row.name; }

struct AfterLogout : LateAnswers, ::testing::WithParamInterface<InFlight> {};

// All services are scripted late for each row, whichever one the row is about. The bodies hold
// values the checks can tell from an empty state, such as a total of 4 where the next account must
// see 0.
TEST_P(AfterLogout, TheLateAnswerChangesNothingOfTheNextAccount) {
  headless.http().always("POST", "/user_profile_api.php",
                         late(R"({"ok": true, "profile": {"name": "Old", "avatar": {"src": "old.png"}}})"));
  headless.http().always("GET", "/members.php", late(R"({"ok": true, "heading": "Old members", "items": [{"login": "old"}]})"));
  headless.http().always("POST", "/mobile_reminder_status.php", late(R"({"ok": true, "training_last_at": "2026-01-01"})"));
  headless.http().always("POST", "/social_summary_get.php", late(R"({"ok": true, "counts": {"total": 4}})"));
  headless.http().always("POST", "/social_get.php", late(R"({"ok": true, "friends": [{"user_id": 9}]})"));
  headless.http().always("POST", "/social_settings_save.php", late(R"({"ok": true, "settings": {"share_diary": 1}})"));
  headless.http().always("POST", "/cget.php", late(R"({"ok": true, "cfg_b64": "e30=", "config_rev": 3})"));
  startInMain();
  GetParam().begin(*this);
  logOut();
  // Three times the delay: an answer asked for just before the logout arrives at 3000 ms, and the
  // remaining 6000 ms leave room for requests that follow from it.
  headless.advance(lateMs * 3);
  GetParam().check(*this);
}

// Brings the profile page up with the signed-in user's profile loaded.
void ownProfileReady(LateAnswers& t) {
  // The first wait lets the answers asked for by the start come in, the second the one for the
  // page. Rows that save something need the loaded page, and the save's own answer is then the one
  // still travelling at logout.
  t.headless.advance(lateMs);
  t.shell->navigate("profile", "test");
  t.headless.advance(lateMs);
  ASSERT_EQ(t.shell->profile().status, profile::screen::Status::ready);
}

INSTANTIATE_TEST_SUITE_P(
    Services, AfterLogout,
    ::testing::Values(
        InFlight{"profileLoad", [](LateAnswers& t) { t.shell->navigate("profile", "test"); },
                 [](LateAnswers& t) {
                   // Idle, and not merely empty: the next account has to load its own profile
                   // instead of taking the page for loaded.
                   EXPECT_EQ(t.shell->profile().status, profile::screen::Status::idle);
                   EXPECT_EQ(t.shell->profile().profile, Json::object());
                   EXPECT_FALSE(t.shell->avatar().url);
                 }},
        InFlight{"drawerAvatar", [](LateAnswers&) {},
                 [](LateAnswers& t) {
                   // The row begins nothing itself; what startInMain sets going is what the logout
                   // overtakes. Any status but ready is accepted below, since only a loaded avatar
                   // would belong to the old account.
                   EXPECT_FALSE(t.shell->avatar().url);
                   EXPECT_NE(t.shell->avatar().status, authenticated_app::AvatarState::Status::ready);
                 }},
        InFlight{"permissionSave",
                 [](LateAnswers& t) {
                   ownProfileReady(t);
                   t.shell->switchPermission("share_diary", true);
                 },
                 [](LateAnswers& t) {
                   // The save answers with share_diary 1, so a leak would leave that key in the
                   // object. The saving flag has to fall too, though its answer no longer counts.
                   EXPECT_EQ(t.shell->profile().permissions, Json::object());
                   EXPECT_FALSE(t.shell->profile().permissionSaving);
                 }},
        InFlight{"nameSave",
                 [](LateAnswers& t) {
                   ownProfileReady(t);
                   // The upload answers without delay while the other services stay late. After
                   // 100 ms the save is therefore past the upload but still marked as running,
                   // which the last ASSERT of this step confirms before the logout.
                   t.headless.http().always("POST", "/cupload.php", {200, R"({"ok": true})"});
                   t.shell->editName();
                   // back() on an empty list is undefined, so the field's presence is checked
                   // before it is typed into.
                   ASSERT_FALSE(t.headless.native().fields().empty());
                   t.headless.native().fields().back()->userTypes("New Name");
                   t.headless.native().fields().back()->userSubmits();
                   t.headless.advance(100);
                   ASSERT_TRUE(t.shell->profile().profileSaving);
                 },
                 [](LateAnswers& t) {
                   EXPECT_EQ(t.shell->profile().publicProfile, Json::object());
                   EXPECT_FALSE(t.shell->profile().profileSaving);
                 }},
        InFlight{"membersTable", [](LateAnswers& t) { t.shell->navigate("members", "test"); },
                 [](LateAnswers& t) {
                   EXPECT_EQ(t.shell->members()->status, members::controller::Status::idle);
                   EXPECT_TRUE(t.shell->members()->items.empty());
                   EXPECT_TRUE(t.shell->members()->heading.empty());
                 }},
        InFlight{"reminderStatus", [](LateAnswers&) {},
                 [](LateAnswers& t) { EXPECT_FALSE(t.shell->reminders().data); }},
        InFlight{"hubSummary",
                 [](LateAnswers& t) {
                   // The counters are asked for once the app has been active a moment.
                   t.headless.advance(200);
                   // Without this proof that the request went out, the check for a total of 0
                   // would also pass when nothing had been asked for at all.
                   const auto& asked = t.headless.http().requests();
                   ASSERT_TRUE(std::any_of(asked.begin(), asked.end(), [](const auto& request) {
                     return request.url.find("/social_summary_get.php") != std::string::npos;
                   }));
                 },
                 [](LateAnswers& t) { EXPECT_EQ(t.hub().totalCount(), 0); }},
        InFlight{"hubContacts", [](LateAnswers& t) { t.hub().open(); },
                 [](LateAnswers& t) {
                   // The hub object is read after the logout, so it has to outlive the session and
                   // be emptied in place.
                   EXPECT_FALSE(t.hub().social);
                   EXPECT_TRUE(t.hub().contacts.empty());
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The profile page moves on to another member while the answer for the previous one is still on
// its way (the shell gave up on that route load): the page shows the person it now names.
TEST_F(LateAnswers, TheProfilePageShowsThePersonItNowNames) {
  headless.http().always("GET", "/members.php", {200, R"({"ok": true, "items": []})"});
  // Replies for the same path are used in the order given: the first goes to member 7, the second
  // to member 8. The first is delayed past the route load limit, so the shell gives up before it
  // comes.
  headless.http().reply("POST", "/user_profile_api.php",
                        {.status = 200, .body = R"({"ok": true, "profile": {"name": "First", "is_self": false}})",
                         .delayMs = domain::routeLoadLimitMs + lateMs});
  headless.http().reply("POST", "/user_profile_api.php",
                        late(R"({"ok": true, "profile": {"name": "Second", "is_self": false}})"));
  startInMain();
  shell->navigate("members", "test");
  headless.advance(5);
  shell->openMemberProfile({{"user_id", 7}});
  headless.advance(domain::routeLoadLimitMs);
  ASSERT_EQ(shell->routeLoads().status(), route_loads::LoadStatus::error);
  shell->profileBack();
  headless.advance(5);
  shell->openMemberProfile({{"user_id", 8}});
  // Counted from the moment the limit ran out, the answer for 7 is due at 3000 ms, and the one for
  // 8, asked 5 ms later, at 3005 ms. Both are in by 3010 ms, and the older one arrived while the
  // page was already waiting for 8.
  headless.advance(lateMs + 5);
  EXPECT_EQ(shell->routeLoads().status(), route_loads::LoadStatus::ready);
  EXPECT_EQ(shell->profile().profile.value("name", ""), "Second");
  // A further wait, so that nothing still under way can replace the name afterwards.
  headless.advance(lateMs);
  EXPECT_EQ(shell->profile().profile.value("name", ""), "Second");
  EXPECT_EQ(shell->profile().userId, 8);
}

// Here the profile answers come at once and only the save is late, so the other person's page is
// already loaded when the save's answer arrives.
TEST_F(LateAnswers, APermissionSaveForTheOwnProfileDoesNotLandOnAnotherPerson) {
  headless.http().always("GET", "/members.php", {200, R"({"ok": true, "items": []})"});
  headless.http().reply("POST", "/user_profile_api.php", {200, R"({"ok": true, "profile": {"name": "Own"}, "permissions": {"share_diary": 0}})"});
  headless.http().reply("POST", "/user_profile_api.php", {200, R"({"ok": true, "profile": {"name": "Other", "is_self": false}})"});
  headless.http().always("POST", "/social_settings_save.php", late(R"({"ok": true, "settings": {"share_diary": 1}})"));
  startInMain();
  shell->navigate("profile", "test");
  headless.advance(5);
  ASSERT_EQ(shell->profile().status, profile::screen::Status::ready);
  shell->switchPermission("share_diary", true);
  shell->navigate("members", "test");
  headless.advance(5);
  shell->openMemberProfile({{"user_id", 8}});
  // The save was sent 5 ms before this wait began, so its answer falls inside these 3000 ms.
  headless.advance(lateMs);
  EXPECT_EQ(shell->profile().profile.value("name", ""), "Other");
  // The reply for the other person has no permissions, so a share_diary entry here could only come
  // from the own profile.
  EXPECT_EQ(shell->profile().permissions, Json::object());
  EXPECT_FALSE(shell->profile().permissionSaving);
}

}  // namespace
}  // namespace zem::features::shell::testing
