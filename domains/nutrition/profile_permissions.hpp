#pragma once
// The nutrition domain's permission switches on the profile page: the common group, then the
// nutrition group (the achievements on the public profile and the coach's access to the diary).
#include "src/features/profile/permission_schema.hpp"

namespace zem::domains::nutrition::profile_permissions {

// Built once; titles and labels are looked up at each drawing.
const ::zem::features::profile::permission_schema::Groups& groups();

}  // namespace zem::domains::nutrition::profile_permissions
