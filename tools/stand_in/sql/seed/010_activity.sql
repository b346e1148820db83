-- The athlete trained, filled in the diary and weighed in today, so no walk as the athlete meets
-- a reminder. The friend trained 10 days ago, filled in the diary 9 days ago and never recorded
-- a weight. The coach and the stranger have done nothing yet.
INSERT INTO activity (user_id, kind, last_at)
SELECT 1, 'training', date(today) || ' 07:30:00' FROM seed_context
UNION ALL SELECT 1, 'nutrition', date(today) FROM seed_context
UNION ALL SELECT 1, 'weight', date(today) FROM seed_context
UNION ALL SELECT 3, 'training', date(today, '-10 days') || ' 18:00:00' FROM seed_context
UNION ALL SELECT 3, 'nutrition', date(today, '-9 days') FROM seed_context;
