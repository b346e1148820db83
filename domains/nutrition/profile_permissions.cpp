/*
 * Builds the group list on the first call of groups() and hands out that same object by reference
 * from then on.
 */
#include "domains/nutrition/profile_permissions.hpp"

namespace zem::domains::nutrition::profile_permissions {

namespace schema = ::zem::features::profile::permission_schema;

const schema::Groups& groups() {
  // C++ runs this initialiser once, even when threads race to make the first call.
  static const schema::Groups list{
      schema::commonGroup(),
      schema::group("nutrition", schema::mobileText("prototype.nutrition"),
                    {schema::row("nutrition_achievements_public_enabled", "public_nutrition_achievements"),
                     schema::row("allow_trainer_nutrition_access", "trainer_nutrition_access")}),
  };
  return list;
}

}  // namespace zem::domains::nutrition::profile_permissions
