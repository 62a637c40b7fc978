// The GCstar import: any bytes as a .gcs file, prepared as the import does; what it
// accepts passes the checks of FuzzImport.h.
#include "FuzzImport.h"
#include "exchange/ImportGCstar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  return ZkusKatalog(p, data, size, "vstup.gcs",
                     [](std::string_view d, auto& imp, auto& chyba, const QString& soubor) {
                       return vymena::PripravGCstar(d, imp, chyba, soubor);
                     });
}
