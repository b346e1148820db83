/*
 * Checks which first screen the default bootstrap picks and what the diagnostic screen shows. The
 * contexts are built by hand, without starting an AppRuntime, so each test destroys its own and
 * sets up message lookup itself where it compares translated text. The screen is examined through
 * its drawn objects: the texts in drawing order and the colour of the rounded square.
 */
#include "src/core/default_bootstrap.hpp"

#include <gtest/gtest.h>

#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/diagnostic_screen.hpp"
#include "tests/core/startup/startup_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::core::default_bootstrap {
namespace {

// Reads no files: the manifest is the fixture's unless one is passed in.
app_context::AppContextPtr contextWith(const std::string& environment, std::optional<std::string> devScreen,
                                       Json manifest = Json::parse(test::trainerManifest)) {
  return app_context::create(
      {.appId = "trainer", .environment = environment, .devScreen = std::move(devScreen), .manifest = std::move(manifest)});
}

TEST(DefaultBootstrap, ChoosesTheGalleriesOnlyInDevelopment) {
  engine::headless::HeadlessRuntime rt;
  struct Case {
    std::string environment;
    std::optional<std::string> devScreen;
    Screen screen;
  };
  // A gallery needs both the development environment and its own name; every other pair leads to
  // the diagnostic screen.
  const std::vector<Case> cases = {
      {"development", "components", Screen::componentGallery},
      {"development", "forms", Screen::formGallery},
      {"development", std::nullopt, Screen::diagnostic},
      {"development", "diagnostic", Screen::diagnostic},
      {"production", "components", Screen::diagnostic},
      {"production", "forms", Screen::diagnostic},
  };
  for (const auto& c : cases) {
    auto context = contextWith(c.environment, c.devScreen);
    EXPECT_EQ(choose(*context), c.screen) << c.environment << " " << c.devScreen.value_or("-");
    context->destroy();
  }
}

TEST(DefaultBootstrap, ShowsTheDiagnosticScreenWithTheManifestsShortNameInTheRootView) {
  engine::headless::HeadlessRuntime rt;
  // "other" names no known screen and is treated like "diagnostic".
  for (const char* devScreen : {"other", "diagnostic"}) {
    auto context = contextWith("development", devScreen);
    auto screen = start(context);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->parent(), context->rootView.get());
    EXPECT_EQ(test::textsOf(*screen).front(), "ZT") << devScreen;
    context->destroy();
  }
}

// The diagnostic screen's square and its first text: the accent colour and the short name.
struct Badge {
  engine::Color color;
  std::string shortName;
};

// Looks only at the screen's direct children and keeps the last rounded rectangle it meets. The
// screen must show at least one text, since the first is taken unchecked.
Badge badgeOf(const engine::Group& screen) {
  Badge badge;
  for (const auto& child : screen.children()) {
    if (child->kind() == engine::DisplayObject::Kind::roundedRect) {
      badge.color = static_cast<const engine::RoundedRect&>(*child).fill.color;
    }
  }
  badge.shortName = test::textsOf(screen).front();
  return badge;
}

TEST(DiagnosticScreen, FallsBackToTheDefaultAccentAndShortName) {
  engine::headless::HeadlessRuntime rt;
  // Has neither a short name nor a theme, so both fall back: to "ZEM" and to the colour 45, 116,
  // 220.
  Json bare = {{"id", "trainer"}, {"display_name", "Zembrik Trainer"}, {"version_name", "1.0.4"}};
  auto context = contextWith("development", std::nullopt, bare);
  auto badge = badgeOf(*ui::diagnostic_screen::create(*context));
  EXPECT_EQ(badge.shortName, "ZEM");
  EXPECT_EQ(badge.color, (engine::Color{45.0 / 255, 116.0 / 255, 220.0 / 255}));

  Json odd = bare;
  // Each channel is repaired by itself: 300 is cut to 255 and gives 1, "x" is not a number and
  // gives 0, and -4 is raised to 0. The default accent is not used.
  odd["theme"] = {{"accent", {300, "x", -4}}};
  auto oddContext = contextWith("development", std::nullopt, odd);
  EXPECT_EQ(badgeOf(*ui::diagnostic_screen::create(*oddContext, {.shortName = ""})).color, (engine::Color{1, 0, 0}));
  context->destroy();
  oddContext->destroy();
}

TEST(DiagnosticScreen, TheVersionIsTheSystemsElseTheManifests) {
  engine::headless::HeadlessRuntime rt(zem::build_paths::resourceDir());
  // No start runs here to configure the lookup, and the expected labels are the English ones.
  i18n::runtime::instance().configure({.appId = "trainer", .locale = "en"});
  auto context = contextWith("production", std::nullopt);
  // Builds a new screen on each call, so a version changed in between shows up. The last text
  // drawn holds the three lines.
  auto lines = [&] { return test::textsOf(*ui::diagnostic_screen::create(*context)).back(); };
  // An empty system version counts as absent, so the manifest's 1.0.4 is shown.
  rt.system().info().versionName = "";
  EXPECT_EQ(lines(), "Application: trainer\nEnvironment: production\nVersion: 1.0.4");
  rt.system().info().versionName = "2.5.0";
  EXPECT_EQ(lines(), "Application: trainer\nEnvironment: production\nVersion: 2.5.0");
  context->destroy();
}

}  // namespace
}  // namespace zem::core::default_bootstrap
