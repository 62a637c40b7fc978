/*
 * Tests the password and the properties of a database: setting and clearing the password, moving
 * the properties into the header and back, and asking for the password when a protected file is
 * opened. The password functions return the field to correct, or Pole::Zadne on success, and
 * report through the recorded dialogs. Opening a protected file takes several steps: the open
 * leaves the database waiting, PripravVyzvu moves that state into a CekaniNaHeslo, and
 * OverZadaneHeslo opens the file again once the password is right.
 */
#include "users/HesloDatabaze.h"

#include <gtest/gtest.h>

#include "core/Cp1250.h"
#include "core/HesloHash.h"
#include "support/DatabazeFixture.h"
#include "support/RychlaHesla.h"

using heslo_db::Pole;

namespace {

class HesloDB : public DatabazeFixture {
 protected:
  // A saved database with two records, protected by a password.
  void chranena(const TNString& ulozene) {
    // Two records, so that a test can tell an opened file (2) from a refused one (0).
    db.PridejZaznam(1);
    db.PridejZaznam(2);
    db.ChranitHeslem = true;
    db.HesloDatabaze = ulozene;
    ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
    // Empties the database in memory, so whatever a test finds later must have come from the file.
    db.NovaDatabaze();
  }
};

}  // namespace

TEST_F(HesloDB, NewPasswordsAreCheckedInOrder) {
  // One attempt: the old password, the new one and its repetition, then the field at fault and the
  // message with its title.
  struct Pokus {
    const char *stare, *nove, *znovu;
    Pole pole;
    const char* zprava;
    const char* titulek;
  };
  // No password is set yet, so even "x" is wrong as the old one. The other rows leave it empty and
  // fail one by one on length, signs and repetition.
  const Pokus pokusy[] = {
      {"x", "abc", "abc", Pole::Stare, "Zadali jste špatné Staré heslo!", "Špatné heslo"},
      {"", "ab", "ab", Pole::Nove, "Délka nového hesla musí být nejméně 3 znaky!", "Chyba"},
      {"", "heslíčko", "heslíčko", Pole::Nove,
       "Nové heslo obsahuje nepovolené znaky!\nPovolené znaky jsou pouze malá a VELKÁ písmena "
       "bez háčků a čárek a čísla.",
       "Chyba"},
      {"", "Abc123", "Abc124", Pole::NoveZnovu, "Nové heslo a Nové heslo (znovu) nejsou stejná!",
       "Chyba"},
  };
  for (const Pokus& p : pokusy) {
    dialogy.zpravy.clear();
    EXPECT_EQ(heslo_db::NastavitNoveHeslo(dialogy, db, cz(p.stare), cz(p.nove), cz(p.znovu)),
              p.pole);
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(dialogy.posledni(), p.zprava);
    EXPECT_EQ(dialogy.zpravy[0].titulek.utf8(), p.titulek);
  }
  // Four refused attempts have stored nothing and have not marked the database as changed.
  EXPECT_TRUE(db.HesloDatabaze.empty());
  EXPECT_FALSE(db.NeulozeneZmeny);

  // No upper limit here.
  const TNString dlouhe(std::string(60, 'a'));
  dialogy.zpravy.clear();
  EXPECT_EQ(heslo_db::NastavitNoveHeslo(dialogy, db, {}, dlouhe, dlouhe), Pole::Zadne);
  EXPECT_EQ(dialogy.posledni(),
            "Nové heslo bylo úspěšně nastaveno.\nPři načítání databáze budete nyní dotazováni na "
            "toto heslo.");
  EXPECT_EQ(dialogy.zpravy[0].titulek.utf8(), "Nastavení hesla");
  // What is kept is a hash, not the 60 letters typed in.
  EXPECT_TRUE(heslo::JeHash(db.HesloDatabaze));
  EXPECT_TRUE(db.NeulozeneZmeny);

  // The stored form itself is no password.
  EXPECT_EQ(heslo_db::VymazatHeslo(dialogy, db, db.HesloDatabaze), Pole::Stare);
  // The password itself is accepted where its stored hash was refused just before, so the input is
  // hashed and never compared directly with the stored text.
  EXPECT_EQ(heslo_db::VymazatHeslo(dialogy, db, dlouhe), Pole::Zadne);
  EXPECT_EQ(dialogy.posledni(),
            "Heslo bylo úspěšně vymazáno.\nKlikněte na Uložit a můžete pokračovat v používání "
            "programu.");
  EXPECT_EQ(dialogy.zpravy.back().titulek.utf8(), "Vymazání hesla");
  EXPECT_TRUE(db.HesloDatabaze.empty());
}

TEST_F(HesloDB, PropertiesGoIntoTheHeaderAndMarkTheDatabase) {
  // Shows the format: day and month without leading zeros (4.3.2021), the time with them
  // (05:06:07).
  db.Vytvoreno.NastavDatumCas(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
  db.PridejZaznam(1);
  setup.NastavText("SouborMediaList", TNString("/data/moje.dtb"), typ::Str16);
  heslo_db::Vlastnosti v = heslo_db::NactiVlastnostiDatabaze(db, setup);
  EXPECT_EQ(v.nazev, cz("Moje multimediální databáze"));
  EXPECT_EQ(v.vytvoreno, QStringLiteral("4.3.2021 05:06:07"));
  EXPECT_EQ(v.aplikace, std::string_view("Orbenta Vitrolan"));
  EXPECT_EQ(v.pocetZaznamu, 1);
  EXPECT_FALSE(v.chranit);
  // Clears the mark of unsaved changes, so the check at the end proves that storing the properties
  // sets it.
  db.OznacUlozeno();
  v.nazev = cz("Sbírka");
  v.vlastnik = cz("Jiří");
  v.chranit = true;
  v.pamatovat = true;
  // 2000 characters are more than the header takes; the note is cut to kMaxPoznamka rather than
  // refused.
  v.poznamka = TNString(std::string(2000, 'p'));
  heslo_db::UlozVlastnostiDatabaze(db, setup, v);
  EXPECT_EQ(db.NazevDatabaze, cz("Sbírka"));
  EXPECT_EQ(db.JmenoVlastnika, cz("Jiří"));
  EXPECT_TRUE(db.ChranitHeslem);
  EXPECT_EQ(db.PoznamkaDatabaze.Delka(), heslo_db::kMaxPoznamka);
  EXPECT_TRUE(setup.JeZapnuto("PamatovatHesloDB"));
  EXPECT_TRUE(db.NeulozeneZmeny);
}

TEST_F(HesloDB, APromptOpensTheFileAgainOnlyWithTheRightPassword) {
  chranena(heslo::Zahashuj(TNString("Tajne1")));
  // Opening reports success even though the password is missing; CekaNaHeslo and the record count
  // of 0 tell that nothing has been loaded.
  EXPECT_TRUE(db.OtevriDatabazi(file(), true));
  ASSERT_TRUE(db.CekaNaHeslo);
  EXPECT_EQ(db.Pocet(), 0);

  heslo_db::CekaniNaHeslo c;
  // A leftover from an earlier prompt, which the preparation has to remove before the user is
  // asked again.
  setup.NastavText("VlozeneHesloDB", TNString("zbytek"), typ::Str8);
  heslo_db::PripravVyzvu(kontext, db, c);
  EXPECT_EQ(c.soubor, file());
  EXPECT_TRUE(c.svazat);
  EXPECT_FALSE(db.CekaNaHeslo);
  EXPECT_TRUE(setup.Text("VlozeneHesloDB").empty());

  // Differs from the right password only in the case of its first letter. After the refusal, c can
  // be used for another try.
  EXPECT_FALSE(heslo_db::OverZadaneHeslo(kontext, db, c, TNString("tajne1"), false));
  EXPECT_EQ(dialogy.posledni(), "Zadali jste nesprávné heslo!");
  EXPECT_EQ(dialogy.zpravy.back().titulek.utf8(), "Chybné heslo");
  EXPECT_FALSE(c.prijato);
  EXPECT_EQ(db.Pocet(), 0);

  // The last argument asks for the password to be remembered, which is why it is found in
  // ZapamatovaneHesloDB and the open at the end works without a prompt.
  EXPECT_TRUE(heslo_db::OverZadaneHeslo(kontext, db, c, TNString("Tajne1"), true));
  EXPECT_TRUE(c.prijato);
  EXPECT_FALSE(db.CekaNaHeslo);
  EXPECT_EQ(db.Pocet(), 2);
  EXPECT_EQ(qs(db.CestaSouboru), file());
  EXPECT_TRUE(setup.Text("VlozeneHesloDB").empty());  // it served one open
  EXPECT_EQ(setup.Text("ZapamatovaneHesloDB"), std::string_view("Tajne1"));

  // Remembered: the next open needs no prompt.
  db.NovaDatabaze();
  EXPECT_TRUE(db.OtevriDatabazi(file(), true));
  EXPECT_FALSE(db.CekaNaHeslo);
  EXPECT_EQ(db.Pocet(), 2);
}
