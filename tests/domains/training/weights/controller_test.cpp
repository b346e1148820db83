// The weights service and controller over scripted HTTP: the form of every request, the reply
// checks, the row checks of a load and the replies that come too late.
#include <gtest/gtest.h>

#include "domains/training/weights/controller.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::weights {
namespace {

using engine::headless::ScriptedReply;

// A row that passes all the checks by default, so a test spoils just the part it is about.
Json range(const char* key, Json values = {2.5, 5}, const char* source = "custom") {
  return {{"key", key}, {"caption", std::string("Range ") + key}, {"values", values},
          {"links", Json::array()}, {"source", source}, {"can_delete", true}};
}

// withBroken = false leaves the key out altogether, which is not the same as an empty list: a load
// refuses such a reply, a write accepts it.
Json listReply(Json items, int revision = 3, bool withBroken = true) {
  Json reply = {{"ok", true}, {"items", std::move(items)}, {"config_rev", revision}};
  if (withBroken) reply["broken_links"] = Json::array();
  return reply;
}

struct WeightsTest : training::testing::TrainingFixture {
  service::WeightsServicePtr weightsService = service::create(*context);
  controller::ControllerPtr weights = controller::Controller::create(weightsService);

  // Answers the request that has waited longest and flushes so its callback runs before the next
  // line. With two requests in flight a test picks the id itself.
  void answerNext(const Json& body, int status = 200) {
    auto waiting = http.pending();
    ASSERT_FALSE(waiting.empty()) << "nothing waits for an answer";
    http.answer(waiting.front(), ScriptedReply{status, body.dump()});
    headless.flush();
  }
  // Goes through a real prepare, so the rows and the revision that later writes send come from a
  // checked reply.
  void loaded(Json items, int revision = 3) {
    weights->prepare(collect());
    answerNext(listReply(std::move(items), revision));
    ASSERT_TRUE(results.back().ok) << results.back().code;
  }
};

// The load sets revision 7, which each write must send back. The values go out as typed: 10, 5, 10
// is neither sorted nor freed of its duplicate.
TEST_F(WeightsTest, EveryActionPostsItsFieldsWithTheRevision) {
  loaded(Json::array({range("u1")}), 7);
  using Write = std::function<void()>;
  struct Case {
    const char* action;
    Write write;
    std::map<std::string, std::string> fields;
  } cases[] = {
      {"create", [&] { weights->create("Bar", {10, 5, 10}, collect()); },
       {{"caption", "Bar"}, {"values_json", "[10,5,10]"}, {"config_rev", "7"}}},
      {"update", [&] { weights->update(range("u1"), "Bar 2", {2.5}, collect()); },
       {{"key", "u1"}, {"caption", "Bar 2"}, {"values_json", "[2.5]"}, {"config_rev", "7"}}},
      {"delete", [&] { weights->remove(range("u1"), collect()); }, {{"key", "u1"}, {"config_rev", "7"}}},
  };
  // The index is taken before the write, so it points at the request the write adds; index 0 is
  // the list request of the load. Each answer repeats revision 7, otherwise the next case would
  // have to expect another config_rev.
  for (const auto& c : cases) {
    const std::size_t index = http.requests().size();
    c.write();
    ASSERT_EQ(http.requests().size(), index + 1) << c.action;
    EXPECT_EQ(http.requests()[index].url, zem::testing::baseUrl + service::path);
    auto expected = c.fields;
    expected["action"] = c.action;
    expected["locale"] = "de";
    EXPECT_EQ(sentForm(index), expected) << c.action;
    answerNext(listReply(Json::array({range("u1")}), 7));
  }
  EXPECT_EQ(sentForm(0).at("action"), "list");
}

// The state to protect is one row, "keep", at revision 2. The refused replies carry revision 3 or
// none that is a number, so a reply applied even in part would show. Since nothing changes, the
// cases can share one controller.
TEST_F(WeightsTest, ALoadAppliesOnlyAReplyWhoseEveryRowPasses) {
  loaded(Json::array({range("keep")}), 2);
  struct Case {
    const char* shows;
    Json reply;
    std::string code;
  } cases[] = {
      {"a source outside the three", listReply(Json::array({range("a"), range("b", {1}, "user")})),
       controller::invalidRowCode},
      {"a value that is text", listReply(Json::array({range("a", {1, "2"})})), controller::invalidValueCode},
      {"the first bad row decides", listReply(Json::array({range("a", {"x"}), range("b", {1}, "odd")})),
       controller::invalidValueCode},
      {"a row that is no record", listReply(Json::array({"u1"})), controller::invalidRowCode},
      {"a list without broken links", listReply(Json::array(), 3, false), service::invalidPayloadCode},
      {"a revision that is text", {{"ok", true}, {"items", Json::array()}, {"broken_links", Json::array()},
                                   {"config_rev", "3"}}, service::invalidPayloadCode},
      {"not ok", {{"ok", 1}, {"items", Json::array()}, {"broken_links", Json::array()}, {"config_rev", 3}},
       service::invalidPayloadCode},
  };
  for (const auto& c : cases) {
    weights->prepare(collect());
    answerNext(c.reply);
    EXPECT_FALSE(results.back().ok) << c.shows;
    EXPECT_EQ(results.back().code, c.code) << c.shows;
    ASSERT_EQ(weights->items.size(), 1u) << c.shows;
    EXPECT_EQ(weights->items[0]["key"], "keep") << c.shows;
    EXPECT_EQ(weights->configRev, 2) << c.shows;
  }
}

// One broken link is loaded first, so the test tells a list that was emptied from one that was
// merely left alone. A missing broken_links in a write's reply means there are none, not that the
// old ones stay.
TEST_F(WeightsTest, AWriteReplyWithoutBrokenLinksIsTakenWithAnEmptyList) {
  weights->prepare(collect());
  answerNext({{"ok", true}, {"items", Json::array()}, {"broken_links", Json::array({{{"id", 4}}})}, {"config_rev", 1}});
  EXPECT_EQ(weights->brokenLinks.size(), 1u);
  weights->create("New", {1}, collect());
  answerNext({{"ok", true}, {"items", Json::array({range("u1")})}, {"config_rev", 2}});
  ASSERT_TRUE(results.back().ok);
  EXPECT_TRUE(weights->brokenLinks.empty());
  EXPECT_EQ(weights->configRev, 2);
  EXPECT_EQ(weights->items.size(), 1u);
}

// The row must still be there after the 409, so a delete may not take it out of the list ahead of
// a good answer without putting it back.
TEST_F(WeightsTest, AFailedWriteChangesNothing) {
  loaded(Json::array({range("u1")}), 5);
  weights->remove(range("u1"), collect());
  answerNext({{"ok", false}, {"code", "weights_range_in_use"}, {"error", "In use"}}, 409);
  EXPECT_FALSE(results.back().ok);
  EXPECT_EQ(weights->items.size(), 1u);
  EXPECT_EQ(weights->configRev, 5);
}

// Three revisions tell the replies apart: 4 is the first load, 6 the newer load and 9 the late
// reply, which must never be seen.
TEST_F(WeightsTest, RepliesAfterAResetOrAnOvertakingLoadChangeNothing) {
  struct Case {
    const char* shows;
    std::function<void()> request;
    bool loadAgain;  // a newer load overtakes instead of a reset
  } cases[] = {
      {"a load answered after a reset", [&] { weights->prepare(collect()); }, false},
      {"a write answered after a reset", [&] { weights->create("Late", {1}, collect()); }, false},
      {"a load overtaken by a newer one", [&] { weights->prepare(collect()); }, true},
  };
  for (const auto& c : cases) {
    weights->reset();
    loaded(Json::array({range("first")}), 4);
    c.request();
    // The id is saved while this is the only request waiting. After a second load the late one is
    // still at the front and the newer at the back.
    auto late = http.pending().front();
    if (c.loadAgain) {
      weights->prepare(collect());
      http.answer(http.pending().back(), ScriptedReply{200, listReply(Json::array({range("newer")}), 6).dump()});
      headless.flush();
    } else {
      weights->reset();
    }
    // Counted here because the newer load has already delivered its own result. The late reply
    // must add exactly one more: its caller is told that it is stale, not left without an answer.
    const std::size_t answered = results.size();
    http.answer(late, ScriptedReply{200, listReply(Json::array({range("late")}), 9).dump()});
    headless.flush();
    ASSERT_EQ(results.size(), answered + 1) << c.shows;
    EXPECT_EQ(results.back().code, controller::staleReplyCode) << c.shows;
    // Compared with the late revision only, as the right value differs by case: 6 after the newer
    // load, and whatever a reset leaves otherwise.
    EXPECT_NE(weights->configRev, 9) << c.shows;
    for (const auto& item : weights->items) EXPECT_NE(item["key"], "late") << c.shows;
  }
}

}  // namespace
}  // namespace zem::domains::training::weights
