-- A record's fields move into the record's own row, as one JSON object in upload
-- order: an upload writes one row and a lookup reads one.
ALTER TABLE zaznamy ADD COLUMN udaje TEXT NOT NULL DEFAULT '{}';
UPDATE zaznamy SET udaje = coalesce((SELECT json_group_object(klic, hodnota) FROM
  (SELECT klic, hodnota FROM pole WHERE zaznam = zaznamy.id ORDER BY poradi)), '{}');
DROP TABLE pole;
