-- The athlete's third plan is the smart week: four workouts, the fourth with the replacement.
SELECT COUNT(*) = 1 FROM training_configs
 WHERE user_id = (SELECT id FROM users WHERE login = 'athlete@example.org')
   AND json_extract(document, '$.PLANS_EXERCISES[2].capt') = 'Smart plan'
   AND json_array_length(json_extract(document, '$.PLANS_EXERCISES[2].lessons')) = 4
   AND json_extract(document, '$.PLANS_EXERCISES[2].lessons[3].bb_good_mornings') IS NOT NULL;
