-- Today holds the oat flakes at 55 g and the scanned mineral water.
SELECT COUNT(*) = 1 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' AND i.name = 'Oat flakes' AND i.mass_g = 55;
SELECT COUNT(*) = 1 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-15' AND i.barcode = '4006381333931';
-- The 14th, saved in its edit session, holds the cottage cheese at 60 g instead of 150 g.
SELECT COUNT(*) = 1 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-14' AND i.name = 'Cottage cheese' AND i.mass_g = 60;
SELECT COUNT(*) = 0 FROM nutrition_day_items i JOIN nutrition_days d ON d.id = i.day_id
  WHERE d.user_id = 1 AND d.log_date = '2026-03-14' AND i.mass_g = 150;
