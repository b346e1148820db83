-- The recipe took the standard picture it was given, once.
SELECT count(*) = 1 FROM recipes WHERE id = 1 AND owner_id = 1 AND icon_code = 'drink' AND image_kind = 'type'
  AND image_url LIKE '%types/drink.png' AND revision = 2;
