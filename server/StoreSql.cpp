#include "StoreSql.h"

#include <array>

namespace sql {

namespace {

const char* column(SearchBy by) {
  return by == SearchBy::Title      ? "hledat_nazev"
         : by == SearchBy::Original ? "hledat_puvodni"
                                    : "hledat_interpret";
}

// SQLite is told which index to take: with the type and the text in one index, a
// comparison reads the index alone and goes to the table only for hits (without
// statistics it may take another index and visit the table for each row).
std::string table(Dialect d, SearchBy by, Match m) {
  if (d == Dialect::Postgres || m == Match::Part) return "zaznamy";
  return std::string("zaznamy INDEXED BY ") + (by == SearchBy::Title      ? "zaznamy_nazev"
                                               : by == SearchBy::Original ? "zaznamy_puvodni"
                                                                          : "zaznamy_interpret");
}

// The text is a parameter; the wildcards of the patterns are escaped inside SQL.
std::string condition(Dialect d, SearchBy by, Match m) {
  const std::string c = column(by);
  if (d == Dialect::Postgres) {
    if (m == Match::Equal) return c + " = $2";
    return c + " LIKE '%' || replace(replace(replace($2, '!', '!!'), '%', '!%'), '_', '!_') " +
           "|| '%' ESCAPE '!'";
  }
  if (m == Match::Equal) return c + " = ?2";
  if (m == Match::ShortPart) return c + " <> '' AND instr(" + c + ", ?2) > 0";
  return "id IN (SELECT rowid FROM hledani WHERE " + c +
         " GLOB '*' || replace(replace(replace(?2, '[', '[[]'), '*', '[*]'), '?', '[?]') || '*')";
}

std::string buildFind(Dialect d, SearchBy by, Match m) {
  const bool pg = d == Dialect::Postgres;
  return "SELECT id, schvaleno, count(*) OVER () AS pocet, udaje FROM " + table(d, by, m) +
         " WHERE typ = " + (pg ? "$1" : "?1") + " AND " + condition(d, by, m) +
         " ORDER BY schvaleno DESC, nahrano DESC, id DESC LIMIT 1 OFFSET " + (pg ? "$3" : "?3");
}

std::string buildCount(Dialect d, SearchBy by, Match m) {
  return "SELECT count(*) FROM " + table(d, by, m) +
         " WHERE typ = " + (d == Dialect::Postgres ? "$1" : "?1") + " AND " + condition(d, by, m);
}

// Every combination, built once.
template <std::string (*Build)(Dialect, SearchBy, Match)>
const std::string& pick(Dialect d, SearchBy by, Match m) {
  static const auto table = [] {
    std::array<std::string, 2 * 3 * kMatches> t;
    for (size_t i = 0; i < t.size(); ++i)
      t[i] = Build(static_cast<Dialect>(i / (3 * kMatches)),
                   static_cast<SearchBy>(i / kMatches % 3), static_cast<Match>(i % kMatches));
    return t;
  }();
  return table[static_cast<size_t>((static_cast<int>(d) * 3 + static_cast<int>(by)) * kMatches +
                                   static_cast<int>(m))];
}

}  // namespace

Match partMatch(const std::string& utf8) {
  size_t characters = 0;
  for (char c : utf8)
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return characters >= 3 ? Match::Part : Match::ShortPart;
}

const std::string& findQuery(Dialect d, SearchBy by, Match m) {
  return pick<buildFind>(d, by, m);
}

const std::string& findCount(Dialect d, SearchBy by, Match m) {
  return pick<buildCount>(d, by, m);
}

}  // namespace sql
