/*
 * Turns a GCstar collection file into prepared records. The kind on the root element is settled
 * first and holds for the whole file: it selects the table of field names, and a kind other than
 * films, books or music is refused before an item is read. An item's attributes and child elements
 * gather in one raw map; a copy of it is renamed and converted to a record, while the raw one
 * still serves the picture and the loan. A failed or cancelled item ends the read, and Dokonci
 * closes the import either way.
 */
#include "exchange/ImportGCstar.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "exchange/CteniXml.h"
#include "exchange/PrevodHodnot.h"
#include "exchange/PrevodPolozky.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

const char* const kFormat = "sbírka GCstar";

// GCstar's kinds of collection: ours for films, books and music, else the kind's name.
int typSbirky(QStringView druh) {
  return druh == u"GCfilms" ? 2 : druh == u"GCbooks" ? 3 : druh == u"GCmusics" ? 1 : 0;
}

// Serves the refusal message; a kind missing from the table appears under GCstar's own name.
std::string nazevDruhu(const QString& druh) {
  static const std::map<QString, const char*> kDruhy = {
      {QStringLiteral("GCgames"), "videohry"},
      {QStringLiteral("GCboardgames"), "deskové hry"},
      {QStringLiteral("GCcoins"), "mince"},
      {QStringLiteral("GCcomics"), "komiksy"},
      {QStringLiteral("GCwines"), "vína"},
      {QStringLiteral("GCstamps"), "známky"},
      {QStringLiteral("GCTVseries"), "televizní seriály"},
      {QStringLiteral("GCTVepisodes"), "díly seriálů"},
      {QStringLiteral("GCperiodicals"), "periodika"},
      {QStringLiteral("GCminicars"), "modely aut"},
      {QStringLiteral("GCsoftware"), "software"},
      {QStringLiteral("GCbuildingtoys"), "stavebnice"},
      {QStringLiteral("GCgadgets"), "předměty"},
  };
  const auto it = kDruhy.find(druh);
  return it != kDruhy.end() ? it->second : druh.toStdString();
}

// GCstar's names of the fields that have a place in our records, in Tellico's names.
const std::map<QString, QString>& prejmenovani(int typ) {
  // Starts with the names common to the three kinds and adds those of one kind, which win where a
  // name is in both. The tables are static, so all three are built at the first call.
  const auto mapa = [](std::initializer_list<std::pair<const char*, const char*>> l) {
    std::map<QString, QString> m = {
        {QStringLiteral("title"), QStringLiteral("title")},
        {QStringLiteral("comments"), QStringLiteral("comments")},
        {QStringLiteral("comment"), QStringLiteral("comments")},
        {QStringLiteral("genre"), QStringLiteral("genre")},
        {QStringLiteral("tags"), QStringLiteral("keyword")},
        {QStringLiteral("rating"), QStringLiteral("rating")},
        {QStringLiteral("location"), QStringLiteral("location")},
        {QStringLiteral("place"), QStringLiteral("location")},
    };
    for (const auto& [z, na] : l)
      m[QString::fromUtf8(z)] = QString::fromUtf8(na);
    return m;
  };
  static const std::map<QString, QString> kFilmy = mapa({{"original", "origtitle"},
                                                         {"date", "year"},
                                                         {"time", "running-time"},
                                                         {"director", "director"},
                                                         {"country", "nationality"},
                                                         {"actors", "cast"},
                                                         {"synopsis", "plot"},
                                                         {"format", "medium"},
                                                         {"audio", "audio-track"},
                                                         {"subt", "subtitle"},
                                                         {"region", "region"}});
  static const std::map<QString, QString> kKnihy = mapa({{"isbn", "isbn"},
                                                         {"authors", "author"},
                                                         {"publisher", "publisher"},
                                                         {"publication", "pub_year"},
                                                         {"language", "language"},
                                                         {"edition", "edition"},
                                                         {"pages", "pages"},
                                                         {"translator", "translator"},
                                                         {"acquisition", "pur_date"},
                                                         {"format", "binding"},
                                                         {"description", "plot"}});
  static const std::map<QString, QString> kHudba = mapa({{"artist", "artist"},
                                                         {"release", "year"},
                                                         {"label", "label"},
                                                         {"origin", "country"},
                                                         {"format", "medium"},
                                                         {"tracks", "track"},
                                                         {"unique", "upc"}});
  // Anything but 2 and 3 gets the music table, which holds because ctiSbirku lets only kinds 1, 2
  // and 3 through.
  return typ == 2 ? kFilmy : typ == 3 ? kKnihy : kHudba;
}

// Fields that are GCstar's own bookkeeping, neither taken nor listed.
const std::set<QString>& vnitrni() {
  static const std::set<QString> k = {QStringLiteral("id"),       QStringLiteral("gcsautoid"),
                                      QStringLiteral("image"),    QStringLiteral("cover"),
                                      QStringLiteral("backpic"),  QStringLiteral("borrower"),
                                      QStringLiteral("lendDate"), QStringLiteral("borrowings"),
                                      QStringLiteral("added"),    QStringLiteral("favourite")};
  return k;
}

// GCstar writes dates as dd/mm/yyyy.
QString isoDatum(const QString& text) {
  // 5/11/2006 becomes 2006-11-05, with day and month padded to two digits. Text of another form
  // comes back unchanged.
  static const QRegularExpression kDatum(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  const QRegularExpressionMatch m = kDatum.match(text.trimmed());
  if (!m.hasMatch()) return text;
  return m.captured(3) + u'-' + m.captured(2).rightJustified(2, u'0') + u'-' +
         m.captured(1).rightJustified(2, u'0');
}

QString rok(const QString& text) {
  // The word boundaries want four digits standing alone: 05/11/2006 gives 2006, while 20061105 has
  // no match and comes back whole.
  static const QRegularExpression kRok(QStringLiteral("\\b(\\d{4})\\b"));
  const QRegularExpressionMatch m = kRok.match(text);
  return m.hasMatch() ? m.captured(1) : text;
}

// "Famke Janssen (Marnie Watson), Bobby Cannavale (Shanks)": older GCstar files keep
// the cast in one attribute.
std::vector<QStringList> obsazeniZTextu(const QString& text) {
  // The name ends at the first bracket and the role runs to the last: "X (Otec (mladý))" gives "X"
  // and "Otec (mladý)". A name without a role becomes a row of one column.
  static const QRegularExpression kRole(QStringLiteral("^(.*?)\\s*\\((.*)\\)$"));
  std::vector<QStringList> out;
  for (const QString& cast : text.split(u',', Qt::SkipEmptyParts)) {
    const QString c = cast.trimmed();
    const QRegularExpressionMatch m = kRole.match(c);
    out.push_back(m.hasMatch() ? QStringList{m.captured(1), m.captured(2)} : QStringList{c});
  }
  return out;
}

struct Cteni : CteniKatalogu {
  using CteniKatalogu::CteniKatalogu;
  int typ = 0;
};

// An element's value: its text, or the rows of its <line><col> table.
bool ctiPrvek(Cteni& c, Hodnoty& h) {
  const QString nazev = c.xml.name().toString();
  QString text;
  // Each child is read up to its own end tag inside the loop, so the first end tag seen here is
  // that of the element itself. An XML error makes atEnd true and ends the loop as well.
  while (!c.xml.atEnd()) {
    c.xml.readNext();
    if (c.xml.isCharacters()) text += c.xml.text();
    if (c.xml.isEndElement()) break;
    if (!c.xml.isStartElement()) continue;
    if (c.xml.name() != u"line") {
      c.xml.skipCurrentElement();
      continue;
    }
    QStringList radek;
    while (c.xml.readNextStartElement())
      radek << c.xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    // Rows and text are added to what h already has under the name, so an element joins an
    // attribute of the same name instead of replacing it.
    h[nazev].radky.push_back(radek);
  }
  // Line ends and indents between <line> elements arrive as text too; the trimmed test keeps them
  // from becoming a value.
  if (!text.trimmed().isEmpty()) h[nazev].texty << text.trimmed();
  return !c.xml.hasError();
}

// GCstar writes a link as "address##name of the site" ("web", films "webPage"): an IMDb
// page of a film goes to its IMDb link, any other to the record's web page. "read" (books)
// and "seen" (films) are 1 for done, Tellico's "true".
void prejmenujOdkazAPrecteni(int typ, Hodnoty& h) {
  for (const QString& nazev : {QStringLiteral("web"), QStringLiteral("webPage")}) {
    const auto it = h.find(nazev);
    if (it == h.end()) continue;
    // Copied out before the erase, which invalidates `it`. The raw name goes even when the address
    // is empty, so it does not remain beside "url" or "imdb".
    const QString adresa = it->second.texty.value(0).section(QStringLiteral("##"), 0, 0).trimmed();
    h.erase(it);
    if (adresa.isEmpty()) continue;
    const bool imdb = typ == 2 && adresa.contains(QStringLiteral("imdb.com/title/"));
    // An assignment, not an addition: when both names lead to the same target, "webPage" comes
    // later and replaces "web".
    h[imdb ? QStringLiteral("imdb") : QStringLiteral("url")].texty = QStringList{adresa};
  }
  for (const QString& nazev : {QStringLiteral("read"), QStringLiteral("seen")}) {
    const auto it = h.find(nazev);
    if (it == h.end()) continue;
    const bool hotovo = it->second.texty.value(0).trimmed() == u"1";
    it->second.texty = QStringList{hotovo ? QStringLiteral("true") : QStringLiteral("false")};
    it->second.radky.clear();
  }
}

// The item's values in Tellico's names; the others under their own.
Hodnoty prejmenuj(int typ, Hodnoty surove) {
  const std::map<QString, QString>& mapa = prejmenovani(typ);
  Hodnoty h;
  for (auto& [nazev, hodnota] : surove) {
    const auto it = mapa.find(nazev);
    const QString cil = it != mapa.end() ? it->second : nazev;
    Hodnota& v = h[cil];
    if (cil == u"cast") {
      for (const QString& t : hodnota.texty)
        for (QStringList& r : obsazeniZTextu(t))
          v.radky.push_back(std::move(r));
      for (QStringList& r : hodnota.radky)
        v.radky.push_back(std::move(r));
    } else if (cil == u"track") {
      // {"3", "Title", "4:05"} becomes {"Title", "", "4:05"}: the number is dropped and the rows
      // keep their order. value() gives an empty text for a missing column.
      for (const QStringList& r : hodnota.radky)  // number, title, length
        v.radky.push_back({r.value(1), QString(), r.value(2)});
    } else {
      // Of other tables only the first column is kept, one value a row.
      for (const QStringList& r : hodnota.radky)
        v.texty << r.value(0);
      for (const QString& t : hodnota.texty) {
        const bool datum = cil == u"pur_date" || cil == u"cdate";
        v.texty << (cil == u"year" || cil == u"pub_year" ? rok(t) : datum ? isoDatum(t) : t);
      }
    }
  }
  if (const auto a = surove.find(QStringLiteral("added")); a != surove.end())
    h[QStringLiteral("cdate")].texty << isoDatum(a->second.texty.value(0));
  prejmenujOdkazAPrecteni(typ, h);
  return h;
}

// Must follow imp.Pridej for the same item, because the loan points to its record by index,
// Pocet() - 1. An empty borrower or "none" means that nothing is lent.
void pridejPujcku(Cteni& c, const Hodnoty& surove) {
  const auto b = surove.find(QStringLiteral("borrower"));
  const QString jmeno = b != surove.end() ? b->second.texty.value(0).trimmed() : QString();
  if (jmeno.isEmpty() || jmeno == u"none") return;
  PripravenaPujcka p;
  p.zaznam = c.imp.Pocet() - 1;
  p.jmeno = jmeno.toStdString();
  if (const auto d = surove.find(QStringLiteral("lendDate")); d != surove.end()) {
    TNDatumCas datum;
    // An unreadable date leaves p.pujceno at its initial value, and the loan is still added.
    if (CtiDatum(isoDatum(d->second.texty.value(0)), datum)) p.pujceno = datum;
  }
  c.imp.pujcky.push_back(std::move(p));
}

bool ctiPolozku(Cteni& c) {
  // Taken while the reader is still at the item's start tag; it goes into c.obaly with the path of
  // the picture.
  const qint64 radek = c.xml.lineNumber();
  Hodnoty surove;
  for (const QXmlStreamAttribute& a : c.xml.attributes()) {
    if (!a.value().trimmed().isEmpty())
      surove[a.name().toString()].texty << a.value().trimmed().toString();
  }
  while (c.xml.readNextStartElement()) {
    if (!ctiPrvek(c, surove)) return false;
  }
  if (c.xml.hasError()) return false;
  if (c.imp.Pocet() == static_cast<size_t>(TNMediaList::kKapacita)) {
    c.chyba = ZpravaOKapacite();
    return false;
  }
  PripravenyZaznam z;
  if (!PrevedPolozku(c.typ, prejmenuj(c.typ, surove), c.slovnik, z, vnitrni())) {
    c.chyba = kImportZrusen;
    return false;
  }
  c.imp.Pridej(z);
  QString obal;
  // "cover" goes first, and "image" serves only when that is missing or empty.
  for (const char16_t* n : {u"cover", u"image"}) {
    if (const auto it = surove.find(QString::fromUtf16(n)); it != surove.end() && obal.isEmpty())
      obal = it->second.texty.value(0);
  }
  // Added for each stored item, with an empty path when it has no picture, so the list gets one
  // entry a record.
  c.obaly.emplace_back(radek, obal);
  pridejPujcku(c, surove);
  return true;
}

// The labels of the user's own fields, for the list of those left out.
void ctiUzivatelskaPole(Cteni& c) {
  // Ends at the closing tag of the element it was called for, so the nested call for <fields>
  // leaves the reader ready for the next sibling.
  while (c.xml.readNextStartElement()) {
    if (c.xml.name() == u"field") {
      const QXmlStreamAttributes a = c.xml.attributes();
      c.slovnik.pole[a.value(QLatin1String("value")).toString()].titulek =
          a.value(QLatin1String("label")).toString();
      c.xml.skipCurrentElement();
    } else if (c.xml.name() == u"fields") {
      ctiUzivatelskaPole(c);
    } else {
      c.xml.skipCurrentElement();
    }
  }
}

bool ctiSbirku(Cteni& c) {
  if (!c.xml.readNextStartElement() || c.xml.name() != u"collection") {
    if (!c.xml.hasError()) c.chyba = "Soubor není sbírka GCstar: chybí prvek <collection>.";
    return false;
  }
  const QString druh = c.xml.attributes().value(QLatin1String("type")).toString();
  c.typ = typSbirky(druh);
  if (c.typ == 0) {
    c.chyba = "Sbírku GCstar druhu „" + nazevDruhu(druh) +
              "“ nelze převzít: Vitrolan má záznamy jen pro hudbu, filmy a knihy.";
    return false;
  }
  // Set before the first item, since PrevedPolozku gets c.slovnik with each of them.
  c.slovnik.nejvyseHodnoceni = 10;  // GCstar rates out of ten
  while (c.xml.readNextStartElement()) {
    if (c.xml.name() == u"item") {
      if (!ctiPolozku(c)) return false;
    } else if (c.xml.name() == u"userCollection") {
      ctiUzivatelskaPole(c);
    } else {
      c.xml.skipCurrentElement();
    }
  }
  // The loop ends on an XML error just as it does at </collection>; this test tells the two apart.
  return !c.xml.hasError();
}

}  // namespace

bool PripravGCstar(std::string_view data, PripravenyImport& out, std::string& chyba,
                   const QString& soubor, const PrubehImportu& prubeh) {
  Cteni c(data, out, prubeh);
  const bool ok = ctiSbirku(c);
  // completeBaseName drops only the last suffix: "filmy.stare.gcs" gives the folder
  // "filmy.stare_pictures".
  return c.Dokonci(ok, out, chyba, kFormat, "sbírky GCstar", soubor,
                   {QFileInfo(soubor).completeBaseName() + QStringLiteral("_pictures")});
}

}  // namespace vymena
