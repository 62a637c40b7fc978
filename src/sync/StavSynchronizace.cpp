/*
 * Keeps the state of the sync in one SQLite file: settings, documents with their bases, removed
 * local ids, conflicts and picture hashes. Documents are also mirrored in memory, loaded on first
 * use, and every change goes to the file first and to the maps only when that succeeded. Otevri
 * has to succeed before anything else works; without a connection the statements do nothing and
 * report failure or no rows. The writing methods open no transaction themselves, so a caller that
 * needs several writes as one step puts them between Zacni and Potvrd, or gives them up with Zrus.
 */
#include "StavSynchronizace.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "core/OchranaDat.h"
#include "core/Parts.h"

namespace {

// Each table is created only when absent, so the schema runs at every opening. A document is
// identified by druh and globalni together, and obsah has a default because older files receive
// that column later.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS nastaveni (klic TEXT PRIMARY KEY, hodnota TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS dokumenty (druh TEXT NOT NULL, globalni TEXT NOT NULL,"
    " mistni INTEGER NOT NULL, verze INTEGER NOT NULL, zaklad TEXT NOT NULL,"
    " otisk TEXT NOT NULL, obsah TEXT NOT NULL DEFAULT '', PRIMARY KEY (druh, globalni));"
    "CREATE TABLE IF NOT EXISTS odstranene (mistni INTEGER PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS odstranene_pujcky (mistni INTEGER PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS rozpory (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " druh TEXT NOT NULL, globalni TEXT NOT NULL, nazev TEXT NOT NULL, pole TEXT NOT NULL,"
    " pouzita TEXT NOT NULL, odlozena TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS obrazky (soubor TEXT PRIMARY KEY, velikost INTEGER NOT NULL,"
    " zmeneno INTEGER NOT NULL, sha256 TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS nahledy_rozporu (sha256 TEXT PRIMARY KEY, data BLOB NOT NULL);";

// One prepared statement; binds texts and numbers by position from 1.
class Prikaz {
 public:
  // When preparing fails, st_ stays null: the binds then do nothing and radek and proved return
  // false. A whole chain of calls therefore needs only the check at its end.
  Prikaz(sqlite3* db, const char* sql) {
    if (db != nullptr) sqlite3_prepare_v2(db, sql, -1, &st_, nullptr);
  }
  // A statement run for every document is prepared once and kept in `drzeny`.
  Prikaz(sqlite3* db, const char* sql, sqlite3_stmt*& drzeny) : drzeny_(true) {
    // The slot belongs to the caller, who has to finalize it before closing the connection; this
    // object only borrows the statement.
    if (drzeny == nullptr && db != nullptr) sqlite3_prepare_v2(db, sql, -1, &drzeny, nullptr);
    st_ = drzeny;
  }
  // A kept statement has to be reset before its next run. Its bindings are cleared too, because
  // utf8 binds the caller's memory without a copy and that memory may be gone by then.
  ~Prikaz() {
    if (!drzeny_) {
      sqlite3_finalize(st_);
    } else if (st_ != nullptr) {
      sqlite3_reset(st_);
      sqlite3_clear_bindings(st_);
    }
  }
  Prikaz(const Prikaz&) = delete;
  Prikaz& operator=(const Prikaz&) = delete;
  bool ok() const { return st_ != nullptr; }
  Prikaz& text(int i, const QString& s) {
    const QByteArray u = s.toUtf8();
    // SQLite makes its own copy here, since the converted text ends with this method, before the
    // statement runs.
    if (st_) sqlite3_bind_text(st_, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Binds without copying, which spares a copy of a long base text; the bytes must stay alive and
  // unchanged until the statement is done.
  Prikaz& utf8(int i, const QByteArray& u) {
    if (st_) sqlite3_bind_text(st_, i, u.constData(), static_cast<int>(u.size()), SQLITE_STATIC);
    return *this;
  }
  Prikaz& cislo(int i, int64_t n) {
    if (st_) sqlite3_bind_int64(st_, i, n);
    return *this;
  }
  // False both after the last row and on an error, so a reading loop simply ends in either case.
  bool radek() { return st_ != nullptr && sqlite3_step(st_) == SQLITE_ROW; }
  bool proved() { return st_ != nullptr && sqlite3_step(st_) == SQLITE_DONE; }
  QString textSloupce(int i) const {
    // The text is asked for before its length: that call settles the UTF-8 form whose bytes
    // sqlite3_column_bytes then counts.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
    return p == nullptr ? QString() : QString::fromUtf8(p, sqlite3_column_bytes(st_, i));
  }
  QByteArray bajtySloupce(int i) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st_, i));
    // The bytes are copied out, because SQLite's pointer is valid only until the next step, reset
    // or finalize.
    return p == nullptr ? QByteArray() : QByteArray(p, sqlite3_column_bytes(st_, i));
  }
  int64_t cisloSloupce(int i) const { return sqlite3_column_int64(st_, i); }
  Prikaz& bajty(int i, std::string_view b) {
    if (st_) sqlite3_bind_blob(st_, i, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    return *this;
  }

 private:
  sqlite3_stmt* st_ = nullptr;
  bool drzeny_ = false;
};

// The value is wrapped in an array, as a JSON document cannot be relied on to hold a bare text or
// number: 7 is stored as [7]. zJsonTextu takes the first element out again, and gives Undefined
// for text that is not such an array.
QString jsonText(const QJsonValue& v) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
}

QJsonValue zJsonTextu(const QString& s) {
  const QJsonArray a = QJsonDocument::fromJson(s.toUtf8()).array();
  return a.isEmpty() ? QJsonValue(QJsonValue::Undefined) : a.first();
}

}  // namespace

StavSynchronizace::~StavSynchronizace() {
  Zavri();
}

// The shared pointer is cleared first, so that base loaders still held in copied documents find no
// connection and give an empty base instead of using a closed one. The kept statement is finalized
// before the close, because sqlite3_close refuses a connection that still has statements.
void StavSynchronizace::Zavri() {
  if (spojeni_) *spojeni_ = nullptr;
  spojeni_.reset();
  sqlite3_finalize(ulozDokument_);
  ulozDokument_ = nullptr;
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
  dokumenty_.clear();
  podleMistnich_.clear();
  nacteno_ = false;
}

bool StavSynchronizace::Existuje(const QString& databaze) {
  return QFileInfo(SouborStavu(databaze)).isFile();
}

// Closes whatever was open, then opens the file and brings its tables up to date. The result of
// adding the obsah column is ignored on purpose: the command fails whenever the column is already
// there, as in a newly created file.
bool StavSynchronizace::Otevri(const QString& soubor, bool vytvorit) {
  Zavri();
  if (!vytvorit && !QFileInfo(soubor).isFile()) {
    chyba_ = QStringLiteral("Soubor synchronizace neexistuje.");
    return false;
  }
  const int flags = SQLITE_OPEN_READWRITE | (vytvorit ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(soubor.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK)
    return selhani("open");
  // A lock held by another connection is waited for up to five seconds before a statement fails.
  sqlite3_busy_timeout(db_, 5000);
  // The file holds the device's sealed token and the collection: its owner's only.
  QFile::setPermissions(soubor, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // The rollback journal keeps the file whole when the program ends in a transaction.
  if (!proved("PRAGMA journal_mode=DELETE;") || !proved("PRAGMA synchronous=FULL;") ||
      !proved(kSchema))
    return selhani("schema");
  // A file from before the content hashes gets their column (empty: compared by JSON).
  proved("ALTER TABLE dokumenty ADD COLUMN obsah TEXT NOT NULL DEFAULT ''");
  // The documents without their bases are read from an index of their own: the bases
  // (most of the file) are read one by one when a run needs them.
  proved(
      "CREATE INDEX IF NOT EXISTS dokumenty_bez_zakladu ON dokumenty"
      " (druh, globalni, mistni, verze, otisk, obsah)");
  // Each opening gets a pointer of its own, so a loader left from an earlier opening keeps its
  // cleared one and cannot read from the file opened now.
  spojeni_ = std::make_shared<sqlite3*>(db_);
  return true;
}

// The message is composed before Zavri, which drops the connection the error text comes from. Even
// a failed sqlite3_open_v2 usually leaves a handle, and it has to be closed as well.
bool StavSynchronizace::selhani(const char* kde) {
  chyba_ = QStringLiteral("Soubor synchronizace nelze použít (%1: %2).")
               .arg(QString::fromLatin1(kde),
                    QString::fromUtf8(db_ != nullptr ? sqlite3_errmsg(db_) : "?"));
  Zavri();
  return false;
}

bool StavSynchronizace::proved(const char* sql) {
  return db_ != nullptr && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// IMMEDIATE takes the write lock at the start, so a competing writer shows up here rather than at
// some later write in the middle of a run.
bool StavSynchronizace::Zacni() {
  return proved("BEGIN IMMEDIATE;");
}

bool StavSynchronizace::Potvrd() {
  return proved("COMMIT;");
}

// The next access reloads the maps, so references and pointers obtained earlier from Dokumenty,
// Najdi or NajdiMistni must not be used after that.
void StavSynchronizace::Zrus() {
  proved("ROLLBACK;");
  nacteno_ = false;  // the documents in memory go back to what the file holds
}

// The flag is checked without the lock for the usual case and again under it, since another thread
// may have finished loading while this one waited. The release store pairs with the acquire load,
// so whoever sees true also sees the filled maps.
void StavSynchronizace::zajistiDokumenty() const {
  if (nacteno_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(nacitani_);
  if (nacteno_.load(std::memory_order_relaxed)) return;
  nactiDokumenty();
  nacteno_.store(true, std::memory_order_release);
}

void StavSynchronizace::nactiDokumenty() const {
  dokumenty_.clear();
  podleMistnich_.clear();
  Prikaz p(db_, "SELECT druh, globalni, mistni, verze, otisk, obsah FROM dokumenty");
  while (p.radek()) {
    Dokument d;
    d.druh = p.textSloupce(0);
    d.globalni = p.textSloupce(1);
    d.mistni = static_cast<int32_t>(p.cisloSloupce(2));
    d.verze = p.cisloSloupce(3);
    d.otisk = p.textSloupce(4);
    d.obsah = p.textSloupce(5);
    // Captures the shared pointer and the two key texts by value, so the loader does not depend on
    // this object or on the row just read. A row no longer there, or a closed connection, gives an
    // empty base.
    d.zaklad = Zaklad::Odlozeny([spojeni = spojeni_, druh = d.druh, globalni = d.globalni] {
      Prikaz z(*spojeni, "SELECT zaklad FROM dokumenty WHERE druh = ? AND globalni = ?");
      return z.text(1, druh).text(2, globalni).radek() ? z.bajtySloupce(0) : QByteArray();
    });
    // Local id 0 stands for no local counterpart: several documents may have it, so it is left out
    // of the index.
    if (d.mistni != 0) podleMistnich_[d.druh][d.mistni] = d.globalni;
    // Adding at the end is quick when the rows arrive in key order. The query promises no order,
    // but a wrong hint only costs time.
    auto& druh = dokumenty_[d.druh];
    druh.emplace_hint(druh.end(), d.globalni, std::move(d));
  }
}

QString StavSynchronizace::Hodnota(const QString& klic) const {
  Prikaz p(db_, "SELECT hodnota FROM nastaveni WHERE klic = ?");
  p.text(1, klic);
  return p.radek() ? p.textSloupce(0) : QString();
}

bool StavSynchronizace::NastavHodnotu(const QString& klic, const QString& hodnota) {
  Prikaz p(db_, "INSERT OR REPLACE INTO nastaveni (klic, hodnota) VALUES (?, ?)");
  return p.text(1, klic).text(2, hodnota).proved();
}

QString StavSynchronizace::Token(const OchranaDat& ochrana) const {
  const QString ulozeno = Hodnota("token");
  const TNString t = TNString(ulozeno.toStdString());
  // Only a sealed value counts: a plain token in the file was never written by us.
  if (!OchranaDat::JeChraneno(t)) return QString();
  return QString::fromStdString(std::string(ochrana.Odkryj(t).view()));
}

// An empty token clears the stored one. When sealing gives an empty result nothing is written, so
// the previous token stays and the caller gets false.
bool StavSynchronizace::NastavToken(const OchranaDat& ochrana, const QString& token) {
  if (token.isEmpty()) return NastavHodnotu("token", QString());
  const TNString zapecetene = ochrana.Chran(TNString(token.toStdString()));
  if (zapecetene.empty()) return false;
  return NastavHodnotu("token", QString::fromStdString(std::string(zapecetene.view())));
}

const std::map<QString, StavSynchronizace::Dokument>& StavSynchronizace::Dokumenty(
    const QString& druh) const {
  // Lets a druh without documents return a reference too, without adding an empty entry to the map
  // from a const method.
  static const std::map<QString, Dokument> prazdne;
  zajistiDokumenty();
  const auto it = dokumenty_.find(druh);
  return it == dokumenty_.end() ? prazdne : it->second;
}

const StavSynchronizace::Dokument* StavSynchronizace::Najdi(const QString& druh,
                                                            const QString& globalni) const {
  const auto& m = Dokumenty(druh);
  const auto it = m.find(globalni);
  return it == m.end() ? nullptr : &it->second;
}

const StavSynchronizace::Dokument* StavSynchronizace::NajdiMistni(const QString& druh,
                                                                  int32_t mistni) const {
  zajistiDokumenty();
  const auto it = podleMistnich_.find(druh);
  if (it == podleMistnich_.end()) return nullptr;
  const auto j = it->second.find(mistni);
  return j == it->second.end() ? nullptr : Najdi(druh, j->second);
}

bool StavSynchronizace::UlozDokument(const Dokument& d) {
  return ulozDokument(d, d.zaklad.Text());
}

// Collects all the base texts first and writes afterwards, one document at a time, because the
// writes share one prepared statement and the maps. Each range from od up to but not including do_
// fills only its own slots of the vector, which was sized beforehand. A failed write stops the
// loop with the earlier rows already written, so the caller needs a transaction to take them back.
bool StavSynchronizace::UlozDokumenty(const std::vector<const Dokument*>& dokumenty) {
  std::vector<QByteArray> zaklady(dokumenty.size());
  parts::forEach(dokumenty.size(), [&](size_t od, size_t do_) {
    for (size_t i = od; i < do_; ++i)
      zaklady[i] = dokumenty[i]->zaklad.Text();
  });
  for (size_t i = 0; i < dokumenty.size(); ++i) {
    if (!ulozDokument(*dokumenty[i], zaklady[i])) return false;
  }
  return true;
}

bool StavSynchronizace::ulozDokument(const Dokument& d, const QByteArray& zaklad) {
  zajistiDokumenty();  // read before the row changes
  Prikaz p(db_,
           "INSERT OR REPLACE INTO dokumenty (druh, globalni, mistni, verze, zaklad, otisk, obsah)"
           " VALUES (?, ?, ?, ?, ?, ?, ?)",
           ulozDokument_);
  if (!p.text(1, d.druh)
           .text(2, d.globalni)
           .cislo(3, d.mistni)
           .cislo(4, d.verze)
           .utf8(5, zaklad)
           .text(6, d.otisk)
           .text(7, d.obsah)
           .proved())
    return false;
  // The old local id is dropped before the new one is entered. If a document moves from local id 7
  // to 9, an entry left at 7 would make NajdiMistni still answer for 7.
  if (const Dokument* stary = Najdi(d.druh, d.globalni); stary != nullptr && stary->mistni != 0)
    podleMistnich_[d.druh].erase(stary->mistni);
  if (d.mistni != 0) podleMistnich_[d.druh][d.mistni] = d.globalni;
  dokumenty_[d.druh][d.globalni] = d;
  return true;
}

// Removing a document that is not there counts as success, since the DELETE completes without
// touching a row.
bool StavSynchronizace::OdeberDokument(const QString& druh, const QString& globalni) {
  zajistiDokumenty();
  Prikaz p(db_, "DELETE FROM dokumenty WHERE druh = ? AND globalni = ?");
  if (!p.text(1, druh).text(2, globalni).proved()) return false;
  if (const Dokument* d = Najdi(druh, globalni); d != nullptr) {
    // The index entry goes first, because d points into the map node that the next line destroys.
    podleMistnich_[druh].erase(d->mistni);
    dokumenty_[druh].erase(globalni);
  }
  return true;
}

namespace {

// Chooses between the two tables of removed ids. Loans are kept apart so that a loan and a record
// with the same local id, say 5, do not stand for each other; any other druh uses the general
// table.
bool jePujcka(const QString& druh) {
  return druh == QLatin1String("vypujcka");
}

}  // namespace

// An id already noted is ignored and counts as success. The loop stops at the first failure,
// leaving the ids before it noted.
bool StavSynchronizace::PridejOdstranene(const std::vector<int32_t>& mistni, const QString& druh) {
  for (int32_t id : mistni) {
    Prikaz p(db_, jePujcka(druh) ? "INSERT OR IGNORE INTO odstranene_pujcky (mistni) VALUES (?)"
                                 : "INSERT OR IGNORE INTO odstranene (mistni) VALUES (?)");
    if (!p.cislo(1, id).proved()) return false;
  }
  return true;
}

std::vector<int32_t> StavSynchronizace::Odstranene(const QString& druh) const {
  std::vector<int32_t> v;
  Prikaz p(db_, jePujcka(druh) ? "SELECT mistni FROM odstranene_pujcky ORDER BY mistni"
                               : "SELECT mistni FROM odstranene ORDER BY mistni");
  while (p.radek())
    v.push_back(static_cast<int32_t>(p.cisloSloupce(0)));
  return v;
}

bool StavSynchronizace::VymazOdstranene(int32_t mistni, const QString& druh) {
  Prikaz p(db_, jePujcka(druh) ? "DELETE FROM odstranene_pujcky WHERE mistni = ?"
                               : "DELETE FROM odstranene WHERE mistni = ?");
  return p.cislo(1, mistni).proved();
}

// Ids grow with each insertion and AUTOINCREMENT does not reuse them, so this order is the order
// in which the conflicts were added.
std::vector<StavSynchronizace::Rozpor> StavSynchronizace::Rozpory() const {
  std::vector<Rozpor> v;
  Prikaz p(db_,
           "SELECT id, druh, globalni, nazev, pole, pouzita, odlozena FROM rozpory ORDER BY id");
  while (p.radek()) {
    Rozpor r;
    r.id = p.cisloSloupce(0);
    r.druh = p.textSloupce(1);
    r.globalni = p.textSloupce(2);
    r.nazev = p.textSloupce(3);
    r.pole = p.textSloupce(4);
    r.pouzita = zJsonTextu(p.textSloupce(5));
    r.odlozena = zJsonTextu(p.textSloupce(6));
    v.push_back(std::move(r));
  }
  return v;
}

bool StavSynchronizace::PridejRozpor(Rozpor r) {
  // The same conflict found again (a run repeated after a failure) is kept once; any
  // other stays, as each holds a value that is nowhere else.
  Prikaz stejny(db_,
                "DELETE FROM rozpory WHERE druh = ? AND globalni = ? AND pole = ? AND pouzita = ?"
                " AND odlozena = ?");
  // The title is not compared, so a conflict of a record renamed meanwhile still counts as the
  // same. The old row is deleted and a new one inserted, which gives it the current title and a
  // new id at the end of the list.
  if (!stejny.text(1, r.druh)
           .text(2, r.globalni)
           .text(3, r.pole)
           .text(4, jsonText(r.pouzita))
           .text(5, jsonText(r.odlozena))
           .proved())
    return false;
  Prikaz p(db_,
           "INSERT INTO rozpory (druh, globalni, nazev, pole, pouzita, odlozena)"
           " VALUES (?, ?, ?, ?, ?, ?)");
  return p.text(1, r.druh)
      .text(2, r.globalni)
      .text(3, r.nazev)
      .text(4, r.pole)
      .text(5, jsonText(r.pouzita))
      .text(6, jsonText(r.odlozena))
      .proved();
}

// Thumbnails are cleaned up only after the conflict is gone, because the cleanup looks at the
// conflicts that remain.
bool StavSynchronizace::OdeberRozpor(int64_t id) {
  Prikaz p(db_, "DELETE FROM rozpory WHERE id = ?");
  return p.cislo(1, id).proved() && odeberNahledyBezRozporu();
}

bool StavSynchronizace::OdeberRozporyDokumentu(const QString& druh, const QString& globalni) {
  Prikaz p(db_, "DELETE FROM rozpory WHERE druh = ? AND globalni = ?");
  return p.text(1, druh).text(2, globalni).proved() && odeberNahledyBezRozporu();
}

// A thumbnail no conflict names yet is dropped by the next cleanup, so its conflict has to be
// added before any other conflict is removed.
bool StavSynchronizace::UlozNahledRozporu(const QString& sha256, std::string_view bajty) {
  Prikaz p(db_, "INSERT OR REPLACE INTO nahledy_rozporu (sha256, data) VALUES (?, ?)");
  return p.text(1, sha256).bajty(2, bajty).proved();
}

// nullopt says that no such thumbnail is stored, which a caller can tell from empty bytes.
std::optional<std::string> StavSynchronizace::NahledRozporu(const QString& sha256) const {
  Prikaz p(db_, "SELECT data FROM nahledy_rozporu WHERE sha256 = ?");
  if (!p.text(1, sha256).radek()) return std::nullopt;
  return p.bajtySloupce(0).toStdString();
}

// A hash is 64 hex digits, found as it is in the values' JSON text.
bool StavSynchronizace::odeberNahledyBezRozporu() {
  // Only the set-aside values are searched. instr gives 0 when the hash does not occur, so a
  // thumbnail named by two conflicts stays until the second one is removed.
  return proved(
      "DELETE FROM nahledy_rozporu WHERE NOT EXISTS (SELECT 1 FROM rozpory"
      " WHERE instr(odlozena, nahledy_rozporu.sha256) > 0)");
}

// The rows have the form that ObrazkySynchronizace::Otevri takes at the start of a run; zmeneno is
// in milliseconds since the epoch, as compared there.
std::vector<StavSynchronizace::Obrazek> StavSynchronizace::Obrazky() const {
  std::vector<Obrazek> v;
  Prikaz p(db_, "SELECT soubor, velikost, zmeneno, sha256 FROM obrazky");
  while (p.radek())
    v.push_back({p.textSloupce(0), p.cisloSloupce(1), p.cisloSloupce(2), p.textSloupce(3)});
  return v;
}

// The file name is the key, so the hash of a rewritten picture replaces the former one instead of
// standing beside it.
bool StavSynchronizace::UlozObrazek(const Obrazek& o) {
  Prikaz p(
      db_,
      "INSERT OR REPLACE INTO obrazky (soubor, velikost, zmeneno, sha256) VALUES (?, ?, ?, ?)");
  return p.text(1, o.soubor).cislo(2, o.velikost).cislo(3, o.zmeneno).text(4, o.sha256).proved();
}
