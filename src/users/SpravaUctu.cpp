/*
 * Runs the account operations on the TNUzivatele list held in memory and reports each outcome
 * through Dialogy. The settings and delete operations pass through overHesloUctu first; it fails
 * for a position outside the list, so the code after it can index Ucty directly. The list is
 * changed only after the last check that can refuse, so a refused step leaves the accounts as they
 * were. Deleting also involves VymazaniUctu, which finds what goes, words the question and removes
 * the files before the list loses its entry.
 */
#include "SpravaUctu.h"

#include <QDir>

#include "OvereniUdaju.h"
#include "TNUzivatele.h"
#include "VymazaniUctu.h"
#include "core/Cp1250.h"
#include "core/Dialogy.h"

namespace sprava_uctu {
namespace {

constexpr const char* kSpatneHeslo = "Zadali jste špatné heslo!";

// Must hold before a position is cast to size_t: -1, for no choice, would turn into a huge index.
bool platna(const TNUzivatele& u, int pozice) {
  return pozice >= 0 && pozice < u.Pocet();
}

// A typed password is checked for form first (an empty one is not), then against the
// account; the message names the field it was typed into.
bool overHesloUctu(TNUzivatele& u, Dialogy& d, int pozice, const TNString& heslo,
                   const char* spatne) {
  // OverHeslo1 has already shown its own message when it fails, so this path adds none. An empty
  // text has to get past this point, because an account may have no password.
  if (!heslo.empty() && overeni::OverHeslo1(d, heslo) != overeni::Pole::Zadne) return false;
  if (u.OverHeslo(pozice, heslo)) return true;
  d.Chyba(cz(spatne));
  return false;
}

void hotovo(Dialogy& d, const TNString& text) {
  d.Zprava(text, cz("Hotovo"), Ikona::Informace);
}

}  // namespace

Pole Prihlasit(TNUzivatele& u, Dialogy& d, int pozice, const TNString& heslo, bool zastupne,
               bool pamatovat, bool autologin) {
  if (!platna(u, pozice)) {
    d.Chyba(cz("Není vybrán žádný uživatel!"));
    return Pole::Uzivatel;
  }
  TNUzivatel& ucet = u.Ucty[static_cast<size_t>(pozice)];
  // An untouched placeholder is not a typed password, so there is nothing to compare. It counts
  // only if the account itself has PamatovatHeslo set; otherwise the text goes through the normal
  // check.
  const bool spravne = (zastupne && ucet.PamatovatHeslo) || u.OverHeslo(pozice, heslo);
  if (!spravne) {
    d.Chyba(cz(kSpatneHeslo));
    return Pole::Heslo;
  }
  u.Aktualni = pozice;
  // The old PamatovatHeslo took part in the check above, so the new choice may be stored only now.
  ucet.PamatovatHeslo = pamatovat;
  ucet.Autologin = autologin;
  return Pole::Zadne;
}

NovyUcet VytvoritUcet(TNUzivatele& u, Dialogy& d, const TNString& login, const TNString& jmeno,
                      const TNString& heslo, const TNString& znovu, const TNString& navod) {
  if (overeni::OverLogin(d, login) != overeni::Pole::Zadne) return {-1, Pole::Login};
  if (!heslo.empty() && !znovu.empty()) {
    const overeni::Pole p = overeni::OverHesloAZnovu(d, heslo, znovu);
    if (p == overeni::Pole::Hlavni) return {-1, Pole::Heslo};
    if (p == overeni::Pole::Znovu) return {-1, Pole::HesloZnovu};
  }
  // A new account starts with its password not remembered and with Autologin on. PridejUzivatele
  // looks for duplicates itself, so no search is needed first.
  const int pozice = u.PridejUzivatele(login, jmeno, heslo, navod, false, true);
  // -2 stands for a taken login alone and gets its own text; other negative results share the
  // general message below.
  if (pozice == -2) {
    d.Zprava(cz("Uživatelské jméno ") + login +
                 cz(" již existuje!\nZadejte jiné uživatelské jméno.\nPoznámka: Na velikosti "
                    "písmen nezáleží!"),
             cz("Uživatel již existuje"), Ikona::Chyba);
    return {-1, Pole::Login};
  }
  if (pozice < 0) {
    d.Chyba(
        cz("Došlo k chybě při přidávání uživatele!\nProgram nemá pravděpodobně dostatek paměti "
           "pro svou práci.\nUkončete některé programy a opakujte akci. Případně restartujte "
           "počítač."));
    return {-1, Pole::Login};
  }
  d.Zprava(cz("Nový lokální uživatelský účet ") + login +
               cz(" byl úspěšně vytvořen.\nNyní se můžete přihlásit."),
           cz("Dokončeno"), Ikona::Informace);
  // Aktualni is left alone: creating an account does not log anyone in, it only sets what the
  // login page offers.
  u.Predvybrany = pozice;
  return {pozice, Pole::Zadne};
}

Pole ZmenitHeslo(TNUzivatele& u, Dialogy& d, int pozice, const TNString& puvodni,
                 const TNString& nove, const TNString& znovu) {
  if (!overHesloUctu(u, d, pozice, puvodni, "Zadali jste špatné Původní heslo!"))
    return Pole::Heslo;
  if (!nove.empty() && !znovu.empty()) {
    // The check names its fields Hlavni and Znovu; here they mean the new password and its repeat,
    // not the original password, so they are translated to this page's fields.
    const overeni::Pole p = overeni::OverNoveHeslo(d, nove, znovu);
    if (p == overeni::Pole::Hlavni) return Pole::NoveHeslo;
    if (p == overeni::Pole::Znovu) return Pole::NoveHesloZnovu;
  }
  u.NastavHeslo(pozice, nove);
  hotovo(d, cz("Heslo bylo úspěšně změněno."));
  return Pole::Zadne;
}

Pole ZmenitNavod(TNUzivatele& u, Dialogy& d, int pozice, const TNString& navod,
                 const TNString& heslo) {
  if (!overHesloUctu(u, d, pozice, heslo, kSpatneHeslo)) return Pole::Heslo;
  u.Ucty[static_cast<size_t>(pozice)].NavodnyText = navod;
  hotovo(d, cz("Návodný text byl úspěšně změněn."));
  return Pole::Zadne;
}

Pole ZmenitJmeno(TNUzivatele& u, Dialogy& d, int pozice, const TNString& jmeno,
                 const TNString& heslo) {
  if (!overHesloUctu(u, d, pozice, heslo, kSpatneHeslo)) return Pole::Heslo;
  // The data folder is named after Login, not Jmeno, so a new display name moves no files.
  u.Ucty[static_cast<size_t>(pozice)].Jmeno = jmeno;
  hotovo(d, cz("Jméno bylo úspěšně změněno."));
  return Pole::Zadne;
}

Vymazani VymazatUcet(TNUzivatele& u, Dialogy& d, int pozice, const TNString& heslo,
                     const QString& slozkaUzivatelu, bool flashDisk) {
  const auto neznamaChyba = [&] {
    d.Chyba(cz("V aplikaci došlo k neznámé chybě!\nUkončete program a spusťte jej znovu."));
    return Vymazani{false, Pole::Zadne};
  };
  // VymazUzivatele erases nothing for such a position and only shows its message; the general
  // error follows, so the user sees two messages.
  if (!platna(u, pozice)) {
    u.VymazUzivatele(pozice, d);  // says that the account was not found
    return neznamaChyba();
  }
  // Nothing is asked, and nothing goes, without the account's password.
  if (!overHesloUctu(u, d, pozice, heslo, kSpatneHeslo)) return {false, Pole::Heslo};
  // An account without a display name is named by its login.
  const TNUzivatel& ucet = u.Ucty[static_cast<size_t>(pozice)];
  // A copy, not a reference: the name is shown again after VymazUzivatele has erased the account
  // it came from.
  const TNString jmeno = ucet.Jmeno.empty() ? ucet.Login : ucet.Jmeno;
  const VymazaniUctu co = VymazaniUctu::Zjisti(u, pozice, slozkaUzivatelu, flashDisk);
  if (d.Otazka(co.Otazka(jmeno, pozice == u.Aktualni), cz("Vymazání uživatelského účtu"),
               Tlacitka::AnoNe, Ikona::Varovani) != Odpoved::Ano) {
    return {false, Pole::Zadne};
  }
  // Files go before the list entry. If something stays on disk, the account is still listed and
  // the user can start the same deletion again.
  const QString zustalo = co.Proved();
  if (!zustalo.isEmpty()) {
    d.Chyba(cz("Soubory účtu se nepodařilo vymazat celé, zůstalo:\n") +
            tn(QDir::toNativeSeparators(zustalo)) +
            cz("\nÚčet zůstává zachován. Zavřete programy, které s jeho soubory pracují, a "
               "akci opakujte."));
    return {false, Pole::Zadne};
  }
  if (!u.VymazUzivatele(pozice, d)) return neznamaChyba();
  hotovo(d, cz("Lokální uživatelský účet \"") + jmeno + cz("\" byl úspěšně vymazán."));
  return {true, Pole::Zadne};
}

}  // namespace sprava_uctu
