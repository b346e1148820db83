-- People, who coaches whom, friendships, and the sign-in state.
CREATE TABLE users (
  id INTEGER PRIMARY KEY,
  login TEXT NOT NULL UNIQUE COLLATE NOCASE,
  name TEXT NOT NULL,
  password_hash TEXT NOT NULL
);

CREATE TABLE coach_athletes (
  coach_id INTEGER NOT NULL REFERENCES users(id),
  athlete_id INTEGER NOT NULL REFERENCES users(id),
  PRIMARY KEY (coach_id, athlete_id)
);

-- What an athlete lets their coach see and change: can_view_graphs, can_view_nutrition,
-- can_view_week, can_create_week, can_edit_plan. A missing row denies.
CREATE TABLE athlete_permissions (
  athlete_id INTEGER NOT NULL,
  coach_id INTEGER NOT NULL,
  permission TEXT NOT NULL,
  allowed INTEGER NOT NULL CHECK (allowed IN (0, 1)),
  PRIMARY KEY (athlete_id, coach_id, permission),
  FOREIGN KEY (coach_id, athlete_id) REFERENCES coach_athletes(coach_id, athlete_id) ON DELETE CASCADE
);

-- One row for each direction.
CREATE TABLE friendships (
  user_id INTEGER NOT NULL REFERENCES users(id),
  friend_id INTEGER NOT NULL REFERENCES users(id),
  PRIMARY KEY (user_id, friend_id)
);

-- Tokens of the app (zem_token) and of the sign-in page's browser, kept as SHA-256 only.
CREATE TABLE session_tokens (
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL CHECK (kind IN ('app', 'web')),
  expires_at INTEGER NOT NULL
);

CREATE TABLE sign_in_codes (
  code_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  app TEXT NOT NULL,
  state TEXT NOT NULL,
  expires_at INTEGER NOT NULL
);
