// The Delicious Library import: any bytes as a library file (version 1 or 2), prepared as
// the import does; what it accepts passes the checks of FuzzImport.h.
#include "FuzzImport.h"
#include "exchange/ImportDelicious.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  return ZkusKatalog(p, data, size, "vstup.xml",
                     [](std::string_view d, auto& imp, auto& chyba, const QString&) {
                       return vymena::PripravDelicious(d, imp, chyba);
                     });
}
