-- The saved plan lost its deleted row and kept the first row's four sets (the progress history
-- still names the deleted exercise, so only the plans are looked at).
SELECT COUNT(*) = 1 FROM training_configs
 WHERE user_id = (SELECT id FROM users WHERE login = 'athlete@example.org')
   AND json_extract(document, '$.PLANS_EXERCISES') NOT LIKE '%"bb_romanian_deadlift"%'
   AND json_extract(document, '$.PLANS_EXERCISES') LIKE '%{"bb_squat":4,%';
