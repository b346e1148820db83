-- The stranger's configuration holds the template as its one plan.
SELECT COUNT(*) = 1 FROM training_configs
 WHERE user_id = (SELECT id FROM users WHERE login = 'stranger@example.org')
   AND json_array_length(json_extract(document, '$.PLANS_EXERCISES')) = 1
   AND json_extract(document, '$.PLANS_EXERCISES') LIKE '%"bb_squat"%';
-- Accepting the planned first week made it the current week, the plan's first workout first.
SELECT COUNT(*) = 1 FROM weeks
 WHERE user_id = (SELECT id FROM users WHERE login = 'stranger@example.org') AND is_current = 1
   AND json_extract(week_json, '$.trainings[0].exercises[0].name') = 'bb_squat';
