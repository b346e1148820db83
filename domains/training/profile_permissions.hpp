#pragma once
// The training domain's permission switches on the profile page: the common group, then the
// training group (ratings, progress for friends, the coach's plan and week rights, and the two
// data consents under their own block from row 5).
#include "src/features/profile/permission_schema.hpp"

namespace zem::domains::training::profile_permissions {

features::profile::permission_schema::Groups groups();

}  // namespace zem::domains::training::profile_permissions
