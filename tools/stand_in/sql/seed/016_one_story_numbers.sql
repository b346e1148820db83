-- The same facts on every screen. The athlete's energy settings and target profile are in force
-- since the day of their body weight (female, as the profile says, 30 years, 168 cm, on their
-- feet, 8000 steps: 2370 kcal at 78.4 kg; 2 g protein and 1 g fat per kg, the carbohydrates
-- filling the rest), and the diary's days carry the target they give. The seated calf raise, new in the plan, was trained before:
-- the week's current sets are its latest session. The coach console knows one body weight, so no
-- change over 30 days. The notable results and the badges' related exercises are the athlete's
-- best sets of the exercises they train, as the strength results show them.
INSERT OR IGNORE INTO nutrition_energy_settings (user_id, effective_from, sex_code, settings_json)
SELECT 1, date(today, '-3 days'), 'female',
       '{"age_years":30,"height_cm":168,"activity_model_code":"on_feet","daily_steps":8000,"goal_code":"maintain",'
       || '"goal_percent":0,"strength_enabled":0,"strength_sessions_per_week":3,"strength_duration_min":60,'
       || '"strength_distribution_mode":"uniform","sex_code":"female",'
       || '"training_week":{"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0}}'
FROM seed_context;

INSERT OR IGNORE INTO nutrition_target_profiles (user_id, effective_from, profile_json)
SELECT 1, date(today, '-3 days'),
       json_object('calc_mode_code', 'auto_energy', 'weight_source_date', date(today, '-3 days'),
                   'body_weight_kg', 78.4,
                   'protein_basis_code', 'body', 'protein_g_per_kg', 2,
                   'fat_basis_code', 'body', 'fat_g_per_kg', 1,
                   'carb_basis_code', 'body', 'carb_g_per_kg', 3.31)
FROM seed_context;

-- 2370 - 4 x 156.8 - 9 x 78.4 leaves 1037.2 kcal: 259.3 g of carbohydrates.
UPDATE nutrition_days SET target_kcal = 2370, target_protein_g = 156.8, target_fat_g = 78.4, target_carb_g = 259.3
WHERE user_id = 1 AND target_kcal = 2400 AND target_protein_g = 150;

-- The calf raise's latest session: 3 x 8 at 49 kg (014_graph_histories: 40 + 1 x 9).
UPDATE weeks SET week_json = json_set(week_json, '$.trainings[0].exercises[3].prev_rep', 8,
                                      '$.trainings[0].exercises[3].prev_weight', 49)
WHERE id = 1 AND json_extract(week_json, '$.trainings[0].exercises[3].name') = 'calf_raise_seated'
  AND json_extract(week_json, '$.trainings[0].exercises[3].prev_rep') IS NULL;

UPDATE trainer_console_summaries SET delta_30_kg = NULL WHERE athlete_id = 1;

DELETE FROM notable_results WHERE user_id = 1;
INSERT INTO notable_results (user_id, position, title, result, image, grade_color, exercise) VALUES
  (1, 1, '', '', '/images/squat.png', '#2e9e5a', 'bb_squat'),
  (1, 2, '', '', '/images/bench.png', 'rgb(45, 110, 215)', 'db_bench_flat'),
  (1, 3, '', '', '/images/deadlift.png', '#d6961e', 'bb_romanian_deadlift'),
  (1, 4, '', '', '/images/press.png', '#2e9e5a', 'arnold_press'),
  (1, 5, '', '', '/images/pullup.png', 'rgb(130, 90, 180)', 'barbell_row_bentover');

UPDATE strength_badges SET exercise = CASE disc_key
    WHEN 'squat' THEN 'bb_squat' WHEN 'bench' THEN 'db_bench_flat' WHEN 'deadlift' THEN 'bb_romanian_deadlift'
    WHEN 'press' THEN 'arnold_press' WHEN 'pullup' THEN 'barbell_row_bentover' END
WHERE user_id = 1;
