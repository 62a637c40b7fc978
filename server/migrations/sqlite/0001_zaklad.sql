-- Installations, uploaded records with their fields, recommendations and auto-fill
-- requests that found nothing. "IF NOT EXISTS": databases made before the numbered
-- upgrades already hold these tables.
CREATE TABLE IF NOT EXISTS instalace(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  vytvoreno INTEGER NOT NULL, prihlaseno INTEGER NOT NULL, verze INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS zaznamy(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  idinst INTEGER NOT NULL, typ INTEGER NOT NULL, schvaleno INTEGER NOT NULL DEFAULT 0,
  nahrano INTEGER NOT NULL,
  hledat_nazev TEXT NOT NULL, hledat_puvodni TEXT NOT NULL, hledat_interpret TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS zaznamy_nazev ON zaznamy(typ, hledat_nazev);
CREATE INDEX IF NOT EXISTS zaznamy_puvodni ON zaznamy(typ, hledat_puvodni);
CREATE INDEX IF NOT EXISTS zaznamy_interpret ON zaznamy(typ, hledat_interpret);
CREATE TABLE IF NOT EXISTS pole(
  zaznam INTEGER NOT NULL REFERENCES zaznamy(id) ON DELETE CASCADE,
  poradi INTEGER NOT NULL, klic TEXT NOT NULL, hodnota TEXT NOT NULL,
  PRIMARY KEY(zaznam, klic));
CREATE TABLE IF NOT EXISTS doporuceni(
  id INTEGER PRIMARY KEY AUTOINCREMENT, idinst INTEGER NOT NULL,
  email TEXT NOT NULL, email_prijemce TEXT NOT NULL, zprava TEXT NOT NULL,
  prijato INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS nenalezeno(
  id INTEGER PRIMARY KEY AUTOINCREMENT, idinst INTEGER NOT NULL, typ INTEGER NOT NULL,
  nazev TEXT NOT NULL, puvodni_nazev TEXT NOT NULL, interpret TEXT NOT NULL,
  prijato INTEGER NOT NULL);
