/*
 * Builds diary states and draws them on a headless stage, where tests search the result. Item
 * makers feed fill(), which turns them into a ready day; draw() then measures the state, fills the
 * build context and hands it to screen::build, whose components land in the host. The finders walk
 * the stage or the host's components, so they see the latest drawing only, and raw pointers they
 * return must not be used after the next draw(). The context outlives a drawing: actions or a card
 * range set on it stay until a test changes them.
 */
#pragma once
// Diary states to draw and a drawing to inspect: the screen host, the build context with actions
// that record what was pressed, and finders for the drawn texts and controls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domains/nutrition/features/today/screen.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/support/lookups.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::nutrition::features::today::testing {

using diary_state::DiaryState;
using diary_state::ItemPtr;

// The energy agrees with the macros at 4, 9 and 4 kcal per gram: 12.5 * 4 + 4 * 9 + 30.25 * 4 =
// 207. Every item made here has id 1, so items of one day are told apart by name or position.
inline Json savedItem(const std::string& name, double mass = 150, bool barcode = false) {
  Json item = {{"id", 1},          {"source_code", "food"}, {"name", name},          {"mass_g", mass},
               {"protein_g_100", 12.5}, {"fat_g_100", 4},      {"carb_g_100", 30.25}, {"ethanol_g_100", 0},
               {"effective_kcal_100", 207}, {"image_url", ""}};
  if (barcode) item["barcode"] = "4006381333931";
  return item;
}

// Has no id and no image, unlike a saved item. Its energy fits its macros too: 3 * 4 + 1.5 * 9 + 9
// * 4 = 61.5.
inline Json manualItem(const std::string& name, double mass = 80, bool barcode = false) {
  Json item = {{"source_code", "manual"}, {"name", name},    {"mass_g", mass},      {"protein_g_100", 3},
               {"fat_g_100", 1.5},        {"carb_g_100", 9}, {"ethanol_g_100", 0}, {"effective_kcal_100", 61.5}};
  if (barcode) item["barcode"] = "96385074";
  return item;
}

// Ids and names count from 1, so foods(2) gives "Food 1" and "Food 2".
inline Json foods(int count, const std::string& stem = "Food") {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i) list.push_back({{"id", i}, {"name", stem + " " + std::to_string(i)}, {"image_url", ""}});
  return list;
}

// A ready day of these items.
inline void fill(DiaryState& state, const std::vector<Json>& items, const std::string& status = "draft",
                 double revision = 3) {
  // Only the status and the payload are replaced. Flags and results set earlier, such as
  // showWelcome or foods, survive a second fill() and must be reset by the test.
  state.status = LoadStatus::ready;
  state.payload = diary_state::DiaryPayload::fromJson(Json{
      {"day",
       {{"log_date", "2026-01-01"},
        {"revision", revision},
        {"status_code", status},
        {"items", Json(items)},
        {"target", {{"target_protein_g", 100}, {"target_fat_g", 60}, {"target_carb_g", 250}, {"target_kcal", 2000}}}}},
      {"body_weight_kg", 80}});
}

struct ScreenFixture : ::testing::Test {
  ScreenFixture() {
    // The message lookup is one instance for the whole process, so it is set up for each test and
    // emptied again in the destructor.
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"nutrition", "common"}, .locale = "en"});
  }
  ~ScreenFixture() override {
    host->destroy();
    i18n::runtime::instance() = {};
  }

  // Draws the state into a fresh drawing `width` wide; answers the content height.
  double draw(DiaryState& state, double width, double viewport = 700) {
    // Clears the previous drawing first, or the finders would count its cards and texts as well.
    host->clear();
    // Measured before building because the drawing is centred: the content runs from minus half
    // this height to plus half of it.
    const double contentHeight = screen::height(state, width, viewport);
    context.theme = theme;
    context.width = width;
    context.parent = host->root().get();
    context.contentHeight = contentHeight;
    context.viewportHeight = viewport;
    // Components go through the host, which is what lets components() and button() find them
    // later.
    context.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    context.baseUrl = "https://zembrik.example";
    context.uiImage = [](const std::string& name) { return "assets/common/images/ui/" + name + ".png"; };
    screen::build(context, state);
    return contentHeight;
  }

  // Every drawn object, depth first.
  std::vector<engine::DisplayObject*> objects() const {
    std::vector<engine::DisplayObject*> found;
    // Lists a group before its children and leaves out the root itself. Children come in their
    // order in the group, which is why tests can match named("card") with the items by index.
    std::function<void(engine::Group&)> walk = [&](engine::Group& group) {
      for (const auto& child : group.children()) {
        found.push_back(child.get());
        if (auto* inner = dynamic_cast<engine::Group*>(child.get())) walk(*inner);
      }
    };
    walk(*host->root());
    return found;
  }
  std::vector<engine::DisplayObject*> named(const std::string& name) const {
    std::vector<engine::DisplayObject*> found;
    for (auto* object : objects())
      if (object->name == name) found.push_back(object);
    return found;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    for (auto* object : objects())
      if (auto* text = dynamic_cast<engine::Text*>(object)) found.push_back(text->text());
    return found;
  }
  // Compares whole texts, not parts, so a text of two lines has to be given with its line break.
  bool shows(const std::string& text) const {
    auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // Answers the first match in drawing order, or null. The object belongs to the drawing.
  engine::Text* text(const std::string& shown) const {
    for (auto* object : objects())
      if (auto* t = dynamic_cast<engine::Text*>(object); t && t->text() == shown) return t;
    return nullptr;
  }
  template <typename C>
  std::vector<std::shared_ptr<C>> components() const {
    // The cast lets derived types through as well. The shared pointers keep a component alive even
    // after the host is cleared.
    std::vector<std::shared_ptr<C>> found;
    for (const auto& component : host->owned())
      if (auto typed = std::dynamic_pointer_cast<C>(component)) found.push_back(typed);
    return found;
  }
  // The button showing this text, else the icon button of this image name.
  std::shared_ptr<ui::controls::button::Button> button(const std::string& shown) const {
    // An icon button may have no label, so the label is checked before it is read.
    for (const auto& b : components<ui::controls::button::Button>()) {
      if ((b->label && b->label->text() == shown) || b->view->name == shown) return b;
    }
    return nullptr;
  }
  // The button or the text showing this, or the test fails naming it.
  ui::controls::button::Button& buttonShowing(const std::string& shown) const {
    return zem::testing::found(button(shown), "button \"" + shown + "\"");
  }
  engine::Text& textShowing(const std::string& shown) const {
    return zem::testing::found(text(shown), "text \"" + shown + "\"");
  }
  // Lowest edge of the drawn blocks, in content units from the top.
  double blocksEnd() const {
    // Bounds are measured from the middle, so half the content height is added: an edge at 338 in
    // a drawing 700 high lies 688 from the top. As the search starts at 0, the answer is at least
    // half the height.
    double end = 0;
    for (auto* block : named("block")) end = std::max(end, block->contentBounds().yMax);
    return end + context.contentHeight / 2;
  }

  // Declared before the host, which is created on this runtime's stage. Members go in reverse
  // order, so the stage outlives the host.
  engine::headless::HeadlessRuntime headless{zem::build_paths::sourceDir()};
  std::shared_ptr<ui::core::screen_host::ScreenHost> host =
      ui::core::screen_host::create(engine::Group::create(&headless.runtime().stage().root()));
  ui::design::theme::ThemePtr theme = ui::design::theme::get("light", nullptr, -1);
  controller::DiaryBuildContext context;
};

}  // namespace zem::domains::nutrition::features::today::testing
