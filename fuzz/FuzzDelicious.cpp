// The Delicious Library import: any bytes as a library file (version 1 or 2), prepared as
// the import does; what it accepts passes the checks of FuzzImport.h.
#include "FuzzImport.h"
#include "core/FileIO.h"
#include "exchange/ImportDelicious.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  std::string bajty;
  VTLN_FUZZ_PLATI(fileio::readWholeFile(p.zapis("vstup.xml", data, size), bajty));
  vymena::PripravenyImport imp;
  std::string chyba;
  if (!vymena::PripravDelicious(bajty, imp, chyba)) {
    VTLN_FUZZ_PLATI(imp.zaznamy.empty() && !chyba.empty());
    return 0;
  }
  ZkontrolujZaznamy(imp);
  if (!imp.zaznamy.empty()) PridejAUloz(p, imp);
  return 0;
}
