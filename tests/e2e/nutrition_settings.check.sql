-- The weight of the day and the goal were saved for the athlete; the target profile of the day
-- follows the energy target.
SELECT COUNT(*) = 1 FROM body_weights WHERE user_id = 1 AND weight_kg = 80;
SELECT COUNT(*) = 1 FROM nutrition_energy_settings WHERE user_id = 1 AND json_extract(settings_json, '$.goal_code') = 'cut';
SELECT COUNT(*) >= 1 FROM nutrition_target_profiles WHERE user_id = 1;
