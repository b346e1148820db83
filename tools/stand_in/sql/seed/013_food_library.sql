-- The athlete's library: 14 more foods ("Rice cakes" archived, "Buckwheat" and "Tahini" with
-- barcodes, "Dry red wine" with ethanol) and the recipe "Chicken with buckwheat".
INSERT INTO foods (id, owner_id, name, protein_g_100, fat_g_100, carb_g_100, ethanol_g_100, effective_kcal_100,
                   default_portion_g, barcode, archived) VALUES
  (3, 1, 'Buckwheat', 12.6, 3.3, 62, 0, 343, 70, '40170725', 0),
  (4, 1, 'Olive oil', 0, 99.8, 0, 0, 898, 10, NULL, 0),
  (5, 1, 'Chicken breast', 23, 1.9, 0, 0, 109, 150, NULL, 0),
  (6, 1, 'Brown rice', 7.5, 2.7, 72, 0, 343, 70, NULL, 0),
  (7, 1, 'Tahini', 17, 53, 21, 0, 629, 15, '73513537', 0),
  (8, 1, 'Dry red wine', 0.1, 0, 2.6, 10.5, 84, 150, NULL, 0),
  (9, 1, 'Rice cakes', 8, 3, 80, 0, 379, 10, NULL, 1),
  (10, 1, 'Lentils', 24, 1.1, 48, 0, 298, 60, NULL, 0),
  (11, 1, 'Banana', 1.1, 0.3, 22.8, 0, 98, 120, NULL, 0),
  (12, 1, 'Almonds', 21, 50, 22, 0, 622, 30, NULL, 0),
  (13, 1, 'Whole milk', 3.3, 3.6, 4.8, 0, 65, 200, NULL, 0),
  (14, 1, 'Eggs', 12.6, 10, 0.7, 0, 143, 60, NULL, 0),
  (15, 1, 'Honey', 0.3, 0, 82, 0, 330, 20, NULL, 0),
  (16, 1, 'Spinach', 2.9, 0.4, 3.6, 0, 30, 80, NULL, 0);

INSERT INTO recipes (id, owner_id, name, version_id, output_mass_g, protein_g_100, fat_g_100, carb_g_100,
                     effective_kcal_100, items_json) VALUES
  (1, 1, 'Chicken with buckwheat', 1, 400, 14.9, 2.6, 23.3, 176,
   '[{"source_code":"water","name":"Water","mass_g":100},{"source_code":"food","name":"Chicken breast","mass_g":200,"protein_g_100":23,"fat_g_100":1.9,"carb_g_100":0,"effective_kcal_100":109,"source_food_id":5},{"source_code":"food","name":"Buckwheat","mass_g":150,"protein_g_100":12.6,"fat_g_100":3.3,"carb_g_100":62,"effective_kcal_100":343,"source_food_id":3}]');
