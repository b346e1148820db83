// The nutrition privacy switches: the groups the profile page shows and the permissions page.
#include <gtest/gtest.h>

#include <algorithm>

#include "apps/trainer/profile_permissions.hpp"
#include "domains/nutrition/features/permissions/screen.hpp"
#include "domains/nutrition/profile_permissions.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/nutrition/drawn_tree.hpp"
#include "tests/support/load_status_names.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::nutrition {
namespace {

namespace permissions = features::permissions::screen;

// Checks which permission groups are offered and in what order, how a settings value is read as on
// or off, and how the permissions page draws and reports changes. The first tests call plain
// functions on data; the PermissionsScreen tests build the page onto a headless stage and look at
// the drawn texts and the recorded callbacks. The page gets its whole state at each drawing, so a
// test alters the State and draws again. The expected texts depend on the English locale the
// fixture configures.
std::vector<std::string> idsOf(const ::zem::features::profile::permission_schema::Groups& groups) {
  std::vector<std::string> ids;
  for (const auto& group : groups) ids.push_back(group.id);
  return ids;
}

TEST(NutritionPermissionsTest, TheCommonGroupOnceThenNutritionThenTraining) {
  const auto& own = profile_permissions::groups();
  ASSERT_EQ(idsOf(own), (std::vector<std::string>{"common", "nutrition"}));
  ASSERT_EQ(own[1].rows.size(), 2u);
  EXPECT_EQ(own[1].rows[0].key, "nutrition_achievements_public_enabled");
  EXPECT_EQ(own[1].rows[1].key, "allow_trainer_nutrition_access");
  EXPECT_FALSE(own[1].dataStart.has_value());
  // The nutrition list brings common along, and the app's list must still hold it a single time,
  // ahead of the groups of both domains.
  EXPECT_EQ(idsOf(apps::trainer::profile_permissions::groups()),
            (std::vector<std::string>{"common", "nutrition", "training"}));
}

TEST(NutritionPermissionsTest, OnlyTheNumberOneIsOn) {
  // Text and floats count by their value, so "1" and 1.0 are on, while true is off although C++
  // would convert it to 1. A missing key reads as off.
  const Json settings = {{"one", 1}, {"text", "1"}, {"float", 1.0}, {"zero", 0}, {"two", 2}, {"yes", true}, {"word", "on"}};
  const struct {
    const char* key;
    bool on;
  } rows[] = {{"one", true},  {"text", true},  {"float", true},   {"zero", false},
              {"two", false}, {"yes", false}, {"word", false}, {"missing", false}};
  for (const auto& row : rows) EXPECT_EQ(permissions::isOn(settings, row.key), row.on) << row.key;
}

struct PermissionsScreen : ::testing::Test {
  PermissionsScreen() {
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"nutrition", "common"}, .locale = "en"});
    // The root is the centre of the page; the tap positions further down are reckoned from 180 and
    // 390.
    root->x = 180;
    root->y = 390;
  }
  // The host goes first, while the runtime it draws on still exists. The message lookup is one
  // shared instance, so it is put back to its default for the tests that follow.
  ~PermissionsScreen() override {
    host->destroy();
    i18n::runtime::instance() = {};
  }

  void draw(const permissions::State& state) {
    host->clear();
    permissions::BuildContext context;
    context.theme = ui::design::theme::get("light", nullptr, -1);
    context.width = 360;
    context.parent = root.get();
    context.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    context.onRetry = [this] { changes.push_back("retry"); };
    // Notes the reported change and leaves the State alone, so a tap does not alter what the next
    // drawing is given.
    context.onChange = [this](const std::string& key, bool on) { changes.push_back(key + (on ? " on" : " off")); };
    permissions::build(context, state);
  }
  std::vector<std::string> texts() const { return testing::drawnTexts(*root); }

  // The order of these fields matters: root is created on the stage of headless, and host on root.
  engine::headless::HeadlessRuntime headless{zem::build_paths::sourceDir()};
  std::shared_ptr<engine::Group> root = engine::Group::create(&headless.runtime().stage().root());
  std::shared_ptr<ui::core::screen_host::ScreenHost> host = ui::core::screen_host::create(root);
  std::vector<std::string> changes;
};

TEST_F(PermissionsScreen, EveryStatusMeasures250AndDrawsItsOwnContent) {
  EXPECT_EQ(permissions::height(), 250);
  // idle expects the same text as loading, so a page drawn before its load has begun is not blank.
  const struct {
    LoadStatus status;
    const char* shown;
  } rows[] = {{LoadStatus::idle, "Loading the diary from the server…"},
              {LoadStatus::loading, "Loading the diary from the server…"},
              {LoadStatus::error, "Permissions could not be loaded."},
              {LoadStatus::ready, "Allow the trainer to access the nutrition diary and data"}};
  for (const auto& row : rows) {
    permissions::State state;
    state.status = row.status;
    draw(state);
    const auto shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), row.shown), shown.end()) << row.status;
  }
}

TEST_F(PermissionsScreen, ASwitchReportsItsChangeButNotWhileSaving) {
  permissions::State state;
  state.status = LoadStatus::ready;
  // One setting is text and on, the other a number and off, so the two taps must report opposite
  // changes.
  state.settings = {{"nutrition_achievements_public_enabled", "1"}, {"allow_trainer_nutrition_access", 0}};
  // The switches sit 16 inside the card's left edge, 42 above the centre and 26 below it.
  const double switchX = 180 - 178 + 16 + 26;
  draw(state);
  headless.tap(switchX, 390 - 42);
  headless.tap(switchX, 390 + 26);
  EXPECT_EQ(changes, (std::vector<std::string>{"nutrition_achievements_public_enabled off",
                                               "allow_trainer_nutrition_access on"}));
  // Both flags are set at once, so this drawing also shows that the error text stays visible while
  // a save runs.
  state.saving = true;
  state.saveError = true;
  changes.clear();
  draw(state);
  headless.tap(switchX, 390 - 42);
  EXPECT_TRUE(changes.empty()) << "dead while saving";
  const auto shown = texts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "The change could not be applied."), shown.end());
}

}  // namespace
}  // namespace zem::domains::nutrition
