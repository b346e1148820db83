-- The demo tells one story. The athlete's week 7 is their current plan "Upper and lower": its
-- two workouts with the plan's exercises, the seated calf raise just added to the plan and the
-- bench dips just removed from it (optional this week); this morning they logged their first
-- sets, so each exercise with a logged set carries that time. The week's planning data are the
-- same exercises as the reference describes them. The coach's week and the friend's proposal
-- are made of their own plan's exercises too. One body weight a day: the athlete's 78.4 kg of
-- three days ago is what the week, the config and the coach console know. The recipe's values
-- per 100 g are its items' sum over its output mass, as the recipe page computes them.
UPDATE week_users SET planning_exercises = '{
   "bb_squat":{"name":"bb_squat","capt":"Barbell back squat","group":"legs","reps":[5,8],"steps":[20,22.5,25,27.5,30,32.5,35,37.5,40,42.5,45,47.5,50,52.5,55,57.5,60,62.5,65,67.5,70,72.5,75,77.5,80,82.5,85,87.5,90,92.5,95,97.5,100,102.5,105,107.5,110,112.5,115,117.5,120,122.5,125,127.5,130,132.5,135,137.5,140,142.5,145,147.5,150,152.5,155,157.5,160,162.5,165,167.5,170,172.5,175,177.5,180,182.5,185,187.5,190,192.5,195,197.5,200]},
   "bb_romanian_deadlift":{"name":"bb_romanian_deadlift","capt":"Barbell Romanian deadlift","group":"legs","reps":[6,10],"steps":[20,22.5,25,27.5,30,32.5,35,37.5,40,42.5,45,47.5,50,52.5,55,57.5,60,62.5,65,67.5,70,72.5,75,77.5,80,82.5,85,87.5,90,92.5,95,97.5,100,102.5,105,107.5,110,112.5,115,117.5,120,122.5,125,127.5,130,132.5,135,137.5,140,142.5,145,147.5,150,152.5,155,157.5,160,162.5,165,167.5,170,172.5,175,177.5,180,182.5,185,187.5,190,192.5,195,197.5,200]},
   "bb_lunges":{"name":"bb_lunges","capt":"Barbell forward lunge","group":"legs","reps":[8,12],"steps":[20,22.5,25,27.5,30,32.5,35,37.5,40,42.5,45,47.5,50,52.5,55,57.5,60,62.5,65,67.5,70,72.5,75,77.5,80,82.5,85,87.5,90,92.5,95,97.5,100,102.5,105,107.5,110,112.5,115,117.5,120,122.5,125,127.5,130,132.5,135,137.5,140,142.5,145,147.5,150,152.5,155,157.5,160,162.5,165,167.5,170,172.5,175,177.5,180,182.5,185,187.5,190,192.5,195,197.5,200],"own_weight":true,"half_body":true},
   "calf_raise_seated":{"name":"calf_raise_seated","capt":"Seated calf raise","group":"legs","reps":[12,20],"steps":[10,20,30,40,50,60,70,80,90,100,110,120,130,140,150]},
   "db_bench_flat":{"name":"db_bench_flat","capt":"Flat dumbbell bench press","group":"push","reps":[8,12],"steps":[2,4,6,8,10,12,14,16,18,20,22.5,25,27.5,30,32.5,35,37.5,40,42.5,45,47.5,50]},
   "barbell_row_bentover":{"name":"barbell_row_bentover","capt":"Bent-over barbell row","group":"pull","reps":[6,10],"steps":[20,22.5,25,27.5,30,32.5,35,37.5,40,42.5,45,47.5,50,52.5,55,57.5,60,62.5,65,67.5,70,72.5,75,77.5,80,82.5,85,87.5,90,92.5,95,97.5,100,102.5,105,107.5,110,112.5,115,117.5,120,122.5,125,127.5,130,132.5,135,137.5,140,142.5,145,147.5,150,152.5,155,157.5,160,162.5,165,167.5,170,172.5,175,177.5,180,182.5,185,187.5,190,192.5,195,197.5,200]},
   "arnold_press":{"name":"arnold_press","capt":"Arnold press","group":"push","reps":[8,12],"steps":[2,4,6,8,10,12,14,16,18,20,22.5,25,27.5,30,32.5,35,37.5,40,42.5,45,47.5,50]},
   "barbell_curl_standing":{"name":"barbell_curl_standing","capt":"Standing barbell curl","group":"pull","reps":[8,12],"steps":[10,12.5,15,17.5,20,22.5,25,27.5,30,32.5,35,37.5,40,42.5,45,47.5,50,52.5,55,57.5,60,62.5,65,67.5,70,72.5,75,77.5,80]},
   "cable_press_down":{"name":"cable_press_down","capt":"Cable triceps pushdown","group":"push","reps":[10,15],"steps":[5,10,15,20,25,30,35,40,45,50,55,60,65,70,75,80,85,90,95,100,105,110,115,120,125,130,135,140,145,150]},
   "bench_dips":{"name":"bench_dips","capt":"Bench dips","group":"push","reps":[10,15],"steps":[0,5,10,15,20,25],"own_weight":true}}' WHERE user_id = 1;

UPDATE week_users SET first_week_draft = '{"week_code":"2026-W11","week_no":1,"rir_shift":0,"trainings":[{"caption":"Upper and lower","exercises":[{"name":"bb_squat","target_rep":5,"target_weight":100,"sets":[{"rep":0,"weight":0},{"rep":0,"weight":0}]}]}]}'
WHERE user_id = 3;

UPDATE weeks SET structure_rev = 0, week_json = (
  SELECT json_set(json('{"week_code":"2026-W07","week_no":7,"rir_shift":1,"body_weight":78.4,"strength_scale_pct":100,"trainings":[
     {"caption":"Legs 1","caption_key":"preview.day_legs","exercises":[
       {"name":"bb_squat","plan_item_id":"p-squat","target_rep":8,"target_weight":85,"prev_rep":8,"prev_weight":82.5},
       {"name":"bb_romanian_deadlift","plan_item_id":"p-rdl","target_rep":8,"target_weight":67.5,"prev_rep":8,"prev_weight":66.25},
       {"name":"bb_lunges","plan_item_id":"p-lunge","target_rep":10,"target_weight":40,"prev_rep":10,"prev_weight":40},
       {"name":"calf_raise_seated","plan_item_id":"p-calf","target_rep":12,"target_weight":50,"plan_status":1,"pending_plan_change":1}]},
     {"caption":"Upper 1","caption_key":"preview.day_upper","exercises":[
       {"name":"db_bench_flat","plan_item_id":"p-bench","target_rep":10,"target_weight":28,"prev_rep":10,"prev_weight":26},
       {"name":"barbell_row_bentover","plan_item_id":"p-row","target_rep":8,"target_weight":55,"prev_rep":8,"prev_weight":54},
       {"name":"arnold_press","plan_item_id":"p-arnold","target_rep":8,"target_weight":12,"prev_rep":8,"prev_weight":12.25},
       {"name":"barbell_curl_standing","plan_item_id":"p-curl","target_rep":8,"target_weight":27.5,"prev_rep":8,"prev_weight":27},
       {"name":"cable_press_down","plan_item_id":"p-pushdown","target_rep":10,"target_weight":25,"prev_rep":8,"prev_weight":24.5},
       {"name":"bench_dips","plan_item_id":"p-dips","target_rep":12,"target_weight":0,"prev_rep":12,"prev_weight":0,"plan_status":2}]}]}'),
     '$.trainings[0].exercises[0].time', logged, '$.trainings[1].exercises[0].time', logged)
  FROM (SELECT CAST(strftime('%s', today, '+7 hours', '+30 minutes') AS INTEGER) AS logged FROM seed_context))
WHERE id = 1;

UPDATE weeks SET structure_rev = 0, week_json = (
  SELECT json_set(json('{"week_code":"2026-W10","week_no":10,"rir_shift":0,"trainings":[{"caption":"Upper 1","caption_key":"preview.day_upper","exercises":[
     {"name":"db_bench_flat","target_rep":8,"target_weight":32,"prev_rep":8,"prev_weight":32}]}]}'),
     '$.trainings[0].exercises[0].time', CAST(strftime('%s', today, '-1 day', '+18 hours') AS INTEGER))
  FROM seed_context)
WHERE id = 2;

DELETE FROM week_sets WHERE week_id IN (1, 2);
INSERT INTO week_sets (week_id, training_index, exercise_index, set_index, rep, weight, cheat_rep, dropset, rir)
WITH RECURSIVE counts(week_id, training_index, exercise_index, sets) AS (VALUES
  (1, 0, 0, 4), (1, 0, 1, 3), (1, 0, 2, 3), (1, 0, 3, 3),
  (1, 1, 0, 4), (1, 1, 1, 4), (1, 1, 2, 3), (1, 1, 3, 3), (1, 1, 4, 3), (1, 1, 5, 2),
  (2, 0, 0, 2)),
positions(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM positions WHERE n < 5)
SELECT c.week_id, c.training_index, c.exercise_index, p.n, 0, 0, 0, 0, NULL
FROM counts c JOIN positions p ON p.n < c.sets;

-- This morning's sets: two of the squat (the second with a cheat repetition), one bench set
-- with reserve; the coach's first bench set yesterday evening.
UPDATE week_sets SET rep = 8, weight = 82.5 WHERE week_id = 1 AND training_index = 0 AND exercise_index = 0 AND set_index = 0;
UPDATE week_sets SET rep = 7, weight = 82.5, cheat_rep = 1 WHERE week_id = 1 AND training_index = 0 AND exercise_index = 0 AND set_index = 1;
UPDATE week_sets SET rep = 10, weight = 26, rir = 2 WHERE week_id = 1 AND training_index = 1 AND exercise_index = 0 AND set_index = 0;
UPDATE week_sets SET rep = 8, weight = 32 WHERE week_id = 2 AND training_index = 0 AND exercise_index = 0 AND set_index = 0;

UPDATE training_configs SET document = json_set(document, '$.body_weight', 78.4) WHERE user_id = 1;

-- The coach console's summary of the athlete, from the same days: the workout this morning, the
-- diary yesterday (one day of the last seven), the weight three days ago.
UPDATE trainer_console_summaries SET
  weight_kg = 78.4,
  logged_days_7 = 1,
  logged_days_30 = 1,
  last_workout_date = (SELECT strftime('%d.%m.%Y', today) FROM seed_context),
  workout_age_days = 0,
  last_diary_date = (SELECT strftime('%d.%m.%Y', today, '-1 day') FROM seed_context),
  last_weight_date = (SELECT strftime('%d.%m.%Y', today, '-3 days') FROM seed_context),
  weight_age_days = 3
WHERE athlete_id = 1;

-- 100 g water, 200 g chicken breast and 150 g buckwheat give 400 g: 64.9 g protein, 8.75 g fat,
-- 93 g carbohydrates and 732.5 kcal.
UPDATE recipes SET protein_g_100 = 16.225, fat_g_100 = 2.1875, carb_g_100 = 23.25, effective_kcal_100 = 183.125
WHERE id = 1;
UPDATE recipe_versions SET protein_g_100 = 16.225, fat_g_100 = 2.1875, carb_g_100 = 23.25, effective_kcal_100 = 183.125
WHERE recipe_id = 1 AND id = (SELECT version_id FROM recipes WHERE id = 1);
