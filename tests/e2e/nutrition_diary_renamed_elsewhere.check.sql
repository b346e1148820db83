-- The day holds the two apples and the cherry: the apple renamed first, as it stood, the other
-- apple as it was, the banana gone.
SELECT COUNT(*) = 3 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15';
SELECT group_concat(name, '|') = 'Green apple|Apple|Cherry' FROM (SELECT i.name FROM nutrition_day_items i
  JOIN nutrition_days d ON d.id = i.day_id WHERE d.user_id = 1 AND d.log_date = '2026-03-15'
  ORDER BY i.sort_order, i.id);
