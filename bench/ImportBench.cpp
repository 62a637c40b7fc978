// The Tellico import of a 100 000-entry film collection (a cast table, genres, created and
// modified dates, a loan for every tenth entry) against the machine's own floor: the time
// to prepare the records against reading the file's bytes, and the memory the prepared
// records hold against the file's size; and the time to add them to a database.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <string>

#include "MereniProcesu.h"
#include "TicheDialogy.h"
#include "core/FileIO.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "exchange/ImportTellico.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace {

using mereni::Hodiny;
using mereni::rezidentni;
using mereni::sekundy;

std::string sbirka(int pocet) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tellico syntaxVersion=\"11\">\n"
      " <collection title=\"Filmy\" type=\"3\">\n  <fields><field name=\"_default\"/></fields>\n";
  std::string pujcky = " <borrowers>\n  <borrower name=\"Jana Nováková\">\n";
  for (int i = 1; i <= pocet; ++i) {
    const std::string n = std::to_string(i);
    xml += "  <entry id=\"" + n + "\"><title>Film číslo " + n + "</title><years><year>" +
           std::to_string(1950 + i % 70) + "</year></years><directors><director>Režisér " +
           std::to_string(i % 997) +
           "</director></directors><genres><genre>Drama</genre><genre>Komedie</genre></genres>"
           "<casts><cast><column>Herec A" +
           n +
           "</column><column>Role A</column></cast>"
           "<cast><column>Herec B" +
           n +
           "</column><column>Role B</column></cast></casts>"
           "<running-time>" +
           std::to_string(80 + i % 60) +
           "</running-time>"
           "<comments>Poznámka &lt;b&gt;k filmu&lt;/b&gt; " +
           n +
           "</comments>"
           "<cdate><year>2011</year><month>05</month><day>29</day></cdate>"
           "<mdate><year>2026</year><month>04</month><day>05</day></mdate></entry>\n";
    if (i % 10 == 0)
      pujcky += "   <loan uid=\"u" + n + "\" entryRef=\"" + n + "\" loanDate=\"2026-04-05\"/>\n";
  }
  return xml + " </collection>\n" + pujcky + "  </borrower>\n </borrowers>\n</tellico>\n";
}

void BM_Tellico100000(benchmark::State& state) {
  QTemporaryDir tmp;
  const QString soubor = tmp.path() + QStringLiteral("/filmy.xml");
  fileio::writeFileAtomic(soubor, sbirka(100000));
  TicheDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};
  slozky.NastavAplikacniData(tmp.path());
  double cteni = 0, priprava = 0, pamet = 0, velikost = 0, pridani = 0;
  for (auto _ : state) {
    auto t = Hodiny::now();
    std::string data;
    fileio::readWholeFile(soubor, data);
    cteni = sekundy(t);
    velikost = static_cast<double>(data.size());
    const double pred = rezidentni();
    t = Hodiny::now();
    vymena::PripravenyImport imp;
    std::string chyba;
    if (!vymena::PripravTellico(data, imp, chyba) || imp.zaznamy.size() != 100000) {
      state.SkipWithError(chyba.c_str());
      return;
    }
    priprava = sekundy(t);
    pamet = rezidentni() - pred;
    // Adding the prepared records to an empty database, as the summary's "Přidat" does.
    TNMediaPujcky pujcky;
    TNMediaList db{kontext, pujcky};
    t = Hodiny::now();
    if (vymena::PridejDoDatabaze(db, imp) != 100000) {
      state.SkipWithError("records not added");
      return;
    }
    pridani = sekundy(t);
  }
  state.counters["soubor_MB"] = velikost / 1e6;
  state.counters["cteni_s"] = cteni;
  state.counters["priprava_s"] = priprava;
  state.counters["pridani_s"] = pridani;
  state.counters["cas_proti_cteni"] = priprava / std::max(cteni, 1e-9);
  state.counters["pamet_proti_souboru"] = pamet / std::max(velikost, 1.0);
}
BENCHMARK(BM_Tellico100000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
