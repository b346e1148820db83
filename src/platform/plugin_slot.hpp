#pragma once
// Loading of the maker's Android plug-ins, once per process and only on Android, and the
// protected call every bridge makes into them.
//
// A plug-in function takes its arguments as a JSON array and answers one value; a function
// with several answers answers them as a JSON array.
#include <memory>
#include <string>
#include <string_view>

#include "engine/json.hpp"
#include "engine/services.hpp"

namespace zem::platform::plugin_slot {

inline constexpr std::string_view kUnsupportedPlatform = "unsupported_platform";
inline constexpr std::string_view kPluginUnavailable = "plugin_unavailable";

bool isAndroid();

struct Loaded {
  std::shared_ptr<engine::NativePlugin> plugin;  // nullptr when not available
  std::string reason;                            // without a plug-in: one of the two codes above
};

// Off Android nothing is loaded. On Android the first call tries the load; a failed load is
// remembered and not tried again.
Loaded load(const std::string& name);
// The plug-in when an earlier call loaded it; never tries a load.
std::shared_ptr<engine::NativePlugin> loaded(const std::string& name);

struct Call {
  bool ok = false;     // false: the function is missing or raised
  Json value;          // the answer
  std::string error;   // why not ok
};

// Calls the function when the plug-in offers it, catching what it raises.
Call call(engine::NativePlugin& plugin, const std::string& function, const Json& args = Json::array());

// The first and second of a plug-in's answers.
const Json& firstAnswer(const Json& value);
const Json* secondAnswer(const Json& value);
// Plug-ins count as saying yes only with the boolean true.
bool isTrue(const Json& value);
// A call that succeeded and answered exactly true.
bool answeredTrue(const Call& call);

// Forgets every load; for a fresh runtime (tests).
void reset();

}  // namespace zem::platform::plugin_slot
