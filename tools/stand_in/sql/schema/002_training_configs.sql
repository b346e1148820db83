-- Each user's training config: one JSON object (plans, progress history, progress policy, ...)
-- and its revision, which every configuration upload must name and moves on by one. A user
-- without a row has an empty config at revision 0.
CREATE TABLE training_configs (
  user_id INTEGER PRIMARY KEY REFERENCES users(id),
  document TEXT NOT NULL CHECK (json_valid(document) AND json_type(document) = 'object'),
  config_rev INTEGER NOT NULL CHECK (config_rev > 0)
);
