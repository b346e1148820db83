// The settings page drawn by the Qt painter: own settings, strength on training days, trainer
// mode, a save error and the error card, portrait (360) and landscape (780), light and dark,
// written whole to settings_frames/ in the test's folder for a look, and checked for texts the
// catalogs do not hold in English, German and Belarusian.
#include <gtest/gtest.h>

#include "domains/nutrition/features/settings/draft.hpp"
#include "domains/nutrition/features/settings/screen.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/domains/nutrition/painting_fixture.hpp"

namespace zem::domains::nutrition::features::settings::testing {
namespace {

using nutrition::testing::PaintingFixture;
using controller::State;

// Fills a ready state from a fixed profile of 81.4 kg, 182 cm, 34 years and 18 % body fat. The
// entries of fields replace single draft values, so a scenario names just what differs from the
// plain page.
State page(Json fields) {
  State state;
  state.status = LoadStatus::ready;
  state.draft = draft::fill(
      Json{{"weight", {{"weight", {{"weight_kg", 81.4}, {"measured_on", "2025-12-30"}}}}},
           {"energy", {{"settings", {{"age_years", 34}, {"height_cm", 182}, {"body_fat_percent", 18}}}}},
           {"targets", {{"profile", {{"calc_mode_code", "auto_energy"}, {"weight_source_date", "2025-12-30"}}}}}},
      "2026-01-01");
  // The overrides go in before the recalculation, so the grams and the energy target follow the
  // overridden mode. The baseline is copied last and equals the finished draft.
  for (auto& [key, value] : fields.items()) state.draft[key] = value;
  controller::recalculateTargets(state.draft, 2450);
  state.baseline = state.draft;
  // Marked by hand, since draft and baseline are equal here; the page is then drawn with the
  // energy block as changed and the other two as untouched.
  state.dirty.energy = true;
  return state;
}

// Built once on the first call and handed out by reference, so each later call gets the same
// states.
const std::vector<std::pair<std::string, State>>& scenarios() {
  static const std::vector<std::pair<std::string, State>> all = [] {
    std::vector<std::pair<std::string, State>> list{
        {"own", page(Json::object())},
        {"training_days", page({{"strength_enabled", true},
                                {"strength_distribution_mode", "training_days"},
                                {"training_week", {1, 0, 1, 0, 1, 0, 0}},
                                {"goal_code", "cut"},
                                {"goal_percent", 15}})},
        {"macros", page({{"calc_mode_code", "macros"}, {"strength_enabled", true}})},
    };
    State trainer = page(Json::object());
    trainer.trainerMode = true;
    list.emplace_back("trainer", trainer);
    // In budget mode the entered 2200 stays the target, although page recalculates with an energy
    // of 2450.
    State failed = page({{"calc_mode_code", "calorie_budget"}, {"target_kcal", 2200}});
    failed.saveErrorBlock = "targets";
    failed.saveError = webT("nutrition.targets.save_error");
    list.emplace_back("save_error", failed);
    // Takes no draft from page: with the error status the screen draws its error card instead of
    // the settings.
    State error;
    error.status = LoadStatus::error;
    list.emplace_back("error", error);
    return list;
  }();
  return all;
}

struct SettingsPaintingTest : PaintingFixture {
  SettingsPaintingTest() : PaintingFixture("settings") {}

  // The height is worked out first because both the group and contentHeight need it. The context
  // holds the group as a raw pointer, so the local owner has to live until build returns.
  double draw(const State& state, double width, const ui::design::theme::ThemePtr& theme) {
    const double height = screen::height(state, width);
    auto group = pageGroup(width, height);
    screen::BuildContext context;
    context.theme = theme;
    context.width = width;
    context.parent = group.get();
    context.contentHeight = height;
    context.add = adder();
    context.uiImage = [](const std::string& name) {
      // The three status icons lie in the common assets, while other names are looked up among the
      // nutrition images.
      const bool common = name == "st_1" || name == "st_2" || name == "st_3";
      return std::string(common ? "assets/common/images/ui/" : "assets/domains/nutrition/images/ui/") + name + ".png";
    };
    screen::build(context, state);
    return height;
  }
};

TEST_F(SettingsPaintingTest, FramesForALookWithEveryTextInTheCatalogs) {
  framesForALook("settings_frames", scenarios(), [this](const auto& state, double width, const auto& theme) {
    return draw(state, width, theme);
  });
}

}  // namespace
}  // namespace zem::domains::nutrition::features::settings::testing
