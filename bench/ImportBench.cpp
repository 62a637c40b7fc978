// The Tellico import of a 100 000-entry film collection (a cast table, genres, created and
// modified dates, a loan for every tenth entry), its format told by content as the
// program does, against the machine's own floor: the time to prepare the records against
// reading the file's bytes, and the memory the prepared records hold, and the most the
// read took on the way, against the file's size; and the time to add them to a database.
// A second collection of 10 000 entries, each with a picture of its own given inline,
// measures the same with covers, whose adding writes them into the database's cover
// store.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <string>

#include "MereniProcesu.h"
#include "TicheDialogy.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/Kontext.h"
#include "core/Slozky.h"
#include "core/TNCommon.h"
#include "core/TNSetup.h"
#include "exchange/ImportSouboru.h"
#include "loans/TNMediaPujcky.h"
#include "media/TNMediaList.h"

namespace {

using mereni::Hodiny;
using mereni::rezidentni;
using mereni::sekundy;

// A small JPEG of its own for each entry, in base64.
std::string obrazek(int i) {
  QImage img(64, 48, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(i * 37 % 256, i * 91 % 256, i % 256));
  for (int x = 0; x < 64; ++x)
    img.setPixel(x, (i + x) % 48, qRgb(255, x * 4, i % 200));
  QByteArray jpg;
  QBuffer b(&jpg);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "JPEG", 80);
  return jpg.toBase64().toStdString();
}

std::string sbirka(int pocet, bool obaly = false) {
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
           "<mdate><year>2026</year><month>04</month><day>05</day></mdate>" +
           (obaly ? "<cover>o" + n + ".jpeg</cover>" : std::string()) + "</entry>\n";
    if (i % 10 == 0)
      pujcky += "   <loan uid=\"u" + n + "\" entryRef=\"" + n + "\" loanDate=\"2026-04-05\"/>\n";
  }
  xml += " </collection>\n";
  if (obaly) {
    xml += " <images>\n";
    for (int i = 1; i <= pocet; ++i) {
      const std::string n = std::to_string(i);
      xml += "  <image id=\"o" + n + ".jpeg\" format=\"JPEG\">" + obrazek(i) + "</image>\n";
    }
    xml += " </images>\n";
  }
  return xml + pujcky + "  </borrower>\n </borrowers>\n</tellico>\n";
}

void mer(benchmark::State& state, int pocet, bool obaly) {
  QTemporaryDir tmp;
  const QString soubor = tmp.path() + QStringLiteral("/filmy.xml");
  fileio::writeFileAtomic(soubor, sbirka(pocet, obaly));
  TicheDialogy dialogy;
  TNSetup setup;
  Slozky slozky{TNCommon::instance(), dialogy};
  Kontext kontext{dialogy, setup, slozky};
  slozky.NastavAplikacniData(tmp.path());
  double cteni = 0, priprava = 0, pamet = 0, maximum = 0, velikost = 0, pridani = 0;
  size_t obalu = 0;
  for (auto _ : state) {
    auto t = Hodiny::now();
    std::string data;
    fileio::readWholeFile(soubor, data);
    cteni = sekundy(t);
    velikost = static_cast<double>(data.size());
    malloc_trim(0);  // what an earlier benchmark freed would hide this one's memory
    const double pred = rezidentni();
    mereni::vynulujSpicku();
    t = Hodiny::now();
    vymena::PripravenyImport imp;
    std::string chyba;
    // As the window and the command-line tool read a file: its format told first.
    if (vymena::PripravSoubor(data, soubor, imp, chyba) != vymena::Priprava::Pripraveno ||
        imp.Pocet() != static_cast<size_t>(pocet)) {
      state.SkipWithError(chyba.c_str());
      return;
    }
    priprava = sekundy(t);
    pamet = rezidentni() - pred;
    maximum = mereni::spicka() - pred;
    // Adding the prepared records to an empty database, as the summary's "Přidat" does;
    // the covers go into the store beside the database's file.
    TNMediaPujcky pujcky;
    TNMediaList db{kontext, pujcky};
    db.CestaSouboru = tn(tmp.path() + QStringLiteral("/filmy.dtb"));
    t = Hodiny::now();
    if (vymena::PridejDoDatabaze(db, imp) != pocet) {
      state.SkipWithError("records not added");
      return;
    }
    pridani = sekundy(t);
    obalu = 0;
    for (int i = 0; i < db.Pocet(); ++i)
      obalu += static_cast<size_t>(db[i].Obaly.Pocet());
  }
  if (obaly && obalu != static_cast<size_t>(pocet)) state.SkipWithError("covers not added");
  state.counters["soubor_MB"] = velikost / 1e6;
  state.counters["cteni_s"] = cteni;
  state.counters["priprava_s"] = priprava;
  state.counters["pridani_s"] = pridani;
  state.counters["cas_proti_cteni"] = priprava / std::max(cteni, 1e-9);
  state.counters["pamet_proti_souboru"] = pamet / std::max(velikost, 1.0);
  state.counters["spicka_proti_souboru"] = maximum / std::max(velikost, 1.0);
}

void BM_Tellico100000(benchmark::State& state) {
  mer(state, 100000, false);
}
BENCHMARK(BM_Tellico100000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_Tellico10000SObaly(benchmark::State& state) {
  mer(state, 10000, true);
}
BENCHMARK(BM_Tellico10000SObaly)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
