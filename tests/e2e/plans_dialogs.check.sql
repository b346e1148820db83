-- The athlete's third plan is the new one: the exercise in its first workout, the second empty.
SELECT COUNT(*) = 1 FROM training_configs
 WHERE user_id = (SELECT id FROM users WHERE login = 'athlete@example.org')
   AND json_extract(document, '$.PLANS_EXERCISES[2].capt') = 'New plan'
   AND json_extract(document, '$.PLANS_EXERCISES[2].lessons[0].bb_squat_front') = 3;
