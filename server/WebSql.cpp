#include "WebSql.h"

namespace sql {
namespace {

// Parameter n in the dialect's spelling.
std::string param(Dialect d, size_t n) {
  return (d == Dialect::Sqlite ? "?" : "$") + std::to_string(n);
}

// A word as an FTS5 prefix query ("word"*); the folded words hold no quotes, but a
// double one would end the string.
std::string ftsPrefix(const std::string& word) {
  std::string out = "\"";
  for (const char c : word)
    out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"*";
}

// A word as a LIKE pattern for any place in the text, its wildcards taken as they are.
std::string likeAnywhere(const std::string& word) {
  std::string out = "%";
  for (const char c : word) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out + "%";
}

std::string orderBy(const WebQuery& q) {
  const char* dir = q.descending ? " DESC" : "";
  const std::string title = std::string("w.razeni") + dir + ", w.rid" + dir;
  switch (q.sort) {
    case WebSort::Year:
      return std::string("w.rok") + dir + ", " + title;
    case WebSort::Added:
      return std::string("w.pridano") + dir + ", " + title;
    case WebSort::Title:
      break;
  }
  return title;
}

}  // namespace

WebListSql webList(Dialect d, int64_t account, const WebQuery& q) {
  WebListSql out;
  std::vector<std::string>& p = out.params;
  p.push_back(std::to_string(account));
  std::string where = "w.ucet = " + param(d, 1) +
                      (d == Dialect::Sqlite ? " AND w.skryto = 0" : " AND NOT w.skryto");
  if (q.typ != 0) {
    p.push_back(std::to_string(q.typ));
    where += " AND w.typ = " + param(d, p.size());
  }
  if (q.pujceno >= 0) {
    p.push_back(d == Dialect::Sqlite ? std::to_string(q.pujceno) : q.pujceno ? "t" : "f");
    where += " AND w.pujceno = " + param(d, p.size());
  }
  if (!q.kategorie.empty()) {
    p.push_back(q.kategorie);
    where += " AND w.rid IN (SELECT k.rid FROM web_kategorie k WHERE k.ucet = " + param(d, 1) +
             " AND k.nazev = " + param(d, p.size()) + ")";
  }
  if (!q.words.empty() && d == Dialect::Sqlite) {
    std::string match;
    for (const std::string& w : q.words)
      match += (match.empty() ? "" : " ") + ftsPrefix(w);
    p.push_back(match);
    where += " AND w.rid IN (SELECT rowid FROM web_hledani WHERE web_hledani MATCH " +
             param(d, p.size()) + ")";
  }
  if (d == Dialect::Postgres) {
    for (const std::string& w : q.words) {
      p.push_back(likeAnywhere(w));
      where += " AND w.hledat LIKE " + param(d, p.size());
    }
  }
  out.countParams = p;
  out.count = "SELECT count(*) FROM web_zaznamy w WHERE " + where;
  p.push_back(std::to_string(q.limit));
  p.push_back(std::to_string(q.offset));
  out.rows =
      "SELECT w.id, w.typ, w.nazev, w.puvodni, w.interpret, w.rok, w.pridano, w.pujceno, "
      "w.nahled FROM web_zaznamy w WHERE " +
      where + " ORDER BY " + orderBy(q) + " LIMIT " + param(d, p.size() - 1) + " OFFSET " +
      param(d, p.size());
  return out;
}

}  // namespace sql
