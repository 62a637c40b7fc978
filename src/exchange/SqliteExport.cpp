/*
 * Writes records and loans into a fresh SQLite database. Lists of column descriptions drive both
 * halves of the work: schema builds the CREATE TABLE statements from them and Zapis builds the
 * rows from the same lists, so names, order and number of values agree by position. napln runs the
 * schema, the rows and the indexes in that order, and ExportSqlite wraps it with the handling of
 * the temporary file. Insert failures are sticky, so the loops only have to ask ok() between rows.
 */
#include "exchange/SqliteExport.h"

#include <sqlite3.h>

#include <QFile>
#include <cstdio>
#include <functional>
#include <string>
#include <variant>

#include "core/Cp1250.h"
#include "exchange/PoleZaznamu.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

using Hodnota = std::variant<std::monostate, long long, std::string>;

// One column of a table filled from objects of type T: its SQL name and type, and a function that
// reads the value from an object.
template <class T>
struct Sloupec {
  const char* nazev;
  const char* typ;
  std::function<Hodnota(const T&)> hodnota;
};

std::string utf8(const TNString& s) {
  return cp1250::toUtf8(s.view());
}

Hodnota datum(const TNDatumCas& d) {
  // An empty variant is bound as NULL, so an unset date never turns into a text of zeros.
  if (d.Rok == 0) return {};
  return DatumText(d.Rok, d.Mesic, d.Den);
}

// The S overloads choose the SQL type and the conversion from the type of the member, so a column
// list needs just a name and a member pointer. A member of a type without an overload does not
// compile.
template <class T>
Sloupec<T> S(const char* n, const TNString T::*m) {
  return {n, "TEXT", [m](const T& o) { return Hodnota{utf8(o.*m)}; }};
}
template <class T>
Sloupec<T> S(const char* n, const int32_t T::*m) {
  return {n, "INTEGER", [m](const T& o) { return Hodnota{static_cast<long long>(o.*m)}; }};
}
template <class T>
Sloupec<T> S(const char* n, const uint32_t T::*m) {
  // Widening to 64 bits keeps large unsigned values positive: 4294967295 is stored as such and not
  // as -1.
  return {n, "INTEGER", [m](const T& o) { return Hodnota{static_cast<long long>(o.*m)}; }};
}
template <class T>
Sloupec<T> S(const char* n, const bool T::*m) {
  return {n, "INTEGER", [m](const T& o) { return Hodnota{o.*m ? 1LL : 0LL}; }};
}
template <class T>
Sloupec<T> S(const char* n, const TNDatumCas T::*m) {
  return {n, "TEXT", [m](const T& o) { return datum(o.*m); }};
}

// Built on first use and then shared. The order of entries is the column order of the table, and
// both the schema and the inserts read it from here; the same holds for the three lists below.
const std::vector<Sloupec<TNMediaAudio>>& sloupceAudio() {
  using A = TNMediaAudio;
  static const std::vector<Sloupec<A>> s = {
      S("Vydavatel", &A::Vydavatel), S("WwwStrankyVydavatele", &A::WwwStrankyVydavatele),
      S("OSA", &A::OSA), S("OchranaProtiKopirovani", &A::OchranaProtiKopirovani)};
  return s;
}

const std::vector<Sloupec<TNMediaVideo>>& sloupceVideo() {
  using V = TNMediaVideo;
  static const std::vector<Sloupec<V>> s = {S("Distributor", &V::Distributor),
                                            S("WwwStrankyDistributora", &V::WwwStrankyDistributora),
                                            S("Producent", &V::Producent),
                                            S("Namet", &V::Namet),
                                            S("Scenar", &V::Scenar),
                                            S("Kamera", &V::Kamera),
                                            S("Hudba", &V::Hudba),
                                            S("Zvuk", &V::Zvuk),
                                            S("OSA", &V::OSA),
                                            S("WwwStrankyIMDB", &V::WwwStrankyIMDB),
                                            S("OchranaProtiKopirovani", &V::OchranaProtiKopirovani),
                                            S("Delka", &V::Delka),
                                            S("Barevny", &V::Barevny),
                                            S("ObsahujeMenu", &V::ObsahujeMenu),
                                            S("NormaObrazu", &V::NormaObrazu),
                                            S("FormatObrazu", &V::FormatObrazu),
                                            S("KvalitaObrazu", &V::KvalitaObrazu)};
  return s;
}

const std::vector<Sloupec<TNMediaKniha>>& sloupceKniha() {
  using K = TNMediaKniha;
  static const std::vector<Sloupec<K>> s = {
      S("TypKnihy", &K::TypKnihy),
      S("WwwStrankyAutora", &K::WwwStrankyAutora),
      S("NarodnostAutora", &K::NarodnostAutora),
      S("DatumNarozeniAutora", &K::DatumNarozeniAutora),
      S("MistoNarozeniAutora", &K::MistoNarozeniAutora),
      S("UdajeOAutorovi", &K::UdajeOAutorovi),
      S("JmenoPrekladatele", &K::JmenoPrekladatele),
      S("JmenoIlustratora", &K::JmenoIlustratora),
      S("Nakladatelstvi", &K::Nakladatelstvi),
      S("WwwStrankyNakladatelstvi", &K::WwwStrankyNakladatelstvi),
      S("ISBN", &K::ISBN),
      S("CisloVydani", &K::CisloVydani),
      S("DatumVydaniOriginalu", &K::DatumVydaniOriginalu),
      S("FormatKnihy", &K::FormatKnihy),
      S("PocetStran", &K::PocetStran),
      S("Desky", &K::Desky),
      S("Vazba", &K::Vazba),
      S("Papir", &K::Papir),
      S("PapirovaObalka", &K::PapirovaObalka),
      S("Zalozka", &K::Zalozka),
      S("ViceSvazkovaKniha", &K::ViceSvazkovaKniha),
      S("PocetSvazku", &K::PocetSvazku),
      S("ObsahujeObrazky", &K::ObsahujeObrazky),
      S("KnihaJeBarevna", &K::KnihaJeBarevna),
      S("StavKnihy", &K::StavKnihy)};
  return s;
}

const std::vector<Sloupec<TNMediaPujcka>>& sloupcePujcky() {
  using P = TNMediaPujcka;
  static const std::vector<Sloupec<P>> s = {S("ID", &P::ID),
                                            S("Vymazat", &P::Vymazat),
                                            S("Typ", &P::Typ),
                                            S("Kod", &P::Kod),
                                            S("Nazev", &P::Nazev),
                                            S("PuvodniNazev", &P::PuvodniNazev),
                                            S("Interpret", &P::Interpret),
                                            S("DatumVydani", &P::DatumVydani),
                                            S("PujcenoDne", &P::PujcenoDne),
                                            S("MaVratitDne", &P::MaVratitDne),
                                            S("Vraceno", &P::Vraceno),
                                            S("VracenoDne", &P::VracenoDne),
                                            S("Pujcovne", &P::Pujcovne),
                                            S("Splaceno", &P::Splaceno),
                                            S("CeleJmeno", &P::CeleJmeno),
                                            S("Ulice", &P::Ulice),
                                            S("PSC", &P::PSC),
                                            S("Obec", &P::Obec),
                                            S("Okres", &P::Okres),
                                            S("Kraj", &P::Kraj),
                                            S("Stat", &P::Stat),
                                            S("PevnaLinka", &P::PevnaLinka),
                                            S("CisloPrukazu", &P::CisloPrukazu),
                                            S("Telefon", &P::Telefon),
                                            S("Email", &P::Email),
                                            S("Poznamka", &P::Poznamka)};
  return s;
}

// The common fields of a record: the export's columns without the name lists.
std::vector<const PoleZaznamu*> spolecnaPole() {
  std::vector<const PoleZaznamu*> out;
  for (const PoleZaznamu& p : VsechnaPole()) {
    // A record can have several categories and keywords, so these go to tables of their own. The
    // stored pointers are used throughout the export, so the elements of VsechnaPole() must
    // outlive it.
    if (p.druh != DruhPole::Kategorie && p.druh != DruhPole::KlicovaSlova) out.push_back(&p);
  }
  return out;
}

// Must agree with hodnotaPole: the two kinds declared INTEGER here are the ones it returns through
// Cislo, while the others arrive as text or NULL.
const char* typSloupce(DruhPole d) {
  return d == DruhPole::Cislo || d == DruhPole::Priznak ? "INTEGER" : "TEXT";
}

Hodnota hodnotaPole(const TNMediaList& db, const TNMediaItem& z, const PoleZaznamu& p) {
  switch (p.druh) {
    case DruhPole::Cislo:
    case DruhPole::Priznak:
      return Cislo(z, p);
    case DruhPole::Datum:
    case DruhPole::DatumCas:
      // An unset date leaves as NULL; a set one falls through to the text form shared with the
      // remaining kinds.
      if (!MaDatum(z, p)) return {};
      [[fallthrough]];
    default:
      return Text(db, z, p);
  }
}

// One prepared INSERT; every failure is remembered and ends the export.
class Vkladani {
 public:
  // Builds one placeholder per column, so 3 gives "VALUES (?,?,?)". No column names are listed, so
  // values must come in the order of the table's definition, and the table must exist already, or
  // preparing fails and ok() is false from the start.
  Vkladani(sqlite3* db, const std::string& tabulka, size_t sloupcu) {
    std::string sql = "INSERT INTO " + tabulka + " VALUES (?";
    for (size_t i = 1; i < sloupcu; ++i)
      sql += ",?";
    sql += ")";
    ok_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) == SQLITE_OK;
  }
  // Open statements make sqlite3_close fail, so this has to run before the connection is closed.
  // Finalizing a null statement does nothing.
  ~Vkladani() { sqlite3_finalize(st_); }
  // A copy would finalize the same statement twice.
  Vkladani(const Vkladani&) = delete;
  Vkladani& operator=(const Vkladani&) = delete;

  // After the first failure further rows are ignored. The row must hold as many values as the
  // constructor was given: bindings survive a reset, so a shorter row would repeat values of the
  // previous one.
  void pridej(const std::vector<Hodnota>& radek) {
    if (!ok_) return;
    for (size_t i = 0; i < radek.size(); ++i)
      svaz(static_cast<int>(i) + 1, radek[i]);
    // The reset readies the statement for the next row.
    ok_ = sqlite3_step(st_) == SQLITE_DONE && sqlite3_reset(st_) == SQLITE_OK;
  }
  bool ok() const { return ok_; }

 private:
  // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the row may be destroyed
  // afterwards.
  void svaz(int i, const Hodnota& h) {
    if (const auto* n = std::get_if<long long>(&h))
      sqlite3_bind_int64(st_, i, *n);
    else if (const auto* s = std::get_if<std::string>(&h))
      sqlite3_bind_text(st_, i, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(st_, i);
  }

  sqlite3_stmt* st_ = nullptr;
  bool ok_ = false;
};

// klic is the complete definition of the first column, put before the listed ones. Names are
// inserted unquoted, so each has to be a valid SQL identifier.
template <class T>
std::string vytvoreni(const char* tabulka, const char* klic,
                      const std::vector<Sloupec<T>>& sloupce) {
  std::string sql = std::string("CREATE TABLE ") + tabulka + " (" + klic;
  for (const Sloupec<T>& s : sloupce)
    sql += std::string(", ") + s.nazev + " " + s.typ;
  return sql + ");\n";
}

std::string schema(const std::vector<const PoleZaznamu*>& pole) {
  std::string sql = "CREATE TABLE zaznamy (poradi INTEGER PRIMARY KEY";
  for (const PoleZaznamu* p : pole)
    sql += std::string(", ") + p->nazev + " " + typSloupce(p->druh);
  sql += ");\n";
  // As a primary key that also refers to zaznamy, poradi allows at most one audio, video or book
  // row per record.
  const char* klic = "poradi INTEGER PRIMARY KEY REFERENCES zaznamy";
  sql += vytvoreni("audio", klic, sloupceAudio());
  sql += vytvoreni("video", klic, sloupceVideo());
  sql += vytvoreni("kniha", klic, sloupceKniha());
  // Here poradi is not unique: a record with three categories has three rows.
  sql +=
      "CREATE TABLE kategorie (poradi INTEGER NOT NULL REFERENCES zaznamy, nazev TEXT NOT NULL);\n"
      "CREATE TABLE klicova_slova (poradi INTEGER NOT NULL REFERENCES zaznamy,"
      " nazev TEXT NOT NULL);\n";
  // For loans poradi is the position in the loan list and has no relation to a record, hence no
  // reference.
  sql += vytvoreni("pujcky", "poradi INTEGER PRIMARY KEY", sloupcePujcky());
  return sql;
}

template <class T>
std::vector<Hodnota> radek(long long poradi, const T& o, const std::vector<Sloupec<T>>& sloupce) {
  // The braces make a vector with poradi as its first element; parentheses would make one of
  // poradi empty values.
  std::vector<Hodnota> r{poradi};
  for (const Sloupec<T>& s : sloupce)
    r.push_back(s.hodnota(o));
  return r;
}

// Holds one prepared insert per table, so it can only be created once the schema exists. The sizes
// add 1 for poradi, which precedes the listed columns. pole is kept by reference and must outlive
// the object.
class Zapis {
 public:
  Zapis(sqlite3* s, const std::vector<const PoleZaznamu*>& pole)
      : pole_(pole),
        zaznamy_(s, "zaznamy", pole.size() + 1),
        audio_(s, "audio", sloupceAudio().size() + 1),
        video_(s, "video", sloupceVideo().size() + 1),
        kniha_(s, "kniha", sloupceKniha().size() + 1),
        kategorie_(s, "kategorie", 2),
        slova_(s, "klicova_slova", 2),
        pujcky_(s, "pujcky", sloupcePujcky().size() + 1) {}

  void zaznam(const TNMediaList& db, int i) {
    const TNMediaItem& z = db[i];
    // The index in the database is the key, not the position in the export list. The same index
    // given twice breaks the primary key and fails the export.
    std::vector<Hodnota> r{static_cast<long long>(i)};
    for (const PoleZaznamu* p : pole_)
      r.push_back(hodnotaPole(db, z, *p));
    zaznamy_.pridej(r);
    // Only the kind-specific parts a record really has get a row, so a missing one shows as no row
    // rather than as a row of NULLs.
    if (z.AudioInfo) audio_.pridej(radek(i, *z.AudioInfo, sloupceAudio()));
    if (z.VideoInfo) video_.pridej(radek(i, *z.VideoInfo, sloupceVideo()));
    if (z.KnihaInfo) kniha_.pridej(radek(i, *z.KnihaInfo, sloupceKniha()));
    // The flag selects the list: true gives category names, false keywords.
    for (std::string& n : Nazvy(db, z, true))
      kategorie_.pridej({static_cast<long long>(i), std::move(n)});
    for (std::string& n : Nazvy(db, z, false))
      slova_.pridej({static_cast<long long>(i), std::move(n)});
  }

  void pujcka(int i, const TNMediaPujcka& p) { pujcky_.pridej(radek(i, p, sloupcePujcky())); }

  bool ok() const {
    return zaznamy_.ok() && audio_.ok() && video_.ok() && kniha_.ok() && kategorie_.ok() &&
           slova_.ok() && pujcky_.ok();
  }

 private:
  const std::vector<const PoleZaznamu*>& pole_;
  Vkladani zaznamy_, audio_, video_, kniha_, kategorie_, slova_, pujcky_;
};

// Runs several statements separated by semicolons and stops at the first that fails.
bool exec(sqlite3* s, const std::string& sql) {
  return sqlite3_exec(s, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Fills an empty database; Zruseno when the progress callback cancelled.
Vysledek napln(sqlite3* s, const TNMediaList& db, const std::vector<int>& zaznamy,
               const Prubeh& prubeh) {
  const std::vector<const PoleZaznamu*> pole = spolecnaPole();
  // One transaction spans schema and data; without it each insert would be committed on its own,
  // which is far slower.
  if (!exec(s, "BEGIN;\n" + schema(pole))) return Vysledek::ChybaZapisu;
  {
    // The block ends the life of the prepared statements before the commit, and on the early
    // returns before the caller closes the connection.
    Zapis zapis(s, pole);
    const int celkem = static_cast<int>(zaznamy.size());
    for (int k = 0; k < celkem && zapis.ok(); ++k) {
      // Asked before the first record and then at every thousandth: 2500 records give calls at 0,
      // 1000 and 2000. Cancelling leaves the transaction open; closing the connection rolls it
      // back.
      if (prubeh && k % 1000 == 0 && !prubeh(k, celkem)) return Vysledek::Zruseno;
      const int i = zaznamy[static_cast<size_t>(k)];
      // Indexes outside the database are skipped without an error.
      if (i >= 0 && i < db.Pocet()) zapis.zaznam(db, i);
    }
    // Loans are exported in full, whichever records were chosen.
    const TNMediaPujcky& pujcky = db.Pujcky();
    for (int i = 0; i < pujcky.Pocet() && zapis.ok(); ++i)
      zapis.pujcka(i, pujcky[i]);
    if (!zapis.ok()) return Vysledek::ChybaZapisu;
  }
  // Creating the indexes after the rows is cheaper than updating them with each insert. The commit
  // comes last, so its result decides the export.
  const bool ok = exec(s,
                       "CREATE INDEX kategorie_poradi ON kategorie(poradi);\n"
                       "CREATE INDEX klicova_slova_poradi ON klicova_slova(poradi);\n"
                       "COMMIT;");
  return ok ? Vysledek::Hotovo : Vysledek::ChybaZapisu;
}

}  // namespace

Vysledek ExportSqlite(const QString& cesta, const TNMediaList& db, const std::vector<int>& zaznamy,
                      const Prubeh& prubeh) {
  // The temporary file lies beside the target, so the rename stays within one file system.
  const QString docasny = cesta + QStringLiteral(".novy");
  // A leftover of an interrupted export would already contain the tables, and creating them would
  // fail.
  QFile::remove(docasny);
  sqlite3* s = nullptr;
  Vysledek v = Vysledek::ChybaZapisu;
  // SQLite takes the path in UTF-8, while std::rename below needs the encoding of the file system,
  // hence the two conversions.
  if (sqlite3_open_v2(docasny.toUtf8().constData(), &s, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) == SQLITE_OK)
    v = napln(s, db, zaznamy, prubeh);
  // Closed whether or not the open succeeded, since SQLite may hand out a handle even on failure,
  // and closing null is harmless. It must come before the rename, so that the file is complete.
  if (sqlite3_close(s) != SQLITE_OK) v = Vysledek::ChybaZapisu;
  // QFile::rename would refuse an existing target; on POSIX systems std::rename replaces it in one
  // step.
  if (v == Vysledek::Hotovo && std::rename(QFile::encodeName(docasny).constData(),
                                           QFile::encodeName(cesta).constData()) != 0)
    v = Vysledek::ChybaZapisu;
  // Reached on cancelling as well as on errors, so no partial file stays behind.
  if (v != Vysledek::Hotovo) QFile::remove(docasny);
  return v;
}

}  // namespace vymena
