// The local user accounts and the users file "vtln1.users.dat" in the users folder.
// Each account has its own data folder; the current one is Aktualni. Passwords are kept
// in their stored (hashed) form. UI thread only, except IDInstalace, which the online
// thread reads and writes whole.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/Slozky.h"
#include "core/TNString.h"

class ByteReader;
class ByteWriter;
class Dialogy;

struct TNUzivatel {
  TNString Login;  // lower case
  TNString Jmeno;
  TNString Heslo;  // stored form, empty for no password
  TNString NavodnyText;
  bool PamatovatHeslo = false;
  bool Autologin = true;

  bool Nacti(ByteReader& in);
  void Uloz(ByteWriter& out) const;
};

class TNUzivatele : public UctyProSlozky {
 public:
  static constexpr std::string_view kHlavicka = "Qalx_UsersFile";

  int32_t Aktualni = -1;
  std::vector<TNUzivatel> Ucty;
  std::atomic<int32_t> IDInstalace{-1};
  bool Nacteno = false;
  // The account the login page selects when it loads next; -1: the current one.
  int Predvybrany = -1;
  // The account whose data the program holds was deleted: until the next login those
  // data are written nowhere (they would land in another account's files or bring the
  // deleted folder back).
  bool VymazanPrihlaseny = false;

  int Pocet() const { return static_cast<int>(Ucty.size()); }
  // Reads the users file from the users folder; a missing, foreign or damaged file
  // changes nothing.
  bool Nacti(const QString& slozkaUzivatelu);
  // Writes the users file; old plain passwords are written in their hashed form.
  bool Uloz(const QString& slozkaUzivatelu);

  bool ZmenPocet(int n);
  int Najdi(const TNString& login) const;
  // Position of the new account, or -2 when the login exists (case ignored).
  int PridejUzivatele(const TNString& login, const TNString& jmeno, const TNString& heslo,
                      const TNString& navod, bool pamatovat, bool autologin);
  // Removes the account from the list; the later ones move up and the current one stays
  // a valid position. Its files are VymazaniUctu's.
  bool VymazUzivatele(int pozice, Dialogy& dialogy);
  bool OverHeslo(int pozice, const TNString& zadane) const;
  void NastavHeslo(int pozice, const TNString& heslo);
  // One account "admin" without a password, current.
  void VytvorVychoziUcet();

  void ZajistiUcty(const QString& slozkaUzivatelu) override;
  TNString AktualniLogin() const override;

  static TNString MalaPismena(const TNString& text);

 private:
  // Reserved fields of the file, carried unchanged.
  bool rez1_ = false;
  TNString rez2_;
  int32_t rez3_ = -1;
  bool rez4_ = false;
  int32_t rez5_ = 0;
};
