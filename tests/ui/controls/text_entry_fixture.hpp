#pragma once
// Text fields and the input dialog on a fresh headless stage: the platform chosen per test, the
// dialog and the polling coordinator's leases forgotten around each test, and helpers that find
// drawn objects by name and tap them.
#include <functional>
#include <string>

#include "src/core/polling_coordinator.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/controls/text_field.hpp"
#include "tests/support/lookups.hpp"
#include "tests/ui/ui_test_fixture.hpp"

namespace zem::ui::testing {

struct TextEntryFixture : UiFixture {
  TextEntryFixture() {
    controls::input_modal::reset();
    zem::core::polling_coordinator::instance().resetInteractions();
  }
  ~TextEntryFixture() override {
    controls::input_modal::reset();
    zem::core::polling_coordinator::instance().resetInteractions();
  }

  void onPlatform(const std::string& platform, bool simulator = false, const std::string& name = "") {
    auto& info = headless.system().info();
    info.platform = platform;
    info.isSimulator = simulator;
    info.platformName = name;
  }

  static engine::DisplayObject* find(engine::Group& group, const std::string& name) {
    return zem::testing::findNamed(group, name);
  }
  engine::DisplayObject* find(const std::string& name) { return find(stage, name); }
  // The object named `name` on the stage, or the test fails naming it.
  template <class T = engine::DisplayObject>
  T& object(const std::string& name) {
    return zem::testing::named<T>(stage, name);
  }

  engine::Point centerOf(const engine::DisplayObject& object) { return object.localToContent({0, 0}); }
  void tapOn(const engine::DisplayObject& object) {
    auto at = centerOf(object);
    headless.tap(at.x, at.y);
  }
  void tapOn(const std::string& name) {
    auto* object = find(name);
    ASSERT_NE(object, nullptr) << name;
    tapOn(*object);
  }

  std::shared_ptr<engine::headless::FakeTextField> nativeField() {
    auto fields = headless.native().fields();
    return fields.empty() ? nullptr : fields.back();
  }

  bool quarantined() { return find("interaction_guard.blocker") != nullptr; }
  bool pollingBlocked() { return zem::core::polling_coordinator::instance().isBlocked(); }

  // A field placed on the stage at a point.
  std::shared_ptr<controls::text_field::TextField> field(controls::text_field::Options options, double x = 180,
                                                          double y = 300) {
    if (!options.theme) options.theme = theme;
    auto made = controls::text_field::create(options);
    stage.insert(made->view);
    made->view->x = x;
    made->view->y = y;
    return made;
  }
};

}  // namespace zem::ui::testing
