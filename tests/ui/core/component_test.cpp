#include "src/ui/core/component.hpp"

#include "tests/ui/ui_test_fixture.hpp"

namespace {

using zem::ui::core::component::Component;
namespace component = zem::ui::core::component;

struct ComponentTest : zem::ui::testing::UiFixture {};

TEST_F(ComponentTest, DestroyRemovesEachListenerOnceAndTheView) {
  auto c = component::create();
  stage.insert(c->view);
  auto target = engine::Rect::create(&stage, 10, 10, 20, 20);
  int onTarget = 0, onRuntime = 0;
  c->listen(target.get(), "tap", [&](const engine::Event&) { ++onTarget; return true; });
  c->listen(nullptr, "resize", [&](const engine::Event&) { ++onRuntime; return false; });
  EXPECT_EQ(c->listeners.size(), 2u);

  headless.tap(10, 10);
  rt.resized(400, 800);
  EXPECT_EQ(onTarget, 1);
  EXPECT_EQ(onRuntime, 1);

  auto view = c->view;
  c->destroy();
  c->destroy();
  EXPECT_TRUE(c->destroyed);
  EXPECT_TRUE(c->listeners.empty());
  EXPECT_EQ(c->view, nullptr);
  EXPECT_TRUE(view->isRemoved());
  EXPECT_EQ(stage.numChildren(), 1u);

  headless.tap(10, 10);
  rt.resized(500, 800);
  EXPECT_EQ(onTarget, 1);
  EXPECT_EQ(onRuntime, 1);
}

TEST_F(ComponentTest, EnabledStateDrivesTheViewAlpha) {
  auto plain = component::create();
  EXPECT_TRUE(plain->enabled);
  EXPECT_EQ(plain->view->alpha, 1);

  auto disabled = component::create({.enabled = false});
  EXPECT_FALSE(disabled->enabled);
  EXPECT_DOUBLE_EQ(disabled->view->alpha, 0.45);

  auto faint = component::create({.enabled = false, .disabledOpacity = 0.2});
  EXPECT_DOUBLE_EQ(faint->view->alpha, 0.2);
  faint->setEnabled();
  EXPECT_TRUE(faint->enabled);
  EXPECT_EQ(faint->view->alpha, 1);
  faint->setEnabled(false);
  EXPECT_DOUBLE_EQ(faint->view->alpha, 0.2);
}

TEST_F(ComponentTest, StaysReadableAfterDestroy) {
  auto c = component::create();
  c->destroy();
  c->setEnabled(false);
  EXPECT_FALSE(c->enabled);
  EXPECT_EQ(c->view, nullptr);
}

}  // namespace
