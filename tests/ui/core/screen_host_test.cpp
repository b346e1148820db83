/*
 * Checks that a screen host owns what one drawing puts on the screen and can take it all down
 * again. Components and timers are registered with the host, while other display objects may be
 * put straight on its root. Clearing destroys the components from last to first, then stops the
 * timers, then empties the root, after which the host can be used for the next drawing. Destroying
 * the host also removes the root itself.
 */
#include "src/ui/core/screen_host.hpp"

#include "engine/error.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace {

namespace component = zem::ui::core::component;
namespace screen_host = zem::ui::core::screen_host;

// Records its destruction and whether the drawing's timers were still running then.
struct Probe : component::Component {
  // The log is kept by reference, so it has to outlive the probe; timersAlive is asked at the
  // moment of destruction, not here.
  Probe(std::string name, std::vector<std::string>& log, std::function<bool()> timersAlive)
      : name(std::move(name)), log(log), timersAlive(std::move(timersAlive)) {}
  void destroy() override {
    // The destroyed check keeps a repeated destroy() from logging twice. The entry is written
    // before the base class runs, so it shows the state the component still finds around it.
    if (!destroyed) log.push_back(name + (timersAlive() ? " (timers running)" : " (timers stopped)"));
    Component::destroy();
  }
  std::string name;
  std::vector<std::string>& log;
  std::function<bool()> timersAlive;
};

struct ScreenHostTest : zem::ui::testing::UiFixture {
  // Has to stay above host, which is constructed from it.
  std::shared_ptr<engine::Group> root = engine::Group::create(&stage);
  screen_host::ScreenHost host{root};
  std::vector<std::string> log;
};

TEST_F(ScreenHostTest, RefusesMissingRootAndComponentsWithoutView) {
  EXPECT_THROW(
      {
        try {
          screen_host::create(nullptr);
        } catch (const zem::Error& e) {
          EXPECT_STREQ(e.what(), "screen host requires a display group");
          // Rethrown so that EXPECT_THROW sees the type after the message has been checked here.
          throw;
        }
      },
      zem::Error);
  // A destroyed component is a valid pointer that no longer has a view, so it must be refused just
  // like a null one.
  auto gone = component::create();
  gone->destroy();
  for (const auto& bad : {component::ComponentPtr{}, gone}) {
    try {
      host.add(bad);
      FAIL();
    } catch (const zem::Error& e) {
      EXPECT_STREQ(e.what(), "screen host accepts UI components with a view");
    }
  }
  EXPECT_TRUE(host.owned().empty());
}

TEST_F(ScreenHostTest, AddPlacesTheCentreInTheParentAndAnswersTheComponent) {
  auto panel = engine::Group::create(root.get());
  // A null parent stands for the host's root.
  auto first = host.add(component::create(), nullptr, 30, 40);
  auto second = host.add(component::create(), panel.get(), 5, 6);
  auto third = host.add(component::create());
  EXPECT_EQ(first->view->parent(), root.get());
  EXPECT_EQ(first->view->x, 30);
  EXPECT_EQ(first->view->y, 40);
  EXPECT_EQ(second->view->parent(), panel.get());
  EXPECT_EQ(third->view->x, 0);
  EXPECT_EQ(host.owned().size(), 3u);
  // Timer id 0 stands for no timer: it is handed back and not recorded.
  EXPECT_EQ(host.trackTimer(0), 0u);
  EXPECT_TRUE(host.timers().empty());
}

TEST_F(ScreenHostTest, ClearDestroysComponentsLastFirstThenTimersThenLooseChildren) {
  int fired = 0;
  auto timer = host.trackTimer(rt.performWithDelay(100, [&] { ++fired; }));
  auto other = host.trackTimer(rt.performWithDelay(200, [&] { ++fired; }));
  // True while both timers are still active, so a probe that logs "running" proves that the host
  // had stopped neither.
  auto alive = [&] { return rt.timers().isActive(timer) && rt.timers().isActive(other); };
  host.add(std::make_shared<Probe>("first", log, alive));
  host.add(std::make_shared<Probe>("second", log, alive));
  engine::Rect::create(root.get(), 0, 0, 10, 10);
  engine::Text::create(root.get(), {.text = "loose"});
  // A timer that already fired is stopped harmlessly.
  host.trackTimer(rt.performWithDelay(1, [] {}));
  headless.advance(5);

  host.clear();
  EXPECT_EQ(log, (std::vector<std::string>{"second (timers running)", "first (timers running)"}));
  EXPECT_EQ(root->numChildren(), 0u);
  EXPECT_TRUE(host.owned().empty());
  EXPECT_TRUE(host.timers().empty());
  // Goes past both delays of 100 and 200 ms, so a timer that survived the clear would show up in
  // fired.
  headless.advance(500);
  EXPECT_EQ(fired, 0);

  // Still usable for the next drawing.
  host.add(component::create(), nullptr, 1, 1);
  EXPECT_EQ(root->numChildren(), 1u);
}

// Views leave whatever group holds them, nested in one another or in a group on the root that
// outlives the drawing (a sheet put back on every redraw), and the rest of that group stays in order.
TEST_F(ScreenHostTest, ClearTakesEveryViewOutOfItsGroup) {
  auto kept = engine::Group::create(root.get());
  auto page = host.add(component::create(), nullptr);
  // The views are nested, field in card in page, so destroying from last to first takes the
  // innermost out before its parent.
  auto card = host.add(component::create(), static_cast<engine::Group*>(page->view.get()));
  auto field = host.add(component::create(), static_cast<engine::Group*>(card->view.get()));
  std::vector<component::ComponentPtr> inSheet;
  for (int i = 0; i < 5; ++i) {
    engine::Text::create(kept.get(), {.text = std::to_string(i)});
    // Texts and components alternate in the group. Removing five of its ten children must leave
    // the texts 0 to 4 in their order.
    inSheet.push_back(host.add(component::create(), kept.get()));
  }
  host.clear();
  for (const auto& gone : {page, card, field}) EXPECT_TRUE(gone->destroyed);
  ASSERT_EQ(kept->numChildren(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const auto* text = dynamic_cast<const engine::Text*>(kept->child(i).get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), std::to_string(i));
  }
  // The kept group has left the root as a loose child, but its own children stay with it, and the
  // test's pointer keeps it alive.
  EXPECT_EQ(root->numChildren(), 0u);
}

TEST_F(ScreenHostTest, DestroyClearsAndRemovesRoot) {
  host.add(component::create());
  host.destroy();
  EXPECT_TRUE(root->isRemoved());
  EXPECT_EQ(root->numChildren(), 0u);
}

}  // namespace
