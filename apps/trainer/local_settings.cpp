/*
 * Supplies the default value of each settings key the trainer edition adds, and names those keys
 * whose saved record is taken as a whole.
 */
#include "apps/trainer/local_settings.hpp"

namespace zem::apps::trainer::local_settings {

const Json& defaults() {
  static const Json values = {
      {"navigation", Json::object()},
      {"trainingWeekView", {{"progress", true}, {"advanced", false}}},
      {"trainingWeekSelection", 1},
      {"restTimer", {{"duration", 0}, {"endAt", 0}, {"remaining", 0}, {"running", false}}},
      {"trainerConsole", {{"complete", "any"}, {"alerts", "any"}}},
      {"today", Json::object()},
      {"nutritionFoods", Json::object()},
      {"nutritionGraph", Json::object()},
      {"nutritionWelcomeSeen", false},
      {"historyEditOwnerToken", ""},
  };
  return values;
}

// Each name here is also a key of defaults(), where its default is an empty object.
const std::set<std::string>& openTables() {
  static const std::set<std::string> keys = {"navigation", "today", "nutritionFoods", "nutritionGraph"};
  return keys;
}

}  // namespace zem::apps::trainer::local_settings
