-- The web view of the synced collections. web_zaznamy holds one row per record
-- document outside the deleted tab (its list columns, the folded sort key and search text), written with the
-- document; a trigram index on the folded text serves the search by word parts;
-- web_kategorie lets a category filter read an index. web_klice holds the sessions of
-- the owner's pages and the shared links, by the SHA-256 of their secrets.
CREATE TABLE web_zaznamy(
  rid BIGSERIAL PRIMARY KEY,
  ucet BIGINT NOT NULL REFERENCES ucty(id) ON DELETE CASCADE,
  id TEXT NOT NULL,
  typ INTEGER NOT NULL,
  nazev TEXT NOT NULL,
  puvodni TEXT NOT NULL,
  interpret TEXT NOT NULL,
  rok INTEGER NOT NULL,
  pridano TEXT NOT NULL,
  pujceno BOOLEAN NOT NULL,
  prani BOOLEAN NOT NULL,
  nahled TEXT NOT NULL,
  razeni TEXT COLLATE "C" NOT NULL,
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
CREATE INDEX web_zaznamy_hledat ON web_zaznamy USING gin (hledat gin_trgm_ops);
CREATE TABLE web_kategorie(
  ucet BIGINT NOT NULL,
  nazev TEXT NOT NULL,
  rid BIGINT NOT NULL REFERENCES web_zaznamy(rid) ON DELETE CASCADE,
  PRIMARY KEY(ucet, nazev, rid));
CREATE INDEX web_kategorie_zaznam ON web_kategorie(rid);
CREATE TABLE web_klice(
  id BIGSERIAL PRIMARY KEY,
  otisk TEXT NOT NULL UNIQUE,
  druh INTEGER NOT NULL,
  ucet BIGINT NOT NULL REFERENCES ucty(id) ON DELETE CASCADE,
  nazev TEXT NOT NULL,
  csrf TEXT NOT NULL,
  vytvoreno BIGINT NOT NULL,
  plati_do BIGINT NOT NULL,
  zruseno BIGINT);
CREATE INDEX web_klice_ucet ON web_klice(ucet, druh);
