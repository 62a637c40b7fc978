/*
 * Turns a Collectorz XML export into prepared records, one item at a time. The root element fixes
 * the record type for the whole file; each item is then read into a small tree of nodes, the
 * tree's children are translated into named values, and PrevedPolozku makes a record of those. The
 * tree comes first because a value's meaning depends on its children, which are not known while
 * the stream is still inside it. One reader object carries the stream, the records, the cover
 * paths and the error text through all stages, and a false result from a reading step ends the
 * import.
 */
#include "exchange/ImportCollectorz.h"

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

// Bounds the recursion of ctiUzel. The item itself is depth 0, so nodes exist down to depth 12 and
// the children of a node at that depth are passed over.
constexpr int kMaxHloubka = 12;  // deeper elements are skipped

// One element of an item with its children.
struct Uzel {
  QString nazev;
  QString text;
  QString id;    // a role's id ("dfDirector")
  QString druh;  // <detail type="disc">
  std::vector<Uzel> deti;

  // Looks at direct children only and returns the first of that name. The pointer leads into
  // `deti`, so it holds only as long as that vector is not changed.
  const Uzel* dite(QStringView n) const {
    for (const Uzel& d : deti)
      if (d.nazev == n) return &d;
    return nullptr;
  }
  // The value as Collectorz writes it: the text, or that of <displayname>.
  QString hodnota() const {
    // The order decides when several are present: display name, then date, then year, then the
    // element's own text. A release date holding only <year><displayname>1999</displayname></year>
    // gives "1999" through the nested call on the year.
    if (const Uzel* d = dite(u"displayname")) return d->text;
    if (const Uzel* d = dite(u"date")) return d->text;
    if (const Uzel* r = dite(u"year")) return r->hodnota();
    return text;
  }
};

// The type is 0 until the root element is read, then 1 for music, 2 for films and 3 for books.
struct Cteni : CteniKatalogu {
  using CteniKatalogu::CteniKatalogu;
  int typ = 0;
};

// Expects the stream on the element's start tag and leaves it on the matching end tag. Every child
// is consumed whole, by the recursion or by skipping, so the first end tag this loop sees is its
// own.
bool ctiUzel(Cteni& c, Uzel& u, int hloubka) {
  u.nazev = c.xml.name().toString();
  u.id = c.xml.attributes().value(QLatin1String("id")).toString();
  u.druh = c.xml.attributes().value(QLatin1String("type")).toString();
  while (!c.xml.atEnd()) {
    c.xml.readNext();
    // Appended, not assigned, because the reader may deliver one text in several pieces, and
    // children may stand between them.
    if (c.xml.isCharacters()) u.text += c.xml.text();
    if (c.xml.isEndElement()) break;
    if (!c.xml.isStartElement()) continue;
    if (hloubka >= kMaxHloubka) {
      // Skipping stops on the child's end tag; going straight back to the loop moves past it, so
      // that it is not taken for the end of this element.
      c.xml.skipCurrentElement();
      continue;
    }
    // The child is put in its place before it is filled, so the recursion writes straight into the
    // tree. The reference stays good because the call adds only to the child's own list, not to
    // this one.
    u.deti.emplace_back();
    if (!ctiUzel(c, u.deti.back(), hloubka + 1)) return false;
  }
  u.text = u.text.trimmed();
  return !c.xml.hasError();
}

// Values that only say "nothing": they leave no field behind.
bool prazdne(const QString& s) {
  // The comparison is exact, so "0" is dropped while "0.0" or "no" is kept as a value.
  return s.isEmpty() || s == u"0" || s == u"No" || s == u"N/A";
}

// Collectorz writes dates as m/d/yyyy (and a time after them).
QString isoDatum(const QString& text) {
  // The pattern is not tied to the end of the text, which is how a time after the date is dropped:
  // "7/4/2019 10:15" becomes "2019-07-04". Text of another shape goes on unchanged.
  static const QRegularExpression kDatum(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})"));
  const QRegularExpressionMatch m = kDatum.match(text);
  if (!m.hasMatch()) return text;
  return m.captured(3) + u'-' + m.captured(1).rightJustified(2, u'0') + u'-' +
         m.captured(2).rightJustified(2, u'0');
}

// Takes the first run of exactly four digits standing alone: "Mar 05, 1998" gives "1998". Without
// one the text is returned as it came.
QString rok(const QString& text) {
  static const QRegularExpression kRok(QStringLiteral("\\b(\\d{4})\\b"));
  const QRegularExpressionMatch m = kRok.match(text);
  return m.hasMatch() ? m.captured(1) : text;
}

// A person's field by the role's id ("dfDirector" is a director).
QString podleRole(const Uzel& u) {
  // A missing role and an unlisted id both give an empty name; the caller decides whether such a
  // person is kept.
  const Uzel* r = u.dite(u"role");
  const QString id = r ? r->id : QString();
  static const std::map<QString, QString> kRole = {
      {QStringLiteral("dfAuthor"), QStringLiteral("author")},
      {QStringLiteral("dfTranslator"), QStringLiteral("translator")},
      {QStringLiteral("dfIllustrator"), QStringLiteral("illustrator")},
      {QStringLiteral("dfArtist"), QStringLiteral("illustrator")},
      {QStringLiteral("dfDirector"), QStringLiteral("director")},
      {QStringLiteral("dfWriter"), QStringLiteral("writer")},
      {QStringLiteral("dfProducer"), QStringLiteral("producer")},
      {QStringLiteral("dfComposer"), QStringLiteral("composer")},
      {QStringLiteral("dfMusician"), QStringLiteral("composer")},
  };
  const auto it = kRole.find(id);
  return it != kRole.end() ? it->second : QString();
}

// Falls back to the element's own value when there is no <person>, so prevedDite can also use it
// for the entries of ordinary lists such as genres.
QString osoba(const Uzel& u) {
  const Uzel* p = u.dite(u"person");
  return p ? p->hodnota() : u.hodnota();
}

// Element names with a place in our records, in Tellico's names.
const std::map<QString, QString>& prejmenovani(int typ) {
  static const std::map<QString, QString> kSpolecne = {
      {QStringLiteral("title"), QStringLiteral("title")},
      {QStringLiteral("originaltitle"), QStringLiteral("origtitle")},
      {QStringLiteral("plot"), QStringLiteral("plot")},
      {QStringLiteral("notes"), QStringLiteral("comments")},
      {QStringLiteral("myrating"), QStringLiteral("rating")},
      {QStringLiteral("genres"), QStringLiteral("genre")},
      {QStringLiteral("tags"), QStringLiteral("keyword")},
      {QStringLiteral("language"), QStringLiteral("language")},
      {QStringLiteral("languages"), QStringLiteral("language")},
      {QStringLiteral("country"), QStringLiteral("nationality")},
      {QStringLiteral("location"), QStringLiteral("location")},
      {QStringLiteral("purchasedate"), QStringLiteral("pur_date")},
      {QStringLiteral("purchaseprice"), QStringLiteral("pur_price")},
      {QStringLiteral("upc"), QStringLiteral("upc")},
      {QStringLiteral("barcode"), QStringLiteral("upc")},
  };
  // Starts from a copy of the common table and adds the pairs of one type; a pair with the same
  // element name would replace the common one. The tables are static, so each is built once and
  // the returned reference stays valid.
  const auto s = [](std::initializer_list<std::pair<const char*, const char*>> l) {
    std::map<QString, QString> m = kSpolecne;
    for (const auto& [z, na] : l)
      m[QString::fromUtf8(z)] = QString::fromUtf8(na);
    return m;
  };
  static const auto kKnihy = s({{"publicationdate", "pub_year"},
                                {"publisher", "publisher"},
                                {"isbn", "isbn"},
                                {"pagecount", "pages"},
                                {"format", "binding"},
                                {"edition", "edition"}});
  static const auto kFilmy = s({{"releasedate", "year"},
                                {"format", "medium"},
                                {"runtime", "running-time"},
                                {"regions", "region"},
                                {"subtitles", "subtitle"},
                                {"audios", "audio-track"},
                                {"studios", "studio"},
                                {"ratios", "aspect-ratio"},
                                {"imdburl", "imdb"},
                                {"color", "color"}});
  static const auto kHudba = s({{"releasedate", "year"},
                                {"artists", "artist"},
                                {"artist", "artist"},
                                {"label", "label"},
                                {"labels", "label"},
                                {"format", "medium"}});
  return typ == 3 ? kKnihy : typ == 2 ? kFilmy : kHudba;
}

// Collectorz's own bookkeeping, neither taken nor listed.
bool vnitrni(const QString& n) {
  // Being listed here only keeps an element out of the values. The front cover is still read from
  // the tree by ctiPolozku, and prevedDite opens <mainsection> before it asks this function.
  static const std::set<QString> k = {QStringLiteral("id"),
                                      QStringLiteral("index"),
                                      QStringLiteral("lastmodified"),
                                      QStringLiteral("thumbfilepath"),
                                      QStringLiteral("coverfront"),
                                      QStringLiteral("coverback"),
                                      QStringLiteral("collectionstatus"),
                                      QStringLiteral("quantity"),
                                      QStringLiteral("titlefirstletter"),
                                      QStringLiteral("authorfirstletter"),
                                      QStringLiteral("artistfirstletter"),
                                      QStringLiteral("titlesort"),
                                      QStringLiteral("the"),
                                      QStringLiteral("units"),
                                      QStringLiteral("imdbnum"),
                                      QStringLiteral("runtimeminutes"),
                                      QStringLiteral("coverpricefloat"),
                                      QStringLiteral("purchasepricefloat"),
                                      QStringLiteral("mainsection"),
                                      QStringLiteral("submissiondate"),
                                      QStringLiteral("links")};
  return k.count(n) || n.startsWith(u"bp") || n.startsWith(u"clz");
}

// Makes one group of rows per disc, each row holding title, artist and length, with an empty
// string for what is absent.
void pridejSkladby(const Uzel& disky, Hodnoty& h) {
  int cislo = 0;
  for (const Uzel& disk : disky.deti) {
    const Uzel* skladby = disk.dite(u"tracks");
    if (!skladby) continue;
    // The number grows only for discs that have <tracks>, so the names run without gaps: "track",
    // then "track2", "track3".
    Hodnota& v = h[++cislo == 1 ? QStringLiteral("track") : QStringLiteral("track%1").arg(cislo)];
    for (const Uzel& s : skladby->deti) {
      const Uzel* t = s.dite(u"title");
      const Uzel* a = s.dite(u"artist");
      const Uzel* d = s.dite(u"length");
      if (!d) d = s.dite(u"duration");
      if (!d) d = s.dite(u"time");
      v.radky.push_back(
          {t ? t->hodnota() : QString(), a ? a->hodnota() : QString(), d ? d->text : QString()});
    }
  }
}

// Music Collector's newer export: <details> of <detail type="disc">, each with <details> of
// <detail type="track"> (title, artists, length, index); tracks without a disc are one.
void pridejSkladbyZDetailu(const Uzel& detaily, Hodnoty& h) {
  const auto skladby = [](const Uzel& d) {
    std::vector<const Uzel*> v;
    for (const Uzel& s : d.deti)
      if (s.nazev == u"detail" && s.druh == u"track") v.push_back(&s);
    const auto poradi = [](const Uzel* s) {
      const Uzel* i = s->dite(u"index");
      return i ? i->text.toInt() : 0;
    };
    // Sorted only when every track has an index, since a missing one would count as 0 and move its
    // track to the front. Otherwise the order of the file stands, and it also stands among equal
    // indexes.
    if (std::all_of(v.begin(), v.end(), [](const Uzel* s) { return s->dite(u"index"); }))
      std::stable_sort(v.begin(), v.end(),
                       [&](const Uzel* a, const Uzel* b) { return poradi(a) < poradi(b); });
    return v;
  };
  // Holds pointers into the item's tree, which outlives this call; nothing here may change the
  // tree while they are in use.
  std::vector<std::vector<const Uzel*>> disky;
  for (const Uzel& d : detaily.deti) {
    const Uzel* vnitrni = d.dite(u"details");
    if (d.nazev == u"detail" && d.druh == u"disc" && vnitrni) disky.push_back(skladby(*vnitrni));
  }
  // With no disc found, the tracks lying directly in the outer element are taken as a single disc.
  if (disky.empty()) disky.push_back(skladby(detaily));
  int cislo = 0;
  for (const auto& disk : disky) {
    // A disc without tracks is passed over before the counter moves, so it uses up no number.
    if (disk.empty()) continue;
    Hodnota& v = h[++cislo == 1 ? QStringLiteral("track") : QStringLiteral("track%1").arg(cislo)];
    for (const Uzel* s : disk) {
      const Uzel* t = s->dite(u"title");
      const Uzel* umelci = s->dite(u"artists");
      // Only the first artist is taken when a track lists several.
      const Uzel* a = umelci ? umelci->dite(u"artist") : s->dite(u"artist");
      const Uzel* d = s->dite(u"length");
      v.radky.push_back(
          {t ? t->hodnota() : QString(), a ? a->hodnota() : QString(), d ? d->text : QString()});
    }
  }
}

// Translates one child of the item, adding to `h`. The special shapes are tested first and return
// early; what is left goes through the renaming table. Values are appended, so two elements with
// the same target, such as <upc> and <barcode>, share one field.
void prevedDite(int typ, const Uzel& d, Hodnoty& h) {
  // Its children are treated as if they stood directly in the item. This test has to come before
  // the bookkeeping test, which lists the same name and would drop the whole section.
  if (d.nazev == u"mainsection") {
    for (const Uzel& x : d.deti)
      prevedDite(typ, x, h);
    return;
  }
  if (vnitrni(d.nazev)) return;
  if (d.nazev == u"authors" || d.nazev == u"crew" || d.nazev == u"credits") {
    for (const Uzel& o : d.deti) {
      QString pole = podleRole(o);
      // A person with an unknown role counts as an author inside <authors>, but is left out inside
      // <crew> or <credits>.
      if (pole.isEmpty() && d.nazev == u"authors") pole = QStringLiteral("author");
      if (!pole.isEmpty() && !osoba(o).isEmpty()) h[pole].texty << osoba(o);
    }
    return;
  }
  if (d.nazev == u"cast") {
    for (const Uzel& o : d.deti) {
      const Uzel* role = o.dite(u"character");
      // One row per actor: the name, then the character, which is empty when not given.
      h[QStringLiteral("cast")].radky.push_back({osoba(o), role ? role->text : QString()});
    }
    return;
  }
  if (d.nazev == u"discs" && typ == 1) return pridejSkladby(d, h);
  if (d.nazev == u"details" && typ == 1) return pridejSkladbyZDetailu(d, h);
  // "Yes"/"No" of a book read or a film seen.
  if ((d.nazev == u"readit" && typ == 3) || (d.nazev == u"seenit" && typ == 2)) {
    // Only the exact text "Yes" becomes "true"; anything else, an empty element included, gives
    // "false".
    h[typ == 3 ? QStringLiteral("read") : QStringLiteral("seen")].texty
        << (d.text == u"Yes" ? QStringLiteral("true") : QStringLiteral("false"));
    return;
  }
  const std::map<QString, QString>& mapa = prejmenovani(typ);
  const auto it = mapa.find(d.nazev);
  // An element the table does not know goes on under its own name instead of being dropped here.
  const QString cil = it != mapa.end() ? it->second : d.nazev;
  // A list holds one element per value; a field, its own value.
  const bool seznam =
      !d.deti.empty() && !d.dite(u"displayname") && !d.dite(u"date") && !d.dite(u"year");
  QStringList hodnoty;
  if (seznam && d.nazev != u"myrating")
    for (const Uzel& x : d.deti)
      hodnoty << osoba(x);
  else
    hodnoty << d.hodnota();
  // Done before the conversions below, which therefore never see an empty value.
  hodnoty.removeIf(prazdne);
  for (QString& v : hodnoty) {
    if (cil == u"year" || cil == u"pub_year") v = rok(v);
    if (cil == u"pur_date") v = isoDatum(v);
    // Removes a leading track number and the blanks after it: "1 English" becomes "English", while
    // "5.1 Surround" stays, because a dot and not a blank follows its first digit.
    if (cil == u"audio-track") v.remove(QRegularExpression(QStringLiteral("^\\d+\\s+")));
  }
  // A record has one rating, so the first one found is kept and later ones are ignored.
  if (!hodnoty.isEmpty() && !h[cil].texty.isEmpty() && cil == u"rating") return;
  h[cil].texty << hodnoty;
  // The line above creates the field even when there is nothing to add, so an entry with neither
  // texts nor rows is removed again.
  if (h[cil].texty.isEmpty() && h[cil].radky.empty()) h.erase(cil);
}

bool ctiPolozku(Cteni& c) {
  // Taken while the stream is still on the item's start tag; after ctiUzel it would give the line
  // where the item ends.
  const qint64 radek = c.xml.lineNumber();
  Uzel u;
  if (!ctiUzel(c, u, 0)) return false;
  // Tested before the record is added, so exactly kKapacita records fit and the next item ends the
  // import.
  if (c.imp.Pocet() == static_cast<size_t>(TNMediaList::kKapacita)) {
    c.chyba = ZpravaOKapacite();
    return false;
  }
  Hodnoty h;
  for (const Uzel& d : u.deti)
    prevedDite(c.typ, d, h);
  PripravenyZaznam z;
  // A false result is reported as a cancelled import, not as an error in the file.
  if (!PrevedPolozku(c.typ, h, c.slovnik, z)) {
    c.chyba = kImportZrusen;
    return false;
  }
  c.imp.Pridej(z);
  QString obal;
  if (const Uzel* o = u.dite(u"coverfront"); o && !o->text.startsWith(u"Generic Images"))
    obal = QString(o->text).replace(u'\\', u'/');
  // Every item adds an entry, with an empty path when it has no cover or only a placeholder.
  c.obaly.emplace_back(radek, obal);
  return true;
}

// An XML error before the root returns without a message of its own; a wrong root sets one.
bool ctiExport(Cteni& c) {
  if (!c.xml.readNextStartElement()) return false;
  const QStringView koren = c.xml.name();
  c.typ = koren == u"bookinfo" ? 3 : koren == u"movieinfo" ? 2 : koren == u"musicinfo" ? 1 : 0;
  if (c.typ == 0) {
    c.chyba =
        "Soubor není export programu Collectorz: chybí prvek <bookinfo>, <movieinfo> "
        "nebo <musicinfo>.";
    return false;
  }
  // The element names follow from the root: "bookinfo" gives "book" for an item and "booklist" for
  // the list. The copy is needed because `koren` only views the reader's text, which changes as
  // reading goes on.
  const QString polozka = koren.chopped(4).toString();  // book, movie, music
  const QString seznam = polozka + QStringLiteral("list");
  // Set before the first item is read, since each conversion is given `slovnik`.
  c.slovnik.nejvyseHodnoceni = 10;
  return CtiPrvky(c.xml, seznam,
                  [&] { return CtiPrvky(c.xml, polozka, [&] { return ctiPolozku(c); }); });
}

}  // namespace

bool PripravCollectorz(std::string_view data, PripravenyImport& out, std::string& chyba,
                       const QString& soubor, const PrubehImportu& prubeh) {
  Cteni c(data, out, prubeh);
  // The reading runs as an argument, so it has finished before Dokonci starts, which gets its
  // success as the first value.
  return c.Dokonci(ctiExport(c), out, chyba, "export programu Collectorz",
                   "exportu programu Collectorz", soubor);
}

}  // namespace vymena
