-- The two foods as typed, the dish worked out per 100 g of its 400 g, and 100 g of it in the
-- diary under its saved version.
SELECT count(*) = 1 FROM foods WHERE owner_id = 1 AND name = 'Rice' AND protein_g_100 = 7 AND fat_g_100 = 1
  AND carb_g_100 = 78 AND effective_kcal_100 = 349;
SELECT count(*) = 1 FROM recipes WHERE owner_id = 1 AND name = 'Lentil pilaf' AND output_mass_g = 400
  AND abs(effective_kcal_100 - 217.125) < 0.001 AND version_no = 1;
SELECT count(*) = 1 FROM nutrition_day_items i JOIN recipe_versions v ON v.id = i.source_recipe_version_id
  JOIN recipes r ON r.id = v.recipe_id WHERE i.source_code = 'recipe' AND i.mass_g = 100 AND r.name = 'Lentil pilaf';
SELECT count(*) = 0 FROM recipes WHERE name = 'Soup';
