-- The athlete's set went out for the athlete, under a mutation id of the app.
SELECT COUNT(*) = 1 FROM week_sets
 WHERE week_id = 1 AND training_index = 0 AND exercise_index = 0 AND set_index = 0
   AND rep = 6 AND weight = 55 AND last_mutation_id LIKE 'mobile-%';
-- The coach's week is as seeded: nothing was written to it, their own 8 x 32 stands.
SELECT COUNT(*) = 0 FROM week_sets WHERE week_id = 2 AND last_mutation_id IS NOT NULL;
SELECT COUNT(*) = 1 FROM week_sets
 WHERE week_id = 2 AND training_index = 0 AND exercise_index = 0 AND set_index = 0 AND rep = 8 AND weight = 32;
SELECT COUNT(*) = 0 FROM week_sets WHERE week_id = 2 AND rep = 6 AND weight = 55;
