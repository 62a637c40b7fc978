/*
 * Checks typed logins, passwords and e-mail addresses by length, allowed characters and form. Each
 * check looks for the first broken rule, shows one message through Dialogy and returns a Pole or,
 * for e-mail, a number. The three password checks share overHeslo and differ only in their wording
 * and in whether there is a repeat. Nothing is stored between calls.
 */
#include "OvereniUdaju.h"

#include <algorithm>

#include "core/Cp1250.h"
#include "core/Dialogy.h"

namespace overeni {

// A const at namespace scope would be private to this file; the extern declarations in the header
// make these three sets visible to other files, so the header must stay included.
const std::string_view kZnakyLoginu =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.";
const std::string_view kZnakyHesla =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const std::string_view kZnakyEmailu =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.@-";

namespace {

// Added to the end of each message that OverEmail shows.
constexpr std::string_view kVzorEmailu = "\nVzor e-mailové adresy: jan.novak@example.cz";

// The texts of one password check: too short, too long, characters, repeat differs.
struct TextyHesla {
  const char* kratke;
  const char* dlouhe;
  const char* znaky;
  const char* ruzne;
};

// znovu is null when there is no repeat to compare. The password itself is judged first: "ab"
// repeated as "abc" is reported as too short, with Hlavni, and the difference is not mentioned.
Pole overHeslo(Dialogy& d, const TNString& heslo, const TNString* znovu, const TextyHesla& t) {
  const char* chyba = nullptr;
  // Both limits are inclusive: 3 and 35 characters pass, 2 and 36 do not.
  if (heslo.Delka() < kMinDelka)
    chyba = t.kratke;
  else if (heslo.Delka() > kMaxDelkaHesla)
    chyba = t.dlouhe;
  else if (!JenZnaky(heslo, kZnakyHesla))
    chyba = t.znaky;
  if (chyba != nullptr) {
    d.Chyba(cz(chyba));
    return Pole::Hlavni;
  }
  if (znovu != nullptr && !(*znovu == heslo)) {
    d.Chyba(cz(t.ruzne));
    return Pole::Znovu;
  }
  return Pole::Zadne;
}

}  // namespace

// An empty text passes, since it has no character outside the set; callers that need a value must
// test the length themselves. Characters are compared one by one and exactly, so both letter cases
// have to be in the set.
bool JenZnaky(const TNString& text, std::string_view povolene) {
  return std::all_of(text.view().begin(), text.view().end(),
                     [&](char c) { return povolene.find(c) != std::string_view::npos; });
}

// Lengths 3 to 128 pass. Whether the login is already taken is not checked here;
// TNUzivatele::PridejUzivatele finds that out.
Pole OverLogin(Dialogy& d, const TNString& login) {
  const char* chyba = nullptr;
  if (login.Delka() < kMinDelka)
    chyba =
        "Uživatelské jméno je příliš krátké!\nMinimální délka Uživatelského jména jsou 3 znaky.";
  else if (login.Delka() > kMaxDelkaLoginu)
    chyba =
        "Uživatelské jméno je příliš dlouhé!\nMaximální délka Uživatelského jména je 128 znaků.";
  else if (!JenZnaky(login, kZnakyLoginu))
    chyba =
        "Uživatelské jméno obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a "
        "čárek, čísla, podtržítko, pomlčka a tečka.";
  if (chyba == nullptr) return Pole::Zadne;
  d.Chyba(cz(chyba));
  return Pole::Hlavni;
}

// The last text is never shown, because without a repeat overHeslo does not reach that comparison.
Pole OverHeslo1(Dialogy& d, const TNString& heslo) {
  return overHeslo(d, heslo, nullptr,
                   {"Heslo je příliš krátké!\nMinimální délka Hesla jsou 3 znaky.",
                    "Heslo je příliš dlouhé!\nMaximální délka Hesla je 35 znaků.",
                    "Heslo obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a "
                    "čárek a čísla.",
                    ""});
}

// Same rules as OverHesloAZnovu; only the messages differ, to match the labels of the page with
// the new password.
Pole OverNoveHeslo(Dialogy& d, const TNString& heslo, const TNString& znovu) {
  return overHeslo(d, heslo, &znovu,
                   {"Nové heslo je příliš krátké!\nMinimální délka hesla jsou 3 znaky.",
                    "Nové heslo je příliš dlouhé!\nMaximální délka hesla je 35 znaků.",
                    "Nové heslo obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez "
                    "háčků a čárek a čísla.",
                    "Nové heslo a Nové heslo (znovu) nejsou stejná!\nObsah polí \"Nové heslo\" a "
                    "\"Nové heslo (znovu)\" musí být shodný!"});
}

Pole OverHesloAZnovu(Dialogy& d, const TNString& heslo, const TNString& znovu) {
  return overHeslo(d, heslo, &znovu,
                   {"Heslo je příliš krátké!\nMinimální délka hesla jsou 3 znaky.",
                    "Heslo je příliš dlouhé!\nMaximální délka hesla je 35 znaků.",
                    "Heslo obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a "
                    "čárek a čísla.",
                    "Heslo a Heslo (znovu) nejsou stejná!\nObsah polí \"Nové heslo\" a \"Heslo "
                    "(znovu)\" musí být shodný!"});
}

// The order of the branches decides the code when several rules are broken. A lone "@" is both
// first and last and gives -4, not -5. "jan@example" passes the first six tests and gives -7;
// "jan.novak@cz" does too, because the dot is searched for only after the "@".
int OverEmail(Dialogy& d, const TNString& adresa, bool zobrazit) {
  const std::string_view a = adresa.view();
  const size_t zavinac = a.find('@');
  int kod = 1;
  const char* zprava = nullptr;
  if (a.empty()) {
    kod = -1, zprava = "E-mailová adresa není zadána!";
  } else if (zavinac == std::string_view::npos) {
    kod = -2, zprava =
                  "E-mailová adresa neobsahuje žádný zavináč (znak \"@\").\nKaždá e-mailová "
                  "adresa musí obsahovat právě jeden zavináč.";
  } else if (a.find('@', zavinac + 1) != std::string_view::npos) {
    kod = -3, zprava =
                  "E-mailová adresa obsahuje příliš mnoho zavináčů (znak \"@\").\nKaždá "
                  "e-mailová adresa musí obsahovat právě jeden zavináč.";
  } else if (zavinac == 0) {
    // From here on there is exactly one "@", so its position can be tested by itself.
    kod = -4, zprava = "Zavináč (znak \"@\") nesmí být na začátku e-mailové adresy!";
  } else if (zavinac == a.size() - 1) {
    // The empty address was handled first, so size() - 1 cannot wrap around.
    kod = -5, zprava = "Zavináč (znak \"@\") nesmí být na konci e-mailové adresy!";
  } else if (!JenZnaky(adresa, kZnakyEmailu)) {
    kod = -6, zprava =
                  "E-mailová adresa obsahuje nepovolené znaky!\n\nPovolené znaky "
                  "jsou:\nabcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n0123456789\n@ _ "
                  ". -\n";
  } else if (a.find('.', zavinac + 1) == std::string_view::npos) {
    kod = -7, zprava =
                  "Za zavináčem (znak \"@\") není žádná tečka!\nKaždá e-mailová adresa musí za "
                  "zavináčem obsahovat alespoň jednu tečku.";
  }
  // Without zobrazit the caller gets the code alone and d is not used.
  if (zprava != nullptr && zobrazit)
    d.Zprava(cz(zprava) + cz(kVzorEmailu), cz("CHYBA"), Ikona::Chyba);
  return kod;
}

}  // namespace overeni
