/*
 * Runs the coordinator on the headless runtime's clock: a test takes leases, defers jobs under
 * keys, moves time with advance and compares the recorded runs. Each recorded run carries the
 * clock reading, so one string tells both which job ran and when. The expected times rest on a
 * quiet period of 180 ms that begins when the last lease goes, and on a watchdog of 15000 ms for a
 * lease acquired without its own timeout.
 */
#include "src/core/polling_coordinator.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/headless/headless_runtime.hpp"

namespace zem::core::polling_coordinator {
namespace {

class PollingCoordinatorTest : public ::testing::Test {
 protected:
  // A job that records when it ran.
  Job recorder(const std::string& name) {
    // The clock is read when the job runs, not when it is deferred, so the suffix is the run time.
    // The job holds a pointer to the fixture and must not run after it is gone.
    return [this, name] { runs.push_back(name + "@" + std::to_string(static_cast<int>(rt.runtime().now()))); };
  }

  // Declared before the coordinator, so the runtime is built first and destroyed after it.
  engine::headless::HeadlessRuntime rt;
  PollingCoordinator coordinator;
  std::vector<std::string> runs;
};

// The result of defer tells whether the job ran at once. Run this way, a job's exception reaches
// the caller, unlike one thrown by a queued job, which is logged. An empty job is neither run nor
// queued.
TEST_F(PollingCoordinatorTest, DeferRunsAtOnceWhenNothingBlocks) {
  EXPECT_FALSE(coordinator.isBlocked());
  EXPECT_TRUE(coordinator.defer("social.summary.request", recorder("summary")));
  EXPECT_EQ(runs, std::vector<std::string>{"summary@0"});
  EXPECT_THROW(coordinator.defer("boom", [] { throw std::runtime_error("failed"); }), std::runtime_error);
  EXPECT_FALSE(coordinator.defer("empty", Job()));
  EXPECT_FALSE(coordinator.hasQueued("empty"));
}

TEST_F(PollingCoordinatorTest, JobsDeferredDuringADragKeepTheLastPerKeyAndRunAfterTheQuietPeriod) {
  rt.advance(1000);
  auto drag = coordinator.acquire("scroll_container");
  EXPECT_FALSE(coordinator.defer("social.chat.request", recorder("first")));
  EXPECT_FALSE(coordinator.defer("social.chat.request", recorder("second")));
  EXPECT_FALSE(coordinator.defer("nutrition.today.request", recorder("diary")));
  rt.advance(500);
  // The refresh prolongs the lease only; the jobs stay queued until the release.
  drag->refresh();
  rt.advance(500);
  EXPECT_TRUE(runs.empty());

  // The clock stands at 1000 + 500 + 500 = 2000, so the quiet period ends at 2180: nothing runs at
  // 2179 and both jobs run 1 ms later.
  drag->release();  // at 2000
  rt.advance(179);
  EXPECT_TRUE(runs.empty());
  rt.advance(1);
  // Sorting keeps the test independent of the order in which different keys run. "first" is
  // missing because "second" replaced it under the same key.
  std::sort(runs.begin(), runs.end());
  EXPECT_EQ(runs, (std::vector<std::string>{"diary@2180", "second@2180"}));
}

TEST_F(PollingCoordinatorTest, ReleasingTwiceOrRefreshingAfterReleaseChangesNothing) {
  auto lease = coordinator.acquire("input_modal", 60000);
  EXPECT_EQ(lease->owner(), "input_modal");
  EXPECT_EQ(lease->timeoutMs(), 60000);
  lease->release();
  rt.advance(100);
  // The first release at 0 sets the end of the quiet period to 180. If this one at 100 counted,
  // the job would run at 280.
  coordinator.release(lease);  // would move the quiet period on if it counted
  lease->refresh();
  EXPECT_TRUE(lease->released());
  // No lease is held here, but the quiet period still queues the job.
  coordinator.defer("job", recorder("job"));
  rt.advance(80);
  EXPECT_EQ(runs, std::vector<std::string>{"job@180"});
  coordinator.release(nullptr);
}

TEST_F(PollingCoordinatorTest, LeasesGetIncreasingIdsAndEachBlocksUntilAllAreReleased) {
  auto scanner = coordinator.acquire("barcode_scanner", 120000);
  auto modal = coordinator.acquire("input_modal", 60000);
  EXPECT_LT(scanner->id(), modal->id());
  coordinator.defer("job", recorder("job"));
  // The modal still blocks, so this release starts no quiet period. Both timeouts are far longer
  // than the test, which keeps the watchdogs out of it.
  scanner->release();
  rt.advance(1000);
  EXPECT_TRUE(runs.empty());
  modal->release();  // at 1000
  rt.advance(180);
  EXPECT_EQ(runs, std::vector<std::string>{"job@1180"});
}

// The refresh at 10000 restarts the 15000 ms watchdog, so the lease holds at 24999 and falls at
// 25000. A release by the watchdog is followed by the same quiet period as one by the owner, hence
// 25180.
TEST_F(PollingCoordinatorTest, AForgottenLeaseIsReleasedByItsWatchdog) {
  auto lease = coordinator.acquire("scroll_container");
  coordinator.defer("job", recorder("job"));
  rt.advance(10000);
  lease->refresh();  // the watchdog now fires at 25000
  rt.advance(14999);
  EXPECT_FALSE(lease->released());
  rt.advance(1);
  EXPECT_TRUE(lease->released());
  EXPECT_TRUE(runs.empty());
  rt.advance(180);
  EXPECT_EQ(runs, std::vector<std::string>{"job@25180"});
}

TEST_F(PollingCoordinatorTest, GoingToTheBackgroundDropsQueuedJobsAndLeases) {
  auto lease = coordinator.acquire("barcode_scanner", 120000);
  coordinator.defer("nutrition.today.apply", recorder("dropped"));
  coordinator.setActive(false);
  EXPECT_TRUE(lease->released());
  EXPECT_FALSE(coordinator.hasQueued("nutrition.today.apply"));
  // While inactive, defer returns false and also drops the job, so false alone does not mean that
  // the job is queued.
  EXPECT_FALSE(coordinator.defer("lost", recorder("lost")));
  EXPECT_FALSE(coordinator.hasQueued("lost"));
  rt.advance(5000);

  coordinator.setActive(true);  // at 5000
  // Becoming active starts a quiet period of its own, which blocks although no lease is held.
  EXPECT_TRUE(coordinator.isBlocked());
  EXPECT_FALSE(coordinator.defer("social.summary.request", recorder("after")));
  rt.advance(179);
  EXPECT_TRUE(runs.empty());
  rt.advance(1);
  EXPECT_EQ(runs, std::vector<std::string>{"after@5180"});
}

// Both jobs fall due at 180. Once "a" has made the coordinator inactive, "b" is dropped and not
// put back, so becoming active again and waiting 1000 ms brings no further run.
TEST_F(PollingCoordinatorTest, AJobThatSendsTheAppToTheBackgroundDropsTheJobsTakenWithIt) {
  auto lease = coordinator.acquire("scroll_container");
  coordinator.defer("a", [&] {
    runs.push_back("a");
    coordinator.setActive(false);
  });
  coordinator.defer("b", recorder("b"));
  lease->release();
  rt.advance(180);
  EXPECT_EQ(runs, std::vector<std::string>{"a"});
  coordinator.setActive(true);
  rt.advance(1000);
  EXPECT_EQ(runs, std::vector<std::string>{"a"});
}

// The lease taken by "a" blocks again before "b" has run, so "b" returns to the queue. It then
// waits for the scanner's release at 180 and a new quiet period, which gives 360.
TEST_F(PollingCoordinatorTest, AJobThatTakesALeasePutsTheOthersBack) {
  auto drag = coordinator.acquire("scroll_container");
  Lease scanner;
  coordinator.defer("a", [&] {
    runs.push_back("a");
    scanner = coordinator.acquire("barcode_scanner", 120000);
  });
  coordinator.defer("b", recorder("b"));
  drag->release();
  rt.advance(180);
  EXPECT_EQ(runs, std::vector<std::string>{"a"});
  EXPECT_TRUE(coordinator.hasQueued("b"));
  scanner->release();  // at 180
  rt.advance(180);
  EXPECT_EQ(runs, (std::vector<std::string>{"a", "b@360"}));
}

TEST_F(PollingCoordinatorTest, AFailingJobIsLoggedAndTheOthersStillRun) {
  auto lease = coordinator.acquire("scroll_container");
  coordinator.defer("social.summary.apply", [] { throw std::runtime_error("bad reply"); });
  coordinator.defer("social.chat.apply", recorder("chat"));
  lease->release();
  rt.advance(180);
  EXPECT_EQ(runs, std::vector<std::string>{"chat@180"});
  // The log line names the job's key and the exception's text. Comparing the whole log also shows
  // that nothing else was logged.
  EXPECT_EQ(rt.system().logLines, std::vector<std::string>{"[polling] social.summary.apply: bad reply"});
}

TEST_F(PollingCoordinatorTest, CancelAndResetInteractions) {
  auto lease = coordinator.acquire("scroll_container");
  coordinator.defer("cancelled", recorder("cancelled"));
  coordinator.defer("kept", recorder("kept"));
  coordinator.cancel("cancelled");
  rt.advance(50);
  // The reset releases the leases but keeps the queue, and the quiet period counts from here: 50 +
  // 180 = 230.
  coordinator.resetInteractions();  // at 50
  EXPECT_TRUE(lease->released());
  rt.advance(179);
  EXPECT_TRUE(runs.empty());
  rt.advance(1);
  EXPECT_EQ(runs, std::vector<std::string>{"kept@230"});
}

TEST_F(PollingCoordinatorTest, ALeaseOutlivingItsCoordinatorIsHarmless) {
  auto other = std::make_unique<PollingCoordinator>();
  auto lease = other->acquire("input_modal");
  other.reset();
  EXPECT_TRUE(lease->released());
  lease->refresh();
  lease->release();
  // Longer than the default watchdog, so a timer left behind by the destroyed coordinator would
  // fire within this time.
  rt.advance(20000);
}

}  // namespace
}  // namespace zem::core::polling_coordinator
