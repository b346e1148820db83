#include "domains/trainer/context_accessory.hpp"

#include <cmath>

#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/text_field.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::trainer::context_accessory {
namespace {

const Json coach = {{"user_id", 5}, {"kind", "self"}, {"display_label", "Demo Coach"}};
const Json athlete = {{"user_id", 12}, {"kind", "athlete"}, {"display_label", "Demo Athlete"}};

TEST(SubjectBarLayout, TheFieldLeavesRoomForTheButtonOrSpansTheBar) {
  struct Case {
    double width;
    bool withButton;
    double fieldWidth, fieldX, permissionsX, barWidth;
  } cases[] = {
      {250, true, 208, -125 + 7 + 104, 110, 250},
      {250, false, 236, 0, 110, 250},
      {0, false, 1, 0, -14.5, 1},       // no width: one unit, the field never below one
      {NAN, true, -41, -14, -14.5, 1},  // not a number counts as one
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.width);
    const Layout bar = layout(row.width, row.withButton);
    EXPECT_DOUBLE_EQ(bar.width, row.barWidth);
    EXPECT_DOUBLE_EQ(bar.fieldWidth, row.fieldWidth);
    EXPECT_DOUBLE_EQ(bar.fieldX, row.fieldX);
    EXPECT_DOUBLE_EQ(bar.permissionsX, row.permissionsX);
    EXPECT_DOUBLE_EQ(bar.buttonSize, 30);
    EXPECT_DOUBLE_EQ(bar.inset, 7);
  }
}

struct SubjectBar : training::testing::TrainingFixture {
  context_controller::ContextControllerPtr controller = context_controller::create(context_service::create(*context));
  std::shared_ptr<engine::Group> root = engine::Group::create();
  std::vector<ui::core::component::ComponentPtr> drawn;
  std::vector<std::string> chosen;

  void loadWith(std::vector<Json> subjects) {
    Json list = Json::array();
    for (const Json& subject : subjects) list.push_back(subject);
    http.reply("POST", "/trainer_mobile_context_api.php", json({{"ok", true}, {"subjects", list}}));
    controller->load([](const net::RequestResult&) {});
    headless.flush();
  }
  double draw(const Options& options = {}, bool enabled = true) {
    drawn.clear();
    features::shell::domain::AccessoryContext accessory;
    accessory.theme = ui::design::theme::get("light", Json::array({20, 133, 94}), -1);
    accessory.width = 250;
    accessory.parent = accessory.root = root.get();
    accessory.enabled = enabled;
    accessory.add = features::shell::domain::Add(
        [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
          drawn.push_back(component);
          (parent ? parent : root.get())->insert(component->view);
          component->view->x = x;
          component->view->y = y;
        });
    return build(accessory, *controller, [this](const Json& id) { chosen.push_back(id.dump()); }, [] {}, options);
  }
  template <typename C>
  std::shared_ptr<C> find() const {
    for (const auto& component : drawn) {
      if (auto found = std::dynamic_pointer_cast<C>(component)) return found;
    }
    return nullptr;
  }
};

TEST_F(SubjectBar, ItShowsOnlyForAReadyListAndForcedOnlyForTwoPeople) {
  EXPECT_EQ(draw(), 0) << "nothing loaded";
  loadWith({coach});
  EXPECT_EQ(draw(), 38);
  EXPECT_EQ(draw({.force = true}), 0) << "forced with one person";
  loadWith({coach, athlete});
  EXPECT_EQ(draw({.force = true, .showPermissions = false}), 38);
  EXPECT_FALSE(find<ui::controls::icon_button::IconButton>());
}

TEST_F(SubjectBar, TheDropdownNamesEveryoneAndTheButtonWaitsForAnAthleteAndAFinishedLoad) {
  loadWith({coach, athlete});
  draw();
  auto field = find<ui::controls::text_field::TextField>();
  ASSERT_TRUE(field);
  EXPECT_EQ(field->value, "5");
  EXPECT_EQ(field->options().options.size(), 2u);
  field->options().onChange(Json("5"), *field);
  EXPECT_EQ(chosen, (std::vector<std::string>{"\"5\""})) << "the subject already selected";
  EXPECT_FALSE(find<ui::controls::icon_button::IconButton>()->enabled) << "the coach themself";

  controller->select(12);
  draw();
  EXPECT_TRUE(find<ui::controls::icon_button::IconButton>()->enabled);
  draw({}, false);
  EXPECT_FALSE(find<ui::controls::icon_button::IconButton>()->enabled) << "a route loads";
  EXPECT_FALSE(find<ui::controls::text_field::TextField>()->enabled);
}

}  // namespace
}  // namespace zem::domains::trainer::context_accessory
