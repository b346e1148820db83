/*
 * Forwards each reminder operation to the plug-in as a call by name with a JSON array of
 * arguments. A plug-in that cannot be loaded becomes a failed call that carries the reason, so
 * callers treat it like any other call that failed.
 */
#include "src/platform/android_reminders.hpp"

#include <cmath>
#include <cstdint>

#include "src/platform/plugin_slot.hpp"

namespace zem::platform::android_reminders {

namespace {

plugin_slot::Call invoke(const std::string& function, const Json& args = Json::array()) {
  auto loaded = plugin_slot::load(kPluginName);
  if (!loaded.plugin) return {false, nullptr, loaded.reason};
  return plugin_slot::call(*loaded.plugin, function, args);
}

bool yes(const std::string& function, const Json& args = Json::array()) {
  return plugin_slot::answeredTrue(invoke(function, args));
}

}  // namespace

bool isAvailable() { return yes("isAvailable"); }
bool canNotify() { return yes("canNotify"); }
bool requestPermission() { return yes("requestPermission"); }

std::string joinedMilliseconds(const std::vector<double>& times) {
  std::string joined;
  for (double seconds : times) {
    // Casting NaN or an infinity to an integer is undefined, so such a time becomes 0. Fractions
    // of a millisecond are floored: 1.5 and 2.0004 seconds give "1500,2000".
    double ms = std::isfinite(seconds) ? std::floor(seconds * 1000) : 0;
    if (!joined.empty()) joined += ",";
    joined += std::to_string(static_cast<std::int64_t>(ms));
  }
  return joined;
}

bool schedule(const std::string& kind, const std::vector<double>& times, const std::string& title,
              const std::string& message, const std::string& action) {
  return yes("schedule", Json::array({kind, joinedMilliseconds(times), title, message, action}));
}

void cancel(const std::string& kind) { invoke("cancel", Json::array({kind})); }
void cancelAll() { invoke("cancelAll"); }

std::optional<std::string> consumeLaunch() {
  auto answer = invoke("consumeLaunch");
  if (!answer.ok) return std::nullopt;
  const Json& kind = plugin_slot::firstAnswer(answer.value);
  // An answer that is not text, or is empty, counts as no launch.
  if (!kind.is_string() || kind.get<std::string>().empty()) return std::nullopt;
  return kind.get<std::string>();
}

}  // namespace zem::platform::android_reminders
