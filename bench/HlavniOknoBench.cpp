// Benchmarks of the main window with 100 000 generated records: showing a tab (rebuild,
// sort, refill), a header-click re-sort and painting one screen of rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "GeneratorDatabaze.h"
#include "TicheDialogy.h"
#include "app/Program.h"
#include "core/Pamet.h"
#include "listview/ui/SeznamZaznamu.h"
#include "listview/ui/TfrmMain.h"

namespace {

// Keeps one main window over a generated database, which the benchmarks drive by marking the data
// as changed and refreshing the list, or by scrolling it and painting into an image. They share
// the window, so a sort or scroll position left by one is there for the next. program takes
// dialogy and okno takes program, so the member order matters.
struct Okno {
  QTemporaryDir tmp;
  TicheDialogy dialogy;
  Program program{dialogy, {QStringLiteral(VTLN_RESOURCE_DIR), tmp.path(), tmp.path() + "/k.key"}};
  TfrmMain okno{program};
  Okno() {
    okno.Spust();
    program.setup.NastavCislo("NezobrazovatViteZe", 1, typ::Bool);
    program.databaze.NovaDatabaze();
    GenerujDatabazi(program.databaze, {100000, 42, false});
    program.setup.NastavCislo("ZobrazitNahled", 0, typ::Bool);  // a full screen of rows
    okno.AktivujNastaveni();
    okno.showNormal();
    // A fixed size keeps the number of painted rows comparable between runs.
    okno.resize(1000, 800);
    okno.ObnovSeznam();
  }
  static Okno& get() {
    static Okno o;
    return o;
  }
};

void BM_ZobrazitZalozku(benchmark::State& state) {
  Okno& o = Okno::get();
  for (auto _ : state) {
    o.program.databaze.OznacZmeny(true, false);
    o.okno.ZobrazZalozku(0);
  }
  state.counters["radku"] = o.okno.Seznam()->PocetRadku();
}

void BM_TrideniKlikem(benchmark::State& state) {
  Okno& o = Okno::get();
  for (auto _ : state) {
    // The click comes before the refresh, so that the rebuild sorts by the column just chosen.
    o.okno.AktivniSloupce().KlikNaHlavicku(2);
    o.program.databaze.OznacZmeny(true, false);
    o.okno.ObnovSeznam();
  }
}

void BM_VykreslitObrazovku(benchmark::State& state) {
  Okno& o = Okno::get();
  SeznamZaznamu* s = o.okno.Seznam();
  QImage img(s->viewport()->size(), QImage::Format_RGB32);
  int radek = 0;
  for (auto _ : state) {
    s->NastavPrvniRadek(radek);
    // Jumps far enough that each pass paints other rows. With 100 000 rows the modulus is 99 950:
    // 0, 5000 and so on to 95 000, then 50, 5050. With 50 rows or fewer, max makes it 1, which
    // avoids dividing by zero and stays at row 0.
    radek = (radek + 5000) % std::max(s->PocetRadku() - 50, 1);
    s->viewport()->render(&img);
  }
  state.counters["radku_na_obrazovce"] = s->RadkuNaStranku();
}

}  // namespace

BENCHMARK(BM_ZobrazitZalozku)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TrideniKlikem)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_VykreslitObrazovku)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char** argv) {
  NastavPametProVelkaData();
  // Qt picks its platform plugin while QApplication is constructed, so this must be set earlier;
  // no display is then needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Widgets need a QApplication, and the window is first built inside RunSpecifiedBenchmarks.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
