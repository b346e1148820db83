-- The seeded recipes' current versions.
INSERT INTO recipe_versions (id, recipe_id, version_no, output_mass_g, protein_g_100, fat_g_100, carb_g_100,
                             ethanol_g_100, effective_kcal_100, items_json)
  SELECT version_id, id, version_no, output_mass_g, protein_g_100, fat_g_100, carb_g_100, ethanol_g_100,
         effective_kcal_100, items_json FROM recipes;
