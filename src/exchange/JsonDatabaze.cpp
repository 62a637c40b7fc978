#include "exchange/JsonDatabaze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "exchange/JsonPole.h"
#include "exchange/JsonZaznamu.h"
#include "loans/TNMediaPujcky.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

using json_pole::Pole;
using D = json_pole::Druh;

// The header fields of the database; DalsiID and the texts as the file stores them.
using L = TNMediaList;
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

using S = TNSloupec;
const Pole<S> kSloupec[] = {
    {"ID", &S::ID},
    {"Jmeno", &S::Jmeno, D::Text8},
    {"Titulek", &S::Titulek, D::Text8},
    {"Popis", &S::Popis, D::Text8},
    {"Sirka", &S::Sirka, D::U16},
    {"Viditelny", &S::Viditelny},
    {"MenitelnaSirka", &S::MenitelnaSirka},
    {"ZarovnatVlevo", &S::ZarovnatVlevo},
    {"MinVyskaRadku", &S::MinVyskaRadku, D::U16},
    {"PocetRadku", &S::PocetRadku, D::U8},
    {"Tridici", &S::Tridici},
    {"TriditPodle", &S::TriditPodle},
    {"Vzestupne", &S::Vzestupne},
};

using P = TNMediaPujcka;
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

constexpr int kKrokPrubehu = 512;

// ---- writing ----

QJsonObject sadaSloupcu(const TNSloupce& sada) {
  QJsonArray polozky;
  for (int i = 0; i < sada.Pocet(); ++i)
    polozky.append(json_pole::Objekt<S>(sada[i], kSloupec));
  return {{QLatin1String("DalsiID"), sada.DalsiID()}, {QLatin1String("Polozky"), polozky}};
}

QJsonObject ciselnik(const TNCiselnik& c) {
  QJsonArray polozky;
  for (int i = 0; i < c.Pocet(); ++i) {
    polozky.append(QJsonObject{{QLatin1String("ID"), c[i].ID},
                               {QLatin1String("Nazev"), json_pole::Text(c[i].Nazev, D::Text8)}});
  }
  return {{QLatin1String("DalsiID"), c.DalsiID()}, {QLatin1String("Polozky"), polozky}};
}

QJsonObject pujcky(const TNMediaPujcky& p) {
  QJsonArray polozky;
  for (int i = 0; i < p.Pocet(); ++i)
    polozky.append(json_pole::Objekt<P>(p[i], kPujcka));
  return {{QLatin1String("DalsiID"), p.DalsiID},
          {QLatin1String("Sloupce"), sadaSloupcu(p.Sloupce)},
          {QLatin1String("Polozky"), polozky}};
}

void pridej(std::string& out, const char* klic, const QJsonValue& v) {
  out += "  \"";
  out += klic;
  out += "\": ";
  if (v.isObject())
    out += QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString();
  else if (v.isArray())
    out += QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact).toStdString();
  else  // a plain value: wrapped to be written, then unwrapped
    out +=
        QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).chopped(1).mid(1).toStdString();
  out += ",\n";
}

// ---- reading ----

using json_pole::Cteni;
using json_pole::Misto;

bool ctiSadu(Cteni& c, const QJsonObject& o, const QString& kde, TNSloupce& sada) {
  QJsonArray polozky;
  int32_t dalsi = 0;
  if (!json_pole::CtiCislo(c, o.value(QLatin1String("DalsiID")), kde + QLatin1String(".DalsiID"),
                           D::I32, dalsi) ||
      !json_pole::CtiPole(c, o, "Polozky", kde + QLatin1Char('.'), polozky))
    return false;
  TNSloupce t;
  for (qsizetype i = 0; i < polozky.size(); ++i) {
    const QString m = Misto(kde + QLatin1Char('.'), "Polozky", i);
    if (!polozky[i].isObject()) return c.chybi(m, "má být objekt");
    t.ZmenPocet(static_cast<int>(i + 1));
    if (!json_pole::Cti<S>(c, polozky[i].toObject(), t[static_cast<int>(i)], kSloupec,
                           m + QLatin1Char('.')))
      return false;
  }
  t.NastavDalsiID(dalsi);
  sada.Kopiruj(t);
  sada.NastavDalsiID(dalsi);
  return true;
}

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
    seznam.ZmenPocet(static_cast<int>(i + 1));
    seznam[static_cast<int>(i)] = p;
  }
  seznam.NastavDalsiID(dalsi);
  return true;
}

bool ctiPujcky(Cteni& c, const QJsonObject& koren, TNMediaPujcky& p) {
  QJsonObject o, sada;
  QJsonArray polozky;
  const QString kde = QStringLiteral("Pujcky.");
  int32_t dalsi = 0;
  if (!json_pole::CtiObjekt(c, koren, "Pujcky", QString(), o) ||
      !json_pole::CtiCislo(c, o.value(QLatin1String("DalsiID")), kde + QLatin1String("DalsiID"),
                           D::I32, dalsi) ||
      !json_pole::CtiObjekt(c, o, "Sloupce", kde, sada) ||
      !ctiSadu(c, sada, kde + QLatin1String("Sloupce"), p.Sloupce) ||
      !json_pole::CtiPole(c, o, "Polozky", kde, polozky))
    return false;
  if (!p.ZmenPocet(static_cast<int>(polozky.size()))) return c.chybi(kde, "nedostatek paměti");
  for (qsizetype i = 0; i < polozky.size(); ++i) {
    const QString m = Misto(kde, "Polozky", i);
    if (!polozky[i].isObject()) return c.chybi(m, "má být objekt");
    TNMediaPujcka& pujcka = p[static_cast<int>(i)];
    pujcka = TNMediaPujcka{};
    if (!json_pole::Cti<P>(c, polozky[i].toObject(), pujcka, kPujcka, m + QLatin1Char('.')))
      return false;
  }
  p.DalsiID = dalsi;
  return true;
}

// What broke the JSON, in the user's words.
const char* chybaJson(QJsonParseError::ParseError e) {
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

bool ctiVse(Cteni& c, const QJsonObject& koren, TNMediaList& db, const PrubehImportu& prubeh,
            bool& zruseno) {
  QJsonArray sady, zaznamy;
  if (!json_pole::Cti<L>(c, koren, db, kHlavicka, QString()) ||
      !json_pole::CtiPole(c, koren, "Sloupce", QString(), sady))
    return false;
  if (sady.size() != TNMediaList::kPocetSad)
    return c.chybi(QStringLiteral("Sloupce"), "má mít 5 sad sloupců");
  for (qsizetype i = 0; i < sady.size(); ++i) {
    const QString m = Misto(QString(), "Sloupce", i);
    if (!sady[i].isObject()) return c.chybi(m, "má být objekt");
    if (!ctiSadu(c, sady[i].toObject(), m, db.Sloupce[static_cast<size_t>(i)])) return false;
  }
  if (!ctiPujcky(c, koren, db.Pujcky()) ||
      !ctiCiselnik(c, koren, "SeznamKategorii", db.SeznamKategorii) ||
      !ctiCiselnik(c, koren, "SeznamKlicovychSlov", db.SeznamKlicovychSlov) ||
      !ctiCiselnik(c, koren, "SeznamRegionu", db.SeznamRegionu) ||
      !ctiCiselnik(c, koren, "SeznamZvuku", db.SeznamZvuku) ||
      !ctiCiselnik(c, koren, "SeznamTitulku", db.SeznamTitulku) ||
      !json_pole::CtiPole(c, koren, "Polozky", QString(), zaznamy))
    return false;
  if (zaznamy.size() > TNMediaList::kKapacita)
    return c.chybi(QStringLiteral("Polozky"), ZpravaOKapacite().c_str());
  // Names the lists lack are errors: the lists came with the document.
  CiselnikyJson ciselniky(std::as_const(db));
  const int celkem = static_cast<int>(zaznamy.size());
  for (int i = 0; i < celkem; ++i) {
    const QString m = Misto(QString(), "Polozky", i);
    if (!zaznamy[i].isObject()) return c.chybi(m, "má být objekt");
    TNMediaItem z;
    QString chyba;
    if (!ZaznamZJson(zaznamy[i].toObject(), z, ciselniky, chyba))
      return c.chybi(m + QLatin1Char('.') + chyba.section(QLatin1String(": "), 0, 0),
                     chyba.section(QLatin1String(": "), 1).toUtf8().constData());
    const int k = db.PridejZaznam(z.Typ);
    if (k < 0) return c.chybi(m, ZpravaOKapacite().c_str());
    db[k] = std::move(z);
    if (prubeh && ((i + 1) % kKrokPrubehu == 0 || i + 1 == celkem) && !prubeh(i + 1, celkem)) {
      zruseno = true;
      return false;
    }
  }
  int32_t dalsi = 0;
  json_pole::CtiCislo(c, koren.value(QLatin1String("DalsiID")), QString(), D::I32, dalsi);
  db.DalsiID = dalsi;
  return true;
}

// Where the database's pictures are now: beside the file an unbound open read (the
// command-line tool's), else in its covers folder.
QString slozkaObrazku(TNMediaList& db) {
  if (!db.OtevrenJakoKopie || db.PuvodniSoubor.empty()) return obaly::SlozkaObalu(db, false);
  const QFileInfo f(qs(db.PuvodniSoubor));
  return f.absoluteDir().filePath(QLatin1String("obaly_") + f.fileName());
}

// At most this many names in a message; the rest are counted.
constexpr size_t kNazvuVeZprave = 5;

std::string vyctiNazvy(const std::vector<std::string>& nazvy) {
  std::string out;
  for (size_t i = 0; i < nazvy.size() && i < kNazvuVeZprave; ++i)
    out += (i ? ", " : " ") + nazvy[i];
  if (nazvy.size() > kNazvuVeZprave)
    out += " a " + std::to_string(nazvy.size() - kNazvuVeZprave) + " dalších";
  return out;
}

std::string pocetObrazku(int n) {
  const char* tvar = n == 1 ? "obrázek" : n >= 2 && n <= 4 ? "obrázky" : "obrázků";
  return std::to_string(n) + " " + tvar;
}

}  // namespace

std::string TextSouhrnu(const SouhrnExportu& s) {
  std::string out =
      "Exportováno: " + PocetZaznamu(s.zaznamu) + ", " + pocetObrazku(s.obrazku) + " obalů.";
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
  const std::string hledany = std::string("\"") + kFormatUplnehoExportu + "\"";
  const size_t f = zacatek.find("\"format\"");
  if (f != zacatek.npos && zacatek.find(hledany, f) != zacatek.npos) return true;
  const size_t i = data.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (i == data.npos || data[i] != '{') return false;
  const QJsonDocument d = QJsonDocument::fromJson(
      QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())));
  return d.object().value(QLatin1String("format")).toString() ==
         QLatin1String(kFormatUplnehoExportu);
}

QString SlozkaObrazkuExportu(const QString& json) {
  const QFileInfo f(json);
  return f.absoluteDir().filePath(f.completeBaseName() + QLatin1String("_obaly"));
}

bool UplnyExportJson(const TNMediaList& db, std::string& out, const Prubeh& prubeh) {
  out += "{\n";
  pridej(out, "format", QString::fromLatin1(kFormatUplnehoExportu));
  pridej(out, "verze", kVerzeUplnehoExportu);
  QJsonObject hlavicka;
  json_pole::Zapis<L>(hlavicka, db, kHlavicka);
  for (const Pole<L>& p : kHlavicka)
    pridej(out, p.klic, hlavicka.value(QLatin1String(p.klic)));
  QJsonArray sady;
  for (const TNSloupce& s : db.Sloupce)
    sady.append(sadaSloupcu(s));
  pridej(out, "Sloupce", sady);
  pridej(out, "Pujcky", pujcky(db.Pujcky()));
  pridej(out, "SeznamKategorii", ciselnik(db.SeznamKategorii));
  pridej(out, "SeznamKlicovychSlov", ciselnik(db.SeznamKlicovychSlov));
  pridej(out, "SeznamRegionu", ciselnik(db.SeznamRegionu));
  pridej(out, "SeznamZvuku", ciselnik(db.SeznamZvuku));
  pridej(out, "SeznamTitulku", ciselnik(db.SeznamTitulku));
  out += "  \"Polozky\": [";
  const CiselnikyJson ciselniky(db);
  const int celkem = db.Pocet();
  for (int i = 0; i < celkem; ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    out +=
        QJsonDocument(ZaznamDoJson(db[i], ciselniky)).toJson(QJsonDocument::Compact).toStdString();
    if (prubeh && ((i + 1) % 500 == 0 || i + 1 == celkem) && !prubeh(i + 1, celkem)) return false;
  }
  out += celkem ? "\n  ]\n}\n" : "]\n}\n";
  return true;
}

Vysledek UlozUplnyExport(const QString& cesta, TNMediaList& db, SouhrnExportu& souhrn,
                         const Prubeh& prubeh) {
  souhrn = {};
  std::string out;
  if (!UplnyExportJson(db, out, prubeh)) return Vysledek::Zruseno;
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
    if (!cil.exists() && !QDir().mkpath(cil.path())) return Vysledek::ChybaZapisu;
    QFile::remove(cil.filePath(n));
    if (!QFile::copy(zdroj.filePath(n), cil.filePath(n))) return Vysledek::ChybaZapisu;
    ++souhrn.obrazku;
  }
  return Vysledek::Hotovo;
}

bool ObnovZJson(std::string_view data, TNMediaList& db, std::string& chyba,
                const PrubehImportu& prubeh) {
  QJsonParseError e{};
  const QJsonDocument d = QJsonDocument::fromJson(
      QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())), &e);
  if (e.error != QJsonParseError::NoError) {
    chyba = "Úplný export je poškozený " + poloha(data, e.offset) + ": " + chybaJson(e.error) + ".";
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
  db.Pujcky().ZmenPocet(0);
  QString text;
  Cteni c{text};
  bool zruseno = false;
  if (ctiVse(c, koren, db, prubeh, zruseno)) return true;
  chyba = zruseno ? kImportZrusen : "Úplný export je poškozený v " + text.toStdString() + ".";
  return false;
}

int ObnovDoSouboru(std::string_view data, const QString& json, const QString& dtb, Kontext& k,
                   std::string& chyba, std::vector<std::string>& upozorneni,
                   const PrubehImportu& prubeh) {
  TNMediaPujcky pujcky;
  auto db = std::make_unique<TNMediaList>(k, pujcky);
  if (!ObnovZJson(data, *db, chyba, prubeh)) return -1;
  const QString cil = QFileInfo(dtb).absoluteFilePath();
  db->CestaSouboru = tn(cil);
  const QDir zdroj(SlozkaObrazkuExportu(json));
  std::vector<std::string> chybi;
  for (const TNString& nazev : db->ObrazkyZaznamu()) {
    const QString n = qs(nazev);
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
  db->PonechatUlozeno = true;
  if (!db->UlozDatabazi(cil, true, true)) {
    chyba = "Soubor " + cil.toStdString() + " nelze zapsat.";
    return -1;
  }
  return db->Pocet();
}

}  // namespace vymena
