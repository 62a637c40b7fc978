-- A search for a part of a title, original title or performer reads a trigram index
-- instead of every record (pg_trgm comes with PostgreSQL; the database's owner may
-- add it).
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX zaznamy_nazev_cast ON zaznamy USING gin (hledat_nazev gin_trgm_ops);
CREATE INDEX zaznamy_puvodni_cast ON zaznamy USING gin (hledat_puvodni gin_trgm_ops);
CREATE INDEX zaznamy_interpret_cast ON zaznamy USING gin (hledat_interpret gin_trgm_ops);
