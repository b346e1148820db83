-- The oat flakes hold the 75 g typed for them, the tahini its 15 g; the buckwheat is gone.
SELECT COUNT(*) = 1 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' AND i.name = 'Oat flakes' AND i.mass_g = 75;
SELECT COUNT(*) = 1 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' AND i.name = 'Tahini' AND i.mass_g = 15;
SELECT COUNT(*) = 2 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15';
