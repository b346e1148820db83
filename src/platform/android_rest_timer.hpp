#pragma once
// The rest timer's notification and overlay while the app is in the background, through the
// Android timer plug-in; elsewhere every operation answers that nothing is available.
// The plug-in takes `endAt` in milliseconds and answers it in whole seconds in its snapshot.
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::platform::android_rest_timer {

inline constexpr const char* kPluginName = "plugin.quillmereTimer";

// The app's timer state; times in seconds, `endAt` since the epoch and 0 while paused.
struct TimerState {
  double duration = 0;
  double endAt = 0;
  double remaining = 0;
  bool running = false;
};

// nativeTimerLabels: the six texts of the notification.
struct NativeTimerLabels {
  std::string title, running, paused, pause, resume, stop;
};

bool isAvailable();
bool canDrawOverlays();
bool requestOverlayPermission();
bool canNotify();
bool requestNotificationPermission();
// startedNow: only for the call that follows a fresh start.
bool apply(const TimerState& state, bool startedNow, const NativeTimerLabels& labels);
// "stop" or "finish".
bool command(const std::string& name);
bool setAppForeground(bool on);
// nativeTimerSnapshot, the plug-in's record unchanged: duration, endAt (whole seconds since the
// epoch), remaining, running, completed.
std::optional<Json> snapshot();
bool consumeLaunch();

}  // namespace zem::platform::android_rest_timer
