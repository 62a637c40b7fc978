// The Tellico export of 100 000 generated records (seed 42, every kind, with loans; no
// covers) set against the save of the same database: both write a whole file from the
// records in memory, the export its XML (about twice the database's size) compressed
// into a zip per kind.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "GeneratorDatabaze.h"
#include "MereniProcesu.h"
#include "TicheDialogy.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "exchange/ExportTellico.h"
#include "exchange/ExportZaznamu.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace {

using mereni::Hodiny;
using mereni::sekundy;

void BM_Tellico100000ProtiUlozeni(benchmark::State& state) {
  QTemporaryDir tmp;
  TicheDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};
  TNCommon::instance().NastavSlozkuProgramu(QStringLiteral(VTLN_RESOURCE_DIR));
  TNCommon::instance().NactiZnaky();
  slozky.NastavAplikacniData(tmp.path());
  slozky.NastavSlozkuAplikace(QStringLiteral("Vitrolan 1"));
  setup.NastavCislo("PocetSpusteni", 1, typ::U32);
  TNMediaPujcky pujcky;
  TNMediaList db{kontext, pujcky};
  GenerujDatabazi(db, VolbyGeneratoru{100000, 42, false});
  const QString databaze = tmp.path() + QStringLiteral("/bench.dtb");
  double ulozeni = 0, tellico = 0, velikost = 0, databazeMB = 0;
  for (auto _ : state) {
    auto t = Hodiny::now();
    if (!db.UlozDatabazi(databaze, true, true)) {
      state.SkipWithError("database not saved");
      return;
    }
    ulozeni = sekundy(t);
    databazeMB = static_cast<double>(QFileInfo(databaze).size()) / 1e6;
    std::vector<vymena::SouborTellico> soubory = vymena::SouboryTellico(
        db, vymena::VsechnyZaznamy(db), tmp.path() + QStringLiteral("/bench.tc"), 0);
    t = Hodiny::now();
    if (vymena::UlozTellico(db, soubory) != vymena::Vysledek::Hotovo) {
      state.SkipWithError("Tellico files not written");
      return;
    }
    tellico = sekundy(t);
    velikost = 0;
    for (const vymena::SouborTellico& s : soubory)
      velikost += static_cast<double>(QFileInfo(s.cesta).size());
  }
  state.counters["databaze_MB"] = databazeMB;
  state.counters["tc_MB"] = velikost / 1e6;
  state.counters["ulozeni_s"] = ulozeni;
  state.counters["tellico_s"] = tellico;
  state.counters["tellico_proti_ulozeni"] = tellico / std::max(ulozeni, 1e-9);
}
BENCHMARK(BM_Tellico100000ProtiUlozeni)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
