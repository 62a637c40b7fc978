/*
 * Starts and ends the whole program object in temporary folders with scripted dialogs, and checks
 * what it leaves behind: data files, the registry record, settings and messages. A typical test
 * builds a Program, calls Spust, changes the database or the settings, and calls Ukonci. A later
 * Program on the same folders plays the next start, so state passes between the two through the
 * disk and QSettings. The scripted dialogs outlive the Program objects and keep collecting
 * messages, so tests with several phases clear them before counting again.
 */
#include "app/Program.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

#include "contacts/SouborKontaktu.h"
#include "core/Binary.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/TNCommon.h"
#include "core/ZamekSouboru.h"
#include "listview/PrikazyDatabaze.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

// The fixture holds no Program: tests put files or registry values in place before constructing
// one, and build several in turn to play successive starts.
class ProgramTest : public ::testing::Test {
 protected:
  // TNCommon is one instance for the whole process, so a program folder set by one test would
  // still be set in the next. The reset runs before env is destroyed.
  ~ProgramTest() override { TNCommon::instance().NastavSlozkuProgramu({}); }
  // Gives each Program of a test the same folders. The program folder ends with a slash and
  // appData does not, which matters when paths are joined below.
  ProgramVolby volby() const { return {env.program, env.appData, env.keyFile}; }
  // The account's folder in local mode. In flash disk mode the same files lie in
  // "Users/vtln1_admin" under the program folder.
  QString dataFolder() const { return env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1_admin"; }

  TestProstredi env;
  FakeDialogy dialogy;
};

// The inner block destroys the first Program before its files are read and a second one starts.
// PocetSpusteni going from 1 to 2 shows that the second start read the stored settings.
TEST_F(ProgramTest, FirstStartAndExitWriteTheDataFilesAndTheRegistryRecord) {
  {
    Program p(dialogy, volby());
    p.Spust();
    EXPECT_EQ(p.TitulekOkna(), QStringLiteral("Vitrolan 1.11 [admin]"));
    EXPECT_EQ(qs(p.setup.Text("SouborMediaList")), dataFolder() + "/vtln1.vitrolan.dtb");
    EXPECT_EQ(qs(p.setup.Text("SouborKontakty")), dataFolder() + "/vtln1.kontakty.dat");
    EXPECT_EQ(qs(p.setup.Text("OpenDir")), dataFolder());
    EXPECT_EQ(qs(p.setup.Text("SaveDir")), dataFolder());
    EXPECT_EQ(p.setup.Cislo("PocetSpusteni"), 1);
    // The first start shows the three sample records in a new, unsaved database.
    EXPECT_EQ(p.databaze.Pocet(), 3);
    EXPECT_TRUE(p.databaze.NeulozeneZmeny);
    // The setting already names the default file, yet the database belongs to no file: the samples
    // were neither loaded from that path nor saved to it.
    EXPECT_TRUE(p.databaze.CestaSouboru.empty());
    // The address book was never touched: closing asks nothing about it.
    EXPECT_FALSE(p.kontakty.Zmeneno);
    EXPECT_TRUE(soubor_kontaktu::UlozitZmeny(p.kontext, p.kontakty));
    p.Ukonci();
  }
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_TRUE(QFile::exists(env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1.users.dat"));
  EXPECT_FALSE(QFile::exists(dataFolder() + "/vtln1.kontakty.dat"));  // nothing to keep yet

  // The settings file: the fifty predefined items first, then the keys set since.
  TNSetup saved;
  ASSERT_TRUE(saved.Nacti(dataFolder() + "/vtln1.setup.dat"));
  EXPECT_EQ(saved.Polozka(0).Klic, std::string_view("PocetSpusteni"));
  EXPECT_EQ(saved.Polozka(49).Klic, std::string_view("PovolitAutomatickouAktualizaci"));
  // Indexes start at 0, so the fifty predefined items end at 49 and a key added later must be
  // found at 50 or above.
  EXPECT_GT(saved.NajdiKlic("Homepage"), 49);
  EXPECT_EQ(qs(saved.Text("Homepage")),
            QStringLiteral("http://www.halvorsk.cz/produkty/software/vitrolan"));

  // The login is part of the registry name, so the record belongs to one account.
  QSettings reg(QSettings::NativeFormat, QSettings::UserScope, "Halvorsk", "Vitrolan 1 [admin]");
  EXPECT_EQ(reg.value("AppFolder").toString(), env.program);
  EXPECT_EQ(reg.value("DataFolder").toString(), env.program + "users");
  EXPECT_EQ(reg.value("AppFullName").toString(), QStringLiteral("Vitrolan 1.11"));
  // The version 1.11 is stored as two integers, 1 here and 11 in VersionRelease.
  EXPECT_EQ(reg.value("Version").toInt(), 1);
  EXPECT_EQ(reg.value("VersionRelease").toInt(), 11);
  EXPECT_EQ(reg.value("MediaListFile").toString(), dataFolder() + "/vtln1.vitrolan.dtb");
  EXPECT_EQ(reg.value("ContactsFile").toString(), dataFolder() + "/vtln1.kontakty.dat");
  // 0 stands for local mode; the flash disk start further down expects 1.
  EXPECT_EQ(reg.value("SavingType").toInt(), 0);

  // The next start continues from the stored state.
  Program again(dialogy, volby());
  again.Spust();
  EXPECT_EQ(again.setup.Cislo("PocetSpusteni"), 2);
  EXPECT_EQ(again.databaze.Pocet(), 0);  // the samples were never saved
  // Neither the empty database nor the empty address book is a change of the user's.
  EXPECT_FALSE(again.databaze.NeulozeneZmeny);
  EXPECT_FALSE(again.kontakty.Zmeneno);
  EXPECT_TRUE(prikazy::UlozitZmeny(again.databaze));
  EXPECT_TRUE(dialogy.zpravy.empty());
}

// The two registry values show both outcomes: a path to an existing file is taken over, a path to
// a missing one gives way to the default in the data folder.
TEST_F(ProgramTest, RegistryNamingAnExistingFileKeepsItEvenOutsideTheDataFolder) {
  const QString mine = env.tmp.path() + "/elsewhere/moje.dtb";
  {
    // This Program just writes a valid database. Spust is not called, so the one below is the
    // first to be started on these folders.
    Program p(dialogy, volby());
    ASSERT_TRUE(QDir().mkpath(env.tmp.path() + "/elsewhere"));
    ASSERT_TRUE(p.databaze.UlozDatabazi(mine, true, false));
  }
  {
    // QSettings writes pending values at the latest when it is destroyed, so the block ends before
    // the Program starts.
    QSettings reg(QSettings::NativeFormat, QSettings::UserScope, "Halvorsk", "Vitrolan 1 [admin]");
    reg.setValue("MediaListFile", mine);
    reg.setValue("ContactsFile", env.tmp.path() + "/gone/kontakty.dat");
  }
  Program p(dialogy, volby());
  p.Spust();
  EXPECT_EQ(qs(p.setup.Text("SouborMediaList")), mine);
  EXPECT_EQ(qs(p.setup.Text("SouborKontakty")), dataFolder() + "/vtln1.kontakty.dat");
  // On a start with the default database path this setting is the data folder; with a path taken
  // from the registry it stays empty.
  EXPECT_TRUE(p.setup.Text("OpenDir").empty());
}

// The first half looks at the settings in memory after Ukonci, with remembering off. The second
// turns it on and goes through the file: one Program writes the password and another reads it.
TEST_F(ProgramTest, PasswordsForOneOpeningNeverReachTheSettingsFile) {
  Program p(dialogy, volby());
  p.Spust();
  p.setup.NastavText("VlozeneHesloDB", TNString("jednou"), typ::Str8);
  p.setup.NastavText("ZapamatovaneHesloDB", TNString("pamatuj"), typ::Str8);
  p.Ukonci();
  EXPECT_TRUE(p.setup.Text("VlozeneHesloDB").empty());
  EXPECT_TRUE(p.setup.Text("ZapamatovaneHesloDB").empty());  // remembering is off

  p.setup.NastavCislo("PamatovatHesloDB", 1, typ::Bool);
  p.setup.NastavText("ZapamatovaneHesloDB", TNString("pamatuj"), typ::Str8);
  p.UlozNastaveni();
  Program next(dialogy, volby());
  next.Spust();
  EXPECT_EQ(next.setup.Text("ZapamatovaneHesloDB"), std::string_view("pamatuj"));
}

TEST_F(ProgramTest, SwitchingToFlashDiskAsksAndMovesTheFileSettings) {
  Program p(dialogy, volby());
  p.Spust();
  // One answer is enough: the first message is the question, the second a notice.
  dialogy.odpovedi = {Odpoved::Ano};
  EXPECT_TRUE(p.PrepniRezimUkladani());
  ASSERT_EQ(dialogy.zpravy.size(), 2u);
  EXPECT_EQ(
      dialogy.zpravy[0].text.utf8(),
      "Po zaškrtnutí této volby budou veškerá data, které aplikace používá, ukládána do "
      "instalační složky aplikace, která je: " +
          env.program.toStdString() +
          "\nDo této složky tedy musíte mít právo zápisu a kapacita složky (flash disku) musí "
          "být dostatečná.\nFlash disk je pak možno přenášet mezi různými počítači bez nutnosti "
          "importu dat.\n\nPo úspěšném nastavení budete vyzváni k uložení datových souborů do "
          "nové složky.\n\nOpravdu si přejete nyní aktivovat podporu flash disku?");
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Podpora přenosných flash disků"));
  EXPECT_EQ(dialogy.zpravy[1].text.utf8(),
            "Nastavení podpory přenosných disků bylo úspěšně změněno.\nDoporučujeme ukončit a "
            "znovu spustit aplikaci Orbenta Vitrolan.");
  EXPECT_EQ(dialogy.zpravy[1].titulek, cz("Hotovo"));
  EXPECT_EQ(dialogy.zpravy[1].ikona, Ikona::Varovani);
  // The mode is kept as a single byte, 1 for flash disk and 0 for local.
  EXPECT_EQ(readBytes(env.program + "flashdisk.dat"), std::string("\x01"));
  // The paths in the settings change at once, without a restart, although the notice recommends
  // one.
  EXPECT_EQ(qs(p.setup.Text("SouborMediaList")),
            env.program + "Users/vtln1_admin/vtln1.vitrolan.dtb");
  EXPECT_EQ(qs(p.setup.Text("OpenDir")), env.program + "Users/vtln1_admin");
  EXPECT_TRUE(QFile::exists(env.program + "Users/vtln1.users.dat"));

  dialogy.zpravy.clear();
  EXPECT_TRUE(p.PrepniRezimUkladani());
  // Turning the mode off asks no question, so the notice is the sole message.
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(),
            "Podpora flash disku byla vypnuta a veškerá data aplikace se nyní budou ukládat do "
            "lokálních složek v tomto počítači.\nDoporučujeme ukončit a znovu spustit aplikaci "
            "Orbenta Vitrolan.");
  // The count form is needed: a std::string made from the literal "\0" would be empty and not one
  // zero byte.
  EXPECT_EQ(readBytes(env.program + "flashdisk.dat"), std::string(1, '\0'));
  EXPECT_EQ(qs(p.setup.Text("SouborKontakty")), dataFolder() + "/vtln1.kontakty.dat");
}

TEST_F(ProgramTest, RefusingOrFailingTheSwitchKeepsLocalMode) {
  Program p(dialogy, volby());
  p.Spust();
  const TNString before = p.setup.Text("SouborMediaList");
  dialogy.odpovedi = {Odpoved::Ne};
  EXPECT_FALSE(p.PrepniRezimUkladani());
  // Just the question; a refusal is not followed by a notice.
  EXPECT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(p.slozky.Rezim(), Lokalni);

  dialogy.zpravy.clear();
  dialogy.odpovedi = {Odpoved::Ano};
  // This switch is global, so it must be turned off again right after the call or later writes
  // would fail too.
  fileio::failWritesForTests(true);
  EXPECT_FALSE(p.PrepniRezimUkladani());
  fileio::failWritesForTests(false);
  EXPECT_EQ(p.slozky.Rezim(), Lokalni);
  // The question and then the report of the failed write. Mode and paths must still be the old
  // ones, so a failed switch leaves nothing half changed.
  ASSERT_EQ(dialogy.zpravy.size(), 2u);
  EXPECT_TRUE(dialogy.posledni().starts_with("Do soubor \"flashdisk.dat\" se nepodařilo zapsat"));
  EXPECT_EQ(p.setup.Text("SouborMediaList"), before);
  EXPECT_EQ(dialogy.neocekavane, 0);
}

TEST_F(ProgramTest, FlashDiskStartKeepsEverythingBesideTheProgram) {
  // The mode file must exist before the Program starts, since the start takes the storage mode
  // from it.
  ASSERT_TRUE(writeBytes(env.program + "flashdisk.dat", "\x01"));
  Program p(dialogy, volby());
  p.Spust();
  p.Ukonci();
  EXPECT_TRUE(QFile::exists(env.program + "Users/vtln1_admin/vtln1.setup.dat"));
  EXPECT_TRUE(QFile::exists(env.program + "Users/vtln1.users.dat"));
  // Not even the folder may appear under appData in this mode.
  EXPECT_FALSE(QDir(env.appData + "/Halvorsk").exists());
  QSettings reg(QSettings::NativeFormat, QSettings::UserScope, "Halvorsk", "Vitrolan 1 [admin]");
  EXPECT_EQ(reg.value("SavingType").toInt(), 1);
}

TEST_F(ProgramTest, AFileOnTheCommandLineOpensInPlaceOfTheLastOne) {
  const QString a = env.tmp.path() + "/a.dtb";
  const QString b = env.tmp.path() + "/b.dtb";
  {
    Program p(dialogy, volby());
    p.Spust();  // the three samples
    ASSERT_TRUE(p.databaze.UlozDatabazi(a, true, true));
    // The extra record tells the files apart by count: a holds 3 records, b holds 4.
    p.databaze.PridejZaznam(3);
    ASSERT_TRUE(p.databaze.UlozDatabazi(b, true, true));
    p.Ukonci();  // b is the last one
  }
  {
    Program p(dialogy, volby());
    // The path has to be handed over before Spust, which does the opening.
    p.OtevritPriStartu(a);
    p.Spust();
    EXPECT_EQ(p.databaze.Pocet(), 3);
    EXPECT_EQ(qs(p.databaze.CestaSouboru), a);
    EXPECT_EQ(qs(p.setup.Text("SouborMediaList")), a);
    EXPECT_TRUE(dialogy.zpravy.empty());
  }
  // A file that cannot be read is reported; the last one opens as on any start.
  const QString chybi = env.tmp.path() + "/chybi.dtb";
  // The Program in the block above ended without Ukonci, so b is still the last file and its 4
  // records are expected.
  Program p(dialogy, volby());
  p.OtevritPriStartu(chybi);
  p.Spust();
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_TRUE(
      dialogy.posledni().starts_with("Soubor " + chybi.toStdString() + " se nepodařilo otevřít."));
  EXPECT_EQ(p.databaze.Pocet(), 4);
  EXPECT_EQ(qs(p.databaze.CestaSouboru), b);
}

TEST_F(ProgramTest, ADamagedFileOnTheCommandLineLeavesTheLastOneNamed) {
  const QString last = env.tmp.path() + "/last.dtb";
  {
    Program p(dialogy, volby());
    p.Spust();
    ASSERT_TRUE(p.databaze.UlozDatabazi(last, true, true));
    p.Ukonci();
  }
  const QString poskozeny = env.tmp.path() + "/kontakty.dtb";
  // The explicit length keeps the zero bytes: 2 + 13 + 4 = 19. Without it the string would end at
  // the first zero, after one byte.
  ASSERT_TRUE(writeBytes(poskozeny, std::string("\x0d\x00QalxMediaList\x02\x00\x04\x00", 19)));
  Program p(dialogy, volby());
  p.OtevritPriStartu(poskozeny);
  p.Spust();
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Soubor nelze otevřít"));
  EXPECT_EQ(p.databaze.Pocet(), 3);
  // The failed file must not replace the last one in the settings, or the next start would try the
  // damaged file again.
  EXPECT_EQ(qs(p.setup.Text("SouborMediaList")), last);
}

// A database the program refuses stays as it is after start, change and close, whether
// it was the last one or came on the command line, at the first start (with the sample
// records) or a later one: it is written only when the user picks it in a save dialog.
TEST_F(ProgramTest, ARefusedDatabaseIsNeverWrittenOverAtExit) {
  struct Case {
    // True when no Program has been started and ended on these folders before the one under test.
    bool prvniStart;
    // True when the path comes through OtevritPriStartu, false when it comes from the registry
    // record.
    bool zVenku;
    const char* otazka;  // the close query's, when it asks
  };
  const Case cases[] = {
      {true, true, nullptr},  // the samples go to the default file, as at any first start
      {false, false, "Databáze není uložena.\nPřejete si ji uložit do souboru?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zVenku);
    // Each case gets its own folders and dialogs, because settings left by one case would change
    // what the next start finds. The fixture's own are not used here.
    TestProstredi e;
    FakeDialogy d;
    const ProgramVolby v{e.program, e.appData, e.keyFile};
    const QString vadna = e.tmp.path() + "/sbirka.dtb";
    {
      Program p(d, v);
      for (int i = 0; i < 9; ++i)
        p.databaze.PridejZaznam(1);
      ASSERT_TRUE(p.databaze.UlozDatabazi(vadna, true, false));
      // A full start and exit leaves stored settings behind, which makes the start under test a
      // later one.
      if (!c.prvniStart) {
        p.Spust();
        p.Ukonci();
      }
    }
    const std::string cela = readBytes(vadna);
    // Multiplying first keeps the rounding to the end: 100 bytes would give 200 / 3 = 66.
    const std::string bajty = cela.substr(0, cela.size() * 2 / 3);  // a copy cut short
    ASSERT_TRUE(writeBytes(vadna, bajty));
    if (!c.zVenku) {
      QSettings reg(QSettings::NativeFormat, QSettings::UserScope, "Halvorsk",
                    "Vitrolan 1 [admin]");
      reg.setValue("MediaListFile", vadna);
    }
    d.zpravy.clear();
    Program p(d, v);
    if (c.zVenku) p.OtevritPriStartu(vadna);
    p.Spust();
    ASSERT_EQ(d.zpravy.size(), 1u);
    EXPECT_EQ(d.posledni(), "Soubor " + vadna.toStdString() +
                                " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen.");
    // Neither count is 9, the number of records written to the file, so nothing of the cut file
    // was taken in.
    EXPECT_EQ(p.databaze.Pocet(), c.prvniStart ? 3 : 0);
    p.databaze.PridejZaznam(2);
    p.databaze.OznacZmeny(true, true);
    d.zpravy.clear();
    // Used in the second case alone, as the first must close without a question. With Ne the close
    // query still returns true, so the program may end without saving.
    d.odpovedi = {Odpoved::Ne};
    EXPECT_TRUE(prikazy::DotazNaZavreni(p.databaze, p.kontakty));
    p.Ukonci();
    // Compared inside EXPECT_TRUE so that a failure does not print the binary contents, as
    // EXPECT_EQ would.
    EXPECT_TRUE(readBytes(vadna) == bajty);
    ASSERT_EQ(d.zpravy.size(), c.otazka != nullptr ? 1u : 0u);
    if (c.otazka != nullptr) {
      EXPECT_EQ(d.posledni(), c.otazka);
    }
    QSettings reg(QSettings::NativeFormat, QSettings::UserScope, "Halvorsk", "Vitrolan 1 [admin]");
    // The refused path must also be gone from the record, or the next start would take it up
    // again.
    EXPECT_NE(reg.value("MediaListFile").toString(), vadna);
  }
}

// Another program has the remembered database open: the start asks, and each answer
// leaves that program's file and lock as they were.
TEST_F(ProgramTest, AStartAsksWhenAnotherProgramHasTheDatabaseOpen) {
  const QString soubor = env.tmp.path() + "/sdilena.dtb";
  {
    Program p(dialogy, volby());
    p.Spust();
    ASSERT_TRUE(p.databaze.UlozDatabazi(soubor, true, true));
    // Saving to a file also takes its lock, and Ukonci releases it.
    EXPECT_TRUE(QFile::exists(ZamekSouboru::CestaZamku(soubor)));
    p.Ukonci();
    EXPECT_FALSE(QFile::exists(ZamekSouboru::CestaZamku(soubor)));
  }
  const std::string bajty = readBytes(soubor);
  // Written by hand to look like the lock of another user's process on another computer.
  const std::string zamek = "Vitrolan\nuser=eva\nhost=jiny-pocitac\npid=4321\n";
  ASSERT_TRUE(writeBytes(ZamekSouboru::CestaZamku(soubor), zamek));
  // The index of the button chosen in the dialog: 0 opens the file read-only, 2 cancels the
  // opening.
  for (const size_t volba : {size_t{0}, size_t{2}}) {
    SCOPED_TRACE(volba);
    dialogy.zpravy.clear();
    dialogy.volby = {volba};
    Program p(dialogy, volby());
    p.Spust();
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Databáze je již otevřena"));
    EXPECT_EQ(p.databaze.Pocet(), volba == 0 ? 3 : 0);
    EXPECT_EQ(p.TitulekOkna(),
              volba == 0 ? QStringLiteral("Vitrolan 1.11 [admin] - sdilena.dtb (jen pro čtení)")
                         : QStringLiteral("Vitrolan 1.11 [admin]"));
    // Read-only, the close asks nothing; cancelled, the new database is no file's and
    // the close asks where to put it.
    p.databaze.OznacZmeny(false, true);
    dialogy.zpravy.clear();
    // Taken up just in the cancelled round, since the read-only one closes without asking.
    dialogy.odpovedi = {Odpoved::Ne};
    EXPECT_TRUE(prikazy::DotazNaZavreni(p.databaze, p.kontakty));
    EXPECT_EQ(dialogy.zpravy.size(), volba == 0 ? 0u : 1u);
    p.Ukonci();
    EXPECT_TRUE(readBytes(soubor) == bajty);
    // The foreign lock must survive Ukonci; the second round also needs it in place to be asked
    // again.
    EXPECT_EQ(readBytes(ZamekSouboru::CestaZamku(soubor)), zamek);
  }
}

}  // namespace
