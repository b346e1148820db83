-- The coach's account, a chat of the athlete and the coach (with a picture; the athlete's twelve
-- latest messages are still unread by the coach, the coach's last one says the plan is ready),
-- a friendship request from the stranger to the athlete, and two events of the coach's changes.
INSERT INTO coach_accounts (user_id) VALUES (2);

INSERT INTO chat_messages (id, sender_id, recipient_id, body, created_at, is_read) VALUES
  (1, 2, 1, 'Welcome! Here is the gym I mentioned', (SELECT date(today, '-6 days') FROM seed_context) || ' 08:30', 1),
  (2, 1, 2, 'Hi coach, how did my squats look?', (SELECT date(today, '-5 days') FROM seed_context) || ' 09:10', 0),
  (3, 1, 2, 'I felt the last set in my knees', (SELECT date(today, '-5 days') FROM seed_context) || ' 12:11', 0),
  (4, 1, 2, 'Should I deload next week?', (SELECT date(today, '-5 days') FROM seed_context) || ' 15:12', 0),
  (5, 1, 2, 'Slept badly, will train tomorrow', (SELECT date(today, '-4 days') FROM seed_context) || ' 09:13', 0),
  (6, 1, 2, 'Done: 5x5 at 100 kg', (SELECT date(today, '-4 days') FROM seed_context) || ' 12:14', 0),
  (7, 1, 2, 'Bench moved fast today', (SELECT date(today, '-4 days') FROM seed_context) || ' 15:15', 0),
  (8, 1, 2, 'Can we swap rows for pull-ups?', (SELECT date(today, '-3 days') FROM seed_context) || ' 09:16', 0),
  (9, 1, 2, 'My shoulder is fine again', (SELECT date(today, '-3 days') FROM seed_context) || ' 12:17', 0),
  (10, 1, 2, 'Thanks for the new warm-up', (SELECT date(today, '-3 days') FROM seed_context) || ' 15:18', 0),
  (11, 1, 2, 'Rest days on Wednesday and Sunday?', (SELECT date(today, '-2 days') FROM seed_context) || ' 09:19', 0),
  (12, 1, 2, 'Logged my weight this morning', (SELECT date(today, '-2 days') FROM seed_context) || ' 12:20', 0),
  (13, 1, 2, 'Looking forward to the new plan', (SELECT date(today, '-2 days') FROM seed_context) || ' 15:21', 0),
  (14, 2, 1, 'Plan for next week is ready', (SELECT date(today, '0 days') FROM seed_context) || ' 07:45', 1);

-- The gym, as a small picture on the coach's first message.
INSERT INTO chat_attachments (id, message_id, name, content_type, bytes) VALUES
  (1, 1, '6f1c2a9e4b7d4c3a8e5f0d1b2c3a4e5f.png', 'image/png', X'89504e470d0a1a0a0000000d49484452000000600000004008020000006a56e559000000904944415478daedd9b10d802010405186b2a4660827711286603036a0b7b29490104dd047fe0077afb9827094aa4e01012040800001020408900001020408102040800408d0ab4031a6bb965872667e4080000102040810a0abb6fe03040810a0ef02b96280000102040810a03f01f9d51020404f016d7957274080000102040810204002040810204080000112a0f14e1c94d40b16add5b20000000049454e44ae426082');

INSERT INTO invitations (id, kind, sender_id, recipient_id, status, created_at) VALUES
  (1, 'friend_request', 4, 1, 'pending', (SELECT date(today, '-1 days') FROM seed_context) || ' 18:20');

INSERT INTO social_events (id, user_id, actor_id, event_code, is_unread, created_at) VALUES
  (1, 1, 2, 'athlete_week_created_by_trainer', 1, (SELECT date(today, '-2 days') FROM seed_context) || ' 19:05'),
  (2, 1, 2, 'athlete_plan_updated_by_trainer', 1, (SELECT date(today, '-0 days') FROM seed_context) || ' 07:40');
