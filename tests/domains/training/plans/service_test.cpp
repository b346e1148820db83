/*
 * Checks the plans service directly, not through the controller: what each call sends and which
 * replies it accepts. Both table tests hold the call as a function, run it on the fixture's
 * service, and look at the recorded request or at the collected result. A body that arrives with
 * status 200 but lacks the right form must fail with the code for that kind of call, while a
 * refusal by the server keeps its own code, status and message.
 */
#include "domains/training/plans/service.hpp"

#include "tests/domains/training/plans/plans_fixture.hpp"

namespace zem::domains::training::plans::service {
namespace {

using Form = std::map<std::string, std::string>;
using testing::listReply;
using testing::reply;

struct PlansServiceTest : testing::PlansFixture {};

// The calls share one address and are told apart by the action field. A true is sent as 1 and a
// false as empty text.
TEST_F(PlansServiceTest, EachActionSendsItsFieldsWithTheLanguage) {
  // The expected text keeps the fields in the order written here and the Ä unescaped, so a change
  // in how plans are serialised shows up as a different string.
  Json plansList = Json::parse(R"([{"caption": "Ä", "lessons": [[{"sets": 3, "key": "bench"}]], "_plan_id": 5}])");
  Json smartOptions = Json::parse(R"({"split": "ppl", "min_sets_ex": 2, "randomize": true})");
  // save takes the current plan counted from 1 and sends it counted from 0, so 2 becomes 1. Null
  // options go out as an empty record and null lessons as an empty list.
  struct Case {
    const char* action;
    std::function<void(PlansService&, Callback)> call;
    Form fields;
  } cases[] = {
      {"list", [](PlansService& s, Callback cb) { s.load(cb); }, {}},
      {"apply_ready",
       [](PlansService& s, Callback cb) { s.applyReady("base", "middle", "Mine", true, 7, cb); },
       {{"template", "base"}, {"level", "middle"}, {"caption", "Mine"}, {"make_current", "1"}, {"config_rev", "7"}}},
      {"save",
       [&](PlansService& s, Callback cb) { s.save(plansList, 2, 8, cb); },
       {{"plans", R"([{"caption":"Ä","lessons":[[{"sets":3,"key":"bench"}]],"_plan_id":5}])"},
        {"current_plan", "1"},
        {"config_rev", "8"}}},
      {"trainer_source_list", [](PlansService& s, Callback cb) { s.loadTrainerSource(cb); }, {}},
      {"trainer_copy",
       [](PlansService& s, Callback cb) { s.copyTrainerPlan("src-1", "Copy", false, 3, cb); },
       {{"source_key", "src-1"}, {"caption", "Copy"}, {"make_current", ""}, {"config_rev", "3"}}},
      {"smart_meta", [](PlansService& s, Callback cb) { s.loadSmartMeta(cb); }, {}},
      {"smart_generate",
       [&](PlansService& s, Callback cb) { s.generateSmart(smartOptions, cb); },
       {{"smart_options", R"({"split":"ppl","min_sets_ex":2,"randomize":true})"}}},
      {"smart_generate", [](PlansService& s, Callback cb) { s.generateSmart(Json(), cb); }, {{"smart_options", "{}"}}},
      {"apply_smart",
       [](PlansService& s, Callback cb) { s.applySmart(Json(), "Smart", true, 9, cb); },
       {{"lessons", "[]"}, {"caption", "Smart"}, {"make_current", "1"}, {"config_rev", "9"}}},
  };
  for (const auto& c : cases) {
    // Nothing is answered in this test and the requests pile up, so the count before the call is
    // the index of the one it sends.
    std::size_t index = http.requests().size();
    c.call(*plansService, collect());
    ASSERT_EQ(http.requests().size(), index + 1) << c.action;
    EXPECT_EQ(http.requests()[index].url, zem::testing::baseUrl + path);
    // The forms are compared whole, so an extra field fails as much as a missing one. action and
    // locale go with each call and are added here to keep them out of the table.
    Form expected = c.fields;
    expected["action"] = c.action;
    expected["locale"] = "de";
    EXPECT_EQ(sentForm(index), expected) << c.action;
  }
}

// The calls that return the plan list (load, save, applyReady, copyTrainerPlan and applySmart) are
// held to the same form and share one code.
TEST_F(PlansServiceTest, ARepliedFormThatDoesNotHoldFailsWithTheCallsCode) {
  // This revision is text and passes because it reads as a number. The list's config_rev is held
  // to a stricter rule and fails as "4".
  Json source = {{"ok", true},
                 {"source", {{"plans", Json::array()}, {"exercises", Json::array()}}},
                 {"target_config_rev", "12"}};
  Json week = {{"ok", true}, {"smart", {{"lessons", Json::array()}, {"day_tags", Json::array()}}}};
  // Takes the body by value, so source and week stay whole for the cases that use them later.
  auto changed = [](Json body, const std::function<void(Json&)>& change) {
    change(body);
    return body;
  };
  // ok has to be the boolean true: 1 is refused, and so is a meta reply without it. In a list,
  // groups may be absent and muscles null, but muscles given as text fails.
  struct Case {
    const char* shows;
    std::function<void(PlansService&, Callback)> call;
    Json body;
    std::string code;  // empty: accepted
  } cases[] = {
      {"a full list", [](PlansService& s, Callback cb) { s.load(cb); }, listReply(), ""},
      {"a list without the optional catalogue parts",
       [](PlansService& s, Callback cb) { s.load(cb); },
       changed(listReply(), [](Json& b) { b.erase("groups"); b["muscles"] = nullptr; b.erase("current_plan"); }), ""},
      {"a revision as text", [](PlansService& s, Callback cb) { s.load(cb); },
       changed(listReply(), [](Json& b) { b["config_rev"] = "4"; }), invalidPlansCode},
      {"plans as a record", [](PlansService& s, Callback cb) { s.save(Json::array(), 1, 1, cb); },
       changed(listReply(), [](Json& b) { b["plans"] = Json::object(); }), invalidPlansCode},
      {"muscles as text", [](PlansService& s, Callback cb) { s.applyReady("a", "junior", "", false, 1, cb); },
       changed(listReply(), [](Json& b) { b["muscles"] = "none"; }), invalidPlansCode},
      {"not ok", [](PlansService& s, Callback cb) { s.copyTrainerPlan("k", "", false, 1, cb); },
       changed(listReply(), [](Json& b) { b["ok"] = 1; }), invalidPlansCode},
      {"a list", [](PlansService& s, Callback cb) { s.applySmart(Json::array(), "", false, 1, cb); }, Json::array(),
       invalidPlansCode},
      {"a source whose revision reads as a number", [](PlansService& s, Callback cb) { s.loadTrainerSource(cb); },
       source, ""},
      {"a source revision that is no number", [](PlansService& s, Callback cb) { s.loadTrainerSource(cb); },
       changed(source, [](Json& b) { b["target_config_rev"] = "soon"; }), invalidSourceCode},
      {"a source without exercises", [](PlansService& s, Callback cb) { s.loadTrainerSource(cb); },
       changed(source, [](Json& b) { b["source"].erase("exercises"); }), invalidSourceCode},
      {"a meta reply without smart_meta", [](PlansService& s, Callback cb) { s.loadSmartMeta(cb); },
       Json{{"ok", true}}, ""},
      {"a meta reply that is not ok", [](PlansService& s, Callback cb) { s.loadSmartMeta(cb); },
       Json{{"smart_meta", Json::object()}}, invalidSmartMetaCode},
      {"a generated week", [](PlansService& s, Callback cb) { s.generateSmart(Json(), cb); }, week, ""},
      {"a week without day tags", [](PlansService& s, Callback cb) { s.generateSmart(Json(), cb); },
       changed(week, [](Json& b) { b["smart"].erase("day_tags"); }), invalidSmartCode},
  };
  for (const auto& c : cases) {
    // Cleared so that the size check below shows exactly one result for this call.
    results.clear();
    c.call(*plansService, collect());
    answerNext(reply(c.body));
    ASSERT_EQ(results.size(), 1u) << c.shows;
    EXPECT_EQ(results[0].ok, c.code.empty()) << c.shows;
    if (!c.code.empty()) {
      EXPECT_EQ(results[0].code, c.code) << c.shows;
      // The status stays that of the HTTP reply, which did arrive; only the code tells of the bad
      // form.
      EXPECT_EQ(results[0].status, 200) << c.shows;
    }
  }
}

// The error text of the body becomes the message, and the 409 is kept, so a caller can tell a
// revision conflict from a reply of the wrong form.
TEST_F(PlansServiceTest, AFailedCallPassesThroughWithTheServicesCode) {
  plansService->save(Json::array(), 1, 3, collect());
  answerNext(testing::refusal("config_revision_conflict", 409));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, "config_revision_conflict");
  EXPECT_EQ(results[0].status, 409);
  EXPECT_EQ(results[0].message, "Refused: config_revision_conflict");
}

}  // namespace
}  // namespace zem::domains::training::plans::service
