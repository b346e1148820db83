#pragma once
// The permission switches of the trainer edition's profile page: the nutrition domain's groups,
// then the training domain's from its second on (both start with the common group).
#include "src/features/profile/permission_schema.hpp"

namespace zem::apps::trainer::profile_permissions {

// common (three rows), nutrition (two), training (six, data block from row 5).
features::profile::permission_schema::Groups groups();

}  // namespace zem::apps::trainer::profile_permissions
