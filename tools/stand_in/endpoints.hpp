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
// the past days of /nutrition_days_api.php: history, delete and the edit sessions
void addHistory(Service& service);
void addCaptcha(Service& service);  // /auth_captcha_challenge.php, /auth_captcha_verify.php

}  // namespace zem::stand_in::endpoints
