-- The coach's thresholds as a new coach starts with them, and the athlete's console summary: a
-- workout 17 days ago and 2 diary days of the last 7 raise two signals; one session is frozen,
-- one runs.
INSERT INTO trainer_console_settings (coach_id, training_inactive_days, nutrition_min_days_7, weight_stale_days)
VALUES (2, 7, 3, 14);

INSERT INTO trainer_console_summaries (athlete_id, has_plan, has_week, week_started, week_complete, logged_days_7,
  logged_days_30, weight_kg, delta_30_kg, last_workout_date, workout_age_days, last_diary_date, last_weight_date,
  weight_age_days)
VALUES (1, 1, 1, 1, 0, 2, 11, 81.4, -1.2, '10.12.2026', 17, '25.12.2026', '22.12.2026', 5);

INSERT INTO trainer_console_sessions (athlete_id, position, progress_percent, is_frozen, is_active) VALUES
  (1, 1, 45.5, 1, 0),
  (1, 2, 72, 0, 1),
  (1, 3, NULL, 0, 0);
