-- The training weeks. A week's structure (workouts, exercises, targets, plan marks) is kept as
-- JSON without its sets; the sets are rows of their own so that one set edit is one row.
-- `data_rev` counts every change of a user's week data; `structure_rev` is the `data_rev` of the
-- last whole-week write, older edits than that no longer know where their set is.
CREATE TABLE week_users (
  user_id INTEGER PRIMARY KEY REFERENCES users(id),
  data_rev INTEGER NOT NULL DEFAULT 1,
  planning_exercises TEXT NOT NULL DEFAULT '{}',
  first_week_draft TEXT
);

CREATE TABLE weeks (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  week_code TEXT NOT NULL,
  week_no INTEGER NOT NULL,
  is_current INTEGER NOT NULL DEFAULT 0 CHECK (is_current IN (0, 1)),
  week_json TEXT NOT NULL,
  structure_rev INTEGER NOT NULL DEFAULT 0,
  UNIQUE (user_id, week_code)
);

CREATE TABLE week_sets (
  week_id INTEGER NOT NULL REFERENCES weeks(id) ON DELETE CASCADE,
  training_index INTEGER NOT NULL,
  exercise_index INTEGER NOT NULL,
  set_index INTEGER NOT NULL,
  rep INTEGER NOT NULL DEFAULT 0,
  weight REAL NOT NULL DEFAULT 0,
  cheat_rep INTEGER NOT NULL DEFAULT 0,
  dropset INTEGER NOT NULL DEFAULT 0,
  rir INTEGER,
  extra_json TEXT NOT NULL DEFAULT '{}',
  last_mutation_id TEXT,
  PRIMARY KEY (week_id, training_index, exercise_index, set_index)
);
