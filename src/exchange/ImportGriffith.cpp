/*
 * Turns a Griffith export into prepared film records while streaming through the XML. Each <movie>
 * is first gathered whole into a map from child name to text, then reshaped into Hodnoty under
 * Tellico's field names, so that the shared PrevedPolozku can build the record. One Cteni object
 * carries the reader, the records, the cover paths and the error message through these steps, and
 * Dokonci closes the import after the reading has ended.
 */
#include "exchange/ImportGriffith.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "exchange/CteniXml.h"
#include "exchange/PrevodPolozky.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

using Cteni = CteniKatalogu;

// Griffith's names of the fields that have a place in our records, in Tellico's names.
QString prejmenuj(const QString& n) {
  static const std::map<QString, QString> k = {
      {QStringLiteral("title"), QStringLiteral("title")},
      {QStringLiteral("o_title"), QStringLiteral("origtitle")},
      {QStringLiteral("director"), QStringLiteral("director")},
      {QStringLiteral("year"), QStringLiteral("year")},
      {QStringLiteral("country"), QStringLiteral("nationality")},
      {QStringLiteral("rating"), QStringLiteral("rating")},
      {QStringLiteral("runtime"), QStringLiteral("running-time")},
      {QStringLiteral("studio"), QStringLiteral("studio")},
      {QStringLiteral("plot"), QStringLiteral("plot")},
      {QStringLiteral("notes"), QStringLiteral("comments")},
      {QStringLiteral("media_name"), QStringLiteral("medium")},
      {QStringLiteral("site"), QStringLiteral("imdb")},
      {QStringLiteral("writer"), QStringLiteral("writer")},
      {QStringLiteral("cameraman"), QStringLiteral("cinematographer")},
  };
  const auto it = k.find(n);
  // A name without an entry goes on unchanged, so the field still reaches the conversion instead
  // of vanishing here.
  return it != k.end() ? it->second : n;
}

// Griffith's own bookkeeping, and values that only say "no".
bool vynechat(const QString& n, const QString& hodnota) {
  static const std::set<QString> k = {QStringLiteral("number"), QStringLiteral("poster_md5"),
                                      QStringLiteral("image"), QStringLiteral("loaned")};
  // An empty element and a bare 0 both count as not filled in: <runtime>0</runtime> gives no
  // running time.
  return k.count(n) || hodnota.isEmpty() || hodnota == u"0";
}

Hodnoty hodnoty(const std::map<QString, QString>& film) {
  Hodnoty h;
  for (const auto& [nazev, hodnota] : film) {
    if (vynechat(nazev, hodnota)) continue;
    if (nazev == u"genre") {
      for (const QString& g : hodnota.split(u'/', Qt::SkipEmptyParts))
        h[QStringLiteral("genre")].texty << g.trimmed();
    } else if (nazev == u"cast") {
      // The lazy first group splits at the first "as" between blanks: "A as B as C" gives the row
      // A, "B as C". A line without a match becomes a row of one column.
      static const QRegularExpression kJako(QStringLiteral("^(.*?)\\s+as\\s+(.*)$"));
      for (const QString& radek : hodnota.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = kJako.match(radek.trimmed());
        h[QStringLiteral("cast")].radky.push_back(m.hasMatch()
                                                      ? QStringList{m.captured(1), m.captured(2)}
                                                      : QStringList{radek.trimmed()});
      }
    } else if (nazev != u"site" || hodnota.contains(u"imdb.")) {
      // A site gets here only when its address contains "imdb.", because it is passed on as the
      // imdb field.
      h[prejmenuj(nazev)].texty << hodnota;
    }
  }
  return h;
}

bool ctiFilm(Cteni& c) {
  // Taken before the children are read, since they move the reader's line on.
  const qint64 radek = c.xml.lineNumber();
  std::map<QString, QString> film;
  while (c.xml.readNextStartElement()) {
    const QString n = c.xml.name().toString();
    film[n] = c.xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
  }
  // The loop above ends the same way at </movie> and at an XML error, so a film cut short must be
  // stopped here.
  if (c.xml.hasError()) return false;
  // Checked before adding, so exactly kKapacita films still pass and the next one fails.
  if (c.imp.Pocet() == static_cast<size_t>(TNMediaList::kKapacita)) {
    c.chyba = ZpravaOKapacite();
    return false;
  }
  PripravenyZaznam z;
  if (!PrevedPolozku(2, hodnoty(film), c.slovnik, z)) {
    c.chyba = kImportZrusen;
    return false;
  }
  c.imp.Pridej(z);
  // One entry per record, in the same order as Pridej; a film without an image adds an empty path.
  c.obaly.emplace_back(radek, film[QStringLiteral("image")]);
  return true;
}

bool ctiExport(Cteni& c) {
  if (!c.xml.readNextStartElement()) return false;
  // Ratings count out of 10 here; set before the first film, as each conversion is given slovnik.
  c.slovnik.nejvyseHodnoceni = 10;
  return CtiPrvky(c.xml, u"movie", [&] { return ctiFilm(c); });
}

}  // namespace

bool PripravGriffith(std::string_view data, PripravenyImport& out, std::string& chyba,
                     const QString& soubor, const PrubehImportu& prubeh) {
  Cteni c(data, out, prubeh);
  return c.Dokonci(ctiExport(c), out, chyba, "export programu Griffith",
                   "exportu programu Griffith", soubor);
}

}  // namespace vymena
