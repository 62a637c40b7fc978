// The complete JSON export of a generated 100 000-record database (covers with their
// thumbnails, every sub-list) and its restore, against saving the same database: the
// export is meant to take about the time of a save. Counters: seconds of the save, the
// export to its file, the restore from the document's bytes (read, checked and built)
// and the restore into a new file (with its save); the sizes of both files.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "GeneratorDatabaze.h"
#include "MereniProcesu.h"
#include "TicheDialogy.h"
#include "core/FileIO.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "exchange/JsonDatabaze.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace {

using mereni::Hodiny;
using mereni::sekundy;

void BM_UplnyExport100000(benchmark::State& state) {
  QTemporaryDir tmp;
  TNCommon::instance().NastavSlozkuProgramu(QStringLiteral(VTLN_RESOURCE_DIR));
  TNCommon::instance().NactiZnaky();
  TicheDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};
  slozky.NastavAplikacniData(tmp.path());
  slozky.NastavSlozkuAplikace("Vitrolan 1");
  setup.NastavCislo("PocetSpusteni", 1, typ::U32);
  TNMediaPujcky pujcky;
  auto db = std::make_unique<TNMediaList>(kontext, pujcky);
  VolbyGeneratoru v;
  v.pocet = 100000;
  v.obaly = true;
  GenerujDatabazi(*db, v);
  const QString dtb = tmp.path() + QStringLiteral("/velka.dtb");
  const QString json = tmp.path() + QStringLiteral("/velka.json");
  double ulozeni = 0, export_ = 0, obnova = 0, obnovaDoSouboru = 0, dtbB = 0, jsonB = 0;
  for (auto _ : state) {
    auto t = Hodiny::now();
    db->UlozDatabazi(dtb, false, false);
    ulozeni = sekundy(t);
    t = Hodiny::now();
    vymena::SouhrnExportu souhrn;
    vymena::UlozUplnyExport(json, *db, souhrn);
    export_ = sekundy(t);
    std::string data;
    fileio::readWholeFile(json, data);
    t = Hodiny::now();
    {
      TNMediaPujcky p2;
      auto obnovena = std::make_unique<TNMediaList>(kontext, p2);
      std::string chyba;
      if (!vymena::ObnovZJson(data, *obnovena, chyba)) state.SkipWithError(chyba.c_str());
    }
    obnova = sekundy(t);
    t = Hodiny::now();
    std::string chyba;
    std::vector<std::string> upozorneni;
    vymena::ObnovDoSouboru(data, json, tmp.path() + QStringLiteral("/obnovena.dtb"), kontext, chyba,
                           upozorneni);
    obnovaDoSouboru = sekundy(t);
    dtbB = static_cast<double>(fileio::stampOf(dtb).size);
    jsonB = static_cast<double>(data.size());
  }
  state.counters["ulozeni_s"] = ulozeni;
  state.counters["export_s"] = export_;
  state.counters["obnova_s"] = obnova;
  state.counters["obnova_do_souboru_s"] = obnovaDoSouboru;
  state.counters["dtb_MB"] = dtbB / 1e6;
  state.counters["json_MB"] = jsonB / 1e6;
  state.counters["export_ku_ulozeni"] = export_ / ulozeni;
  TNCommon::instance().NastavSlozkuProgramu({});
}

}  // namespace

BENCHMARK(BM_UplnyExport100000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
