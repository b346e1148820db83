#include "domains/trainer/console_screen.hpp"

#include "src/core/local_settings.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::trainer::console_screen {
namespace {

Json athleteWith(int signals, bool diary = true) {
  Json list = Json::array();
  for (int i = 0; i < signals; ++i) list.push_back({{"code", "weight"}, {"date", ""}});
  return {{"user_id", 7}, {"login", "a"}, {"signals", list}, {"allow_trainer_nutrition_access", diary ? 1 : 0}};
}

struct ConsoleScreenTest : training::testing::TrainingFixture {
  core::local_settings::LocalSettings store;
  console_controller::ConsoleControllerPtr controller;
  ConsoleScreenTest() {
    store.configure({.appId = "trainer"});
    controller = console_controller::create(console_service::create(*context), store, nullptr);
  }
};

TEST_F(ConsoleScreenTest, HeightSwitchesLayoutAt560AndCountsUnfoldedSignals) {
  controller->athletes = Json::array({athleteWith(3)});
  struct Case {
    double width;
    bool unfolded;
    double height;
  } cases[] = {
      {559, false, 104 + 108 + 7 + 8},
      {560, false, 68 + 70 + 7 + 8},
      {559, true, 104 + 108 + 55 + 7 + 8},
      {560, true, 68 + 70 + 52 + 7 + 8},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::to_string(row.width) + (row.unfolded ? " unfolded" : " folded"));
    controller->expanded = row.unfolded ? Json{{"7", true}} : Json::object();
    EXPECT_EQ(height(*controller, row.width), row.height);
  }
}

TEST_F(ConsoleScreenTest, AnUnfoldedAthleteWithoutSignalsAndAnEmptyListAddNothing) {
  controller->athletes = Json::array({athleteWith(0)});
  controller->expanded = {{"7", true}};
  EXPECT_EQ(height(*controller, 400), 104 + 108 + 7 + 8);
  controller->query = "nobody";
  EXPECT_EQ(height(*controller, 400), 180);
}

TEST_F(ConsoleScreenTest, ChipsTakeTheirColourAndLabelFromTheSession) {
  struct Case {
    const char* shows;
    Json session;
    std::string color, label;
  } cases[] = {
      {"39.9 is below 40", {{"progress_percent", 39.9}}, "danger", "39%"},
      {"59 is gold", {{"progress_percent", "59"}}, "gold", "59%"},
      {"79.99 is blue", {{"progress_percent", 79.99}}, "actionBlue", "79%"},
      {"80 is success", {{"progress_percent", 80}}, "success", "80%"},
      {"frozen is muted whatever its percentage", {{"progress_percent", 95}, {"is_frozen", 1}}, "textMuted", "95%"},
      {"no percentage", Json::object(), "border", "—"},
      {"not a number", {{"progress_percent", "soon"}}, "border", "—"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.shows);
    Chip look = chip(row.session, 1, 300, false);
    EXPECT_EQ(look.color, row.color);
    EXPECT_EQ(look.label, row.label);
  }
}

TEST_F(ConsoleScreenTest, ChipWidthStaysBetween24And36) {
  EXPECT_EQ(chip({}, 1, 300, false).width, 36);
  // 200 - 88 - 4 = 108 for 4 chips: (108 - 12) / 4 = 24.
  EXPECT_EQ(chip({}, 4, 200, false).width, 24);
  EXPECT_DOUBLE_EQ(chip({}, 3, 200, false).width, 100.0 / 3);
  EXPECT_EQ(chip({}, 9, 200, false).width, 24);
  EXPECT_EQ(chip({}, 2, 100, true).width, 24);  // the row keeps at least 42
}

TEST_F(ConsoleScreenTest, TheBadgeAndTheSignedChange) {
  EXPECT_EQ(badge(0), "");
  EXPECT_EQ(badge(Json()), "");
  EXPECT_EQ(badge(1), "1");
  EXPECT_EQ(badge("9"), "9");
  EXPECT_EQ(badge(10), "9+");
  EXPECT_EQ(badge(12), "9+");
  EXPECT_EQ(signedChange(1.25), "+1.2");
  EXPECT_EQ(signedChange(-0.8), "-0.8");
  EXPECT_EQ(signedChange(0), "+0.0");
}

TEST_F(ConsoleScreenTest, TheDiaryButtonAndTheNotificationsArea) {
  EXPECT_EQ(buttonCount(athleteWith(1, true)), 5);
  EXPECT_EQ(buttonCount(athleteWith(1, false)), 4);
  // Card inner width 392 - 16, column from 51: 325 wide; minus 5 buttons (152) and 7.
  EXPECT_EQ(compactNotificationsWidth(athleteWith(1, true), 400), 325 - 152 - 7);
  EXPECT_EQ(compactNotificationsWidth(athleteWith(1, false), 400), 325 - 121 - 7);
  // Four buttons leave 46 at a content width of 249, five leave 15 there.
  EXPECT_EQ(compactNotificationsWidth(athleteWith(1, false), 249), 46);
  EXPECT_EQ(compactNotificationsWidth(athleteWith(1, true), 249), 0);
  EXPECT_EQ(compactNotificationsWidth(athleteWith(1, false), 248), 0);
}

}  // namespace
}  // namespace zem::domains::trainer::console_screen
