-- A search for a part of a title, original title or performer reads a trigram index
-- instead of every record of the type. The index follows the records by triggers.
CREATE VIRTUAL TABLE hledani USING fts5(
  hledat_nazev, hledat_puvodni, hledat_interpret,
  content = 'zaznamy', content_rowid = 'id', tokenize = 'trigram');
INSERT INTO hledani(hledani) VALUES('rebuild');
CREATE TRIGGER zaznamy_hledani_pridat AFTER INSERT ON zaznamy BEGIN
  INSERT INTO hledani(rowid, hledat_nazev, hledat_puvodni, hledat_interpret)
  VALUES(new.id, new.hledat_nazev, new.hledat_puvodni, new.hledat_interpret);
END;
CREATE TRIGGER zaznamy_hledani_smazat AFTER DELETE ON zaznamy BEGIN
  INSERT INTO hledani(hledani, rowid, hledat_nazev, hledat_puvodni, hledat_interpret)
  VALUES('delete', old.id, old.hledat_nazev, old.hledat_puvodni, old.hledat_interpret);
END;
CREATE TRIGGER zaznamy_hledani_zmenit
AFTER UPDATE OF hledat_nazev, hledat_puvodni, hledat_interpret ON zaznamy BEGIN
  INSERT INTO hledani(hledani, rowid, hledat_nazev, hledat_puvodni, hledat_interpret)
  VALUES('delete', old.id, old.hledat_nazev, old.hledat_puvodni, old.hledat_interpret);
  INSERT INTO hledani(rowid, hledat_nazev, hledat_puvodni, hledat_interpret)
  VALUES(new.id, new.hledat_nazev, new.hledat_puvodni, new.hledat_interpret);
END;
