#include "StoreSql.h"

#include <array>

namespace sql {

namespace {

const char* column(SearchBy by) {
  return by == SearchBy::Title      ? "hledat_nazev"
         : by == SearchBy::Original ? "hledat_puvodni"
                                    : "hledat_interpret";
}

std::string condition(Dialect d, SearchBy by, bool exact) {
  const std::string c = column(by);
  const bool pg = d == Dialect::Postgres;
  const std::string text = pg ? "$2" : "?2";
  if (exact) return c + " = " + text;
  return c + " <> '' AND " + (pg ? "strpos(" : "instr(") + c + ", " + text + ") > 0";
}

std::string buildFind(Dialect d, SearchBy by, bool exact) {
  const bool pg = d == Dialect::Postgres;
  return std::string(
             "SELECT z.id, z.schvaleno, z.pocet, p.klic, p.hodnota FROM "
             "(SELECT id, schvaleno, count(*) OVER () AS pocet FROM zaznamy WHERE typ = ") +
         (pg ? "$1" : "?1") + " AND " + condition(d, by, exact) +
         " ORDER BY schvaleno DESC, nahrano DESC, id DESC LIMIT 1 OFFSET " + (pg ? "$3" : "?3") +
         ") AS z LEFT JOIN pole AS p ON p.zaznam = z.id ORDER BY p.poradi";
}

std::string buildCount(Dialect d, SearchBy by, bool exact) {
  return std::string("SELECT count(*) FROM zaznamy WHERE typ = ") +
         (d == Dialect::Postgres ? "$1" : "?1") + " AND " + condition(d, by, exact);
}

// Every combination, built once: [dialect][by][exact].
template <std::string (*Build)(Dialect, SearchBy, bool)>
const std::string& pick(Dialect d, SearchBy by, bool exact) {
  static const auto table = [] {
    std::array<std::string, 12> t;
    for (int di = 0; di < 2; ++di)
      for (int b = 0; b < 3; ++b)
        for (int e = 0; e < 2; ++e)
          t[static_cast<size_t>(di * 6 + b * 2 + e)] =
              Build(static_cast<Dialect>(di), static_cast<SearchBy>(b), e == 1);
    return t;
  }();
  return table[static_cast<size_t>(static_cast<int>(d) * 6 + static_cast<int>(by) * 2 +
                                   (exact ? 1 : 0))];
}

}  // namespace

const std::string& findQuery(Dialect d, SearchBy by, bool exact) {
  return pick<buildFind>(d, by, exact);
}

const std::string& findCount(Dialect d, SearchBy by, bool exact) {
  return pick<buildCount>(d, by, exact);
}

}  // namespace sql
