// The Collectorz import: any bytes as an XML export, prepared as the import does; what it
// accepts passes the checks of FuzzImport.h.
#include "FuzzImport.h"
#include "exchange/ImportCollectorz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  return ZkusKatalog(p, data, size, "vstup.xml",
                     [](std::string_view d, auto& imp, auto& chyba, const QString& soubor) {
                       return vymena::PripravCollectorz(d, imp, chyba, soubor);
                     });
}
