-- The demo people's training configs: two plans (the first current), a progress history of the
-- last two weeks and a progress policy each. The athlete keeps separate windows for push, pull
-- and legs, the coach the common window, the friend has frozen theirs. The stranger has none:
-- their first read answers an empty config at revision 0.
WITH session_times (two_weeks_ago, one_week_ago) AS (
  SELECT CAST(strftime('%s', today, '-14 days', '+18 hours') AS INTEGER),
         CAST(strftime('%s', today, '-7 days', '+18 hours') AS INTEGER)
  FROM seed_context
),
plans (document) AS (
  SELECT json_object(
    'PLANS_EXERCISES', json('[
      {"capt": "Upper and lower",
       "lessons": [{"bb_squat": 4, "bb_romanian_deadlift": 3, "bb_lunges": 3, "calf_raise_seated": 3},
                   {"db_bench_flat": 4, "barbell_row_bentover": 4, "arnold_press": 3, "barbell_curl_standing": 3,
                    "cable_press_down": 3}]},
      {"capt": "Full body",
       "lessons": [{"bb_squat_front": 3, "chest_press_machine": 3, "bent_over_bb_row_reverse_grip": 3,
                    "ab_wheel_rollout": 3}]}
    ]'),
    'CURRENT_PLAN', 0)
)
INSERT INTO training_configs (user_id, document, config_rev)
SELECT 1, json_patch(plans.document, json_object(
         'progress', json_object(
           'bb_squat', json_array(
             json_array(json_object('rep', 8, 'weight', 80, 'count', 3, 'time', two_weeks_ago),
                        json_object('rep', 6, 'weight', 80, 'rir', 1, 'count', 1)),
             json_array(json_object('rep', 8, 'weight', 82.5, 'count', 4, 'time', one_week_ago))),
           'db_bench_flat', json_array(
             json_array(json_object('rep', 10, 'weight', 24, 'count', 3, 'time', two_weeks_ago)),
             json_array(json_object('rep', 10, 'weight', 26, 'count', 2, 'time', one_week_ago),
                        json_object('rep', 9, 'weight', 26, 'dirty', 1, 'count', 1))),
           'bb_lunges', json_array(
             json_array(json_object('rep', 10, 'weight', 40, 'count', 3, 'time', one_week_ago)))),
         'custom_type_progress', 1,
         'freeze_progress', 0, 'freeze_progress_pull', 0, 'freeze_progress_push', 0, 'freeze_progress_legs', 0,
         'min_progress', 0.01, 'max_progress', 0.03,
         'min_progress_pull', 0.01, 'max_progress_pull', 0.025,
         'min_progress_push', 0.01, 'max_progress_push', 0.03,
         'min_progress_legs', 0.015, 'max_progress_legs', 0.04)), 3
FROM plans, session_times
UNION ALL
SELECT 2, json_patch(plans.document, json_object(
         'progress', json_object(
           'db_bench_flat', json_array(
             json_array(json_object('rep', 8, 'weight', 32, 'count', 4, 'time', one_week_ago)))),
         'custom_type_progress', 0, 'freeze_progress', 0, 'min_progress', 0.01, 'max_progress', 0.03)), 1
FROM plans, session_times
UNION ALL
SELECT 3, json_patch(plans.document, json_object(
         'progress', json_object(
           'bb_squat', json_array(
             json_array(json_object('rep', 5, 'weight', 100, 'count', 5, 'time', two_weeks_ago)),
             json_array(json_object('rep', 5, 'weight', 100, 'count', 3, 'time', one_week_ago),
                        json_object('rep', 4, 'weight', 100, 'DS', 2, 'count', 2))),
           'barbell_row_bentover', json_array(
             json_array(json_object('rep', 10, 'weight', 60, 'rir', 2, 'count', 4, 'time', one_week_ago)))),
         'custom_type_progress', 0, 'freeze_progress', 1, 'min_progress', 0.005, 'max_progress', 0.02)), 1
FROM plans, session_times;
