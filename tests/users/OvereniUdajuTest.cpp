/*
 * Tests the checks of login names, passwords and e-mail addresses as tables of inputs with the
 * expected result and the exact message. The login and password tables go through over(), which
 * runs each case against fresh recorded dialogs. E-mail addresses have a table and a loop of their
 * own, because they return number codes and can be checked silently.
 */
#include "users/OvereniUdaju.h"

#include <gtest/gtest.h>

#include "core/Cp1250.h"
#include "support/FakeDialogy.h"

using overeni::Pole;

namespace {

// A row of a table: its name appears in the output of a failure, and kontrola is the check,
// already bound to its input and waiting only for the dialogs.
struct Pripad {
  const char* nazev;
  std::function<Pole(Dialogy&)> kontrola;
  Pole pole;
  const char* zprava;  // nullptr: no message
};

void over(const std::vector<Pripad>& pripady) {
  for (const Pripad& p : pripady) {
    // New for each case, so a message from one row cannot be counted in the next.
    FakeDialogy d;
    EXPECT_EQ(p.kontrola(d), p.pole) << p.nazev;
    if (p.zprava == nullptr) {
      EXPECT_TRUE(d.zpravy.empty()) << p.nazev;
      continue;
    }
    // Protects the access to zpravy[0] below. A failure here leaves over(), so the remaining rows
    // of that table are not run.
    ASSERT_EQ(d.zpravy.size(), 1u) << p.nazev;
    EXPECT_EQ(d.posledni(), p.zprava) << p.nazev;
    EXPECT_EQ(d.zpravy[0].titulek.utf8(), "Chyba") << p.nazev;
    EXPECT_EQ(d.zpravy[0].ikona, Ikona::Chyba) << p.nazev;
  }
}

// Converts through cz, so the tables can hold Czech letters as ordinary literals.
TNString t(const char* s) {
  return cz(s);
}

}  // namespace

TEST(Overeni, LoginNames) {
  // Turns a literal into a check to be run later. It keeps only the pointer, which is enough
  // because literals live as long as the program.
  const auto login = [](const char* s) {
    return [s](Dialogy& d) { return overeni::OverLogin(d, t(s)); };
  };
  // The two lengths on either side of the limit: 128 characters still pass, 129 are too many.
  const std::string dlouhy(128, 'a');
  const std::string prilis(129, 'a');
  // The rows for 128 and 129 refer to the local strings; that works because over() runs every
  // check before it returns. A dot, an underscore and a hyphen are allowed in a login, a space is
  // not.
  over({
      {"three", login("abc"), Pole::Zadne, nullptr},
      {"every allowed sign", login("Jan.Novak_2-x"), Pole::Zadne, nullptr},
      {"128", [&](Dialogy& d) { return overeni::OverLogin(d, TNString(dlouhy)); }, Pole::Zadne,
       nullptr},
      {"two", login("ab"), Pole::Hlavni,
       "Uživatelské jméno je příliš krátké!\nMinimální délka Uživatelského jména jsou 3 znaky."},
      {"129", [&](Dialogy& d) { return overeni::OverLogin(d, TNString(prilis)); }, Pole::Hlavni,
       "Uživatelské jméno je příliš dlouhé!\nMaximální délka Uživatelského jména je 128 znaků."},
      {"diacritics", login("žofie"), Pole::Hlavni,
       "Uživatelské jméno obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a "
       "čárek, čísla, podtržítko, pomlčka a tečka."},
      {"space", login("jan novak"), Pole::Hlavni,
       "Uživatelské jméno obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a "
       "čárek, čísla, podtržítko, pomlčka a tečka."},
  });
}

TEST(Overeni, PasswordsInTheirThreeWordings) {
  const auto h1 = [](const char* s) {
    return [s](Dialogy& d) { return overeni::OverHeslo1(d, t(s)); };
  };
  // Takes the new password and its repetition, unlike h1, which has a single field and so cannot
  // fail with Pole::Znovu.
  const auto nove = [](const char* a, const char* b) {
    return [a, b](Dialogy& d) { return overeni::OverNoveHeslo(d, t(a), t(b)); };
  };
  const auto znovu = [](const char* a, const char* b) {
    return [a, b](Dialogy& d) { return overeni::OverHesloAZnovu(d, t(a), t(b)); };
  };
  const char* dlouhe = "abcdefghijabcdefghijabcdefghijabcdef";  // 36
  // The same limits, 3 to 35 characters, apply in all three forms; only the wording differs.
  // Length and signs come before the repetition: "ab" twice matches but is reported as too short.
  // The repetition is compared with regard to case, so "abc" and "abC" differ. The underscore that
  // a login may contain is refused here.
  over({
      {"h1 ok", h1("Abc123"), Pole::Zadne, nullptr},
      {"h1 35", h1("abcdefghijabcdefghijabcdefghijabcde"), Pole::Zadne, nullptr},
      {"h1 short", h1("ab"), Pole::Hlavni,
       "Heslo je příliš krátké!\nMinimální délka Hesla jsou 3 znaky."},
      {"h1 long", h1(dlouhe), Pole::Hlavni,
       "Heslo je příliš dlouhé!\nMaximální délka Hesla je 35 znaků."},
      {"h1 signs", h1("abc_1"), Pole::Hlavni,
       "Heslo obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a čárek a "
       "čísla."},
      {"new ok", nove("abc", "abc"), Pole::Zadne, nullptr},
      {"new short", nove("ab", "ab"), Pole::Hlavni,
       "Nové heslo je příliš krátké!\nMinimální délka hesla jsou 3 znaky."},
      {"new long", nove(dlouhe, dlouhe), Pole::Hlavni,
       "Nové heslo je příliš dlouhé!\nMaximální délka hesla je 35 znaků."},
      {"new signs", nove("heslíčko", "heslíčko"), Pole::Hlavni,
       "Nové heslo obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a čárek a "
       "čísla."},
      {"new differs", nove("abc", "abC"), Pole::Znovu,
       "Nové heslo a Nové heslo (znovu) nejsou stejná!\nObsah polí \"Nové heslo\" a \"Nové heslo "
       "(znovu)\" musí být shodný!"},
      {"again short", znovu("a", "a"), Pole::Hlavni,
       "Heslo je příliš krátké!\nMinimální délka hesla jsou 3 znaky."},
      {"again long", znovu(dlouhe, dlouhe), Pole::Hlavni,
       "Heslo je příliš dlouhé!\nMaximální délka hesla je 35 znaků."},
      {"again differs", znovu("abc1", "abc2"), Pole::Znovu,
       "Heslo a Heslo (znovu) nejsou stejná!\nObsah polí \"Nové heslo\" a \"Heslo (znovu)\" musí "
       "být shodný!"},
  });
}

TEST(Overeni, EmailAddressesByTheFirstRuleTheyBreak) {
  // Every error message ends with this sample address, so it is added once in the loop instead of
  // in each row.
  const std::string vzor = "\nVzor e-mailové adresy: jan.novak@example.cz";
  // An address, its code (1 for a valid one, negative for the rule it breaks) and the message
  // without the sample.
  struct Adresa {
    const char* text;
    int kod;
    std::string zprava;
  };
  // An address may break several rules, and the first one decides: "jan@" has no dot after the
  // sign either, but gets -5 for its position and not -7. In "jan.novak@localhost" the dot stands
  // before the sign, so it does not count.
  const Adresa adresy[] = {
      {"jan@example.cz", 1, ""},
      {"a.b-c_d@mail.example.com", 1, ""},
      {"", -1, "E-mailová adresa není zadána!"},
      {"jan.example.cz", -2,
       "E-mailová adresa neobsahuje žádný zavináč (znak \"@\").\nKaždá e-mailová adresa musí "
       "obsahovat právě jeden zavináč."},
      {"jan@@example.cz", -3,
       "E-mailová adresa obsahuje příliš mnoho zavináčů (znak \"@\").\nKaždá e-mailová adresa "
       "musí obsahovat právě jeden zavináč."},
      {"@example.cz", -4, "Zavináč (znak \"@\") nesmí být na začátku e-mailové adresy!"},
      {"jan@", -5, "Zavináč (znak \"@\") nesmí být na konci e-mailové adresy!"},
      {"jan novak@example.cz", -6,
       "E-mailová adresa obsahuje nepovolené znaky!\n\nPovolené znaky "
       "jsou:\nabcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n0123456789\n@ _ . -\n"},
      {"jan@example", -7,
       "Za zavináčem (znak \"@\") není žádná tečka!\nKaždá e-mailová adresa musí za zavináčem "
       "obsahovat alespoň jednu tečku."},
      {"jan.novak@localhost", -7,
       "Za zavináčem (znak \"@\") není žádná tečka!\nKaždá e-mailová adresa musí za zavináčem "
       "obsahovat alespoň jednu tečku."},
  };
  for (const Adresa& a : adresy) {
    // The first pass switches messages off: the code must be the same as in the second pass, yet
    // nothing may be shown.
    FakeDialogy tiche;
    EXPECT_EQ(overeni::OverEmail(tiche, t(a.text), false), a.kod) << a.text;
    EXPECT_TRUE(tiche.zpravy.empty());
    FakeDialogy d;
    EXPECT_EQ(overeni::OverEmail(d, t(a.text), true), a.kod) << a.text;
    // Success is 1 here, not 0, so the result must not be tested as a plain true or false: the
    // negative codes count as true as well.
    if (a.kod == 1) {
      EXPECT_TRUE(d.zpravy.empty());
      continue;
    }
    ASSERT_EQ(d.zpravy.size(), 1u);
    EXPECT_EQ(d.posledni(), a.zprava + vzor) << a.text;
    // This title is all in capitals, unlike the "Chyba" of the login and password checks.
    EXPECT_EQ(d.zpravy[0].titulek.utf8(), "CHYBA");
  }
}
