#pragma once
// The endpoint families, one source file each. A new family adds its function here and a line
// to addEndpointFamilies in endpoints.cpp.
#include "tools/stand_in/service.hpp"

namespace zem::stand_in::endpoints {

void addAuth(Service& service);            // /mobile_auth.php
void addTrainingConfig(Service& service);  // /reference.json, /cget.php, /cupload.php
// /diary_bootstrap.php, /week_set_update.php, /week_rir_update.php, /week_target_update.php,
// /week_plan_apply.php, /upload.php
void addWeek(Service& service);
void addNutrition(Service& service);       // /nutrition_days_api.php, /nutrition_weight_api.php
void addFoods(Service& service);           // /nutrition_foods_api.php
void addNutritionTargets(Service& service);  // weight save, energy settings, target profiles
void addImages(Service& service);          // /nutrition_image_api.php, /media/nutrition/, /images/nutrition_icons/
// /nutrition_collections_api.php, the collection recipes of /nutrition_recipes_api.php
void addFoodCollections(Service& service);
void addFoodLibrary(Service& service);  // the library's list, archive, delete and collection switches
void addRecipes(Service& service);      // /nutrition_recipes_api.php: get, copy preview and save
// /user_profile_api.php, /users.php, /user_get_media.php, /user_upload_media.php, /media/avatar/, /images/
void addProfile(Service& service);
void addSocialSettings(Service& service);  // /social_settings_save.php
void addSocialSettings(Service& service);  // /social_get.php, /social_settings_save.php
void addTrainerContext(Service& service);  // /trainer_mobile_context_api.php
void addTrainerConsole(Service& service);  // /trainer_console_api.php
// The caller's own settings, the `settings` member of /social_get.php's reply.
Json socialGetSettings(Call& call);
void addReminders(Service& service);        // /mobile_reminder_status.php
void addUpdate(Service& service);           // /android_update.php, /updates/
void addMembers(Service& service);         // /members.php, invitations sent and answered
void addSocial(Service& service);          // the social hub's contacts, chats, events and support requests
// the past days of /nutrition_days_api.php: history, delete and the edit sessions
void addHistory(Service& service);
void addCaptcha(Service& service);  // /auth_captcha_challenge.php, /auth_captcha_verify.php
void addPlans(Service& service);    // /training_plans_api.php
void addWeights(Service& service);  // /training_weights_api.php
void addExercises(Service& service);  // /training_exercises_api.php
// The exercise dialogs' actions of /training_exercises_api.php (progress, save_progress,
// biomechanics_groups, biomechanics_muscles, save_group_vector, save_muscle_vector): answers the
// call and true for one of them, false for any other action.
bool exerciseDialogAction(Call& call, const std::string& action);
void addGraphNutrition(Service& service);  // /graph_nutrition_api.php
// /graph_user_get.php, /graph_users_get.php, /graph_user_save.php
void addGraphs(Service& service);
void addRatings(Service& service);  // /top1pm.php, /topw.php

}  // namespace zem::stand_in::endpoints
