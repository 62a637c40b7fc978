// The open and save of 100 000 generated records against the machine's own floor, as
// ratios: open against reading the file's bytes into memory, save against writing the
// same number of bytes and one fsync, and the memory the open database holds against
// the file's size. Run for the generator's texts (argument 1) and texts twice as long (2).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "GeneratorDatabaze.h"
#include "MereniProcesu.h"
#include "TicheDialogy.h"
#include "core/FileIO.h"
#include "core/Kontext.h"
#include "core/Pamet.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace {

using mereni::Hodiny;
using mereni::rezidentni;
using mereni::sekundy;

struct Prostredi {
  QTemporaryDir tmp;
  TicheDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};
  std::map<int, QString> soubory;  // by text factor

  Prostredi() {
    TNCommon::instance().NastavSlozkuProgramu(QStringLiteral(VTLN_RESOURCE_DIR));
    TNCommon::instance().NactiZnaky();
    slozky.NastavAplikacniData(tmp.path());
    slozky.NastavSlozkuAplikace(QStringLiteral("Vitrolan 1"));
    setup.NastavCislo("PocetSpusteni", 1, typ::U32);
  }
  static Prostredi& get() {
    static Prostredi p;
    return p;
  }
  // The database of 100 000 records with that text factor, generated once.
  const QString& soubor(int nasobek) {
    QString& s = soubory[nasobek];
    if (s.isEmpty()) {
      TNMediaPujcky pujcky;
      TNMediaList db{kontext, pujcky};
      VolbyGeneratoru volby{100000, 42, false};
      volby.nasobekTextu = nasobek;
      GenerujDatabazi(db, volby);
      s = tmp.path() + QStringLiteral("/bench%1.dtb").arg(nasobek);
      db.UlozDatabazi(s, true, true);
    }
    return s;
  }
};

// Seconds to take fresh memory of that size from the system and write every page once:
// what holding the decoded database costs before any decoding.
double cerstvaPamet(size_t bajtu) {
  const auto t = Hodiny::now();
  void* p = ::mmap(nullptr, bajtu, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return 0;
  std::memset(p, 1, bajtu);
  const double s = sekundy(t);
  ::munmap(p, bajtu);
  return s;
}

bool zapisSFsync(const std::string& cesta, const std::string& data) {
  const int fd = ::open(cesta.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
  ok = ::fsync(fd) == 0 && ok;
  return ::close(fd) == 0 && ok;
}

// Each iteration: read the bytes, open, write the bytes with fsync, save. The counters
// are the mean seconds of each and the ratios the targets speak of.
void BM_OtevritAUlozitProtiDiskuAPameti(benchmark::State& state) {
  Prostredi& p = Prostredi::get();
  const QString& soubor = p.soubor(static_cast<int>(state.range(0)));
  const std::string kopie = (p.tmp.path() + QStringLiteral("/kopie.bin")).toStdString();
  const double velikost = static_cast<double>(QFileInfo(soubor).size());
  double cteni = 0, otevreni = 0, zapis = 0, ulozeni = 0, pamet = 0, dotyk = 0;
  for (auto _ : state) {
    auto t = Hodiny::now();
    std::string data;
    fileio::readWholeFile(soubor, data);
    cteni += sekundy(t);
    malloc_trim(0);
    const double pred = rezidentni();
    TNMediaPujcky pujcky;
    auto db = std::make_unique<TNMediaList>(p.kontext, pujcky);
    t = Hodiny::now();
    db->OtevriDatabazi(soubor, true);
    otevreni += sekundy(t);
    const double drzi = rezidentni() - pred;
    pamet += drzi;
    dotyk += cerstvaPamet(static_cast<size_t>(std::max(drzi, 4096.0)));
    t = Hodiny::now();
    zapisSFsync(kopie, data);
    zapis += sekundy(t);
    t = Hodiny::now();
    db->UlozDatabazi(soubor, true, true);
    ulozeni += sekundy(t);
    state.counters["zaznamu"] = db->Pocet();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["MB"] = velikost / 1e6;
  state.counters["cteni_s"] = cteni / n;
  state.counters["otevreni_s"] = otevreni / n;
  state.counters["zapis_fsync_s"] = zapis / n;
  state.counters["ulozeni_s"] = ulozeni / n;
  state.counters["otevreni_x"] = otevreni / cteni;  // target: at most 5
  // The floor of the open on this machine: reading the bytes plus writing once to as
  // much fresh memory as the open database holds.
  state.counters["cerstva_pamet_s"] = dotyk / n;
  state.counters["podlaha_x"] = (cteni + dotyk) / cteni;
  state.counters["ulozeni_x"] = ulozeni / zapis;     // target: at most 5
  state.counters["pamet_x"] = pamet / n / velikost;  // target: at most 2
}

}  // namespace

BENCHMARK(BM_OtevritAUlozitProtiDiskuAPameti)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
int main(int argc, char** argv) {
  NastavPametProVelkaData();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
