-- The athlete lets the coach open their nutrition but not edit their plans; the friend shows
-- their progress to friends.
INSERT INTO social_settings (user_id, setting, enabled) VALUES
  (1, 'allow_trainer_edit_plan', 0),
  (3, 'show_progress_to_friends', 1)
  ON CONFLICT (user_id, setting) DO UPDATE SET enabled = excluded.enabled;
