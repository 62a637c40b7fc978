// The contacts file: any bytes are opened; an accepted file is sorted every way the
// address book sorts, saved, and opened again with the same contacts.
#include "FuzzProstredi.h"
#include "contacts/TNKontakty.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  const QString soubor = p.zapis("vstup.dat", data, size);
  TNKontakty k(p.kontext);
  if (!k.Otevri(soubor, false)) return 0;
  for (int rezim = 0; rezim < 4; ++rezim)
    k.Setrid(rezim, rezim % 2 == 1);
  k.Narozeniny(QDate(2024, 2, 29));
  const int pocet = k.Pocet();
  const QString kopie = p.cesta("kopie.dat");
  VTLN_FUZZ_PLATI(k.Uloz(kopie, false));
  TNKontakty k2(p.kontext);
  VTLN_FUZZ_PLATI(k2.Otevri(kopie, false));
  VTLN_FUZZ_PLATI(k2.Pocet() == pocet);
  for (int i = 0; i < pocet; ++i)
    VTLN_FUZZ_PLATI(k2[i].CeleJmeno == k[i].CeleJmeno);
  return 0;
}
