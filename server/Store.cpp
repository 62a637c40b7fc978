#include "Store.h"

#include <ctime>

namespace {

constexpr const char* kSchema = R"sql(
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS instalace(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  vytvoreno INTEGER NOT NULL, prihlaseno INTEGER NOT NULL, verze INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS zaznamy(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  idinst INTEGER NOT NULL, typ INTEGER NOT NULL, schvaleno INTEGER NOT NULL DEFAULT 0,
  nahrano INTEGER NOT NULL,
  hledat_nazev TEXT NOT NULL, hledat_puvodni TEXT NOT NULL, hledat_interpret TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS zaznamy_nazev ON zaznamy(typ, hledat_nazev);
CREATE INDEX IF NOT EXISTS zaznamy_puvodni ON zaznamy(typ, hledat_puvodni);
CREATE INDEX IF NOT EXISTS zaznamy_interpret ON zaznamy(typ, hledat_interpret);
CREATE TABLE IF NOT EXISTS pole(
  zaznam INTEGER NOT NULL REFERENCES zaznamy(id) ON DELETE CASCADE,
  poradi INTEGER NOT NULL, klic TEXT NOT NULL, hodnota TEXT NOT NULL,
  PRIMARY KEY(zaznam, klic));
CREATE TABLE IF NOT EXISTS doporuceni(
  id INTEGER PRIMARY KEY AUTOINCREMENT, idinst INTEGER NOT NULL,
  email TEXT NOT NULL, email_prijemce TEXT NOT NULL, zprava TEXT NOT NULL,
  prijato INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS nenalezeno(
  id INTEGER PRIMARY KEY AUTOINCREMENT, idinst INTEGER NOT NULL, typ INTEGER NOT NULL,
  nazev TEXT NOT NULL, puvodni_nazev TEXT NOT NULL, interpret TEXT NOT NULL,
  prijato INTEGER NOT NULL);
)sql";

int64_t now() {
  return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

// A prepared statement with bound parameters, finalized on scope exit.
class Store::Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int i, int64_t v) {
    sqlite3_bind_int64(st_, i, v);
    return *this;
  }
  Statement& bind(int i, const std::string& v) {
    sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  bool step() { return st_ != nullptr && sqlite3_step(st_) == SQLITE_ROW; }
  bool run() { return st_ != nullptr && sqlite3_step(st_) == SQLITE_DONE; }
  int64_t integer(int col) { return sqlite3_column_int64(st_, col); }
  std::string text(int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return p == nullptr ? std::string()
                        : std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, col)));
  }

 private:
  sqlite3_stmt* st_ = nullptr;
};

Store::~Store() {
  sqlite3_close(db_);
}

bool Store::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Store::open(const std::filesystem::path& file, std::string& error) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK || !exec(kSchema)) {
    error = "cannot open the database " + file.string() + ": " + sqlite3_errmsg(db_);
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  return true;
}

int64_t Store::login(int64_t installation, int64_t version) {
  std::lock_guard lock(mutex_);
  if (installation > 0) {
    Statement known(db_, "UPDATE instalace SET prihlaseno = ?, verze = ? WHERE id = ?");
    if (known.bind(1, now()).bind(2, version).bind(3, installation).run() &&
        sqlite3_changes(db_) == 1)
      return installation;
  }
  Statement add(db_, "INSERT INTO instalace(vytvoreno, prihlaseno, verze) VALUES(?, ?, ?)");
  if (!add.bind(1, now()).bind(2, now()).bind(3, version).run()) return -1;
  return sqlite3_last_insert_rowid(db_);
}

void Store::saveRecommendation(int64_t installation, const std::string& from, const std::string& to,
                               const std::string& message) {
  std::lock_guard lock(mutex_);
  Statement st(db_,
               "INSERT INTO doporuceni(idinst, email, email_prijemce, zprava, prijato) "
               "VALUES(?, ?, ?, ?, ?)");
  st.bind(1, installation).bind(2, from).bind(3, to).bind(4, message).bind(5, now()).run();
}

int64_t Store::saveRecord(int64_t id, const RecordData& r) {
  std::lock_guard lock(mutex_);
  if (!exec("BEGIN IMMEDIATE")) return -1;
  // A changed record has to be approved again.
  Statement update(db_,
                   "UPDATE zaznamy SET typ = ?, schvaleno = 0, nahrano = ?, hledat_nazev = ?, "
                   "hledat_puvodni = ?, hledat_interpret = ? WHERE id = ? AND idinst = ?");
  update.bind(1, r.type).bind(2, now()).bind(3, r.searchTitle).bind(4, r.searchOriginal);
  bool ok = id > 0 && update.bind(5, r.searchArtist).bind(6, id).bind(7, r.installation).run() &&
            sqlite3_changes(db_) == 1;
  if (ok) {
    Statement clear(db_, "DELETE FROM pole WHERE zaznam = ?");
    ok = clear.bind(1, id).run();
  } else {
    Statement add(db_,
                  "INSERT INTO zaznamy(idinst, typ, nahrano, hledat_nazev, hledat_puvodni, "
                  "hledat_interpret) VALUES(?, ?, ?, ?, ?, ?)");
    add.bind(1, r.installation).bind(2, r.type).bind(3, now()).bind(4, r.searchTitle);
    ok = add.bind(5, r.searchOriginal).bind(6, r.searchArtist).run();
    id = sqlite3_last_insert_rowid(db_);
  }
  for (size_t i = 0; ok && i < r.fields.size(); ++i) {
    Statement field(db_, "INSERT INTO pole(zaznam, poradi, klic, hodnota) VALUES(?, ?, ?, ?)");
    ok = field.bind(1, id)
             .bind(2, static_cast<int64_t>(i))
             .bind(3, r.fields[i].first)
             .bind(4, r.fields[i].second)
             .run();
  }
  exec(ok ? "COMMIT" : "ROLLBACK");
  return ok ? id : -1;
}

Found Store::find(int type, SearchBy by, const std::string& folded, int64_t offset) {
  // Column names come from this fixed table, never from the request.
  const char* column = by == SearchBy::Title      ? "hledat_nazev"
                       : by == SearchBy::Original ? "hledat_puvodni"
                                                  : "hledat_interpret";
  const std::string where = std::string(" FROM zaznamy WHERE typ = ?1 AND ") + column;
  const std::string exact = where + " = ?2";
  const std::string contains = where + " <> '' AND instr(" + column + ", ?2) > 0";
  std::lock_guard lock(mutex_);
  Found found;
  for (const std::string& condition : {exact, contains}) {
    Statement count(db_, ("SELECT count(*)" + condition).c_str());
    found.count = count.bind(1, type).bind(2, folded).step() ? count.integer(0) : 0;
    if (found.count == 0) continue;
    Statement pick(db_, ("SELECT id, schvaleno" + condition +
                         " ORDER BY schvaleno DESC, nahrano DESC, id DESC LIMIT 1 OFFSET ?3")
                            .c_str());
    if (!pick.bind(1, type).bind(2, folded).bind(3, offset).step()) return found;
    found.id = pick.integer(0);
    found.approved = pick.integer(1) != 0;
    Statement fields(db_, "SELECT klic, hodnota FROM pole WHERE zaznam = ? ORDER BY poradi");
    fields.bind(1, found.id);
    while (fields.step())
      found.fields.emplace_back(fields.text(0), fields.text(1));
    return found;
  }
  return found;
}

void Store::saveMiss(int64_t installation, int type, const std::string& title,
                     const std::string& original, const std::string& artist) {
  std::lock_guard lock(mutex_);
  Statement st(db_,
               "INSERT INTO nenalezeno(idinst, typ, nazev, puvodni_nazev, interpret, prijato) "
               "VALUES(?, ?, ?, ?, ?, ?)");
  st.bind(1, installation).bind(2, type).bind(3, title).bind(4, original).bind(5, artist);
  st.bind(6, now()).run();
}
