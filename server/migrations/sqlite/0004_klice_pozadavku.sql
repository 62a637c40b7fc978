-- Writes sent with a request key (IDPozadavku) chosen by the client: a request sent
-- again with the same key gets the first answer instead of being stored twice.
CREATE TABLE vyrizeno(
  idinst INTEGER NOT NULL,
  klic TEXT NOT NULL,
  vysledek INTEGER NOT NULL,
  prijato INTEGER NOT NULL,
  PRIMARY KEY(idinst, klic)
) WITHOUT ROWID;
