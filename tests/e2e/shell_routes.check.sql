-- The athlete's new name and today's weight were stored, and the stranger is now a friend.
SELECT name = 'Athlete Renamed' FROM users WHERE id = 1;
SELECT weight_kg = 72.5 FROM body_weights WHERE user_id = 1 ORDER BY measured_on DESC LIMIT 1;
SELECT COUNT(*) = 2 FROM friendships WHERE (user_id = 1 AND friend_id = 4) OR (user_id = 4 AND friend_id = 1);
