-- The day holds the two apples only: the one renamed first, as it stood, the other as it was.
SELECT COUNT(*) = 2 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15';
SELECT name = 'Green apple' FROM (SELECT i.name FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' ORDER BY i.sort_order, i.id LIMIT 1);
SELECT name = 'Apple' FROM (SELECT i.name FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' ORDER BY i.sort_order, i.id LIMIT 1 OFFSET 1);
