-- The range added and then deleted left nothing in the athlete's configuration.
SELECT COUNT(*) = 1 FROM training_configs
 WHERE user_id = (SELECT id FROM users WHERE login = 'athlete@example.org')
   AND document NOT LIKE '%Dumbbells 2%';
