#pragma once
// Local notifications that remind the user of an activity left idle, through the Android
// reminders plug-in; elsewhere every operation answers that nothing is available.
#include <optional>
#include <string>
#include <vector>

namespace zem::platform::android_reminders {

inline constexpr const char* kPluginName = "plugin.quillmereReminders";

bool isAvailable();
bool canNotify();
bool requestPermission();
// Replaces the kind's pending notifications by one at each instant (seconds since the epoch).
bool schedule(const std::string& kind, const std::vector<double>& times, const std::string& title,
              const std::string& message, const std::string& action);
void cancel(const std::string& kind);
void cancelAll();
// The kind whose notification opened the app, once.
std::optional<std::string> consumeLaunch();

// The instants as the plug-in takes them: whole milliseconds joined with ",".
std::string joinedMilliseconds(const std::vector<double>& times);

}  // namespace zem::platform::android_reminders
