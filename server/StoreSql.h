// The statements of both stores. Values are always parameters; the only text put
// together here is the column name, taken from a fixed table.
#pragma once

#include <string>

#include "Store.h"

namespace sql {

enum class Dialect { Sqlite, Postgres };

// Hits of a search with their count, the chosen hit and its fields, one row per field:
// id, schvaleno, pocet, klic, hodnota (klic NULL for a hit without fields). Parameters:
// type, folded text, offset.
const std::string& findQuery(Dialect d, SearchBy by, bool exact);
// The count alone. Parameters: type, folded text.
const std::string& findCount(Dialect d, SearchBy by, bool exact);

namespace sqlite {
inline constexpr const char* kLoginKnown =
    "UPDATE instalace SET prihlaseno = ?, verze = ? WHERE id = ?";
inline constexpr const char* kLoginNew =
    "INSERT INTO instalace(vytvoreno, prihlaseno, verze) VALUES(?1, ?1, ?2)";
inline constexpr const char* kRecommendation =
    "INSERT INTO doporuceni(idinst, email, email_prijemce, zprava, prijato) "
    "VALUES(?, ?, ?, ?, ?)";
inline constexpr const char* kRecordUpdate =
    "UPDATE zaznamy SET typ = ?, schvaleno = 0, nahrano = ?, hledat_nazev = ?, "
    "hledat_puvodni = ?, hledat_interpret = ? WHERE id = ? AND idinst = ?";
inline constexpr const char* kRecordAdd =
    "INSERT INTO zaznamy(idinst, typ, nahrano, hledat_nazev, hledat_puvodni, "
    "hledat_interpret) VALUES(?, ?, ?, ?, ?, ?)";
inline constexpr const char* kFieldsClear = "DELETE FROM pole WHERE zaznam = ?";
inline constexpr const char* kFieldAdd =
    "INSERT INTO pole(zaznam, poradi, klic, hodnota) VALUES(?, ?, ?, ?)";
inline constexpr const char* kMiss =
    "INSERT INTO nenalezeno(idinst, typ, nazev, puvodni_nazev, interpret, prijato) "
    "VALUES(?, ?, ?, ?, ?, ?)";
}  // namespace sqlite

namespace pg {
// One round trip: the known installation is updated, else a new one is added.
inline constexpr const char* kLogin =
    "WITH known AS (UPDATE instalace SET prihlaseno = $2, verze = $3 WHERE id = $1 AND $1 > 0 "
    "RETURNING id), "
    "added AS (INSERT INTO instalace(vytvoreno, prihlaseno, verze) SELECT $2::bigint, $2, "
    "$3::integer "
    "WHERE NOT EXISTS (SELECT 1 FROM known) RETURNING id) "
    "SELECT id FROM known UNION ALL SELECT id FROM added";
inline constexpr const char* kRecommendation =
    "INSERT INTO doporuceni(idinst, email, email_prijemce, zprava, prijato) "
    "VALUES($1, $2, $3, $4, $5)";
// The record is replaced when this installation uploaded it, else added.
inline constexpr const char* kRecordSave =
    "WITH known AS (UPDATE zaznamy SET typ = $3, schvaleno = 0, nahrano = $4, "
    "hledat_nazev = $5, hledat_puvodni = $6, hledat_interpret = $7 "
    "WHERE id = $1 AND idinst = $2 AND $1 > 0 RETURNING id), "
    "added AS (INSERT INTO zaznamy(idinst, typ, nahrano, hledat_nazev, hledat_puvodni, "
    "hledat_interpret) SELECT $2::bigint, $3::integer, $4::bigint, $5::text, $6::text, $7::text "
    "WHERE NOT EXISTS (SELECT 1 FROM known) "
    "RETURNING id) "
    "SELECT id, true FROM known UNION ALL SELECT id, false FROM added";
inline constexpr const char* kFieldsClear = "DELETE FROM pole WHERE zaznam = $1";
inline constexpr const char* kMiss =
    "INSERT INTO nenalezeno(idinst, typ, nazev, puvodni_nazev, interpret, prijato) "
    "VALUES($1, $2, $3, $4, $5, $6)";
}  // namespace pg

}  // namespace sql
