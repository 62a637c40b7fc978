// Benchmarks of the record dialog with 100 000 generated records and 5 000 entries in
// each of the category and keyword lists: opening the dialog on a record (page built,
// record shown), saving it from the dialog, the list's refresh after the save (only the
// current tab is rebuilt), the same-title check run at each key of a new title, and
// deleting a category that records use (their count, then the save that takes it out
// of every record).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "GeneratorDatabaze.h"
#include "TicheDialogy.h"
#include "app/Program.h"
#include "core/Pamet.h"
#include "editor/EditorCiselniku.h"
#include "editor/PodobnyZaznam.h"
#include "editor/ui/StrankaZaznam.h"
#include "listview/ui/TfrmMain.h"
#include "users/ui/SpravceDialogu.h"
#include "users/ui/TfrmUnidlg.h"

namespace {

constexpr int kZaznam = 50000;

struct Prostredi {
  QTemporaryDir tmp;
  TicheDialogy dialogy;
  Program program{dialogy, {QStringLiteral(VTLN_RESOURCE_DIR), tmp.path(), tmp.path() + "/k.key"}};
  TfrmMain okno{program};
  SpravceDialogu spravce{program, &okno};

  Prostredi() {
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    TNMediaList& db = program.databaze;
    db.NovaDatabaze();
    GenerujDatabazi(db, {100000, 42, false});
    for (int i = 0; i < 5000; ++i) {
      db.SeznamKategorii.Pridej(TNString("Kategorie " + std::to_string(i)));
      db.SeznamKlicovychSlov.Pridej(TNString("slovo " + std::to_string(i)));
    }
    TNMediaItem& z = db[kZaznam];
    z.PorizovaciCena = 34950;  // generated amounts may exceed what the file holds
    z.Pujcovne = 2500;
    for (int k = 0; k < 10; ++k) {
      z.Kategorie.push_back(db.SeznamKategorii[k * 400].ID);
      z.Keywords.push_back(db.SeznamKlicovychSlov[k * 450].ID);
    }
    okno.AktivujNastaveni();
    okno.ObnovSeznam();
  }
  static Prostredi& get() {
    static Prostredi p;
    return p;
  }
  // The dialog window on the record, prepared and shown as the dialog host does it.
  std::unique_ptr<TfrmUnidlg> otevri() {
    auto d = std::make_unique<TfrmUnidlg>(spravce, 0, QStringLiteral("ZaznamAudioVideoKniha"),
                                          kZaznam, program.databaze[kZaznam].Typ);
    d->AktivujDialog();
    d->FormActivate();
    return d;
  }
};

void BM_OtevritZaznam(benchmark::State& state) {
  Prostredi& p = Prostredi::get();
  for (auto _ : state) {
    auto d = p.otevri();
    benchmark::DoNotOptimize(d.get());
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
}

void BM_UlozitZaznam(benchmark::State& state) {
  Prostredi& p = Prostredi::get();
  for (auto _ : state) {
    state.PauseTiming();
    auto d = p.otevri();
    state.ResumeTiming();
    const bool ulozeno = d->stranka()->Uloz();
    state.PauseTiming();
    if (!ulozeno) {
      state.SkipWithError(p.dialogy.posledni.utf8().c_str());
      break;
    }
    d.reset();
    state.ResumeTiming();
  }
}

void BM_ObnovitSeznamPoUlozeni(benchmark::State& state) {
  Prostredi& p = Prostredi::get();
  for (auto _ : state) {
    p.program.databaze.OznacZmeny(true, true);
    p.okno.ObnovSeznam();
  }
}

void BM_PodobnyNazev(benchmark::State& state) {
  Prostredi& p = Prostredi::get();
  const TNString nazev = p.program.databaze[kZaznam].Nazev;
  for (auto _ : state)
    benchmark::DoNotOptimize(NajdiPodobnyZaznam(p.program.databaze, 2, nazev, 0));
}

void BM_VymazatPouzitouKategorii(benchmark::State& state) {
  Prostredi& p = Prostredi::get();
  TNMediaList& db = p.program.databaze;
  for (auto _ : state) {
    EditorCiselniku e(db, p.dialogy, DruhCiselniku::Kategorie);
    e.Priprav();
    benchmark::DoNotOptimize(PocetPouziti(db, DruhCiselniku::Kategorie, e.Kopie()[0].ID));
    e.Kopie().Smaz(0);  // as after "Ano"
    e.Uloz();
  }
}

}  // namespace

BENCHMARK(BM_OtevritZaznam)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_UlozitZaznam)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ObnovitSeznamPoUlozeni)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PodobnyNazev)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_VymazatPouzitouKategorii)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
  NastavPametProVelkaData();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
