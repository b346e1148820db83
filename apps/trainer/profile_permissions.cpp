#include "apps/trainer/profile_permissions.hpp"

#include "domains/nutrition/profile_permissions.hpp"
#include "domains/training/profile_permissions.hpp"

namespace zem::apps::trainer::profile_permissions {

features::profile::permission_schema::Groups groups() {
  features::profile::permission_schema::Groups groups = domains::nutrition::profile_permissions::groups();
  // Each domain's list opens with the common group, which the edition shows once.
  const auto training = domains::training::profile_permissions::groups();
  groups.insert(groups.end(), training.begin() + 1, training.end());
  return groups;
}

}  // namespace zem::apps::trainer::profile_permissions
