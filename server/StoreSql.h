// The statements of both stores. Values are always parameters; the only text put
// together here is the column name, taken from a fixed table.
#pragma once

#include <string>

#include "Store.h"

namespace sql {

enum class Dialect { Sqlite, Postgres };

// How the folded field is compared with the text: equal, containing it (through the
// trigram index), or containing a text too short for that index.
enum class Match { Equal, Part, ShortPart };
inline constexpr int kMatches = 3;

// The match for a part of the field: trigram indexes need three characters.
Match partMatch(const std::string& utf8);

// The chosen hit of a search with the count of hits: id, schvaleno, pocet, udaje; no row
// when the offset lies past the last hit. Parameters: type, folded text, offset.
const std::string& findQuery(Dialect d, SearchBy by, Match m);
// The count alone. Parameters: type, folded text.
const std::string& findCount(Dialect d, SearchBy by, Match m);

// A client sends a write again within minutes: request keys are kept 30 days, then
// dropped at the next start, so their table does not grow for ever.
inline constexpr int64_t kKeptKeySeconds = 30 * 24 * 3600;

namespace sqlite {
inline constexpr const char* kKnownInstallation = "SELECT 1 FROM instalace WHERE id = ?";
inline constexpr const char* kLoginKnown =
    "UPDATE instalace SET prihlaseno = ?, verze = ? WHERE id = ?";
inline constexpr const char* kLoginNew =
    "INSERT INTO instalace(vytvoreno, prihlaseno, verze) VALUES(?1, ?1, ?2)";
inline constexpr const char* kRecommendation =
    "INSERT INTO doporuceni(idinst, email, email_prijemce, zprava, prijato) "
    "VALUES(?, ?, ?, ?, ?)";
// A changed record has to be approved again.
inline constexpr const char* kRecordUpdate =
    "UPDATE zaznamy SET typ = ?1, schvaleno = 0, nahrano = ?2, hledat_nazev = ?3, "
    "hledat_puvodni = ?4, hledat_interpret = ?5, udaje = ?6 WHERE id = ?7 AND idinst = ?8";
inline constexpr const char* kRecordAdd =
    "INSERT INTO zaznamy(typ, nahrano, hledat_nazev, hledat_puvodni, hledat_interpret, udaje, "
    "idinst) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?8)";
inline constexpr const char* kMiss =
    "INSERT INTO nenalezeno(idinst, typ, nazev, puvodni_nazev, interpret, prijato) "
    "VALUES(?, ?, ?, ?, ?, ?)";
// Request keys: the result of the write first sent with a key.
inline constexpr const char* kKeyDone =
    "SELECT vysledek FROM vyrizeno WHERE idinst = ? AND klic = ?";
inline constexpr const char* kKeysOld = "DELETE FROM vyrizeno WHERE prijato < ?";
inline constexpr const char* kKeyKeep =
    "INSERT INTO vyrizeno(idinst, klic, vysledek, prijato) VALUES(?, ?, ?, ?)";
}  // namespace sqlite

namespace pg {
inline constexpr const char* kLoginKnown =
    "UPDATE instalace SET prihlaseno = $2, verze = $3 WHERE id = $1 RETURNING id";
inline constexpr const char* kLoginNew =
    "INSERT INTO instalace(vytvoreno, prihlaseno, verze) VALUES($1, $1, $2) RETURNING id";
inline constexpr const char* kRecommendation =
    "INSERT INTO doporuceni(idinst, email, email_prijemce, zprava, prijato) "
    "VALUES($1, $2, $3, $4, $5)";
// The record is replaced when this installation uploaded it (and has to be approved
// again), else added: one statement.
inline constexpr const char* kRecordSave =
    "WITH known AS (UPDATE zaznamy SET typ = $3, schvaleno = 0, nahrano = $4, "
    "hledat_nazev = $5, hledat_puvodni = $6, hledat_interpret = $7, udaje = $8 "
    "WHERE id = $1 AND idinst = $2 AND $1 > 0 RETURNING id), "
    "added AS (INSERT INTO zaznamy(idinst, typ, nahrano, hledat_nazev, hledat_puvodni, "
    "hledat_interpret, udaje) SELECT $2::bigint, $3::integer, $4::bigint, $5::text, $6::text, "
    "$7::text, $8::text WHERE NOT EXISTS (SELECT 1 FROM known) RETURNING id) "
    "SELECT id FROM known UNION ALL SELECT id FROM added";
inline constexpr const char* kMiss =
    "INSERT INTO nenalezeno(idinst, typ, nazev, puvodni_nazev, interpret, prijato) "
    "VALUES($1, $2, $3, $4, $5, $6)";
// Request keys: the first write with a key claims it (a second one waits for the
// first to commit, then finds the key taken) and sets its result.
inline constexpr const char* kKeyClaim =
    "INSERT INTO vyrizeno(idinst, klic, vysledek, prijato) VALUES($1, $2, 0, $3) "
    "ON CONFLICT DO NOTHING RETURNING 1";
inline constexpr const char* kKeyDone =
    "SELECT vysledek FROM vyrizeno WHERE idinst = $1 AND klic = $2";
inline constexpr const char* kKeySet =
    "UPDATE vyrizeno SET vysledek = $3 WHERE idinst = $1 AND klic = $2";
inline constexpr const char* kKeysOld = "DELETE FROM vyrizeno WHERE prijato < $1";
}  // namespace pg

}  // namespace sql
