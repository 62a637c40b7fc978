/*
 * Writes records as Tellico collections, one zip file for each kind, with covers and open loans.
 * SouboryTellico sorts the records into files, UlozTellico builds them on parallel threads through
 * sestavXml and puts them in place, and ZpravaTellico words the summary from the counts. sestavXml
 * also lists the pictures that then go into the zip. The database must not change while the export
 * runs, since the threads and the loan pointers refer to it.
 */
#include "exchange/ExportTellico.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "core/Cp1250.h"
#include "core/PocetTvaru.h"
#include "exchange/PoleTellico.h"
#include "exchange/PoleZaznamu.h"
#include "exchange/ZapisZipu.h"
#include "loans/TNMediaPujcky.h"
#include "media/PocetZaznamu.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

namespace vymena {
namespace {

using tellico::Pole;
using tellico::PridejText;
using tellico::PridejUtf8;

constexpr int kKrokPrubehu = 500;
constexpr const char* kRidiciZnaky = "Řídicí znaky v textech (XML je nepřipouští)";
constexpr const char* kChybiObrazek = "Obrázky obalů, které na disku chybějí";

const char* nazevSbirky(int typ) {
  return typ == 1 ? "Hudba" : typ == 2 ? "Filmy" : "Knihy";
}

// Field and property names go out unescaped, so the table has to hold names that XML allows;
// titles, categories and values pass through PridejUtf8.
void definice(std::string& out, int typ) {
  out += "  <fields>\n";
  for (const Pole& p : tellico::PoleSbirky(typ)) {
    out += "   <field name=\"";
    out += p.nazev;
    out += "\" title=\"";
    PridejUtf8(out, p.titulek, true);
    out += "\" category=\"";
    PridejUtf8(out, p.kategorie, true);
    out += "\" type=\"" + std::to_string(p.typ) + "\" flags=\"" + std::to_string(p.flags) + '"';
    if (p.povolene) {
      out += " allowed=\"";
      PridejUtf8(out, p.povolene, true);
      out += '"';
    }
    if (p.vlastnosti.empty()) {
      out += "/>\n";
      continue;
    }
    out += '>';
    for (const auto& [nazev, hodnota] : p.vlastnosti) {
      out += "<prop name=\"";
      out += nazev;
      out += "\">";
      PridejUtf8(out, hodnota, false);
      out += "</prop>";
    }
    out += "</field>\n";
  }
  out += "  </fields>\n";
}

// The loans of the exported entries, by borrower.
struct Vypujcka {
  int id;
  const TNMediaPujcka* pujcka;
};

// Gives an empty text for year 0 or a day that does not exist, such as 30 February; vypujcky
// leaves dueDate out in that case.
std::string datumPujcky(const TNDatumCas& d) {
  return d.Rok != 0 && QDate::isValid(d.Rok, d.Mesic, d.Den) ? DatumText(d.Rok, d.Mesic, d.Den)
                                                             : std::string();
}

// Tellico's DTD gives a borrower one loan: a borrower with several is written once for
// each, under the same name and uid.
void vypujcky(std::string& out, const std::vector<Vypujcka>& v, bool& ridici) {
  if (v.empty()) return;
  std::map<std::string_view, int> vypujcitele;
  out += " <borrowers>\n";
  for (const Vypujcka& p : v) {
    const TNMediaPujcka& l = *p.pujcka;
    // A name seen before keeps its number and a new one gets the map's size plus one: borrowers A,
    // B, A are numbered 1, 2, 1. The numbering starts anew in each file.
    const int cislo =
        vypujcitele.try_emplace(l.CeleJmeno.view(), static_cast<int>(vypujcitele.size()) + 1)
            .first->second;
    out += "  <borrower name=\"";
    PridejText(out, l.CeleJmeno.view(), true, ridici);
    out += "\" uid=\"vitrolan-" + std::to_string(cislo) + "\">\n   <loan uid=\"vitrolan-pujcka-" +
           std::to_string(l.ID) + "\" entryRef=\"" + std::to_string(p.id) + "\" loanDate=\"" +
           datumPujcky(l.PujcenoDne) + '"';
    if (const std::string d = datumPujcky(l.MaVratitDne); !d.empty())
      out += " dueDate=\"" + d + '"';
    out += '>';
    // The note is formatted as a paragraph of a scratch element and only its inside is taken over:
    // with the first '>' at 2 and the last '<' at 7, four characters from position 3 are copied.
    // Without tags nothing is added to the loan.
    std::string poznamka;
    tellico::Zapis w(poznamka);
    w.Zacni("x", false);
    w.Odstavec(l.Poznamka.view());
    // Only the text between the element's tags: the loan is the element here.
    const size_t od = poznamka.find('>'), po = poznamka.rfind('<');
    if (od != std::string::npos && po != std::string::npos && po > od)
      out.append(poznamka, od + 1, po - od - 1);
    ridici = ridici || w.ridici;
    out += "</loan>\n  </borrower>\n";
  }
  out += " </borrowers>\n";
}

// Where the pictures are: the covers folder of the database and, for a file opened as a
// copy (as the command-line tool opens one), the folder beside that file ("obaly_" and its
// name), which the pictures join only at the next save. A missing folder is not made.
std::vector<QString> slozkyObalu(const TNMediaList& db) {
  auto& d = const_cast<TNMediaList&>(db);
  std::vector<QString> out{obaly::SlozkaObalu(d, false)};
  if (db.OtevrenJakoKopie && !db.PuvodniSoubor.empty()) {
    const QFileInfo puvodni(qs(db.PuvodniSoubor));
    out.push_back(puvodni.absolutePath() + QStringLiteral("/obaly_") + puvodni.fileName());
  }
  return out;
}

// The picture of the record's first cover that has one, when its file is there.
std::string obalZaznamu(const std::vector<QString>& slozky, const TNMediaItem& z,
                        std::set<std::string>& pridane, std::vector<ObrazekTellico>& obrazky,
                        bool& chybi) {
  for (const TNMediaObal& o : z.Obaly) {
    if (o.Soubor.empty()) continue;
    const QString nazev = qs(o.Soubor);
    const std::string jmeno = nazev.toStdString();
    // A picture used by several records is listed once in obrazky, and later records refer to it
    // by the same name.
    if (pridane.count(jmeno)) return jmeno;
    for (const QString& slozka : slozky) {
      const QString soubor = slozka + QLatin1Char('/') + nazev;
      // The first folder that has the file wins. A name that PlatnyNazev refuses is not looked up
      // and ends as a missing picture.
      if (!obaly::PlatnyNazev(nazev) || !QFileInfo(soubor).isFile()) continue;
      pridane.insert(jmeno);
      obrazky.push_back({jmeno, soubor});
      return jmeno;
    }
    // The first cover that names a file decides: when that file is missing, later covers of the
    // record are not tried.
    chybi = true;
    return {};
  }
  return {};
}

void pridejZtratu(SouhrnTellico& s, const char* nazev) {
  for (auto& [n, pocet] : s.ztraty) {
    if (n == nazev) {
      ++pocet;
      return;
    }
  }
  s.ztraty.emplace_back(nazev, 1);
}

}  // namespace

const char* NazevDruhu(int typ) {
  return typ == 1 ? "audio" : typ == 2 ? "video" : "kniha";
}

namespace {

// Builds the whole of tellico.xml in xml. Pictures and loans are written after the entries because
// the loop over the records collects them. When prubeh returns false the text may be incomplete
// and must be thrown away.
bool sestavXml(const TNMediaList& db, const std::vector<int>& zaznamy, int typ,
               const std::vector<QString>& slozky, std::string& xml,
               std::vector<ObrazekTellico>& obrazky, SouhrnTellico& souhrn, const Prubeh& prubeh) {
  // Two kilobytes an entry is what generated records take: the text grows without copies.
  xml.reserve(xml.size() + 4096 + 2048 * zaznamy.size());
  xml +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE tellico PUBLIC '-//Robby Stephenson/DTD Tellico V11.0//EN' "
      "'http://periapsis.org/tellico/dtd/v11/tellico.dtd'>\n"
      "<tellico xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">\n"
      " <collection title=\"";
  bool ridici = false;
  if (!db.NazevDatabaze.empty()) {
    PridejText(xml, db.NazevDatabaze.view(), true, ridici);
    xml += " – ";
  }
  xml += nazevSbirky(typ);
  xml += "\" type=\"" + std::to_string(tellico::TypSbirky(typ)) + "\">\n";
  definice(xml, typ);
  std::set<std::string> pridane;
  std::vector<Vypujcka> pujcky;
  const int celkem = static_cast<int>(zaznamy.size());
  for (int k = 0; k < celkem; ++k) {
    const TNMediaItem& z = db[zaznamy[static_cast<size_t>(k)]];
    if (z.Typ != typ) continue;
    // The running count serves as the entry id, so skipped records leave no gaps. Numbering starts
    // at 1 only with a fresh souhrn; zapis in UlozTellico clears it first.
    const int id = ++souhrn.zaznamu;
    const int l = db.NajdiPujckuZaznamu(z);
    // A negative index means no loan. The pointer is kept until vypujcky runs after the last
    // entry, so the loan list must stay as it is until then.
    const TNMediaPujcka* pujcka = l >= 0 && !db.Pujcky()[l].Vraceno ? &db.Pujcky()[l] : nullptr;
    bool chybi = false;
    tellico::Polozka p{db, z, id, obalZaznamu(slozky, z, pridane, obrazky, chybi),
                       pujcka != nullptr};
    if (!p.obal.empty()) ++souhrn.obalu;
    if (chybi) pridejZtratu(souhrn, kChybiObrazek);
    if (pujcka) pujcky.push_back({id, pujcka});
    xml += "  <entry id=\"" + std::to_string(id) + "\">";
    tellico::Zapis w(xml);
    for (const Pole& pole : tellico::PoleSbirky(typ)) {
      w.Zacni(pole.nazev, (pole.flags & 1) || pole.typ == 8);
      pole.zapis(w, p);
      w.Skonci();
    }
    xml += "\n  </entry>\n";
    // One writer serves all fields of the record, so control characters in five of them still
    // count as one record.
    if (w.ridici) pridejZtratu(souhrn, kRidiciZnaky);
    for (const tellico::Ztrata& t : tellico::Ztraty(typ)) {
      if (t.ma(db, z)) pridejZtratu(souhrn, t.nazev);
    }
    if (prubeh && (k + 1) % kKrokPrubehu == 0 && !prubeh(k + 1, celkem)) return false;
  }
  if (!obrazky.empty()) {
    xml += "  <images>\n";
    for (const ObrazekTellico& o : obrazky) {
      const bool png =
          QFileInfo(o.soubor).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
      xml += std::string("   <image format=\"") + (png ? "PNG" : "JPEG") + "\" id=\"";
      PridejUtf8(xml, o.nazev, true);
      xml += "\"/>\n";
    }
    xml += "  </images>\n";
  }
  xml += " </collection>\n";
  souhrn.pujcek += static_cast<int>(pujcky.size());
  vypujcky(xml, pujcky, ridici);
  xml += "</tellico>\n";
  if (ridici) pridejZtratu(souhrn, kRidiciZnaky);
  // Reports the end even when the number of records is no multiple of 500. For 1000 records this
  // repeats the last report, which adds nothing in UlozTellico because it counts differences.
  if (prubeh && !prubeh(celkem, celkem)) return false;
  return true;
}

// The lists a record keeps as stored bytes until first read are decoded here, before the
// files are made on threads of their own that only read.
void rozbalSeznamy(const TNMediaItem& z) {
  (void)z.Obaly.begin();
  if (z.AudioInfo) (void)z.AudioInfo->Media.begin();
  if (z.VideoInfo) {
    (void)z.VideoInfo->Media.begin();
    (void)z.VideoInfo->Postavy.begin();
  }
  if (z.KnihaInfo) (void)z.KnihaInfo->Kapitoly.begin();
}

}  // namespace

bool TellicoXml(const TNMediaList& db, const std::vector<int>& zaznamy, int typ, std::string& xml,
                std::vector<ObrazekTellico>& obrazky, SouhrnTellico& souhrn, const Prubeh& prubeh) {
  return sestavXml(db, zaznamy, typ, slozkyObalu(db), xml, obrazky, souhrn, prubeh);
}

// Keeps the order of zaznamy within each file. With a kind given the path is used as it stands;
// with typ 0 the suffix is cut in any letter case, so sbirka.TC gives sbirka-audio.tc.
std::vector<SouborTellico> SouboryTellico(const TNMediaList& db, const std::vector<int>& zaznamy,
                                          const QString& cesta, int typ) {
  std::vector<SouborTellico> out;
  QString zaklad = cesta;
  if (zaklad.endsWith(QLatin1String(".tc"), Qt::CaseInsensitive)) zaklad.chop(3);
  for (int t = 1; t <= 3; ++t) {
    if (typ != 0 && t != typ) continue;
    SouborTellico s;
    s.typ = t;
    s.cesta = typ != 0
                  ? cesta
                  : zaklad + QLatin1Char('-') + QLatin1String(NazevDruhu(t)) + QLatin1String(".tc");
    for (int i : zaznamy) {
      if (db[i].Typ == t) s.zaznamy.push_back(i);
    }
    if (!s.zaznamy.empty()) out.push_back(std::move(s));
  }
  return out;
}

// Works in four steps: decode and count, build the .part files in parallel, retry failed ones,
// then rename or remove. A cancel is accepted until the renaming starts and outranks a write error
// in the result.
Vysledek UlozTellico(const TNMediaList& db, std::vector<SouborTellico>& soubory,
                     const Prubeh& prubeh, QString* chybny) {
  int celkem = 0;
  for (const SouborTellico& s : soubory) {
    celkem += static_cast<int>(s.zaznamy.size());
    for (int i : s.zaznamy)
      rozbalSeznamy(db[i]);
  }
  const std::vector<QString> slozky = slozkyObalu(db);
  // Each file is made and compressed on a thread of its own (they share nothing but the
  // records they read) into a file beside its target; only when all of them are there
  // and the export was not cancelled do they replace the targets.
  std::atomic<int> hotovo{0};
  // Set to the full count before any thread starts; counting up inside the threads could let the
  // waiting loop see zero too early.
  std::atomic<int> bezi{static_cast<int>(soubory.size())};
  std::atomic<bool> zrusit{false};
  // Each thread writes only its own element, so no lock is needed, and the elements are read after
  // the threads are joined.
  std::vector<Vysledek> stav(soubory.size(), Vysledek::Hotovo);
  const auto docasny = [](const SouborTellico& s) { return s.cesta + QStringLiteral(".part"); };
  const auto zapis = [&](size_t i) {
    SouborTellico& s = soubory[i];
    s.souhrn = {};
    std::string xml;
    std::vector<ObrazekTellico> obrazky;
    int posledni = 0;
    const Prubeh dilci = [&](int k, int) {
      // k is the running total of this file and hotovo the sum over all files, so only the
      // increase is added: reports of 500, 1000 and 1200 add 500, 500 and 200.
      hotovo += k - posledni;
      posledni = k;
      return !zrusit;
    };
    if (!sestavXml(db, s.zaznamy, s.typ, slozky, xml, obrazky, s.souhrn, dilci)) {
      stav[i] = Vysledek::Zruseno;
      return;
    }
    ZapisZipu zip(docasny(s));
    bool ok = zip.Pridej("tellico.xml", xml, true);
    for (const ObrazekTellico& o : obrazky)
      ok = ok && zip.PridejSoubor("images/" + o.nazev, o.soubor);
    stav[i] = ok && zip.Zavri() ? Vysledek::Hotovo : Vysledek::ChybaZapisu;
  };
  {
    // The jthreads join when this block ends, so everything below sees finished results; without a
    // callback that is the only wait.
    std::vector<std::jthread> vlakna;
    for (size_t i = 0; i < soubory.size(); ++i) {
      vlakna.emplace_back([&, i] {
        zapis(i);
        --bezi;
      });
    }
    // The progress is reported, and a cancel asked, on the calling thread only.
    while (prubeh && bezi > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (!prubeh(hotovo, celkem)) zrusit = true;
    }
  }
  // A file whose write failed while the others were written is tried once more alone: a
  // test run under heavy load once saw one fail, which no run alone has repeated.
  for (size_t i = 0; i < soubory.size() && !zrusit; ++i) {
    if (stav[i] == Vysledek::ChybaZapisu) {
      // A failed write means that all records of the file were already counted, and zapis counts
      // them again from zero. With 3000 done and a file of 1200, the sum goes back to 1800 and
      // climbs to 3000 again.
      hotovo -= static_cast<int>(soubory[i].zaznamy.size());
      zapis(i);
    }
  }
  if (prubeh && !zrusit && !prubeh(celkem, celkem)) zrusit = true;
  Vysledek v = zrusit ? Vysledek::Zruseno : Vysledek::Hotovo;
  for (size_t i = 0; i < soubory.size() && v == Vysledek::Hotovo; ++i) {
    if (stav[i] != Vysledek::ChybaZapisu) continue;
    v = Vysledek::ChybaZapisu;
    if (chybny) *chybny = soubory[i].cesta;
  }
  // The .part files are removed whatever the outcome; after a successful rename there is none
  // left, which is no error. A rename that fails changes v, so the files after it are not renamed,
  // while those before it keep their new content.
  for (const SouborTellico& s : soubory) {
    std::error_code chyba;
    const std::filesystem::path z = QFile::encodeName(docasny(s)).toStdString();
    if (v == Vysledek::Hotovo) {
      std::filesystem::rename(z, QFile::encodeName(s.cesta).toStdString(), chyba);
      if (chyba && v == Vysledek::Hotovo) {
        v = Vysledek::ChybaZapisu;
        if (chybny) *chybny = s.cesta;
      }
    }
    std::filesystem::remove(z, chyba);
  }
  return v;
}

std::string ZpravaTellico(const std::vector<SouborTellico>& soubory, int typ) {
  std::string out;
  std::vector<std::pair<std::string, int>> ztraty;
  std::set<int> druhy;
  for (const SouborTellico& s : soubory) {
    druhy.insert(s.typ);
    out += "Soubor " + QFileInfo(s.cesta).fileName().toStdString() + ": " +
           PocetZaznamu(s.souhrn.zaznamu) + ", " +
           PocetTvaru(s.souhrn.obalu, "obal", "obaly", "obalů") + ", " +
           PocetTvaru(s.souhrn.pujcek, "výpůjčka", "výpůjčky", "výpůjček") + ".\n";
    // Losses of the same name are added up over the files, 3 in one and 4 in another giving 7, in
    // the order of first appearance.
    for (const auto& ztrata : s.souhrn.ztraty) {
      auto it = std::find_if(ztraty.begin(), ztraty.end(),
                             [&](const auto& z) { return z.first == ztrata.first; });
      if (it == ztraty.end())
        ztraty.push_back(ztrata);
      else
        it->second += ztrata.second;
    }
  }
  for (int t = 1; t <= 3; ++t) {
    if ((typ == 0 || typ == t) && !druhy.count(t))
      out +=
          std::string("Druh ") + NazevDruhu(t) + " nemá žádné záznamy, jeho soubor nebyl zapsán.\n";
  }
  if (!ztraty.empty()) {
    out += "\nTellico nemá místo pro tyto údaje, v exportu chybějí:\n";
    for (const auto& [nazev, pocet] : ztraty)
      out += nazev + " (" + PocetZaznamu(pocet) + ")\n";
  }
  return out;
}

}  // namespace vymena
