// The users file: any bytes are read; the first accounts' passwords are checked as at
// login (a stored hash comes from the file, with its own cost parameters); a file
// without old plain passwords saves and reads again with the same accounts.
#include "FuzzProstredi.h"
#include "core/HesloHash.h"
#include "core/Identita.h"
#include "users/TNUzivatele.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzProstredi p;
  const QString slozka = p.cesta("users");
  QDir().mkpath(slozka);
  p.zapis("users/" + identita::SouborDat("users.dat"), data, size);
  TNUzivatele u;
  if (!u.Nacti(slozka)) return 0;
  bool prosta = false;
  for (int i = 0; i < u.Pocet(); ++i) {
    if (i < 3) u.OverHeslo(i, cz("heslo"));
    prosta = prosta || (!u.Ucty[static_cast<size_t>(i)].Heslo.empty() &&
                        !heslo::JeHash(u.Ucty[static_cast<size_t>(i)].Heslo));
  }
  if (prosta) return 0;  // saving would hash them: slow, and not the reader
  const QString kopie = p.cesta("kopie");
  QDir().mkpath(kopie);
  VTLN_FUZZ_PLATI(u.Uloz(kopie));
  TNUzivatele u2;
  VTLN_FUZZ_PLATI(u2.Nacti(kopie));
  VTLN_FUZZ_PLATI(u2.Pocet() == u.Pocet() && u2.Aktualni == u.Aktualni);
  for (int i = 0; i < u.Pocet(); ++i)
    VTLN_FUZZ_PLATI(u2.Ucty[static_cast<size_t>(i)].Login == u.Ucty[static_cast<size_t>(i)].Login);
  return 0;
}
