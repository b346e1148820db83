-- The coach's plan landed in the athlete's plans as a third one.
SELECT COUNT(*) = 1 FROM training_configs
 WHERE user_id = (SELECT id FROM users WHERE login = 'athlete@example.org')
   AND json_array_length(json_extract(document, '$.PLANS_EXERCISES')) = 3
   AND json_extract(document, '$.PLANS_EXERCISES[2].capt') = 'Copy: Upper and lower';
