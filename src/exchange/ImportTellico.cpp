#include "exchange/ImportTellico.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "exchange/CteniXml.h"
#include "exchange/ObrazkyZDisku.h"
#include "exchange/PoleZaznamu.h"
#include "exchange/PrevodHodnot.h"
#include "exchange/PrevodPolozky.h"
#include "exchange/ZipArchiv.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

constexpr size_t kMaxXml = 256u << 20;
// The newest syntax version Tellico writes (Tellico 3 and 4: 12; Tellico 2: 11).
constexpr int kNejnovejsiSyntaxe = 12;

// Tellico's field types that matter here.
constexpr int kDatum = 12;

struct Zaznam {
  qint64 radek = 0;
  QString obal;
};

struct Cteni {
  QXmlStreamReader xml;
  std::string chyba;
  SlovnikPoli slovnik;
  std::map<QString, std::string> obrazky;  // pictures given inline, by id
  std::vector<Zaznam> zaznamy;             // beside the prepared records
  // Each entry's id (short: no allocation of its own) and index, sorted by id when the
  // loans need them; an id written twice is the first entry's. A map would allocate a
  // node per entry between the records' own allocations, leaving the heap in holes.
  std::vector<std::pair<std::string, size_t>> podleId;
  bool serazeno = false;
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
    PoleZdroje p{a.value(QLatin1String("title")).toString(),
                 cislo(a.value(QLatin1String("type")), 0), 5};
    const QString nazev = a.value(QLatin1String("name")).toString();
    while (c.xml.readNextStartElement()) {
      const bool maximum = c.xml.attributes().value(QLatin1String("name")) == u"maximum";
      const QString text = c.xml.readElementText(QXmlStreamReader::IncludeChildElements);
      if (maximum) p.nejvyse = std::max(1, cislo(text, 5));
    }
    if (p.titulek.isEmpty()) p.titulek = nazev;
    c.slovnik.pole[nazev] = p;
  }
  return !c.xml.hasError();
}

int typPole(const Cteni& c, const QString& nazev) {
  const auto it = c.slovnik.pole.find(nazev);
  return it == c.slovnik.pole.end() ? 0 : it->second.typ;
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

bool ctiPolozku(Cteni& c) {
  const qint64 radek = c.xml.lineNumber();
  const QString id = c.xml.attributes().value(QLatin1String("id")).toString();
  Hodnoty h;
  while (c.xml.readNextStartElement()) {
    if (!ctiHodnotu(c, h, 1)) return false;
  }
  if (c.xml.hasError()) return false;
  if (c.imp.Pocet() == static_cast<size_t>(TNMediaList::kKapacita)) {
    c.chyba = ZpravaOKapacite();
    return false;
  }
  static const std::set<QString> kVnitrni = {QStringLiteral("id"), QStringLiteral("cover"),
                                             QStringLiteral("loaned"), QStringLiteral("mdate")};
  PripravenyZaznam z;
  if (!PrevedPolozku(c.typ, h, c.slovnik, z, kVnitrni)) {
    c.chyba = kImportZrusen;
    return false;
  }
  const auto obal = h.find(QStringLiteral("cover"));
  c.zaznamy.push_back({radek, obal != h.end() ? obal->second.texty.value(0) : QString()});
  if (!id.isEmpty()) c.podleId.emplace_back(id.toStdString(), c.imp.Pocet());
  c.imp.Pridej(z);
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

// The index of the entry of that id, if there is one.
std::optional<size_t> zaznamPodleId(Cteni& c, QStringView id) {
  auto& v = c.podleId;
  if (!c.serazeno) {
    std::stable_sort(v.begin(), v.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    c.serazeno = true;
  }
  const std::string hledane = id.toString().toStdString();
  const auto it = std::lower_bound(v.begin(), v.end(), hledane,
                                   [](const auto& a, const std::string& b) { return a.first < b; });
  if (it == v.end() || it->first != hledane) return std::nullopt;
  return it->second;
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
      const std::optional<size_t> zaznam = zaznamPodleId(c, a.value(QLatin1String("entryRef")));
      if (!pujcka || !zaznam || jmeno.isEmpty()) continue;
      const QString uid = a.value(QLatin1String("uid")).toString();
      if (!uid.isEmpty() && !c.pujcky.insert(uid).second) continue;  // written twice
      PripravenaPujcka p;
      p.zaznam = *zaznam;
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
  // Bookcase, Tellico's name before version 1, wrote the same structure under its own name.
  if (!c.xml.readNextStartElement() ||
      (c.xml.name() != u"tellico" && c.xml.name() != u"bookcase")) {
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
  if (c.xml.hasError() && c.chyba.empty())
    c.chyba = ChybaXml(c.xml, "sbírka Tellico", "sbírky Tellico");
  return c.chyba.empty();
}

// The records' covers: pictures given inline by id, those of the archive read once each
// when first named, else those beside the file (Tellico's option to keep pictures in a
// folder "<name>_files" beside the data file, or a path as written). A picture that
// cannot be found or read, or that would pass the budget of all of them, leaves its
// record bare with a reason.
class Obaly {
 public:
  Obaly(const std::map<QString, std::string>& vlozene, const ZipArchiv* zip, const QString& soubor)
      : vlozene_(vlozene),
        zip_(zip),
        disk_(soubor),
        slozka_(QFileInfo(soubor).completeBaseName() + QStringLiteral("_files")) {}

  bool prirad(const QString& nazev, std::string& obrazek, std::string& chyba) {
    if (const auto it = vlozene_.find(nazev); it != vlozene_.end())
      return disk_.PriradData(it->second, obrazek, chyba);
    const std::string clen = "images/" + nazev.toStdString();
    if (!zip_ || nazev.contains(u'/') || !zip_->obsahuje(clen))
      return disk_.Prirad(nazev, {slozka_}, obrazek, chyba);
    auto [it, novy] = zArchivu_.try_emplace(nazev);
    if (novy) {
      // The bytes kept for later entries count towards the budget too.
      std::string data, proc;
      if (!zip_->cti(clen, data, ObrazkyZDisku::kMaxObrazek, proc))
        it->second.second = "obal nelze přečíst. " + proc;
      else
        disk_.PriradData(data, it->second.first, it->second.second);
    }
    if (!it->second.second.empty()) {
      chyba = it->second.second;
      return false;
    }
    return disk_.PriradData(it->second.first, obrazek, chyba);
  }

 private:
  const std::map<QString, std::string>& vlozene_;
  const ZipArchiv* zip_;
  ObrazkyZDisku disk_;
  QString slozka_;
  std::map<QString, std::pair<std::string, std::string>> zArchivu_;  // bytes, or why not
};

}  // namespace

bool JeTellico(std::string_view data) {
  if (JeZip(data)) return true;
  QXmlStreamReader xml;
  const ZdrojXml zdroj(xml, data.substr(0, std::min(data.size(), kMaxXml)));
  return xml.readNextStartElement() && (xml.name() == u"tellico" || xml.name() == u"bookcase");
}

bool PripravTellico(std::string_view data, PripravenyImport& out, std::string& chyba,
                    const QString& soubor, const PrubehImportu& prubeh) {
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
  data = BezRidicichZnaku(data, kopie);
  Cteni c;
  c.slovnik.prubeh = prubeh;
  c.slovnik.xml = &c.xml;
  c.slovnik.celkem = static_cast<qint64>(data.size());
  const ZdrojXml zdroj(c.xml, data);

  if (!ctiXml(c)) {
    chyba = c.chyba;
    return false;
  }
  Obaly obaly(c.obrazky, zip.get(), soubor);
  for (size_t i = 0; i < c.zaznamy.size(); ++i) {
    const Zaznam& z = c.zaznamy[i];
    if (z.obal.isEmpty()) continue;
    std::string obrazek, proc;
    if (obaly.prirad(z.obal, obrazek, proc)) {
      c.imp.NastavObrazek(i, std::move(obrazek));
    } else {
      c.imp.upozorneni.push_back("Řádek " + std::to_string(z.radek) + ", záznam „" +
                                 c.imp.Zaznam(i).zaznam.Nazev.utf8() + "“: " + proc);
    }
  }
  c.slovnik.Dokonci(c.imp);
  out = std::move(c.imp);
  return true;
}

}  // namespace vymena
