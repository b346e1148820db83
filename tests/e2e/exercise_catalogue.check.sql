-- The star, the range and repetitions, and the second workout of the athlete's current plan.
SELECT COUNT(*) = 1 FROM exercise_favorites WHERE user_id = 1 AND exercise_key = 'concentration_curl';
SELECT json_extract(document, '$.EXERCISE_OVERRIDES.concentration_curl.steps') = 'steps_2'
       AND json_extract(document, '$.EXERCISE_OVERRIDES.concentration_curl.reps') = '[6,10]'
  FROM training_configs WHERE user_id = 1;
SELECT json_extract(document, '$.PLANS_EXERCISES[0].lessons[1].concentration_curl') = 3
       AND json_extract(document, '$.PLANS_EXERCISES[0].lessons[0].concentration_curl') IS NULL
  FROM training_configs WHERE user_id = 1;
