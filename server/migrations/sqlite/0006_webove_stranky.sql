-- The web view of the synced collections. web_zaznamy holds one row per record
-- document outside the deleted tab (its list columns, the folded sort key and search text), written with the
-- document; web_hledani searches it by word beginnings (FTS5 over the folded text,
-- kept by the triggers below); web_kategorie lets a category filter read an index.
-- web_klice holds the sessions of the owner's pages and the shared links, by the
-- SHA-256 of their secrets.
CREATE TABLE web_zaznamy(
  rid INTEGER PRIMARY KEY,
  ucet INTEGER NOT NULL REFERENCES ucty(id) ON DELETE CASCADE,
  id TEXT NOT NULL,
  typ INTEGER NOT NULL,
  nazev TEXT NOT NULL,
  puvodni TEXT NOT NULL,
  interpret TEXT NOT NULL,
  rok INTEGER NOT NULL,
  pridano TEXT NOT NULL,
  pujceno INTEGER NOT NULL,
  prani INTEGER NOT NULL,
  nahled TEXT NOT NULL,
  razeni TEXT NOT NULL,
  hledat TEXT NOT NULL,
  UNIQUE(ucet, id));
-- Each sort, alone and within a type, reads an index without the table, also for
-- a page far from the first (the rows are looked up only for the page itself).
CREATE INDEX web_zaznamy_nazev ON web_zaznamy(ucet, razeni, rid);
CREATE INDEX web_zaznamy_rok ON web_zaznamy(ucet, rok, razeni, rid);
CREATE INDEX web_zaznamy_pridano ON web_zaznamy(ucet, pridano, razeni, rid);
CREATE INDEX web_zaznamy_typ_nazev ON web_zaznamy(ucet, typ, razeni, rid);
CREATE INDEX web_zaznamy_typ_rok ON web_zaznamy(ucet, typ, rok, razeni, rid);
CREATE INDEX web_zaznamy_typ_pridano ON web_zaznamy(ucet, typ, pridano, razeni, rid);
CREATE INDEX web_zaznamy_pujceno ON web_zaznamy(ucet, pujceno, razeni, rid);
CREATE VIRTUAL TABLE web_hledani USING fts5(
  hledat, content='web_zaznamy', content_rowid='rid',
  tokenize='unicode61 remove_diacritics 2');
CREATE TRIGGER web_zaznamy_pridan AFTER INSERT ON web_zaznamy BEGIN
  INSERT INTO web_hledani(rowid, hledat) VALUES (new.rid, new.hledat);
END;
CREATE TRIGGER web_zaznamy_odebran AFTER DELETE ON web_zaznamy BEGIN
  INSERT INTO web_hledani(web_hledani, rowid, hledat) VALUES ('delete', old.rid, old.hledat);
END;
CREATE TABLE web_kategorie(
  ucet INTEGER NOT NULL,
  nazev TEXT NOT NULL,
  rid INTEGER NOT NULL REFERENCES web_zaznamy(rid) ON DELETE CASCADE,
  PRIMARY KEY(ucet, nazev, rid)) WITHOUT ROWID;
CREATE INDEX web_kategorie_zaznam ON web_kategorie(rid);
CREATE TABLE web_klice(
  id INTEGER PRIMARY KEY,
  otisk TEXT NOT NULL UNIQUE,
  druh INTEGER NOT NULL,
  ucet INTEGER NOT NULL REFERENCES ucty(id) ON DELETE CASCADE,
  nazev TEXT NOT NULL,
  csrf TEXT NOT NULL,
  vytvoreno INTEGER NOT NULL,
  plati_do INTEGER NOT NULL,
  zruseno INTEGER);
CREATE INDEX web_klice_ucet ON web_klice(ucet, druh);
