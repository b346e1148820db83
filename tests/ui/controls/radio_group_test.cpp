/*
 * Builds radio groups on the headless stage and checks their sizes, the placing of rows and title
 * chip, the text shown for items, and how touches select. options() makes items valued from 1
 * upwards and routes onChange into changes, so a test can compare the group's selection with what
 * was reported. Geometry is read relative to the group's centre, while the touch tests add the
 * stage point where the group was placed.
 */
#include "src/ui/controls/radio_group.hpp"

#include "engine/error.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "tests/ui/controls/controls_fixture.hpp"

namespace {

namespace radio_group = zem::ui::controls::radio_group;
namespace theme = zem::ui::design::theme;
using zem::Json;

struct RadioGroupTest : zem::ui::testing::ControlsFixture {
  std::vector<std::pair<int, Json>> changes;
  radio_group::Options options(std::size_t count = 3) {
    // The value here is the fixture's theme member; theme::color elsewhere reaches the namespace
    // alias, because lookup before :: ignores variables.
    radio_group::Options o{.theme = theme};
    for (std::size_t i = 1; i <= count; ++i) o.items.push_back({{"text", "Row " + std::to_string(i)}, {"value", i}});
    o.hideTitle = true;
    o.onChange = [this](int index, const Json& item, radio_group::RadioGroup&) { changes.emplace_back(index, item); };
    return o;
  }
};

TEST_F(RadioGroupTest, HeightsByLayoutAndTitle) {
  // height is the outer height expected. Vertical rows add 16 untitled (3 x 38 + 16 = 130) and 34
  // titled (4 x 38 + 34 = 186). Minimums apply below that: one titled row gives 76, not 72, and a
  // row height of 20 gives 54, not 36.
  struct Case {
    std::size_t count;
    const char* layout;
    bool title;
    double rowHeight, height;
  } cases[] = {
      {3, "vertical", false, 38, 130}, {1, "vertical", true, 38, 76},   {1, "vertical", false, 20, 54},
      {4, "vertical", true, 38, 186},  {3, "horizontal", false, 38, 46}, {3, "horizontal", true, 38, 70},
      {2, "horizontal", true, 20, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.layout << (c.title ? " titled" : ""));
    auto o = options(c.count);
    o.layout = c.layout;
    o.hideTitle = !c.title;
    o.rowHeight = c.rowHeight;
    auto group = radio_group::create(o);
    EXPECT_DOUBLE_EQ(group->height, c.height);
    EXPECT_DOUBLE_EQ(group->frame->height, c.title ? c.height - 16 : c.height);
    EXPECT_EQ(group->titleChip != nullptr, c.title);
  }
}

TEST_F(RadioGroupTest, RowsAndTitleChipGeometry) {
  auto o = options(3);
  o.hideTitle = false;
  o.title = "Theme";  // 5 characters of 7 units at size 14
  auto vertical = radio_group::create(o);
  double h = vertical->height;  // 3 x 38 + 34
  EXPECT_DOUBLE_EQ(h, 148);
  EXPECT_DOUBLE_EQ(vertical->titleChip->width, 35 + 28);
  EXPECT_DOUBLE_EQ(vertical->titleChip->x, -150 + 12 + 63.0 / 2);
  EXPECT_DOUBLE_EQ(vertical->titleChip->y, -h / 2 + 8);
  EXPECT_DOUBLE_EQ(vertical->titleText->x, -150 + 26);
  for (int i = 0; i < 3; ++i) {
    const auto& row = vertical->rows[i];
    // Rows start 38 below the top edge: with a height of 148 the first centre is -74 + 38 + 19 =
    // -17.
    EXPECT_DOUBLE_EQ(row.hit->y, -h / 2 + 38 + (i + 0.5) * 38);
    EXPECT_DOUBLE_EQ(row.hit->width, 284);
    EXPECT_DOUBLE_EQ(row.ring->x, -150 + 24);
    EXPECT_DOUBLE_EQ(row.text->x, -150 + 40);
  }
  EXPECT_EQ(vertical->rows[1].text->text(), "Row 2");

  o.titleBorderAligned = true;
  o.title = std::string(60, 'T');
  o.layout = "horizontal";
  auto horizontal = radio_group::create(o);
  // Sixty characters would ask for 60 x 7 + 28 = 448, so the chip stops at the group's width less
  // 24.
  EXPECT_DOUBLE_EQ(horizontal->titleChip->width, 300 - 24);
  EXPECT_DOUBLE_EQ(horizontal->titleChip->y, 16 - horizontal->height / 2);
  double cell = (300 - 16) / 3.0;
  for (int i = 0; i < 3; ++i) {
    const auto& row = horizontal->rows[i];
    double left = -150 + 8 + i * cell;
    EXPECT_NEAR(row.hit->x, left + cell / 2, 1e-9);
    EXPECT_DOUBLE_EQ(row.hit->y, 8);
    EXPECT_NEAR(row.ring->x, left + 18, 1e-9);
    EXPECT_NEAR(row.text->x, left + 36, 1e-9);
  }
}

TEST_F(RadioGroupTest, PlainItemsAreShownAsText) {
  auto o = options(0);
  // The object has a value but no text, and its row stays empty rather than showing the value.
  o.items = {Json("Light"), Json(5), Json::object({{"value", 1}})};
  auto group = radio_group::create(o);
  EXPECT_EQ(group->rows[0].text->text(), "Light");
  EXPECT_EQ(group->rows[1].text->text(), "5");
  EXPECT_EQ(group->rows[2].text->text(), "");
}

TEST_F(RadioGroupTest, TouchTable) {
  struct Case {
    const char* name;
    bool enabled;
    int row;        // 1-based
    double dy;      // furthest vertical movement
    double endDy;
    int selected;   // afterwards
    bool reported;
  } cases[] = {
      {"tap on the second row", true, 2, 0, 0, 2, true},
      {"tap on the selected row", true, 1, 0, 0, 1, true},
      {"12 down still selects", true, 3, 12, 12, 3, true},
      {"13 down cancels", true, 3, 13, 0, 1, false},
      {"disabled", false, 2, 0, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    changes.clear();
    auto o = options(3);
    o.enabled = c.enabled;
    auto group = place(radio_group::create(o));
    double y = 400 + group->rows[c.row - 1].hit->y;
    rt.touch("began", 1, 100, y);
    // The furthest point is a separate event from the lift, since a move of 13 cancels even when
    // the finger returns before lifting.
    rt.touch("moved", 1, 100, y + c.dy);
    rt.touch("ended", 1, 100, y + c.endDy);
    EXPECT_EQ(group->selected, c.selected);
    ASSERT_EQ(changes.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(changes[0].first, c.row);
      EXPECT_EQ(changes[0].second["value"], c.row);
    }
    for (int i = 0; i < 3; ++i) {
      bool chosen = i + 1 == c.selected;
      EXPECT_EQ(group->rows[i].dot->fill.color, theme::color(*theme, chosen ? "primary" : "transparent"));
      EXPECT_DOUBLE_EQ(group->rows[i].dot->xScale, chosen ? 1 : 0.35);
    }
    // The next case is placed at the same point, so this group leaves the stage first.
    group->destroy();
  }
}

TEST_F(RadioGroupTest, ADragOverARowScrolls) {
  auto scroller = place(zem::ui::core::scroll_container::create({.width = 360, .height = 600, .contentHeight = 1000}), 180, 390);
  auto group = radio_group::create(options(3));
  scroller->content->insert(group->view);
  // The viewport's top is 390 - 300 = 90 and the 1000-unit content is centred at 90 + 500 = 590,
  // so -200 puts the group at 390, under the finger.
  group->view->y = -200;
  headless.drag(100, 390, 100, 340, 4);
  EXPECT_DOUBLE_EQ(scroller->getOffset(), 50);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(group->selected, 1);
}

TEST_F(RadioGroupTest, RefusesAMissingTheme) { EXPECT_THROW(radio_group::create({}), zem::Error); }

}  // namespace
