SELECT COUNT(*) = 4 FROM users;
SELECT COUNT(*) FROM users WHERE login = 'nobody@example.org';
