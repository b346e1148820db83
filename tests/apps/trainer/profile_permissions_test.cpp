/*
 * Builds a JSON picture of the permission groups and compares it in one step with the expected
 * English page. The message lookup is configured first, because titles and labels are fetched
 * through calls while the picture is built. Group order, row order, keys and wording are therefore
 * all fixed by the single comparison at the end.
 */
#include "apps/trainer/profile_permissions.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::apps::trainer::profile_permissions {
namespace {

// The whole list as the profile page shows it in English: group titles, rows and the data block.
TEST(ProfilePermissions, NutritionGroupsThenTheTrainingGroupsFromTheSecond) {
  // The runtime gets the built resource directory, so the texts compared are the shipped ones and
  // not stand-alone test messages.
  engine::headless::HeadlessRuntime headless{zem::build_paths::resourceDir()};
  i18n::runtime::instance().configure(
      {.appId = "trainer", .owners = std::vector<std::string>{"trainer", "nutrition", "training", "common"}, .locale = "en"});
  Json shown = Json::array();
  for (const auto& group : groups()) {
    Json rows = Json::array();
    // Since rows is a JSON array, the braces append a two-element array such as
    // ["public_ratings_enabled", "Public ratings"].
    for (const auto& row : group.rows) rows.push_back({row.key, row.label()});
    Json entry = {{"id", group.id}, {"title", group.title()}, {"rows", rows}};
    if (group.dataStart) {
      // Only the first 18 characters of the long texts are compared, "With your consent "
      // including its final space, so later wording can change without touching this test.
      entry["data"] = {*group.dataStart, group.dataTitle(), group.dataText().substr(0, 18), group.dataNote().substr(0, 18)};
    }
    shown.push_back(entry);
  }
  // A group without dataStart must have no "data" entry at all; here only training carries one.
  EXPECT_EQ(shown, Json::parse(R"([
    {"id": "common", "title": "Profile and communication", "rows": [
      ["public_profile_enabled", "Public profile"],
      ["allow_dm_from_friends", "Direct messages from friends"],
      ["allow_dm_from_trainer", "Direct messages from the coach"]]},
    {"id": "nutrition", "title": "Nutrition", "rows": [
      ["nutrition_achievements_public_enabled", "Nutrition achievements in the public profile"],
      ["allow_trainer_nutrition_access", "Coach access to nutrition"]]},
    {"id": "training", "title": "Training", "rows": [
      ["public_ratings_enabled", "Public ratings"],
      ["show_progress_to_friends", "Show progress to friends"],
      ["allow_trainer_edit_plan", "Coach may edit the plan"],
      ["allow_trainer_create_week_task", "Coach may create a weekly assignment"],
      ["analytics_product_consent", "Product analytics"],
      ["analytics_research_consent", "Research analytics"]],
     "data": [5, "Data use", "With your consent ", "You can change the"]}
  ])"));
}

}  // namespace
}  // namespace zem::apps::trainer::profile_permissions
