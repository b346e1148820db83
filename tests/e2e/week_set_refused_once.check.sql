-- The refused set went out on the retry, under a mutation id of the app.
SELECT COUNT(*) = 1 FROM week_sets
 WHERE week_id = 1 AND training_index = 0 AND exercise_index = 0 AND set_index = 0
   AND rep = 8 AND weight = 60 AND last_mutation_id LIKE 'mobile-%';
