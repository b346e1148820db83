-- The coach's goal was saved for the athlete; the athlete's weight stayed theirs.
SELECT COUNT(*) = 1 FROM nutrition_energy_settings WHERE user_id = 1 AND json_extract(settings_json, '$.goal_code') = 'gain';
SELECT COUNT(*) = 1 FROM body_weights WHERE user_id = 1 AND weight_kg = 78.4;
SELECT COUNT(*) = 0 FROM nutrition_energy_settings WHERE user_id = 2;
