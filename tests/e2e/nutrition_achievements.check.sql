-- The athlete withdrew the coach's access to nutrition.
SELECT COUNT(*) = 1 FROM social_settings WHERE user_id = 1 AND setting = 'allow_trainer_nutrition_access' AND enabled = 0;
