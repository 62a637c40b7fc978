-- Sync of one collection between a person's computers. An account (ucty) is a
-- person; each computer signs in once and keeps a device token, of which only the
-- SHA-256 is stored (zarizeni). Every change of a document gets the account's next
-- sequence number (ucty.posledni_seq); a document keeps only its latest state, so a
-- pull by (ucet, seq) returns each changed document once. Covers are kept by content
-- hash, per account. Push answers are kept by the client's request key. Documents
-- are rows of their own (not WITHOUT ROWID): a record's JSON is too large for an
-- index entry.
CREATE TABLE ucty(
  id INTEGER PRIMARY KEY,
  jmeno TEXT NOT NULL UNIQUE,
  heslo TEXT NOT NULL,
  vytvoreno INTEGER NOT NULL,
  posledni_seq INTEGER NOT NULL DEFAULT 0);
CREATE TABLE zarizeni(
  id INTEGER PRIMARY KEY,
  ucet INTEGER NOT NULL REFERENCES ucty(id) ON DELETE CASCADE,
  token TEXT NOT NULL UNIQUE,
  nazev TEXT NOT NULL,
  vytvoreno INTEGER NOT NULL,
  pouzito INTEGER NOT NULL,
  zruseno INTEGER);
CREATE INDEX zarizeni_ucet ON zarizeni(ucet);
CREATE TABLE dokumenty(
  ucet INTEGER NOT NULL REFERENCES ucty(id) ON DELETE CASCADE,
  druh TEXT NOT NULL,
  id TEXT NOT NULL,
  verze INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  smazano INTEGER NOT NULL,
  data TEXT,
  zmeneno INTEGER NOT NULL,
  UNIQUE(ucet, druh, id));
CREATE UNIQUE INDEX dokumenty_seq ON dokumenty(ucet, seq);
CREATE TABLE obaly(
  ucet INTEGER NOT NULL REFERENCES ucty(id) ON DELETE CASCADE,
  sha256 TEXT NOT NULL,
  data BLOB NOT NULL,
  nahrano INTEGER NOT NULL,
  PRIMARY KEY(ucet, sha256));
CREATE TABLE vyrizeno_sync(
  ucet INTEGER NOT NULL REFERENCES ucty(id) ON DELETE CASCADE,
  klic TEXT NOT NULL,
  odpoved TEXT NOT NULL,
  prijato INTEGER NOT NULL,
  PRIMARY KEY(ucet, klic)) WITHOUT ROWID;
