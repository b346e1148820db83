-- The food library beyond single foods: each user's own recipes (one current version, its
-- components as the app sent them) and the collection items a user hid from their library.
CREATE TABLE recipes (
  id INTEGER PRIMARY KEY,
  owner_id INTEGER NOT NULL REFERENCES users(id),
  name TEXT NOT NULL,
  revision INTEGER NOT NULL DEFAULT 1,
  version_id INTEGER NOT NULL,
  archived INTEGER NOT NULL DEFAULT 0 CHECK (archived IN (0, 1)),
  output_mass_g REAL NOT NULL,
  protein_g_100 REAL NOT NULL DEFAULT 0,
  fat_g_100 REAL NOT NULL DEFAULT 0,
  carb_g_100 REAL NOT NULL DEFAULT 0,
  ethanol_g_100 REAL NOT NULL DEFAULT 0,
  effective_kcal_100 REAL NOT NULL DEFAULT 0,
  items_json TEXT NOT NULL DEFAULT '[]'
);

CREATE TABLE food_collection_hidden (
  user_id INTEGER NOT NULL REFERENCES users(id),
  item_id INTEGER NOT NULL REFERENCES food_collection_items(id),
  PRIMARY KEY (user_id, item_id)
);
