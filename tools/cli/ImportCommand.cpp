// import: records of a CSV file (by the header's field names or a mapping file) or of
// another catalogue program's file (told apart by content) added to a database,
// which is created when it does not exist; or a complete export restored into a new
// database file. Nothing is written unless the whole input was read.
#include <QFileInfo>
#include <cstdio>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "exchange/ImportCsv.h"
#include "exchange/ImportSouboru.h"
#include "exchange/JsonDatabaze.h"
#include "media/TNMediaList.h"

namespace cli {
namespace {

struct ChybaVstupu {
  std::string message;
};

std::string nactiSoubor(const std::string& cesta) {
  std::string data;
  if (!fileio::readWholeFile(Cesta(cesta), data))
    throw ChybaVstupu{"Soubor " + cesta + " nelze přečíst."};
  return data;
}

int druhZVolby(const Args& a) {
  const std::optional<std::string> d = a.choice("type", {"audio", "video", "kniha"});
  if (!d) return 0;
  return *d == "audio" ? 1 : *d == "video" ? 2 : 3;
}

vymena::PripravenyImport csv(const Args& a, const std::string& data) {
  const std::optional<std::string> volba = a.choice("separator", {",", ";", "tab"});
  const char oddelovac = !volba            ? vymena::UhodniOddelovac(data)
                         : *volba == "tab" ? '\t'
                                           : (*volba)[0];
  std::vector<vymena::RadekCsv> radky;
  std::string chyba;
  if (!vymena::CtiCsv(vymena::TextCsvVUtf8(data), oddelovac, radky, chyba))
    throw ChybaVstupu{chyba};
  if (radky.empty()) throw ChybaVstupu{"Soubor CSV je prázdný."};
  const bool bezHlavicky = a.has("no-header");
  const std::vector<std::string> hlavicka =
      bezHlavicky ? vymena::CislaSloupcu(radky[0].pole.size()) : radky[0].pole;
  vymena::MapovaniCsv m = vymena::VychoziMapovani(hlavicka);
  if (const std::optional<std::string> mapovani = a.value("mapping")) {
    if (!vymena::CtiMapovani(nactiSoubor(*mapovani), hlavicka, m, chyba))
      throw ChybaVstupu{*mapovani + ": " + chyba};
  }
  m.bezHlavicky = bezHlavicky;
  if (const int typ = druhZVolby(a)) m.typ = typ;
  vymena::PripravenyImport imp;
  if (!vymena::PripravCsv(radky, m, imp, chyba)) throw ChybaVstupu{chyba};
  return imp;
}

// A complete export becomes a new database file, never records added to one.
int obnov(Environment& env, const std::string& data, const std::string& vstup,
          const QString& vystup) {
  if (QFileInfo::exists(vystup)) {
    std::fprintf(stderr, "Úplný export se obnovuje do nové databáze, ale soubor %s už existuje.\n",
                 vystup.toLocal8Bit().constData());
    return kOdmitnuto;
  }
  std::string chyba;
  std::vector<std::string> upozorneni;
  const int pocet =
      vymena::ObnovDoSouboru(data, Cesta(vstup), vystup, env.db().kontext(), chyba, upozorneni);
  if (pocet < 0) {
    std::fprintf(stderr, "%s\n", chyba.c_str());
    return kOdmitnuto;
  }
  for (const std::string& u : upozorneni)
    std::fprintf(stderr, "%s\n", u.c_str());
  std::printf("Obnoveno: %s.\n", vymena::PocetZaznamu(pocet).c_str());
  return kUspech;
}

}  // namespace

int Import(Environment& env, const Argumenty& args) {
  const Args a(args, {"heslo", "mapping", "type", "separator"}, {"no-header"});
  a.expectPositional(2);
  const std::string& vstup = a.positional()[0];
  const QString vystup = Cesta(a.positional()[1]);
  vymena::PripravenyImport imp;
  try {
    const std::string data = nactiSoubor(vstup);
    std::string chyba;
    switch (vymena::PripravSoubor(data, Cesta(vstup), imp, chyba)) {
      case vymena::Priprava::Chyba:
      case vymena::Priprava::Zruseno:  // the tool does not cancel
        throw ChybaVstupu{chyba};
      case vymena::Priprava::Csv:
        imp = csv(a, data);
        break;
      case vymena::Priprava::UplnyExport:
        if (!env.ZamkniProZapis(QFileInfo(vystup).absoluteFilePath())) return kOdmitnuto;
        return obnov(env, data, vstup, vystup);
      case vymena::Priprava::Pripraveno:
        break;
    }
  } catch (const ChybaVstupu& e) {
    std::fprintf(stderr, "%s\n", e.message.c_str());
    return kOdmitnuto;
  }
  if (const std::string p = vymena::PoznamkyImportu(imp); !p.empty())
    std::fprintf(stderr, "%s", p.c_str());
  TNMediaList& db = env.db();
  if (!env.ZamkniProZapis(QFileInfo(vystup).absoluteFilePath())) return kOdmitnuto;
  if (QFileInfo::exists(vystup)) {
    if (!env.OtevriDatabazi(vystup, Heslo(a.value("heslo")))) return kOdmitnuto;
  } else {
    db.NovaDatabaze();
  }
  // Bound to the output file, so that the covers go straight into its covers folder.
  db.CestaSouboru = tn(QFileInfo(vystup).absoluteFilePath());
  const int pridano = vymena::PridejDoDatabaze(db, imp);
  if (pridano < 0) {
    std::fprintf(stderr, "Záznamy se do databáze nevejdou.\n");
    return kOdmitnuto;
  }
  if (!db.UlozDatabazi(QFileInfo(vystup).absoluteFilePath(), true, true)) return kOdmitnuto;
  std::printf("Přidáno: %s.\n", vymena::PocetZaznamu(pridano).c_str());
  return kUspech;
}

}  // namespace cli
