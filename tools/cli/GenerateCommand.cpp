// generate: a realistic database from the seeded generator, saved through the program's
// own writer. The same seed gives the same bytes: the database's creation and save
// times are fixed rather than taken from the clock.
#include <QFileInfo>

#include "Args.h"
#include "Commands.h"
#include "Environment.h"
#include "GeneratorDatabaze.h"
#include "Messages.h"
#include "core/Binary.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/TNCommon.h"
#include "media/TNMediaList.h"

namespace cli {
namespace {

TNDatumCas pevnyCas() {
  TNDatumCas d;
  d.Den = 1;
  d.Mesic = 1;
  d.Rok = 2024;
  d.Hodina = 12;
  return d;
}

// Writes the fixed time over the save time the writer stamped into the header.
bool prepisUlozeno(const QString& soubor, const TNDatumCas& cas) {
  std::string data;
  if (!fileio::readWholeFile(soubor, data)) return false;
  ByteReader in(data);
  int idAplikace = 0;
  int32_t n = 0;
  TNString text;
  TNDatumCas d;
  // Ulozeno follows the record count, the next id, the application and Vytvoreno.
  if (TNCommon::NactiHlavicku(in, TNMediaList::kHlavicka, &idAplikace) != TNMediaList::kVerze ||
      !in.u32(n) || !in.u32(n) || !text.Nacti(in, true, 8, true) || !d.Nacti(in)) {
    return false;
  }
  ByteWriter w;
  cas.Uloz(w);
  data.replace(in.pos(), w.size(), w.data());
  return fileio::writeFileAtomic(soubor, data);
}

}  // namespace

int Generate(Environment& env, const Argumenty& args) {
  const Args a(args, {"records", "seed", "damaged-covers", "lookup-entries", "text-factor"},
               {"covers", "extreme-texts", "odd-columns"});
  a.expectPositional(1);
  const std::optional<int64_t> pocet = a.integer("records", 0, TNMediaList::kKapacita);
  if (!pocet) throw UsageError{"Chybí volba --records N."};
  const auto seed = static_cast<uint32_t>(a.integer("seed", 0, UINT32_MAX).value_or(1));
  const QString soubor = QFileInfo(Cesta(a.positional()[0])).absoluteFilePath();

  if (!env.ZamkniProZapis(soubor)) return kOdmitnuto;
  TNMediaList& db = env.db();
  db.Vytvoreno = pevnyCas();
  // Bound to its file from the start, the database keeps its cover pictures beside it.
  db.CestaSouboru = tn(soubor);
  VolbyGeneratoru volby{static_cast<int>(*pocet), seed, a.has("covers")};
  volby.nasobekTextu = static_cast<int>(a.integer("text-factor", 1, 4).value_or(1));
  volby.vadneNahledy = static_cast<int>(a.integer("damaged-covers", 0, 100).value_or(0));
  volby.extremniTexty = a.has("extreme-texts");
  volby.divneSloupce = a.has("odd-columns");
  volby.polozekCiselniku = static_cast<int>(a.integer("lookup-entries", 0, 60000).value_or(0));
  GenerujDatabazi(db, volby);
  if (!db.UlozDatabazi(soubor, true, true)) return kOdmitnuto;
  if (!prepisUlozeno(soubor, pevnyCas())) {
    PrintMessage(messages::NotSaved(soubor));
    return kOdmitnuto;
  }
  return kUspech;
}

}  // namespace cli
