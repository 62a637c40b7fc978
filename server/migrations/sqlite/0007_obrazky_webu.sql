-- The pictures (thumbnails and full-size covers) the records of the web index name:
-- the web view serves a cover only when a record of its account names it. The index
-- is emptied here and made again when the server opens the database (it fills the
-- rows of the records that have none), so the records indexed before get theirs.
CREATE TABLE web_obrazky(
  ucet INTEGER NOT NULL,
  sha256 TEXT NOT NULL,
  rid INTEGER NOT NULL REFERENCES web_zaznamy(rid) ON DELETE CASCADE,
  PRIMARY KEY(ucet, sha256, rid)) WITHOUT ROWID;
CREATE INDEX web_obrazky_zaznam ON web_obrazky(rid);
DELETE FROM web_kategorie;
DELETE FROM web_zaznamy;
