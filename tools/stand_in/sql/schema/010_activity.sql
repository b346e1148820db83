-- The last activity of each kind per person, for the reminder status: a training set as UTC
-- "YYYY-MM-DD HH:MM:SS", a diary day and a body weight as "YYYY-MM-DD".
CREATE TABLE activity (
  user_id INTEGER NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL CHECK (kind IN ('training', 'nutrition', 'weight')),
  last_at TEXT NOT NULL,
  PRIMARY KEY (user_id, kind)
);
