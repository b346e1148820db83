-- Week 8 is the athlete's current week, its sets empty, and the finished week's sessions are in
-- the stored progress history, dated, the one logged during the walk too.
SELECT COUNT(*) = 1 FROM weeks WHERE user_id = 1 AND is_current = 1 AND week_code = 'week8' AND week_no = 8;
SELECT COUNT(*) > 0 AND SUM(rep) = 0 FROM week_sets
 WHERE week_id = (SELECT id FROM weeks WHERE user_id = 1 AND week_code = 'week8');
SELECT json_extract(document, '$.progress.bb_squat[#-1][0].weight') = 82.5
   AND json_extract(document, '$.progress.bb_squat[#-1][0].time') > 0
   AND json_extract(document, '$.progress.db_bench_flat[#-1][0].weight') = 26
   AND json_extract(document, '$.progress.bb_romanian_deadlift[#-1][0].weight') = 67.5
   AND json_extract(document, '$.progress.bb_romanian_deadlift[#-1][0].time') > 0
  FROM training_configs WHERE user_id = 1;
