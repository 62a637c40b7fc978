-- The web view finds a word anywhere in the text, as on PostgreSQL ("brick" finds
-- "Kubrick"): the search table holds trigrams of the folded text instead of words.
-- Words shorter than three letters are looked for by LIKE beside it.
DROP TABLE web_hledani;
CREATE VIRTUAL TABLE web_hledani USING fts5(
  hledat, content='web_zaznamy', content_rowid='rid', tokenize='trigram');
INSERT INTO web_hledani(web_hledani) VALUES ('rebuild');
