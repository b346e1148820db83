/*
 * Checks how a session's end cuts off work begun under it. A guard ties a callback to the epoch in
 * which it was made, a token lets code compare epochs itself, and registered cancellations run
 * when the epoch ends. Invalidate opens a new epoch, while destroy leaves no token current.
 */
#include "src/core/session_lifecycle.hpp"

#include <gtest/gtest.h>

#include "engine/error.hpp"

namespace zem::core::session_lifecycle {
namespace {

TEST(SessionLifecycle, GuardedCallbacksDieWithTheirEpoch) {
  SessionLifecycle session;
  int calls = 0;
  auto count = session.guard([&](int step) { calls += step; });
  // A guard around a callback that returns a value gives an optional, so the caller can tell a
  // dead epoch (nullopt) from an answer (42).
  auto answer = session.guard([](int value) { return value * 2; });
  count(1);
  EXPECT_EQ(answer(21), std::optional<int>(42));

  session.invalidate();
  count(1);
  EXPECT_EQ(answer(21), std::nullopt);
  EXPECT_EQ(calls, 1);

  auto fresh = session.guard([&] { ++calls; });
  fresh();
  EXPECT_EQ(calls, 2);
}

TEST(SessionLifecycle, TokensAreCurrentUntilInvalidateOrDestroy) {
  SessionLifecycle session;
  auto first = session.token();
  EXPECT_EQ(first, 0u);
  EXPECT_TRUE(session.isCurrent(first));
  session.invalidate();
  EXPECT_FALSE(session.isCurrent(first));
  auto second = session.token();
  EXPECT_EQ(second, 1u);
  session.destroy();
  EXPECT_FALSE(session.isCurrent(second));
  // After destroy even the token just handed out is not current. The second destroy does not
  // count: the number goes 0, 1, 2 and stays at 2.
  EXPECT_FALSE(session.isCurrent(session.token()));
  session.destroy();
  EXPECT_EQ(session.token(), 2u);
}

TEST(SessionLifecycle, CancellationsRunOnceInOrderAndAFailingOneIsSwallowed) {
  SessionLifecycle session;
  std::vector<int> order;
  session.onInvalidate([&] { order.push_back(1); });
  session.onInvalidate([&] { throw std::runtime_error("cancel failed"); });
  session.onInvalidate([&] { order.push_back(3); });
  session.invalidate();
  // The list was emptied by the first invalidate, so nothing runs twice. The throwing entry did
  // not keep the third from running.
  session.invalidate();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));

  session.onInvalidate([&] { order.push_back(4); });
  session.destroy();
  EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
  EXPECT_THROW(session.onInvalidate({}), Error);
}

TEST(SessionLifecycle, TheConfirmedUserOwnsWhatMayGoOutUntilTheSessionEnds) {
  SessionLifecycle session;
  EXPECT_EQ(session.confirmedUserId(), std::nullopt);
  EXPECT_TRUE(session.isConfirmedUser(std::nullopt));  // nobody confirmed, nobody's edit
  session.confirmUser(7);
  EXPECT_EQ(session.confirmedUserId(), std::optional<std::int64_t>(7));
  EXPECT_TRUE(session.isConfirmedUser(7));
  EXPECT_FALSE(session.isConfirmedUser(8));
  EXPECT_FALSE(session.isConfirmedUser(std::nullopt));
  session.invalidate();
  EXPECT_EQ(session.confirmedUserId(), std::nullopt);
  EXPECT_FALSE(session.isConfirmedUser(7));
}

// The block ends the session before the call, so the guard must not depend on the lifecycle object
// still being alive.
TEST(SessionLifecycle, AGuardOutlivingItsLifecycleDoesNothing) {
  int calls = 0;
  std::function<void()> late;
  {
    SessionLifecycle session;
    late = session.guard([&] { ++calls; });
  }
  late();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace zem::core::session_lifecycle
