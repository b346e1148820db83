/*
 * Drives the leave guard through three callbacks that the fixture controls: whether the edits are
 * dirty, what a discard answers, and a confirmation whose answer is stored instead of given. A
 * request on dirty edits returns false and leaves its decision in asked, which a test then calls
 * by hand, once, twice or after a back. The counters show which callbacks ran.
 */
#include "domains/training/leave_guard.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zem::domains::training::leave_guard {
namespace {

// A guard over a switchable dirty flag whose confirmation is held until the test answers it.
struct Guard {
  bool dirty = true;
  bool discardAnswer = true;
  int discards = 0, dismissals = 0;
  std::vector<Done> asked;
  // The callbacks capture this, so a Guard must stay where it was built: a copy's callbacks would
  // read and count in the first object.
  LeaveGuard guard{{.isDirty = [this] { return dirty; },
                    .discard =
                        [this] {
                          ++discards;
                          return discardAnswer;
                        },
                    .confirm = [this](Done done, const Intent&) -> std::function<void()> {
                      asked.push_back(std::move(done));
                      return [this] { ++dismissals; };
                    }}};
};

TEST(LeaveGuard, CleanEditsLeaveAtOnce) {
  Guard fixture;
  fixture.dirty = false;
  int proceeded = 0;
  EXPECT_TRUE(fixture.guard.request({.kind = "route"}, [&] { ++proceeded; }));
  EXPECT_EQ(proceeded, 1);
  EXPECT_TRUE(fixture.asked.empty());
}

TEST(LeaveGuard, TheDecisionRunsOnlyTheFirstRequest) {
  struct Row {
    const char* shows;
    bool leave;
    bool discardAnswer;
    int discards, firstProceeds;
  };
  const Row rows[] = {
      {"Stay keeps the edits and stays", false, true, 0, 0},
      {"Leave discards, then goes", true, true, 1, 1},
      {"a discard that answers false stops the leave", true, false, 1, 0},
  };
  for (const auto& row : rows) {
    Guard fixture;
    fixture.discardAnswer = row.discardAnswer;
    int first = 0, second = 0;
    EXPECT_FALSE(fixture.guard.request({.kind = "route"}, [&] { ++first; })) << row.shows;
    // "logout" arrives while "route" still waits for its answer: it is refused, not queued, so
    // nothing is asked again and its callback stays unrun even after Leave.
    EXPECT_FALSE(fixture.guard.request({.kind = "logout"}, [&] { ++second; })) << row.shows;
    ASSERT_EQ(fixture.asked.size(), 1u) << row.shows;
    fixture.asked[0](row.leave);
    fixture.asked[0](row.leave);  // a second answer is ignored
    EXPECT_EQ(fixture.discards, row.discards) << row.shows;
    EXPECT_EQ(first, row.firstProceeds) << row.shows;
    EXPECT_EQ(second, 0) << row.shows;
    EXPECT_FALSE(fixture.guard.pending()) << row.shows;
  }
}

TEST(LeaveGuard, BackDismissesThePendingConfirmationAndIgnoresItsLateAnswer) {
  Guard fixture;
  int proceeded = 0;
  EXPECT_FALSE(fixture.guard.back());
  fixture.guard.request({.kind = "route"}, [&] { ++proceeded; });
  EXPECT_TRUE(fixture.guard.back());
  EXPECT_EQ(fixture.dismissals, 1);
  // Leave is answered after back has already dropped the request, so neither the discard nor the
  // departure may follow.
  fixture.asked[0](true);
  EXPECT_EQ(proceeded, 0);
  EXPECT_EQ(fixture.discards, 0);
  EXPECT_FALSE(fixture.guard.back());
}

}  // namespace
}  // namespace zem::domains::training::leave_guard
