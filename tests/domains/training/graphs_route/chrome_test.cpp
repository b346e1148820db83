// The pieces around the chart pages: the striped backdrop of another user's charts and the user
// selector's bar.
#include <gtest/gtest.h>

#include "domains/training/graphs/foreign_background.hpp"
#include "domains/training/graphs/user_selector.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/training/graphs_route/graphs_route_fixture.hpp"

namespace zem::domains::training::graphs::testing {
namespace {

using Chrome = GraphsRouteFixture;

TEST(ForeignBackground, LightHasItsOwnEveryOtherThemeTheDarkOne) {
  // Adding 0.5 before the cast rounds to the nearest byte; a cast alone cuts off, and a channel
  // stored just under 237 / 255 would come out as EC instead of ED. Eight characters leave room
  // for the six digits and the final null.
  auto hex = [](const engine::Color& c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5), static_cast<int>(c.g * 255 + 0.5),
                  static_cast<int>(c.b * 255 + 0.5));
    return std::string(text);
  };
  struct Row {
    const char* theme;
    const char *base, *stripes;
  };
  // The empty name is the case of a theme that is neither light nor dark; it gets the dark pair.
  const Row rows[] = {{"light", "EDF5FF", "DBEAFE"}, {"dark", "06111D", "0D1F34"}, {"", "06111D", "0D1F34"}};
  for (const auto& row : rows) {
    const auto style = foreign_background::spec(row.theme);
    EXPECT_EQ(hex(style.base), row.base) << row.theme;
    EXPECT_EQ(hex(style.stripes), row.stripes) << row.theme;
    EXPECT_DOUBLE_EQ(style.stripeWidth, 20);
    EXPECT_DOUBLE_EQ(style.gapWidth, 20);
    EXPECT_DOUBLE_EQ(style.angle, 45);
  }
}

TEST_F(Chrome, TheBackdropCoversTheContentOrElseTheViewport) {
  struct Row {
    double contentHeight, viewportHeight, coveredHeight;
  };
  // The content's height wins when it is above 0, then the viewport's; with both at 0 the area
  // still gets a height of 1.
  for (const Row& row : {Row{1500, 700, 1500}, Row{0, 700, 700}, Row{0, 0, 1}}) {
    // A new parent for each row, so that the one child counted is this row's.
    auto parent = engine::Group::create(&stage);
    features::shell::domain::BuildContext context;
    context.theme = ui::design::theme::get("light", nullptr, nullptr);
    context.width = 360;
    context.parent = parent.get();
    context.contentHeight = row.contentHeight;
    context.viewportHeight = row.viewportHeight;
    foreign_background::build(context);
    ASSERT_EQ(parent->numChildren(), 1u);
    auto area = std::dynamic_pointer_cast<engine::Container>(parent->child(0));
    ASSERT_TRUE(area);
    EXPECT_DOUBLE_EQ(area->width, 360);
    EXPECT_DOUBLE_EQ(area->height, row.coveredHeight);
  }
}

TEST_F(Chrome, TheUserSelectorShowsOnlyWithAChoice) {
  EXPECT_DOUBLE_EQ(user_selector::height(*graphs), 0) << "no users";
  load();
  ASSERT_EQ(graphs->users.size(), 2u);
  EXPECT_DOUBLE_EQ(user_selector::height(*graphs), 58);
  features::shell::domain::AccessoryContext context;
  context.theme = ui::design::theme::get("light", nullptr, nullptr);
  int added = 0;
  // Counts the components instead of inserting them, so the test sees whether anything was drawn
  // without looking at the stage.
  context.add = features::shell::domain::Add(
      [&added](const ui::core::component::ComponentPtr&, engine::Group*, double, double) { ++added; });
  context.width = 360;
  context.route = "graphs";
  EXPECT_DOUBLE_EQ(user_selector::build(context, *graphs, nullptr), 58);
  EXPECT_GT(added, 0);
  // With one user left there is nothing to choose. height and build have to agree on 0, and the
  // counter is cleared because the earlier build raised it.
  graphs->users.resize(1);
  added = 0;
  EXPECT_DOUBLE_EQ(user_selector::height(*graphs), 0);
  EXPECT_DOUBLE_EQ(user_selector::build(context, *graphs, nullptr), 0);
  EXPECT_EQ(added, 0) << "one option draws nothing";
}

}  // namespace
}  // namespace zem::domains::training::graphs::testing
