-- Both sets of the first card went out, the one typed offline after the restart, each under a
-- mutation id of the app.
SELECT COUNT(*) = 2 FROM week_sets
 WHERE week_id = 1 AND training_index = 0 AND exercise_index = 0
   AND ((set_index = 0 AND rep = 8 AND weight = 60) OR (set_index = 1 AND rep = 7 AND weight = 57.5))
   AND last_mutation_id LIKE 'mobile-%';
