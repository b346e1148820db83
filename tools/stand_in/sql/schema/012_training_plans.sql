-- Each user's training plans as the plans API carries them, in order (position from 0): a record
-- with `caption`, `lessons` and whatever else the app sent back, its `_plan_id` included. A user
-- without rows has their plans made from the config's PLANS_EXERCISES on first use.
CREATE TABLE training_plans (
  user_id INTEGER NOT NULL REFERENCES users(id),
  position INTEGER NOT NULL CHECK (position >= 0),
  plan TEXT NOT NULL CHECK (json_valid(plan) AND json_type(plan) = 'object'),
  PRIMARY KEY (user_id, position)
);

-- The ready templates offered to everyone: days of entries with a set count per level.
CREATE TABLE plan_templates (
  template_key TEXT PRIMARY KEY,
  position INTEGER NOT NULL UNIQUE,
  caption TEXT NOT NULL,
  days TEXT NOT NULL CHECK (json_valid(days) AND json_type(days) = 'array')
);

INSERT INTO plan_templates (template_key, position, caption, days) VALUES
  ('full_body_3', 0, 'Full body, three days', json('[
    [{"key": "bb_squat", "caption": "Barbell back squat", "sets": {"junior": 3, "middle": 4, "profi": 5}},
     {"key": "db_bench_flat", "caption": "Flat dumbbell bench press", "sets": {"junior": 3, "middle": 3, "profi": 4}},
     {"key": "barbell_row_bentover", "caption": "Bent-over barbell row", "sets": {"junior": 3, "middle": 3, "profi": 4}}],
    [{"key": "bb_romanian_deadlift", "caption": "Barbell Romanian deadlift", "sets": {"junior": 2, "middle": 3, "profi": 4}},
     {"key": "arnold_press", "caption": "Arnold press", "sets": {"junior": 2, "middle": 3, "profi": 3}},
     {"key": "cable_crunch_prayer", "caption": "Kneeling cable crunch", "sets": {"junior": 0, "middle": 2, "profi": 3}}],
    [{"key": "bb_lunges", "caption": "Barbell forward lunge", "sets": {"junior": 0, "middle": 0, "profi": 3}},
     {"key": "bb_power_clean", "caption": "Barbell power clean", "sets": {"junior": 0, "middle": 0, "profi": 3}}]
  ]')),
  ('upper_lower_4', 1, 'Upper and lower, four days', json('[
    [{"key": "chest_press_machine", "caption": "Machine chest press", "sets": {"junior": 3, "middle": 4, "profi": 4}},
     {"key": "bent_over_bb_row_reverse_grip", "caption": "Reverse-grip bent-over barbell row", "sets": {"junior": 3, "middle": 4, "profi": 4}},
     {"key": "barbell_curl_standing", "caption": "Standing barbell curl", "sets": {"junior": 2, "middle": 3, "profi": 3}},
     {"key": "cable_press_down", "caption": "Cable triceps pushdown", "sets": {"junior": 2, "middle": 3, "profi": 3}}],
    [{"key": "bb_squat_front", "caption": "Barbell front squat", "sets": {"junior": 3, "middle": 4, "profi": 5}},
     {"key": "cable_seated_leg_curl", "caption": "Seated cable leg curl with ankle strap", "sets": {"junior": 3, "middle": 3, "profi": 4}},
     {"key": "calf_raise_seated", "caption": "Seated calf raise", "sets": {"junior": 2, "middle": 3, "profi": 4}}],
    [{"key": "db_flyes", "caption": "Flat dumbbell fly", "sets": {"junior": 2, "middle": 3, "profi": 3}},
     {"key": "barbell_row_bentover_chest", "caption": "Bent-over barbell row to chest", "sets": {"junior": 3, "middle": 3, "profi": 4}}],
    [{"key": "db_blg_split_squat", "caption": "Dumbbell Bulgarian split squat", "sets": {"junior": 2, "middle": 3, "profi": 4}},
     {"key": "bb_good_mornings", "caption": "Barbell good morning", "sets": {"junior": 0, "middle": 2, "profi": 3}}]
  ]'));
