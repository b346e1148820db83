-- A recipe carries an image as a food does.
ALTER TABLE recipes ADD COLUMN image_url TEXT;
ALTER TABLE recipes ADD COLUMN image_kind TEXT;
ALTER TABLE recipes ADD COLUMN icon_code TEXT;
