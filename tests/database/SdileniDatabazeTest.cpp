// One database file and two programs: the lock beside the open file, the question when
// another program holds it, read-only opening, and the save that finds the file written
// by someone else since it was read.
#include <gtest/gtest.h>

#include <QFile>

#include "core/Cp1250.h"
#include "core/ZamekSouboru.h"
#include "support/DatabazeFixture.h"

namespace {

class Sdileni : public DatabazeFixture {
 protected:
  Sdileni() { db.PouzivatZamky = true; }

  // A database of n records written by a program that keeps no lock.
  QString databaze(const QString& nazev, int n) {
    TNMediaPujcky p;
    TNMediaList jina(kontext, p);
    for (int i = 0; i < n; ++i)
      jina.PridejZaznam(1);
    EXPECT_TRUE(jina.UlozDatabazi(file(nazev), true, false));
    return file(nazev);
  }
  static QString zamek(const QString& soubor) { return ZamekSouboru::CestaZamku(soubor); }
  // The lock another computer's program keeps beside the file.
  static std::string cizi(const QString& soubor) {
    const std::string obsah =
        "Vitrolan\nuser=eva\nhost=jiny-pocitac\npid=4321\nprogram=vitrolan\n"
        "time=2025-03-12T14:05:33\n";
    EXPECT_TRUE(writeBytes(zamek(soubor), obsah));
    return obsah;
  }
};

TEST_F(Sdileni, TheLockFollowsTheFileThatIsOpen) {
  const QString a = databaze("a.dtb", 1);
  const QString b = databaze("b.dtb", 2);
  ASSERT_TRUE(db.OtevriDatabazi(a, true));
  EXPECT_TRUE(QFile::exists(zamek(a)));
  ASSERT_TRUE(db.OtevriDatabazi(b, true));
  EXPECT_FALSE(QFile::exists(zamek(a)));
  EXPECT_TRUE(QFile::exists(zamek(b)));
  // Saved under a new name, the database holds the new file's lock.
  ASSERT_TRUE(db.UlozDatabazi(file("c.dtb"), true, true));
  EXPECT_FALSE(QFile::exists(zamek(b)));
  EXPECT_TRUE(QFile::exists(zamek(file("c.dtb"))));
  db.NovaDatabaze();
  EXPECT_FALSE(QFile::exists(zamek(file("c.dtb"))));
  // A lock left by an ended process of this computer is taken over without a word.
  ZamekSouboru opusteny;
  ASSERT_EQ(opusteny.Zamkni(a), ZamekSouboru::Vysledek::Zamceno);
  const std::string pred = readBytes(zamek(a));
  std::string mrtvy = pred;
  const size_t pid = mrtvy.find("\npid=") + 5;
  mrtvy.replace(pid, mrtvy.find('\n', pid) - pid, "2147483632");  // no such process
  ASSERT_TRUE(writeBytes(zamek(a), mrtvy));
  ASSERT_TRUE(db.OtevriDatabazi(a, true));
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_NE(readBytes(zamek(a)), mrtvy);
  db.UvolniZamek();
  EXPECT_FALSE(QFile::exists(zamek(a)));
}

TEST_F(Sdileni, AFileAnotherProgramHasOpenAsksHowToOpenIt) {
  const QString a = databaze("a.dtb", 2);
  const std::string bajty = readBytes(a);
  enum { JenCist, Presto, Zrusit };
  for (const size_t volba : {JenCist, Presto, Zrusit}) {
    SCOPED_TRACE(volba);
    const QString c = databaze("c.dtb", 1);
    ASSERT_TRUE(db.OtevriDatabazi(c, true));
    const std::string lock = cizi(a);
    dialogy.zpravy.clear();
    dialogy.volby = {volba};
    EXPECT_EQ(db.OtevriDatabazi(a, true), volba != Zrusit);
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(dialogy.posledni(),
              "Databázi " + a.toStdString() +
                  " má právě otevřenou uživatel eva na počítači jiny-pocitac (od 12.3.2025 "
                  "14:05).\n\nOtevřete-li ji přesto pro úpravy, může jeden z vás při uložení "
                  "přepsat změny druhého. Pro čtení ji otevřete bez obav.");
    EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Databáze je již otevřena"));
    EXPECT_EQ(dialogy.zpravy[0].ikona, Ikona::Varovani);
    EXPECT_EQ(
        dialogy.zpravy[0].tlacitka,
        (std::vector<TNString>{cz("Otevřít jen pro čtení"), cz("Přesto otevřít"), cz("Zrušit")}));
    // The other program's lock stays as it is, whatever the answer.
    EXPECT_EQ(readBytes(zamek(a)), lock);
    EXPECT_EQ(db.JenProCteni, volba == JenCist);
    if (volba == Zrusit) {
      // Nothing changed: the database open before stays, with its file and lock.
      EXPECT_TRUE(db.OtevreniZruseno);
      EXPECT_EQ(db.Pocet(), 1);
      EXPECT_EQ(qs(db.CestaSouboru), c);
      EXPECT_EQ(qs(setup.Text("SouborMediaList")), c);
      EXPECT_TRUE(QFile::exists(zamek(c)));
      continue;
    }
    EXPECT_EQ(db.Pocet(), 2);
    EXPECT_FALSE(QFile::exists(zamek(c)));
    db.PridejZaznam(3);
    db.OznacZmeny(true, true);
    dialogy.zpravy.clear();
    if (volba == JenCist) {
      EXPECT_FALSE(db.UlozDatabazi(a, true, true));
      ASSERT_EQ(dialogy.zpravy.size(), 1u);
      EXPECT_EQ(dialogy.posledni(),
                "Databáze je otevřena jen pro čtení, změny v ní nelze provádět ani ukládat.\n"
                "Chcete-li ji upravovat, uložte ji příkazem Soubor - Uložit jako... do jiného "
                "souboru.");
      EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Jen pro čtení"));
      EXPECT_TRUE(readBytes(a) == bajty);
    } else {
      EXPECT_TRUE(db.UlozDatabazi(a, true, true));  // the user was warned
      EXPECT_TRUE(dialogy.zpravy.empty());
      ASSERT_TRUE(writeBytes(a, bajty));
    }
    db.NovaDatabaze();
    EXPECT_EQ(readBytes(zamek(a)), lock);
  }
  EXPECT_EQ(dialogy.neocekavane, 0);
}

// At start the remembered file is the one the user did not open: a save must not go
// over it unasked, so its name is forgotten.
TEST_F(Sdileni, ACancelledOpenForgetsTheNameOfTheFileNotOpened) {
  const QString a = databaze("a.dtb", 2);
  cizi(a);
  setup.NastavText("SouborMediaList", tn(a), typ::Str16);
  dialogy.volby = {2};
  EXPECT_FALSE(db.OtevriDatabazi(a, true));
  EXPECT_TRUE(db.OtevreniZruseno);
  EXPECT_TRUE(setup.Text("SouborMediaList").empty());
  EXPECT_TRUE(db.CestaSouboru.empty());
}

TEST_F(Sdileni, ASaveAsksBeforeOverwritingAFileWrittenSinceItWasRead) {
  const QString a = databaze("a.dtb", 1);
  ASSERT_TRUE(db.OtevriDatabazi(a, true));
  db.PridejZaznam(2);
  db.OznacZmeny(true, true);
  const std::string jejich = readBytes(databaze("a.dtb", 5));  // another program's save
  for (const Odpoved o : {Odpoved::Ne, Odpoved::Ano}) {
    dialogy.zpravy.clear();
    dialogy.odpovedi = {o};
    EXPECT_EQ(db.UlozDatabazi(a, true, true), o == Odpoved::Ano);
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(dialogy.posledni(),
              "Soubor " + a.toStdString() +
                  " byl od otevření změněn, pravděpodobně jiným programem nebo na jiném "
                  "počítači.\nPřejete si jej přesto přepsat? Změny, které v něm mezitím vznikly, "
                  "se ztratí.\n\nZvolíte-li Ne, soubor zůstane beze změny a databázi můžete "
                  "uložit jinam příkazem Soubor - Uložit jako...");
    EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Soubor byl změněn"));
    EXPECT_EQ(dialogy.zpravy[0].ikona, Ikona::Varovani);
    EXPECT_EQ(readBytes(a) == jejich, o == Odpoved::Ne);
  }
  EXPECT_FALSE(db.NeulozeneZmeny);
  // The file is ours again: the next save asks nothing.
  dialogy.zpravy.clear();
  db.OznacZmeny(true, true);
  EXPECT_TRUE(db.UlozDatabazi(a, true, true));
  EXPECT_TRUE(dialogy.zpravy.empty());
}

TEST_F(Sdileni, SavingUnderTheNameOfAFileInUseIsRefused) {
  const QString b = databaze("b.dtb", 3);
  const std::string bajty = readBytes(b);
  cizi(b);
  db.PridejZaznam(1);
  EXPECT_FALSE(db.UlozDatabazi(b, true, true));
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(), "Soubor " + b.toStdString() +
                                    " má právě otevřený uživatel eva na počítači jiny-pocitac (od "
                                    "12.3.2025 14:05).\nDatabázi uložte do jiného souboru.");
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Soubor nelze uložit"));
  EXPECT_TRUE(readBytes(b) == bajty);
  EXPECT_TRUE(db.CestaSouboru.empty());
}

}  // namespace
