#pragma once
// The rest timer's arithmetic, with no clock of its own: every function takes `now` in whole
// epoch seconds. A state is idle (duration 0), running (endAt in the future) or paused
// (endAt 0, remaining above 0); it is what the setting `restTimer` stores.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/json.hpp"

namespace zem::domains::training::rest_timer::model {

inline constexpr std::int64_t MAX_SECONDS = 540;
inline constexpr int RING_TICKS = 59;

struct State {
  std::int64_t duration = 0;
  std::int64_t endAt = 0;
  std::int64_t remaining = 0;
  bool running = false;
  bool operator==(const State&) const = default;
};

struct RingState {
  std::int64_t count = 1;
  int activeCurrentTicks = 0;
  int elapsedCurrentTicks = RING_TICKS;
  bool operator==(const RingState&) const = default;
};

struct Snapshot {
  std::int64_t duration = 0;
  std::int64_t remaining = 0;
  bool running = false;
  bool active = false;
  bool canMinus = false;
  bool canPlus = true;
  std::string text = "0:00";
  RingState rings;
};

State empty();
// Numbers floored and not below 0 (missing or not numbers count 0), `running` only for true.
State copy(const Json& stored);
Json toJson(const State& state);
std::int64_t remaining(const State& state, double now);
// The state to keep, and whether a run expired.
std::pair<State, bool> normalize(const State& state, double now);
// minutes: 1 when not a number.
State start(const Json& minutes, double now);
State pause(const State& state, double now);
State resume(const State& state, double now);
State adjust(const State& state, double minutes, double now);
std::string format(double seconds);
RingState ringState(double seconds);
Snapshot snapshot(const State& state, double now);

}  // namespace zem::domains::training::rest_timer::model
