-- Week 8 is current with its sets empty; week 7 keeps the sets it had, the refused set not among them.
SELECT COUNT(*) = 1 FROM weeks WHERE user_id = 1 AND is_current = 1 AND week_code = 'week8'
   AND json_extract(week_json, '$.week_code') = 'week8';
SELECT COUNT(*) > 0 AND SUM(rep) = 0 FROM week_sets
 WHERE week_id = (SELECT id FROM weeks WHERE user_id = 1 AND week_code = 'week8');
SELECT COUNT(*) = 0 FROM week_sets
 WHERE week_id = (SELECT id FROM weeks WHERE user_id = 1 AND week_code = '2026-W07')
   AND training_index = 0 AND exercise_index = 0 AND set_index = 0 AND rep = 8 AND weight = 60;
