/*
 * Loads native plug-ins by name and turns exceptions from them into plain results. load() fills
 * one slot per name in a shared map, loaded() only reads that map, and call() wraps a function's
 * answer for the helpers below to unpack.
 */
#include "src/platform/plugin_slot.hpp"

#include <exception>
#include <map>

#include "engine/runtime.hpp"

namespace zem::platform::plugin_slot {

namespace {

struct Slot {
  // Tells a failed load from one not yet tried, as both leave the plug-in null.
  bool attempted = false;
  std::shared_ptr<engine::NativePlugin> plugin;
};

std::map<std::string, Slot>& slots() {
  static std::map<std::string, Slot> instance;
  return instance;
}

}  // namespace

bool isAndroid() { return engine::runtime().system().info().platform == "android"; }

Loaded load(const std::string& name) {
  if (!isAndroid()) return {nullptr, std::string(kUnsupportedPlatform)};
  Slot& slot = slots()[name];
  if (!slot.attempted) {
    // Set before the attempt, so a load that throws also counts as tried.
    slot.attempted = true;
    try {
      slot.plugin = engine::runtime().native().requirePlugin(name);
    } catch (const std::exception&) {
      slot.plugin = nullptr;
    }
  }
  if (!slot.plugin) return {nullptr, std::string(kPluginUnavailable)};
  return {slot.plugin, {}};
}

std::shared_ptr<engine::NativePlugin> loaded(const std::string& name) {
  auto it = slots().find(name);
  return it == slots().end() ? nullptr : it->second.plugin;
}

Call call(engine::NativePlugin& plugin, const std::string& function, const Json& args) {
  try {
    if (!plugin.has(function)) return {false, nullptr, "missing_function:" + function};
    return {true, plugin.call(function, args), {}};
  } catch (const std::exception& error) {
    return {false, nullptr, error.what()};
  } catch (...) {
    return {false, nullptr, "plugin_error"};
  }
}

const Json& firstAnswer(const Json& value) {
  // Static because a reference to it is returned. The other results point into the argument, which
  // the caller must keep alive while using them.
  static const Json none;
  if (!value.is_array()) return value;
  return value.empty() ? none : value.front();
}

const Json* secondAnswer(const Json& value) {
  // A single value, a shorter array and a null second entry all mean there is no second answer.
  if (!value.is_array() || value.size() < 2 || value[1].is_null()) return nullptr;
  return &value[1];
}

bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

bool answeredTrue(const Call& call) { return call.ok && isTrue(firstAnswer(call.value)); }

void reset() { slots().clear(); }

}  // namespace zem::platform::plugin_slot
