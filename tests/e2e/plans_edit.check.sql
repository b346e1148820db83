-- The saved plan lost its deleted row and kept the first row's four sets.
SELECT COUNT(*) = 1 FROM training_configs
 WHERE user_id = (SELECT id FROM users WHERE login = 'athlete@example.org')
   AND document NOT LIKE '%"bb_romanian_deadlift"%' AND document LIKE '%{"bb_squat":4,%';
