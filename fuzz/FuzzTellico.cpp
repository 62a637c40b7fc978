// The Tellico import: any bytes as the chosen file; what looks like a collection (a zip
// or XML) is prepared as the import does, and what it accepts passes the checks of
// FuzzImport.h.
#include "FuzzImport.h"
#include "core/FileIO.h"
#include "exchange/ImportTellico.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  std::string bajty;
  const QString soubor = p.zapis("vstup.tc", data, size);
  VTLN_FUZZ_PLATI(fileio::readWholeFile(soubor, bajty));
  if (!vymena::JeTellico(bajty)) return 0;  // the import takes it for another format
  vymena::PripravenyImport imp;
  std::string chyba;
  if (!vymena::PripravTellico(bajty, imp, chyba, soubor)) {
    VTLN_FUZZ_PLATI(imp.Pocet() == 0 && !chyba.empty());
    return 0;
  }
  ZkontrolujZaznamy(imp);
  if (imp.Pocet() != 0) PridejAUloz(p, imp);
  return 0;
}
