/*
 * Keeps the account list in memory and moves it to and from the users file. Reading and writing
 * follow one fixed field order, so Nacti and Uloz of both types have to change together. Logins
 * are compared and stored in the lower case made by MalaPismena, and passwords enter the list
 * through the functions of the heslo namespace. The methods that add and remove accounts work on
 * memory alone; the caller has to call Uloz to keep their result.
 */
#include "TNUzivatele.h"

#include "core/Binary.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"
#include "core/FileIO.h"
#include "core/HesloHash.h"
#include "core/Identita.h"
#include "core/TNCommon.h"

namespace {
QString souborUzivatelu(const QString& slozka) {
  return slozka + QLatin1Char('/') + identita::SouborDat("users.dat");
}
}  // namespace

// The order must match Uloz below. A failed read can leave the account half filled, which does no
// harm in TNUzivatele::Nacti because it reads into a temporary list.
bool TNUzivatel::Nacti(ByteReader& in) {
  return Login.Nacti(in, true, 8, true) && Jmeno.Nacti(in, true, 8, true) &&
         Heslo.Nacti(in, true, 8, true) && NavodnyText.Nacti(in, true, 8, true) &&
         in.bool8(PamatovatHeslo) && in.bool8(Autologin);
}

void TNUzivatel::Uloz(ByteWriter& out) const {
  Login.Uloz(out, true, 8, true, true);
  Jmeno.Uloz(out, true, 8, true, true);
  Heslo.Uloz(out, true, 8, true, true);
  NavodnyText.Uloz(out, true, 8, true, true);
  out.bool8(PamatovatHeslo);
  out.bool8(Autologin);
}

TNString TNUzivatele::MalaPismena(const TNString& text) {
  std::string s(text.view());
  for (char& c : s) {
    // Only the letters A to Z are folded; accented letters keep their case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return TNString(s);
}

bool TNUzivatele::Nacti(const QString& slozkaUzivatelu) {
  std::string data;
  if (!fileio::readWholeFile(souborUzivatelu(slozkaUzivatelu), data)) return false;
  ByteReader in(data);
  if (TNCommon::NactiHlavicku(in, kHlavicka) != 1) return false;
  int32_t aktualni = 0;
  int32_t n = 0;
  // The count comes from the file, so it has to pass fits before it sizes the vector.
  if (!in.u32(aktualni) || !in.u32(n) || !in.fits(n, 6)) return false;
  std::vector<TNUzivatel> ucty(static_cast<size_t>(n));
  for (TNUzivatel& u : ucty) {
    if (!u.Nacti(in)) return false;
  }
  // The fields after the accounts are read into locals too. Members are assigned only once the
  // last read has succeeded, so each early return leaves the object unchanged.
  int32_t id = -1;
  bool r1 = false, r4 = false;
  TNString r2;
  int32_t r3 = -1, r5 = 0;
  if (!in.u32(id) || !in.bool8(r1) || !r2.Nacti(in, true, 8, true) || !in.u32(r3) ||
      !in.bool8(r4) || !in.u32(r5)) {
    return false;
  }
  Ucty = std::move(ucty);
  // A stale position from the file must still name an account.
  Aktualni = (aktualni >= 0 && aktualni < n) ? aktualni : (n > 0 ? 0 : -1);
  IDInstalace = id;
  rez1_ = r1, rez2_ = r2, rez3_ = r3, rez4_ = r4, rez5_ = r5;
  Nacteno = true;
  return true;
}

bool TNUzivatele::Uloz(const QString& slozkaUzivatelu) {
  ByteWriter out;
  TNCommon::UlozHlavicku(out, kHlavicka, 1);
  out.i32(Aktualni);
  out.u32(static_cast<uint32_t>(Ucty.size()));
  for (TNUzivatel& u : Ucty) {
    // The converted form also replaces the one in memory, which is why this method is not const.
    u.Heslo = heslo::Aktualizuj(u.Heslo);
    u.Uloz(out);
  }
  out.i32(IDInstalace);
  out.bool8(rez1_);
  rez2_.Uloz(out, true, 8, true, true);
  out.i32(rez3_);
  out.bool8(rez4_);
  out.i32(rez5_);
  return fileio::writeFileAtomic(souborUzivatelu(slozkaUzivatelu), out.data());
}

bool TNUzivatele::ZmenPocet(int n) {
  if (n < 0) return false;
  Ucty.resize(static_cast<size_t>(n));
  // With 5 accounts and Aktualni 4, shrinking to 3 gives 2; shrinking to 0 gives -1, no current
  // account.
  if (Aktualni >= n) Aktualni = n - 1;
  return true;
}

int TNUzivatele::Najdi(const TNString& login) const {
  const TNString hledany = MalaPismena(login);
  for (size_t i = 0; i < Ucty.size(); ++i) {
    if (MalaPismena(Ucty[i].Login) == hledany) return static_cast<int>(i);
  }
  return -1;
}

int TNUzivatele::PridejUzivatele(const TNString& login, const TNString& jmeno,
                                 const TNString& heslo, const TNString& navod, bool pamatovat,
                                 bool autologin) {
  if (Najdi(login) >= 0) return -2;
  TNUzivatel u;
  u.Login = MalaPismena(login);
  u.Jmeno = jmeno;
  u.Heslo = heslo::Zahashuj(heslo);
  u.NavodnyText = navod;
  u.PamatovatHeslo = pamatovat;
  u.Autologin = autologin;
  Ucty.push_back(std::move(u));
  return Pocet() - 1;
}

bool TNUzivatele::VymazUzivatele(int pozice, Dialogy& dialogy) {
  if (pozice < 0 || pozice >= Pocet()) {
    dialogy.Chyba(
        cz("Lokální uživatelský účet nemohl být vymazán, protože ID účtu nebylo "
           "nalezeno!\n"));
    return false;
  }
  // Compared before the erase and the shift below, while both positions still refer to the old
  // list.
  if (pozice == Aktualni) VymazanPrihlaseny = true;
  // With three accounts and Aktualni 2, erasing 0 moves Aktualni to 1, the same account as before.
  // Erasing 2 itself also gives 1, now the last account. Erasing the only account gives -1.
  Ucty.erase(Ucty.begin() + pozice);
  // The current account stays a valid position.
  if (pozice < Aktualni || Aktualni >= Pocet()) --Aktualni;
  if (Aktualni < 0 && Pocet() > 0) Aktualni = 0;
  return true;
}

bool TNUzivatele::OverHeslo(int pozice, const TNString& zadane) const {
  if (pozice < 0 || pozice >= Pocet()) return false;
  return heslo::Over(Ucty[static_cast<size_t>(pozice)].Heslo, zadane);
}

void TNUzivatele::NastavHeslo(int pozice, const TNString& noveHeslo) {
  if (pozice < 0 || pozice >= Pocet()) return;
  Ucty[static_cast<size_t>(pozice)].Heslo = heslo::Zahashuj(noveHeslo);
}

void TNUzivatele::VytvorVychoziUcet() {
  // With the list empty the duplicate check cannot refuse, so the account is sure to land at
  // position 0.
  Ucty.clear();
  PridejUzivatele(TNString("Admin"), TNString("Admin"), {}, {}, true, true);
  Aktualni = 0;
  Nacteno = true;
}

void TNUzivatele::ZajistiUcty(const QString& slozkaUzivatelu) {
  // The file is read only while nothing has been loaded, so repeated calls keep changes made in
  // memory. The default account is not written here.
  if (!Nacteno) Nacti(slozkaUzivatelu);
  if (!Nacteno || Ucty.empty()) VytvorVychoziUcet();
}

TNString TNUzivatele::AktualniLogin() const {
  if (Aktualni < 0 || Aktualni >= Pocet()) return {};
  return Ucty[static_cast<size_t>(Aktualni)].Login;
}
