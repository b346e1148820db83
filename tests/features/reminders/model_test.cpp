// The reminder rules as tables: stored settings, dated status fields, due times and plans.
#include <gtest/gtest.h>

#include "src/features/reminders/model.hpp"

namespace {

namespace model = zem::features::reminders::model;
using zem::Json;

// Times are in seconds, so now + 2 * day is 12 March 2026, 12:00:00 UTC.
constexpr double day = model::kDaySeconds;
// 2026-03-10 12:00:00 UTC
constexpr double now = 1773144000;

// Stored settings may have any shape, so a bad field falls back to its default by itself: an
// enabled of 0 is not false and leaves the kind on, and a periodDays of 5 becomes 7. The three
// kinds are present whatever was stored, so at() finds them.
TEST(ReminderSettings, NormalizingGivesExactlyTheThreeKinds) {
  struct Case {
    const char* what;
    Json stored;
    bool trainingEnabled;
    int trainingPeriod;
  };
  const Case cases[] = {
      {"nothing stored: defaults", Json(), true, 7},
      {"not a table counts as empty", Json("on"), true, 7},
      {"only exactly false disables", Json::parse(R"({"training": {"enabled": 0}})"), true, 7},
      {"false disables", Json::parse(R"({"training": {"enabled": false, "periodDays": 3}})"), false, 3},
      {"a numeric text is its number", Json::parse(R"({"training": {"periodDays": "14"}})"), true, 14},
      {"a period outside the list reads as 7", Json::parse(R"({"training": {"periodDays": 5}})"), true, 7},
      {"a kind that is not a table is default", Json::parse(R"({"training": true})"), true, 7},
  };
  for (const auto& c : cases) {
    auto settings = model::normalize(c.stored);
    EXPECT_EQ(settings.size(), 3u) << c.what;
    EXPECT_EQ(settings.at("training").enabled, c.trainingEnabled) << c.what;
    EXPECT_EQ(settings.at("training").periodDays, c.trainingPeriod) << c.what;
  }
  // An unknown kind is left out, not carried along into the settings.
  auto extra = model::normalize(Json::parse(R"({"sleep": {"enabled": false}})"));
  EXPECT_EQ(extra.count("sleep"), 0u);
  EXPECT_EQ(model::toJson(model::defaults()),
            Json::parse(R"({"training": {"enabled": true, "periodDays": 7}, "nutrition": {"enabled": true,
              "periodDays": 7}, "weight": {"enabled": true, "periodDays": 7}})"));
}

// A text that is no real date gives no value instead of a nearby one: 30 February does not roll
// over to 2 March, and 24:00:00 is not read as the next midnight. A time needs its seconds, and a
// bare date may not run on into other text.
TEST(ReminderDates, ReadInUtcByTheCalendar) {
  struct Case {
    const char* text;
    bool endOfDay;
    std::optional<double> seconds;
  };
  // With now at noon, the bare date is 43200 seconds earlier, at 00:00:00, and with endOfDay 43199
  // seconds later, at 23:59:59. The leap day of 2024 is day 19782 after 1 January 1970, and 19782
  // * 86400 is 1709164800.
  const Case cases[] = {
      {"2026-03-10 12:00:00", false, now},
      {"2026-03-10T12:00:00", false, now},
      {"2026-03-10 12:00:00.123+02", false, now},  // anything after the seconds is ignored
      {"2026-03-10", false, now - 12 * 3600},
      {"2026-03-10", true, now + 12 * 3600 - 1},
      {"1970-01-01 00:00:00", false, 0},
      {"2024-02-29", false, 1709164800},  // a leap day
      {"2026-02-30", false, std::nullopt},
      {"2026-13-01", false, std::nullopt},
      {"2026-03-10 24:00:00", false, std::nullopt},
      {"2026-03-10 12:60:00", false, std::nullopt},
      {"2026-03-10 12:00", false, std::nullopt},
      {"2026-03-10x", false, std::nullopt},
      {"10.03.2026", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(model::parseUtc(c.text, c.endOfDay), c.seconds) << c.text;
  EXPECT_EQ(model::formatUtcDateTime(now + 5), "2026-03-10 12:00:05");
  EXPECT_EQ(model::formatUtcDate(now), "2026-03-10");
}

TEST(ReminderDates, BareDatesEndTheDayOnlyForDiaryAndWeight) {
  // A bare training date means midnight, while a diary or weight day counts to its last second. A
  // number in place of a text leaves the kind in the map without a value, so at() still finds it.
  auto times = model::lastTimes(Json{{"training_last_at", "2026-03-01"},
                                     {"nutrition_last_on", "2026-03-01"},
                                     {"weight_last_on", 20260301}});
  EXPECT_EQ(times.at("training"), model::parseUtc("2026-03-01 00:00:00", false));
  EXPECT_EQ(times.at("nutrition"), model::parseUtc("2026-03-01 23:59:59", false));
  EXPECT_EQ(times.at("weight"), std::nullopt);  // not a text
}

// The due time is the last time plus the period. While it lies ahead, the plan holds four times:
// the due time, then 2, 4 and 6 days after it. Once it has come, three remain, and they count from
// now and not from the old due time.
TEST(ReminderPlans, DueTimesAndNotifications) {
  auto settings = model::defaults();
  settings["nutrition"].periodDays = 3;
  settings["weight"].enabled = false;
  struct Case {
    const char* what;
    std::string kind;
    Json status;
    bool available;
    bool overdue;
    std::vector<double> times;  // empty: no plan
  };
  const double due = *model::parseUtc("2026-03-04 23:59:59", false);
  const Case cases[] = {
      {"diary of 1 March with 3 days: due at the end of 4 March, then 2, 4 and 6 days later", "nutrition",
       Json{{"nutrition_last_on", "2026-03-01"}}, true, true, {now + 2 * day, now + 4 * day, now + 6 * day}},
      {"training 2 days ago with 7 days: four notifications from the due time", "training",
       Json{{"training_last_at", "2026-03-08 12:00:00"}}, true, false,
       {now + 5 * day, now + 7 * day, now + 9 * day, now + 11 * day}},
      {"due exactly now is overdue", "training", Json{{"training_last_at", "2026-03-03 12:00:00"}}, true, true,
       {now + 2 * day, now + 4 * day, now + 6 * day}},
      {"no last time: overdue at once", "training", Json::object(), true, true,
       {now + 2 * day, now + 4 * day, now + 6 * day}},
      {"a malformed date counts as none", "training", Json{{"training_last_at", "2026-02-30 10:00:00"}}, true, true,
       {now + 2 * day, now + 4 * day, now + 6 * day}},
      {"unavailable: neither overdue nor planned", "training", Json::object(), false, false, {}},
      {"disabled: neither overdue nor planned", "weight", Json::object(), true, false, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(model::overdue(c.kind, c.status, settings, c.available, now), c.overdue) << c.what;
    auto plan = model::schedule(c.kind, c.status, settings, c.available, now);
    // Rows without times expect no plan, so they end here, before plan-> would read an empty
    // optional.
    if (c.times.empty()) {
      EXPECT_FALSE(plan) << c.what;
      continue;
    }
    ASSERT_TRUE(plan) << c.what;
    EXPECT_EQ(plan->times, c.times) << c.what;
    EXPECT_EQ(plan->overdue, c.overdue) << c.what;
  }
  EXPECT_EQ(model::dueAt(*model::parseUtc("2026-03-01", true), 3, now), due);
  // An empty status alone would make training overdue, as the table shows; without settings for
  // the kind it is not.
  EXPECT_FALSE(model::overdue("training", Json::object(), {}, true, now)) << "no settings for the kind";
}

// fillAnchors works in place on both tables: a missing date is filled from its anchor, an anchor
// not yet stored starts at now, and a date that has arrived sets its anchor to 0. It returns
// whether the anchors changed and need saving; filling the status alone gives false.
TEST(ReminderAnchors, FilledForMissingFieldsAndResetOnceADateArrives) {
  struct Case {
    const char* what;
    Json status, anchors;
    bool changed;
    Json filledStatus, storedAnchors;
  };
  const Json empty = Json{{"ok", true}};
  const Case cases[] = {
      {"first sight: anchors become now", empty, Json::object(), true,
       Json{{"ok", true},
            {"training_last_at", "2026-03-10 12:00:00"},
            {"nutrition_last_on", "2026-03-10"},
            {"weight_last_on", "2026-03-10"}},
       Json{{"training", now}, {"nutrition", now}, {"weight", now}}},
      {"kept anchors are written, nothing saved", Json{{"training_last_at", ""}},
       Json{{"training", now - 3 * day}, {"nutrition", now}, {"weight", now}}, false,
       Json{{"training_last_at", "2026-03-07 12:00:00"},
            {"nutrition_last_on", "2026-03-10"},
            {"weight_last_on", "2026-03-10"}},
       Json{{"training", now - 3 * day}, {"nutrition", now}, {"weight", now}}},
      {"a date arrived: its anchor resets to 0",
       Json{{"training_last_at", "2026-03-09 08:00:00"}, {"nutrition_last_on", "2026-03-09"},
            {"weight_last_on", "2026-03-09"}},
       Json{{"training", now}, {"nutrition", 0}, {"weight", 0}}, true,
       Json{{"training_last_at", "2026-03-09 08:00:00"}, {"nutrition_last_on", "2026-03-09"},
            {"weight_last_on", "2026-03-09"}},
       Json{{"training", 0}, {"nutrition", 0}, {"weight", 0}}},
  };
  for (const auto& c : cases) {
    // Copies, because fillAnchors writes to both and the rows are const.
    Json status = c.status, anchors = c.anchors;
    // The extra 0.6 shows that fractions are cut off and not rounded: the stored anchors must
    // equal now, not now + 1.
    EXPECT_EQ(model::fillAnchors(status, anchors, now + 0.6), c.changed) << c.what;
    EXPECT_EQ(status, c.filledStatus) << c.what;
    EXPECT_EQ(anchors, c.storedAnchors) << c.what;
  }
}

TEST(ReminderAnchors, ANewUserIsRemindedAfterThePeriodNotAtOnce) {
  Json status = {{"ok", true}}, anchors = Json::object();
  model::fillAnchors(status, anchors, now);
  // The anchor set at now stands in for the last training, so the first notification comes at now
  // + 7 days and the fourth 6 days later, at 13. The training date keeps its time of day, which
  // makes the sum exact; a diary date would count from 23:59:59.
  auto plan = model::schedule("training", status, model::defaults(), true, now);
  ASSERT_TRUE(plan);
  EXPECT_FALSE(plan->overdue);
  EXPECT_EQ(plan->times.front(), now + 7 * day);
  EXPECT_EQ(plan->times.back(), now + 13 * day);
}

}  // namespace
