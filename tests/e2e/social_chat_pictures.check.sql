-- The message went once, with the framed picture, a whole PNG, as its attachment.
SELECT COUNT(*) = 1 FROM chat_messages m JOIN chat_attachments a ON a.message_id = m.id
  WHERE m.sender_id = 1 AND m.recipient_id = 2 AND m.body = 'The squat rack' AND a.content_type = 'image/png'
  AND length(CAST(a.bytes AS BLOB)) > 1000;
