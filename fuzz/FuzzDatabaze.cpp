// The database file: OtevriDatabazi on any bytes, then what the main window does with
// an opened database (every tab's list in every view mode, every cell of the first
// rows, the list pictures of the covers, the lists inside the first records), then a
// save and a second open, which must give the same records.
#include "FuzzProstredi.h"
#include "core/HesloHash.h"
#include "listview/ObsahBunky.h"
#include "listview/SestaveniSeznamu.h"
#include "loans/TNMediaPujcky.h"
#include "media/SkladObalu.h"
#include "media/TNMediaList.h"

namespace {

void jakoOkno(FuzzProstredi& p, TNMediaList& db) {
  for (int rezim = 0; rezim < 4; ++rezim) {
    TNSloupce& sloupce = db.Sloupce[static_cast<size_t>(rezim)];
    for (int zalozka = 0; zalozka < TNMediaList::kPocetZalozek; ++zalozka) {
      db.Zalozka = zalozka;
      db.Filtry[static_cast<size_t>(zalozka)].Neplatny = true;
      seznam::SestavSeznam(db, sloupce, p.dialogy);
      const TNFiltr& f = db.Filtry[static_cast<size_t>(zalozka)];
      for (int r = 0; r < std::min(f.Pocet(), 20); ++r) {
        const int index = f.Polozky[static_cast<size_t>(r)].Index;
        VTLN_FUZZ_PLATI(index >= 0 && index < db.Pocet());
        for (int s = 0; s < std::min(sloupce.Pocet(), 64); ++s)
          UrciObsahBunky(db, index, sloupce[s]);
      }
    }
  }
  for (int i = 0; i < std::min(db.Pocet(), 8); ++i) {
    if (db[i].Obaly.Pocet() > 0) obaly::ObrazekNahledu(db[i].Obaly[0].Nahled.view(), obaly::kMaly);
  }
}

// The lists inside a record are checked at the open and decoded at first use: that
// decode must give every item the check let through.
template <class Seznam>
void rozbal(const Seznam& seznam) {
  const int pocet = seznam.Pocet();
  int prvku = 0;
  for (const auto& p : seznam) {
    (void)p;
    ++prvku;
  }
  VTLN_FUZZ_PLATI(prvku == pocet && seznam.Pocet() == pocet);
}

void rozbalSeznamy(const TNMediaList& db) {
  for (int i = 0; i < std::min(db.Pocet(), 16); ++i) {
    const TNMediaItem& z = db[i];
    if (z.AudioInfo) rozbal(z.AudioInfo->Media);
    if (z.VideoInfo) {
      rozbal(z.VideoInfo->Postavy);
      rozbal(z.VideoInfo->Media);
    }
    if (z.KnihaInfo) rozbal(z.KnihaInfo->Kapitoly);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  const QString soubor = p.zapis("vstup.dtb", data, size);
  // A protected database is tried with a password (a remembered one is never used).
  p.setup.NastavText("VlozeneHesloDB", cz("heslo"), typ::Str8);
  TNMediaPujcky pujcky;
  TNMediaList db(p.kontext, pujcky);
  if (!db.OtevriDatabazi(soubor, true) || db.CekaNaHeslo) return 0;
  jakoOkno(p, db);
  rozbalSeznamy(db);

  // Saving hashes a plain password, which would take most of the run: those files are
  // left at reading.
  if (!db.HesloDatabaze.empty() && !heslo::JeHash(db.HesloDatabaze)) return 0;
  const int pocet = db.Pocet();
  const int pujcek = pujcky.Pocet();
  const QString kopie = p.cesta("kopie.dtb");
  VTLN_FUZZ_PLATI(db.UlozDatabazi(kopie, true, true));
  TNMediaPujcky pujcky2;
  TNMediaList db2(p.kontext, pujcky2);
  p.setup.NastavText("VlozeneHesloDB", cz("heslo"), typ::Str8);
  VTLN_FUZZ_PLATI(db2.OtevriDatabazi(kopie, true));
  if (db2.CekaNaHeslo) return 0;
  VTLN_FUZZ_PLATI(db2.Pocet() == pocet && pujcky2.Pocet() == pujcek);
  for (int i = 0; i < pocet; ++i)
    VTLN_FUZZ_PLATI(db2[i].ID == db[i].ID && db2[i].Nazev == db[i].Nazev);
  return 0;
}
