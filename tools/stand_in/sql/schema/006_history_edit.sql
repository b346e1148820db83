-- Editing a past diary day: a captcha challenge answered once gives a proof, a proof opens one
-- edit session of the caller on that day, and the session holds the working copy until it is
-- committed, cancelled or runs out.
CREATE TABLE captcha_challenges (
  id TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  action TEXT NOT NULL,
  answer_token TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  answered INTEGER NOT NULL DEFAULT 0 CHECK (answered IN (0, 1))
);

CREATE TABLE captcha_proofs (
  -- SHA-256 of the proof token handed out
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  action TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0 CHECK (used IN (0, 1))
);

CREATE TABLE history_edit_sessions (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  log_date TEXT NOT NULL,
  owner_token TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  -- the last working copy the app sent, as JSON text
  working_json TEXT
);
CREATE INDEX history_edit_sessions_by_day ON history_edit_sessions (user_id, log_date);
