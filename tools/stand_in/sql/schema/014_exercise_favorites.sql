-- The exercises each user marked as favourites in the exercise catalogue.
CREATE TABLE exercise_favorites (
  user_id INTEGER NOT NULL REFERENCES users(id),
  exercise_key TEXT NOT NULL,
  PRIMARY KEY (user_id, exercise_key)
);
