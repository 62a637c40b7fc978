/*
 * Checks opening a database file by its path, and what becomes of the database that was open
 * before. The helper `soubor` writes a file and then leaves a different, unsaved database open, so
 * a test can tell from the record count which of the two it is looking at. Answers to questions
 * are queued in `dialogy` beforehand and the messages shown are read from it afterwards. The cases
 * cover a missing file, a folder, a truncated file, a cancelled question and flash disk mode.
 */
#include "listview/OtevreniSouboru.h"

#include <gtest/gtest.h>

#include "core/Cp1250.h"
#include "support/DatabazeFixture.h"

namespace {

class OtevreniSouboru : public DatabazeFixture {
 protected:
  // A database file of `pocet` records; the open database is then a changed new one
  // with one record.
  QString soubor(const QString& cesta, int pocet) {
    db.NovaDatabaze();
    for (int i = 0; i < pocet; ++i)
      db[db.PridejZaznam(1)].Nazev = TNString("Soubor");
    EXPECT_TRUE(db.UlozDatabazi(cesta, true, false));
    db.NovaDatabaze();
    db[db.PridejZaznam(2)].Nazev = TNString("Rozpracovaná");
    db.OznacZmeny(true, true);
    // Drops whatever the preparation reported, so the tests see only messages from the opening
    // itself.
    dialogy.zpravy.clear();
    return cesta;
  }
};

TEST_F(OtevreniSouboru, AMissingFileIsReportedAndTheOpenDatabaseStays) {
  soubor(file(), 2);
  const QString chybi = file("chybi.dtb");
  // The last argument asks for the question about unsaved changes. The missing file is noticed
  // before that question, so a single message appears.
  EXPECT_EQ(prikazy::OtevritSoubor(db, chybi, true), prikazy::Otevreni::Zustala);
  ASSERT_EQ(dialogy.zpravy.size(), 1u);  // no question about saving first
  EXPECT_EQ(dialogy.posledni(), "Soubor " + chybi.toStdString() +
                                    " se nepodařilo otevřít.\nOvěřte, že máte právo přístupu "
                                    "do složky.\nDatabázi můžete otevřít také přes menu Soubor.");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Soubor nelze otevřít"));
  EXPECT_EQ(db.Pocet(), 1);
  EXPECT_TRUE(db.NeulozeneZmeny);
  // A folder is no database file either.
  EXPECT_EQ(prikazy::OtevritSoubor(db, env.tmp.path(), false), prikazy::Otevreni::Zustala);
  EXPECT_EQ(db.Pocet(), 1);
}

TEST_F(OtevreniSouboru, AChangedDatabaseIsOfferedForSavingFirst) {
  const QString f = soubor(file(), 2);
  dialogy.odpovedi = {Odpoved::Zrusit};
  EXPECT_EQ(prikazy::OtevritSoubor(db, f, true), prikazy::Otevreni::Zustala);
  EXPECT_EQ(dialogy.posledni(), "Databáze byla změněna.\nPřejete si soubor uložit?");
  EXPECT_EQ(db.Pocet(), 1);

  // Refusing to save lets the opening go on: the two records of the file replace the single
  // unsaved one.
  dialogy.odpovedi = {Odpoved::Ne};
  EXPECT_EQ(prikazy::OtevritSoubor(db, f, true), prikazy::Otevreni::Otevreno);
  EXPECT_EQ(db.Pocet(), 2);
  EXPECT_EQ(qs(db.CestaSouboru), f);
  EXPECT_EQ(qs(setup.Text("SouborMediaList")), f);
  EXPECT_FALSE(db.NeulozeneZmeny);
  EXPECT_EQ(dialogy.neocekavane, 0);
  EXPECT_EQ(dialogy.hodiny, 0);  // the hourglass is back to normal
}

TEST_F(OtevreniSouboru, AtStartNothingIsAskedAndADamagedFileIsReported) {
  const QString f = soubor(file(), 3);
  EXPECT_EQ(prikazy::OtevritSoubor(db, f, false), prikazy::Otevreni::Otevreno);
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_EQ(db.Pocet(), 3);

  std::string bajty = readBytes(f);
  // Half of the file still exists and can be read, so the failure comes only while loading. Unlike
  // a missing file, this costs the open database: the result is Selhalo and no records remain.
  ASSERT_TRUE(writeBytes(f, bajty.substr(0, bajty.size() / 2)));
  EXPECT_EQ(prikazy::OtevritSoubor(db, f, false), prikazy::Otevreni::Selhalo);
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Soubor nelze otevřít"));
  EXPECT_EQ(db.Pocet(), 0);
}

TEST_F(OtevreniSouboru, FlashDiskModeTakesAForeignFileUnbound) {
  // In this mode a file from outside the data folder is loaded but its path is not kept, and the
  // database counts as unsaved.
  slozky.NastavRezim(FlashDisk);
  const QString venku = soubor(file("venku.dtb"), 2);
  EXPECT_EQ(prikazy::OtevritSoubor(db, venku, false), prikazy::Otevreni::Otevreno);
  EXPECT_EQ(db.Pocet(), 2);  // the named file, not one of that name in the data folder
  EXPECT_TRUE(db.CestaSouboru.empty());
  EXPECT_TRUE(db.NeulozeneZmeny);  // the next save puts it on the disk

  // A file inside the data folder stays bound to its path and opens without unsaved changes.
  const QString doma = soubor(slozky.DatovySoubor("doma.dtb"), 4);
  EXPECT_EQ(prikazy::OtevritSoubor(db, doma, false), prikazy::Otevreni::Otevreno);
  EXPECT_EQ(db.Pocet(), 4);
  EXPECT_EQ(qs(db.CestaSouboru), doma);
  EXPECT_FALSE(db.NeulozeneZmeny);
}

}  // namespace
