/*
 * Builds a four-item catalogue, wraps it as a successful list reply, and feeds such replies to a
 * controller over scripted HTTP. A test first calls prepared(), which starts the load, answers the
 * waiting request and asserts on the collected result; after that the controller holds items to
 * look up or filter. The service uses the context of the base fixture and the controller uses the
 * service, so the members must stay in their declared order.
 */
#pragma once
// An exercises service and controller over scripted HTTP, and the replies the exercises API gives.
#include "domains/training/exercises/controller.hpp"
#include "domains/training/exercises/service.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::exercises::testing {

using engine::headless::ScriptedReply;

// The items are uneven on purpose of coverage: bench carries reps 6 to 10 and plan lessons 0 and
// 2, fly has neither, row gives one muscle value as the string "2", and squat has no muscles and a
// ten-number vector. Tests compare against these values, so a change here reaches them.
inline Json catalogue() {
  return Json::parse(R"([
    {"key": "bench", "caption": "Bench press", "search_text": "bench press жим", "group": "chest",
     "group_vector": [0, 0, 0, 1], "muscles": [{"index": 0, "value": 1}], "favorite": true, "in_plan_count": 2,
     "plan_lessons": [0, 2], "has_progress": true, "step_key": "barbell", "reps_min": 6, "reps_max": 10},
    {"key": "fly", "caption": "Fly", "group": "chest", "group_vector": [0.1, 0, 0, 0.2],
     "muscles": [{"index": 1, "value": 0.5}], "favorite": false, "in_plan_count": 0, "has_progress": false},
    {"key": "row", "caption": "Row", "group": "back", "group_vector": [0.3, 1, 0.5, 0.6],
     "muscles": [{"index": 1, "value": "2"}, {"index": 2, "value": 1}], "in_plan_count": 1},
    {"key": "squat", "caption": "Kniebeuge Ä", "group": "legs", "group_vector": [0, 0, 0, 0, 0, 0, 0, 1, 0.5, 0.3]}
  ])");
}

// The revision goes out as config_rev, so a test that scripts several replies gives each its own
// number to see which one arrived last.
inline Json listReply(Json items = catalogue(), int revision = 4) {
  return {{"ok", true},
          {"config_rev", revision},
          {"items", std::move(items)},
          {"groups", Json::parse(R"([{"key": "chest", "caption": "Chest"}, {"key": "back", "caption": "Back"},
                                     {"key": "legs", "caption": "Legs"}])")},
          {"muscle_groups", Json::parse(R"([{"caption": "Chest"}, {"caption": "Back"}])")},
          {"muscles", Json::parse(R"([{"index": 0, "caption": "Pecs", "group_index": 0},
                                      {"index": 1, "caption": "Lats", "group_index": 1},
                                      {"index": 2, "caption": "Traps", "group_index": 1}])")},
          {"weight_ranges", Json::parse(R"([{"key": "barbell", "caption": "Barbell"}])")},
          {"current_plan", {{"caption", "Upper"}, {"lesson_count", 3}}},
          {"can_edit_progress", true}};
}

inline ScriptedReply reply(const Json& body, int status = 200) { return {status, body.dump()}; }

struct ExercisesFixture : domains::training::testing::TrainingFixture {
  service::ExercisesServicePtr exercisesService = service::create(*context);
  controller::ControllerPtr exercises = controller::create(exercisesService);

  void answerNext(const ScriptedReply& answer) {
    auto waiting = http.pending();
    // A fatal assertion returns from this helper alone; the calling test goes on.
    ASSERT_FALSE(waiting.empty()) << "nothing waits for an answer";
    http.answer(waiting.front(), answer);
    headless.flush();
  }
  void prepared(Json body = listReply()) {
    exercises->prepare(collect());
    answerNext(reply(body));
    ASSERT_TRUE(results.back().ok) << results.back().code;
  }
  // Returns the controller's own pointer, so writing through it changes the item the controller
  // holds. An unknown key gives null.
  controller::ItemPtr item(const std::string& key) const {
    for (const auto& entry : exercises->items)
      if ((*entry)["key"] == key) return entry;
    return nullptr;
  }
  std::vector<std::string> filteredKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : exercises->filtered()) keys.push_back((*entry)["key"]);
    return keys;
  }
};

}  // namespace zem::domains::training::exercises::testing
