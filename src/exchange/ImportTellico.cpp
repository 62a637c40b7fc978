#include "exchange/ImportTellico.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "exchange/PoleZaznamu.h"
#include "exchange/PrevodHodnot.h"
#include "exchange/ZipArchiv.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

constexpr size_t kMaxXml = 256u << 20;
constexpr size_t kMaxObrazek = 16u << 20;
// All the pictures held at once: each record holds its own copy, and a file may name one
// large picture for any number of entries.
constexpr size_t kMaxObrazkuCelkem = 256u << 20;
// The newest syntax version Tellico writes (Tellico 3 and 4: 12; Tellico 2: 11).
constexpr int kNejnovejsiSyntaxe = 12;

// Tellico's field types that matter here.
constexpr int kTabulka = 8;
constexpr int kDatum = 12;
constexpr int kHodnoceni = 14;

// A field of the collection's definitions.
struct Pole {
  QString titulek;  // what Tellico shows, for the list of fields left out
  int typ = 0;
  int nejvyse = 5;  // a rating's maximum
};

// One value of an entry's field: a text, or a row of a table.
struct Hodnota {
  QStringList texty;
  std::vector<QStringList> radky;
};
using Hodnoty = std::map<QString, Hodnota>;

struct Zaznam {
  qint64 radek = 0;
  QString id;
  QString obal;
};

struct Cteni {
  QXmlStreamReader xml;
  std::string chyba;
  std::map<QString, Pole> pole;
  std::map<QString, std::string> obrazky;  // pictures given inline, by id
  std::vector<Zaznam> zaznamy;             // beside PripravenyImport::zaznamy
  std::map<QString, size_t> podleId;
  std::vector<QString> vynechana;  // fields with values left out, in order of first use
  std::set<QString> vynechanaMnozina;
  std::set<QString> pujcky;  // loan ids already taken (Tellico may write one twice)
  PripravenyImport imp;
  int typ = 0;
};

// Tellico's collection types: 2 books, 3 videos, 4 music; 0 for the other kinds.
int typSbirky(int typ) {
  return typ == 2 ? 3 : typ == 3 ? 2 : typ == 4 ? 1 : 0;
}

std::string nazevDruhu(int typ) {
  static const char* const kDruhy[] = {
      "vlastní sbírka", "",        "",           "",       "bibliografie BibTeX",
      "komiksy",        "vína",    "mince",      "známky", "sběratelské karty",
      "videohry",       "soubory", "deskové hry"};
  if (typ >= 1 && typ <= 13 && *kDruhy[typ - 1]) return kDruhy[typ - 1];
  return "neznámého druhu " + std::to_string(typ);
}

bool chybaPrvku(Cteni& c, const std::string& text) {
  c.chyba = "Řádek " + std::to_string(c.xml.lineNumber()) + ", prvek <" +
            c.xml.name().toString().toStdString() + ">: " + text;
  return false;
}

int cislo(QStringView s, int vychozi) {
  bool ok = false;
  const int n = s.trimmed().toInt(&ok);
  return ok ? n : vychozi;
}

bool ctiDefinice(Cteni& c) {
  while (c.xml.readNextStartElement()) {
    if (c.xml.name() != u"field") {
      c.xml.skipCurrentElement();
      continue;
    }
    const QXmlStreamAttributes a = c.xml.attributes();
    Pole p{a.value(QLatin1String("title")).toString(), cislo(a.value(QLatin1String("type")), 0), 5};
    const QString nazev = a.value(QLatin1String("name")).toString();
    while (c.xml.readNextStartElement()) {
      const bool maximum = c.xml.attributes().value(QLatin1String("name")) == u"maximum";
      const QString text = c.xml.readElementText(QXmlStreamReader::IncludeChildElements);
      if (maximum) p.nejvyse = std::max(1, cislo(text, 5));
    }
    if (p.titulek.isEmpty()) p.titulek = nazev;
    c.pole[nazev] = p;
  }
  return !c.xml.hasError();
}

int typPole(const Cteni& c, const QString& nazev) {
  const auto it = c.pole.find(nazev);
  return it == c.pole.end() ? 0 : it->second.typ;
}

// The element's value: its text, the columns of a table row, the parts of a date, or,
// for the plural wrapper of a field of several values, each child's value in turn.
bool ctiHodnotu(Cteni& c, Hodnoty& h, int hloubka) {
  const QString nazev = c.xml.name().toString();
  QString text;
  QStringList sloupce;
  bool radek = false;
  int datum[3] = {0, 0, 0};  // year, month, day
  bool maDen = false;
  QStringList roky;  // "year" children: a date's year, or the values of "years"
  while (!c.xml.atEnd()) {
    c.xml.readNext();
    if (c.xml.isCharacters()) text += c.xml.text();
    if (c.xml.isEndElement()) break;
    if (!c.xml.isStartElement()) continue;
    const QStringView dite = c.xml.name();
    if (dite == u"column") {
      radek = true;
      sloupce << c.xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    } else if (dite == u"month" || dite == u"day") {
      maDen = true;
      datum[dite == u"month" ? 1 : 2] = cislo(c.xml.readElementText(), 0);
    } else if (dite == u"year") {
      roky << c.xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    } else if (hloubka == 1) {
      if (!ctiHodnotu(c, h, hloubka + 1)) return false;
    } else {
      c.xml.skipCurrentElement();
    }
  }
  if (c.xml.hasError()) return false;
  if (!roky.isEmpty() && (maDen || typPole(c, nazev) == kDatum)) {
    datum[0] = cislo(roky.front(), 0);
    if (datum[0] > 0)
      h[nazev].texty << QString::fromStdString(
          DatumText(datum[0], std::max(1, datum[1]), std::max(1, datum[2])));
  } else if (!roky.isEmpty()) {
    h[QStringLiteral("year")].texty << roky;
  } else if (radek) {
    h[nazev].radky.push_back(sloupce);
  } else if (!text.trimmed().isEmpty()) {
    h[nazev].texty << text.trimmed();
  }
  return true;
}

// Reads an entry's values and notes which of them had no place in the record.
class Prevod {
 public:
  Prevod(Cteni& c, const Hodnoty& h, PripravenyZaznam& z) : c_(c), h_(h), z_(z.zaznam), p_(z) {}

  // Takes every value that has a place; notes go to the record's own note.
  void proved(int typ);
  void vynechane() {
    for (const auto& [nazev, hodnota] : h_) {
      if (pouzite_.count(nazev) || kVnitrni.count(nazev)) continue;
      if (c_.vynechanaMnozina.insert(nazev).second) {
        const auto it = c_.pole.find(nazev);
        c_.vynechana.push_back(it != c_.pole.end() ? it->second.titulek : nazev);
      }
    }
  }
  std::vector<std::string> upozorneni;

 private:
  inline static const std::set<QString> kVnitrni = {QStringLiteral("id"), QStringLiteral("cover"),
                                                    QStringLiteral("loaned"),
                                                    QStringLiteral("mdate")};

  const Hodnota* vezmi(const char16_t* nazev) {
    const QString n = QString::fromUtf16(nazev);
    const auto it = h_.find(n);
    if (it == h_.end()) return nullptr;
    pouzite_.insert(n);
    return &it->second;
  }
  QStringList texty(const char16_t* nazev) {
    const Hodnota* h = vezmi(nazev);
    if (!h) return {};
    QStringList out;
    for (const QString& t : h->texty) {
      if (!out.contains(t)) out << t;
    }
    return out;
  }
  QString text(const char16_t* nazev, const char16_t* spojka = u", ") {
    return texty(nazev).join(QString::fromUtf16(spojka));
  }
  static TNString tn(const QString& s) { return TNString(cp1250::fromQString(s)); }
  static std::vector<std::string> utf8(const QStringList& l) {
    std::vector<std::string> out;
    for (const QString& s : l)
      out.push_back(cp1250::toUtf8(cp1250::fromQString(s)));
    return out;
  }
  void nastav(TNString& pole, const QString& hodnota) {
    if (!hodnota.isEmpty()) pole = tn(hodnota);
  }
  // A value kept in the record's note, where no field takes it as written.
  void doPoznamky(const char* popisek, const QString& hodnota) {
    if (hodnota.isEmpty()) return;
    poznamka_ << QString::fromUtf8(popisek) + QStringLiteral(": ") + hodnota;
  }

  void spolecne(int typ);
  void kniha();
  void audio();
  void video();

  Cteni& c_;
  const Hodnoty& h_;
  TNMediaItem& z_;
  PripravenyZaznam& p_;
  std::set<QString> pouzite_;
  QStringList poznamka_;
};

void Prevod::proved(int typ) {
  z_.Vymaz();
  z_.Zmeneno = z_.Vytvoreno;
  z_.Typ = typ;
  z_.VytvorCast(typ);
  spolecne(typ);
  if (z_.KnihaInfo) kniha();
  if (z_.AudioInfo) audio();
  if (z_.VideoInfo) video();
  if (!poznamka_.isEmpty()) {
    QString poznamka = cp1250::toQString(z_.Poznamka.view());
    if (!poznamka.isEmpty()) poznamka += QStringLiteral("\r\n\r\n");
    z_.Poznamka = tn(poznamka + poznamka_.join(QStringLiteral("\r\n")));
  }
}

void Prevod::spolecne(int typ) {
  nastav(z_.Nazev, text(u"title"));
  nastav(z_.PuvodniNazev, text(u"origtitle"));
  // Several people as Tellico shows them: "Collins, Suzanne; King, Stephen".
  const char16_t* lide = typ == 3 ? u"author" : typ == 2 ? u"director" : u"artist";
  nastav(z_.Interpret, text(lide, u"; "));
  const QString rok = text(typ == 3 ? u"pub_year" : u"year");
  if (!rok.isEmpty()) {
    int32_t r = 0;
    if (PrvniCislo(rok, r) && r >= 1 && r <= 9999) {
      z_.DatumVydani.Rok = static_cast<uint16_t>(r);
      z_.DatumVydani.Mesic = 1;
      z_.DatumVydani.Den = 1;
    } else {
      doPoznamky("Rok", rok);
    }
  }
  nastav(z_.Jazyk, text(u"language"));
  QString zeme = text(u"nationality");
  if (zeme.isEmpty()) zeme = text(u"country");
  nastav(z_.ZemePuvodu, zeme);
  nastav(z_.Poznamka, TextZHtml(text(u"comments", u"\n")));
  QString popis = TextZHtml(text(u"plot", u"\n"));
  if (popis.isEmpty()) popis = TextZHtml(text(u"description", u"\n"));
  nastav(z_.Popis, popis);
  nastav(z_.Umisteni, text(u"location"));
  p_.kategorie = utf8(texty(u"genre"));
  p_.klicovaSlova = utf8(texty(u"keyword"));
  if (const QString d = text(u"pur_date"); !d.isEmpty() && !CtiDatum(d, z_.DatumPorizeni))
    doPoznamky("Datum pořízení", d);
  if (const QString cena = text(u"pur_price");
      !cena.isEmpty() && !CenaVKorunach(cena, z_.PorizovaciCena))
    doPoznamky("Pořizovací cena", cena);
  if (const QString h = text(u"rating"); !h.isEmpty()) {
    const auto it = c_.pole.find(QStringLiteral("rating"));
    const int nejvyse =
        it != c_.pole.end() && it->second.typ == kHodnoceni ? it->second.nejvyse : 5;
    z_.Hodnoceni = std::clamp(cislo(h, 0) * 100 / nejvyse, 0, 100);
  }
  if (const QString d = text(u"cdate"); !d.isEmpty()) CtiDatum(d, z_.Vytvoreno);
  QString ean = text(u"upc");
  if (ean.isEmpty()) ean = text(u"barcode");
  nastav(z_.EAN, ean);
}

void Prevod::kniha() {
  TNMediaKniha& k = *z_.KnihaInfo;
  nastav(k.ISBN, text(u"isbn"));
  nastav(k.Nakladatelstvi, text(u"publisher"));
  nastav(k.JmenoPrekladatele, text(u"translator", u"; "));
  nastav(k.JmenoIlustratora, text(u"illustrator", u"; "));
  if (const QString s = text(u"pages"); !s.isEmpty() && !PrvniCislo(s, k.PocetStran))
    doPoznamky("Počet stran", s);
  if (const QString v = text(u"edition"); !v.isEmpty()) {
    int32_t n = 0;
    if (PrvniCislo(v, n) && n > 0)
      k.CisloVydani = n;
    else
      doPoznamky("Vydání", v);
  }
  // Tellico's bindings: Hardback, Paperback, Trade Paperback, E-Book, Magazine, Journal.
  if (const QString v = text(u"binding"); !v.isEmpty()) {
    if (v.compare(u"Hardback", Qt::CaseInsensitive) == 0 ||
        v.compare(u"Hardcover", Qt::CaseInsensitive) == 0) {
      k.Desky = 1;
    } else if (v.contains(u"Paperback", Qt::CaseInsensitive)) {
      k.Desky = 2;
      k.Vazba = 3;
    } else {
      doPoznamky("Vazba", v);
    }
  }
}

void Prevod::audio() {
  TNMediaAudio& a = *z_.AudioInfo;
  nastav(a.Vydavatel, text(u"label"));
  const int typMedia = KodMedia(text(u"medium"));
  // Each table of tracks is a disc: "track", "track2", ... in the order of the file.
  static const QRegularExpression kStopy(QStringLiteral("^track\\d*$"));
  for (const auto& [nazev, hodnota] : h_) {
    if (!kStopy.match(nazev).hasMatch() || hodnota.radky.empty()) continue;
    pouzite_.insert(nazev);
    const int m = a.Media.Pridej();
    if (m < 0) return;
    TNMediaAudioMedium& medium = a.Media[m];
    medium.Typ = typMedia;
    medium.Oznaceni = tn(QStringLiteral("Disk %1").arg(m + 1));
    for (const QStringList& r : hodnota.radky) {
      const int s = medium.Stopy.Pridej();
      if (s < 0) return;
      TNMediaAudioStopa& stopa = medium.Stopy[s];
      stopa.Cislo = s + 1;
      stopa.Nazev = tn(r.value(0));
      stopa.Interpret = tn(r.value(1));
      CtiDelku(r.value(2), stopa.DelkaMinuty, stopa.DelkaSekundy);
    }
  }
  if (a.Media.Pocet() == 0 && typMedia != 0) {
    const int m = a.Media.Pridej();
    if (m >= 0) a.Media[m].Typ = typMedia;
  }
}

void Prevod::video() {
  TNMediaVideo& v = *z_.VideoInfo;
  if (const Hodnota* obsazeni = vezmi(u"cast")) {
    for (const QStringList& r : obsazeni->radky) {
      const int i = v.Postavy.Pridej();
      if (i < 0) break;
      v.Postavy[i].Herec = tn(r.value(0));
      v.Postavy[i].Postava = tn(r.value(1));
    }
    for (const QString& herec : obsazeni->texty) {
      const int i = v.Postavy.Pridej();
      if (i >= 0) v.Postavy[i].Herec = tn(herec);
    }
  }
  if (const QString d = text(u"running-time"); !d.isEmpty() && !PrvniCislo(d, v.Delka))
    doPoznamky("Délka", d);
  nastav(v.Producent, text(u"producer", u"; "));
  nastav(v.Scenar, text(u"writer", u"; "));
  nastav(v.Hudba, text(u"composer", u"; "));
  nastav(v.Distributor, text(u"studio"));
  nastav(v.WwwStrankyIMDB, text(u"imdb"));
  p_.regiony = utf8(texty(u"region"));
  p_.zvuky = utf8(texty(u"audio-track"));
  p_.titulky = utf8(texty(u"subtitle"));
  const QString norma = text(u"format");
  v.NormaObrazu = norma.isEmpty()                                     ? 0
                  : norma.compare(u"PAL", Qt::CaseInsensitive) == 0   ? 1
                  : norma.compare(u"SECAM", Qt::CaseInsensitive) == 0 ? 2
                                                                      : 3;
  if (const QString b = text(u"color"); !b.isEmpty()) v.Barevny = !b.contains(u"Black");
  if (const QString m = text(u"medium"); !m.isEmpty()) {
    const int i = v.Media.Pridej(tn(m));
    if (i >= 0) v.Media[i].Typ = KodMedia(m);
  }
}

bool ctiPolozku(Cteni& c) {
  const qint64 radek = c.xml.lineNumber();
  const QString id = c.xml.attributes().value(QLatin1String("id")).toString();
  Hodnoty h;
  while (c.xml.readNextStartElement()) {
    if (!ctiHodnotu(c, h, 1)) return false;
  }
  if (c.xml.hasError()) return false;
  if (c.imp.zaznamy.size() == static_cast<size_t>(TNMediaList::kKapacita)) {
    c.chyba = ZpravaOKapacite();
    return false;
  }
  PripravenyZaznam z;
  Prevod prevod(c, h, z);
  prevod.proved(c.typ);
  prevod.vynechane();
  const auto obal = h.find(QStringLiteral("cover"));
  c.zaznamy.push_back({radek, id, obal != h.end() ? obal->second.texty.value(0) : QString()});
  if (!id.isEmpty()) c.podleId.try_emplace(id, c.imp.zaznamy.size());
  c.imp.zaznamy.push_back(std::move(z));
  return true;
}

bool ctiObrazky(Cteni& c) {
  while (c.xml.readNextStartElement()) {
    if (c.xml.name() != u"image") {
      c.xml.skipCurrentElement();
      continue;
    }
    const QString id = c.xml.attributes().value(QLatin1String("id")).toString();
    QString text = c.xml.readElementText();
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    if (text.isEmpty()) continue;  // the picture lies in the archive or beside the file
    const auto data =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!data) return chybaPrvku(c, "obrázek " + id.toStdString() + " není v kódování base64.");
    c.obrazky[id] = data.decoded.toStdString();
  }
  return !c.xml.hasError();
}

bool ctiSbirku(Cteni& c) {
  const int tellico = cislo(c.xml.attributes().value(QLatin1String("type")), 0);
  c.typ = typSbirky(tellico);
  if (c.typ == 0) {
    c.chyba = "Sbírku Tellico druhu „" + nazevDruhu(tellico) +
              "“ nelze převzít: Vitrolan má záznamy jen pro hudbu, filmy a knihy.";
    return false;
  }
  while (c.xml.readNextStartElement()) {
    const QStringView n = c.xml.name();
    const bool ok = n == u"fields"   ? ctiDefinice(c)
                    : n == u"entry"  ? ctiPolozku(c)
                    : n == u"images" ? ctiObrazky(c)
                                     : (c.xml.skipCurrentElement(), true);
    if (!ok) return false;
  }
  return !c.xml.hasError();
}

std::optional<TNDatumCas> datumPujcky(QStringView text) {
  TNDatumCas d;
  if (!CtiDatum(text, d)) return std::nullopt;
  return d;
}

bool ctiPujcky(Cteni& c) {
  while (c.xml.readNextStartElement()) {
    if (c.xml.name() != u"borrower") {
      c.xml.skipCurrentElement();
      continue;
    }
    const QString jmeno = c.xml.attributes().value(QLatin1String("name")).toString().trimmed();
    while (c.xml.readNextStartElement()) {
      const QXmlStreamAttributes a = c.xml.attributes();
      const bool pujcka = c.xml.name() == u"loan";
      const QString poznamka = c.xml.readElementText(QXmlStreamReader::IncludeChildElements);
      const auto zaznam = c.podleId.find(a.value(QLatin1String("entryRef")).toString());
      if (!pujcka || zaznam == c.podleId.end() || jmeno.isEmpty()) continue;
      const QString uid = a.value(QLatin1String("uid")).toString();
      if (!uid.isEmpty() && !c.pujcky.insert(uid).second) continue;  // written twice
      PripravenaPujcka p;
      p.zaznam = zaznam->second;
      p.jmeno = jmeno.toStdString();
      p.pujceno = datumPujcky(a.value(QLatin1String("loanDate")));
      p.vratit = datumPujcky(a.value(QLatin1String("dueDate")));
      p.poznamka = TextZHtml(poznamka.trimmed()).toStdString();
      c.imp.pujcky.push_back(std::move(p));
    }
  }
  return !c.xml.hasError();
}

bool ctiXml(Cteni& c) {
  if (!c.xml.readNextStartElement() || c.xml.name() != u"tellico") {
    if (!c.xml.hasError()) {
      c.chyba = "Soubor není sbírka Tellico: chybí prvek <tellico>.";
      return false;
    }
  } else if (const int verze = cislo(c.xml.attributes().value(QLatin1String("syntaxVersion")), 0);
             verze > kNejnovejsiSyntaxe) {
    c.chyba = "Soubor zapsala novější verze programu Tellico (verze formátu " +
              std::to_string(verze) + "), Vitrolan přečte verze nejvýše " +
              std::to_string(kNejnovejsiSyntaxe) + ".";
    return false;
  } else {
    while (c.xml.readNextStartElement()) {
      const QStringView n = c.xml.name();
      const bool ok = n == u"collection"  ? ctiSbirku(c)
                      : n == u"images"    ? ctiObrazky(c)
                      : n == u"borrowers" ? ctiPujcky(c)
                                          : (c.xml.skipCurrentElement(), true);
      if (!ok) break;
    }
  }
  if (c.xml.hasError() && c.chyba.empty()) {
    if (c.xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
      c.chyba = "Soubor je neúplný: končí na řádku " + std::to_string(c.xml.lineNumber()) +
                " uprostřed sbírky Tellico.";
    } else {
      c.chyba = "Chyba XML na řádku " + std::to_string(c.xml.lineNumber()) + ", sloupci " +
                std::to_string(c.xml.columnNumber()) + ": " + c.xml.errorString().toStdString();
    }
  }
  return c.chyba.empty();
}

// Control characters that XML forbids but Tellico writes and reads back (a form feed
// pasted into a comment) become spaces; the bytes are copied only when there are any.
std::string_view bezRidicichZnaku(std::string_view data, std::string& kopie) {
  const auto ridici = [](unsigned char b) {
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0;
  };
  if (std::none_of(data.begin(), data.end(), ridici)) return data;
  kopie.assign(data);
  for (char& b : kopie) {
    if (ridici(static_cast<unsigned char>(b))) b = ' ';
  }
  return kopie;
}

// The records' covers: pictures given inline by id, those of the archive or beside the
// file read once each when first named. A picture that is there but cannot be read, or
// that would pass the budget of all of them, leaves its record bare with a reason; a name
// found nowhere leaves it bare with a note as well.
class Obaly {
 public:
  Obaly(const std::map<QString, std::string>& vlozene, const ZipArchiv* zip, const QString& soubor)
      : vlozene_(vlozene), zip_(zip), soubor_(soubor) {}

  // False with the reason when the named picture cannot be taken.
  bool prirad(const QString& nazev, std::string& obrazek, std::string& chyba) {
    const std::string* data = nullptr;
    if (const auto it = vlozene_.find(nazev); it != vlozene_.end()) {
      data = &it->second;
    } else {
      const Precteny& p = precti(nazev);
      chyba = p.chyba;
      data = &p.data;
    }
    if (chyba.empty() && data->size() > zbyva()) chyba = kNevejde;
    if (!chyba.empty()) return false;
    obrazek = *data;
    celkem_ += data->size();
    return true;
  }

 private:
  static constexpr const char* kNevejde =
      "obal se už nevejde, obaly jednoho importu mohou mít nejvýše 256 MB.";
  struct Precteny {
    std::string data;
    std::string chyba;
  };

  size_t zbyva() const { return kMaxObrazkuCelkem - celkem_; }

  // Where Tellico keeps a picture outside the file: a folder "<name>_files" beside it
  // (its option to keep pictures with the data file), or a path or file address as
  // written, relative to the file's folder.
  QStringList mista(const QString& nazev) const {
    if (soubor_.isEmpty()) return {};
    const QFileInfo f(soubor_);
    const QDir slozka = f.absoluteDir();
    QStringList out;
    if (!nazev.contains(u'/'))
      out << slozka.filePath(f.completeBaseName() + QStringLiteral("_files/") + nazev);
    const QUrl url(nazev);
    out << (url.isLocalFile() ? url.toLocalFile() : slozka.filePath(nazev));
    return out;
  }

  bool zDisku(const QString& nazev, Precteny& p) const {
    for (const QString& cesta : mista(nazev)) {
      const QFileInfo f(cesta);
      if (!f.isFile()) continue;
      if (f.size() > static_cast<qint64>(kMaxObrazek)) {
        p.chyba = "obal " + cesta.toStdString() + " je větší než 16 MB.";
      } else if (!fileio::readWholeFile(cesta, p.data)) {
        p.chyba = "obal " + cesta.toStdString() + " nelze přečíst.";
      }
      return true;
    }
    return false;
  }

  const Precteny& precti(const QString& nazev) {
    auto [it, novy] = precteny_.try_emplace(nazev);
    Precteny& p = it->second;
    if (!novy) return p;
    const std::string clen = "images/" + nazev.toStdString();
    if (zip_ && !nazev.contains(u'/') && zip_->obsahuje(clen)) {
      std::string proc;
      if (!zip_->cti(clen, p.data, kMaxObrazek, proc)) p.chyba = "obal nelze přečíst. " + proc;
    } else if (!zDisku(nazev, p)) {
      p.chyba = "obal " + nazev.toStdString() + " soubor neobsahuje a vedle souboru není.";
    }
    if (p.chyba.empty() && p.data.size() > zbyva()) p.chyba = kNevejde;
    if (p.chyba.empty())
      celkem_ += p.data.size();
    else
      p.data.clear();
    return p;
  }

  const std::map<QString, std::string>& vlozene_;
  const ZipArchiv* zip_;
  QString soubor_;
  std::map<QString, Precteny> precteny_;
  size_t celkem_ = 0;
};

}  // namespace

bool JeTellico(std::string_view data) {
  if (JeZip(data)) return true;
  QXmlStreamReader xml(
      QByteArray::fromRawData(data.data(), static_cast<qsizetype>(std::min(data.size(), kMaxXml))));
  return xml.readNextStartElement() && xml.name() == u"tellico";
}

bool PripravTellico(std::string_view data, PripravenyImport& out, std::string& chyba,
                    const QString& soubor) {
  out = {};
  std::string xmlData, kopie;
  std::unique_ptr<ZipArchiv> zip;
  if (JeZip(data)) {
    zip = std::make_unique<ZipArchiv>(data);
    if (!zip->otevreny()) {
      chyba = "Archiv .tc je poškozený nebo neúplný.";
      return false;
    }
    if (!zip->cti("tellico.xml", xmlData, kMaxXml, chyba)) return false;
    data = xmlData;
  }
  data = bezRidicichZnaku(data, kopie);
  Cteni c;
  c.xml.addData(QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())));
  if (!ctiXml(c)) {
    chyba = c.chyba;
    return false;
  }
  Obaly obaly(c.obrazky, zip.get(), soubor);
  for (size_t i = 0; i < c.zaznamy.size(); ++i) {
    const Zaznam& z = c.zaznamy[i];
    PripravenyZaznam& p = c.imp.zaznamy[i];
    std::string proc;
    if (!z.obal.isEmpty() && !obaly.prirad(z.obal, p.obrazek, proc)) {
      c.imp.upozorneni.push_back("Řádek " + std::to_string(z.radek) + ", záznam „" +
                                 p.zaznam.Nazev.utf8() + "“: " + proc);
    }
  }
  for (const QString& v : c.vynechana)
    c.imp.vynechanaPole.push_back(v.toStdString());
  out = std::move(c.imp);
  return true;
}

}  // namespace vymena
