#include "WebSql.h"

namespace sql {
namespace {

// Parameter n in the dialect's spelling.
std::string param(Dialect d, size_t n) {
  return (d == Dialect::Sqlite ? "?" : "$") + std::to_string(n);
}

// A word as an FTS5 phrase ("word"): with trigrams it is found anywhere in the text. The
// folded words hold no quotes, but a double one would end the string.
std::string ftsPhrase(const std::string& word) {
  std::string out = "\"";
  for (const char c : word)
    out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// Trigrams find words of three letters and more; shorter ones are looked for by LIKE.
bool trigramWord(const std::string& word) {
  size_t letters = 0;
  for (const char c : word)
    letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return letters >= 3;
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
  const bool sqlite = d == Dialect::Sqlite;
  // SQLite's CROSS JOIN keeps the order written: the few matches drive.
  std::string from = "web_zaznamy w", where = "w.ucet = " + param(d, 1);
  std::string match;
  for (const std::string& w : q.words) {
    if (sqlite && trigramWord(w)) {
      match += (match.empty() ? "" : " ") + ftsPhrase(w);
      continue;
    }
    p.push_back(likeAnywhere(w));
    where += " AND w.hledat LIKE " + param(d, p.size()) + (sqlite ? " ESCAPE '\\'" : "");
  }
  if (!match.empty()) {
    p.push_back(match);
    from = "web_hledani f CROSS JOIN web_zaznamy w ON w.rid = f.rowid";
    where += " AND web_hledani MATCH " + param(d, p.size());
  }
  if (!q.kategorie.empty()) {
    p.push_back(q.kategorie);
    const std::string k = "k.ucet = " + param(d, 1) + " AND k.nazev = " + param(d, p.size());
    if (match.empty() || !sqlite) {
      from = std::string("web_kategorie k ") + (sqlite ? "CROSS " : "") +
             "JOIN web_zaznamy w ON w.rid = k.rid";
      where += " AND " + k;
    } else {
      where += " AND w.rid IN (SELECT k.rid FROM web_kategorie k WHERE " + k + ")";
    }
  }
  if (q.typ != 0) {
    p.push_back(std::to_string(q.typ));
    where += " AND w.typ = " + param(d, p.size());
  }
  if (q.pujceno >= 0) {
    p.push_back(sqlite ? std::to_string(q.pujceno) : q.pujceno ? "t" : "f");
    where += " AND w.pujceno = " + param(d, p.size());
  }
  out.countParams = p;
  const bool onlyCategory = !q.kategorie.empty() && q.words.empty() && q.typ == 0 && q.pujceno < 0;
  out.count = onlyCategory ? "SELECT count(*) FROM web_kategorie k WHERE k.ucet = " + param(d, 1) +
                                 " AND k.nazev = " + param(d, 2)
                           : "SELECT count(*) FROM " + from + " WHERE " + where;
  p.push_back(std::to_string(q.limit));
  p.push_back(std::to_string(q.offset));
  const std::string order = orderBy(q);
  out.rows =
      "SELECT w.id, w.typ, w.nazev, w.puvodni, w.interpret, w.rok, w.pridano, w.pujceno, "
      "w.nahled, w.prani FROM web_zaznamy w WHERE w.rid IN (SELECT w.rid FROM " +
      from + " WHERE " + where + " ORDER BY " + order + " LIMIT " + param(d, p.size() - 1) +
      " OFFSET " + param(d, p.size()) + ") ORDER BY " + order;
  return out;
}

}  // namespace sql
