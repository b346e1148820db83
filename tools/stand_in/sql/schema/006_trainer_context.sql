-- The last subject list each user was answered, as a digest, and its revision: the revision
-- rises whenever the list or a flag in it changes.
CREATE TABLE trainer_context_revisions (
  user_id INTEGER PRIMARY KEY REFERENCES users(id),
  digest TEXT NOT NULL,
  revision INTEGER NOT NULL
);
