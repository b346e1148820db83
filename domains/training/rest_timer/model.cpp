/*
 * Derives each timer state as a new value from the old one and the caller's `now`. A running state
 * is measured by `endAt` and a paused one by `remaining`; pause() and resume() convert between the
 * two. When nothing is left, the operations answer the idle state, and snapshot() turns any state
 * into what the views show.
 */
#include "domains/training/rest_timer/model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zem::domains::training::rest_timer::model {
namespace {

std::int64_t wholeAtLeastZero(const Json& record, const char* key) {
  if (!record.is_object() || !record.contains(key) || !record[key].is_number()) return 0;
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(record[key].get<double>())));
}

std::int64_t floorOf(double value) { return static_cast<std::int64_t>(std::floor(value)); }

}  // namespace

State empty() { return {}; }

State copy(const Json& stored) {
  return {wholeAtLeastZero(stored, "duration"), wholeAtLeastZero(stored, "endAt"), wholeAtLeastZero(stored, "remaining"),
          stored.is_object() && stored.value("running", Json()) == Json(true)};
}

Json toJson(const State& state) {
  return {{"duration", state.duration}, {"endAt", state.endAt}, {"remaining", state.remaining}, {"running", state.running}};
}

std::int64_t remaining(const State& state, double now) {
  // With endAt 1000 a `now` of 940 leaves 60; past the end the result stays 0.
  if (state.running) return std::max<std::int64_t>(0, floorOf(static_cast<double>(state.endAt) - now));
  return std::max<std::int64_t>(0, state.remaining);
}

std::pair<State, bool> normalize(const State& given, double now) {
  State state = given;
  state.duration = std::clamp<std::int64_t>(state.duration, 0, MAX_SECONDS);
  state.remaining = std::clamp<std::int64_t>(state.remaining, 0, MAX_SECONDS);
  if (state.duration == 0) return {empty(), false};
  if (state.running) {
    auto left = remaining(state, now);
    // Only a running state reports expiry; a paused one with nothing left becomes idle without it.
    if (left <= 0) return {empty(), true};
    state.remaining = left;
    return {state, false};
  }
  if (state.remaining == 0) return {empty(), false};
  return {state, false};
}

State start(const Json& minutes, double now) {
  double count = minutes.is_number() ? minutes.get<double>() : 1;
  // 1.5 minutes give 90 s, 0.5 is raised to 60 and 20 is cut to 540.
  std::int64_t duration = std::clamp<std::int64_t>(floorOf(count * 60), 60, MAX_SECONDS);
  return {duration, floorOf(now) + duration, duration, true};
}

State pause(const State& state, double now) {
  auto left = remaining(state, now);
  if (left <= 0) return empty();
  return {state.duration, 0, left, false};
}

State resume(const State& state, double now) {
  auto left = remaining(state, now);
  if (left <= 0) return empty();
  // The end is set anew from `now`, so the pause costs no time: 45 s left at 2000 end at 2045.
  return {state.duration, floorOf(now) + left, left, true};
}

State adjust(const State& state, double minutes, double now) {
  auto left = remaining(state, now);
  if (left <= 0) return empty();
  std::int64_t delta = std::isfinite(minutes) ? floorOf(minutes * 60) : 0;
  // At least one second stays, so taking time off never ends a run: 20 s left less a minute gives
  // 1.
  std::int64_t next = std::clamp<std::int64_t>(left + delta, 1, MAX_SECONDS);
  State adjusted = state;
  // The lower bound `next` keeps the duration from falling below the time left. A 60 s run with 50
  // left, less a minute, would reach 0 and gets 1.
  adjusted.duration = std::clamp<std::int64_t>(state.duration + delta, next, MAX_SECONDS);
  adjusted.remaining = next;
  adjusted.endAt = state.running ? floorOf(now) + next : 0;
  return adjusted;
}

std::string format(double seconds) {
  // Rounds up, so 59.2 reads 1:00 and 65 reads 1:05.
  auto whole = static_cast<long long>(std::max(0.0, std::ceil(seconds)));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

RingState ringState(double seconds) {
  double s = std::max(0.0, seconds);
  // One ring per started minute, the last one partly lit. 90 s give 2 rings and a fraction of 0.5,
  // so 30 ticks active and 29 elapsed; 120 s give 2 rings with all 59 active.
  auto count = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(s / 60)));
  double fraction = s == 0 ? 0 : std::clamp((s - static_cast<double>(count - 1) * 60) / 60, 0.0, 1.0);
  int active = static_cast<int>(std::floor(RING_TICKS * fraction + 0.5));
  return {count, active, RING_TICKS - active};
}

Snapshot snapshot(const State& state, double now) {
  Snapshot shot;
  shot.duration = std::max<std::int64_t>(0, state.duration);
  shot.remaining = remaining(state, now);
  shot.running = state.running && shot.remaining > 0;
  shot.active = shot.remaining > 0 && shot.duration > 0;
  // More than a minute must be left, so that a full minute can come off.
  shot.canMinus = shot.remaining > 60;
  shot.canPlus = shot.remaining < MAX_SECONDS;
  shot.text = format(static_cast<double>(shot.remaining));
  shot.rings = ringState(static_cast<double>(shot.remaining));
  return shot;
}

}  // namespace zem::domains::training::rest_timer::model
