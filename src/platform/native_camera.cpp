/*
 * Runs at most one camera session at a time through a plug-in found by name. capture() applies the
 * settings, registers a runtime listener and then asks the plug-in to open; after that handle()
 * receives the events and routes them by phase to the caller's handlers. Frame, decoded and paused
 * events leave the session in place, while any other phase ends it. The session sits in one static
 * pointer shared by the functions here, so small operations such as pause() answer false once it
 * is gone.
 */
#include "src/platform/native_camera.hpp"

#include <cmath>
#include <memory>

#include "engine/runtime.hpp"
#include "src/platform/plugin_slot.hpp"

namespace zem::platform::native_camera {

namespace {

struct Session {
  std::string path;
  CaptureOptions callbacks;
  engine::ListenerHandle listener;
};

std::shared_ptr<Session>& current() {
  static std::shared_ptr<Session> session;
  return session;
}

void dropSession() {
  // The local copy keeps the session alive while its listener is removed. Without a session
  // nothing happens, so repeated calls do no harm.
  if (auto session = current()) {
    session->listener.remove();
    current().reset();
  }
}

// A session operation: false without a session, without the function, when it raised or
// answered false.
bool sessionCall(const std::string& function, const Json& args = Json::array()) {
  if (!current()) return false;
  auto plugin = plugin_slot::loaded(kPluginName);
  if (!plugin) return false;
  auto call = plugin_slot::call(*plugin, function, args);
  if (!call.ok) return false;
  const Json& first = plugin_slot::firstAnswer(call.value);
  // Only an explicit false counts as a refusal; null, an empty array or any other value passes as
  // success.
  return !(first.is_boolean() && !first.get<bool>());
}

// Settings are optional: a plug-in lacking the function is skipped, and a failed call does not
// stop the opening.
void configure(engine::NativePlugin& plugin, const std::string& function, const Json& args) {
  if (plugin.has(function)) plugin_slot::call(plugin, function, args);
}

// NaN and infinity count as missing, like an empty optional.
double numberOr(std::optional<double> value, double fallback) {
  return value && std::isfinite(*value) ? *value : fallback;
}

std::string text(const Json& event, const char* field) {
  if (!event.is_object()) return {};
  auto it = event.find(field);
  return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool handle(const engine::Event& runtimeEvent) {
  // This copy keeps the callbacks alive, since the reference taken below is still used after
  // dropSession().
  auto session = current();
  if (!session) return false;
  const Json& event = runtimeEvent.data;
  std::string phase = text(event, "phase");
  if (phase.empty()) phase = "error";
  const auto& on = session->callbacks;
  std::string path = text(event, "path");
  if (phase == "frame") {
    // Without a handler the frame is acknowledged here; with one, no acknowledgement is sent from
    // this function.
    if (on.onFrame) on.onFrame(path, event); else ackFrame();
    return true;
  }
  if (phase == "decoded") {
    if (on.onDecoded) on.onDecoded(text(event, "code"), event); else ackFrame();
    return true;
  }
  if (phase == "paused") {
    if (on.onPaused) on.onPaused(path.empty() ? session->path : path, event);
    return true;
  }
  // The session goes before the final callback, so a handler may start a new capture() without
  // this event dropping it. An unknown or missing phase also ends here and is reported through
  // onError.
  dropSession();
  if (phase == "captured") {
    if (on.onCaptured) on.onCaptured(path.empty() ? session->path : path, event);
  } else if (phase == "cancelled") {
    if (on.onCancel) on.onCancel(event);
  } else if (on.onError) {
    std::string error = text(event, "error");
    if (error.empty()) error = text(event, "message");
    on.onError(error.empty() ? "native_camera_error" : error, event);
  }
  return true;
}

}  // namespace

// A plug-in without its own isAvailable function counts as available once loaded; one that has it
// must answer exactly true.
bool isAvailable() {
  auto loaded = plugin_slot::load(kPluginName);
  if (!loaded.plugin) return false;
  if (!loaded.plugin->has("isAvailable")) return true;
  return plugin_slot::answeredTrue(plugin_slot::call(*loaded.plugin, "isAvailable"));
}

CaptureAnswer capture(const CaptureOptions& options) {
  auto loaded = plugin_slot::load(kPluginName);
  if (!loaded.plugin) return {false, loaded.reason};
  // Both refusals come before close(), so a rejected call leaves a running session untouched.
  if (options.path.empty()) return {false, "output_path_required"};
  if (current()) close();

  auto& plugin = *loaded.plugin;
  configure(plugin, "setMode", Json::array({options.mode.value_or("capture")}));
  configure(plugin, "setDescription", Json::array({options.description}));
  const Mask& mask = options.mask;
  // The first finite value wins: with widthShortRatio NaN and widthRatio 0.6 the width is 0.6, and
  // with neither it is 0.7.
  double width = numberOr(mask.widthShortRatio, numberOr(mask.widthRatio, 0.7));
  configure(plugin, "setMask", Json::array({mask.enabled == true, width, numberOr(mask.heightShortRatio, 0.5),
                                             numberOr(mask.dimAlpha, 0.48), false}));
  const Analysis& analysis = options.analysis;
  configure(plugin, "setAnalysis", Json::array({analysis.enabled == true, numberOr(analysis.intervalMs, 250),
                                                 numberOr(analysis.contrastThreshold, 8)}));

  auto session = std::make_shared<Session>();
  session->path = options.path;
  session->callbacks = options;
  // Listener and session are in place before "open" is called, because handle() ignores events
  // that find no session.
  session->listener = engine::runtime().addEventListener(kEventName, handle);
  current() = session;

  auto opened = plugin_slot::call(plugin, "open", Json::array({options.path}));
  if (opened.ok && plugin_slot::isTrue(plugin_slot::firstAnswer(opened.value))) return {true, {}};
  // An event handled during the open call may already have ended this session or led to another
  // one, so only this call's own session is dropped.
  if (current() == session) dropSession();
  if (!opened.ok) return {false, opened.error};
  // A plug-in answering [false, "busy"] gives the reason "busy"; without a text as second answer
  // the fixed code below is used.
  const Json* reason = plugin_slot::secondAnswer(opened.value);
  if (reason && reason->is_string()) return {false, reason->get<std::string>()};
  return {false, "native_camera_open_failed"};
}

bool ackFrame() { return sessionCall("analysisAck"); }

bool showCard(const ScannerCard& card) {
  std::string key = card.key.value_or("");
  // The arguments go by position, so their order is part of the agreement with the plug-in. A card
  // with key "123" and no barcode sends "123" in both places.
  return sessionCall("showCard", Json::array({key, card.title.value_or(""), card.protein.value_or(""),
                                              card.fat.value_or(""), card.carb.value_or(""), card.kcal.value_or(""),
                                              card.mass.value_or(""), card.barcode.value_or(key),
                                              card.style.value_or("found"), card.labels.value_or("")}));
}

bool showStatus(const std::string& text, const std::string& kind) {
  return sessionCall("showStatus", Json::array({text, kind}));
}

bool clearStatus() { return sessionCall("clearStatus"); }
bool showLoading(bool on) { return sessionCall("showLoading", Json::array({on})); }
bool pause() { return sessionCall("pause"); }
bool resume() { return sessionCall("resume"); }
bool takePicture() { return sessionCall("capture"); }

void close() {
  if (auto plugin = plugin_slot::loaded(kPluginName); plugin && plugin->has("close")) {
    plugin_slot::call(*plugin, "close");
  }
  // Reached even when the plug-in's close raised, since plugin_slot::call() turns that into a
  // result.
  dropSession();
}

bool hasSession() { return current() != nullptr; }

void reset() { dropSession(); }

}  // namespace zem::platform::native_camera
