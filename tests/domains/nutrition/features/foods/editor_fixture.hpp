#pragma once
// The food library's editor pages drawn headless from a foods state: the page is laid out as the
// library lays it out (its centre at the middle of a block of the page's height), every callback
// of the build context writes one line into `calls`, and the drawn fields and buttons are found
// by their place in the drawing.
#include <string>
#include <vector>

#include "domains/nutrition/features/foods/screen.hpp"
#include "src/ui/controls/action_button.hpp"
#include "tests/domains/nutrition/features/today/diary_screen_fixture.hpp"

namespace zem::domains::nutrition::features::foods::testing {

using foods_state::FoodsState;
using ui::controls::text_field::TextField;

struct EditorScreenFixture : today::testing::ScreenFixture {
  std::vector<std::string> calls;
  double pageWidth = 0, pageHeight = 0;

  static std::string shown(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

  double drawPage(const FoodsState& state, double width) {
    host->clear();
    calls.clear();
    pageWidth = width;
    pageHeight = screen::height(state, width);
    auto group = engine::Group::create(host->root().get());
    group->x = width / 2;
    group->y = pageHeight / 2;
    screen::BuildContext build;
    build.theme = theme;
    build.width = width;
    build.parent = group.get();
    build.contentHeight = pageHeight;
    build.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    build.uiImage = [](const std::string& name) { return "assets/domains/nutrition/images/ui/" + name + ".png"; };
    build.baseUrl = "https://zembrik.example";
    auto field = [this](const char* kind) {
      return [this, kind = std::string(kind)](const std::string& key, const Json& value) {
        calls.push_back(kind + ":" + key + "=" + shown(value));
      };
    };
    build.onFoodChange = field("food");
    build.onRecipeChange = field("recipe");
    build.onFoodSave = [this](bool asNew) { calls.push_back(asNew ? "save as new" : "save"); };
    build.onRecipeSave = build.onFoodSave;
    build.onEditorCancel = [this] { calls.push_back("cancel"); };
    build.onRecipeOutputSync = [this] { calls.push_back("sync"); };
    build.onRecipeManual = [this] { calls.push_back("manual"); };
    build.onRecipeSearch = [this](const std::string& text) { calls.push_back("search:" + text); };
    build.onRecipeAdd = [this](const Json& row) { calls.push_back("add:" + shown(row.value("name", Json()))); };
    build.onRecipeRemove = [this](int index) { calls.push_back("remove:" + std::to_string(index)); };
    build.onRecipeItem = [this](int index, const std::string& key, const Json& value) {
      calls.push_back("item:" + std::to_string(index) + ":" + key + "=" + shown(value));
    };
    screen::build(build, state);
    return pageHeight;
  }

  std::vector<std::shared_ptr<TextField>> fields() const { return components<TextField>(); }
  // The field's centre from the page's top left corner.
  std::pair<double, double> place(const ui::core::component::Component& component) const {
    return {component.view->x + pageWidth / 2, component.view->y + pageHeight / 2};
  }
  // The texts of the action buttons in drawing order, with their enabled state.
  std::vector<std::pair<std::string, bool>> actions() const {
    std::vector<std::pair<std::string, bool>> found;
    for (const auto& b : components<ui::controls::action_button::ActionButton>()) {
      found.emplace_back(b->label->text(), b->enabled);
    }
    return found;
  }
  void press(const ui::core::component::Component& component) {
    const auto box = component.view->contentBounds();
    headless.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  }
  // Ends an edit of the field with a typed text, as the native field does.
  static void type(TextField& field, const std::string& text) {
    if (field.options().onChange) field.options().onChange(Json(text), field);
  }
};

}  // namespace zem::domains::nutrition::features::foods::testing
