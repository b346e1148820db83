/*
 * Gives the dialog tests a group and a screen host to draw into, the context and frame maker that
 * the dialogs take, and ways to read or tap what was drawn. A test hands context() and frame() to
 * a dialog function and then searches the tree under root. Since fresh() replaces root and host, a
 * test that draws again must make a new context and frame after it, because the earlier ones point
 * to the dropped group.
 */
#pragma once
// The exercise dialogs drawn on the headless stage, 360 x 780, over the English catalogs: a
// frame maker like the exercise list's, and lookups of what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "domains/training/exercises/dialog_panel.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/design/theme.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::training::exercises::testing {

struct DialogsFixture : ::testing::Test {
  // Declared first, so the runtime exists before the drawing members and outlives them.
  engine::headless::HeadlessRuntime headless{zem::build_paths::resourceDir()};
  std::shared_ptr<engine::Group> root;
  std::shared_ptr<ui::core::screen_host::ScreenHost> host;
  int closes = 0;

  // The locale is fixed to English, since the tests find buttons and labels by their words.
  DialogsFixture() {
    i18n::runtime::instance().configure({.appId = "trainer", .owners = std::vector<std::string>{"common"}, .locale = "en"});
    ui::core::responsive::reset();
    fresh();
  }
  ~DialogsFixture() override {
    host->destroy();
    // Responsive state is shared beyond this object, so it is reset again for the next test.
    ui::core::responsive::reset();
  }
  // Drops what was drawn, as a redraw does.
  void fresh() {
    // Both are still empty when the constructor calls this. The host goes before the group it
    // draws into.
    if (host) host->destroy();
    if (root) root->removeSelf();
    root = engine::Group::create(&engine::runtime().stage().root());
    host = ui::core::screen_host::create(root);
  }
  dialog_panel::OverlayContext context() {
    dialog_panel::OverlayContext made;
    made.root = root.get();
    made.theme = ui::design::theme::get("light", nullptr, nullptr);
    made.metrics = ui::core::responsive::metrics();
    // Reads host when called and not when made, so components go to the current host.
    made.add = features::shell::domain::Add(
        [this](const ui::core::component::ComponentPtr& c, engine::Group* parent, double x, double y) {
          host->add(c, parent, x, y);
        });
    return made;
  }
  dialog_panel::FrameMaker frame() {
    return [this](const std::string& title, std::function<void()>) {
      const auto metrics = ui::core::responsive::metrics();
      // With metrics of 360 x 780 the panel is 348 by 768; the cap of 680 matters on wider
      // screens.
      dialog_panel::Panel panel{engine::Group::create(root.get()), std::min(680.0, metrics.width - 12),
                                metrics.height - 12};
      panel.group->x = metrics.centerX;
      panel.group->y = metrics.centerY;
      shownTitle = title;
      return panel;
    };
  }

  // Visits a parent before its children, in child order; the first and last match of where()
  // follow from this.
  static void walk(const engine::DisplayObject& object, const std::function<void(const engine::DisplayObject&)>& visit) {
    visit(object);
    if (auto group = dynamic_cast<const engine::Group*>(&object))
      for (const auto& child : group->children()) walk(*child, visit);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    walk(*root, [&](const engine::DisplayObject& object) {
      if (auto text = dynamic_cast<const engine::Text*>(&object); text && text->isVisible) found.push_back(text->text());
    });
    return found;
  }
  std::size_t count(const std::string& text) const {
    auto all = texts();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), text));
  }
  bool shows(const std::string& text) const { return count(text) > 0; }
  // The centre of the first (or the last) text that reads so, in content units.
  std::optional<engine::Point> where(const std::string& value, bool last = false) const {
    std::optional<engine::Point> at;
    walk(*root, [&](const engine::DisplayObject& object) {
      auto text = dynamic_cast<const engine::Text*>(&object);
      // Without last the first match stays; with it each later match replaces the one before.
      if ((!at || last) && text && text->text() == value) {
        const auto box = text->contentBounds();
        at = engine::Point{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
      }
    });
    return at;
  }
  // A failed ASSERT_TRUE leaves this helper but not the calling test, which runs on with the
  // failure recorded.
  void tapText(const std::string& value, bool last = false) {
    auto at = where(value, last);
    ASSERT_TRUE(at) << value;
    headless.tap(at->x, at->y);
  }

  std::string shownTitle;
};

}  // namespace zem::domains::training::exercises::testing
