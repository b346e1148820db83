#include "apps/trainer/profile_permissions.hpp"

#include "domains/training/profile_permissions.hpp"

namespace zem::apps::trainer::profile_permissions {

namespace schema = features::profile::permission_schema;

features::profile::permission_schema::Groups groups() {
  schema::Groups groups{
      schema::commonGroup(),
      schema::group("nutrition", schema::mobileText("prototype.nutrition"),
                    {schema::row("nutrition_achievements_public_enabled", "public_nutrition_achievements"),
                     schema::row("allow_trainer_nutrition_access", "trainer_nutrition_access")}),
  };
  // Each domain's list opens with the common group, which the edition shows once.
  const auto training = domains::training::profile_permissions::groups();
  groups.insert(groups.end(), training.begin() + 1, training.end());
  return groups;
}

}  // namespace zem::apps::trainer::profile_permissions
