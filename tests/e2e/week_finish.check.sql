-- Week 8 is the athlete's current week, its sets empty, and the finished week's sessions are in
-- the stored progress history.
SELECT COUNT(*) = 1 FROM weeks WHERE user_id = 1 AND is_current = 1 AND week_code = 'week8' AND week_no = 8;
SELECT COUNT(*) > 0 AND SUM(rep) = 0 FROM week_sets
 WHERE week_id = (SELECT id FROM weeks WHERE user_id = 1 AND week_code = 'week8');
SELECT json_array_length(document, '$.progress.bench_press') >= 1
   AND json_array_length(document, '$.progress.squat') >= 1
  FROM training_configs WHERE user_id = 1;
