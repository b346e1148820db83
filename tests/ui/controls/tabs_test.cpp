/*
 * Checks the layout arithmetic that breaks tabs into rows, then the tab bar built on it: stretched
 * widths, the look per level, fades, touches and image tinting. The layout test calls
 * tab_layout::rows directly with plain numbers; the bar tests read the same arithmetic back from
 * the drawn tabs. Selections and reported indexes count from 1, whereas bar->tabs is indexed from
 * 0, hence the c.tab - 1 in the touch test.
 */
#include "src/ui/controls/tabs.hpp"

#include <limits>

#include "src/ui/controls/tab_layout.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "tests/ui/controls/controls_fixture.hpp"

namespace {

namespace tabs = zem::ui::controls::tabs;
namespace tab_layout = zem::ui::controls::tab_layout;
namespace theme = zem::ui::design::theme;
using Rows = std::vector<std::vector<std::size_t>>;

// The first case traced: 120 + 120 + 120 = 360 fits in 380 but the 90 does not, so the last tab
// would stand alone. One tab then moves down from the row above, giving 240 and 210. The move is
// not made when it would leave a single tab above, as with two tabs of 140, or when the pair would
// be too wide (100 + 250 > 300). No tabs at all still give one row, empty and of width 0.
TEST(TabLayoutTest, GreedyRowsWithOneRebalance) {
  struct Case {
    const char* name;
    double bar;
    std::vector<double> widths;
    Rows rows;
    std::vector<double> rowWidths;
  } cases[] = {
      {"lone last tab gets company", 380, {120, 120, 120, 90}, {{0, 1}, {2, 3}}, {240, 210}},
      {"one tab a row", 300, {200, 200}, {{0}, {1}}, {200, 200}},
      {"a row of two keeps its tabs", 300, {140, 140, 100}, {{0, 1}, {2}}, {280, 100}},
      {"no room to move", 300, {100, 100, 100, 250}, {{0, 1, 2}, {3}}, {300, 250}},
      {"all fit", 300, {100, 100, 100}, {{0, 1, 2}}, {300}},
      {"too wide alone", 100, {150}, {{0}}, {150}},
      {"nothing", 300, {}, {{}}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = tab_layout::rows(c.bar, c.widths);
    EXPECT_EQ(result.rows, c.rows);
    EXPECT_EQ(result.widths, c.rowWidths);
  }
}

struct TabBarTest : zem::ui::testing::ControlsFixture {
  std::vector<int> changes;
  tabs::Options options(std::vector<tabs::Item> items) {
    return {.theme = theme, .width = 380, .items = std::move(items),
            .onChange = [this](int index, const tabs::Item&, tabs::TabBar&) { changes.push_back(index); }};
  }
  // A given width keeps the row arithmetic free of text measuring.
  static tabs::Item iconTab(double width) { return {.iconOnly = true, .width = width}; }
};

TEST_F(TabBarTest, RowsFillTheBar) {
  auto bar = tabs::create(options({iconTab(120), iconTab(120), iconTab(120), iconTab(90)}));
  EXPECT_DOUBLE_EQ(bar->height, 54);
  EXPECT_DOUBLE_EQ(bar->background->height, 54);
  const auto& t = bar->tabs;
  // A row is stretched to the bar in proportion to its tabs' widths: the first row's 240 grows to
  // 380, so a 120 tab becomes 190. The second row grows from 210 instead, so the same 120 comes
  // out wider there.
  EXPECT_DOUBLE_EQ(t[0].width, 190);
  EXPECT_DOUBLE_EQ(t[1].x, 95);
  EXPECT_DOUBLE_EQ(t[0].y, -13.5);
  EXPECT_DOUBLE_EQ(t[2].width, 120 * 380 / 210.0);
  EXPECT_DOUBLE_EQ(t[3].width, 90 * 380 / 210.0);
  EXPECT_DOUBLE_EQ(t[3].x + t[3].width / 2, 190);
  EXPECT_DOUBLE_EQ(t[2].y, 13.5);
  EXPECT_DOUBLE_EQ(t[0].highlight->width, 186);
  EXPECT_DOUBLE_EQ(t[0].highlight->height, 23);
  EXPECT_DOUBLE_EQ(t[0].marker->width, 180);
  // The marker lies at the row's lower edge: row centre -13.5 plus half a row, less 2.
  EXPECT_DOUBLE_EQ(t[0].marker->y, -13.5 + 13.5 - 2);
  ASSERT_TRUE(t[0].glyph);
  EXPECT_DOUBLE_EQ(t[0].glyph->view->x, t[0].x);
}

TEST_F(TabBarTest, TextTabsMeasureTheirTextAndLevelsSetTheLook) {
  // colourLevel is the level after clamping to 1 to 5; a missing level and NaN count as 1. Levels
  // 3 and 9 share the smaller row and font but differ in colour.
  struct Case {
    std::optional<double> level;
    double rowHeight, fontSize;
    int colourLevel;
  } cases[] = {{std::nullopt, 27, 10, 1}, {1, 27, 10, 1}, {3, 24, 9, 3}, {9, 24, 9, 5}, {-2, 27, 10, 1},
               {std::numeric_limits<double>::quiet_NaN(), 27, 10, 1}};
  for (const auto& c : cases) {
    auto o = options({{.text = "Home"}, {.text = "Hi"}, {.text = std::string(100, 'W')}});
    o.level = c.level;
    o.selected = 2;
    auto bar = tabs::create(o);
    const auto& t = bar->tabs;
    double half = c.fontSize / 2;
    // Natural widths: 4 characters + 32, at least 50, at most the bar.
    double home = std::max(50.0, std::ceil(4 * half) + 32);
    EXPECT_DOUBLE_EQ(t[0].width, home * 380 / (home + 50));
    // A hundred characters ask for more than the bar, so this tab is cut to 380 and takes the
    // second row alone. The row above keeps its two tabs.
    EXPECT_DOUBLE_EQ(t[2].width, 380);
    EXPECT_DOUBLE_EQ(bar->height, 2 * c.rowHeight);
    EXPECT_DOUBLE_EQ(t[0].text->fontSize(), c.fontSize);
    double group = 20 + 4 * half;
    EXPECT_DOUBLE_EQ(t[0].text->x, t[0].x - group / 2 + 20);
    EXPECT_DOUBLE_EQ(t[0].glyph->view->x, t[0].x - group / 2 + 7.5);
    EXPECT_EQ(t[1].marker->fill.color, theme::navigationColor(*theme, c.colourLevel));
    EXPECT_EQ(t[0].marker->fill.color, theme::color(*theme, "transparent"));
    EXPECT_EQ(t[1].text->color, theme::color(*theme, "text"));
    EXPECT_EQ(t[0].text->color, theme::color(*theme, "textMuted"));
  }
}

TEST_F(TabBarTest, HighlightsFadeToTheChoice) {
  auto o = options({iconTab(190), iconTab(190)});
  auto bar = place(tabs::create(o));
  headless.advance(140);
  EXPECT_DOUBLE_EQ(bar->tabs[0].highlight->alpha, 1);
  EXPECT_DOUBLE_EQ(bar->tabs[1].highlight->alpha, 0);
  headless.tap(180 + 95, 400);
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_EQ(bar->selected, 2);
  // After 60 the fade is still under way; 60 + 90 = 150 is past its end.
  headless.advance(60);
  EXPECT_GT(bar->tabs[1].highlight->alpha, 0);
  EXPECT_LT(bar->tabs[1].highlight->alpha, 1);
  headless.advance(90);
  EXPECT_DOUBLE_EQ(bar->tabs[1].highlight->alpha, 1);
  EXPECT_DOUBLE_EQ(bar->tabs[0].highlight->alpha, 0);
}

TEST_F(TabBarTest, TouchTable) {
  struct Case {
    const char* name;
    bool enabled;
    int tab;
    double dy, endDy;
    int selected;
    bool reported;
  } cases[] = {
      {"tap another tab", true, 2, 0, 0, 2, true},
      {"tap the selected tab", true, 1, 0, 0, 1, true},
      {"13 down and back cancels", true, 2, 13, 0, 1, false},
      {"disabled", false, 2, 0, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    changes.clear();
    auto o = options({iconTab(190), iconTab(190)});
    o.enabled = c.enabled;
    auto bar = place(tabs::create(o));
    double x = 180 + bar->tabs[c.tab - 1].x;
    rt.touch("began", 1, x, 400);
    rt.touch("moved", 1, x, 400 + c.dy);
    rt.touch("ended", 1, x, 400 + c.endDy);
    EXPECT_EQ(bar->selected, c.selected);
    EXPECT_EQ(changes, c.reported ? std::vector<int>{c.tab} : std::vector<int>{});
    bar->destroy();
  }
}

TEST_F(TabBarTest, TabsDoNotHandTheirTouchesToAScroller) {
  auto scroller = place(zem::ui::core::scroll_container::create({.width = 360, .height = 600, .contentHeight = 1000}), 180, 390);
  auto bar = tabs::create(options({iconTab(190), iconTab(190)}));
  scroller->content->insert(bar->view);
  bar->view->y = -200;
  headless.drag(100, 390, 100, 340, 4);
  EXPECT_DOUBLE_EQ(scroller->getOffset(), 0);
  // A tap is reported even on the tab already selected, so an empty list shows that the drag of 50
  // counted as no tap.
  EXPECT_TRUE(changes.empty());
}

TEST_F(TabBarTest, ImagesAreTintedByTheChoice) {
  auto o = options({{.text = "Plus", .image = "icons/plus.png"}, {.text = "Timer", .image = "icons/btn_timer.png"}});
  auto bar = tabs::create(o);
  ASSERT_TRUE(bar->tabs[0].image);
  EXPECT_DOUBLE_EQ(bar->tabs[0].image->width, 14);
  // An image replaces the glyph that a tab without one gets.
  EXPECT_FALSE(bar->tabs[0].glyph);
  EXPECT_TRUE(bar->tabs[0].image->effect.has_value());
  EXPECT_FALSE(bar->tabs[1].image->effect.has_value());  // a full-colour asset
}

}  // namespace
