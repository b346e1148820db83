-- The athlete's nutrition achievements: four computed rows; the closed days come as the service
-- sends older rows, by disc key with a bare rank, and the average break has no row at all.
INSERT INTO nutrition_achievements (user_id, disc_key, current_rank, best_rank, metric_rank, current_value, best_value,
                                    period_from, period_to, best_started_on, best_ended_on, older_form) VALUES
  (1, 'achievement_nutrition_stability', 3, 4, 5, 72.5, 81.25, '2026-01-01', '2026-03-14', NULL, NULL, 0),
  (1, 'achievement_nutrition_max_streak', 2, 3, NULL, 9, 21, '2026-01-01', '2026-03-14', '2026-01-05', '2026-01-25', 0),
  (1, 'achievement_nutrition_closed_days', 3, 3, NULL, 41, NULL, NULL, NULL, NULL, NULL, 1),
  (1, 'achievement_nutrition_weight_moved', 1, 1, NULL, 12.4, NULL, NULL, NULL, NULL, NULL, 0);
