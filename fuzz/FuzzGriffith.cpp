// The Griffith import: any bytes as an XML export, prepared as the import does; what it
// accepts passes the checks of FuzzImport.h.
#include "FuzzImport.h"
#include "core/FileIO.h"
#include "exchange/ImportGriffith.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  std::string bajty;
  const QString soubor = p.zapis("vstup.xml", data, size);
  VTLN_FUZZ_PLATI(fileio::readWholeFile(soubor, bajty));
  vymena::PripravenyImport imp;
  std::string chyba;
  if (!vymena::PripravGriffith(bajty, imp, chyba, soubor)) {
    VTLN_FUZZ_PLATI(imp.zaznamy.empty() && !chyba.empty());
    return 0;
  }
  ZkontrolujZaznamy(imp);
  if (!imp.zaznamy.empty()) PridejAUloz(p, imp);
  return 0;
}
