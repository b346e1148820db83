-- The mended name, the oat flakes before it and the food added while it waited are all stored.
SELECT COUNT(*) = 1 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' AND i.name LIKE 'Slow cooked porridge%' AND length(i.name) = 200;
SELECT COUNT(*) = 1 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' AND i.name = 'Cottage cheese';
SELECT COUNT(*) = 1 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' AND i.name = 'Oat flakes';
