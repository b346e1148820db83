/*
 * Runs package operations through the updater plug-in and passes its later events on to subscribed
 * handlers. Each operation first makes sure that the runtime listener is in place, so the bridge
 * is already listening when a job it starts reports back. The immediate answer comes from the call
 * itself, and the outcome reaches the handlers through deliver. Listener, subscriptions and id
 * counter are one state shared by the whole process.
 */
#include "src/platform/android_updater.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/platform/plugin_slot.hpp"

namespace zem::platform::android_updater {

namespace {

// The handler is shared so that deliver's copy of the list keeps it alive: a handler may
// unsubscribe itself while it runs without being destroyed under its own call.
struct Subscription {
  std::uint64_t id;
  std::shared_ptr<Handler> handler;
};

struct Events {
  engine::ListenerHandle listener;
  std::vector<Subscription> subscriptions;
  std::uint64_t nextId = 1;
};

Events& events() {
  static Events instance;
  return instance;
}

void deliver(const engine::Event& event) {
  // Handlers get an object even when the event carries none, so they can look up fields without
  // testing the type.
  Json record = event.data.is_object() ? event.data : Json::object();
  // Works on a copy because a handler may subscribe or unsubscribe, which would invalidate
  // iterators into the live list. A handler added during a delivery first hears the next event.
  auto subscriptions = events().subscriptions;
  for (const auto& subscription : subscriptions) {
    // A handler unsubscribed by an earlier one (its owner went away) hears nothing more.
    if (std::none_of(events().subscriptions.begin(), events().subscriptions.end(),
                     [&](const Subscription& s) { return s.id == subscription.id; })) {
      continue;
    }
    try {
      (*subscription.handler)(record);
    } catch (...) {
      // One handler's failure must not keep the event from the others.
    }
  }
}

// The bridge listens for the whole process from its first use on; it never claims the event.
void listen() {
  // A second listener would deliver each event twice.
  if (events().listener.isActive()) return;
  events().listener = engine::runtime().addEventListener(kEventName, [](const engine::Event& event) {
    deliver(event);
    return false;
  });
}

std::shared_ptr<engine::NativePlugin> plugin(std::string& reason) {
  listen();
  auto loaded = plugin_slot::load(kPluginName);
  reason = loaded.reason;
  return loaded.plugin;
}

// ok, reason: the plug-in's second answer, else the default; a raised error gives its text.
Answer answer(const std::string& function, const Json& args, const std::string& defaultReason) {
  std::string reason;
  auto loaded = plugin(reason);
  if (!loaded) return {false, reason};
  auto call = plugin_slot::call(*loaded, function, args);
  if (!call.ok) return {false, call.error};
  if (plugin_slot::isTrue(plugin_slot::firstAnswer(call.value))) return {true, {}};
  // The second answer may be absent or not text; verify answering just false then gives
  // "verification_failed".
  const Json* second = plugin_slot::secondAnswer(call.value);
  if (second && second->is_string()) return {false, second->get<std::string>()};
  return {false, defaultReason};
}

}  // namespace

bool isAvailable() {
  std::string reason;
  auto loaded = plugin(reason);
  if (!loaded) return false;
  // A plug-in that loads but lacks this function counts as available.
  if (!loaded->has("isAvailable")) return true;
  return plugin_slot::answeredTrue(plugin_slot::call(*loaded, "isAvailable"));
}

bool canApplyPatch() {
  std::string reason;
  auto loaded = plugin(reason);
  return loaded && plugin_slot::answeredTrue(plugin_slot::call(*loaded, "canApplyPatch"));
}

Answer applyPatch(const std::string& patchPath, const std::string& outputPath, const PatchOptions& options) {
  std::string reason;
  auto loaded = plugin(reason);
  if (!loaded) return {false, reason};
  // Tested before the call so that a plug-in without patching gives this fixed reason, distinct
  // from "patch_apply_failed" for a patch that was refused without a text.
  if (!loaded->has("applyPatch")) return {false, "patch_engine_unavailable"};
  return answer("applyPatch",
                Json::array({patchPath, outputPath, options.sourceSha256, options.patchSha256, options.targetSha256,
                             options.targetSize}),
                "patch_apply_failed");
}

Answer verify(const std::string& apkPath, const UpdateTarget& target) {
  return answer("verify",
                Json::array({apkPath, target.packageName, target.versionCode, target.sha256,
                             target.signingCertificateSha256}),
                "verification_failed");
}

Answer canInstallPackages() { return answer("canRequestPackageInstalls", Json::array(), "permission_required"); }

Answer openInstallPermissionSettings() {
  return answer("openInstallPermissionSettings", Json::array(), "permission_settings_failed");
}

Answer install(const std::string& apkPath, const InstallOptions& options) {
  return answer("install", Json::array({apkPath, options.reopenTitle, options.reopenMessage, options.reopenButton}),
                "install_failed");
}

std::function<void()> subscribe(Handler handler) {
  // Refused here because deliver swallows exceptions: an empty handler would fail there on each
  // event without a trace.
  if (!handler) throw Error("updater handler is required");
  listen();
  std::uint64_t id = events().nextId++;
  events().subscriptions.push_back({id, std::make_shared<Handler>(std::move(handler))});
  // Holds the id and not a position, since positions shift when others unsubscribe. A repeated
  // call finds no match and changes nothing.
  return [id] { std::erase_if(events().subscriptions, [id](const Subscription& s) { return s.id == id; }); };
}

void reset() {
  // With the listener gone, the next listen registers a new one. nextId keeps counting, so an
  // unsubscribe function from before the reset cannot remove a later subscription.
  events().listener.remove();
  events().subscriptions.clear();
}

}  // namespace zem::platform::android_updater
