// The web view's statements of both stores (tables of migrations/*/..._webove_stranky.sql).
// Values are always parameters; the list's statement is put together from the filters
// that are set, each of which reads an index.
#pragma once

#include <string>
#include <vector>

#include "StoreSql.h"
#include "WebData.h"

namespace sql {

// The list's statement (rows, or their count) and its parameters in order:
// the account, then the filters' values, then limit and offset for the rows. A search
// starts from the words' matches, a category from its records, anything else from
// the account's index of the sort; the page's rows are picked in the index alone and
// only then read.
struct WebListSql {
  std::string rows, count;
  std::vector<std::string> params, countParams;
};
WebListSql webList(Dialect d, int64_t account, const WebQuery& q);

namespace sqlite {
inline constexpr const char* kWebRowRemove = "DELETE FROM web_zaznamy WHERE ucet = ? AND id = ?";
inline constexpr const char* kWebRowAdd =
    "INSERT INTO web_zaznamy(ucet, id, typ, nazev, puvodni, interpret, rok, pridano, pujceno, "
    "prani, nahled, razeni, hledat) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kWebCategoryAdd =
    "INSERT OR IGNORE INTO web_kategorie(ucet, nazev, rid) VALUES(?, ?, ?)";
inline constexpr const char* kWebPictureAdd =
    "INSERT OR IGNORE INTO web_obrazky(ucet, sha256, rid) VALUES(?, ?, ?)";
inline constexpr const char* kWebPictureNamed =
    "SELECT 1 FROM web_obrazky WHERE ucet = ? AND sha256 = ? LIMIT 1";
// A push's web rows go through three tables of the writer's own connection and then in
// three statements, not three per record: each statement of a transaction that holds
// the full-text index makes it write out what it keeps in memory.
inline constexpr const char* kWebBatchTables =
    "CREATE TEMP TABLE IF NOT EXISTS web_davka(id TEXT NOT NULL, radek INTEGER NOT NULL, "
    "typ INTEGER, nazev TEXT, puvodni TEXT, interpret TEXT, rok INTEGER, pridano TEXT, "
    "pujceno INTEGER, prani INTEGER, nahled TEXT, razeni TEXT, hledat TEXT);"
    "CREATE TEMP TABLE IF NOT EXISTS web_davka_kategorie(id TEXT NOT NULL, nazev TEXT NOT NULL);"
    "CREATE TEMP TABLE IF NOT EXISTS web_davka_obrazky(id TEXT NOT NULL, sha256 TEXT NOT NULL);"
    "DELETE FROM temp.web_davka; DELETE FROM temp.web_davka_kategorie;"
    "DELETE FROM temp.web_davka_obrazky;";
inline constexpr const char* kWebBatchAdd =
    "INSERT INTO temp.web_davka(id, radek, typ, nazev, puvodni, interpret, rok, pridano, "
    "pujceno, prani, nahled, razeni, hledat) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kWebBatchCategory =
    "INSERT INTO temp.web_davka_kategorie(id, nazev) VALUES(?, ?)";
inline constexpr const char* kWebBatchRemove =
    "DELETE FROM web_zaznamy WHERE ucet = ?1 AND id IN (SELECT id FROM temp.web_davka)";
inline constexpr const char* kWebBatchRows =
    "INSERT INTO web_zaznamy(ucet, id, typ, nazev, puvodni, interpret, rok, pridano, pujceno, "
    "prani, nahled, razeni, hledat) SELECT ?1, id, typ, nazev, puvodni, interpret, rok, "
    "pridano, pujceno, prani, nahled, razeni, hledat FROM temp.web_davka WHERE radek = 1";
inline constexpr const char* kWebBatchCategories =
    "INSERT OR IGNORE INTO web_kategorie(ucet, nazev, rid) SELECT ?1, k.nazev, w.rid FROM "
    "temp.web_davka_kategorie k JOIN web_zaznamy w ON w.ucet = ?1 AND w.id = k.id";
inline constexpr const char* kWebBatchPicture =
    "INSERT INTO temp.web_davka_obrazky(id, sha256) VALUES(?, ?)";
inline constexpr const char* kWebBatchPictures =
    "INSERT OR IGNORE INTO web_obrazky(ucet, sha256, rid) SELECT ?1, o.sha256, w.rid FROM "
    "temp.web_davka_obrazky o JOIN web_zaznamy w ON w.ucet = ?1 AND w.id = o.id";
inline constexpr const char* kWebUnindexed =
    "SELECT d.ucet, d.id, d.data FROM dokumenty d WHERE d.druh = 'zaznam' AND d.smazano = 0 "
    "AND NOT EXISTS (SELECT 1 FROM web_zaznamy w WHERE w.ucet = d.ucet AND w.id = d.id)";
// The names one by one through the index (a category has many records).
inline constexpr const char* kWebCategories =
    "WITH RECURSIVE c(n) AS (SELECT min(nazev) FROM web_kategorie WHERE ucet = ?1 UNION ALL "
    "SELECT (SELECT min(nazev) FROM web_kategorie WHERE ucet = ?1 AND nazev > c.n) FROM c "
    "WHERE c.n IS NOT NULL) SELECT n FROM c WHERE n IS NOT NULL";
inline constexpr const char* kDocumentLive =
    "SELECT verze, seq, data FROM dokumenty WHERE ucet = ? AND druh = ? AND id = ? AND smazano = 0";
inline constexpr const char* kDocumentsLive =
    "SELECT id, verze, seq, data FROM dokumenty WHERE ucet = ? AND druh = ? AND smazano = 0";
inline constexpr const char* kWebKeyAdd =
    "INSERT INTO web_klice(otisk, druh, ucet, nazev, csrf, vytvoreno, plati_do) "
    "VALUES(?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kWebKey =
    "SELECT k.id, k.druh, k.ucet, u.jmeno, k.nazev, k.csrf, k.vytvoreno, k.plati_do FROM "
    "web_klice k JOIN ucty u ON u.id = k.ucet WHERE k.otisk = ?1 AND k.zruseno IS NULL AND "
    "(k.plati_do = 0 OR k.plati_do > ?2)";
inline constexpr const char* kWebKeys =
    "SELECT id, druh, ucet, nazev, vytvoreno, plati_do, zruseno IS NOT NULL FROM web_klice "
    "WHERE ucet = ? AND druh = ? ORDER BY id";
inline constexpr const char* kWebKeyRevoke =
    "UPDATE web_klice SET zruseno = ?1 WHERE id = ?2 AND ucet = ?3 AND zruseno IS NULL";
// Sessions that ended long ago are not worth keeping.
inline constexpr const char* kWebSessionsOld =
    "DELETE FROM web_klice WHERE druh = 1 AND (zruseno IS NOT NULL OR plati_do < ?)";
}  // namespace sqlite

namespace pg {
inline constexpr const char* kWebRowRemove = "DELETE FROM web_zaznamy WHERE ucet = $1 AND id = $2";
inline constexpr const char* kWebRowAdd =
    "INSERT INTO web_zaznamy(ucet, id, typ, nazev, puvodni, interpret, rok, pridano, pujceno, "
    "prani, nahled, razeni, hledat) VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, "
    "$13) "
    "ON CONFLICT (ucet, id) DO NOTHING RETURNING rid";
inline constexpr const char* kWebCategoryAdd =
    "INSERT INTO web_kategorie(ucet, nazev, rid) VALUES($1, $2, $3) ON CONFLICT DO NOTHING";
inline constexpr const char* kWebPictureAdd =
    "INSERT INTO web_obrazky(ucet, sha256, rid) VALUES($1, $2, $3) ON CONFLICT DO NOTHING";
inline constexpr const char* kWebPictureNamed =
    "SELECT 1 FROM web_obrazky WHERE ucet = $1 AND sha256 = $2 LIMIT 1";
inline constexpr const char* kWebUnindexed =
    "SELECT d.ucet, d.id, d.data FROM dokumenty d WHERE d.druh = 'zaznam' AND NOT d.smazano "
    "AND NOT EXISTS (SELECT 1 FROM web_zaznamy w WHERE w.ucet = d.ucet AND w.id = d.id)";
inline constexpr const char* kWebCategories =
    "WITH RECURSIVE c(n) AS (SELECT min(nazev) FROM web_kategorie WHERE ucet = $1 UNION ALL "
    "SELECT (SELECT min(nazev) FROM web_kategorie WHERE ucet = $1 AND nazev > c.n) FROM c "
    "WHERE c.n IS NOT NULL) SELECT n FROM c WHERE n IS NOT NULL";
inline constexpr const char* kDocumentLive =
    "SELECT verze, seq, data FROM dokumenty WHERE ucet = $1 AND druh = $2 AND id = $3 AND NOT "
    "smazano";
inline constexpr const char* kDocumentsLive =
    "SELECT id, verze, seq, data FROM dokumenty WHERE ucet = $1 AND druh = $2 AND NOT smazano";
inline constexpr const char* kWebKeyAdd =
    "INSERT INTO web_klice(otisk, druh, ucet, nazev, csrf, vytvoreno, plati_do) "
    "VALUES($1, $2, $3, $4, $5, $6, $7) RETURNING id";
inline constexpr const char* kWebKey =
    "SELECT k.id, k.druh, k.ucet, u.jmeno, k.nazev, k.csrf, k.vytvoreno, k.plati_do FROM "
    "web_klice k JOIN ucty u ON u.id = k.ucet WHERE k.otisk = $1 AND k.zruseno IS NULL AND "
    "(k.plati_do = 0 OR k.plati_do > $2)";
inline constexpr const char* kWebKeys =
    "SELECT id, druh, ucet, nazev, vytvoreno, plati_do, CASE WHEN zruseno IS NULL THEN 0 ELSE 1 "
    "END FROM web_klice WHERE ucet = $1 AND druh = $2 ORDER BY id";
inline constexpr const char* kWebKeyRevoke =
    "UPDATE web_klice SET zruseno = $1 WHERE id = $2 AND ucet = $3 AND zruseno IS NULL "
    "RETURNING id";
inline constexpr const char* kWebSessionsOld =
    "DELETE FROM web_klice WHERE druh = 1 AND (zruseno IS NOT NULL OR plati_do < $1)";
}  // namespace pg

}  // namespace sql
