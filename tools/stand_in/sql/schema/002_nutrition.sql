-- The nutrition diary: one day per user and date with its items, the users' own foods, and the
-- shared product catalogue that barcode lookups fall back on.
CREATE TABLE nutrition_days (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  log_date TEXT NOT NULL,
  revision INTEGER NOT NULL DEFAULT 1,
  status_code TEXT NOT NULL DEFAULT 'draft' CHECK (status_code IN ('draft', 'closed')),
  -- [{"key": ..., "name": ...}] as the app last sent them.
  sections_json TEXT NOT NULL DEFAULT '[]',
  target_kcal REAL,
  target_protein_g REAL,
  target_fat_g REAL,
  target_carb_g REAL,
  UNIQUE (user_id, log_date)
);

CREATE TABLE nutrition_day_items (
  id INTEGER PRIMARY KEY,
  day_id INTEGER NOT NULL REFERENCES nutrition_days(id) ON DELETE CASCADE,
  source_code TEXT NOT NULL CHECK (source_code IN ('manual', 'food', 'recipe', 'collection', 'collection_recipe')),
  name TEXT NOT NULL,
  name_snapshot TEXT NOT NULL,
  mass_g REAL NOT NULL,
  protein_g_100 REAL NOT NULL,
  fat_g_100 REAL NOT NULL,
  carb_g_100 REAL NOT NULL,
  ethanol_g_100 REAL NOT NULL,
  effective_kcal_100 REAL NOT NULL,
  energy_mode_code TEXT,
  barcode TEXT,
  section_key TEXT,
  sort_order INTEGER NOT NULL,
  source_food_id INTEGER,
  source_recipe_version_id INTEGER,
  source_collection_item_id INTEGER,
  source_collection_recipe_version_id INTEGER
);

CREATE TABLE foods (
  id INTEGER PRIMARY KEY,
  owner_id INTEGER NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL DEFAULT 'food' CHECK (kind IN ('food')),
  name TEXT NOT NULL,
  protein_g_100 REAL NOT NULL,
  fat_g_100 REAL NOT NULL,
  carb_g_100 REAL NOT NULL,
  ethanol_g_100 REAL NOT NULL DEFAULT 0,
  effective_kcal_100 REAL NOT NULL,
  energy_mode_code TEXT NOT NULL DEFAULT 'calculated',
  default_portion_g REAL,
  barcode TEXT,
  archived INTEGER NOT NULL DEFAULT 0 CHECK (archived IN (0, 1)),
  revision INTEGER NOT NULL DEFAULT 1,
  image_url TEXT,
  image_kind TEXT,
  icon_code TEXT
);
CREATE INDEX foods_by_owner_barcode ON foods (owner_id, barcode);

CREATE TABLE barcode_catalog (
  barcode TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  protein_g_100 REAL NOT NULL,
  fat_g_100 REAL NOT NULL,
  carb_g_100 REAL NOT NULL,
  ethanol_g_100 REAL NOT NULL DEFAULT 0,
  effective_kcal_100 REAL NOT NULL,
  default_portion_g REAL
);
