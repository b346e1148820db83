/*
 * Draws the history calendar on a headless stage, then reads back its cells, texts and buttons and
 * taps them. Every draw clears the stage and wires the screen's callbacks to records in the
 * fixture, so a test can compare its taps with what was reported. The month arithmetic is checked
 * on its own as well as through the grid it leads to. The screen only reports a wish to change
 * month, so a test draws the next month itself.
 */
#include "domains/nutrition/features/history/screen.hpp"

#include <gtest/gtest.h>

#include "tests/domains/nutrition/features/today/diary_screen_fixture.hpp"

namespace zem::domains::nutrition::features::history::testing {
namespace {

struct CalendarTest : today::testing::ScreenFixture {
  // These records grow over a whole test; drawing again does not reset them.
  std::vector<std::string> months;
  std::vector<std::pair<std::string, Json>> opened;
  int retries = 0;

  void drawCalendar(const history_state::HistoryState& state, double width = 360) {
    // Without this, cells() would also find the days of the month drawn before.
    host->clear();
    screen::BuildContext build;
    build.theme = theme;
    build.width = width;
    build.parent = host->root().get();
    build.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    build.onRetry = [this] { ++retries; };
    build.onMonth = [this](const std::string& month) { months.push_back(month); };
    build.onOpen = [this](const std::string& date, const Json& summary) { opened.emplace_back(date, summary); };
    screen::build(build, state);
  }
  static history_state::HistoryState month(const std::string& text, const std::string& active = "2024-03-15") {
    history_state::HistoryState state;
    state.status = history_state::LoadStatus::ready;
    state.month = text;
    state.activeDate = active;
    return state;
  }
  // Tests take the first entry as day 1 and the last as the month's last day, so this relies on
  // the cells coming in day order.
  std::vector<engine::DisplayObject*> cells() const { return named("history.day"); }
};

TEST_F(CalendarTest, MonthsAreLaidOutMondayFirst) {
  // Columns count from Monday as 0. February 2024 starts in column 3, and 3 + 29 = 32 cells fill
  // five rows, so the last row lies at -85 + 48 * 4 = 107. October 2023 needs 6 + 31 = 37 cells
  // and so a sixth row, at -85 + 48 * 5 = 155.
  const struct {
    std::string month;
    int days, firstColumn;
    double lastRowY;
    std::string previous, next;
  } cases[] = {
      {"2024-02", 29, 3, -85 + 48 * 4, "2024-01", "2024-03"},  // a leap February from Thursday
      {"2023-10", 31, 6, 155, "2023-09", "2023-11"},           // from Sunday: six rows
      {"2023-12", 31, 4, -85 + 48 * 4, "2023-11", "2024-01"},  // December carries into the next year
      {"2024-01", 31, 0, -85 + 48 * 4, "2023-12", "2024-02"},  // January into the one before
  };
  for (const auto& c : cases) {
    const auto read = screen::readMonth(c.month);
    EXPECT_EQ(read.days, c.days) << c.month;
    EXPECT_EQ(read.firstColumn, c.firstColumn) << c.month;
    EXPECT_EQ(screen::stepMonth(read, -1), c.previous);
    EXPECT_EQ(screen::stepMonth(read, 1), c.next);
    // An active date far ahead makes every month of the table a past one.
    drawCalendar(month(c.month, "2099-01-01"));
    const auto drawn = cells();
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.days)) << c.month;
    EXPECT_DOUBLE_EQ(drawn.back()->y, c.lastRowY) << c.month;
    // x runs from the middle of the grid: 332 is left for seven columns of about 47.4. Column 0 is
    // centred near -142.3, and column 3, where February 2024 starts, at about 0.
    const double column = (360.0 - 28) / 7;
    EXPECT_DOUBLE_EQ(drawn.front()->x, -(360.0 - 28) / 2 + column / 2 + c.firstColumn * column) << c.month;
  }
}

TEST_F(CalendarTest, AMonthTextOfAnotherFormShowsTheCurrentMonth) {
  // Only four digits, a dash and two digits count as a month, so a full date is refused as well.
  // The fallback is the fixture's present month, January 2026.
  for (const char* text : {"", "2024-2", "24-02", "2024-02-01", "abcd-ef"}) {
    const auto read = screen::readMonth(text);
    EXPECT_EQ(read.year, 2026) << text;
    EXPECT_EQ(read.month, 1) << text;
  }
}

TEST_F(CalendarTest, OnlyPastDaysOpenAndOnlyEarlierMonthsStepForward) {
  // With 15 March active, the record on the 2nd is in the past and the one on the 20th is still
  // ahead, which keeps "has records" apart from "can be opened".
  auto state = month("2024-03");
  state.days = Json::array({{{"log_date", "2024-03-02"}, {"item_count", 3}}, {{"log_date", "2024-03-20"}}});
  drawCalendar(state);
  EXPECT_TRUE(shows("Month  03.2024"));
  EXPECT_FALSE(buttonShowing("›").enabled) << "the active month";
  EXPECT_TRUE(buttonShowing("‹").enabled);
  EXPECT_EQ(named("history.tap").size(), 14u) << "1 to 14 March";
  EXPECT_TRUE((textShowing("2").font() == engine::Font::bold()));
  EXPECT_FALSE((textShowing("3").font() == engine::Font::bold()));
  EXPECT_TRUE((textShowing("20").font() == engine::Font::bold())) << "a later day with records is bold but dimmed";

  auto tap = [&](const std::string& day) {
    auto* number = text(day);
    headless.tap(number->x, number->y + 3);
  };
  tap("2");
  tap("3");
  // Neither the active day nor the later one adds to the opened list, although the 20th has a
  // record.
  tap("15");
  tap("20");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].first, "2024-03-02");
  EXPECT_EQ(opened[0].second["item_count"], 3);
  EXPECT_EQ(opened[1].first, "2024-03-03");
  // A past day without records still opens, with a null summary.
  EXPECT_TRUE(opened[1].second.is_null());

  headless.tap(buttonShowing("‹").view->x, buttonShowing("‹").view->y);
  EXPECT_EQ(months, std::vector<std::string>{"2024-02"});
  drawCalendar(month("2024-02"));
  EXPECT_TRUE(buttonShowing("›").enabled);
}

TEST_F(CalendarTest, LoadingAndErrorDrawNoGrid) {
  auto state = month("2024-03");
  state.status = history_state::LoadStatus::loading;
  drawCalendar(state);
  // The whole list of texts is compared, so a day number or a retry button drawn while loading
  // would fail here.
  EXPECT_EQ(texts(), std::vector<std::string>{"Diary history"});
  state.status = history_state::LoadStatus::error;
  drawCalendar(state);
  EXPECT_TRUE(cells().empty());
  ASSERT_TRUE(button("Retry"));
  headless.tap(buttonShowing("Retry").view->x, buttonShowing("Retry").view->y);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(screen::height(), 486);
}

}  // namespace
}  // namespace zem::domains::nutrition::features::history::testing
