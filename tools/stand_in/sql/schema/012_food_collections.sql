-- The food collections the service publishes: their foods and recipes, each recipe in versions
-- of which the published ones can be read, with components that may nest another collection
-- recipe version; and each user's subscriptions with the food library's display switch.
CREATE TABLE food_collections (
  id INTEGER PRIMARY KEY,
  title TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT '',
  published INTEGER NOT NULL DEFAULT 1 CHECK (published IN (0, 1)),
  sort_order INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE food_collection_items (
  id INTEGER PRIMARY KEY,
  collection_id INTEGER NOT NULL REFERENCES food_collections(id),
  item_type TEXT NOT NULL CHECK (item_type IN ('collection', 'collection_recipe')),
  name TEXT NOT NULL,
  protein_g_100 REAL NOT NULL DEFAULT 0,
  fat_g_100 REAL NOT NULL DEFAULT 0,
  carb_g_100 REAL NOT NULL DEFAULT 0,
  ethanol_g_100 REAL NOT NULL DEFAULT 0,
  effective_kcal_100 REAL NOT NULL DEFAULT 0,
  image_url TEXT,
  sort_order INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE food_collection_recipe_versions (
  id INTEGER PRIMARY KEY,
  item_id INTEGER NOT NULL REFERENCES food_collection_items(id),
  version_no INTEGER NOT NULL,
  published INTEGER NOT NULL DEFAULT 1 CHECK (published IN (0, 1)),
  output_mass_g REAL NOT NULL,
  image_url TEXT,
  UNIQUE (item_id, version_no)
);

CREATE TABLE food_collection_recipe_components (
  id INTEGER PRIMARY KEY,
  version_id INTEGER NOT NULL REFERENCES food_collection_recipe_versions(id),
  sort_order INTEGER NOT NULL,
  source_code TEXT NOT NULL CHECK (source_code IN ('water', 'collection', 'collection_recipe')),
  name TEXT NOT NULL,
  -- Water may be negative: what evaporates while cooking.
  mass_g REAL NOT NULL,
  protein_g_100 REAL NOT NULL DEFAULT 0,
  fat_g_100 REAL NOT NULL DEFAULT 0,
  carb_g_100 REAL NOT NULL DEFAULT 0,
  ethanol_g_100 REAL NOT NULL DEFAULT 0,
  effective_kcal_100 REAL NOT NULL DEFAULT 0,
  image_url TEXT,
  source_collection_item_id INTEGER REFERENCES food_collection_items(id),
  nested_version_id INTEGER REFERENCES food_collection_recipe_versions(id)
);

CREATE TABLE food_collection_subscriptions (
  user_id INTEGER NOT NULL REFERENCES users(id),
  collection_id INTEGER NOT NULL REFERENCES food_collections(id),
  display_enabled INTEGER NOT NULL DEFAULT 1 CHECK (display_enabled IN (0, 1)),
  PRIMARY KEY (user_id, collection_id)
);
