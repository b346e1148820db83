/*
 * Tests the sign-in screen at two levels: the choice of the status line as a plain function of the
 * state, and the built screen on a headless stage. A build takes the whole state at once, so each
 * new state is shown by clearing the host and building again. The components are then found
 * through the host's list of owned ones.
 */
#include "src/features/auth/screen.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/primitives/label.hpp"

namespace zem::features::auth::screen {
namespace {

// Each text is a distinct word, so a line taken from the wrong field is easy to spot.
const Texts texts{"title", "waiting", "checking", "error", "required", "open"};

TEST(SignInScreen, TheLineSaysWhereTheSignInStands) {
  struct Case {
    const char* name;
    State state;
    const char* shown;
  };
  // Later cases keep the earlier flags set, which proves the order: waiting, then checking, then
  // error, then the default.
  for (const auto& c : std::vector<Case>{
           {"nothing running", {}, "required"},
           {"an error", {.error = "network_error"}, "error"},
           {"checking wins over an error", {.checking = true, .error = "x"}, "checking"},
           {"waiting wins over everything", {.waiting = true, .checking = true, .error = "x"}, "waiting"},
       }) {
    EXPECT_EQ(statusText(texts, c.state), c.shown) << c.name;
  }
}

TEST(SignInScreen, TheOpenButtonComesWithAnErrorAndWaitsWhileASignInRunsAndOnlyTheErrorLineIsRed) {
  engine::headless::HeadlessRuntime headless;
  auto host = ui::core::screen_host::create(engine::Group::create(&headless.runtime().stage().root()));
  int retries = 0;
  ui::core::responsive::Metrics m;
  m.width = 360;
  m.height = 780;
  // The centre is half of 360 by 780; the button's position is measured from it.
  m.centerX = 180;
  m.centerY = 390;
  Options options{.parent = host->root().get(),
                  .theme = ui::design::theme::get("light", nullptr, -1),
                  .metrics = m,
                  .add = shell::domain::Add([&](const ui::core::component::ComponentPtr& component, engine::Group* parent,
                                                double x, double y) { host->add(component, parent, x, y); }),
                  .texts = texts,
                  .onRetry = [&] { ++retries; }};
  // Searches again on each call, since every build makes new components. Gives null when the
  // screen has no button.
  auto button = [&]() -> std::shared_ptr<ui::controls::action_button::ActionButton> {
    for (const auto& component : host->owned()) {
      if (auto found = std::dynamic_pointer_cast<ui::controls::action_button::ActionButton>(component)) return found;
    }
    return nullptr;
  };
  auto statusColour = [&] {
    // The status line is the second component the screen adds, so this index depends on the order
    // in build().
    const auto line = std::dynamic_pointer_cast<ui::primitives::label::Label>(host->owned()[1]);
    return line->textObject->color;
  };
  const auto& theme = *options.theme;
  build(options, {});
  EXPECT_FALSE(button());
  EXPECT_EQ(statusColour(), ui::design::theme::color(theme, "textMuted"));

  // Without this the search could find components of the previous build.
  host->clear();
  // An error is set but hidden behind the waiting text, so the button is present yet disabled and
  // the line keeps its muted colour.
  build(options, {.waiting = true, .checking = true, .error = "x"});
  ASSERT_TRUE(button());
  EXPECT_FALSE(button()->enabled);
  EXPECT_EQ(statusColour(), ui::design::theme::color(theme, "textMuted"));  // the line says "waiting"

  host->clear();
  build(options, {.error = "x"});
  EXPECT_EQ(statusColour(), ui::design::theme::color(theme, "danger"));
  ASSERT_TRUE(button());
  EXPECT_EQ(button()->view->y, 390 + 38);
  // The tap lands at 180, 428, where the enabled button sits, and must call onRetry once.
  headless.tap(180, 390 + 38);
  EXPECT_EQ(retries, 1);
}

}  // namespace
}  // namespace zem::features::auth::screen
