/*
 * Tests the account operations of sprava_uctu without any window: login, new account, changes of
 * password, hint and name, and deletion. Each call gets the account list, a fake for the dialogs
 * and the values a page would pass, and returns the field at fault or Pole::Zadne. The tests check
 * that result, then the messages collected by the fake, and then the account list itself or the
 * disk. Because the steps within a test share one list, later calls depend on what earlier ones
 * changed.
 */
#include "users/SpravaUctu.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

#include "core/Cp1250.h"
#include "core/HesloHash.h"
#include "support/FakeDialogy.h"
#include "support/RychlaHesla.h"
#include "support/TestFiles.h"
#include "users/TNUzivatele.h"

using sprava_uctu::Pole;

namespace {

// googletest constructs the fixture anew for each test, so each begins with the same two accounts:
// admin at position 0 and Eva at 1.
class SpravaUctu : public ::testing::Test {
 protected:
  SpravaUctu() {
    u.VytvorVychoziUcet();  // admin, no password, remembered, current
    eva = u.PridejUzivatele(TNString("eva"), cz("Eva Černá"), TNString("heslo1"), cz("pes Rex"),
                            false, true);
  }
  // Compares the collected messages, text and caption, with the expected ones in order and then
  // empties the list, so each call covers just what came since the last one. If the counts differ,
  // ASSERT_EQ leaves only this helper: the test goes on and the list is not emptied.
  void zpravy(std::initializer_list<std::pair<const char*, const char*>> ocekavane) {
    ASSERT_EQ(d.zpravy.size(), ocekavane.size());
    size_t i = 0;
    for (const auto& [text, titulek] : ocekavane) {
      EXPECT_EQ(d.zpravy[i].text.utf8(), text) << i;
      EXPECT_EQ(d.zpravy[i].titulek.utf8(), titulek) << i;
      ++i;
    }
    d.zpravy.clear();
  }

  TestProstredi env;  // the registry records live in its folder
  FakeDialogy d;
  TNUzivatele u;
  int eva = -1;
};

}  // namespace

TEST_F(SpravaUctu, LoginChecksTheSelectionAndThePassword) {
  // Position -1 is what a list without a selection gives; it is refused before any password is
  // looked at.
  EXPECT_EQ(sprava_uctu::Prihlasit(u, d, -1, {}, false, true, true), Pole::Uzivatel);
  zpravy({{"Není vybrán žádný uživatel!", "Chyba"}});
  EXPECT_EQ(sprava_uctu::Prihlasit(u, d, eva, TNString("heslo2"), false, true, true), Pole::Heslo);
  // Only the case differs from the right password, and it is still refused.
  EXPECT_EQ(sprava_uctu::Prihlasit(u, d, eva, TNString("HESLO1"), false, true, true), Pole::Heslo);
  // The stand-in of a remembered password counts only for an account that remembers it.
  EXPECT_EQ(sprava_uctu::Prihlasit(u, d, eva, TNString("********"), true, true, true), Pole::Heslo);
  zpravy({{"Zadali jste špatné heslo!", "Chyba"},
          {"Zadali jste špatné heslo!", "Chyba"},
          {"Zadali jste špatné heslo!", "Chyba"}});
  // None of the four refused attempts may change the current account, so it is still admin.
  EXPECT_EQ(u.Aktualni, 0);

  EXPECT_EQ(sprava_uctu::Prihlasit(u, d, eva, TNString("heslo1"), false, true, false), Pole::Zadne);
  EXPECT_EQ(u.Aktualni, eva);
  EXPECT_TRUE(u.Ucty[1].PamatovatHeslo);
  EXPECT_FALSE(u.Ucty[1].Autologin);
  EXPECT_EQ(sprava_uctu::Prihlasit(u, d, eva, TNString("********"), true, false, true),
            Pole::Zadne);
  EXPECT_FALSE(u.Ucty[1].PamatovatHeslo);
  // admin: no password, so an empty field logs in.
  EXPECT_EQ(sprava_uctu::Prihlasit(u, d, 0, {}, false, true, true), Pole::Zadne);
  EXPECT_EQ(u.Aktualni, 0);
  EXPECT_TRUE(d.zpravy.empty());
}

TEST_F(SpravaUctu, NewAccountsAreCheckedAndAnnounced) {
  using sprava_uctu::VytvoritUcet;
  EXPECT_EQ(VytvoritUcet(u, d, TNString("Admin"), {}, {}, {}, {}).pole, Pole::Login);
  zpravy(
      {{"Uživatelské jméno Admin již existuje!\nZadejte jiné uživatelské jméno.\nPoznámka: Na "
        "velikosti písmen nezáleží!",
        "Uživatel již existuje"}});
  // The checks go from the login to the password to its repetition, and the first failure decides
  // the field returned. "ab" has 2 characters where 3 are needed; "abc" is long enough, but "abd"
  // doesn't match it.
  EXPECT_EQ(VytvoritUcet(u, d, TNString("jo"), {}, {}, {}, {}).pole, Pole::Login);
  EXPECT_EQ(VytvoritUcet(u, d, TNString("petr"), {}, TNString("ab"), TNString("ab"), {}).pole,
            Pole::Heslo);
  EXPECT_EQ(VytvoritUcet(u, d, TNString("petr"), {}, TNString("abc"), TNString("abd"), {}).pole,
            Pole::HesloZnovu);
  // Only the number of messages matters here, one for each refusal, so the list is emptied by hand
  // instead of through zpravy().
  ASSERT_EQ(d.zpravy.size(), 3u);
  d.zpravy.clear();
  EXPECT_EQ(u.Pocet(), 2);

  // One password field alone is taken as it stands, without the checks.
  const sprava_uctu::NovyUcet n =
      VytvoritUcet(u, d, TNString("Petr"), cz("Petr Malý"), TNString("abc"), {}, cz("kočka"));
  // The new account goes to the end: admin is 0, Eva 1 and Petr 2. The refused attempts above
  // added nothing.
  EXPECT_EQ(n.pozice, 2);
  EXPECT_EQ(n.pole, Pole::Zadne);
  zpravy({{"Nový lokální uživatelský účet Petr byl úspěšně vytvořen.\nNyní se můžete přihlásit.",
           "Dokončeno"}});
  // The new account is marked as preselected but not logged in; the login page uses this to offer
  // it next.
  EXPECT_EQ(u.Predvybrany, 2);
  const TNUzivatel& petr = u.Ucty[2];
  // The account keeps the login in lower case, while the message above quotes "Petr" as it was
  // typed.
  EXPECT_EQ(petr.Login, std::string_view("petr"));
  EXPECT_EQ(petr.Jmeno, cz("Petr Malý"));
  EXPECT_EQ(petr.NavodnyText, cz("kočka"));
  EXPECT_FALSE(petr.PamatovatHeslo);
  EXPECT_TRUE(petr.Autologin);
  // The password is stored as a hash, so it can be checked only through OverHeslo, not by
  // comparing the stored text with "abc".
  EXPECT_TRUE(heslo::JeHash(petr.Heslo));
  EXPECT_TRUE(u.OverHeslo(2, TNString("abc")));
}

TEST_F(SpravaUctu, SettingsTabsNeedTheAccountsPassword) {
  using namespace sprava_uctu;
  EXPECT_EQ(ZmenitHeslo(u, d, eva, TNString("heslo2"), TNString("nove1"), TNString("nove1")),
            Pole::Heslo);
  // The underscore isn't an allowed character, so this gets the message about characters and not
  // the one about a wrong password. Both point to the same field, and only the texts compared
  // below tell them apart.
  EXPECT_EQ(ZmenitHeslo(u, d, eva, TNString("h_1"), TNString("nove1"), TNString("nove1")),
            Pole::Heslo);
  // The old password is right here, so the check reaches the new one: "n1" has 2 characters, under
  // the minimum of 3.
  EXPECT_EQ(ZmenitHeslo(u, d, eva, TNString("heslo1"), TNString("n1"), TNString("n1")),
            Pole::NoveHeslo);
  EXPECT_EQ(ZmenitHeslo(u, d, eva, TNString("heslo1"), TNString("nove1"), TNString("nove2")),
            Pole::NoveHesloZnovu);
  EXPECT_EQ(ZmenitNavod(u, d, eva, TNString("x"), TNString("spatne")), Pole::Heslo);
  EXPECT_EQ(ZmenitJmeno(u, d, eva, TNString("x"), {}), Pole::Heslo);
  zpravy({{"Zadali jste špatné Původní heslo!", "Chyba"},
          {"Heslo obsahuje nepovolené znaky!\nPovolené znaky jsou: písmena bez háčků a čárek a "
           "čísla.",
           "Chyba"},
          {"Nové heslo je příliš krátké!\nMinimální délka hesla jsou 3 znaky.", "Chyba"},
          {"Nové heslo a Nové heslo (znovu) nejsou stejná!\nObsah polí \"Nové heslo\" a \"Nové "
           "heslo (znovu)\" musí být shodný!",
           "Chyba"},
          {"Zadali jste špatné heslo!", "Chyba"},
          {"Zadali jste špatné heslo!", "Chyba"}});
  // After six refusals the old password must still hold.
  EXPECT_TRUE(u.OverHeslo(eva, TNString("heslo1")));

  // Hint and name are confirmed with "heslo1", so they are changed before the password; after the
  // third call that password is refused.
  EXPECT_EQ(ZmenitNavod(u, d, eva, cz("kočka Micka"), TNString("heslo1")), Pole::Zadne);
  EXPECT_EQ(ZmenitJmeno(u, d, eva, cz("Eva Nová"), TNString("heslo1")), Pole::Zadne);
  EXPECT_EQ(ZmenitHeslo(u, d, eva, TNString("heslo1"), TNString("Nove22"), TNString("Nove22")),
            Pole::Zadne);
  zpravy({{"Návodný text byl úspěšně změněn.", "Hotovo"},
          {"Jméno bylo úspěšně změněno.", "Hotovo"},
          {"Heslo bylo úspěšně změněno.", "Hotovo"}});
  EXPECT_EQ(u.Ucty[1].NavodnyText, cz("kočka Micka"));
  EXPECT_EQ(u.Ucty[1].Jmeno, cz("Eva Nová"));
  EXPECT_FALSE(u.OverHeslo(eva, TNString("heslo1")));  // the old one is refused now
  EXPECT_TRUE(u.OverHeslo(eva, TNString("Nove22")));

  // An empty new password removes the password.
  EXPECT_EQ(ZmenitHeslo(u, d, eva, TNString("Nove22"), {}, {}), Pole::Zadne);
  // The stored value is empty, not a hash of an empty text, which is also how an account without a
  // password is recognised at login.
  EXPECT_TRUE(u.Ucty[1].Heslo.empty());
  EXPECT_TRUE(u.OverHeslo(eva, {}));
}

TEST_F(SpravaUctu, RemovingAnAccountChecksThePasswordFirstAndAsksWithAllThatGoes) {
  const QString users = env.tmp.path() + "/Users";
  const QString slozka = users + "/vtln1_eva";
  // Seven files in all: three data files, two covers, one note and one temporary file. The note
  // has no known role, so the question lists it by its bare name, while the others get a label.
  for (const char* f : {"vtln1.setup.dat", "vtln1.kontakty.dat", "vtln1.vitrolan.dtb",
                        "obaly_vtln1.vitrolan.dtb/1.jpg", "obaly_vtln1.vitrolan.dtb/2.jpg",
                        "poznamky.txt", "Temp/obal_1.tmp"})
    ASSERT_TRUE(writeBytes(slozka + "/" + f, "x"));
  QString zaznam;
  {
    // The inner block matters: QSettings writes its changes to disk at the latest when it is
    // destroyed, so the record's file exists before the deletion is tried.
    QSettings reg(QSettings::NativeFormat, QSettings::UserScope, "Halvorsk", "Vitrolan 1 [eva]");
    reg.setValue("MediaListFile", slozka + "/vtln1.vitrolan.dtb");
    zaznam = reg.fileName();
  }
  const std::string otazka =
      "Opravdu si přejete vymazat lokální uživatelský účet \"Eva Černá\"?\n\nVymaže se složka "
      "účtu se vším, co obsahuje (7 souborů):\n" +
      slozka.toStdString() +
      "\n- nastavení: vtln1.setup.dat\n- kontakty: vtln1.kontakty.dat\n- databáze: "
      "vtln1.vitrolan.dtb\n- obaly databáze: obaly_vtln1.vitrolan.dtb (2 soubory)\n- "
      "poznamky.txt\n- dočasné soubory: Temp (1 soubor)\nVymaže se záznam o umístění souborů "
      "účtu:\n" +
      zaznam.toStdString() +
      "\n\nVeškeré nastavení a data ve složce tohoto uživatelského účtu budou ztracena!";

  // Without the account's password nothing is asked and nothing goes.
  const auto spatne = sprava_uctu::VymazatUcet(u, d, eva, TNString("heslo9"), users, false);
  EXPECT_FALSE(spatne.vymazano);
  EXPECT_EQ(spatne.pole, Pole::Heslo);
  zpravy({{"Zadali jste špatné heslo!", "Chyba"}});
  // With the right password the question is asked, and "Ne" leaves the account, its files and its
  // registry record in place.
  d.odpovedi = {Odpoved::Ne};
  EXPECT_FALSE(sprava_uctu::VymazatUcet(u, d, eva, TNString("heslo1"), users, false).vymazano);
  zpravy({{otazka.c_str(), "Vymazání uživatelského účtu"}});
  EXPECT_EQ(u.Pocet(), 2);
  EXPECT_TRUE(QFile::exists(slozka + "/poznamky.txt"));
  EXPECT_TRUE(QFile::exists(zaznam));

  d.odpovedi = {Odpoved::Ano};
  EXPECT_TRUE(sprava_uctu::VymazatUcet(u, d, eva, TNString("heslo1"), users, false).vymazano);
  // The same question comes again in full, since the refusal before changed nothing on disk,
  // followed by the success message.
  zpravy({{otazka.c_str(), "Vymazání uživatelského účtu"},
          {"Lokální uživatelský účet \"Eva Černá\" byl úspěšně vymazán.", "Hotovo"}});
  EXPECT_EQ(u.Pocet(), 1);
  EXPECT_EQ(u.Aktualni, 0);
  // The flag stays off because admin is logged in and Eva's account was the one removed.
  EXPECT_FALSE(u.VymazanPrihlaseny);
  EXPECT_FALSE(QFileInfo::exists(slozka));
  EXPECT_FALSE(QFile::exists(zaznam));
  // Only the account's own folder goes; Users above it stays for the other accounts.
  EXPECT_TRUE(QDir(users).exists());
}

// Deletes the account in use and expects the flag that marks its data in memory as belonging to no
// account. The expected question has the extra sentence about being logged in and, as no registry
// record was made here, no paragraph about one.
TEST_F(SpravaUctu, TheAccountLoggedInMayGoAndItsDataAreKeptFromEveryFile) {
  const QString users = env.tmp.path() + "/Users";
  ASSERT_TRUE(writeBytes(users + "/vtln1_admin/vtln1.setup.dat", "x"));
  const std::string otazka =
      "Opravdu si přejete vymazat lokální uživatelský účet \"Admin\"?\nK tomuto účtu jste právě "
      "přihlášeni: po vymazání se přihlaste jako jiný uživatel.\n\nVymaže se složka účtu se "
      "vším, co obsahuje (1 soubor):\n" +
      (users + "/vtln1_admin").toStdString() +
      "\n- nastavení: vtln1.setup.dat\n\nVeškeré nastavení a data ve složce tohoto "
      "uživatelského účtu budou ztracena!";
  d.odpovedi = {Odpoved::Ano};
  // Admin has no password, so an empty one passes the check.
  EXPECT_TRUE(sprava_uctu::VymazatUcet(u, d, 0, {}, users, false).vymazano);
  zpravy({{otazka.c_str(), "Vymazání uživatelského účtu"},
          {"Lokální uživatelský účet \"Admin\" byl úspěšně vymazán.", "Hotovo"}});
  EXPECT_TRUE(u.VymazanPrihlaseny);
  // Eva moves from position 1 to 0 when admin is removed, so the current position now points to
  // her although she hasn't logged in. That is why VymazanPrihlaseny is needed to tell the two
  // cases apart.
  EXPECT_EQ(u.AktualniLogin(), std::string_view("eva"));  // still a valid position
  EXPECT_FALSE(QFileInfo::exists(users + "/vtln1_admin"));

  // A position outside the list: the two messages, nothing asked.
  EXPECT_FALSE(sprava_uctu::VymazatUcet(u, d, 5, {}, users, false).vymazano);
  zpravy(
      {{"Lokální uživatelský účet nemohl být vymazán, protože ID účtu nebylo nalezeno!\n", "Chyba"},
       {"V aplikaci došlo k neznámé chybě!\nUkončete program a spusťte jej znovu.", "Chyba"}});
}
