-- Both edits made before the session ended are stored for the athlete after the new sign-in.
SELECT COUNT(*) = 1 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' AND i.name = 'Oat flakes' AND i.mass_g = 55;
SELECT COUNT(*) = 1 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' AND i.name = 'Green tea';
