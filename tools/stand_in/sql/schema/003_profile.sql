-- What the profile page shows: sex and role of a person, their social settings, their media
-- (the avatar), their notable results and strength badges, and the badges' disc pictures.
ALTER TABLE users ADD COLUMN sex TEXT NOT NULL DEFAULT '' CHECK (sex IN ('', 'male', 'female'));
ALTER TABLE users ADD COLUMN role_code TEXT NOT NULL DEFAULT 'athlete' CHECK (role_code IN ('athlete', 'trainer', 'admin'));

-- The switches of the profile page; a missing row is the default of its key (see social_settings.cpp).
CREATE TABLE social_settings (
  user_id INTEGER NOT NULL REFERENCES users(id),
  setting TEXT NOT NULL,
  enabled INTEGER NOT NULL CHECK (enabled IN (0, 1)),
  PRIMARY KEY (user_id, setting)
);

-- Pictures a user uploaded, as Base64 of their bytes, served under their random `name`.
CREATE TABLE media (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  media_kind TEXT NOT NULL,
  title TEXT NOT NULL DEFAULT '',
  is_active INTEGER NOT NULL CHECK (is_active IN (0, 1)),
  mime TEXT NOT NULL CHECK (mime IN ('image/png', 'image/jpeg')),
  name TEXT NOT NULL UNIQUE,
  data_b64 TEXT NOT NULL,
  created_at INTEGER NOT NULL
);

CREATE TABLE notable_results (
  user_id INTEGER NOT NULL REFERENCES users(id),
  position INTEGER NOT NULL,
  title TEXT NOT NULL,
  result TEXT NOT NULL,
  time TEXT NOT NULL DEFAULT '',
  image TEXT NOT NULL DEFAULT '',
  grade_color TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (user_id, position)
);

-- `modal_data` is the JSON of the badge's detail dialog.
CREATE TABLE strength_badges (
  user_id INTEGER NOT NULL REFERENCES users(id),
  position INTEGER NOT NULL,
  disc_key TEXT NOT NULL,
  capt TEXT NOT NULL,
  grade_color TEXT NOT NULL DEFAULT '',
  check_img TEXT NOT NULL DEFAULT '',
  modal_data TEXT NOT NULL DEFAULT '{}',
  PRIMARY KEY (user_id, position)
);

-- Served at /images/<disc_key>.png.
CREATE TABLE disc_images (
  disc_key TEXT PRIMARY KEY CHECK (disc_key GLOB '[a-z0-9_]*'),
  png_b64 TEXT NOT NULL
);
