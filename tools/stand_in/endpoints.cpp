/*
 * Hands the service to each endpoint family in turn, and each family adds its own routes to it.
 * The order matters where paths overlap: the image family's /images/nutrition_icons/ lies under
 * the profile's /images/ prefix, so the narrower route has to be added first.
 */
#include "tools/stand_in/endpoints.hpp"

namespace zem::stand_in {

void addEndpointFamilies(Service& service) {
  endpoints::addAuth(service);
  endpoints::addTrainingConfig(service);
  endpoints::addWeek(service);
  endpoints::addNutrition(service);
  endpoints::addFoods(service);
  endpoints::addNutritionTargets(service);
  endpoints::addImages(service);  // before the profile's /images/ prefix
  endpoints::addFoodCollections(service);
  endpoints::addFoodLibrary(service);
  endpoints::addRecipes(service);
  endpoints::addProfile(service);
  endpoints::addSocialSettings(service);
  endpoints::addReminders(service);
  endpoints::addUpdate(service);
  endpoints::addMembers(service);
  endpoints::addSocial(service);
  endpoints::addHistory(service);
  endpoints::addCaptcha(service);
  endpoints::addTrainerContext(service);
  endpoints::addTrainerConsole(service);
  endpoints::addPlans(service);
  endpoints::addWeights(service);
  endpoints::addExercises(service);
  endpoints::addGraphNutrition(service);
  endpoints::addGraphs(service);
  endpoints::addRatings(service);
}

}  // namespace zem::stand_in
