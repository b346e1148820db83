-- The pictures users upload for their foods and recipes, served under their drawn names.
CREATE TABLE nutrition_images (
  id INTEGER PRIMARY KEY,
  owner_id INTEGER NOT NULL REFERENCES users(id),
  name TEXT NOT NULL UNIQUE,
  mime TEXT NOT NULL CHECK (mime IN ('image/png', 'image/jpeg')),
  data_b64 TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX nutrition_images_by_owner ON nutrition_images (owner_id, id);
