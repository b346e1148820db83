#include "src/features/auth/screen.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/core/screen_host.hpp"

namespace zem::features::auth::screen {
namespace {

const Texts texts{"title", "waiting", "checking", "error", "required", "open"};

TEST(SignInScreen, TheLineSaysWhereTheSignInStands) {
  struct Case {
    const char* name;
    State state;
    const char* shown;
  };
  for (const auto& c : std::vector<Case>{
           {"nothing running", {}, "required"},
           {"an error", {.error = "network_error"}, "error"},
           {"checking wins over an error", {.checking = true, .error = "x"}, "checking"},
           {"waiting wins over everything", {.waiting = true, .checking = true, .error = "x"}, "waiting"},
       }) {
    EXPECT_EQ(statusText(texts, c.state), c.shown) << c.name;
  }
}

TEST(SignInScreen, TheOpenButtonComesWithAnErrorAndWaitsWhileASignInRuns) {
  engine::headless::HeadlessRuntime headless;
  auto host = ui::core::screen_host::create(engine::Group::create(&headless.runtime().stage().root()));
  int retries = 0;
  ui::core::responsive::Metrics m;
  m.width = 360;
  m.height = 780;
  m.centerX = 180;
  m.centerY = 390;
  Options options{.parent = host->root().get(),
                  .theme = ui::design::theme::get("light", nullptr, -1),
                  .metrics = m,
                  .add = shell::domain::Add([&](const ui::core::component::ComponentPtr& component, engine::Group* parent,
                                                double x, double y) { host->add(component, parent, x, y); }),
                  .texts = texts,
                  .onRetry = [&] { ++retries; }};
  auto button = [&]() -> std::shared_ptr<ui::controls::action_button::ActionButton> {
    for (const auto& component : host->owned()) {
      if (auto found = std::dynamic_pointer_cast<ui::controls::action_button::ActionButton>(component)) return found;
    }
    return nullptr;
  };
  build(options, {});
  EXPECT_FALSE(button());

  host->clear();
  build(options, {.checking = true, .error = "x"});
  ASSERT_TRUE(button());
  EXPECT_FALSE(button()->enabled);

  host->clear();
  build(options, {.error = "x"});
  ASSERT_TRUE(button());
  EXPECT_EQ(button()->view->y, 390 + 38);
  headless.tap(180, 390 + 38);
  EXPECT_EQ(retries, 1);
}

}  // namespace
}  // namespace zem::features::auth::screen
