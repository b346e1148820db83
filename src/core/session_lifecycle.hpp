#pragma once
// Numbers sign-in sessions by an epoch so that answers arriving after a logout can be dropped,
// runs registered cancellations when a session ends, and says who is signed in: the one fact
// every per-user state and every edit waiting to be sent is owned by.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace zem::core::session_lifecycle {

using Epoch = std::uint64_t;

class SessionLifecycle {
 public:
  SessionLifecycle();

  Epoch token() const { return state_->epoch; }
  bool isCurrent(Epoch token) const { return !state_->destroyed && token == state_->epoch; }

  // A function that calls fn while the epoch taken now is still current, and else does nothing.
  // A guarded fn that answers a value answers it as an optional (nullopt when dropped). The
  // guard may outlive the lifecycle; it then does nothing.
  template <typename Fn>
  auto guard(Fn fn) const {
    return [state = std::weak_ptr<const State>(state_), epoch = state_->epoch, fn = std::move(fn)](auto&&... args) {
      using Answer = std::invoke_result_t<const Fn&, decltype(args)...>;
      auto alive = state.lock();
      bool current = alive && !alive->destroyed && alive->epoch == epoch;
      if constexpr (std::is_void_v<Answer>) {
        if (current) fn(std::forward<decltype(args)>(args)...);
      } else {
        return current ? std::optional<Answer>(fn(std::forward<decltype(args)>(args)...)) : std::nullopt;
      }
    };
  }

  std::function<void()> onInvalidate(std::function<void()> cancellation);
  // Ends the session: the epoch moves on, the cancellations run and nobody is confirmed.
  void invalidate();
  void destroy();
  bool isDestroyed() const { return state_->destroyed; }

  // The `user_id` the service last confirmed for this session (the session check's answer at
  // launch or the sign-in's); none before the first answer, after one that named nobody and once
  // the session ended. Never a cached context or subject: those may still be another person's.
  std::optional<std::int64_t> confirmedUserId() const { return confirmedUserId_; }
  void confirmUser(std::optional<std::int64_t> userId) { confirmedUserId_ = userId; }
  // Whether something made for `owner` may go out under this session now.
  bool isConfirmedUser(std::optional<std::int64_t> owner) const { return owner == confirmedUserId_; }

 private:
  struct State {
    Epoch epoch = 0;
    bool destroyed = false;
  };
  std::shared_ptr<State> state_;
  std::vector<std::function<void()>> cancellations_;
  std::optional<std::int64_t> confirmedUserId_;
};

}  // namespace zem::core::session_lifecycle
