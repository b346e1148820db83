-- Body weight by user and date; `revision` guards each date's writes.
CREATE TABLE body_weights (
  user_id INTEGER NOT NULL REFERENCES users(id),
  measured_on TEXT NOT NULL,
  weight_kg REAL NOT NULL,
  revision INTEGER NOT NULL DEFAULT 1,
  PRIMARY KEY (user_id, measured_on)
);
