// Benchmarks of the database with 100 000 generated records (no covers): open, save,
// rebuilding and sorting tab 0 by title, and a search over every field of every record.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "GeneratorDatabaze.h"
#include "TicheDialogy.h"
#include "core/Kontext.h"
#include "core/Pamet.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "listview/SestaveniSeznamu.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace {

// One generated database shared by the benchmarks, saved once to a file.
struct Prostredi {
  // Members are built in this order and destroyed in reverse. slozky takes dialogy, kontext takes
  // both of them and setup, and db takes kontext and pujcky, so moving one up would hand over an
  // object not yet constructed.
  QTemporaryDir tmp;
  TicheDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};
  TNMediaPujcky pujcky;
  TNMediaList db{kontext, pujcky};
  QString soubor;

  Prostredi() {
    TNCommon::instance().NastavSlozkuProgramu(QStringLiteral(VTLN_RESOURCE_DIR));
    TNCommon::instance().NactiZnaky();
    slozky.NastavAplikacniData(tmp.path());
    slozky.NastavSlozkuAplikace(QStringLiteral("Vitrolan 1"));
    setup.NastavCislo("PocetSpusteni", 1, typ::U32);
    GenerujDatabazi(db, {100000, 42, false});
    soubor = tmp.path() + QStringLiteral("/bench.dtb");
    db.UlozDatabazi(soubor, true, true);
  }
  // Built at the first call, which each benchmark makes before its timed loop. Generating and
  // saving the records is therefore not measured, and a benchmark picked alone by a filter still
  // finds its data.
  static Prostredi& get() {
    static Prostredi p;
    return p;
  }
};

// Every pass opens into the same db, which already holds records, not into a fresh one.
void BM_Otevrit(benchmark::State& state) {
  Prostredi& p = Prostredi::get();
  for (auto _ : state)
    benchmark::DoNotOptimize(p.db.OtevriDatabazi(p.soubor, true));
  state.counters["zaznamu"] = p.db.Pocet();
  // Millions of bytes, not mebibytes: a file of 25 000 000 bytes shows as 25.
  state.counters["MB"] = static_cast<double>(QFileInfo(p.soubor).size()) / 1e6;
}

// Overwrites the file that BM_Otevrit reads, so an open that runs later reads the result of the
// last save here.
void BM_Ulozit(benchmark::State& state) {
  Prostredi& p = Prostredi::get();
  for (auto _ : state)
    benchmark::DoNotOptimize(p.db.UlozDatabazi(p.soubor, true, true));
}

void BM_SestavitASetriditPodleNazvu(benchmark::State& state) {
  Prostredi& p = Prostredi::get();
  p.db.Zalozka = 0;
  p.db.VytvorVychoziSloupce(0);
  for (auto _ : state) {
    // Marking the data as changed belongs in the loop, so that each pass has a list to rebuild.
    p.db.OznacZmeny(true, false);
    seznam::SestavSeznam(p.db, p.db.Sloupce[0], p.dialogy);
  }
  state.counters["radku"] = p.db.Filtry[0].Pocet();
}

void BM_HledatVeVsechPolich(benchmark::State& state) {
  Prostredi& p = Prostredi::get();
  const TNString hledany = cz("zahrada");
  for (auto _ : state) {
    int nalezeno = 0;
    // Visits all records with no early exit, so the time does not depend on where the first match
    // lies.
    for (int i = 0; i < p.db.Pocet(); ++i)
      nalezeno += p.db[i].Obsahuje(hledany.view(), 0) ? 1 : 0;
    // Using the count keeps the compiler from dropping the search as dead code.
    benchmark::DoNotOptimize(nalezeno);
  }
}

}  // namespace

BENCHMARK(BM_Otevrit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Ulozit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SestavitASetriditPodleNazvu)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HledatVeVsechPolich)->Unit(benchmark::kMillisecond)->Iterations(5);
int main(int argc, char** argv) {
  // Comes before the first get(), so the memory settings are in place when the large database is
  // allocated.
  NastavPametProVelkaData();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
