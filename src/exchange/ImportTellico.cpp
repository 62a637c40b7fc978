#include "exchange/ImportTellico.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>

#include "core/Cp1250.h"
#include "exchange/PoleZaznamu.h"
#include "exchange/ZipArchiv.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

constexpr size_t kMaxXml = 256u << 20;
constexpr size_t kMaxObrazek = 16u << 20;
// All the pictures held at once: each record holds its own copy, and a file may name one
// large picture for any number of entries.
constexpr size_t kMaxObrazkuCelkem = 256u << 20;

// An entry's values by field name; multiple values ("<genres><genre>") under the
// singular name.
using Hodnoty = std::map<QString, QStringList>;

struct Cteni {
  QXmlStreamReader xml;
  std::string chyba;
  std::map<QString, std::string> obrazky;  // pictures given inline, by id
  struct Polozka {
    int typ;
    qint64 radek;
    Hodnoty hodnoty;
  };
  std::vector<Polozka> polozky;
};

// Tellico's collection types: 1 books, 2 videos, 3 music.
int typSbirky(QStringView typ) {
  if (typ == u"1") return 3;
  if (typ == u"2") return 2;
  if (typ == u"3") return 1;
  return 0;
}

bool chybaPrvku(Cteni& c, const std::string& text) {
  c.chyba = "Řádek " + std::to_string(c.xml.lineNumber()) + ", prvek <" +
            c.xml.name().toString().toStdString() + ">: " + text;
  return false;
}

// The element's text, or its children's texts for a container of several values.
bool ctiHodnotu(Cteni& c, Hodnoty& h) {
  const QString nazev = c.xml.name().toString();
  QString text;
  while (!c.xml.atEnd()) {
    c.xml.readNext();
    if (c.xml.isCharacters()) text += c.xml.text();
    if (c.xml.isEndElement()) break;
    if (c.xml.isStartElement()) {
      const QString dite = c.xml.name().toString();
      const QString hodnota = c.xml.readElementText(QXmlStreamReader::IncludeChildElements);
      if (!hodnota.trimmed().isEmpty()) h[dite].append(hodnota.trimmed());
    }
  }
  if (!text.trimmed().isEmpty()) h[nazev].append(text.trimmed());
  return !c.xml.hasError();
}

bool ctiPolozku(Cteni& c, int typ) {
  Cteni::Polozka p{typ, c.xml.lineNumber(), {}};
  while (c.xml.readNextStartElement()) {
    if (!ctiHodnotu(c, p.hodnoty)) return false;
  }
  if (c.xml.hasError()) return false;
  if (typ == 0) return true;  // a collection of another kind
  if (c.polozky.size() == static_cast<size_t>(TNMediaList::kKapacita)) {
    c.chyba = ZpravaOKapacite();
    return false;
  }
  c.polozky.push_back(std::move(p));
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
    if (text.isEmpty()) continue;  // the picture lies in the archive
    const auto data =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!data) return chybaPrvku(c, "obrázek " + id.toStdString() + " není v kódování base64.");
    c.obrazky[id] = data.decoded.toStdString();
  }
  return !c.xml.hasError();
}

bool ctiSbirku(Cteni& c) {
  const int typ = typSbirky(c.xml.attributes().value(QLatin1String("type")));
  while (c.xml.readNextStartElement()) {
    const bool ok = c.xml.name() == u"entry"    ? ctiPolozku(c, typ)
                    : c.xml.name() == u"images" ? ctiObrazky(c)
                                                : (c.xml.skipCurrentElement(), true);
    if (!ok) return false;
  }
  return !c.xml.hasError();
}

bool ctiXml(Cteni& c) {
  if (!c.xml.readNextStartElement() || c.xml.name() != u"tellico") {
    if (!c.xml.hasError()) {
      c.chyba = "Soubor není sbírka Tellico: chybí prvek <tellico>.";
      return false;
    }
  } else {
    while (c.xml.readNextStartElement()) {
      if (c.xml.name() == u"collection") {
        if (!ctiSbirku(c)) break;
      } else if (c.xml.name() == u"images") {
        if (!ctiObrazky(c)) break;
      } else {
        c.xml.skipCurrentElement();
      }
    }
  }
  if (c.xml.hasError() && c.chyba.empty()) {
    c.chyba = "Chyba XML na řádku " + std::to_string(c.xml.lineNumber()) + ", sloupci " +
              std::to_string(c.xml.columnNumber()) + ": " + c.xml.errorString().toStdString();
  }
  return c.chyba.empty();
}

TNString text(const QString& s) {
  return TNString(cp1250::fromQString(s));
}

QString prvni(const Hodnoty& h, std::initializer_list<const char16_t*> nazvy) {
  for (const char16_t* n : nazvy) {
    const auto it = h.find(QString::fromUtf16(n));
    if (it != h.end() && !it->second.isEmpty()) return it->second.join(u", ");
  }
  return {};
}

std::vector<std::string> seznam(const Hodnoty& h, const char16_t* nazev) {
  std::vector<std::string> out;
  const auto it = h.find(QString::fromUtf16(nazev));
  if (it == h.end()) return out;
  for (const QString& s : it->second)
    out.push_back(cp1250::toUtf8(cp1250::fromQString(s)));
  return out;
}

bool vytvorZaznam(const Cteni::Polozka& p, PripravenyZaznam& z, std::string& chyba) {
  const auto chybaPolozky = [&](const std::string& t) {
    chyba = "Řádek " + std::to_string(p.radek) + ", prvek <entry>: " + t;
    return false;
  };
  const Hodnoty& h = p.hodnoty;
  z.zaznam.Vymaz();
  z.zaznam.Zmeneno = z.zaznam.Vytvoreno;
  z.zaznam.Typ = p.typ;
  z.zaznam.VytvorCast(p.typ);
  z.zaznam.Nazev = text(prvni(h, {u"title"}));
  if (z.zaznam.Nazev.empty()) return chybaPolozky("záznam nemá název.");
  z.zaznam.PuvodniNazev = text(prvni(h, {u"origtitle", u"original-title"}));
  z.zaznam.Interpret = text(prvni(h, {u"author", u"director", u"artist"}));
  const QString rok = prvni(h, {u"year", u"pub_year"});
  if (!rok.isEmpty()) {
    bool ok = false;
    const int r = rok.toInt(&ok);
    if (!ok || r < 1 || r > 9999)
      return chybaPolozky("rok „" + rok.toStdString() + "“ není číslo.");
    z.zaznam.DatumVydani.Rok = static_cast<uint16_t>(r);
    z.zaznam.DatumVydani.Mesic = 1;
    z.zaznam.DatumVydani.Den = 1;
  }
  z.zaznam.Jazyk = text(prvni(h, {u"language"}));
  z.zaznam.ZemePuvodu = text(prvni(h, {u"nationality", u"country"}));
  z.zaznam.Poznamka = text(prvni(h, {u"comments"}));
  z.zaznam.Popis = text(prvni(h, {u"plot"}));
  z.kategorie = seznam(h, u"genre");
  z.klicovaSlova = seznam(h, u"keyword");
  return true;
}

// The records' covers: pictures given inline by id, those of the archive read once each
// when first named. A picture the archive holds but that cannot be read, or that would
// pass the budget of all of them, leaves its record bare with a reason; a name the file
// does not hold leaves it bare without one, since Tellico may keep its pictures outside
// the file.
class Obaly {
 public:
  Obaly(const std::map<QString, std::string>& vlozene, const ZipArchiv* zip)
      : vlozene_(vlozene), zip_(zip) {}

  // False with the reason when the named picture is in the file but cannot be taken.
  bool prirad(const QString& nazev, std::string& obrazek, std::string& chyba) {
    const std::string* data = nullptr;
    if (const auto it = vlozene_.find(nazev); it != vlozene_.end()) {
      data = &it->second;
    } else {
      const Precteny& p = zArchivu(nazev);
      chyba = p.chyba;
      data = &p.data;
    }
    if (chyba.empty() && data->size() > zbyva()) chyba = kNevejde;
    if (!chyba.empty() || data->empty()) return chyba.empty();
    obrazek = *data;
    celkem_ += data->size();
    return true;
  }

 private:
  static constexpr const char* kNevejde =
      "obal se už nevejde, obaly jednoho importu mohou mít nejvýše 256 MB.";
  struct Precteny {
    std::string data;  // empty when the archive has no such picture
    std::string chyba;
  };

  size_t zbyva() const { return kMaxObrazkuCelkem - celkem_; }

  const Precteny& zArchivu(const QString& nazev) {
    static const Precteny kZadny;
    const std::string clen = "images/" + nazev.toStdString();
    if (!zip_ || nazev.contains(u'/') || !zip_->obsahuje(clen)) return kZadny;
    auto [it, novy] = zArchivu_.try_emplace(nazev);
    Precteny& p = it->second;
    if (novy) {
      std::string proc;
      if (!zip_->cti(clen, p.data, kMaxObrazek, proc)) {
        p.chyba = "obal nelze přečíst. " + proc;
      } else if (p.data.size() > zbyva()) {
        p.data.clear();
        p.chyba = kNevejde;
      } else {
        celkem_ += p.data.size();
      }
    }
    return p;
  }

  const std::map<QString, std::string>& vlozene_;
  const ZipArchiv* zip_;
  std::map<QString, Precteny> zArchivu_;
  size_t celkem_ = 0;
};

}  // namespace

bool JeTellico(std::string_view data) {
  if (JeZip(data)) return true;
  QXmlStreamReader xml(
      QByteArray::fromRawData(data.data(), static_cast<qsizetype>(std::min(data.size(), kMaxXml))));
  return xml.readNextStartElement() && xml.name() == u"tellico";
}

bool PripravTellico(std::string_view data, PripravenyImport& out, std::string& chyba) {
  out.zaznamy.clear();
  std::string xmlData;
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
  Cteni c;
  c.xml.addData(QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())));
  if (!ctiXml(c)) {
    chyba = c.chyba;
    return false;
  }
  PripravenyImport imp;
  Obaly obaly(c.obrazky, zip.get());
  for (const Cteni::Polozka& p : c.polozky) {
    PripravenyZaznam z;
    if (!vytvorZaznam(p, z, chyba)) return false;
    std::string proc;
    if (const QString obal = prvni(p.hodnoty, {u"cover"});
        !obal.isEmpty() && !obaly.prirad(obal, z.obrazek, proc)) {
      imp.upozorneni.push_back("Řádek " + std::to_string(p.radek) + ", záznam „" +
                               z.zaznam.Nazev.utf8() + "“: " + proc);
    }
    imp.zaznamy.push_back(std::move(z));
  }
  out = std::move(imp);
  return true;
}

}  // namespace vymena
