-- The athlete's diary: yesterday with three items, an empty today, the same target on both;
-- two foods of their own, one with a barcode; a catalogue product; a body weight three days ago.
INSERT INTO foods (id, owner_id, name, protein_g_100, fat_g_100, carb_g_100, effective_kcal_100, default_portion_g,
                   barcode) VALUES
  (1, 1, 'Oat flakes', 13, 7, 60, 355, 40, '96385074'),
  (2, 1, 'Cottage cheese', 18, 5, 3, 129, 150, NULL);

INSERT INTO barcode_catalog (barcode, name, protein_g_100, fat_g_100, carb_g_100, effective_kcal_100,
                             default_portion_g) VALUES
  ('4006381333931', 'Mineral water', 0, 0, 0, 0, 500);

INSERT INTO nutrition_days (id, user_id, log_date, revision, status_code, sections_json, target_kcal,
                            target_protein_g, target_fat_g, target_carb_g) VALUES
  (1, 1, (SELECT date(today, '-1 day') FROM seed_context), 3, 'draft',
   '[{"key":"breakfast","name":"Breakfast"},{"key":"lunch","name":"Lunch"},{"key":"dinner","name":"Dinner"}]',
   2400, 150, 70, 290),
  (2, 1, (SELECT today FROM seed_context), 1, 'draft',
   '[{"key":"breakfast","name":"Breakfast"},{"key":"lunch","name":"Lunch"},{"key":"dinner","name":"Dinner"}]',
   2400, 150, 70, 290);

INSERT INTO nutrition_day_items (day_id, source_code, name, name_snapshot, mass_g, protein_g_100, fat_g_100,
                                 carb_g_100, ethanol_g_100, effective_kcal_100, energy_mode_code, barcode,
                                 section_key, sort_order, source_food_id) VALUES
  (1, 'food', 'Oat flakes', 'Oat flakes', 40, 13, 7, 60, 0, 355, NULL, '96385074', 'breakfast', 10, 1),
  (1, 'food', 'Cottage cheese', 'Cottage cheese', 150, 18, 5, 3, 0, 129, NULL, NULL, 'lunch', 20, 2),
  (1, 'manual', 'Apple', 'Apple', 180, 0.3, 0.2, 11.4, 0, 49, 'calculated', NULL, 'dinner', 30, NULL);
