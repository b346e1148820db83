-- The oat flakes added while the athlete's session had ended are stored once, for the athlete.
SELECT COUNT(*) = 1 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' AND i.name = 'Oat flakes';
-- The coach's day holds nothing: no item of the athlete's went out under the coach's session.
SELECT COUNT(*) = 0 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 2 AND d.log_date = '2026-03-15';
