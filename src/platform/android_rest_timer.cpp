/*
 * Passes the app's timer state and commands to the Android plug-in and reads its record back.
 * Calls run through guarded, which folds a missing plug-in, a failed call and a false answer into
 * nothing; yes then turns that into false, and snapshot into an empty optional.
 */
#include "src/platform/android_rest_timer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "src/platform/plugin_slot.hpp"

namespace zem::platform::android_rest_timer {

namespace {

// Nothing when the plug-in or the function is missing, raises or answers false.
std::optional<Json> guarded(const std::string& function, const Json& args = Json::array()) {
  auto loaded = plugin_slot::load(kPluginName);
  if (!loaded.plugin) return std::nullopt;
  auto answer = plugin_slot::call(*loaded.plugin, function, args);
  if (!answer.ok) return std::nullopt;
  const Json& first = plugin_slot::firstAnswer(answer.value);
  // Only a boolean false is dropped here; null, numbers and text pass through, so yes and snapshot
  // still test what they get.
  if (first.is_boolean() && !first.get<bool>()) return std::nullopt;
  return first;
}

bool yes(const std::string& function, const Json& args = Json::array()) {
  auto answer = guarded(function, args);
  return answer && plugin_slot::isTrue(*answer);
}

// NaN and infinities become 0 because their cast is undefined. The cast cuts toward zero, so apply
// does its own rounding first.
std::int64_t whole(double value) { return std::isfinite(value) ? static_cast<std::int64_t>(value) : 0; }

}  // namespace

bool isAvailable() { return yes("isAvailable"); }
bool canDrawOverlays() { return yes("canDrawOverlays"); }
bool requestOverlayPermission() { return yes("requestOverlayPermission"); }
bool canNotify() { return yes("canNotify"); }
bool requestNotificationPermission() { return yes("requestNotificationPermission"); }

bool apply(const TimerState& state, bool startedNow, const NativeTimerLabels& labels) {
  // The values go by position, so their order matters. endAt is turned into milliseconds (1000.5
  // gives 1000500); remaining is rounded up and kept from going below 0, so 12.2 gives 13 and -3
  // gives 0.
  Json args = Json::array({whole(std::floor(state.duration)), whole(std::floor(state.endAt * 1000)),
                           std::max<std::int64_t>(0, whole(std::ceil(state.remaining))), state.running, startedNow,
                           labels.title, labels.running, labels.paused, labels.pause, labels.resume, labels.stop});
  return yes("apply", args);
}

bool command(const std::string& name) { return yes("command", Json::array({name})); }
bool setAppForeground(bool on) { return yes("setAppForeground", Json::array({on})); }

std::optional<Json> snapshot() {
  auto answer = guarded("snapshot");
  if (!answer || !answer->is_object()) return std::nullopt;
  return answer;
}

bool consumeLaunch() { return yes("consumeLaunch"); }

}  // namespace zem::platform::android_rest_timer
