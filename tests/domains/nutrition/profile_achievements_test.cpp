// The nutrition achievements on the profile page: how the service's entries are filed under the
// five codes, the marks of the dialog's levels, the sizes that follow the frame and the drawing
// of the card and the dialog.
#include "domains/nutrition/profile_achievements.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/nutrition/drawn_tree.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::nutrition::profile_achievements {
namespace {

// The result is read by position: normalise gives the five codes in a fixed order, whatever order
// the entries came in. The closed days are listed second here and come out third. The strength
// entry, the empty disc key and the bare text leave nothing behind, so the size stays 5.
TEST(NutritionAchievementsTest, EntriesAreFiledUnderTheFiveCodes) {
  const Json data = Json::parse(R"([
    {"code": "nutrition_stability", "current_rank": 9, "best_rank": 2},
    {"disc_key": "achievement_nutrition_closed_days", "rank": 3},
    {"code": "nutrition_max_streak", "rank": "2", "confirmed_rank": -1},
    {"code": "nutrition_weight_moved", "current_rank": 1},
    {"code": "nutrition_weight_moved", "current_rank": 4},
    {"code": "strength_squat", "current_rank": 5},
    {"disc_key": "", "rank": 5},
    "not a record"
  ])");
  const auto entries = normalise(data);
  ASSERT_EQ(entries.size(), 5u);
  const struct {
    const char* code;
    int current, best;
    const char* why;
  } rows[] = {
      {"nutrition_stability", 6, 2, "a rank of 9 is drawn as 6"},
      {"nutrition_max_streak", 2, 0, "\"2\" reads as 2, -1 as 0; the names of the older form are read"},
      {"nutrition_closed_days", 3, 0, "the code from the disc key without its prefix"},
      {"nutrition_weight_moved", 4, 0, "a later entry of a code replaces the earlier"},
      {"nutrition_average_break", 0, 0, "a missing code gets a fresh entry at rank 0"},
  };
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(entries[i]["code"], rows[i].code) << rows[i].why;
    EXPECT_EQ(rankOf(entries[i]["current_rank"]), rows[i].current) << rows[i].why;
    EXPECT_EQ(rankOf(entries[i]["best_rank"]), rows[i].best) << rows[i].why;
  }
  // A fresh entry holds the number 0 for both values rather than leaving them null.
  EXPECT_EQ(entries[4]["current_value"], 0);
  EXPECT_EQ(entries[4]["best_value"], 0);
  EXPECT_EQ(normalise(Json()).size(), 5u) << "no list at all still gives five tiles";
}

// rankOf cuts a fraction instead of rounding it, so 3.7 is rank 3, and text without a number
// counts as rank 0. Rank 0 has an empty badge name, which is how a tile ends up without a badge.
TEST(NutritionAchievementsTest, RanksColoursAndBadges) {
  EXPECT_EQ(rankOf("abc"), 0);
  EXPECT_EQ(rankOf(true), 0) << "a boolean is no rank";
  EXPECT_EQ(rankOf(3.7), 3);
  EXPECT_EQ(badgeName(0), "");
  EXPECT_EQ(badgeName(1), "ch_3");
  EXPECT_EQ(badgeName(6), "ch_msmk");
  EXPECT_EQ(levelName(4), "blue");
  const auto orange = rankColor(6);
  EXPECT_DOUBLE_EQ(orange.r, 1);
  EXPECT_DOUBLE_EQ(orange.g, 0.55);
  EXPECT_DOUBLE_EQ(rankColor(0).r, 0.25);
}

// Base for tests that compare English words. The headless runtime is a member, so it stands before
// the constructor body configures the catalogs, and it is still there when the destructor body
// empties them.
struct Texts : ::testing::Test {
  Texts() {
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"nutrition", "common"}, .locale = "en"});
  }
  // The lookup is one instance for the whole process; without this reset the English catalogs
  // would stay configured for the next test.
  ~Texts() override { i18n::runtime::instance() = {}; }
  engine::headless::HeadlessRuntime headless{zem::build_paths::sourceDir()};
};

TEST_F(Texts, MarksOfTheLevelRows) {
  // An achievement whose value is ahead of its time: the metric already earns level 5 while the
  // current rank is 3 and the best is 4. Each of these three levels gets its own mark, and level
  // 1, which matches none of them, gets an empty text.
  const Json behind = {{"code", "nutrition_stability"}, {"current_rank", 3}, {"metric_rank", 5}, {"best_rank", 4}};
  const Json plain = {{"code", "nutrition_stability"}, {"current_rank", 2}};
  const struct {
    Json achievement;
    int level;
    std::string marks;
  } rows[] = {
      {behind, 3, "current"},
      {behind, 5, "by result · not enough time yet"},
      {behind, 4, "best"},
      {behind, 1, ""},
      {plain, 2, "current · best"},  // without a metric or best rank both are the current one
      {Json{{"code", "nutrition_stability"}, {"current_rank", 0}}, 1, ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(marks(row.achievement, row.level), row.marks) << row.achievement.dump() << " level " << row.level;
  }
}

TEST_F(Texts, ValuesAndThresholdsByCode) {
  // 72.25, 9.5 and 2.75 are exact in binary, so they are true ties and go to the even digit: 72.2,
  // 10 and 2.8. Rounding half up would show 72.3. Text is read as a number where it is one, and
  // "x" becomes 0.
  const struct {
    const char* code;
    Json value;
    const char* shown;
  } values[] = {{"nutrition_stability", 0, "0.0%"},          {"nutrition_stability", "72.25", "72.2%"},
                {"nutrition_max_streak", 9.5, "10"},          {"nutrition_closed_days", "x", "0"},
                {"nutrition_weight_moved", 12.44, "12.4 kg"}, {"nutrition_average_break", 2.75, "2.8"}};
  for (const auto& row : values) EXPECT_EQ(valueText(row.code, row.value), row.shown) << row.code;
  EXPECT_EQ(threshold("nutrition_stability", 1), "30% + 7 d");
  EXPECT_EQ(threshold("nutrition_max_streak", 6), "90 d");
  EXPECT_EQ(threshold("nutrition_closed_days", 6), "365 d");
  EXPECT_EQ(threshold("nutrition_weight_moved", 2), "25 kg");
  EXPECT_EQ(threshold("nutrition_average_break", 1), "≤7 d + 30 d");
  EXPECT_EQ(threshold("something_else", 6), "≤2 d + 100 d") << "other codes take the last column";
}

// The sizes fit (width - 52) / 5 cut to a whole number and capped at 82: 308 / 5 = 61.6 gives 61,
// 409 / 5 = 81.8 gives 81, and 410 / 5 gives exactly 82. The panel is the width less 20, capped at
// 620.
TEST(NutritionAchievementsTest, TileAndPanelFollowTheFrame) {
  EXPECT_EQ(tileSide(360), 61);
  EXPECT_EQ(tileSide(461), 81);
  EXPECT_EQ(tileSide(462), 82);
  EXPECT_EQ(tileSide(1000), 82);
  EXPECT_EQ(panelSide(360), 340);
  EXPECT_EQ(panelSide(1000), 620);
}

TEST(NutritionAchievementsTest, TheHookSelectsTheListAndReservesItsRoom) {
  const auto hook = extension();
  ASSERT_TRUE(hook->selectData && hook->layout && hook->build && hook->drawModal);
  // With both lists present "achievements" wins; the longer key is read only in its absence. With
  // neither, the answer is an empty array and not null.
  EXPECT_EQ(hook->selectData({{"achievements", {1}}, {"nutrition_achievements", {2}}}), Json({1}));
  EXPECT_EQ(hook->selectData({{"nutrition_achievements", {2}}}), Json({2}));
  EXPECT_EQ(hook->selectData(Json::object()), Json::array());
  const auto layout = hook->layout({}, 360, {});
  // The height is the sum of the two details below, 126 for the card and 34 for the hint.
  EXPECT_EQ(layout.height, 160);
  EXPECT_EQ(layout.sections, 2);
  EXPECT_EQ(layout.details["card"], 126);
  EXPECT_EQ(layout.details["hint"], 34);
}

// Adds a screen host to the catalogs. The root sits at 180, 390, the centre of a 360 x 780 page,
// so drawing coordinates count from the centre while taps are given in stage coordinates and have
// to add these two numbers.
struct Drawing : Texts {
  Drawing() {
    root->x = 180;
    root->y = 390;
  }
  // Runs before any member is released, so the host is taken down while its root and the runtime
  // still exist.
  ~Drawing() override { host->destroy(); }

  profile_screen::Options options(double width) {
    profile_screen::Options o;
    o.theme = theme;
    o.width = width;
    o.parent = root.get();
    o.add = features::shell::domain::Add(
        [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
          host->add(component, parent, x, y);
        });
    // Keeps a copy of the achievement each tap hands over, so a test can tell which tile was hit.
    o.onAchievement = [this](const Json& achievement) { tapped.push_back(achievement); };
    return o;
  }

  template <typename T>
  std::vector<T*> drawn() const {
    return testing::drawn<T>(*root);
  }
  std::vector<std::string> images() const {
    std::vector<std::string> paths;
    for (auto* image : drawn<engine::Image>()) paths.push_back(image->path);
    return paths;
  }
  bool shows(const std::string& text) const {
    const auto texts = testing::drawnTexts(*root);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  // The order of these members matters: the host is created on the root, so the root has to be
  // declared first.
  std::shared_ptr<engine::Group> root = engine::Group::create(&headless.runtime().stage().root());
  std::shared_ptr<ui::core::screen_host::ScreenHost> host = ui::core::screen_host::create(root);
  ui::design::theme::ThemePtr theme = ui::design::theme::get("light", nullptr, -1);
  std::vector<Json> tapped;
};

TEST_F(Drawing, AnEmptyListGivesFiveDarkTilesWithoutBadgesAndATapOpensOne) {
  profile_screen::State state;
  build(options(360), state, -100, extension()->layout(state, 360, {}));
  EXPECT_TRUE(shows("Nutrition achievements"));
  const auto paths = images();
  // The underscore in the pattern keeps badge pictures out of the count, since their path has
  // "achievements/" and no "achievement_".
  EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const std::string& p) { return p.find("achievement_") != p.npos; }), 5);
  EXPECT_TRUE(drawn<engine::Circle>().empty()) << "rank 0 everywhere: no badge";
  // The third tile: the row of five 61 tiles centred, 8 below the card's centre.
  headless.tap(180 + 2 * (61 + 6) - (5 * 61 + 24) / 2.0 + 30.5, 390 - 100 + 63 + 8);
  // The tap above works out to x = 180 + 134 - 164.5 + 30.5 = 180, the middle of the page, and y =
  // 361. The tile hands over the entry normalise made up, as the state itself held none.
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0]["code"], "nutrition_closed_days");
  EXPECT_EQ(tapped[0]["current_rank"], 0);
}

// The badge follows the best rank when it is above the current one: rank 6 gives ch_msmk although
// the current rank is 2. The other four codes are at rank 0, so exactly one disc is drawn.
TEST_F(Drawing, ABestRankOfSixCarriesTheOrangeBadge) {
  profile_screen::State state;
  state.extensionData = {{{"code", "nutrition_max_streak"}, {"current_rank", 2}, {"best_rank", 6}}};
  build(options(360), state, -100, extension()->layout(state, 360, {}));
  const auto discs = drawn<engine::Circle>();
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_DOUBLE_EQ(discs[0]->radius, 11) << "the larger of 11 and 0.16 of 61";
  // On a tile of 61 the smallest disc 0.34 of the side out would reach over a unit past its corner.
  const auto disc = discs[0]->contentBounds();
  // The tile is found by the disc's centre. Each matching rectangle overwrites the flag, so the
  // last one in the list decides, and with no match it stays false and the test fails.
  bool onItsTile = false;
  for (auto* tile : drawn<engine::RoundedRect>()) {
    const auto at = tile->contentBounds();
    if (at.contains((disc.xMin + disc.xMax) / 2, (disc.yMin + disc.yMax) / 2)) {
      // In numbers: 0.34 of 61 is 20.74, plus the radius 11 makes 31.74, while the tile ends 30.5
      // from its centre. The tiny allowance only absorbs rounding.
      onItsTile = disc.xMax <= at.xMax + 1e-9 && disc.yMax <= at.yMax + 1e-9;
    }
  }
  EXPECT_TRUE(onItsTile) << "the disc stays on its tile";
  const auto paths = images();
  EXPECT_NE(std::find(paths.begin(), paths.end(), "assets/common/images/achievements/ch_msmk.png"), paths.end());
}

TEST_F(Drawing, TheDialogShowsLevelsMarksAndPeriods) {
  profile_screen::ModalOptions modal;
  modal.root = root.get();
  modal.theme = theme;
  modal.metrics.centerX = 0;
  modal.metrics.centerY = 0;
  modal.metrics.width = 360;
  modal.metrics.height = 780;
  modal.add = options(360).add;
  int closed = 0;
  modal.onClose = [&closed] { ++closed; };
  // There is no best rank here, so the current rank 3 stands in for it and that level reads
  // "current · best", while the metric rank marks level 5.
  drawModal(modal, {{"code", "nutrition_max_streak"}, {"current_rank", 3}, {"metric_rank", 5}, {"current_value", 9},
                    {"period_from", "2026-01-01"}, {"period_to", "2026-03-14"}, {"best_started_on", "2026-01-05"},
                    {"best_ended_on", "2026-01-25"}});
  for (const char* text : {"Longest streak", "Current", "Best", "9", "Gray", "Orange", "90 d", "current · best",
                           "by result · not enough time yet", "Period: 2026-01-01 — 2026-03-14",
                           "Best streak: 2026-01-05 — 2026-01-25", "How it is calculated"}) {
    EXPECT_TRUE(shows(text)) << text;
  }
  std::vector<double> panelWidths;
  for (auto* box : drawn<engine::RoundedRect>()) {
    // The panel is recognised by its height: 780 less 20 is 760, so the cap of 620 holds, while
    // the width is 360 less 20. Comparing the whole list also proves that there is just one such
    // box.
    if (box->height == 620) panelWidths.push_back(box->width);
  }
  EXPECT_EQ(panelWidths, std::vector<double>{340}) << "the smaller of 620 and the frame less 20, each way";
  // The point lies 175 right of the centre: past the panel's half width of 170, yet inside the
  // frame's half width of 180.
  headless.tap(180 + 175, 390 + 385);  // the dimmer beside the panel
  EXPECT_EQ(closed, 1);
  // Without this the texts of the first dialog would still be found and the next check could not
  // hold.
  host->clear();
  drawModal(modal, Json());
  EXPECT_TRUE(drawn<engine::Text>().empty()) << "no achievement, no dialog";
}

}  // namespace
}  // namespace zem::domains::nutrition::profile_achievements
