/*
 * Gives the plans tests a service and a controller that talk to scripted HTTP, with ready-made
 * bodies to answer them. A test makes a call, which leaves a request waiting, and answerNext()
 * then supplies the reply. prepared() does this once for the first list, which listReply() builds
 * from the catalogue and plans here unless a test passes its own.
 */
#pragma once
// A plans service and controller over scripted HTTP, and the replies the plans API gives.
#include "domains/training/plans/controller.hpp"
#include "domains/training/plans/service.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::plans::testing {

using engine::headless::ScriptedReply;

// The vectors give the exercises different loads: row and squat each sum to 1.8, bench and curl to
// 1. Tests that sort by load depend on these sums.
inline Json catalogue() {
  return Json::parse(R"([
    {"key": "bench", "caption": "Bench press", "group": "chest", "group_vector": [0, 0, 0, 1],
     "muscles": [{"index": 0, "value": 1}], "current": "80 x 8"},
    {"key": "bench_2", "caption": "Incline bench", "group": "chest", "group_vector": [0.2, 0, 0, 1]},
    {"key": "squat", "caption": "Squat", "group": "legs", "group_vector": [0, 0, 0, 0, 0, 0, 0, 1, 0.5, 0.3]},
    {"key": "curl", "caption": "Curl", "group": "arms", "group_vector": [0, 0, 0, 0, 1]},
    {"key": "row", "caption": "Row", "group": "back", "group_vector": [0.3, 1, 0.5]}
  ])");
}

inline Json row(const char* key, int sets = 3) { return {{"key", key}, {"caption", key}, {"sets", sets}}; }

inline Json twoPlans() {
  return Json::array({{{"caption", "Upper"}, {"_plan_id", "p1"}, {"_item_ids", {"a", "b"}}, {"note", "kept"},
                       {"lessons", Json::array({Json::array({row("bench"), row("curl")}), Json::array({row("row")})})}},
                      {{"caption", "Legs"}, {"_plan_id", "p2"}, {"lessons", Json::array({Json::array({row("squat")})})}}});
}

// current counts plans from 0, as the service does: a reply with 1 makes the controller select
// plan 2.
inline Json listReply(Json plans = twoPlans(), int current = 0, int revision = 4) {
  return {{"ok", true},
          {"config_rev", revision},
          {"templates", Json::parse(R"([
             {"key": "base", "caption": "Base",
              "days": [[{"key": "bench", "caption": "Bench press", "sets": {"junior": 2, "middle": 3, "profi": 0}},
                        {"key": "curl", "caption": "Curl", "sets": {"junior": 0, "middle": "2", "profi": 4}}],
                       [{"key": "squat", "caption": "Squat", "sets": {"junior": 0, "middle": 0, "profi": 5}}]]},
             {"key": "split", "caption": "Split", "days": []}])")},
          {"plans", std::move(plans)},
          {"exercises", catalogue()},
          {"groups", Json::parse(R"([{"key": "chest"}, {"key": "legs"}, {"key": "arms"}, {"key": "back"}])")},
          {"muscle_groups", Json::parse(R"([{"caption": "Chest", "count": 1, "index": 3},
                                           {"caption": "Calves", "count": 1, "index": 9}])")},
          {"muscles", Json::parse(R"([{"index": 0, "caption": "Pecs"}, {"index": 1, "caption": "Calf"}])")},
          {"current_plan", current}};
}

inline ScriptedReply reply(const Json& body, int status = 200) { return {status, body.dump()}; }
// The error text differs from the code, so a test can tell which of the two ended up where:
// meta_down comes with "Refused: meta_down".
inline ScriptedReply refusal(const char* code, int status = 400) {
  return reply({{"ok", false}, {"code", code}, {"error", std::string("Refused: ") + code}}, status);
}

struct PlansFixture : domains::training::testing::TrainingFixture {
  // Must stay declared before plans, which is built from it, since members are initialised in the
  // order of their declaration.
  service::PlansServicePtr plansService = service::create(*context);
  controller::ControllerPtr plans = controller::create(plansService);

  // Answers the oldest waiting request.
  void answerNext(const ScriptedReply& answer) {
    // To answer out of order, a test picks from http.pending() itself.
    auto waiting = http.pending();
    // A fatal assertion needs a function that returns void, and it ends only this helper, not the
    // test that called it.
    ASSERT_FALSE(waiting.empty()) << "nothing waits for an answer";
    http.answer(waiting.front(), answer);
    headless.flush();
  }
  std::string sentAction(std::size_t index) { return sentForm(index).at("action"); }
  // The result of this load stays in results, so a test that counts its own results has to clear
  // them first.
  void prepared(Json body = listReply()) {
    plans->prepare(collect());
    answerNext(reply(body));
    ASSERT_TRUE(results.back().ok) << results.back().code;
  }
};

}  // namespace zem::domains::training::plans::testing
