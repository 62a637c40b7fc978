// The Tellico import: any bytes as the chosen file; what looks like a collection (a zip
// or XML) is prepared as the import does. Accepted records are whole (a type with its
// part, a title, a year in range); they are added to a database bound to a file, with
// their covers through the cover store, and the database saves and opens again with
// the same records.
#include "FuzzProstredi.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "exchange/ImportTellico.h"
#include "loans/TNMediaPujcky.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

namespace {

void zkontrolujZaznamy(const vymena::PripravenyImport& imp) {
  for (const vymena::PripravenyZaznam& z : imp.zaznamy) {
    const int t = z.zaznam.Typ;
    VTLN_FUZZ_PLATI(t >= 1 && t <= 3);
    VTLN_FUZZ_PLATI((t == 1) == (z.zaznam.AudioInfo != nullptr));
    VTLN_FUZZ_PLATI((t == 2) == (z.zaznam.VideoInfo != nullptr));
    VTLN_FUZZ_PLATI((t == 3) == (z.zaznam.KnihaInfo != nullptr));
    VTLN_FUZZ_PLATI(!z.zaznam.Nazev.empty() && z.zaznam.DatumVydani.Rok <= 9999);
  }
}

void pridejAUloz(FuzzProstredi& p, vymena::PripravenyImport& imp) {
  const int pocet = static_cast<int>(imp.zaznamy.size());
  TNMediaPujcky pujcky;
  TNMediaList db(p.kontext, pujcky);
  const QString soubor = p.cesta("sbirka.dtb");
  db.CestaSouboru = tn(soubor);
  VTLN_FUZZ_PLATI(vymena::PridejDoDatabaze(db, imp) == pocet && db.Pocet() == pocet);
  for (int i = 0; i < pocet; ++i) {
    const vymena::PripravenyZaznam& z = imp.zaznamy[static_cast<size_t>(i)];
    VTLN_FUZZ_PLATI(db[i].Nazev == z.zaznam.Nazev && db[i].Typ == z.zaznam.Typ);
    VTLN_FUZZ_PLATI(db[i].Kategorie.size() <= z.kategorie.size());
    VTLN_FUZZ_PLATI(db[i].Obaly.Pocet() <= (z.obrazek.empty() ? 0 : 1));
  }
  VTLN_FUZZ_PLATI(db.UlozDatabazi(soubor, true, true));
  TNMediaPujcky pujcky2;
  TNMediaList db2(p.kontext, pujcky2);
  VTLN_FUZZ_PLATI(db2.OtevriDatabazi(soubor, true) && db2.Pocet() == pocet);
  for (int i = 0; i < pocet; ++i)
    VTLN_FUZZ_PLATI(db2[i].ID == db[i].ID && db2[i].Obaly.Pocet() == db[i].Obaly.Pocet());
  // Every input starts with an empty covers folder.
  QDir(obaly::SlozkaObalu(db, false)).removeRecursively();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  std::string bajty;
  VTLN_FUZZ_PLATI(fileio::readWholeFile(p.zapis("vstup.tc", data, size), bajty));
  if (!vymena::JeTellico(bajty)) return 0;  // the import takes it for CSV
  vymena::PripravenyImport imp;
  std::string chyba;
  if (!vymena::PripravTellico(bajty, imp, chyba)) {
    VTLN_FUZZ_PLATI(imp.zaznamy.empty() && !chyba.empty());
    return 0;
  }
  zkontrolujZaznamy(imp);
  if (!imp.zaznamy.empty()) pridejAUloz(p, imp);
  return 0;
}
