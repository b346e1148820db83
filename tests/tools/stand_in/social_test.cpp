// The stand-in's members table, invitations and social hub calls, with the checks a real
// service makes: the token, the relation a chat needs, ownership and the addressee.
#include <gtest/gtest.h>

#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace {

using namespace zem::stand_in::testing;
using zem::Json;

// Signs in three users whose relations to the athlete differ: the coach has one, while the
// stranger has only a pending request. The ids in the forms are 1 for the athlete and 2 for the
// coach.
struct SocialStandIn : StandInFixture {
  std::string athlete, coach, stranger;
  void SetUp() override {
    // The base set-up has to be called explicitly and first, because overriding `SetUp` replaces
    // it and the sign-ins need the running service and its client.
    StandInFixture::SetUp();
    athlete = signIn();
    coach = signIn("coach%40example.org");
    stranger = signIn("stranger%40example.org");
  }
  struct Reply {
    // Status 0 means that no reply came. It matches no HTTP status, so a lost connection fails the
    // caller's comparison without a null reply being dereferenced.
    int status = 0;
    Json body;
  };
  Reply post(const std::string& token, const std::string& path, const std::string& form = {}) {
    auto reply = client->Post(path, withToken(token), form, "application/x-www-form-urlencoded");
    if (!reply) return {};
    // Parsing without exceptions lets a test check the status of a reply whose body isn't JSON.
    return {reply->status, Json::parse(reply->body, nullptr, false)};
  }
  Reply get(const std::string& token, const std::string& path) {
    auto reply = client->Get(path, withToken(token));
    if (!reply) return {};
    return {reply->status, Json::parse(reply->body, nullptr, false)};
  }
};

TEST_F(SocialStandIn, EveryCallNeedsTheToken) {
  for (const char* path : {"/social_get.php", "/social_summary_get.php", "/social_chat_get.php", "/feedback_my.php"}) {
    EXPECT_EQ(post("", path).status, 401) << path;
  }
  // The members table is read with GET, so it can't join the loop of POST calls above.
  EXPECT_EQ(get("", "/members.php?format=mobile_json&locale=en").status, 401);
}

TEST_F(SocialStandIn, TheMembersTableSpeaksTheAskedLanguageAndOffersTheRelationsActions) {
  auto table = get(athlete, "/members.php?format=mobile_json&locale=de");
  ASSERT_EQ(table.status, 200);
  EXPECT_EQ(table.body["ok"], true);
  EXPECT_FALSE(table.body["heading"].get<std::string>().empty());
  ASSERT_EQ(table.body["items"].size(), 4u);
  // Inside this test the name refers to the table's fourth row and hides the fixture's token of
  // the same name. It is a reference into `table.body`, so `table` has to stay unchanged while it
  // is used.
  const Json& stranger = table.body["items"][3];
  EXPECT_EQ(stranger["actions"][0]["action"], "friend_accept");  // the seeded request
  EXPECT_EQ(stranger["actions"][0]["request_id"], 1);
  EXPECT_EQ(table.body["items"][0]["actions"], Json::array());  // no actions on oneself
  // The locale decodes to "../x". A value shaped like a path is answered with the default heading
  // and not with an error.
  auto fallback = get(athlete, "/members.php?format=mobile_json&locale=..%2Fx");
  EXPECT_EQ(fallback.body["heading"], "Members");
}

TEST_F(SocialStandIn, InvitationsAreRefusedToOneselfTwiceAndWithinARelation) {
  // The cases run in order against one service, and the order matters: the coach's invitation to
  // the stranger succeeds once and is then refused as a repeat. `token` points at a fixture
  // member, so each row can name its sender.
  struct Case {
    std::string* token;
    const char* form;
    int status;
  } cases[] = {
      {&athlete, "action=friend_invite&target_login=athlete%40example.org", 400},  // oneself
      {&athlete, "action=friend_invite&target_login=friend%40example.org", 409},   // already friends
      {&athlete, "action=friend_invite&target_login=stranger%40example.org", 409}, // pending the other way
      {&athlete, "action=coach_invite&target_login=stranger%40example.org", 403},  // not a coach account
      {&coach, "action=coach_invite&target_login=athlete%40example.org", 409},     // already coaching
      {&coach, "action=coach_invite&target_login=stranger%40example.org", 200},
      {&coach, "action=coach_invite&target_login=stranger%40example.org", 409},    // twice
      {&athlete, "action=unfriend&target_login=stranger%40example.org", 400},
  };
  for (const auto& c : cases) EXPECT_EQ(post(*c.token, "/social_invite_send.php", c.form).status, c.status) << c.form;
}

TEST_F(SocialStandIn, OnlyTheAddresseeDecidesAPendingRequest) {
  const char* accept = "kind=friend_request&request_id=1&decision=accept";
  // The stranger sent request 1 and so may not accept it. The refusal must also leave it pending,
  // or the athlete's acceptance on the next line would get the 404 that the repeated one gets.
  EXPECT_EQ(post(stranger, "/social_invite_action.php", accept).status, 403);
  EXPECT_EQ(post(athlete, "/social_invite_action.php", accept).status, 200);
  EXPECT_EQ(post(athlete, "/social_invite_action.php", accept).status, 404);  // no longer pending
  // The contacts are read from the sender's side, to show that one acceptance makes the friendship
  // visible to both.
  auto contacts = post(stranger, "/social_get.php", "log_range=30d");
  ASSERT_EQ(contacts.body["friends"].size(), 1u);
  EXPECT_EQ(contacts.body["friends"][0]["login"], "athlete@example.org");
  EXPECT_EQ(contacts.body["friends"][0]["is_friend"], 1);
}

TEST_F(SocialStandIn, ChatsNeedARelationAndMessagesChangeOnlyByTheirSender) {
  // The stranger's friend request to the athlete is still pending here, so a request alone doesn't
  // count as the relation a chat needs.
  EXPECT_EQ(post(stranger, "/social_chat_get.php", "friend_user_id=1").status, 403);
  EXPECT_EQ(post(stranger, "/social_chat_send.php", "friend_user_id=1&body=hi").body["code"], "no_relation");
  auto thread = post(coach, "/social_chat_get.php", "friend_user_id=1");
  ASSERT_EQ(thread.status, 200);
  // This refers to the reply as it was fetched, oldest message first. The calls below don't change
  // it, which is why the picture's address can still be read after the attachment is deleted.
  const Json& messages = thread.body["messages"];
  ASSERT_EQ(messages.size(), 14u);
  EXPECT_EQ(messages.back()["body"], "Plan for next week is ready");
  EXPECT_EQ(messages.front()["attachment"]["url"].get<std::string>().rfind("/media/chat/", 0), 0u);
  EXPECT_EQ(messages[1]["can_edit"], 0);  // the athlete's
  // The coach can read this message of the athlete's but neither edit nor delete it. This is the
  // rule that `can_edit` 0 announced.
  EXPECT_EQ(post(coach, "/social_chat_update.php", "friend_user_id=1&message_id=2&body=x").status, 403);
  EXPECT_EQ(post(coach, "/social_chat_delete.php", "friend_user_id=1&message_id=2").status, 403);
  EXPECT_EQ(post(coach, "/social_chat_attachment_delete.php", "friend_user_id=1&attachment_id=1").status, 200);

  // The picture is served to anyone with its name, without a token.
  auto picture = client->Get(messages.front()["attachment"]["url"].get<std::string>());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 404);  // just removed
}

// A picture comes as a multipart body, as the app sends it: its parts are read whole, binary
// bytes included, and it is served back as it was stored.
TEST_F(SocialStandIn, APictureSentAsAMultipartBodyIsStoredWholeAndServedBack) {
  // The first 8 bytes are the PNG signature. The picture is only a beginning followed by filler,
  // so it suits a test of storage and not one that decodes images.
  std::string png("\x89PNG\r\n\x1a\n", 8);
  // The length must be given, because a string built from the bare literal would end at its first
  // zero byte and be empty. The four bytes before IHDR are the chunk length, 13. In all, 8 + 8 +
  // 3000 = 3016 bytes are sent.
  png += std::string("\0\0\0\rIHDR", 8) + std::string(3000, '\x7f');
  // Each part is name, content, file name and content type. The plain fields leave the last two
  // empty.
  const httplib::MultipartFormDataItems parts = {{"friend_user_id", "2", "", ""},
                                                 {"body", "The squat rack", "", ""},
                                                 {"image", png, "chat-image.png", "image/png"}};
  auto sent = client->Post("/social_chat_send.php", withToken(athlete), parts);
  ASSERT_TRUE(sent);
  ASSERT_EQ(sent->status, 200) << sent->body;
  auto thread = post(athlete, "/social_chat_get.php", "friend_user_id=2");
  const Json& last = thread.body["messages"].back();
  EXPECT_EQ(last["body"], "The squat rack");
  auto picture = client->Get(last["attachment"]["url"].get<std::string>());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->status, 200);
  // Comparing the whole body catches a picture cut at a zero byte or altered at the line breaks
  // inside its signature.
  EXPECT_EQ(picture->body, png);
  EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");

  const httplib::MultipartFormDataItems notAPicture = {{"friend_user_id", "2", "", ""},
                                                       {"image", "GIF89a", "x.gif", "image/gif"}};
  EXPECT_EQ(client->Post("/social_chat_send.php", withToken(athlete), notAPicture)->status, 400);
}

TEST_F(SocialStandIn, PollsAnswerNewMessagesAndAskForAReloadAfterAnEdit) {
  auto thread = post(athlete, "/social_chat_get.php", "friend_user_id=2");
  // The hash and last id are taken before anything is sent, and both polls below use them
  // unchanged, like a client that hasn't reloaded its thread.
  const std::string hash = thread.body["meta"]["thread_hash"];
  const std::string last = std::to_string(thread.body["meta"]["last_message_id"].get<int>());
  EXPECT_EQ(post(coach, "/social_chat_send.php", "friend_user_id=1&body=Monday%3F").status, 200);
  auto poll = post(athlete, "/social_chat_poll.php", "friend_user_id=2&last_message_id=" + last + "&thread_hash=" + hash);
  ASSERT_EQ(poll.body["messages"].size(), 1u);
  EXPECT_EQ(poll.body["messages"][0]["body"], "Monday?");
  // A new message alone doesn't ask for a reload: it arrives in the poll itself, since its id is
  // above the last one known.
  EXPECT_EQ(poll.body["reload_required"], 0);
  // Message 14 was the last of the thread when the ids were taken, so a poll for later ids
  // wouldn't bring its new text. The outdated hash is what reveals the edit, and the client is
  // told to reload.
  EXPECT_EQ(post(coach, "/social_chat_update.php", "friend_user_id=1&message_id=14&body=Plan%20v2").status, 200);
  poll = post(athlete, "/social_chat_poll.php", "friend_user_id=2&last_message_id=" + last + "&thread_hash=" + hash);
  EXPECT_EQ(poll.body["reload_required"], 1);
}

TEST_F(SocialStandIn, TheSummaryCountsUnreadMessagesRequestsAndEvents) {
  auto summary = post(coach, "/social_summary_get.php");
  EXPECT_EQ(summary.body["counts"]["messages"], 12);
  summary = post(athlete, "/social_summary_get.php");
  // The one request is the stranger's pending invitation, the same that the members table offers
  // to accept.
  EXPECT_EQ(summary.body["counts"]["requests"], 1);
  EXPECT_EQ(summary.body["counts"]["events"], 2);
  // The athlete's two events are marked as read up to and including id 2, which brings the count
  // to 0.
  EXPECT_EQ(post(athlete, "/social_events_read.php", "max_notification_id=2").status, 200);
  EXPECT_EQ(post(athlete, "/social_summary_get.php").body["counts"]["events"], 0);
}

TEST_F(SocialStandIn, SupportRequestsAreTheirOwnersOnly) {
  auto sent = post(athlete, "/feedback_send.php", "message=It%20crashes&screen=social_hub");
  ASSERT_EQ(sent.status, 200);
  const std::string id = std::to_string(sent.body["id"].get<int>());
  // Another user's report is answered with 404, the same for reading and closing, so the coach
  // can't tell that the id exists.
  EXPECT_EQ(post(coach, "/feedback_chat_get.php", "report_id=" + id).status, 404);
  EXPECT_EQ(post(coach, "/feedback_close.php", "report_id=" + id).status, 404);
  EXPECT_EQ(post(athlete, "/feedback_chat_send.php", "report_id=" + id + "&body=More").status, 200);
  auto thread = post(athlete, "/feedback_chat_get.php", "report_id=" + id);
  // The text sent with the report counts as the first message of its thread, so one further
  // message makes two.
  EXPECT_EQ(thread.body["messages"].size(), 2u);
  EXPECT_EQ(post(athlete, "/feedback_close.php", "report_id=" + id).status, 200);
  // A closed report refuses new messages with a conflict, though its owner can still see it in the
  // list.
  EXPECT_EQ(post(athlete, "/feedback_chat_send.php", "report_id=" + id + "&body=Again").status, 409);
  EXPECT_EQ(post(athlete, "/feedback_my.php").body["items"][0]["status"], "closed");
}

TEST_F(SocialStandIn, RelationsAreRemovedOnlyWhereTheyExist) {
  // The pending request is no friendship yet, so there is nothing to remove.
  EXPECT_EQ(post(stranger, "/social_friend_remove.php", "friend_user_id=1").status, 404);
  EXPECT_EQ(post(stranger, "/social_trainer_remove.php").status, 404);
  EXPECT_EQ(post(athlete, "/social_trainer_remove.php").status, 200);
  // The coaching was the relation that allowed this chat. Once it is removed the same token is
  // refused, so the relation is checked at the time of the call and not fixed at sign-in.
  EXPECT_EQ(post(athlete, "/social_chat_get.php", "friend_user_id=2").status, 403);
}

}  // namespace
