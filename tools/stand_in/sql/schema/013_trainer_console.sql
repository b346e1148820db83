-- The coach console: each coach's thresholds for raising an athlete's signals, and each
-- athlete's summary of the current week, the diary and body weight with the sessions the card
-- shows. Ages are kept in days so that the signals do not depend on the day the tests run.
CREATE TABLE trainer_console_settings (
  coach_id INTEGER PRIMARY KEY REFERENCES users(id),
  training_inactive_days INTEGER NOT NULL CHECK (training_inactive_days BETWEEN 1 AND 60),
  nutrition_min_days_7 INTEGER NOT NULL CHECK (nutrition_min_days_7 BETWEEN 0 AND 7),
  weight_stale_days INTEGER NOT NULL CHECK (weight_stale_days BETWEEN 1 AND 365)
);

CREATE TABLE trainer_console_summaries (
  athlete_id INTEGER PRIMARY KEY REFERENCES users(id),
  has_plan INTEGER NOT NULL,
  has_week INTEGER NOT NULL,
  week_started INTEGER NOT NULL,
  week_complete INTEGER NOT NULL,
  logged_days_7 INTEGER NOT NULL,
  logged_days_30 INTEGER NOT NULL,
  weight_kg REAL,
  delta_30_kg REAL,
  last_workout_date TEXT,
  workout_age_days INTEGER,
  last_diary_date TEXT,
  last_weight_date TEXT,
  weight_age_days INTEGER
);

CREATE TABLE trainer_console_sessions (
  athlete_id INTEGER NOT NULL REFERENCES users(id),
  position INTEGER NOT NULL,
  progress_percent REAL,
  is_frozen INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (athlete_id, position)
);
