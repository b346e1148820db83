-- Every saved state of a user's recipe is a version of its own: the recipe row names the current
-- one, a diary item or another recipe names the version it was made from.
ALTER TABLE recipes ADD COLUMN version_no INTEGER NOT NULL DEFAULT 1;

CREATE TABLE recipe_versions (
  id INTEGER PRIMARY KEY,
  recipe_id INTEGER NOT NULL REFERENCES recipes(id),
  version_no INTEGER NOT NULL,
  output_mass_g REAL NOT NULL,
  protein_g_100 REAL NOT NULL DEFAULT 0,
  fat_g_100 REAL NOT NULL DEFAULT 0,
  carb_g_100 REAL NOT NULL DEFAULT 0,
  ethanol_g_100 REAL NOT NULL DEFAULT 0,
  effective_kcal_100 REAL NOT NULL DEFAULT 0,
  items_json TEXT NOT NULL DEFAULT '[]',
  UNIQUE (recipe_id, version_no)
);
