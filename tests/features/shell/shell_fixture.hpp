/*
 * Lets a test play both sides of the shell: the domain below it and the user, clock and server
 * around it. RecordingDomain fills the domain's hooks with functions that note the call and then
 * return a value the test can set. ShellFixture prepares the context and the scripted answers in
 * SetUp but starts no shell; a test first changes options, recorder or answers and then calls
 * startInMain. Some state belongs to the whole process, so it is reset before and after each test.
 * Results are read from the recorded calls, the display tree and the components the shell's host
 * owns.
 */
#pragma once
// A signed-in shell on a fresh headless runtime over the built resources (catalogs, pictures),
// with a domain that records every call the shell makes and answers as the test sets it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/error.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"
#include "src/features/shell/authenticated_app.hpp"
#include "src/features/shell/domain.hpp"
#include "src/features/shell/placeholder_domain.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/core/startup/startup_fixture.hpp"
#include "tests/support/process_state.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::features::shell::testing {

namespace app = authenticated_app;

inline const Json trainerManifest = Json::parse(
    R"({"id": "trainer", "display_name": "Zembrik Trainer", "short_name": "ZT", "theme": {"accent": [20, 133, 94]}})");

// Records the calls by name (with their route where they have one) and answers as set up.
struct RecordingDomain {
  // Entries are the hook's name, or the name, a space and the route, as in "build second.route".
  // Tests compare these strings exactly, so a changed format breaks them.
  std::vector<std::string> calls;
  // The hooks stored here point back to this recorder, so it has to outlive every call the shell
  // makes through them.
  domain::DomainPtr domain = std::make_shared<domain::Domain>();
  // Empty until the shell attaches the domain. Tests reach the shell's own functions through it,
  // so they must start the shell first.
  std::optional<domain::AttachContext> attached;
  // Route loads wait here unless answered at once.
  bool answerLoadsAtOnce = true;
  std::vector<std::pair<std::string, domain::LoadCallback>> pendingLoads;
  // requestLeave proceeds at once unless held here.
  bool proceedAtOnce = true;
  std::vector<std::function<void()>> heldLeaves;
  double contentHeight = 100;
  // Empty means that the domain reports no fixed header or footer.
  std::optional<double> header, footerHeight;
  bool backAnswer = false, dismissAnswer = false;
  // Unset counts as true, so a route is refreshable as far as the domain is concerned unless a
  // test says otherwise.
  std::optional<bool> canRefreshAnswer;
  // Runs after the call is recorded, for tests that draw something in the overlay.
  std::function<void(const domain::OverlayContext&)> overlay;
  std::optional<domain::BuildContext> lastBuild;
  std::vector<std::string> routeChanges;  // "from>to:reason"

  void call(const std::string& name, const std::string& route = {}) {
    calls.push_back(route.empty() ? name : name + " " + route);
  }

  // Each hook records before it does anything else, so calls that follow from it, such as those
  // inside a callback, come later in the list. No prepare is assigned; that hook keeps whatever
  // the Domain type gives it.
  RecordingDomain() {
    auto& d = *domain;
    d.attach = [this](const domain::AttachContext& context) {
      call("attach");
      attached = context;
    };
    d.prepareRoute = [this](const std::string& route, domain::LoadCallback done) {
      call("prepareRoute", route);
      // The answer comes inside the call itself, so the shell has to cope with a load that ends
      // before prepareRoute returns.
      if (answerLoadsAtOnce) return done(domain::cachedOk());
      pendingLoads.emplace_back(route, std::move(done));
    };
    d.refreshRoute = [this](const std::string& route, domain::LoadCallback done) {
      call("refreshRoute", route);
      // A refresh waits in every case, even with answerLoadsAtOnce set, so a test that starts one
      // has to call answerLoad.
      pendingLoads.emplace_back(route, std::move(done));
    };
    d.height = [this](const std::string& route, double, double, const ui::core::responsive::Metrics&) {
      call("height", route);
      return contentHeight;
    };
    d.canRefresh = [this](const std::string& route) {
      call("canRefresh", route);
      return canRefreshAnswer.value_or(true);
    };
    d.scrollOptions = [this](const std::string& route) -> std::optional<domain::ScrollOptions> {
      call("scrollOptions", route);
      return std::nullopt;
    };
    d.build = [this](const domain::BuildContext& context) {
      call("build", context.route);
      // Keeps a copy of the latest context only; an earlier drawing's is overwritten.
      lastBuild = context;
    };
    d.fixedHeader = [this](const domain::HeaderContext&) -> std::optional<double> {
      call("fixedHeader");
      return header;
    };
    d.fixedFooterHeight = [this](const std::string& route, double) {
      call("fixedFooterHeight", route);
      return footerHeight;
    };
    d.fixedFooter = [this](const domain::FooterContext&) { call("fixedFooter"); };
    d.floating = [this](const domain::FloatingContext&) { call("floating"); };
    d.overlay = [this](const domain::OverlayContext& context) {
      call("overlay");
      if (overlay) overlay(context);
    };
    d.back = [this](const std::string& route) {
      call("back", route);
      return backAnswer;
    };
    d.requestLeave = [this](const domain::LeaveIntent& intent, std::function<void()> proceed) {
      // The kind comes first and the target follows after a colon when there is one, as in
      // "route:second.route".
      call("requestLeave", intent.kind + (intent.target ? ":" + *intent.target : ""));
      if (proceedAtOnce) {
        // Proceeding runs the rest of the navigation before this hook returns. That is why
        // "onRouteChange" directly follows "requestLeave" in the recorded calls.
        proceed();
      } else {
        heldLeaves.push_back(std::move(proceed));
      }
      // True in both cases, whether the shell has already moved on or the function is held for the
      // test to run later.
      return true;
    };
    d.dismissLeave = [this] {
      call("dismissLeave");
      return dismissAnswer;
    };
    d.resolveRoute = [this](const std::string& route) -> std::optional<std::string> {
      call("resolveRoute", route);
      // No other route is named, so the shell goes to the one that was asked for.
      return std::nullopt;
    };
    d.primaryTabs = [this](const std::string& route, const domain::PrimaryTabsQuery&) {
      call("primaryTabs", route);
      // The same two tabs for every route; tests tap them by index, 0 for home and 1 for the
      // second.
      return std::vector<std::string>{"home.route", "second.route"};
    };
    d.primaryTabVisual = [this](const std::string& id) -> std::optional<domain::TabVisual> {
      call("primaryTabVisual", id);
      return std::nullopt;
    };
    d.navigationLevels = [this](const std::string& route) -> std::optional<std::vector<domain::TabLevel>> {
      call("navigationLevels", route);
      return std::nullopt;
    };
    d.secondaryTabs = [this](const std::string& route) -> std::optional<domain::TabLevel> {
      call("secondaryTabs", route);
      return std::nullopt;
    };
    d.contextAccessory = [this](const domain::AccessoryContext&) -> std::optional<double> {
      call("contextAccessory");
      return std::nullopt;
    };
    d.navigationAccessory = [this](const domain::AccessoryContext&) -> std::optional<double> {
      call("navigationAccessory");
      return std::nullopt;
    };
    d.onRouteChange = [this](const std::string& from, const std::string& to, const std::string& reason) {
      call("onRouteChange", to);
      routeChanges.push_back(from + ">" + to + ":" + reason);
    };
    // The new locale arrives first but is written last, so the entry reads from old to new like
    // those in routeChanges.
    d.onLocaleChange = [this](const std::string& now, const std::string& old) { call("onLocaleChange", old + ">" + now); };
    d.openRestTimerTarget = [this] { call("openRestTimerTarget"); };
    d.setVisible = [this](bool visible) { call(visible ? "setVisible true" : "setVisible false"); };
    d.onSystem = [this](const engine::Event& event) { call("onSystem", event.type); };
    d.reset = [this] { call("reset"); };
    d.destroy = [this] { call("destroy"); };
  }

  // Answers the oldest pending route load.
  void answerLoad(bool ok = true) {
    // With nothing waiting, the failure is recorded and no callback runs.
    ASSERT_FALSE(pendingLoads.empty());
    // Taken out of the queue before it is called: the callback can lead the shell to start another
    // load, which would append to the same vector while its first entry is in use.
    auto [route, done] = std::move(pendingLoads.front());
    pendingLoads.erase(pendingLoads.begin());
    domain::LoadResult result;
    result.ok = ok;
    done(result);
  }
  // The calls after the index, for looking at one step.
  std::vector<std::string> since(std::size_t index) const {
    // An index beyond the end gives an empty list. The result is a copy, so later calls do not
    // change it.
    return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(index, calls.size())), calls.end()};
  }
};

// Two primary routes and the four shell routes, home first.
inline Json testNavigation() {
  auto route = [](const char* key, bool refreshable = false) {
    // Only the differing parts are parameters. Refreshable is off by default, which makes home the
    // route that cannot be refreshed and "second.route" the one that can.
    return Json{{"title", {{"kind", "mobile"}, {"key", key}}},
                {"icon", "assets/common/images/ui/tab_profile.png"},
                {"primaryGroup", "main"},
                {"refreshable", refreshable}};
  };
  Json routes = {{"home.route", route("prototype.profile_title")},
                 {"second.route", route("prototype.preferences_title", true)},
                 {"members", route("prototype.profile_title")},
                 {"profile", route("prototype.profile_title", true)},
                 {"preferences", route("prototype.preferences_title")}};
  // The first two entries lead to routes; the third carries an action and its own title instead,
  // since it has no route to take one from. Tests tap rows by position, so the order matters.
  Json drawer = Json::array({{{"id", "home"}, {"target", {{"route", "home.route"}}}},
                             {{"id", "second"}, {"target", {{"route", "second.route"}}}},
                             {{"id", "social"}, {"action", "social.open"}, {"title", {{"kind", "web"}, {"key", "social_hub.title"}}}}});
  return {{"home", "home.route"},
          {"routes", routes},
          {"groups", {{"main", {{"home", "home.route"}, {"items", {"home.route", "second.route"}}}}}},
          {"drawer", drawer}};
}

using zem::testing::resetProcessState;

// Members are built from top to bottom and destroyed the other way round, and several refer to
// earlier ones. Keep their order: rt is a reference into headless, the context holds a pointer to
// settings, and the shell calls into the recorder.
struct ShellFixture : ::testing::Test {
  ShellFixture() : headless(zem::build_paths::resourceDir()) { resetProcessState(); }
  ~ShellFixture() override {
    // Destroyed here, while the recorder and the runtime still exist, because ending the context
    // makes the shell call the domain again. The pointer is empty when SetUp did not get as far as
    // creating it.
    if (context) context->destroy();
    resetProcessState();
  }

  engine::headless::HeadlessRuntime headless;
  engine::Runtime& rt = headless.runtime();
  core::local_settings::LocalSettings settings;
  // The global lookups answer from the process's one.
  i18n::runtime::MessageLookup& lookup = i18n::runtime::instance();
  core::app_context::AppContextPtr context;
  RecordingDomain recorder;
  app::AuthenticatedAppPtr shell;

  void SetUp() override {
    settings.configure({.appId = "trainer"});
    settings.set("onboardingCompleted", true, false);
    // The locale is fixed to English because tests look for shown texts such as "Apply" and
    // "Cancel".
    lookup.configure({.appId = "trainer", .owners = std::vector<std::string>{"trainer", "nutrition", "training", "common"},
                      .locale = "en"});
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "production";
    options.manifest = trainerManifest;
    options.settings = &settings;
    options.serverBaseUrl = "https://zembrik.example";
    options.theme = ui::design::theme::get("light", Json::array({20, 133, 94}), -1);
    context = core::app_context::create(std::move(options));
    context->i18n = &lookup;
    // Called from SetUp and not from the constructor, where an override in a derived fixture would
    // not be reached. It runs before any shell exists, so the first requests already find their
    // answers.
    scriptServices();
  }
  // The profile route and the drawer avatar load through the profile service: a profile
  // without a login (nothing more to read) and no avatar.
  virtual void scriptServices() {
    headless.http().always("POST", "/user_profile_api.php", {200, R"({"ok": true, "profile": {"name": "Demo"}})"});
    headless.http().always("POST", "/user_get_media.php", {200, R"({"ok": true, "items": []})"});
  }

  // Builds new navigation on each call, so a test can change routes in its own copy before
  // starting. Without a domain argument the recorder's is used.
  app::Options options(domain::DomainPtr domain = nullptr) {
    app::Options o;
    o.navigation = std::make_shared<Json>(testNavigation());
    o.domain = domain ? domain : recorder.domain;
    o.commonAsset = [](const std::string& name) { return "assets/common/images/ui/" + name + ".png"; };
    o.profileService.profileEndpoint = "/user_profile_api.php";
    o.launchImage = "assets/apps/trainer/images/trainer-launch.png";
    o.launchTitle = "Zembrik Trainer";
    return o;
  }

  // Starts the shell and takes it to the main mode as a finished launch would.
  void startInMain(app::Options o) {
    shell = app::create(context, std::move(o));
    // Goes straight to the main mode, so tests do not wait for the launch.
    shell->enterMain();
    // Lets the answers to the first requests arrive before the test looks at the shell.
    headless.advance(5);
  }
  void startInMain() { startInMain(options()); }

  bool backKey() {
    bool consumed = rt.key("down", "back");
    // The release is sent before the earlier result is looked at; with the operands swapped, a
    // consumed press would leave the key down.
    return rt.key("up", "back") || consumed;
  }

  // Every text in the shell's root, in drawing order.
  std::vector<std::string> texts() const { return zem::test::textsOf(*shell->root()); }
  bool shows(const std::string& text) const {
    const auto shown = texts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }

  // The first text object on the stage that reads `text`: dialogs over the shell count too.
  const engine::Text* textObject(const std::string& text) const { return textUnder(rt.stage().root(), text); }
  // Taps the middle of that text; false when nothing shows it.
  bool tapText(const std::string& text) {
    const engine::Text* shown = textObject(text);
    if (!shown) return false;
    const auto at = shown->contentBounds();
    headless.tap((at.xMin + at.xMax) / 2, (at.yMin + at.yMax) / 2);
    return true;
  }
  // Searches depth first and compares the whole text, so a part of a longer text does not match.
  // The pointer belongs to the stage and is valid only until that object is removed.
  static const engine::Text* textUnder(const engine::DisplayObject& object, const std::string& text) {
    if (auto* shown = dynamic_cast<const engine::Text*>(&object); shown && shown->text() == text) return shown;
    if (auto* group = dynamic_cast<const engine::Group*>(&object)) {
      for (const auto& child : group->children()) {
        if (auto* found = textUnder(*child, text)) return found;
      }
    }
    return nullptr;
  }

  // The components of the current drawing that are of type C.
  template <typename C>
  std::vector<std::shared_ptr<C>> drawn() const {
    // The shared pointers keep components alive after a redraw has replaced them, which lets a
    // test inspect the old one. For the current one, call this again.
    std::vector<std::shared_ptr<C>> found;
    for (const auto& component : shell->host()->owned()) {
      if (auto typed = std::dynamic_pointer_cast<C>(component)) found.push_back(typed);
    }
    return found;
  }
};

}  // namespace zem::features::shell::testing
