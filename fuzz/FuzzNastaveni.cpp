// The settings file: any bytes are loaded over the defaults (with the protection of
// remembered passwords); an accepted file saves and loads again with the same items.
#include "FuzzProstredi.h"
#include "core/OchranaDat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  static OchranaDat ochrana(p.cesta("klic/ochrana.key"));
  const QString soubor = p.zapis("vstup.setup.dat", data, size);
  TNSetup s;
  s.NastavOchranu(&ochrana);
  if (!s.Nacti(soubor)) return 0;
  for (const char* klic : {"ZapamatovaneHesloDB", "Proxy_Pass", "SouborMediaList", "OknoX"}) {
    s.Text(klic);
    s.Cislo(klic);
  }
  const QString kopie = p.cesta("kopie.setup.dat");
  VTLN_FUZZ_PLATI(s.Uloz(kopie));
  TNSetup s2;
  s2.NastavOchranu(&ochrana);
  VTLN_FUZZ_PLATI(s2.Nacti(kopie));
  for (int i = 0; i < s.Pocet(); ++i) {
    const TNSetupItem& a = s.Polozka(i);
    const int j = s2.NajdiKlic(a.Klic.view());
    VTLN_FUZZ_PLATI(j >= 0);
  }
  return 0;
}
