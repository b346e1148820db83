/*
 * Lets bridge code written for Android run in an ordinary test process. A test installs a
 * FakePlugin, which also sets the platform to Android, scripts its answers, calls the bridge and
 * reads the recorded calls; event() sends runtime events the other way. The bridges keep state
 * outside the fixture, so it is reset on both construction and destruction.
 */
#pragma once
// A headless runtime for the platform bridges, with a scriptable plug-in and the module state
// of the bridges forgotten between tests.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/headless/headless_runtime.hpp"
#include "src/platform/android_updater.hpp"
#include "src/platform/native_camera.hpp"
#include "src/platform/plugin_slot.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "src/ui/core/responsive.hpp"

namespace zem::tests::platform_fixture {

// Functions by name; each call is recorded with its arguments.
class FakePlugin : public engine::NativePlugin {
 public:
  using Function = std::function<Json(const Json& args)>;
  bool has(const std::string& function) const override { return every || functions.count(function) > 0; }
  Json call(const std::string& function, const Json& args) override {
    // Recorded before the function runs, so a call that raises is counted too. A function set by
    // name wins over the catch-all.
    calls.push_back({function, args});
    auto it = functions.find(function);
    if (it != functions.end()) return it->second(args);
    return every(args);
  }
  void answer(const std::string& function, Json value) {
    functions[function] = [value](const Json&) { return value; };
  }
  void raise(const std::string& function, const std::string& message) {
    functions[function] = [message](const Json&) -> Json { throw std::runtime_error(message); };
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, args] : calls) out.push_back(name);
    return out;
  }
  // Finds the latest call of that name. The reference points into calls, so it is no longer valid
  // once another call is recorded or the list is cleared.
  const Json& argsOf(const std::string& function) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      if (it->first == function) return it->second;
    }
    throw std::runtime_error("not called: " + function);
  }
  int count(const std::string& function) const {
    int n = 0;
    for (const auto& [name, args] : calls) n += name == function;
    return n;
  }

  std::map<std::string, Function> functions;
  Function every;  // when set, the plug-in offers every function and this answers the others
  std::vector<std::pair<std::string, Json>> calls;
};

struct PlatformFixture {
  PlatformFixture() { forget(); }
  // Runs while headless still exists, as members are destroyed after this body.
  ~PlatformFixture() { forget(); }
  static void forget() {
    zem::platform::plugin_slot::reset();
    zem::platform::native_camera::reset();
    zem::platform::android_updater::reset();
    zem::ui::core::responsive::reset();
    zem::ui::core::focus_manager::reset();
  }
  void android() { headless.system().info().platform = "android"; }
  // A plug-in installed later under the same name replaces the one in the registry.
  std::shared_ptr<FakePlugin> install(const std::string& name) {
    android();
    auto plugin = std::make_shared<FakePlugin>();
    headless.native().plugins[name] = plugin;
    return plugin;
  }
  void event(const std::string& name, Json data) {
    engine::Event event;
    event.name = name;
    event.data = std::move(data);
    headless.runtime().dispatchEvent(event);
  }

  engine::headless::HeadlessRuntime headless;
};

}  // namespace zem::tests::platform_fixture
