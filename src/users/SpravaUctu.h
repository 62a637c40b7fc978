// What the login, new-account and account-settings pages do with the accounts, free of
// widgets: each operation checks the typed values, shows its messages and tells the page
// which field to focus when it fails. Writing the users file and switching the program
// to another account's data are left to the caller.
#pragma once

#include <QString>

#include "core/TNString.h"

class Dialogy;
class TNUzivatele;

namespace sprava_uctu {

// The field a failed step points at.
enum class Pole { Zadne, Uzivatel, Login, Heslo, HesloZnovu, NoveHeslo, NoveHesloZnovu };

// "Přihlásit": pozice is the chosen account or -1; zastupne: the password field still
// holds the untouched placeholder of a remembered password. On success the account
// becomes current and takes the two options.
Pole Prihlasit(TNUzivatele& u, Dialogy& d, int pozice, const TNString& heslo, bool zastupne,
               bool pamatovat, bool autologin);

struct NovyUcet {
  int pozice = -1;  // the new account, -1 when none was made
  Pole pole = Pole::Zadne;
};
// "Vytvořit nový uživatelský účet"; the new account is also the login page's preselection.
NovyUcet VytvoritUcet(TNUzivatele& u, Dialogy& d, const TNString& login, const TNString& jmeno,
                      const TNString& heslo, const TNString& znovu, const TNString& navod);

// The tabs of the account settings page. Each succeeds only with the account's password.
Pole ZmenitHeslo(TNUzivatele& u, Dialogy& d, int pozice, const TNString& puvodni,
                 const TNString& nove, const TNString& znovu);
Pole ZmenitNavod(TNUzivatele& u, Dialogy& d, int pozice, const TNString& navod,
                 const TNString& heslo);
Pole ZmenitJmeno(TNUzivatele& u, Dialogy& d, int pozice, const TNString& jmeno,
                 const TNString& heslo);

struct Vymazani {
  bool vymazano = false;
  Pole pole = Pole::Zadne;
};
// Checks the password, then asks with everything that goes (VymazaniUctu), removes the
// account's folder and record and at last the account. The account logged in may go too:
// its data in memory are then kept from every file (TNUzivatele::VymazanPrihlaseny).
Vymazani VymazatUcet(TNUzivatele& u, Dialogy& d, int pozice, const TNString& heslo,
                     const QString& slozkaUzivatelu, bool flashDisk);

}  // namespace sprava_uctu
