-- The demo people; each signs in with the password listed in README.md (stored as a salted
-- PBKDF2-SHA256 hash only). The coach coaches the athlete, who shares everything with them;
-- the friend is the athlete's friend; the stranger knows nobody.
INSERT INTO users (id, login, name, password_hash) VALUES
  (1, 'athlete@example.org', 'Demo Athlete',
   'pbkdf2_sha256$100000$105f2e723441be2eb221962250506cc8$0bfbaefd86d6804e4f3747b4c5481aedc74ab21e1b242d0ce575d1126974f974'),
  (2, 'coach@example.org', 'Demo Coach',
   'pbkdf2_sha256$100000$8768c56c159fd641f13d45442d014ec9$64f157d77d5250dff351a5c400cdf5191d724fd7ecafa5b738ead3d8fd0392cf'),
  (3, 'friend@example.org', 'Demo Friend',
   'pbkdf2_sha256$100000$79b7d33a383947daa38f2999a8ba22be$3a9c024a4640fb4e8655baf64d7e0e558d88b01cc54f7631d25fc92550d5ff6c'),
  (4, 'stranger@example.org', 'Demo Stranger',
   'pbkdf2_sha256$100000$a756e24ad85731ed95244ecffe8bb739$1c810a9af3e3b3eb5eda21b2055ce447f6adb2ed443dbbcde4519099cbebe611');

INSERT INTO coach_athletes (coach_id, athlete_id) VALUES (2, 1);

INSERT INTO athlete_permissions (athlete_id, coach_id, permission, allowed) VALUES
  (1, 2, 'can_view_graphs', 1),
  (1, 2, 'can_view_nutrition', 1),
  (1, 2, 'can_view_week', 1),
  (1, 2, 'can_create_week', 1),
  (1, 2, 'can_edit_plan', 1);

INSERT INTO friendships (user_id, friend_id) VALUES (1, 3), (3, 1);
