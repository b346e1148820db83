/*
 * Prepares a reminders test from the clock to the controller. The constructor starts the headless
 * wall clock at kNow and builds the app context on the fixture's settings. A test then installs a
 * plug-in if it needs one, calls make(), scripts a reply and flushes the runtime to have it
 * handled. Settings, unavailable, opened and redraws belong to the fixture and outlive a
 * controller, so a second make() acts like the next run of the app.
 */
#pragma once
// A reminders controller on a fresh headless runtime, with the service's replies scripted, a
// fake reminders plug-in when a test installs one, and every open and redraw recorded.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "src/features/reminders/controller.hpp"
#include "src/platform/android_reminders.hpp"
#include "src/platform/plugin_slot.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/platform/platform_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::features::reminders::testing {

using tests::platform_fixture::FakePlugin;

// 2026-03-10 12:00:00 UTC, in seconds.
inline constexpr double kNow = 1773144000;

struct RemindersFixture : ::testing::Test {
  RemindersFixture() : headless(zem::build_paths::resourceDir()) {
    platform::plugin_slot::reset();
    // The clock takes milliseconds, so kNow becomes 1773144000000; expected anchors and plans rely
    // on both being the same moment.
    headless.clock().wallStartMs = static_cast<std::int64_t>(kNow) * 1000;
    settings.configure({.appId = "trainer"});
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"trainer", "common"}, .locale = "en"});
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "production";
    options.manifest = Json{{"id", "trainer"}};
    // The context gets a pointer, so settings is declared before context and is destroyed after
    // it.
    options.settings = &settings;
    options.serverBaseUrl = "https://zembrik.example";
    options.theme = ui::design::theme::get("light", Json::array({20, 133, 94}), -1);
    context = core::app_context::create(std::move(options));
    context->i18n = &i18n::runtime::instance();
  }
  ~RemindersFixture() override {
    // The controller must go while its context is still intact; left to member destruction, it
    // would go after context->destroy().
    controller.reset();
    context->destroy();
    platform::plugin_slot::reset();
  }

  std::shared_ptr<FakePlugin> installPlugin() {
    headless.system().info().platform = "android";
    plugin = std::make_shared<FakePlugin>();
    plugin->every = [](const Json&) { return Json(true); };
    headless.native().plugins[platform::android_reminders::kPluginName] = plugin;
    return plugin;
  }

  // Replaces the controller of an earlier call, so references returned before become invalid. The
  // callbacks capture the fixture and read unavailable when called, so a test may change it later.
  controller::Controller& make() {
    controller = std::make_unique<controller::Controller>(
        context, controller::Options{.isAvailable = [this](const std::string& kind) { return unavailable.count(kind) == 0; },
                                     .open = [this](const std::string& kind,
                                                    const std::string& source) { opened.push_back(kind + ":" + source); },
                                     .redraw = [this] { ++redraws; }});
    return *controller;
  }

  void replyStatus(const Json& status) {
    headless.http().reply("POST", "/mobile_reminder_status.php", {.body = status.dump()});
  }
  // Every kind overdue: nothing ever happened and the anchors are long past.
  void storeLongPastAnchors() {
    // An anchor of 1 is one second into 1970, so any period has long run out.
    settings.set("reminderEmptyAnchors", {{"training", 1}, {"nutrition", 1}, {"weight", 1}}, false);
  }

  engine::headless::HeadlessRuntime headless;
  core::local_settings::LocalSettings settings;
  core::app_context::AppContextPtr context;
  std::unique_ptr<controller::Controller> controller;
  std::shared_ptr<FakePlugin> plugin;
  std::set<std::string> unavailable;
  std::vector<std::string> opened;
  int redraws = 0;
};

}  // namespace zem::features::reminders::testing
