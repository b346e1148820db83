-- Two published collections and one that is not. The athlete subscribes to "Everyday staples"
-- (shown in the library) but not to "Breakfast basics", whose "Overnight oats" nests the
-- staples' "Berry compote"; the oats' first version was replaced and is no longer published.
INSERT INTO food_collections (id, title, description, published, sort_order) VALUES
  (1, 'Breakfast basics', 'Oats, milk and fruit for a quick start into the day', 1, 10),
  (2, 'Everyday staples', 'Bread, eggs, yogurt and a fruit compote', 1, 20),
  (3, 'Holiday baking', 'Not published yet', 0, 30);

INSERT INTO food_collection_items (id, collection_id, item_type, name, protein_g_100, fat_g_100, carb_g_100,
                                   ethanol_g_100, effective_kcal_100, sort_order) VALUES
  (1, 1, 'collection', 'Rolled oats', 13.5, 6.5, 58.7, 0, 367, 10),
  (2, 1, 'collection_recipe', 'Overnight oats', 5.6, 2.9, 22.1, 0, 137, 20),
  (3, 2, 'collection', 'Whole-grain bread', 9, 3, 41, 0, 227, 10),
  (4, 2, 'collection', 'Greek yogurt', 9, 5, 4, 0, 97, 20),
  (5, 2, 'collection_recipe', 'Berry compote', 0.7, 0.2, 17.6, 0, 75, 30),
  (6, 3, 'collection', 'Marzipan', 8, 25, 57, 0, 493, 10);

INSERT INTO food_collection_recipe_versions (id, item_id, version_no, published, output_mass_g) VALUES
  (10, 2, 1, 0, 300),
  (11, 2, 2, 1, 280),
  (12, 5, 1, 1, 220);

INSERT INTO food_collection_recipe_components (version_id, sort_order, source_code, name, mass_g, protein_g_100,
                                               fat_g_100, carb_g_100, ethanol_g_100, effective_kcal_100,
                                               source_collection_item_id, nested_version_id) VALUES
  (10, 10, 'collection', 'Rolled oats', 80, 13.5, 6.5, 58.7, 0, 367, 1, NULL),
  (11, 10, 'water', 'Water', -20, 0, 0, 0, 0, 0, NULL, NULL),
  (11, 20, 'collection', 'Rolled oats', 60, 13.5, 6.5, 58.7, 0, 367, 1, NULL),
  (11, 30, 'collection', 'Milk 1.5 %', 150, 3.4, 1.5, 4.8, 0, 47, NULL, NULL),
  (11, 40, 'collection_recipe', 'Berry compote', 50, 0.7, 0.2, 17.6, 0, 75, 5, 12),
  (11, 50, 'water', 'Water', 40, 0, 0, 0, 0, 0, NULL, NULL),
  (12, 10, 'collection', 'Mixed berries', 200, 0.9, 0.3, 9.6, 0, 46, NULL, NULL),
  (12, 20, 'collection', 'Sugar', 30, 0, 0, 100, 0, 400, NULL, NULL),
  (12, 30, 'water', 'Water', -10, 0, 0, 0, 0, 0, NULL, NULL);

INSERT INTO food_collection_subscriptions (user_id, collection_id, display_enabled) VALUES (1, 2, 1);
