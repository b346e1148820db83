-- The set logged after the refused one went out; the refused one did not.
SELECT COUNT(*) = 1 FROM week_sets
 WHERE week_id = 1 AND training_index = 0 AND exercise_index = 0 AND set_index = 2
   AND rep = 6 AND weight = 50 AND last_mutation_id LIKE 'mobile-%';
SELECT COUNT(*) = 0 FROM week_sets
 WHERE week_id = 1 AND training_index = 0 AND exercise_index = 0 AND set_index = 0 AND rep = 8 AND weight = 60;
