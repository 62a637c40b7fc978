/*
 * Turns the chosen records into a list of Tellico files, writes them, and prints the summary only
 * once writing has succeeded.
 */
#include "TellicoExport.h"

#include <cstdio>

#include "Commands.h"
#include "Environment.h"
#include "exchange/ExportTellico.h"

namespace cli {

int ExportujTellico(const TNMediaList& db, const std::vector<int>& vyber, const std::string& soubor,
                    int typ) {
  std::vector<vymena::SouborTellico> soubory =
      vymena::SouboryTellico(db, vyber, Cesta(soubor), typ);
  QString chybny;
  if (vymena::UlozTellico(db, soubory, {}, &chybny) != vymena::Vysledek::Hotovo) {
    std::fprintf(stderr, "Soubor %s nelze zapsat.\n", chybny.toUtf8().constData());
    return kOdmitnuto;
  }
  const std::string zprava = vymena::ZpravaTellico(soubory, typ);
  // A failed write here still reaches the exit code, because main checks stdout with fflush and
  // ferror after the command.
  std::fwrite(zprava.data(), 1, zprava.size(), stdout);
  return kUspech;
}

}  // namespace cli
