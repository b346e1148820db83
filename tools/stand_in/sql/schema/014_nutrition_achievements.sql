-- The nutrition achievements the service has computed for a person: one row an achievement,
-- under its disc key ("achievement_" + code) with the rank now credited and the best one. Rows
-- of the older form go out by disc key with a bare `rank` and `value`, as the service still sends
-- some.
CREATE TABLE nutrition_achievements (
  user_id INTEGER NOT NULL REFERENCES users(id),
  disc_key TEXT NOT NULL,
  current_rank INTEGER NOT NULL CHECK (current_rank BETWEEN 0 AND 6),
  best_rank INTEGER NOT NULL CHECK (best_rank BETWEEN 0 AND 6),
  metric_rank INTEGER,
  current_value REAL NOT NULL DEFAULT 0,
  best_value REAL,
  period_from TEXT,
  period_to TEXT,
  best_started_on TEXT,
  best_ended_on TEXT,
  older_form INTEGER NOT NULL DEFAULT 0 CHECK (older_form IN (0, 1)),
  PRIMARY KEY (user_id, disc_key)
);
