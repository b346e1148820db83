#pragma once
// The endpoint families, one source file each. A new family adds its function here and a line
// to addEndpointFamilies in endpoints.cpp.
#include "tools/stand_in/service.hpp"

namespace zem::stand_in::endpoints {

void addAuth(Service& service);  // /mobile_auth.php
void addTrainingConfig(Service& service);  // /reference.json, /cget.php, /cupload.php
void addReminders(Service& service);  // /mobile_reminder_status.php
void addUpdate(Service& service);  // /android_update.php, /updates/

}  // namespace zem::stand_in::endpoints
