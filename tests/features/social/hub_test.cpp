// The social hub's state and calls on the virtual clock with scripted replies.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include <QImage>
#include <QString>

#include "src/features/social/dumbbell_pattern.hpp"
#include "src/features/social/hub.hpp"
#include "src/features/social/hub_panel.hpp"
#include "src/ui/data/image_cache.hpp"
#include "tests/features/feature_fixture.hpp"

namespace {

using namespace zem;
using namespace zem::features::social;
using zem::Json;
namespace coordinator = zem::core::polling_coordinator;

// In this file only the destroy test sends this reply, as an answer that comes too late. It holds
// a real contact list, so applying it would visibly fill h.social.
constexpr const char* socialReply =
    R"({"ok": true, "friends": [{"user_id": 2, "login": "coach@example.org", "is_my_trainer": 1, "unread_count": 3}],
        "log": [], "current_user": {"id": 1}})";
// The ids are a number in one message and text in the other, because the merge has to match both.
// The meta values are what the next poll must send back: last_message_id=2 and thread_hash=h2.
const std::string threadReply =
    R"({"ok": true, "messages": [{"id": 1, "sender_user_id": 2, "body": "Hi"}, {"id": "2", "sender_user_id": 1, "body": "Yo"}],
        "meta": {"last_message_id": 2, "thread_hash": "h2"}})";

// A hub on the fixture's scripted HTTP and virtual clock. The member order matters: h refers to
// the object made holds, so made must be initialised first.
struct HubTest : features::testing::FeatureFixture {
  hub::HubPtr made = std::make_shared<hub::Hub>(context, hub::Options{});
  hub::Hub& h = *made;
  int redraws = 0;

  // The hub asks for a redraw through invalidate, and the tests count those calls instead of
  // drawing. The callback is set after the hub is built, so the count starts from a finished hub.
  HubTest() { h.invalidate = [this] { ++redraws; }; }
  // Runs while redraws and the base fixture still exist, since the callback points into this
  // object. One test has already called destroy() by then, so a second call must do no harm.
  ~HubTest() override { h.destroy(); }

  // Past the coordinator's quiet period and the one-tick change requests.
  void settle(double ms = coordinator::quietPeriodMs + 20) { headless.advance(ms); }
  // The record is shared, not copied, so a test that keeps the pointer sees what the hub writes
  // into the contact. For id 2 the login is "p2".
  hub::Record peer(int id) { return std::make_shared<Json>(Json{{"user_id", id}, {"login", "p" + std::to_string(id)}}); }
  // Scripts the thread's reply before asking for it, then lets the clock run until the answer is
  // applied. Setting openState directly avoids open(), which would also request the three lists.
  void openWithThread(const hub::Record& who) {
    http.reply("POST", "/social_chat_get.php", {200, threadReply});
    h.openState = true;
    h.openChat(who);
    settle();
  }
  // Searches from the newest request back, so a repeated endpoint gives its latest body. Without a
  // match the result is empty, which then fails any comparison with a real body.
  std::string lastBody(const std::string& urlPart) const {
    for (auto it = http.requests().rbegin(); it != http.requests().rend(); ++it) {
      if (it->url.find(urlPart) != std::string::npos) return it->body;
    }
    return {};
  }
};

// The number in the first name follows from a hash that starts at 5381 and does hash * 33 + byte:
// 177670 after "a", 5863208 after "b" and 193485963 after "c". A changed hash would give pictures
// already cached under the old names new ones.
TEST(HubNames, CacheNamesHashTheUrlAndKeepJpegs) {
  EXPECT_EQ(hub::cacheName("abc"), "social-chat-193485963.png");
  EXPECT_EQ(hub::cacheName("https://x/a/B.JPEG?size=2").substr(0, 12), "social-chat-");
  EXPECT_TRUE(hub::cacheName("https://x/a/B.JPEG?size=2").ends_with(".jpg"));
  EXPECT_TRUE(hub::cacheName("https://x/a/b.jpg").ends_with(".jpg"));
  // The ending is judged by the path before the question mark, so a ".jpg" inside the query does
  // not count.
  EXPECT_TRUE(hub::cacheName("https://x/a/b.png?x=.jpg").ends_with(".png"));
}

// Ids come as numbers or as text, so "01" equals 1 by value. Text that is not a number matches
// only the same text, and "x1" is not read as 1.
TEST(HubNames, MessageIdsMatchAsNumbersOrAsText) {
  struct Case {
    Json left, right;
    bool same;
  } cases[] = {{1, "1", true}, {"01", 1, true}, {2, 2.0, true}, {"a", "a", true}, {"a", "b", false}, {1, 2, false},
               {"x1", 1, false}};
  for (const auto& c : cases) EXPECT_EQ(hub::sameId(c.left, c.right), c.same) << c.left << " " << c.right;
}

// A badge shows a positive count, capped at "99+". Zero, negative, null and unreadable counts give
// an empty text, which means no badge.
TEST(HubPanelTexts, BadgesAndPreviews) {
  struct Case {
    Json count;
    const char* shown;
  } cases[] = {{100, "99+"}, {99, "99"}, {"5", "5"}, {0, ""}, {-3, ""}, {"many", ""}, {nullptr, ""}};
  for (const auto& c : cases) EXPECT_EQ(hub_panel::badgeText(c.count), c.shown) << c.count;
  const std::string cyrillic(44, 'a');  // 44 bytes, then two-byte letters across byte 90
  // The limit counts bytes, not letters. Cutting a two-byte letter in half would leave invalid
  // UTF-8, so the cut moves back to the letter's start: a limit of 45 keeps 44 bytes, while 46 has
  // room for the first "ж".
  const std::string text = cyrillic + "жжжжжжжж";
  EXPECT_EQ(hub_panel::preview(text, 45), cyrillic);  // byte 45 is inside "ж": cut before it
  EXPECT_EQ(hub_panel::preview(text, 46), cyrillic + "ж");
  EXPECT_EQ(hub_panel::preview("short"), "short");
}

// The numbers are compared exactly, not within a tolerance, because the layout depends on nothing
// but the seed and the size. Any other source of chance would make the pattern jump between two
// drawings.
TEST(HubPattern, TheSamePeerAndSizeGiveTheSamePattern) {
  const auto first = dumbbell_pattern::layout(2, 330, 400);
  const auto again = dumbbell_pattern::layout(2, 330, 400);
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].x, again[i].x);
    EXPECT_EQ(first[i].rotation, again[i].rotation);
    EXPECT_EQ(first[i].scale, again[i].scale);
  }
  const auto other = dumbbell_pattern::layout(3, 330, 400);
  // The emptiness check comes first so that other[0] is read only when there is one.
  EXPECT_TRUE(other.empty() || other[0].x != first[0].x);
  // A short thread still gets at least 18 when they fit, none closer than 44.
  const auto shortThread = dumbbell_pattern::layout(2, 330, 240);
  // 330 * 240 / 4800 is 16.5, which rounds to 17 and is then raised to the minimum of 18.
  EXPECT_EQ(shortThread.size(), 18u);
  for (const auto& a : shortThread) {
    EXPECT_GE(a.rotation, -40);
    EXPECT_LE(a.rotation, 40);
    for (const auto& b : shortThread) {
      // A mark is at distance 0 from itself, so it is skipped by address. Comparing values instead
      // would hide two marks on the same spot.
      if (&a == &b) continue;
      // 1936 is 44 squared, so the distances are compared without taking a root.
      EXPECT_GE((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y), 1936);
    }
  }
}

// The pattern's rules read literally: every candidate against every accepted point.
std::vector<dumbbell_pattern::Mark> literalPattern(std::int64_t seed, double w, double h) {
  // The starting state mixes the seed with the whole-number parts of the width and height, kept to
  // 32 bits. The arithmetic is unsigned, so a large product wraps, and wrapping at 64 bits does
  // not change the remainder at 32.
  std::uint64_t x = (static_cast<std::uint64_t>(seed) * 2654435761ull + static_cast<std::uint64_t>(w) * 257ull +
                     static_cast<std::uint64_t>(h) * 65537ull) % 4294967296ull;
  // Each call advances the shared state and returns a number from 0 up to but not including 1. The
  // order and number of calls therefore decide every later value, and the tested layout has to
  // draw in the same sequence.
  auto draw = [&x] {
    x = (x * 1664525ull + 1013904223ull) % 4294967296ull;
    return static_cast<double>(x) / 4294967296.0;
  };
  // One mark per 4800 square units, rounded, between 18 and 320. For 330 by 3000 that is 206.25,
  // so 206 marks; for 600 by 200 it is exactly 25.
  const int n = static_cast<int>(std::min(320.0, std::max(18.0, std::floor(std::max(w, 320.0) * std::max(h, 180.0) / 4800 + 0.5))));
  std::vector<dumbbell_pattern::Mark> marks;
  // The attempts are limited to 45 per wanted mark, so a crowded area ends with fewer marks
  // instead of looping forever. For 18 marks that is 810 attempts.
  for (int attempt = 0; attempt < n * 45 && static_cast<int>(marks.size()) < n; ++attempt) {
    // Coordinates are measured from the centre. With a width of 330, x starts at -160 and stays
    // below 126. px is drawn before py, and swapping them would change the whole pattern.
    const double px = -w / 2 + 5 + draw() * std::max(1.0, w - 44), py = -h / 2 + 5 + draw() * std::max(1.0, h - 44);
    bool clear = true;
    for (const auto& m : marks) clear = clear && (m.x - px) * (m.x - px) + (m.y - py) * (m.y - py) >= 1936;
    // A rejected candidate has still used up two draws, so rejections shift every later value too.
    if (clear) marks.push_back({px, py});
  }
  for (auto& m : marks) {
    // Turning and scaling start only after the last point is placed, so their draws do not disturb
    // the positions. The rotation is a whole number from -40 to 40, and the scale runs from 0.8 to
    // just under 1.2.
    m.rotation = std::floor(draw() * 80 - 40 + 0.5);
    m.scale = 0.8 + draw() * 0.4;
  }
  return marks;
}

TEST(HubPattern, MatchesTheRulesReadLiterally) {
  // A tall thread, a nearly square one and a low wide one, asking for 206, 30 and 25 marks. A
  // faster neighbour search has to accept and reject exactly the same candidates in each.
  for (const auto& [seed, w, h] : {std::tuple{1ll, 330.0, 3000.0}, std::tuple{7919ll + 5, 348.0, 420.0},
                                   std::tuple{123456789ll, 600.0, 200.0}}) {
    const auto fast = dumbbell_pattern::layout(seed, w, h);
    const auto literal = literalPattern(seed, w, h);
    ASSERT_EQ(fast.size(), literal.size()) << seed;
    for (std::size_t i = 0; i < fast.size(); ++i) {
      EXPECT_EQ(fast[i].x, literal[i].x);
      EXPECT_EQ(fast[i].y, literal[i].y);
      EXPECT_EQ(fast[i].rotation, literal[i].rotation);
      EXPECT_EQ(fast[i].scale, literal[i].scale);
    }
  }
}

TEST_F(HubTest, ResumeTwiceAsksOneSummaryAndAnEqualTotalDoesNotRedraw) {
  // The reply is given every time, so the number of requests depends on the hub alone and not on
  // how many answers were scripted.
  http.always("POST", "/social_summary_get.php", {200, R"({"ok": true, "counts": {"total": 4, "messages": 4}})"});
  h.resume();
  h.resume();
  settle();
  for (const auto& r : http.requests()) std::cerr << "REQ " << r.url << "\n";
  std::cerr << "queued " << coordinator::instance().hasQueued(hub::summaryRequestKey) << " active " << coordinator::instance().isActive() << " blocked " << coordinator::instance().isBlocked() << "\n";
  EXPECT_EQ(sent("/social_summary_get.php"), 1u);
  EXPECT_EQ(h.totalCount(), 4);
  EXPECT_EQ(redraws, 1);  // forced
  // One interval later the regular poll asks again. It brings the same total of 4, and only a
  // changed total or a forced summary may redraw.
  headless.advance(hub::pollMs + 10);
  EXPECT_EQ(sent("/social_summary_get.php"), 2u);
  EXPECT_EQ(redraws, 1);  // the same total, not forced
}

TEST_F(HubTest, SuspendDuringASummaryClearsBusyAndTheAnswerStillApplies) {
  h.resume();
  settle();
  // No reply is scripted, so the request stays open and the hub can be suspended in the middle of
  // it.
  ASSERT_EQ(http.pending().size(), 1u);
  EXPECT_TRUE(h.summaryBusy);
  h.suspend();
  EXPECT_FALSE(h.summaryBusy);
  // The coordinator is made active directly, not through resume(), so the hub stays suspended
  // while the outstanding answer can still come through.
  coordinator::instance().setActive(true);
  headless.advance(coordinator::quietPeriodMs + 10);
  http.answer(http.pending().front(), {200, R"({"ok": true, "counts": {"total": 2}})"});
  settle();
  EXPECT_EQ(h.totalCount(), 2);
  headless.advance(hub::pollMs * 2);
  EXPECT_EQ(sent("/social_summary_get.php"), 1u);  // no polling while suspended
}

TEST_F(HubTest, AHeldLeaseDelaysPollingWithoutPilingItUp) {
  http.always("POST", "/social_summary_get.php", {200, R"({"ok": true, "counts": {"total": 1}})"});
  // While the lease is held, more than two poll intervals pass. The missed polls must merge into
  // one, so releasing it sends a single request and not a burst.
  auto lease = coordinator::instance().acquire("test");
  h.resume();
  headless.advance(hub::pollMs * 2 + 100);
  EXPECT_EQ(sent("/social_summary_get.php"), 0u);
  lease->release();
  settle();
  EXPECT_EQ(sent("/social_summary_get.php"), 1u);
}

TEST_F(HubTest, DestroyDropsLateAnswersAndRedrawsNothing) {
  h.open();
  h.destroy();
  // Every open request gets a successful answer after the hub is gone. Neither the contact list
  // nor a redraw may come of it.
  for (auto id : http.pending()) http.answer(id, {200, socialReply});
  settle();
  EXPECT_FALSE(h.social);
  EXPECT_EQ(redraws, 0);
}

TEST_F(HubTest, OpenLoadsTheThreeListsAndAFailedContactListShowsItsError) {
  http.reply("POST", "/social_get.php", {200, R"({"ok": false, "code": "maintenance"})"});
  http.reply("POST", "/social_events_get.php", {200, R"({"ok": true, "items": []})"});
  http.reply("POST", "/feedback_my.php", {200, R"({"ok": true, "items": []})"});
  h.open();
  EXPECT_TRUE(h.loading);
  // Checked before the clock moves, so open() sends this request at once instead of waiting for
  // the quiet period.
  EXPECT_EQ(lastBody("/social_get.php"), "log_range=30d");
  settle();
  EXPECT_FALSE(h.loading);
  EXPECT_EQ(h.error, "maintenance");  // a 2xx reply whose ok is false failed
  // The three lists succeed or fail separately: the contacts' error does not keep the events and
  // the help requests from being stored.
  EXPECT_TRUE(h.events && h.support);
}

TEST_F(HubTest, SwitchingContactsWhileTheFirstLoadsShowsOnlyTheSecond) {
  h.openState = true;
  auto first = peer(2), second = peer(3);
  h.openChat(first);
  h.openChat(second);
  auto pending = http.pending();
  // Opening the second contact does not withdraw the first request, so both are open and the older
  // one is answered first. That answer belongs to a contact no longer shown and must be dropped.
  ASSERT_EQ(pending.size(), 2u);
  http.answer(pending[0], {200, threadReply});
  settle();
  EXPECT_FALSE(h.chat);
  http.answer(pending[1], {200, R"({"ok": true, "messages": [{"id": 9, "body": "second"}]})"});
  settle();
  ASSERT_TRUE(h.chat);
  EXPECT_EQ((*h.chat)["messages"][0]["body"], "second");
  // Loading a thread marks it read on the shared contact record, which had no unread_count before.
  EXPECT_EQ((*second)["unread_count"], 0);
}

TEST_F(HubTest, APollMergesNewMessagesByIdAndReloadsWhenAsked) {
  // Polling runs only on a resumed hub. Without this call the clock could advance without any poll
  // being sent.
  h.resume();
  auto who = peer(2);
  openWithThread(who);
  ASSERT_TRUE(h.chat);
  http.reply("POST", "/social_chat_poll.php",
             {200, R"({"ok": true, "messages": [{"id": "1"}, {"id": 2}, {"id": 3, "body": "new"}],
                       "meta": {"last_message_id": 3, "thread_hash": "h3"}})"});
  headless.advance(hub::pollMs + coordinator::quietPeriodMs + 20);
  EXPECT_EQ(lastBody("/social_chat_poll.php"), "friend_user_id=2&last_message_id=2&thread_hash=h2");
  // "1" matches the held 1, and 2 matches the held "2", so only message 3 is added. The new hash
  // replaces the old one for the next poll.
  ASSERT_EQ((*h.chat)["messages"].size(), 3u);
  EXPECT_EQ((*h.chat)["meta"]["thread_hash"], "h3");

  h.chatDraft = "typing";
  http.reply("POST", "/social_chat_poll.php", {200, R"({"ok": true, "reload_required": 1})"});
  http.reply("POST", "/social_chat_get.php", {200, threadReply});
  headless.advance(hub::pollMs + coordinator::quietPeriodMs + 20);
  EXPECT_EQ(sent("/social_chat_get.php"), 2u);
  EXPECT_EQ(h.chatDraft, "typing");
  // A reload replaces the thread instead of merging into it: message 3 is gone because the
  // reloaded reply holds two. The text being typed is no part of the thread and stays.
  EXPECT_EQ((*h.chat)["messages"].size(), 2u);
}

TEST_F(HubTest, APollWhileNoThreadIsHeldIsDroppedAndTheNextIsArmed) {
  h.resume();
  auto who = peer(2);
  h.openState = true;
  http.reply("POST", "/social_chat_get.php", {200, threadReply});
  h.openChat(who);
  settle();
  // The contact stays open while its messages are gone. A poll's answer has nothing to merge into
  // then, and must not create a thread that holds only the new messages.
  h.chat.reset();  // as if the thread were still loading
  http.always("POST", "/social_chat_poll.php", {200, R"({"ok": true, "messages": [{"id": 5}]})"});
  headless.advance(hub::pollMs + coordinator::quietPeriodMs + 20);
  EXPECT_FALSE(h.chat);
  headless.advance(hub::pollMs + coordinator::quietPeriodMs + 20);
  // The dropped answer must still schedule the next poll, or the chat would stop updating for
  // good.
  EXPECT_EQ(sent("/social_chat_poll.php"), 2u);
}

TEST_F(HubTest, AFailedSendGivesItsTextPictureAndEditBack) {
  struct Case {
    const char* what;
    bool editing, image;
    const char* endpoint;
  } cases[] = {{"text", false, false, "/social_chat_send.php"},
               {"picture", false, true, "/social_chat_send.php"},
               {"edit", true, false, "/social_chat_update.php"}};
  const std::string picture = "data:image/png;base64,iVBORw0KGgo=";
  for (const auto& c : cases) {
    auto who = peer(2);
    openWithThread(who);
    h.chatDraft = "  See you  ";
    if (c.editing) h.editingMessage = Json{{"id", 2}, {"body", "Yo"}};
    if (c.image) h.pendingImage = picture;
    http.reply("POST", c.endpoint, {200, R"({"ok": false, "code": "db"})"});
    h.sendChat();
    // The field is emptied as soon as the message is sent, before any answer, so the user can go
    // on typing.
    EXPECT_EQ(h.chatDraft, "") << c.what;
    settle();
    // The text comes back with its outer spaces, although the request carries it trimmed.
    EXPECT_EQ(h.chatDraft, "  See you  ") << c.what;
    EXPECT_EQ(h.pendingImage.has_value(), c.image) << c.what;
    EXPECT_EQ(h.editingMessage.has_value(), c.editing) << c.what;
    // The picture and the edit have just been restored and would leak into the next case. The
    // draft needs no reset because each case sets its own.
    h.pendingImage.reset();
    h.editingMessage.reset();
  }
  EXPECT_EQ(lastBody("/social_chat_update.php"), "body=See%20you&friend_user_id=2&message_id=2");
}

TEST_F(HubTest, AFailedSendIsNotRestoredOverNewTypingOrIntoAnotherChat) {
  auto who = peer(2);
  openWithThread(who);
  h.chatDraft = "first";
  h.sendChat();
  h.chatDraft = "second";
  // The last open request is the send made just above. By the time it fails the field holds new
  // text, and that text wins over the failed one.
  http.answer(http.pending().back(), {500, "{}"});
  settle();
  EXPECT_EQ(h.chatDraft, "second");

  h.chatDraft = "lost";
  h.sendChat();
  // With the chat left, the failed text has no field to return to. Restoring it would put it in
  // front of whichever contact is opened next.
  h.back();  // the chat is left
  http.answer(http.pending().back(), {500, "{}"});
  settle();
  EXPECT_EQ(h.chatDraft, "");
}

TEST_F(HubTest, ASentMessageReloadsTheThreadAndSpacesSendNothing) {
  auto who = peer(2);
  openWithThread(who);
  h.chatDraft = "   ";
  h.sendChat();
  EXPECT_EQ(sent("/social_chat_send.php"), 0u);
  h.chatDraft = "See you on Monday";
  http.reply("POST", "/social_chat_send.php", {200, R"({"ok": true})"});
  http.reply("POST", "/social_chat_get.php", {200, threadReply});
  h.sendChat();
  settle();
  EXPECT_EQ(lastBody("/social_chat_send.php"), "body=See%20you%20on%20Monday&friend_user_id=2");
  // The first request opened the thread and the second follows the successful send, so the sent
  // message appears as the server stored it.
  EXPECT_EQ(sent("/social_chat_get.php"), 2u);
}

TEST_F(HubTest, AFailedHelpRequestKeepsItsText) {
  h.helpDraft = " It crashes ";
  http.reply("POST", "/feedback_send.php", {503, "{}"});
  h.sendFeedback();
  EXPECT_EQ(h.helpDraft, "");
  settle();
  EXPECT_EQ(h.helpDraft, " It crashes ");
  const std::string sentBody = lastBody("/feedback_send.php");
  // The message is trimmed and percent-encoded in the request, while the draft restored above
  // keeps its spaces. The closing "&" makes sure that nothing follows the text within its field.
  EXPECT_NE(sentBody.find("message=It%20crashes&"), std::string::npos);
  EXPECT_NE(sentBody.find("page_url=mobile%3Atrainer&"), std::string::npos);
  EXPECT_NE(sentBody.find("user_agent=zembrik-trainer%20%28"), std::string::npos);
  EXPECT_NE(sentBody.find("theme=light&"), std::string::npos);
}

TEST_F(HubTest, AChatPictureIsFetchedOnceIntoItsCacheName) {
  http.reply("GET", "/media/chat/Pic.JPEG?v=1", {200, "jpeg bytes"});
  h.openChatImage("/media/chat/Pic.JPEG?v=1");
  ASSERT_TRUE(h.imageViewer);
  EXPECT_TRUE(h.imageViewer->loading);
  // A path without a host is completed with the service's address.
  EXPECT_EQ(h.imageViewer->url, features::testing::serviceUrl + "/media/chat/Pic.JPEG?v=1");
  EXPECT_TRUE(h.imageViewer->filename.ends_with(".jpg"));
  settle();
  EXPECT_FALSE(h.imageViewer->loading);
  EXPECT_FALSE(h.imageViewer->error);
  // Clearing the viewer first makes sure the next check reads the state of the second opening.
  // That one finds the file under its cache name, so it never loads and sends no request.
  h.imageViewer.reset();
  h.openChatImage("/media/chat/Pic.JPEG?v=1");
  EXPECT_FALSE(h.imageViewer->loading);
  EXPECT_EQ(sent("/media/chat/"), 1u);

  http.reply("GET", "/media/chat/gone.png", {404, "nope"});
  h.openChatImage("/media/chat/gone.png");
  settle();
  EXPECT_TRUE(h.imageViewer->error);
  // An error reply's body must not be stored, or the next opening would take it for the picture.
  EXPECT_FALSE(rt.files().exists(zem::ui::data::image_cache::cachePath(h.imageViewer->filename)));
}

TEST_F(HubTest, BackStepsThroughViewerChatSupportAndPanel) {
  h.openState = true;
  h.peer = peer(2);
  // The state is set by hand, so no request is needed. Each step back removes just the topmost
  // layer: first the viewer, then the chat, then the panel.
  h.imageViewer = hub::ImageViewer{"u", "f"};
  h.back();
  EXPECT_FALSE(h.imageViewer);
  EXPECT_TRUE(h.peer);
  h.back();
  EXPECT_FALSE(h.peer);
  EXPECT_TRUE(h.openState);
  h.back();
  EXPECT_FALSE(h.openState);
}

// The chat's image editor belongs to the hub until it is left, over the whole stage: the picked
// picture stands in it, the first step back closes the editor alone, and leaving the panel
// closes it with the chat.
TEST_F(HubTest, TheChatsImageEditorStaysUntilLeftAndTheFirstStepBackClosesIt) {
  // The picker hands over a file path, so the picture has to be a real file that can be decoded.
  // Its width of 800 is checked again once the editor holds it.
  QImage photo(800, 600, QImage::Format_RGB32);
  photo.fill(Qt::blue);
  const std::string path = headless.files().directory(engine::Dir::temporary) + "/photo.jpg";
  ASSERT_TRUE(photo.save(QString::fromStdString(path), "JPEG"));
  auto screen = engine::Group::create(&rt.stage().root());
  for (const bool leaveThePanel : {false, true}) {
    SCOPED_TRACE(leaveThePanel ? "the panel closed" : "one step back");
    openWithThread(peer(2));
    h.attach(screen.get(), ui::core::responsive::metrics(), context->theme, {});
    h.pickChatImage();
    // This extra reference keeps the editor alive after the hub lets go of it, so its closed flag
    // and removed view can still be read below.
    auto editor = h.imageEditor;
    ASSERT_TRUE(editor);
    // The view hangs on the stage's root and not on the screen the hub is attached to, which is
    // how it covers the whole stage.
    EXPECT_EQ(editor->view->parent(), &rt.stage().root());
    headless.native().pickPhoto(path);
    settle();
    ASSERT_TRUE(editor->picture);
    EXPECT_EQ(editor->picture->naturalWidth, 800);
    EXPECT_FALSE(editor->view->isRemoved());
    if (leaveThePanel) {
      h.closePanel();
      EXPECT_FALSE(h.peer);
    } else {
      h.back();
      EXPECT_TRUE(h.peer);
    }
    EXPECT_FALSE(h.imageEditor);
    EXPECT_TRUE(editor->closed);
    EXPECT_TRUE(editor->view->isRemoved());
  }
}

TEST_F(HubTest, ResetForgetsTheUserButKeepsTheTabAndTheFloatingButton) {
  h.setFab(true);
  // Switching the button writes the setting at once. That is why reset() can leave it alone while
  // clearing what belongs to the user.
  EXPECT_EQ(settings.get("socialHub"), (Json{{"fabEnabled", true}}));
  h.setTab("help");
  h.social = Json::object();
  h.chatDraft = "x";
  h.counts = {{"total", 3}};
  h.reset();
  EXPECT_FALSE(h.social);
  EXPECT_EQ(h.chatDraft, "");
  EXPECT_EQ(h.totalCount(), 0);
  EXPECT_EQ(h.tab, "help");
  EXPECT_TRUE(h.fabEnabled);
}

TEST_F(HubTest, MarkingEventsReadSendsTheHighestUnreadId) {
  // Id 9 is the highest but already read, so the answer is 7. Ids and unread marks come as numbers
  // or text and are compared by value.
  h.events = Json::parse(R"({"items": [{"notification_id": "7", "is_unread": 1}, {"notification_id": 9, "is_unread": 0},
                                       {"notification_id": 4, "is_unread": "1"}]})");
  http.reply("POST", "/social_events_read.php", {200, R"({"ok": true})"});
  h.setTab("events");
  settle();
  EXPECT_EQ(lastBody("/social_events_read.php"), "max_notification_id=7");
  // After the server accepts, the held events are marked read as well. Without that, the next
  // visit to the tab would send the same id again.
  for (const auto& event : (*h.events)["items"]) EXPECT_EQ(event["is_unread"], 0);
  h.setTab("events");
  EXPECT_EQ(sent("/social_events_read.php"), 1u);  // nothing unread any more
}

}  // namespace
