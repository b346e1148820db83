/*
 * Checks the timer's pure functions, which take a state and the current second and return a new
 * state or a view of it. A running state is governed by its end time, while a paused one holds its
 * seconds and has an end of 0. The rows cover the limits of one and nine minutes, the rounding,
 * and stored data that is expired or malformed.
 */
#include "domains/training/rest_timer/model.hpp"

#include <gtest/gtest.h>

namespace zem::domains::training::rest_timer::model {
namespace {

constexpr double now = 1'000'000;

TEST(RestTimerModel, StartClampsTheMinutes) {
  struct Row { Json minutes; std::int64_t duration; };
  // Minutes are held between 1 and 9, and fractions count: 2.5 gives 150 s and 10 gives 540 s.
  // Null and the text "5" are no numbers here and fall back to one minute.
  for (const auto& row : {Row{0, 60}, Row{1, 60}, Row{nullptr, 60}, Row{"5", 60}, Row{2.5, 150}, Row{10, 540}}) {
    // The extra 0.7 s must vanish: the end is counted from the whole second, so one minute ends at
    // 1,000,060.
    State state = start(row.minutes, now + 0.7);
    EXPECT_EQ(state, (State{row.duration, static_cast<std::int64_t>(now) + row.duration, row.duration, true}))
        << row.minutes.dump();
  }
}

TEST(RestTimerModel, AdjustKeepsOneSecondAndNeverPassesNineMinutes) {
  // State lists the duration, the end, the seconds left and whether it runs. An adjustment moves
  // both duration and seconds left: 120 and 61 less a minute become 60 and 1.
  struct Row { const char* shows; State state; double minutes; State adjusted; };
  const Row rows[] = {
      {"61 s less a minute leaves 1 s", {120, 0, 61, false}, -1, {60, 0, 1, false}},
      {"500 s and a minute stop at 540", {500, 0, 500, false}, 1, {540, 0, 540, false}},
      {"a running timer moves its end", {180, static_cast<std::int64_t>(now) + 100, 100, true}, 1,
       {240, static_cast<std::int64_t>(now) + 160, 160, true}},
      {"an idle timer stays idle", {}, 1, {}},
  };
  for (const auto& row : rows) EXPECT_EQ(adjust(row.state, row.minutes, now), row.adjusted) << row.shows;
}

TEST(RestTimerModel, PauseHoldsTheSecondsAndResumeMovesTheEnd) {
  State running = start(3, now);
  State paused = pause(running, now + 20);
  EXPECT_EQ(paused, (State{180, 0, 160, false}));
  EXPECT_EQ(remaining(paused, now + 80), 160);
  EXPECT_EQ(resume(paused, now + 80).endAt, static_cast<std::int64_t>(now) + 80 + 160);
  // The run ended at 180 s, so a pause at 500 s has nothing to hold and gives the idle state.
  EXPECT_EQ(pause(running, now + 500), empty());
}

TEST(RestTimerModel, FormatAndRings) {
  // RingState holds the ring count, then the lit and the dark ticks of the last ring, which add up
  // to 59. 61 s is a second ring with 1 lit tick, while 60 s is still one full ring. A fraction
  // rounds up in the text but down in the ticks: 4.2 s shows 0:05 with 4 lit.
  struct Row { double seconds; const char* text; RingState rings; };
  const Row rows[] = {
      {0, "0:00", {1, 0, 59}},    {5, "0:05", {1, 5, 54}},    {30, "0:30", {1, 30, 29}},
      {60, "1:00", {1, 59, 0}},   {61, "1:01", {2, 1, 58}},   {540, "9:00", {9, 59, 0}},
      {4.2, "0:05", {1, 4, 55}},  {-3, "0:00", {1, 0, 59}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(format(row.seconds), row.text) << row.seconds;
    EXPECT_EQ(ringState(row.seconds), row.rings) << row.seconds;
  }
}

TEST(RestTimerModel, NormalizeFindsExpiredRunsAndDropsEmptyPauses) {
  // An expired run and an empty pause both come back idle; only the flag tells that a run ended
  // meanwhile.
  struct Row { const char* shows; Json stored; State state; bool expired; };
  const Row rows[] = {
      {"idle", {{"duration", 0}}, {}, false},
      {"ended while closed", {{"duration", 60}, {"endAt", now - 1}, {"running", true}}, {}, true},
      {"still running", {{"duration", 60}, {"endAt", now + 42}, {"running", true}},
       {60, static_cast<std::int64_t>(now) + 42, 42, true}, false},
      {"paused survives", {{"duration", 90}, {"remaining", 70}, {"running", false}}, {90, 0, 70, false}, false},
      {"paused at nothing", {{"duration", 90}, {"remaining", 0}}, {}, false},
      {"too long and sloppy", {{"duration", 9000}, {"remaining", 700.8}, {"running", "yes"}}, {540, 0, 540, false},
       false},
  };
  for (const auto& row : rows) {
    auto [state, expired] = normalize(copy(row.stored), now);
    EXPECT_EQ(state, row.state) << row.shows;
    EXPECT_EQ(expired, row.expired) << row.shows;
  }
}

TEST(RestTimerModel, AnIdleSnapshotIsInactive) {
  Snapshot shot = snapshot(empty(), now);
  EXPECT_FALSE(shot.active);
  EXPECT_FALSE(shot.running);
  EXPECT_EQ(shot.text, "0:00");
  EXPECT_FALSE(shot.canMinus);
  EXPECT_TRUE(shot.canPlus);
}

}  // namespace
}  // namespace zem::domains::training::rest_timer::model
