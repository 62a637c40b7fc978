/*
 * Writes a media database as one JSON text and builds a database back from such a text. Writing
 * goes header, column sets, loans, lookup lists, optional address book and then the records, so
 * the records come last. Restoring cuts the record array out, parses the remainder first and fills
 * the lookup lists, because the record reader resolves names against them. The records are then
 * parsed by worker threads into a separate vector and added to the database on the calling thread.
 * The two file-level functions wrap these text functions and copy the pictures between folders.
 */
#include "exchange/JsonDatabaze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/PocetTvaru.h"
#include "exchange/JsonKontakty.h"
#include "exchange/JsonPole.h"
#include "exchange/JsonZaznamu.h"
#include "exchange/RozdeleniJson.h"
#include "loans/TNMediaPujcky.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

using json_pole::Pole;
using D = json_pole::Druh;

// The header fields of the database; DalsiID and the texts as the file stores them.
using L = TNMediaList;
// One table drives both directions: UplnyExportJson writes these rows in this order and ctiHlavu
// reads them back. Changing a key or a kind here therefore changes the document format for writer
// and reader at once.
const Pole<L> kHlavicka[] = {
    {"DalsiID", &L::DalsiID, D::I32},
    {"Aplikace", &L::Aplikace, D::Text8},
    {"Vytvoreno", &L::Vytvoreno, D::DatumCas},
    {"Ulozeno", &L::Ulozeno, D::DatumCas},
    {"NazevDatabaze", &L::NazevDatabaze, D::Text8},
    {"JmenoVlastnika", &L::JmenoVlastnika, D::Text8},
    {"ChranitHeslem", &L::ChranitHeslem},
    {"HesloDatabaze", &L::HesloDatabaze, D::Text8},
    {"PoznamkaDatabaze", &L::PoznamkaDatabaze, D::Text16},
};

using P = TNMediaPujcka;
// Shared by the loan list of the full document and by the single-loan functions PujckaDoJson and
// PujckaZJson, so a loan has the same shape in both. A loan field without a row here is neither
// exported nor restored.
const Pole<P> kPujcka[] = {
    {"ID", &P::ID},
    {"Typ", &P::Typ, D::U16},
    {"Kod", &P::Kod, D::Text8},
    {"Nazev", &P::Nazev, D::Text8},
    {"PuvodniNazev", &P::PuvodniNazev, D::Text8},
    {"Interpret", &P::Interpret, D::Text8},
    {"DatumVydani", &P::DatumVydani, D::DatumCas},
    {"PujcenoDne", &P::PujcenoDne, D::DatumCas},
    {"MaVratitDne", &P::MaVratitDne, D::DatumCas},
    {"Vraceno", &P::Vraceno},
    {"VracenoDne", &P::VracenoDne, D::DatumCas},
    {"Pujcovne", &P::Pujcovne, D::U16},
    {"Splaceno", &P::Splaceno, D::U16},
    {"CeleJmeno", &P::CeleJmeno, D::Text16},
    {"Ulice", &P::Ulice, D::Text8},
    {"PSC", &P::PSC, D::Text8},
    {"Obec", &P::Obec, D::Text8},
    {"Okres", &P::Okres, D::Text8},
    {"Kraj", &P::Kraj, D::Text8},
    {"Stat", &P::Stat, D::Text8},
    {"PevnaLinka", &P::PevnaLinka, D::Text8},
    {"CisloPrukazu", &P::CisloPrukazu, D::Text8},
    {"Telefon", &P::Telefon, D::Text8},
    {"Email", &P::Email, D::Text8},
    {"Poznamka", &P::Poznamka, D::Text8},
};

// ---- writing ----

using json_pole::Klic;
using json_pole::Zavri;

// Puts one lookup list on one line of the document. The entries' own ids and the next id are
// written as they stand, not renumbered, so that the restored list carries the same numbers.
void ciselnik(std::string& out, const char* klic, const TNCiselnik& c) {
  out += "  ";
  Klic(out, klic);
  out += "{";
  Klic(out, "DalsiID");
  json_pole::Cislo(out, c.DalsiID(), D::I32);
  Klic(out, "Polozky");
  out += '[';
  for (int i = 0; i < c.Pocet(); ++i) {
    out += '{';
    Klic(out, "ID");
    json_pole::Cislo(out, c[i].ID, D::I32);
    Klic(out, "Nazev");
    json_pole::Text(out, c[i].Nazev, D::Text8);
    // Every finished value leaves a comma behind it. Zavri takes over the one before the bracket
    // and leaves a new one after it, so the loops need no test for the last element.
    Zavri(out, '}');
  }
  Zavri(out, ']');
  Zavri(out, '}');
  out += '\n';
}

// Same layout as ciselnik with a column set added; the trailing comma left after the object is
// wanted here, as the lookup lists follow in the document.
void pujcky(std::string& out, const TNMediaPujcky& p) {
  out += "  ";
  Klic(out, "Pujcky");
  out += '{';
  Klic(out, "DalsiID");
  json_pole::Cislo(out, p.DalsiID, D::I32);
  Klic(out, "Sloupce");
  json_pole::SadaSloupcu(out, p.Sloupce);
  Klic(out, "Polozky");
  out += '[';
  for (int i = 0; i < p.Pocet(); ++i)
    json_pole::Objekt<P>(out, p[i], kPujcka);
  Zavri(out, ']');
  Zavri(out, '}');
  out += '\n';
}

// ---- reading ----

using json_pole::Cteni;
using json_pole::Misto;

// Checks the frame (object, next id, array) before it touches the list, then replaces the list's
// contents. The place given to a message is built up on the way, for example
// "SeznamZvuku.Polozky[3].ID".
bool ctiCiselnik(Cteni& c, const QJsonObject& koren, const char* klic, TNCiselnik& seznam) {
  const QString kde = QLatin1String(klic);
  QJsonObject o;
  QJsonArray polozky;
  int32_t dalsi = 0;
  if (!json_pole::CtiObjekt(c, koren, klic, QString(), o) ||
      !json_pole::CtiCislo(c, o.value(QLatin1String("DalsiID")), kde + QLatin1String(".DalsiID"),
                           D::I32, dalsi) ||
      !json_pole::CtiPole(c, o, "Polozky", kde + QLatin1Char('.'), polozky))
    return false;
  seznam.Inicializuj();
  for (qsizetype i = 0; i < polozky.size(); ++i) {
    const QString m = Misto(kde + QLatin1Char('.'), "Polozky", i);
    if (!polozky[i].isObject()) return c.chybi(m, "má být objekt");
    const QJsonObject po = polozky[i].toObject();
    TNPolozkaCiselniku p;
    if (!json_pole::CtiCislo(c, po.value(QLatin1String("ID")), m + QLatin1String(".ID"), D::I32,
                             p.ID) ||
        !json_pole::CtiText(c, po.value(QLatin1String("Nazev")), m + QLatin1String(".Nazev"),
                            D::Text8, p.Nazev))
      return false;
    // The entry is read into a local first and the list grows by one only when it is complete, so
    // a damaged entry never gets a slot. For i = 3 the count becomes 4 and index 3 is filled.
    seznam.ZmenPocet(static_cast<int>(i + 1));
    seznam[static_cast<int>(i)] = p;
  }
  // Set after the entries are in, so that the document's value stands whatever emptying and
  // growing the list did to the counter.
  seznam.NastavDalsiID(dalsi);
  return true;
}

// Reads the column set straight into the loans before the entries are looked at, so a failure
// further on leaves the loans partly replaced. This suits ObnovZJson, whose callers read into a
// database of their own.
bool ctiPujcky(Cteni& c, const QJsonObject& koren, TNMediaPujcky& p) {
  QJsonObject o, sada;
  QJsonArray polozky;
  const QString kde = QStringLiteral("Pujcky.");
  int32_t dalsi = 0;
  if (!json_pole::CtiObjekt(c, koren, "Pujcky", QString(), o) ||
      !json_pole::CtiCislo(c, o.value(QLatin1String("DalsiID")), kde + QLatin1String("DalsiID"),
                           D::I32, dalsi) ||
      !json_pole::CtiObjekt(c, o, "Sloupce", kde, sada) ||
      !json_pole::CtiSaduSloupcu(c, sada, kde + QLatin1String("Sloupce"), p.Sloupce) ||
      !json_pole::CtiPole(c, o, "Polozky", kde, polozky))
    return false;
  // The list is sized once for all loans and the loop then fills it by index. Sizing can fail,
  // which is reported as lack of memory rather than as damage at an entry.
  if (!p.ZmenPocet(static_cast<int>(polozky.size()))) return c.chybi(kde, "nedostatek paměti");
  for (qsizetype i = 0; i < polozky.size(); ++i) {
    const QString m = Misto(kde, "Polozky", i);
    if (!polozky[i].isObject()) return c.chybi(m, "má být objekt");
    TNMediaPujcka& pujcka = p[static_cast<int>(i)];
    // Resetting the slot first keeps a field that kPujcka does not cover from carrying over an
    // earlier value.
    pujcka = TNMediaPujcka{};
    if (!json_pole::Cti<P>(c, polozky[i].toObject(), pujcka, kPujcka, m + QLatin1Char('.')))
      return false;
  }
  p.DalsiID = dalsi;
  return true;
}

}  // namespace

// Goes through text and parses it again, so that the table and the writer of the full document
// serve here too, at the price of a second pass per loan.
QJsonObject PujckaDoJson(const TNMediaPujcka& p) {
  std::string out;
  json_pole::Objekt<P>(out, p, kPujcka);
  // Objekt ends with the comma meant for a list; with it left in place the parser would report
  // text after the end of the document and the result would be an empty object.
  if (!out.empty() && out.back() == ',') out.pop_back();
  return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
}

// Reads into a local loan and copies it over only on success, which is how the caller's loan
// survives a damaged object. Cteni writes its message into the given `chyba`.
bool PujckaZJson(const QJsonObject& o, TNMediaPujcka& p, QString& chyba) {
  Cteni c{chyba};
  TNMediaPujcka nova;
  if (!json_pole::Cti<P>(c, o, nova, kPujcka, QString())) return false;
  p = nova;
  return true;
}

namespace {

// What broke the JSON, in the user's words.
const char* chybaJson(QJsonParseError::ParseError e) {
  // There is no default branch: NoError and any value Qt adds later end at the general text below.
  switch (e) {
    case QJsonParseError::UnterminatedObject:
      return "objekt nemá konec";
    case QJsonParseError::MissingNameSeparator:
      return "za klíčem chybí dvojtečka";
    case QJsonParseError::UnterminatedArray:
      return "pole nemá konec";
    case QJsonParseError::MissingValueSeparator:
      return "mezi hodnotami chybí čárka";
    case QJsonParseError::IllegalValue:
      return "neplatná hodnota";
    case QJsonParseError::TerminationByNumber:
      return "soubor končí uprostřed čísla";
    case QJsonParseError::IllegalNumber:
      return "neplatné číslo";
    case QJsonParseError::IllegalEscapeSequence:
      return "neplatná sekvence se zpětným lomítkem";
    case QJsonParseError::IllegalUTF8String:
      return "text není platné UTF-8";
    case QJsonParseError::UnterminatedString:
      return "text nemá konec";
    case QJsonParseError::MissingObject:
      return "chybí objekt";
    case QJsonParseError::DeepNesting:
      return "hodnoty jsou vnořené příliš hluboko";
    case QJsonParseError::DocumentTooLarge:
      return "dokument je příliš velký";
    case QJsonParseError::GarbageAtEnd:
      return "za koncem dokumentu následuje další text";
    case QJsonParseError::NoError:
      break;
  }
  return "neznámá chyba";
}

// "na řádku 3, sloupci 14" of a byte offset.
std::string poloha(std::string_view data, qsizetype offset) {
  const std::string_view pred = data.substr(0, static_cast<size_t>(offset));
  const size_t radek = static_cast<size_t>(std::count(pred.begin(), pred.end(), '\n')) + 1;
  const size_t zacatek = pred.rfind('\n');
  const size_t sloupec = pred.size() - (zacatek == pred.npos ? 0 : zacatek + 1) + 1;
  return "na řádku " + std::to_string(radek) + ", sloupci " + std::to_string(sloupec);
}

// Everything but the records.
bool ctiHlavu(Cteni& c, const QJsonObject& koren, TNMediaList& db) {
  QJsonArray sady;
  if (!json_pole::Cti<L>(c, koren, db, kHlavicka, QString()) ||
      !json_pole::CtiPole(c, koren, "Sloupce", QString(), sady))
    return false;
  // The count is checked before the loop because the index goes straight into db.Sloupce, which
  // has a fixed number of sets.
  if (sady.size() != TNMediaList::kPocetSad)
    return c.chybi(QStringLiteral("Sloupce"), "má mít 5 sad sloupců");
  for (qsizetype i = 0; i < sady.size(); ++i) {
    const QString m = Misto(QString(), "Sloupce", i);
    if (!sady[i].isObject()) return c.chybi(m, "má být objekt");
    if (!json_pole::CtiSaduSloupcu(c, sady[i].toObject(), m, db.Sloupce[static_cast<size_t>(i)]))
      return false;
  }
  // The chain stops at the first part that fails, so the message names the earliest damage in this
  // order and the later lists are not read.
  return ctiPujcky(c, koren, db.Pujcky()) &&
         ctiCiselnik(c, koren, "SeznamKategorii", db.SeznamKategorii) &&
         ctiCiselnik(c, koren, "SeznamKlicovychSlov", db.SeznamKlicovychSlov) &&
         ctiCiselnik(c, koren, "SeznamRegionu", db.SeznamRegionu) &&
         ctiCiselnik(c, koren, "SeznamZvuku", db.SeznamZvuku) &&
         ctiCiselnik(c, koren, "SeznamTitulku", db.SeznamTitulku);
}

// The records, each parsed from its own text on several threads (the lookup lists are
// only read meanwhile). The failure reported is that of the first damaged record, as
// every record before it is read whatever the threads' order.
class CteniZaznamu {
 public:
  // Keeps a reference to `texty` and views into the document's bytes, so both must outlive the
  // object. The result vector gets its full size here and does not grow afterwards, which lets the
  // threads write to different elements without a lock.
  CteniZaznamu(std::string_view data, const std::vector<std::string_view>& texty,
               const TNMediaList& db)
      : data_(data), texty_(texty), ciselniky_(db), zaznamy_(texty.size()) {}

  // False with the message of the first damaged record, or cancelled.
  bool Cti(const PrubehImportu& prubeh, std::string& chyba, bool& zruseno) {
    const int celkem = static_cast<int>(texty_.size());
    // Half the hardware threads, held between 1 and 4: 6 give 3 workers, 16 give 4, and 0, which
    // the standard library returns when it cannot tell, gives 1.
    const unsigned vlaken = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    std::vector<std::thread> prace;
    for (unsigned v = 0; v < vlaken; ++v)
      prace.emplace_back([this] { pracuj(); });
    // The progress is called from the calling thread only, about every 20 ms, until each worker
    // has reported its end. Without a progress the loop is skipped and the joins below do the
    // waiting.
    while (prubeh && hotovych_.load() < static_cast<int>(vlaken)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      // The workers count whole batches, so the count can pass the total: 130 records are three
      // batches, counted as 192, and the minimum shows 130. A cancel only raises the flag; the
      // loop goes on until the workers have noticed it.
      if (!prubeh(std::min(precteno_.load(), celkem), celkem)) zastavit_ = true;
    }
    // Only after the joins are the message and the records read without the lock, as no worker can
    // write to them any more.
    for (std::thread& t : prace)
      t.join();
    // Cancelling takes precedence over a damaged record found in the meantime, so the caller does
    // not get a damage message for a restore the user stopped.
    if (zastavit_) {
      zruseno = true;
      return false;
    }
    if (prvniChyba_.load() == std::numeric_limits<size_t>::max()) return true;
    chyba = chyba_;
    return false;
  }

  std::vector<TNMediaItem>& Zaznamy() { return zaznamy_; }

 private:
  // Records a worker takes at a time. A cancel is noticed only between batches, so a larger value
  // makes cancelling slower, and a smaller one makes the threads meet at the shared counter more
  // often.
  static constexpr size_t kDavka = 64;

  void pracuj() {
    for (;;) {
      // The atomic step hands each batch to exactly one thread, in rising order: 0, 64, 128 and so
      // on.
      const size_t od = dalsi_.fetch_add(kDavka);
      // Only batches that start at or after the known failure are skipped. With a failure at 200,
      // a thread already holding the batch from 128 still finishes it, and should record 130 be
      // damaged, that one replaces 200. This is what makes the reported record independent of the
      // threads' timing.
      if (od >= texty_.size() || od >= prvniChyba_.load() || zastavit_) break;
      for (size_t i = od; i < std::min(od + kDavka, texty_.size()); ++i) {
        if (!ctiJeden(i)) break;
      }
      precteno_ += static_cast<int>(kDavka);
    }
    // The progress loop in Cti waits for this count, so every way out of the loop above has to
    // pass here.
    ++hotovych_;
  }

  bool ctiJeden(size_t i) {
    const std::string_view t = texty_[i];
    QJsonParseError e{};
    // The parser reads the record's bytes in place, without a copy, so the text behind the view
    // must stay alive during the call.
    const QJsonDocument d = QJsonDocument::fromJson(
        QByteArray::fromRawData(t.data(), static_cast<qsizetype>(t.size())), &e);
    if (e.error != QJsonParseError::NoError) {
      // Qt's offset counts from the start of the record's own text. For a record cut out of the
      // document at byte 5000, an error at offset 12 becomes 5012, from which poloha finds the
      // line and column in the whole file.
      const size_t kde =
          static_cast<size_t>(t.data() - data_.data()) + static_cast<size_t>(e.offset);
      return selhal(i, "Úplný export je poškozený " + poloha(data_, static_cast<qsizetype>(kde)) +
                           ": " + chybaJson(e.error) + ".");
    }
    const QString m = Misto(QString(), "Polozky", static_cast<qsizetype>(i));
    if (!d.isObject())
      return selhal(i, "Úplný export je poškozený v " + m.toStdString() + ": má být objekt.");
    QString text;
    // The record goes directly into its own element of the vector. On a failure that element may
    // be half filled, which does no harm because Cti then returns false and ObnovZJson adds no
    // records.
    if (!ZaznamZJson(d.object(), zaznamy_[i], ciselniky_, text))
      return selhal(
          i, "Úplný export je poškozený v " + m.toStdString() + "." + text.toStdString() + ".");
    return true;
  }

  // Compares and stores under one lock, so that the index and the message belong to the same
  // record when two threads fail together. Always returns false, so that ctiJeden can return it
  // directly.
  bool selhal(size_t i, std::string zprava) {
    std::lock_guard lock(zamek_);
    if (i < prvniChyba_.load()) {
      prvniChyba_ = i;
      chyba_ = std::move(zprava);
    }
    return false;
  }

  std::string_view data_;
  const std::vector<std::string_view>& texty_;
  CiselnikyJson ciselniky_;  // only read: names the lists lack are errors
  std::vector<TNMediaItem> zaznamy_;
  std::atomic<size_t> dalsi_{0};
  std::atomic<size_t> prvniChyba_{std::numeric_limits<size_t>::max()};
  std::atomic<int> precteno_{0};
  std::atomic<int> hotovych_{0};
  std::atomic<bool> zastavit_{false};
  std::mutex zamek_;
  std::string chyba_;
};

// Where the database's pictures are now: beside the file an unbound open read (the
// command-line tool's), else in its covers folder.
QString slozkaObrazku(TNMediaList& db) {
  // The name in the first case is "obaly_" with the whole file name, extension included: "d/x.dtb"
  // gives "d/obaly_x.dtb". The false keeps this lookup apart from the restore, which passes true
  // when it is about to copy pictures in.
  if (!db.OtevrenJakoKopie || db.PuvodniSoubor.empty()) return obaly::SlozkaObalu(db, false);
  const QFileInfo f(qs(db.PuvodniSoubor));
  return f.absoluteDir().filePath(QLatin1String("obaly_") + f.fileName());
}

// At most this many names in a message; the rest are counted.
constexpr size_t kNazvuVeZprave = 5;

// Starts with a space, so callers end their text with a colon. Seven names a to g come out as " a,
// b, c, d, e a 2 dalších".
std::string vyctiNazvy(const std::vector<std::string>& nazvy) {
  std::string out;
  for (size_t i = 0; i < nazvy.size() && i < kNazvuVeZprave; ++i)
    out += (i ? ", " : " ") + nazvy[i];
  if (nazvy.size() > kNazvuVeZprave)
    out += " a " + std::to_string(nazvy.size() - kNazvuVeZprave) + " dalších";
  return out;
}

// Czech needs three forms, for 1, for 2 to 4 and for the rest, hence the three words handed over.
std::string pocetKontaktu(int n) {
  return PocetTvaru(n, "kontakt", "kontakty", "kontaktů");
}

std::string pocetObrazku(int n) {
  return PocetTvaru(n, "obrázek", "obrázky", "obrázků");
}

}  // namespace

// An address book with no contacts is still mentioned, as 0 differs from the -1 of one left out.
std::string TextSouhrnu(const SouhrnExportu& s) {
  std::string out = "Exportováno: " + PocetZaznamu(s.zaznamu) + ", " + pocetObrazku(s.obrazku) +
                    " obalů" +
                    (s.kontaktu >= 0 ? ", " + pocetKontaktu(s.kontaktu) : std::string()) + ".";
  // Every field has its place in the document (the restore gives the same file back).
  out += "\nExport nese všechny položky databáze, nic se neztratilo.";
  if (!s.chybejiciObrazky.empty()) {
    out += "\nVe složce obalů chybí " + pocetObrazku(static_cast<int>(s.chybejiciObrazky.size())) +
           ", záznamy si jejich jména nesou dál:" + vyctiNazvy(s.chybejiciObrazky) + ".";
  }
  return out;
}

bool JeUplnyExport(std::string_view data) {
  // Our writer puts the format first; any other order is found by the whole parse.
  const std::string_view zacatek = data.substr(0, 256);
  // The quotes are part of the searched text, so a longer value that merely contains the format
  // name does not match. The value is looked for only from the "format" key onwards.
  const std::string hledany = std::string("\"") + kFormatUplnehoExportu + "\"";
  const size_t f = zacatek.find("\"format\"");
  if (f != zacatek.npos && zacatek.find(hledany, f) != zacatek.npos) return true;
  // Skips white space and the bytes of a UTF-8 byte order mark. Anything that does not then open
  // an object is turned down here, before the costly parse of the whole data.
  const size_t i = data.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (i == data.npos || data[i] != '{') return false;
  const QJsonDocument d = QJsonDocument::fromJson(
      QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())));
  return d.object().value(QLatin1String("format")).toString() ==
         QLatin1String(kFormatUplnehoExportu);
}

QString SlozkaObrazkuExportu(const QString& json) {
  const QFileInfo f(json);
  // completeBaseName drops only the last suffix, so "a/b.c.json" gives "b.c_obaly". Export and
  // restore both take the folder from here and must keep doing so to find each other's pictures.
  return f.absoluteDir().filePath(f.completeBaseName() + QLatin1String("_obaly"));
}

// Appends to `out`, and when cancelled leaves the unfinished document in it, which the caller must
// not use.
bool UplnyExportJson(const TNMediaList& db, std::string& out, const Prubeh& prubeh,
                     const TNKontakty* kontakty) {
  // About what the records' texts and thumbnails come to, so that the text seldom moves.
  out.reserve(out.size() + static_cast<size_t>(db.Pocet()) * 4096 + 65536);
  // The format key has to stay within the first 256 bytes, where JeUplnyExport looks before it
  // falls back to parsing everything.
  out += "{\n  \"format\": \"";
  out += kFormatUplnehoExportu;
  out += "\",\n  \"verze\": " + std::to_string(kVerzeUplnehoExportu) + ",\n";
  // The header one key a line, the lists one a line, then one record a line.
  for (const Pole<L>& p : kHlavicka) {
    out += "  ";
    // A span of a single row, so that a line break can follow each key.
    json_pole::Zapis<L>(out, db, std::span<const Pole<L>>(&p, 1));
    out += '\n';
  }
  out += "  ";
  Klic(out, "Sloupce");
  out += '[';
  for (const TNSloupce& s : db.Sloupce)
    json_pole::SadaSloupcu(out, s);
  Zavri(out, ']');
  out += '\n';
  pujcky(out, db.Pujcky());
  ciselnik(out, "SeznamKategorii", db.SeznamKategorii);
  ciselnik(out, "SeznamKlicovychSlov", db.SeznamKlicovychSlov);
  ciselnik(out, "SeznamRegionu", db.SeznamRegionu);
  ciselnik(out, "SeznamZvuku", db.SeznamZvuku);
  ciselnik(out, "SeznamTitulku", db.SeznamTitulku);
  // Without an address book the key is absent, not empty; ObnovZJson tells the two apart that way.
  // KontaktyDoTextu removes its last comma, so the separator is added here.
  if (kontakty) {
    out += "  ";
    Klic(out, "Kontakty");
    KontaktyDoTextu(out, *kontakty);
    out += ",\n";
  }
  out += "  \"Polozky\": [";
  const CiselnikyJson ciselniky(db);
  const int celkem = db.Pocet();
  for (int i = 0; i < celkem; ++i) {
    // The separator goes before each record but the first, so the last one has no comma after it.
    // An empty database closes the bracket on the same line.
    out += i == 0 ? "\n    " : ",\n    ";
    ZaznamDoTextu(out, db[i], ciselniky);
    // Reported after every 500th record and after the last: 1200 records give 500, 1000 and 1200.
    // An empty database reports nothing and so cannot be cancelled here.
    if (prubeh && ((i + 1) % 500 == 0 || i + 1 == celkem) && !prubeh(i + 1, celkem)) return false;
  }
  out += celkem ? "\n  ]\n}\n" : "]\n}\n";
  return true;
}

Vysledek UlozUplnyExport(const QString& cesta, TNMediaList& db, SouhrnExportu& souhrn,
                         const Prubeh& prubeh, const TNKontakty* kontakty) {
  souhrn = {};
  std::string out;
  // The whole text is built in memory before the file is opened, so cancelling leaves the disk
  // untouched. The copying of pictures further down cannot be cancelled.
  if (!UplnyExportJson(db, out, prubeh, kontakty)) return Vysledek::Zruseno;
  if (kontakty) souhrn.kontaktu = kontakty->Pocet();
  if (!fileio::writeFileAtomic(cesta, out)) return Vysledek::ChybaZapisu;
  souhrn.zaznamu = db.Pocet();
  const QDir zdroj(slozkaObrazku(db));
  const QDir cil(SlozkaObrazkuExportu(cesta));
  for (const TNString& nazev : db.ObrazkyZaznamu()) {
    const QString n = qs(nazev);
    if (!obaly::PlatnyNazev(n)) continue;
    if (!zdroj.exists(n)) {
      souhrn.chybejiciObrazky.push_back(nazev.bytes());
      continue;
    }
    // The folder is created at the first picture that is really copied, so an export without
    // pictures leaves no empty folder.
    if (!cil.exists() && !QDir().mkpath(cil.path())) return Vysledek::ChybaZapisu;
    // QFile::copy refuses to overwrite, so a picture left by an earlier export to the same place
    // has to go first.
    QFile::remove(cil.filePath(n));
    if (!QFile::copy(zdroj.filePath(n), cil.filePath(n))) return Vysledek::ChybaZapisu;
    ++souhrn.obrazku;
  }
  return Vysledek::Hotovo;
}

// Format and version are checked before the database is touched; from NovaDatabaze on, its former
// contents are gone.
bool ObnovZJson(std::string_view data, TNMediaList& db, std::string& chyba,
                const PrubehImportu& prubeh, TNKontakty* kontakty, bool* maKontakty) {
  // The records are parsed apart from the rest, which is parsed with an empty list in
  // their place; a document the scan cannot follow is parsed whole for its message.
  const std::optional<PolozkyPole> polozky = NajdiPolozky(data, "Polozky");
  std::string hlava;
  std::vector<std::string_view> texty;
  size_t vynechano = 0;
  if (polozky) {
    hlava.reserve(polozky->zacatek + data.size() - polozky->konec + 2);
    hlava.append(data.substr(0, polozky->zacatek)).append("[]").append(data.substr(polozky->konec));
    texty = polozky->polozky;
    // How many more bytes the records took than the two of "[]" put in their place. With the array
    // at bytes 100 to 1000 this is 898, and an error at 102 in the shortened text, just behind the
    // brackets, maps back to byte 1000 of the document.
    vynechano = polozky->konec - polozky->zacatek - 2;
  } else {
    hlava = std::string(data);
  }
  QJsonParseError e{};
  const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(hlava), &e);
  if (e.error != QJsonParseError::NoError) {
    const size_t kde = static_cast<size_t>(e.offset);
    const size_t vDatech = polozky && kde > polozky->zacatek ? kde + vynechano : kde;
    chyba = "Úplný export je poškozený " + poloha(data, static_cast<qsizetype>(vDatech)) + ": " +
            chybaJson(e.error) + ".";
    return false;
  }
  const QJsonObject koren = d.object();
  if (koren.value(QLatin1String("format")).toString() != QLatin1String(kFormatUplnehoExportu)) {
    chyba = "Soubor není úplný export Vitrolanu.";
    return false;
  }
  if (koren.value(QLatin1String("verze")) != QJsonValue(kVerzeUplnehoExportu)) {
    chyba = "Úplný export je novější verze, než tento program zná.";
    return false;
  }
  db.NovaDatabaze();
  // The loans are an object of their own that the database is given when constructed, so they are
  // emptied separately.
  db.Pujcky().ZmenPocet(0);
  QString text;
  Cteni c{text};
  QJsonArray pole;
  const QJsonValue adresar = koren.value(QLatin1String("Kontakty"));
  if (maKontakty) *maKontakty = !adresar.isUndefined();
  // Everything here must succeed before the records are read, since they are resolved against the
  // lookup lists filled by ctiHlavu. chybi stores the message and returns false, so negating it
  // makes the condition fail with the message set.
  if (!ctiHlavu(c, koren, db) || !json_pole::CtiPole(c, koren, "Polozky", QString(), pole) ||
      (!adresar.isUndefined() && !adresar.isObject() &&
       !c.chybi(QStringLiteral("Kontakty"), "má být objekt")) ||
      (kontakty && adresar.isObject() && !KontaktyZJson(adresar.toObject(), *kontakty, text))) {
    chyba = "Úplný export je poškozený v " + text.toStdString() + ".";
    return false;
  }
  // A document the scan could not follow but the parse took: its records as texts.
  std::vector<std::string> kopie;
  if (!polozky) {
    // QJsonDocument takes an array or an object at the top, so each value is wrapped in an array
    // of one, and the loop below cuts the two brackets off again: "[{...}]" becomes "{...}".
    for (const QJsonValue& v : pole)
      kopie.push_back(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString());
    // A second loop on purpose: the views may be taken only when `kopie` has stopped growing, as
    // growth moves the strings and would leave earlier views dangling.
    for (std::string& k : kopie)
      texty.push_back(std::string_view(k).substr(1, k.size() - 2));
  }
  // Checked before CteniZaznamu reserves an element per record and before any record is parsed.
  if (texty.size() > static_cast<size_t>(TNMediaList::kKapacita)) {
    chyba = "Úplný export je poškozený v Polozky: " + ZpravaOKapacite();
    return false;
  }
  auto zaznamy = std::make_unique<CteniZaznamu>(data, texty, db);
  bool zruseno = false;
  if (!zaznamy->Cti(prubeh, chyba, zruseno)) {
    if (zruseno) chyba = kImportZrusen;
    return false;
  }
  // Adding records may advance the counter, so the document's value is kept aside and put back
  // after the loop.
  int32_t dalsi = db.DalsiID;
  for (TNMediaItem& z : zaznamy->Zaznamy()) {
    // The new entry serves only as a slot: the move replaces it with the record read, which brings
    // its own ID. The vector's order is the document's order, whatever thread read each record.
    const int k = db.PridejZaznam(z.Typ);
    db[k] = std::move(z);
  }
  db.DalsiID = dalsi;
  return true;
}

int ObnovDoSouboru(std::string_view data, const QString& json, const QString& dtb, Kontext& k,
                   std::string& chyba, std::vector<std::string>& upozorneni,
                   const PrubehImportu& prubeh, const QString& kontaktyDo) {
  TNMediaPujcky pujcky;
  auto db = std::make_unique<TNMediaList>(k, pujcky);
  auto kontakty = std::make_unique<TNKontakty>(k);
  bool maKontakty = false;
  if (!ObnovZJson(data, *db, chyba, prubeh, kontakty.get(), &maKontakty)) return -1;
  const QString cil = QFileInfo(dtb).absoluteFilePath();
  // Set before the pictures are copied, because the loop asks SlozkaObalu for the covers folder of
  // this very database.
  db->CestaSouboru = tn(cil);
  const QDir zdroj(SlozkaObrazkuExportu(json));
  std::vector<std::string> chybi;
  for (const TNString& nazev : db->ObrazkyZaznamu()) {
    const QString n = qs(nazev);
    // A picture that cannot be found does not stop the restore; it only ends up in the note, and
    // its record keeps the name.
    if (!obaly::PlatnyNazev(n) || !zdroj.exists(n)) {
      chybi.push_back(n.toStdString());
      continue;
    }
    const QDir obaly(obaly::SlozkaObalu(*db, true));
    QFile::remove(obaly.filePath(n));
    QFile::copy(zdroj.filePath(n), obaly.filePath(n));
  }
  if (!chybi.empty()) {
    upozorneni.push_back("Ve složce " + zdroj.dirName().toStdString() + " chybí " +
                         pocetObrazku(static_cast<int>(chybi.size())) +
                         ", záznamy si jejich jména nesou dál:" + vyctiNazvy(chybi) + ".");
  }
  // Without this the save would not keep the document's own save time.
  db->PonechatUlozeno = true;
  if (!db->UlozDatabazi(cil, true, true)) {
    chyba = "Soubor " + cil.toStdString() + " nelze zapsat.";
    return -1;
  }
  // The address book was read along with the document either way, so a damaged one fails the
  // restore even when no file is given for it.
  if (maKontakty && kontaktyDo.isEmpty()) {
    upozorneni.push_back("Export obsahuje i adresář kontaktů, který zůstal neobnovený.");
  } else if (maKontakty) {
    if (!kontakty->Uloz(kontaktyDo, false)) {
      chyba = "Soubor " + kontaktyDo.toStdString() + " nelze zapsat.";
      return -1;
    }
    upozorneni.push_back("Adresář kontaktů (" + pocetKontaktu(kontakty->Pocet()) +
                         ") je uložen do souboru " + kontaktyDo.toStdString() + ".");
  }
  return db->Pocet();
}

}  // namespace vymena
