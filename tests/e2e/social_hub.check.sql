-- The message was stored once, and the stranger is now the athlete's friend.
SELECT COUNT(*) = 1 FROM chat_messages WHERE sender_id = 1 AND recipient_id = 2 AND body = 'See you on Monday';
SELECT COUNT(*) = 2 FROM friendships WHERE (user_id = 1 AND friend_id = 4) OR (user_id = 4 AND friend_id = 1);
SELECT status = 'accepted' FROM invitations WHERE id = 1;
