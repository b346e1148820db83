/*
 * Puts together the permission groups from the profile schema's building blocks, pairing each
 * row's setting key with a shorter name and adding the texts of the data block.
 */
#include "domains/training/profile_permissions.hpp"

namespace zem::domains::training::profile_permissions {

namespace schema = features::profile::permission_schema;

// `dataStart` counts rows from 1: `analytics_product_consent` is the fifth. A row added or removed
// above it shifts that position, so the number has to change along with the list.
schema::Groups groups() {
  return {
      schema::commonGroup(),
      schema::group("training", schema::mobileText("prototype.permissions_training"),
                    {schema::row("public_ratings_enabled", "public_ratings"),
                     schema::row("show_progress_to_friends", "show_progress"),
                     schema::row("allow_trainer_edit_plan", "trainer_edit_plan"),
                     schema::row("allow_trainer_create_week_task", "trainer_create_week"),
                     schema::row("analytics_product_consent", "analytics_product"),
                     schema::row("analytics_research_consent", "analytics_research")},
                    {.dataStart = 5,
                     .dataTitle = schema::webText("user.permissions.data_title"),
                     .dataText = schema::webText("user.permissions.data_text"),
                     .dataNote = schema::webText("user.permissions.data_note")}),
  };
}

}  // namespace zem::domains::training::profile_permissions
