-- The energy settings and the target profiles of a user, each in force from its date until the
-- next one. `revision` guards the writes of a date; a target profile's `target_revision` guards
-- the exact target of its date.
CREATE TABLE nutrition_energy_settings (
  user_id INTEGER NOT NULL REFERENCES users(id),
  effective_from TEXT NOT NULL,
  sex_code TEXT NOT NULL,
  settings_json TEXT NOT NULL,
  revision INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (user_id, effective_from)
);

CREATE TABLE nutrition_target_profiles (
  user_id INTEGER NOT NULL REFERENCES users(id),
  effective_from TEXT NOT NULL,
  profile_json TEXT NOT NULL,
  revision INTEGER NOT NULL DEFAULT 1,
  target_revision INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (user_id, effective_from)
);
