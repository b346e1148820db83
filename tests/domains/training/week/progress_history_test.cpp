/*
 * Checks the writer and the readers of the stored progress history, which maps an exercise name to
 * a list of sessions, each a list of set groups. setGroup builds one group; hasCheat, hasDropSet
 * and cheatCount read one back; of, sessions, lastSession and sessionTime walk down from the
 * config to a session's time. Malformed input gives an empty object, an empty list, false or 0, so
 * the readers can be chained.
 */
#include "domains/training/week/progress_history.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zem::domains::training::week::progress_history {
namespace {

TEST(ProgressHistory, ASetIsStoredWithItsReserveCountedOnlyWithoutExtraRepetitions) {
  struct Case {
    const char* what;
    Json group;
    std::string stored;
  };
  // The arguments are repetitions, weight, cheat repetitions, drop-set repetitions and reserve. 8
  // with reserve 2 is stored as 10, but stays 8 once there is a cheat repetition. Counts of 0
  // leave their member out. Comparing the dumped text also fixes the member order and that 60 is
  // written without decimals.
  for (const auto& [what, group, stored] : std::vector<Case>{
           {"reserve 2 counts into the repetitions", setGroup(8, 60, 0, 0, 2),
            R"({"rep":10,"weight":60,"rir":2,"count":1})"},
           {"a cheat repetition keeps them apart", setGroup(8, 60, 1, 0, 2),
            R"({"rep":8,"weight":60,"dirty":1,"rir":2,"count":1})"},
           {"drop-set repetitions without reserve", setGroup(8, 60, 0, 3, 0),
            R"({"rep":8,"weight":60,"DS":3,"count":1})"},
           {"a fractional weight", setGroup(5, 62.5, 0, 0, 0), R"({"rep":5,"weight":62.5,"count":1})"},
       }) {
    EXPECT_EQ(group.dump(), stored) << what;
  }
}

TEST(ProgressHistory, PresenceAndCountReadersOfCheatAndDropSetRepetitions) {
  struct Case {
    const char* what;
    Json group;
    bool cheat, dropSet;
    double cheatRepetitions;
  };
  // A bare true says that there was cheating but gives no number, so presence is true while the
  // count is 0; the text "2" yields both.
  for (const auto& [what, group, cheat, dropSet, cheatRepetitions] : std::vector<Case>{
           {"dirty 3", {{"rep", 8}, {"dirty", 3}}, true, false, 3},
           {"dirty as a flag", {{"dirty", true}}, true, false, 0},
           {"dirty false", {{"dirty", false}}, false, false, 0},
           {"dirty 0", {{"dirty", 0}}, false, false, 0},
           {"dirty as numeric text", {{"dirty", "2"}}, true, false, 2},
           {"dirty as other text", {{"dirty", "yes"}}, false, false, 0},
           {"DS 2", {{"DS", 2}}, false, true, 0},
           {"the older name ds", {{"ds", 1}}, false, true, 0},
           {"DS as a flag", {{"DS", true}}, false, true, 0},
           {"neither", {{"rep", 8}, {"weight", 60}}, false, false, 0},
           {"a group that is no record", Json::array({1}), false, false, 0},
       }) {
    EXPECT_EQ(hasCheat(group), cheat) << what;
    EXPECT_EQ(hasDropSet(group), dropSet) << what;
    EXPECT_EQ(cheatCount(group), cheatRepetitions) << what;
  }
}

TEST(ProgressHistory, TheHistoryIsTheProgressKeyAlone) {
  Json sessionsOfBench = {{{{"rep", 10}, {"weight", 60}, {"count", 1}, {"time", 1700000000}}},
                          {{{"rep", 11}, {"weight", 60}, {"count", 2}, {"time", 1700600000}}, {{"rep", 9}}}};
  Json config = {{"progress", {{"bench", sessionsOfBench}, {"squat", "broken"}, {"row", {"broken"}}}}};
  const Json& history = of(config);
  EXPECT_EQ(sessions(history, "bench"), sessionsOfBench);
  EXPECT_EQ(lastSession(history, "bench"), sessionsOfBench[1]);
  // The time is found on the session's first group; the second group has none.
  EXPECT_EQ(sessionTime(lastSession(history, "bench")), 1700600000);
  EXPECT_EQ(sessions(history, "squat"), Json::array());
  EXPECT_EQ(lastSession(history, "row"), Json::array());
  EXPECT_EQ(sessions(history, "missing"), Json::array());
  EXPECT_EQ(sessionTime(Json::array()), 0);
  EXPECT_EQ(sessionTime(Json::array({{{"rep", 5}}})), 0);

  EXPECT_EQ(of({{"PROGRESS", {{"bench", sessionsOfBench}}}}), Json::object()) << "left to the charts";
  EXPECT_EQ(of({{"progress", Json::array()}}), Json::object());
  EXPECT_EQ(of("config"), Json::object());
}

}  // namespace
}  // namespace zem::domains::training::week::progress_history
