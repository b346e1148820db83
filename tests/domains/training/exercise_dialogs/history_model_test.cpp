// The history dialogs' arithmetic: session summaries, compact numbers, the editor's date and
// field limits, and the order a saved list takes.
#include <gtest/gtest.h>

#include "domains/training/exercises/history_model.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "engine/local_time.hpp"

namespace zem::domains::training::exercises::history_model {
namespace {

// A count that is not given is left out of the row, so a missing count and a count of 0 stay
// separate cases.
Json row(Json rep, Json weight, Json count = nullptr) {
  Json made = {{"rep", rep}, {"weight", weight}};
  if (!count.is_null()) made["count"] = count;
  return made;
}

TEST(HistorySummary, RowsByTheirLoad) {
  const Json plain = {{"caption", "Press"}};
  const Json half = {{"own_weight", true}, {"half_body", true}};
  const Json whole = {{"own_weight", 1}};
  struct Case {
    Json session, item;
    double body;
    std::string best;
    double estimate, volume, sets;
    const char* what;
  } cases[] = {
      {Json::array(), plain, 0, "—", 0, 0, 0, "an empty session"},
      {{row(0, 60, 3), row(-2, 40)}, plain, 0, "—", 0, 0, 4, "no repetitions: only the counts"},
      {{row(10, 0, 2)}, half, 80, "10@0", 40 * (1 + 10 / 30.0), 800, 2, "half the body weight counts"},
      {{row(10, 0)}, plain, 80, "—", 0, 0, 1, "without own weight the body does not count"},
      {{row(10, -20)}, whole, 80, "10@-20", 60 * (1 + 10 / 30.0), 600, 1, "a negative load lightens the body"},
      {{row(10, -20)}, plain, 0, "—", 0, 0, 1, "a load below 0 adds only its count"},
      {{row(10, 60), row(10, 60)}, plain, 0, "10@60", 80, 1200, 2, "a tie keeps the first row"},
      {{row(5, 62.5), row(8, 60, 0)}, plain, 0, "8@60", 76, 5 * 62.5 + 480, 2, "count below 1 counts as 1"},
      {{row("6", "50")}, plain, 0, "6@50", 60, 300, 1, "numbers sent as text"},
  };
  for (const auto& c : cases) {
    const Summary summary = summarise(c.session, c.item, c.body);
    EXPECT_EQ(summary.bestSet, c.best) << c.what;
    // Thirds have no exact double, so the estimates are compared within a small tolerance.
    EXPECT_NEAR(summary.estimate, c.estimate, 1e-9) << c.what;
    EXPECT_NEAR(summary.volume, c.volume, 1e-9) << c.what;
    EXPECT_EQ(summary.sets, c.sets) << c.what;
  }
}

TEST(HistorySummary, NumbersInTheirShortAndCompactForms) {
  // The compact form rounds harder as numbers grow: 42.04 loses its decimals, 126.5 becomes 127
  // and 1234 becomes 1.2k. The sum 0.1 + 0.2 is not exactly 0.3 as a double, yet both forms must
  // hide that.
  struct Case {
    double value;
    const char* shortest;
    const char* compact;
  } cases[] = {{60, "60", "60"},         {62.5, "62.5", "62.5"}, {-20, "-20", "-20"},    {42.04, "42.04", "42"},
               {126.5, "126.5", "127"}, {1234, "1234", "1.2k"}, {0.1 + 0.2, "0.3", "0.3"}, {0, "0", "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(numberText(c.value), c.shortest) << c.value;
    EXPECT_EQ(compactNumber(c.value), c.compact) << c.value;
  }
}

TEST(HistoryDates, TheEditorsFormCarriedIntoTheCalendar) {
  engine::headless::HeadlessRuntime headless;
  // Two hours ahead of UTC, so local midnight on 1 January 1970 is 7200 seconds before the epoch
  // and is refused.
  engine::local_time::useFixedZone(120);
  // The form is strict about digits, separators and leading spaces, though two spaces before the
  // time pass. Values too large for the calendar carry over: month 13 of 2023 becomes January
  // 2024.
  struct Case {
    const char* text;
    std::optional<const char*> stored;  // as the editor shows it again
  } cases[] = {
      {"2024-03-02 10:00", "2024-03-02 10:00"},
      {"2023-02-30 10:00", "2023-03-02 10:00"},  // 30 February of a common year
      {"2023-13-01  07:05", "2024-01-01 07:05"},
      {"2024-2-30 10:00", std::nullopt},
      {"2024-02-03 10:00:00", std::nullopt},
      {"2024-02-03T10:00", std::nullopt},
      {" 2024-02-03 10:00", std::nullopt},
      {"1970-01-01 00:00", std::nullopt},  // before the epoch in this zone
  };
  for (const auto& c : cases) {
    auto seconds = parseDate(c.text);
    // Checks first whether there is a date at all, so the expected text is read just for dates
    // that were accepted.
    ASSERT_EQ(seconds.has_value(), c.stored.has_value()) << c.text;
    if (seconds) {
      EXPECT_EQ(engine::local_time::format(*seconds, editorDatePattern), *c.stored) << c.text;
    }
  }
}

TEST(HistoryDates, SavedListsRunByTimeWithTheUndatedFirst) {
  // The empty session and the one without a time both count as undated and keep their order among
  // themselves; after them come time 100 and then 300.
  const Json sessions = {{{{"rep", 1}, {"time", 300}}}, Json::array(), {{{"rep", 2}, {"time", 100}}}, {{{"rep", 3}}}};
  const Json sorted = sortedByTime(sessions);
  EXPECT_EQ(sorted[0], Json::array());
  EXPECT_EQ(sorted[1], sessions[3]);
  EXPECT_EQ(sorted[2][0]["rep"], 2);
  EXPECT_EQ(sorted[3][0]["rep"], 1);
}

TEST(HistoryEditor, FieldsKeepTheirLimits) {
  // The value shown before is the fallback when the text gives no finite number: "abc", an empty
  // field, "nan" and "inf" leave it as it was. Other input is held to the limits, 1 to 100 for
  // repetitions, −500 to 1000 for weight and at most 20 for the count. Repetitions are rounded,
  // 7.6 to 8, while a weight keeps its fraction.
  struct Case {
    const FieldLimits& limits;
    const char* typed;
    double shown, stored;
  } cases[] = {
      {repLimits(), "12", 8, 12},       {repLimits(), "0", 8, 1},       {repLimits(), "250", 8, 100},
      {repLimits(), "7.6", 8, 8},       {repLimits(), "abc", 9, 9},     {repLimits(), "nan", 9, 9},
      {weightLimits(), "-600", 0, -500}, {weightLimits(), "62.5", 0, 62.5}, {weightLimits(), "1e9", 5, 1000},
      {weightLimits(), "inf", 5, 5},    {countLimits(), "21", 1, 20},   {countLimits(), "", 3, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(fieldValue(c.limits, c.typed, c.shown), c.stored) << c.limits.field << ' ' << c.typed;
}

}  // namespace
}  // namespace zem::domains::training::exercises::history_model
