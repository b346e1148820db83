// What the domain hands the settings page: a saved weight refreshes the reminders, and the
// coached athlete's settings are drawn in trainer mode.
#include <gtest/gtest.h>

#include "tests/domains/nutrition/domain/domain_fixture.hpp"

namespace zem::domains::nutrition::domain::testing {
namespace {

struct PluggedSettings : DomainFixture {
  std::optional<domain_controllers::SettingsOptions> given;
  std::shared_ptr<NutritionDomain> withCapturedSettings() {
    Options captured = options();
    captured.controllers.settings = [this](const domain_controllers::SettingsOptions& settings) {
      given = settings;
      return settingsController;
    };
    return create(context, captured);
  }
};

TEST_F(PluggedSettings, ASavedWeightRefreshesTheRemindersAndAnAthleteIsTrainerMode) {
  int refreshed = 0;
  context->refreshReminders = [&refreshed] { ++refreshed; };
  auto built = withCapturedSettings();
  ASSERT_TRUE(given && given->onWeight && given->isTrainerMode && given->isAlive && given->service);
  given->onWeight();
  EXPECT_EQ(refreshed, 1);
  EXPECT_FALSE(given->isTrainerMode());
  built->setSubject(Json{{"kind", "athlete"}, {"user_id", 7}});
  EXPECT_TRUE(given->isTrainerMode());
  built->destroy();
  EXPECT_FALSE(given->isAlive()) << "answers after destroy are dropped";
  context->refreshReminders = nullptr;
}

}  // namespace
}  // namespace zem::domains::nutrition::domain::testing
