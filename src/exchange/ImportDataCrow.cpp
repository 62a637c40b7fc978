/*
 * Turns a Data Crow XML export into prepared records. Each object under the root is read whole
 * into a map of its fields, whose names are then translated so that PrevedPolozku can make a
 * record of them. Cover and loan are taken from the same map afterwards, because the translation
 * leaves them out as bookkeeping. Unlike a file with one type for all, each object names its own
 * type here, and one of an unsupported type stops the import.
 */
#include "exchange/ImportDataCrow.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "exchange/CteniXml.h"
#include "exchange/PrevodHodnot.h"
#include "exchange/PrevodPolozky.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

// A field's value: its text, or the objects of a list, each as its fields' texts.
struct Prvek {
  // Both may be filled for one field; texty() prefers the objects' names and uses the text only
  // when they give none.
  QString text;
  std::vector<std::map<QString, QString>> objekty;
};
using Objekt = std::map<QString, Prvek>;

using Cteni = CteniKatalogu;

int typObjektu(QStringView n) {
  return n == u"book" ? 3 : n == u"movie" ? 2 : n == u"music-album" ? 1 : 0;
}

// Data Crow's names of the fields that have a place in our records, in Tellico's names.
const std::map<QString, QString>& prejmenovani(int typ) {
  const auto mapa = [](std::initializer_list<std::pair<const char*, const char*>> l) {
    std::map<QString, QString> m;
    for (const char* n : {"title", "comments", "rating"})
      m[QString::fromUtf8(n)] = QString::fromUtf8(n);
    m[QStringLiteral("description")] = QStringLiteral("plot");
    m[QStringLiteral("genres")] = QStringLiteral("genre");
    m[QStringLiteral("tags")] = QStringLiteral("keyword");
    m[QStringLiteral("languages")] = QStringLiteral("language");
    m[QStringLiteral("countries")] = QStringLiteral("nationality");
    m[QStringLiteral("storage-medium")] = QStringLiteral("medium");
    m[QStringLiteral("container")] = QStringLiteral("location");
    m[QStringLiteral("created")] = QStringLiteral("cdate");
    // Added after the common names, so a type's own pair would replace a common one with the same
    // source name.
    for (const auto& [z, na] : l)
      m[QString::fromUtf8(z)] = QString::fromUtf8(na);
    return m;
  };
  // Both "category" and the common "genres" lead to the genre, where prejmenuj gathers their
  // values together.
  static const auto kKnihy = mapa({{"year", "pub_year"},
                                   {"authors", "author"},
                                   {"isbn-13", "isbn"},
                                   {"publishers", "publisher"},
                                   {"pages", "pages"},
                                   {"binding", "binding"},
                                   {"category", "genre"},
                                   {"translators", "translator"},
                                   {"edition-type", "edition"}});
  static const auto kFilmy = mapa({{"year", "year"},
                                   {"actors", "cast"},
                                   {"directors", "director"},
                                   {"playlength", "running-time"},
                                   {"subtitle-languages", "subtitle"},
                                   {"audio-languages", "audio-track"},
                                   {"color", "color"}});
  static const auto kHudba = mapa({{"year", "year"},
                                   {"artists", "artist"},
                                   {"record-label", "label"},
                                   {"music-tracks", "track"}});
  return typ == 3 ? kKnihy : typ == 2 ? kFilmy : kHudba;
}

// Data Crow's own bookkeeping, neither taken nor listed.
bool vnitrni(const QString& n) {
  // Some of these are used elsewhere all the same: "isbn-10" by prejmenuj, "picture-front" by
  // ctiObjekt and the loan fields by pridejPujcku.
  static const std::set<QString> k = {
      QStringLiteral("item"),          QStringLiteral("id"),
      QStringLiteral("label"),         QStringLiteral("modified"),
      QStringLiteral("available"),     QStringLiteral("loan-status"),
      QStringLiteral("lend-by"),       QStringLiteral("loan-start-date"),
      QStringLiteral("loan-end-date"), QStringLiteral("due-date"),
      QStringLiteral("days"),          QStringLiteral("days-loaned"),
      QStringLiteral("picture-front"), QStringLiteral("isbn-10"),
      QStringLiteral("service"),       QStringLiteral("service-url")};
  return k.count(n) || n.endsWith(u"-list") || n.endsWith(u"_persist") || n.startsWith(u"picture-");
}

// The texts of a field: the names of a list's objects, or its text.
QStringList texty(const Prvek& p) {
  QStringList out;
  for (const auto& o : p.objekty) {
    const auto it = o.find(QStringLiteral("name"));
    // Objects without a name, or with an empty one, add nothing to the list.
    if (it != o.end() && !it->second.isEmpty()) out << it->second;
  }
  if (out.isEmpty() && !p.text.isEmpty()) out << p.text;
  return out;
}

// Rounds to whole minutes, with half a minute going up: 95 minutes 30 seconds gives "96", 95
// minutes 29 seconds gives "95". A length that cannot be read is returned unchanged.
QString minuty(const QString& delka) {
  int32_t m = 0, s = 0;
  return CtiDelku(delka, m, s) ? QString::number(m + (s >= 30 ? 1 : 0)) : delka;
}

// Builds the named values PrevedPolozku takes. Tracks and cast become rows, everything else a list
// of texts; a field missing from the renaming table keeps its own name.
Hodnoty prejmenuj(int typ, const Objekt& o) {
  const std::map<QString, QString>& mapa = prejmenovani(typ);
  Hodnoty h;
  for (const auto& [nazev, prvek] : o) {
    if (vnitrni(nazev)) continue;
    const auto it = mapa.find(nazev);
    const QString cil = it != mapa.end() ? it->second : nazev;
    if (cil == u"track") {
      for (const auto& s : prvek.objekty) {
        const auto pole = [&](const char16_t* n) {
          const auto i = s.find(QString::fromUtf16(n));
          return i != s.end() ? i->second : QString();
        };
        // The columns are title, artist and length; one the track lacks is left empty, so the
        // positions hold.
        h[cil].radky.push_back({pole(u"title"), pole(u"artists-list"), pole(u"playlength")});
      }
    } else if (cil == u"cast") {
      for (const QString& herec : texty(prvek))
        h[cil].radky.push_back({herec});
    } else {
      QStringList t = texty(prvek);
      if (cil == u"running-time") t = QStringList{minuty(t.value(0))};
      if (cil == u"rating") {
        int32_t r = 0;
        // Reduced to a bare number where PrvniCislo finds one; otherwise the text goes on as it
        // is.
        t = PrvniCislo(t.value(0), r) ? QStringList{QString::number(r)} : t;
      }
      // The entry is made only when there is a value, so an empty field leaves no trace in `h`.
      if (!t.isEmpty()) h[cil].texty << t;
    }
  }
  // ISBN-10 when there is no ISBN-13.
  if (const auto i = o.find(QStringLiteral("isbn-10")); i != o.end() && !h.count(u"isbn"_qs))
    h[QStringLiteral("isbn")].texty << i->second.text;
  return h;
}

// One field: its text, or the objects of a list.
bool ctiPrvek(Cteni& c, Prvek& p) {
  // Starts on the field's start tag and ends on its end tag. The inner loop uses up each object's
  // end tag, so the one that breaks this loop is the field's own.
  while (!c.xml.atEnd()) {
    c.xml.readNext();
    if (c.xml.isCharacters()) p.text += c.xml.text();
    if (c.xml.isEndElement()) break;
    if (!c.xml.isStartElement()) continue;
    std::map<QString, QString> objekt;
    while (c.xml.readNextStartElement()) {
      const QString n = c.xml.name().toString();
      // Deeper elements are flattened into one text. A name repeated within an object keeps its
      // last value.
      objekt[n] = c.xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    p.objekty.push_back(std::move(objekt));
  }
  p.text = p.text.trimmed();
  return !c.xml.hasError();
}

// Has to be called right after the record is added, because it ties the loan to the last record in
// the import. Without a borrower's name no loan is made, whatever dates there are.
void pridejPujcku(Cteni& c, const Objekt& o) {
  const auto kdo = o.find(QStringLiteral("lend-by"));
  const QString jmeno = kdo != o.end() ? texty(kdo->second).value(0) : QString();
  if (jmeno.isEmpty()) return;
  PripravenaPujcka p;
  p.zaznam = c.imp.Pocet() - 1;
  p.jmeno = jmeno.toStdString();
  TNDatumCas d;
  // A date is stored only when present and readable; otherwise the loan is kept with that date as
  // it was by default.
  if (const auto od = o.find(QStringLiteral("loan-start-date"));
      od != o.end() && CtiDatum(od->second.text, d))
    p.pujceno = d;
  if (const auto dokdy = o.find(QStringLiteral("due-date"));
      dokdy != o.end() && CtiDatum(dokdy->second.text, d))
    p.vratit = d;
  c.imp.pujcky.push_back(std::move(p));
}

bool ctiObjekt(Cteni& c) {
  // Remembered before reading, so that the cover entry carries the line where the object starts.
  const qint64 radek = c.xml.lineNumber();
  const int typ = typObjektu(c.xml.name());
  if (typ == 0) {
    c.chyba = "Položky Data Crow druhu „" + c.xml.name().toString().toStdString() +
              "“ nelze převzít: Vitrolan má záznamy jen pro hudbu, filmy a knihy.";
    return false;
  }
  Objekt o;
  while (c.xml.readNextStartElement()) {
    // A field that occurs twice adds to the same entry, so its texts and objects are joined and
    // not replaced.
    Prvek& p = o[c.xml.name().toString()];
    if (!ctiPrvek(c, p)) return false;
  }
  // The loop above ends in the same way at the object's end tag and at broken XML; only this test
  // tells them apart.
  if (c.xml.hasError()) return false;
  if (c.imp.Pocet() == static_cast<size_t>(TNMediaList::kKapacita)) {
    c.chyba = ZpravaOKapacite();
    return false;
  }
  PripravenyZaznam z;
  if (!PrevedPolozku(typ, prejmenuj(typ, o), c.slovnik, z)) {
    c.chyba = kImportZrusen;
    return false;
  }
  c.imp.Pridej(z);
  const auto obal = o.find(QStringLiteral("picture-front"));
  // Added for every object, with an empty path when there is no front picture.
  c.obaly.emplace_back(radek, obal != o.end() ? obal->second.text : QString());
  pridejPujcku(c, o);
  return true;
}

bool ctiExport(Cteni& c) {
  if (!c.xml.readNextStartElement() || c.xml.name() != u"data-crow-objects") {
    // A wrong root gets its message here; for broken XML the text is left unset, so that the error
    // is not reported as a missing element.
    if (!c.xml.hasError())
      c.chyba = "Soubor není export programu Data Crow: chybí prvek <data-crow-objects>.";
    return false;
  }
  // Must precede the objects, as `slovnik` is passed to each conversion.
  c.slovnik.nejvyseHodnoceni = 10;
  while (c.xml.readNextStartElement()) {
    if (!ctiObjekt(c)) return false;
  }
  return !c.xml.hasError();
}

}  // namespace

bool PripravDataCrow(std::string_view data, PripravenyImport& out, std::string& chyba,
                     const QString& soubor, const PrubehImportu& prubeh) {
  Cteni c(data, out, prubeh);
  const bool ok = ctiExport(c);
  // The last argument names a folder made from the export's file name without its final extension:
  // "my.films.xml" gives "my.films_images".
  return c.Dokonci(ok, out, chyba, "export programu Data Crow", "exportu programu Data Crow",
                   soubor, {QFileInfo(soubor).completeBaseName() + QStringLiteral("_images")});
}

}  // namespace vymena
