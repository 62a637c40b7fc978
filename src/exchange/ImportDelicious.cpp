/*
 * Turns a Delicious Library file into prepared music, film and book records, kinds 1, 2 and 3
 * throughout. The root element picks one of two paths: attributes and child elements for version
 * 1, key and value pairs for version 2. Both gather an item into a plain map of names to texts and
 * meet in pridej, where the map is renamed and split into Hodnoty for PrevedPolozku. One Cteni
 * object carries the reader, records, error message and shelves through all steps, and the shelves
 * must be in it before the first item is read.
 */
#include "exchange/ImportDelicious.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <set>

#include "exchange/CteniXml.h"
#include "exchange/PrevodHodnot.h"
#include "exchange/PrevodPolozky.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

struct Cteni : CteniKatalogu {
  using CteniKatalogu::CteniKatalogu;
  std::map<QString, int> jine;            // items of other kinds by kind
  std::map<QString, QStringList> police;  // Delicious 1: the shelves an item is on, by uuid
};

// Delicious 1 keeps the user's shelves after the items, each linking the items on it:
// <shelves><shelf name="..."><linkto uuid="..."/></shelf></shelves>. They are read first,
// from that part alone, so that each item takes its shelves as keywords.
std::map<QString, QStringList> ctiPolice(std::string_view data) {
  std::map<QString, QStringList> police;
  // A search over the raw bytes finds the part, and the new reader then has <shelves> as its root,
  // so the loop ends at </shelves> and never meets the closing tags that follow. The bytes are not
  // copied, so `data` must outlive the reader.
  const size_t od = data.find("<shelves");
  if (od == std::string_view::npos) return police;
  QXmlStreamReader xml(
      QByteArray::fromRawData(data.data() + od, static_cast<qsizetype>(data.size() - od)));
  if (!xml.readNextStartElement()) return police;
  while (xml.readNextStartElement()) {
    if (xml.name() != u"shelf") {
      xml.skipCurrentElement();
      continue;
    }
    const QString nazev = xml.attributes().value(QLatin1String("name")).toString().trimmed();
    while (xml.readNextStartElement()) {
      const QString uuid = xml.attributes().value(QLatin1String("uuid")).toString();
      // An item on several shelves collects their names in file order.
      if (xml.name() == u"linkto" && !nazev.isEmpty() && !uuid.isEmpty()) police[uuid] << nazev;
      xml.skipCurrentElement();
    }
  }
  return police;  // a damaged part gives what was read before it; the items say the rest
}

// The kind of an item: Delicious 1's element names, Delicious 2's "type" values.
int typPolozky(const QString& druh) {
  const QString d = druh.toLower();
  if (d == u"book") return 3;
  if (d == u"movie" || d == u"dvd" || d == u"video") return 2;
  if (d == u"music" || d == u"album" || d == u"cd") return 1;
  return 0;
}

// Both versions' names of the fields that have a place in our records, in Tellico's names.
QString prejmenuj(const QString& n, int typ) {
  static const std::map<QString, QString> k = {
      {QStringLiteral("title"), QStringLiteral("title")},
      {QStringLiteral("fullTitle"), QStringLiteral("title")},
      {QStringLiteral("author"), QStringLiteral("author")},
      {QStringLiteral("director"), QStringLiteral("director")},
      {QStringLiteral("artist"), QStringLiteral("artist")},
      {QStringLiteral("genre"), QStringLiteral("genre")},
      {QStringLiteral("genresCompositeString"), QStringLiteral("genre")},
      {QStringLiteral("pages"), QStringLiteral("pages")},
      {QStringLiteral("price"), QStringLiteral("pur_price")},
      {QStringLiteral("purchaseDate"), QStringLiteral("pur_date")},
      {QStringLiteral("upc"), QStringLiteral("upc")},
      {QStringLiteral("ean"), QStringLiteral("upc")},
      {QStringLiteral("isbn"), QStringLiteral("isbn")},
      {QStringLiteral("minutes"), QStringLiteral("running-time")},
      {QStringLiteral("stars"), QStringLiteral("cast")},
      {QStringLiteral("actorsCompositeString"), QStringLiteral("cast")},
      {QStringLiteral("description"), QStringLiteral("plot")},
      {QStringLiteral("notes"), QStringLiteral("comments")},
      {QStringLiteral("languagesCompositeString"), QStringLiteral("language")},
      {QStringLiteral("creationDate"), QStringLiteral("cdate")},
      {QStringLiteral("formatSingularString"), QStringLiteral("medium")},
      {QStringLiteral("aspect"), QStringLiteral("medium")},
  };
  // Tested before the table, which sends both names to "medium" for the other kinds.
  if (typ == 3 && (n == u"aspect" || n == u"formatSingularString"))
    return QStringLiteral("binding");
  if (n == u"creatorsCompositeString")
    return typ == 3   ? QStringLiteral("author")
           : typ == 2 ? QStringLiteral("director")
                      : QStringLiteral("artist");
  if (n == u"publisher" || n == u"publishersCompositeString")
    return typ == 3   ? QStringLiteral("publisher")
           : typ == 2 ? QStringLiteral("studio")
                      : QStringLiteral("label");
  // Of these three names a film takes its year from "theatricalDate" alone; its "published" and
  // "publishDate" are not in the table either and keep their own names.
  if (n == u"theatricalDate" || (n == u"published" && typ != 2) ||
      (n == u"publishDate" && typ != 2))
    return typ == 3 ? QStringLiteral("pub_year") : QStringLiteral("year");
  const auto it = k.find(n);
  return it != k.end() ? it->second : n;
}

// True for a field that hodnoty passes over: a name listed here or beginning with "box", or an
// empty or zero value in any field. The uuid and the ratings can be listed because pridej and
// hodnoceni look them up in the item's map themselves.
bool vnitrni(const QString& n, const QString& hodnota) {
  static const std::set<QString> k = {
      QStringLiteral("uuid"),           QStringLiteral("uuidString"),
      QStringLiteral("asin"),           QStringLiteral("created"),
      QStringLiteral("lastLookupTime"), QStringLiteral("lastModificationDate"),
      QStringLiteral("country"),        QStringLiteral("countryCode"),
      QStringLiteral("type"),           QStringLiteral("rating"),
      QStringLiteral("netrating"),      QStringLiteral("netRating"),
      QStringLiteral("recommendations")};
  return k.count(n) || n.startsWith(u"box") || hodnota.isEmpty() || hodnota == u"0" ||
         hodnota == u"0.0";
}

// dd-mm-yyyy as Delicious 1 writes dates, and the date part of an ISO time.
QString isoDatum(const QString& t) {
  // 05-11-2006 becomes 2006-11-05; "2008-03-01T10:00:00Z" does not match and keeps its first ten
  // characters.
  static const QRegularExpression kDatum(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{4})$"));
  const QRegularExpressionMatch m = kDatum.match(t);
  return m.hasMatch() ? m.captured(3) + u'-' + m.captured(2) + u'-' + m.captured(1) : t.left(10);
}

// Takes the first four digits in a row, so 05-11-2006 and 2006-11-05 both give 2006; a text
// without them comes back unchanged.
QString rok(const QString& t) {
  static const QRegularExpression kRok(QStringLiteral("(\\d{4})"));
  const QRegularExpressionMatch m = kRok.match(t);
  return m.hasMatch() ? m.captured(1) : t;
}

// The user's rating out of five, or the shop's when there is none; half stars kept.
QString hodnoceni(const std::map<QString, QString>& p) {
  // The order is the preference: a missing, unreadable or zero figure falls through to the next
  // name. 3.5 becomes 7 and 4.25 becomes 9 (8.5 rounded), on the scale of ten set in
  // PripravDelicious.
  for (const char16_t* n : {u"rating", u"netrating", u"netRating"}) {
    const auto it = p.find(QString::fromUtf16(n));
    bool ok = false;
    const double r = it != p.end() ? it->second.toDouble(&ok) : 0;
    // Out of five: a larger figure is a full rating (and stays within int when doubled).
    if (ok && r > 0) return QString::number(qRound(std::min(r, 5.0) * 2));
  }
  return {};
}

// Fields that share a target add to it in the order of their names, since the map is sorted:
// "fullTitle" puts its text before that of "title".
Hodnoty hodnoty(const std::map<QString, QString>& p, int typ) {
  Hodnoty h;
  QStringList poznamka;
  for (const auto& [nazev, hodnota] : p) {
    if (vnitrni(nazev, hodnota)) continue;
    const QString cil = prejmenuj(nazev, typ);
    // Version 2 joins several values with spaces, which cannot be told from those
    // inside names: such a text stays whole, in the note.
    const bool slozeny = nazev.endsWith(u"CompositeString") && !hodnota.contains(u'\n');
    if (slozeny && (cil == u"cast" || cil == u"genre")) {
      poznamka << (cil == u"cast" ? QStringLiteral("Herci: ") : QStringLiteral("Žánry: ")) +
                      hodnota;
      continue;
    }
    // Long texts leave before the split below, which would make a separate value of each line and
    // lose the blank ones.
    if (cil == u"plot" || cil == u"comments") {
      h[cil].texty << (hodnota.startsWith(u"{\\rtf") ? TextZRtf(hodnota) : hodnota);
      continue;
    }
    QStringList texty = hodnota.split(u'\n', Qt::SkipEmptyParts);
    for (QString& t : texty) {
      t = t.trimmed();
      if (cil == u"year" || cil == u"pub_year") t = rok(t);
      if (cil == u"pur_date" || cil == u"cdate") t = isoDatum(t);
    }
    if (cil == u"cast") {
      for (const QString& t : texty)
        h[cil].radky.push_back({t});
    } else if (nazev == u"tracklisting" && typ == 1) {
      for (const QString& t : texty)  // one title a line
        h[QStringLiteral("track")].radky.push_back({t, QString(), QString()});
    } else {
      h[cil].texty << texty;
    }
  }
  if (const QString r = hodnoceni(p); !r.isEmpty()) h[QStringLiteral("rating")].texty << r;
  if (!poznamka.isEmpty()) h[QStringLiteral("comments")].texty << poznamka;
  return h;
}

// False stops the whole read, with c.chyba set. An item of another kind only raises its count and
// returns true, so the rest of the file is still read.
bool pridej(Cteni& c, const QString& druh, const std::map<QString, QString>& pole) {
  const int typ = typPolozky(druh);
  if (typ == 0) {
    ++c.jine[druh];
    return true;
  }
  // Reached only by items that are to be stored: exactly kKapacita of them pass, and one more is
  // refused.
  if (c.imp.Pocet() == static_cast<size_t>(TNMediaList::kKapacita)) {
    c.chyba = ZpravaOKapacite();
    return false;
  }
  Hodnoty h = hodnoty(pole, typ);
  if (const auto u = pole.find(QStringLiteral("uuid")); u != pole.end()) {
    if (const auto p = c.police.find(u->second); p != c.police.end())
      h[QStringLiteral("keyword")].texty << p->second;
  }
  PripravenyZaznam z;
  if (!PrevedPolozku(typ, h, c.slovnik, z)) {
    c.chyba = kImportZrusen;
    return false;
  }
  c.imp.Pridej(z);
  return true;
}

// Delicious 1: an item's attributes and its <description>.
bool ctiPolozku1(Cteni& c) {
  const QString druh = c.xml.name().toString();
  std::map<QString, QString> pole;
  for (const QXmlStreamAttribute& a : c.xml.attributes())
    pole[a.name().toString()] = a.value().toString();
  while (c.xml.readNextStartElement()) {
    const QString n = c.xml.name().toString();
    // A child element replaces an attribute of the same name. Reading its text also moves past its
    // end tag, so the loop goes on with the next child.
    pole[n] = c.xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
  }
  return !c.xml.hasError() && pridej(c, druh, pole);
}

// Items may stand directly under the root or within <items>, which is read by a nested call that
// ends at </items>. The shelves are skipped because ctiPolice has read them.
bool ctiKnihovnu1(Cteni& c) {
  while (c.xml.readNextStartElement()) {
    const QStringView n = c.xml.name();
    if (n == u"items") {
      if (!ctiKnihovnu1(c)) return false;
    } else if (n == u"shelves" || n == u"borrowers" || n == u"recommendations") {
      c.xml.skipCurrentElement();
    } else if (!ctiPolozku1(c)) {
      return false;
    }
  }
  return !c.xml.hasError();
}

// Delicious 2: a dictionary of <key> and a value element after each.
bool ctiSlovnik(Cteni& c) {
  std::map<QString, QString> pole;
  // The key waiting for its value; storing a value empties it, so a value with no key before it is
  // ignored.
  QString klic;
  while (c.xml.readNextStartElement()) {
    const bool jeKlic = c.xml.name() == u"key";
    const QString text = c.xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    if (jeKlic)
      klic = text;
    else if (!klic.isEmpty())
      pole[std::exchange(klic, {})] = text;
  }
  if (c.xml.hasError()) return false;
  return pridej(c, pole[QStringLiteral("type")], pole);
}

bool ctiPlist(Cteni& c) {
  if (!c.xml.readNextStartElement() || c.xml.name() != u"array") {
    if (!c.xml.hasError()) c.chyba = "Soubor není knihovna Delicious Library: chybí prvek <array>.";
    return false;
  }
  return CtiPrvky(c.xml, u"dict", [&] { return ctiSlovnik(c); });
}

// Czech plural forms: 1 položka, 3 položky, 5 položek, and also 12 and 22 položek.
std::string pocetPolozek(int n) {
  const int d = n % 100;
  return std::to_string(n) + (n == 1                                      ? " položka"
                              : n >= 2 && n <= 4 && !(d >= 12 && d <= 14) ? " položky"
                                                                          : " položek");
}

}  // namespace

// One pass that keeps the current group depth. In "{\rtf1{\fonttbl{\f0 Arial;}}Ahoj}" the font
// table opens at depth 2, so vynechat is 2; the group at depth 3 closes without effect, and the
// brace closing depth 2 sets vynechat back to 0, which leaves "Ahoj".
QString TextZRtf(const QString& rtf) {
  QString out;
  int hloubka = 0, vynechat = 0;  // inside a group that holds no text, from that depth
  for (qsizetype i = 0; i < rtf.size(); ++i) {
    const QChar z = rtf[i];
    if (z == u'{') {
      ++hloubka;
      const QStringView dal = QStringView(rtf).mid(i + 1, 10);
      if (!vynechat &&
          (dal.startsWith(u"\\fonttbl") || dal.startsWith(u"\\colortbl") ||
           dal.startsWith(u"\\*") || dal.startsWith(u"\\stylesheet") || dal.startsWith(u"\\info")))
        vynechat = hloubka;
    } else if (z == u'}') {
      if (vynechat == hloubka) vynechat = 0;
      --hloubka;
    } else if (z == u'\\') {
      qsizetype k = i + 1;
      // For a backslash before "\r\n" the \r is used up here and the \n is dropped below as a
      // plain line end, so one break results.
      if (k < rtf.size() && (rtf[k] == u'\n' || rtf[k] == u'\r')) {
        if (!vynechat) out += u'\n';
        i = k;
        continue;
      }
      if (k < rtf.size() && !rtf[k].isLetter()) {  // \\, \{, \}
        if (!vynechat) out += rtf[k];
        i = k;
        continue;
      }
      while (k < rtf.size() && rtf[k].isLetter())
        ++k;
      const QStringView slovo = QStringView(rtf).mid(i + 1, k - i - 1);
      const qsizetype cislo = k;
      while (k < rtf.size() && (rtf[k].isDigit() || rtf[k] == u'-'))
        ++k;
      const int n = QStringView(rtf).mid(cislo, k - cislo).toInt();
      // A single space after a control word only ends it and is not text: "\b Ahoj" gives "Ahoj".
      if (k < rtf.size() && rtf[k] == u' ') ++k;
      if (!vynechat && (slovo == u"par" || slovo == u"line")) out += u'\n';
      // \uN: a character by its number, followed by one that stands for it elsewhere.
      if (slovo == u"u" && k > cislo) {
        if (!vynechat && n != 0) out += QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n));
        if (k < rtf.size()) ++k;
      }
      i = k - 1;
    } else if (!vynechat && z != u'\n' && z != u'\r') {
      out += z;
    }
  }
  // With "<" replaced, a text such as "a < b" cannot look like a tag to TextZHtml.
  return TextZHtml(out.trimmed().replace(u'<', u'‹'));
}

bool PripravDelicious(std::string_view data, PripravenyImport& out, std::string& chyba,
                      const PrubehImportu& prubeh) {
  Cteni c(data, out, prubeh);
  c.slovnik.nejvyseHodnoceni = 10;  // half stars of five
  bool ok = c.xml.readNextStartElement();
  // The shelves are fetched by a reader of their own, so c.xml still stands at the root for the
  // read below. Any root but <plist> is read as version 1.
  if (ok && c.xml.name() != u"plist") c.police = ctiPolice(data);
  if (ok) ok = c.xml.name() == u"plist" ? ctiPlist(c) : ctiKnihovnu1(c);
  for (const auto& [druh, pocet] : c.jine)  // kept only when the read succeeds
    c.imp.upozorneni.push_back(pocetPolozek(pocet) + " druhu „" + druh.toStdString() +
                               "“: Vitrolan má záznamy jen pro hudbu, filmy a knihy.");
  return c.Dokonci(ok, out, chyba, "knihovna Delicious Library", "knihovny Delicious Library");
}

}  // namespace vymena
