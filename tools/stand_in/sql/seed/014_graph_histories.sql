-- Histories long enough for the progress charts: twelve more sessions of every push, pull and
-- legs exercise of the athlete's current plan, every three days before the two weeks already
-- there (so each exercise's latest session stays as it was), with sets done with reserve, with
-- cheat repetitions and drop sets, and the weight now and then held for a session; and the
-- athlete's body weight. The coach's history stays the one session it was.
WITH RECURSIVE steps(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM steps WHERE i < 11),
exercises(name, base, step) AS (VALUES
  ('bb_squat', 62.5, 1.25), ('bb_romanian_deadlift', 55, 1.25), ('bb_lunges', 30, 0.75),
  ('calf_raise_seated', 40, 1), ('db_bench_flat', 18, 0.5), ('barbell_row_bentover', 45, 1),
  ('arnold_press', 10, 0.25), ('barbell_curl_standing', 22.5, 0.5), ('cable_press_down', 20, 0.5)),
loads(name, i, weight, time) AS (
  SELECT e.name, s.i, e.base + e.step * (s.i - s.i / 4),
         CAST(strftime('%s', c.today, printf('-%d days', 16 + (11 - s.i) * 3), '+18 hours') AS INTEGER)
  FROM exercises e, steps s, seed_context c),
sessions(name, i, session) AS (
  SELECT name, i, json_array(
      json_object('rep', 8, 'weight', weight, 'count', 3, 'time', time),
      CASE i % 3
        WHEN 0 THEN json_object('rep', 10, 'weight', weight, 'rir', 2, 'count', 1)
        WHEN 1 THEN json_object('rep', 7, 'weight', weight, 'dirty', 1, 'rir', 1, 'count', 1)
        ELSE json_object('rep', 10, 'weight', round(weight * 0.7 * 2) / 2, 'DS', 2, 'count', 1)
      END)
  FROM loads)
UPDATE training_configs
SET document = json_patch(document, json_object(
  'body_weight', 64,
  'progress', (
    SELECT json_group_object(e.name, json((
      SELECT json_group_array(json(value)) FROM (
        SELECT 0 AS part, s.i AS position, s.session AS value FROM sessions s WHERE s.name = e.name
        UNION ALL
        SELECT 1, CAST(kept.key AS INTEGER), kept.value
        FROM json_each(training_configs.document, '$.progress.' || e.name) AS kept
        ORDER BY part, position))))
    FROM exercises e)))
WHERE user_id = 1;
