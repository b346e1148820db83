#pragma once
// The endpoint families, one source file each. A new family adds its function here and a line
// to addEndpointFamilies in endpoints.cpp.
#include "tools/stand_in/service.hpp"

namespace zem::stand_in::endpoints {

void addAuth(Service& service);     // /mobile_auth.php
void addMembers(Service& service);  // /members.php, invitations sent and answered
void addSocial(Service& service);   // the social hub's contacts, chats, events and support requests

}  // namespace zem::stand_in::endpoints
