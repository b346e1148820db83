-- The athlete weighed in three days ago.
INSERT INTO body_weights (user_id, measured_on, weight_kg, revision) VALUES
  (1, (SELECT date(today, '-3 days') FROM seed_context), 78.4, 1);
