// import: records of a CSV file (by the header's field names or a mapping file) or of
// another catalogue program's file (told apart by content) added to a database,
// which is created when it does not exist, after the summary the program's window shows;
// the borrowers of the loans go to the user's contacts. Or a complete export restored
// into a new database file. Nothing is written unless the whole input was read.
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "contacts/TNKontakty.h"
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

// The user's contacts (or those of --kontakty) for the borrowers of the loans: a
// borrower is matched by full name, as the program matches, or added. Null when the
// import has no loans; a file that cannot be read refuses the import.
std::unique_ptr<TNKontakty> kontaktyProPujcky(Environment& env, const Args& a,
                                              const vymena::PripravenyImport& imp,
                                              QString& soubor) {
  if (imp.pujcky.empty()) return nullptr;
  const std::optional<std::string> volba = a.value("kontakty");
  soubor = volba ? QFileInfo(Cesta(*volba)).absoluteFilePath() : env.SouborKontaktuUzivatele();
  auto kontakty = std::make_unique<TNKontakty>(env.kontext);
  const TNKontakty::Otevreni o = kontakty->OtevriSoubor(soubor, false);
  if (o == TNKontakty::Otevreni::NelzeCist || o == TNKontakty::Otevreni::Neplatny)
    throw ChybaVstupu{"Soubor kontaktů " + soubor.toStdString() + " nelze přečíst."};
  return kontakty;
}

// A complete export becomes a new database file, never records added to one.
int obnov(Environment& env, const std::string& data, const std::string& vstup,
          const QString& vystup, const std::optional<std::string>& kontakty) {
  if (kontakty && QFileInfo::exists(Cesta(*kontakty))) {
    std::fprintf(stderr, "Soubor kontaktů %s už existuje; adresář se obnovuje do nového.\n",
                 kontakty->c_str());
    return kOdmitnuto;
  }
  if (QFileInfo::exists(vystup)) {
    std::fprintf(stderr, "Úplný export se obnovuje do nové databáze, ale soubor %s už existuje.\n",
                 vystup.toLocal8Bit().constData());
    return kOdmitnuto;
  }
  std::string chyba;
  std::vector<std::string> upozorneni;
  const int pocet = vymena::ObnovDoSouboru(data, Cesta(vstup), vystup, env.db().kontext(), chyba,
                                           upozorneni, {}, kontakty ? Cesta(*kontakty) : QString());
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
  const Args a(args, {"heslo", "mapping", "type", "separator", "kontakty"},
               {"no-header", "jen-souhrn"});
  a.expectPositional(2);
  const std::string& vstup = a.positional()[0];
  const QString vystup = Cesta(a.positional()[1]);
  vymena::PripravenyImport imp;
  std::unique_ptr<TNKontakty> kontakty;
  QString souborKontaktu;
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
        return obnov(env, data, vstup, vystup, a.value("kontakty"));
      case vymena::Priprava::Pripraveno:
        break;
    }
    kontakty = kontaktyProPujcky(env, a, imp, souborKontaktu);
  } catch (const ChybaVstupu& e) {
    std::fprintf(stderr, "%s\n", e.message.c_str());
    return kOdmitnuto;
  }
  const bool jenSouhrn = a.has("jen-souhrn");
  if (!jenSouhrn) {
    if (!env.ZamkniProZapis(QFileInfo(vystup).absoluteFilePath())) return kOdmitnuto;
    if (kontakty && !env.ZamkniKontaktyProZapis(souborKontaktu)) return kOdmitnuto;
  }
  std::printf("%s", vymena::TextSouhrnu(vymena::SouhrnPredPridanim(imp, kontakty.get())).c_str());
  if (jenSouhrn) return kUspech;
  TNMediaList& db = env.db();
  if (QFileInfo::exists(vystup)) {
    if (!env.OtevriDatabazi(vystup, Heslo(a.value("heslo")))) return kOdmitnuto;
  } else {
    db.NovaDatabaze();
  }
  // Bound to the output file, so that the covers go straight into its covers folder.
  db.CestaSouboru = tn(QFileInfo(vystup).absoluteFilePath());
  const int kontaktuPred = kontakty ? kontakty->Pocet() : 0;
  const int pridano = vymena::PridejDoDatabaze(db, imp, kontakty.get());
  if (pridano < 0) {
    std::fprintf(stderr, "Záznamy se do databáze nevejdou.\n");
    return kOdmitnuto;
  }
  if (!db.UlozDatabazi(QFileInfo(vystup).absoluteFilePath(), true, true)) return kOdmitnuto;
  std::printf("Přidáno: %s.\n", vymena::PocetZaznamu(pridano).c_str());
  // An address book opened from a file it was not saved to counts as changed: the count tells.
  if (kontakty && kontakty->Pocet() > kontaktuPred) {
    if (!kontakty->Uloz(souborKontaktu, false)) {
      std::fprintf(stderr, "Soubor kontaktů %s nelze uložit.\n", souborKontaktu.toUtf8().data());
      return kOdmitnuto;
    }
    std::printf("Nové kontakty jsou uloženy v souboru %s.\n", souborKontaktu.toUtf8().data());
  }
  return kUspech;
}

}  // namespace cli
