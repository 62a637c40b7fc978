/*
 * Checks backup and restore of the media database and of the contacts, both one-off and automatic.
 * The fixture builds a saved database with a cover; the tests queue file names and answers in
 * dialogy, call zalohovani, and compare the messages, the settings and the files left on disk. Two
 * rules run through them: a backup leaves the database tied to its own file, and a failed restore
 * leaves the data in memory as it was. Automatic copies are switched on in the settings and then
 * made during ordinary saves and one-off backups.
 */
#include "users/Zalohovani.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>

#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/HesloHash.h"
#include "media/Jpeg.h"
#include "media/SkladObalu.h"
#include "support/DatabazeFixture.h"
#include "support/RychlaHesla.h"
#include "users/HesloDatabaze.h"

using zalohovani::Obnoveni;

namespace {

// The cover code needs a real JPEG to work on: 30 x 20 pixels at 3 bytes each make 1800 equal
// bytes, encoded at quality 90.
std::string obrazekJpeg() {
  jpeg::Obrazek o;
  o.sirka = 30;
  o.vyska = 20;
  o.rgb.assign(30 * 20 * 3, '\x60');
  return jpeg::Koduj(o, 90);
}

// The current database "vlastni.dtb" with one named record and one cover, saved and bound.
class Zalohy : public DatabazeFixture {
 protected:
  // EXPECT is used here because the ASSERT macros return from the function, which a constructor
  // does not allow. The name of the cover is read back into obal after the save, since the test
  // does not choose it.
  Zalohy() {
    setup.NastavCislo("PrvniSouborMediaListUspesneOtevren", 1, typ::Bool);
    const int i = db.PridejZaznam(1);
    db[i].Nazev = cz("Modrá deska");
    const QString src = env.tmp.path() + "/p.jpg";
    EXPECT_TRUE(writeBytes(src, obrazekJpeg()));
    TNMediaObaly& o = db[i].Obaly;
    EXPECT_TRUE(obaly::VlozObrazek(db, o[o.Pridej()], src));
    EXPECT_TRUE(db.UlozDatabazi(file("vlastni.dtb"), true, true));
    obal = qs(db[i].Obaly[0].Soubor);
    zalohy = env.tmp.path() + "/zalohy";
    QDir().mkpath(zalohy);
  }
  // Builds on the name the program suggests, so on 9 February 2024 vlastni.dtb would become
  // "Záloha 2024-02-09 vlastni.dtb" in the backup folder.
  QString dnes(const QString& soubor) const {
    return zalohy + "/" + zalohovani::NazevZalohy(QDate::currentDate(), soubor);
  }

  // Bare file name without a folder. The covers lie beside the database in a folder called
  // "obaly_" plus the database's file name.
  QString obal;
  QString zalohy;
  // Filled by ObnovitDB when the backup has a password, then handed to OverZadaneHeslo, which
  // finishes the restore.
  heslo_db::CekaniNaHeslo cekani;
};

TEST_F(Zalohy, SuggestedNamesCarryTheDate) {
  EXPECT_EQ(zalohovani::NazevZalohy(QDate(2024, 2, 9), "vtln1.vitrolan.dtb"),
            QStringLiteral("Záloha 2024-02-09 vtln1.vitrolan.dtb"));
}

TEST_F(Zalohy, AOneOffBackupTakesTheCoversAndKeepsTheDatabaseItsOwn) {
  db[0].Poznamka = TNString("zmena");
  db.OznacZmeny(false, true);
  dialogy.soubory = {dnes("vlastni.dtb")};
  ASSERT_TRUE(zalohovani::ZalohovatDB(kontext, db));
  EXPECT_EQ(dialogy.posledni(),
            "Databáze aplikace Orbenta Vitrolan byla úspěšně zálohována do souboru Záloha " +
                QDate::currentDate().toString("yyyy-MM-dd").toStdString() + " vlastni.dtb");
  EXPECT_EQ(dialogy.zpravy.back().titulek.utf8(), "Zálohováno");
  EXPECT_TRUE(QFile::exists(dnes("vlastni.dtb")));
  // The covers folder takes its name from the database and not from the backup file, so there is
  // no date in it.
  EXPECT_TRUE(QFile::exists(zalohy + "/obaly_vlastni.dtb/" + obal));
  EXPECT_EQ(qs(db.CestaSouboru), file("vlastni.dtb"));
  EXPECT_TRUE(db.NeulozeneZmeny);  // closing still asks to save
  // Backups remember a folder of their own. SaveDir stays empty, so the place chosen here does not
  // become the one for ordinary saves.
  EXPECT_EQ(qs(setup.Text("SaveZalohyDir")), zalohy);
  EXPECT_TRUE(setup.Text("SaveDir").empty());

  dialogy.soubory = {QString()};  // cancelled
  dialogy.zpravy.clear();
  EXPECT_FALSE(zalohovani::ZalohovatDB(kontext, db));
  EXPECT_TRUE(dialogy.zpravy.empty());
}

TEST_F(Zalohy, ARestoreReplacesTheDataOnlyWithAGoodFile) {
  const QString zaloha = zalohy + "/z.dtb";
  ASSERT_TRUE(db.UlozDatabazi(zaloha, true, false));
  db[0].Nazev = cz("Změněná");
  ASSERT_TRUE(db.UlozDatabazi(file("vlastni.dtb"), true, true));
  // With the cover gone from the database's own folder, the last check of this test can pass only
  // if the save takes it from the folder beside the backup.
  QFile::remove(file("obaly_vlastni.dtb/") + obal);

  // Damaged, foreign and missing files: the message, and the data stay.
  std::string poskozeny = readBytes(zaloha);
  // Ten bytes less at the end leave the start of the file whole, so it counts as damaged. The copy
  // of znaky.dat is refused for its version, and neni.dtb is not created at all. Each of the three
  // causes has its own message.
  poskozeny.resize(poskozeny.size() - 10);
  ASSERT_TRUE(writeBytes(zalohy + "/poskozena.dtb", poskozeny));
  ASSERT_TRUE(writeBytes(zalohy + "/cizi.dtb", readBytes(env.program + "znaky.dat")));
  struct Spatny {
    QString soubor;
    std::string zprava;
  };
  const Spatny spatne[] = {
      {zalohy + "/poskozena.dtb", " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen."},
      {zalohy + "/cizi.dtb",
       " je chybné verze.\nSoubor nelze otevřít v této verzi programu.\nSoubor může být "
       "poškozen nebo používáte zastaralou verzi aplikace."},
      {zalohy + "/neni.dtb",
       " se nepodařilo otevřít.\nOvěřte, že máte právo přístupu do složky.\nDatabázi můžete "
       "otevřít také přes menu Soubor."},
  };
  for (const Spatny& s : spatne) {
    dialogy.zpravy.clear();
    dialogy.soubory = {s.soubor};
    EXPECT_EQ(zalohovani::ObnovitDB(kontext, db, cekani), Obnoveni::Chyba);
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(dialogy.posledni(), "Soubor " + s.soubor.toStdString() + s.zprava);
    EXPECT_EQ(dialogy.zpravy[0].titulek.utf8(), "Soubor nelze otevřít");
    ASSERT_EQ(db.Pocet(), 1);
    EXPECT_EQ(db[0].Nazev, cz("Změněná"));
    EXPECT_EQ(qs(db.CestaSouboru), file("vlastni.dtb"));
    EXPECT_FALSE(db.NeulozeneZmeny);
  }

  dialogy.zpravy.clear();
  dialogy.soubory = {zaloha};
  EXPECT_EQ(zalohovani::ObnovitDB(kontext, db, cekani), Obnoveni::Obnoveno);
  EXPECT_TRUE(dialogy.zpravy.empty());
  ASSERT_EQ(db.Pocet(), 1);
  EXPECT_EQ(db[0].Nazev, cz("Modrá deska"));
  // The restored data counts as unsaved and has no file of its own, so a later save has to be
  // given a name and cannot silently overwrite vlastni.dtb or the backup.
  EXPECT_TRUE(db.NeulozeneZmeny);
  EXPECT_TRUE(db.CestaSouboru.empty());
  EXPECT_TRUE(setup.Text("SouborMediaList").empty());
  EXPECT_EQ(qs(setup.Text("OpenZalohyDir")), zalohy);

  // The next save names a file, and the covers kept beside the backup come along.
  ASSERT_TRUE(db.UlozDatabazi(file("obnovena.dtb"), true, true));
  EXPECT_TRUE(QFile::exists(file("obaly_obnovena.dtb/") + obal));
}

TEST_F(Zalohy, AChangedDatabaseIsSavedFirstOrTheRestoreStops) {
  db.OznacZmeny(false, true);
  // No file name is queued for this call: cancelling the question has to end the restore before a
  // backup is chosen.
  dialogy.odpovedi = {Odpoved::Zrusit};
  EXPECT_EQ(zalohovani::ObnovitDB(kontext, db, cekani), Obnoveni::Zruseno);
  EXPECT_EQ(dialogy.posledni(), "Právě otevřená databáze byla změněna.\nPřejete si soubor uložit?");
  EXPECT_EQ(dialogy.zpravy.back().titulek.utf8(), "Uložení databáze");
  EXPECT_TRUE(db.NeulozeneZmeny);
  dialogy.odpovedi = {Odpoved::Ano};
  dialogy.soubory = {QString()};  // the open dialog is cancelled after the save
  EXPECT_EQ(zalohovani::ObnovitDB(kontext, db, cekani), Obnoveni::Zruseno);
  EXPECT_FALSE(db.NeulozeneZmeny);
}

TEST_F(Zalohy, AProtectedBackupWaitsForItsPasswordWithoutTouchingTheData) {
  db.ChranitHeslem = true;
  db.HesloDatabaze = heslo::Zahashuj(TNString("Zaloha1"));
  const QString zaloha = zalohy + "/chranena.dtb";
  ASSERT_TRUE(db.UlozDatabazi(zaloha, true, false));
  // From here on only the backup is protected. The two files also hold different record names, so
  // db[0].Nazev shows which data is in memory.
  db.ChranitHeslem = false;
  db.HesloDatabaze = TNString();
  db[0].Nazev = TNString("Aktualni");
  ASSERT_TRUE(db.UlozDatabazi(file("vlastni.dtb"), true, true));

  dialogy.soubory = {zaloha};
  ASSERT_EQ(zalohovani::ObnovitDB(kontext, db, cekani), Obnoveni::CekaNaHeslo);
  EXPECT_EQ(db[0].Nazev, std::string_view("Aktualni"));
  // The waiting is recorded in cekani and not in the database, which stays usable meanwhile. With
  // svazat false the later load leaves the database without a file, as the end of the test checks.
  EXPECT_FALSE(db.CekaNaHeslo);
  EXPECT_EQ(cekani.soubor, zaloha);
  EXPECT_FALSE(cekani.svazat);

  // A wrong password must leave cekani as it was needed, because the same object serves the second
  // try.
  EXPECT_FALSE(heslo_db::OverZadaneHeslo(kontext, db, cekani, TNString("spatne"), false));
  EXPECT_EQ(db[0].Nazev, std::string_view("Aktualni"));
  EXPECT_TRUE(heslo_db::OverZadaneHeslo(kontext, db, cekani, TNString("Zaloha1"), false));
  EXPECT_EQ(db[0].Nazev, cz("Modrá deska"));
  EXPECT_TRUE(db.CestaSouboru.empty());
  EXPECT_TRUE(db.NeulozeneZmeny);
}

TEST_F(Zalohy, ContactsBackUpAndRestoreOnlyFromAGoodFile) {
  TNKontakty kontakty(kontext);
  kontakty.PridejKontakt(cz("Jana Veselá"));
  const QString vlastni = file("kontakty.dat");
  ASSERT_TRUE(kontakty.Uloz(vlastni, true));
  const QString zaloha = dnes("kontakty.dat");
  dialogy.soubory = {zaloha};
  ASSERT_TRUE(zalohovani::ZalohovatKontakty(kontext, kontakty));
  EXPECT_EQ(dialogy.posledni(), "Databáze kontaktů byla úspěšně zálohována do souboru " +
                                    QFileInfo(zaloha).fileName().toStdString());
  EXPECT_EQ(qs(setup.Text("SouborKontakty")), vlastni);  // the backup is not remembered

  // Two contacts in memory against one in the backup: the count tells the old data from the
  // restored. Zmeneno makes a restore ask about saving first, which is why Ne is queued before
  // each call.
  kontakty.PridejKontakt(TNString("Druhy"));
  kontakty.Zmeneno = true;
  ASSERT_TRUE(writeBytes(zalohy + "/rozbite.dat", "QalxContacts?"));
  for (const QString& spatny : {zalohy + "/rozbite.dat", zalohy + "/chybi.dat"}) {
    dialogy.odpovedi = {Odpoved::Ne};
    dialogy.soubory = {spatny};
    EXPECT_EQ(zalohovani::ObnovitKontakty(kontext, kontakty), Obnoveni::Chyba);
    // Unlike the database, a broken and a missing contacts file give the same message.
    EXPECT_EQ(dialogy.posledni(),
              "Soubor \"" + spatny.toStdString() +
                  "\" není platný soubor kontaktů nebo je poškozen.\nKontakty zůstaly beze změny.");
    EXPECT_EQ(kontakty.Pocet(), 2);
    EXPECT_EQ(qs(setup.Text("SouborKontakty")), vlastni);
  }

  dialogy.odpovedi = {Odpoved::Ne};
  dialogy.soubory = {zaloha};
  EXPECT_EQ(zalohovani::ObnovitKontakty(kontext, kontakty), Obnoveni::Obnoveno);
  EXPECT_EQ(dialogy.zpravy[dialogy.zpravy.size() - 1].text,
            cz("Kontakty byly změněny.\nPřejete si soubor uložit?"));
  ASSERT_EQ(kontakty.Pocet(), 1);
  EXPECT_EQ(kontakty[0].CeleJmeno, cz("Jana Veselá"));
  EXPECT_TRUE(kontakty.Zmeneno);
  EXPECT_TRUE(setup.Text("SouborKontakty").empty());  // "Uložit" asks for a name
}

TEST_F(Zalohy, AFailedContactsBackupIsReported) {
  TNKontakty kontakty(kontext);
  dialogy.soubory = {env.tmp.path() + "/neni/slozka/k.dat"};
  // This switch lives outside the fixture and would spoil later tests, so it goes off right after
  // the call. EXPECT, unlike ASSERT, lets the test reach that line even when the check fails.
  fileio::failWritesForTests(true);
  EXPECT_FALSE(zalohovani::ZalohovatKontakty(kontext, kontakty));
  fileio::failWritesForTests(false);
  EXPECT_EQ(dialogy.posledni(), "Zálohu kontaktů se nepodařilo uložit do souboru \"" +
                                    (env.tmp.path() + "/neni/slozka/k.dat").toStdString() +
                                    "\"!\nDisk může být plný nebo nemáte právo do složky "
                                    "zapisovat.");
}

TEST_F(Zalohy, AutomaticCopiesFollowEverySaveIntoAnExistingFolder) {
  const QString auto_ = env.tmp.path() + "/auto";
  QDir().mkpath(auto_);
  // The number picks what is copied: 0 the media database, 1 the contacts. A refused folder must
  // leave the switch off.
  EXPECT_FALSE(
      zalohovani::UlozAutomatickeZalohovani(dialogy, setup, 0, true, env.tmp.path() + "/neni"));
  EXPECT_EQ(dialogy.posledni(), "Zadaná složka neexistuje!");
  EXPECT_FALSE(setup.JeZapnuto("PovolitZalohovaniMediaListu"));
  ASSERT_TRUE(zalohovani::UlozAutomatickeZalohovani(dialogy, setup, 0, true, auto_));
  EXPECT_EQ(qs(setup.Text("SlozkaZalohovaniMediaListu")), auto_);

  const QString mezi = QDateTime::currentDateTime().toString("yyyyMMdd_");
  dialogy.zpravy.clear();
  ASSERT_TRUE(db.UlozDatabazi(file("vlastni.dtb"), true, true));
  ASSERT_TRUE(db.UlozDatabazi(file("vlastni.dtb"), true, true));
  const QStringList kopie = QDir(auto_).entryList({"*_vlastni.dtb"}, QDir::Files);
  ASSERT_GE(kopie.size(), 1);
  ASSERT_LE(kopie.size(), 2);  // two saves in one minute leave one copy (at a minute's turn two)
  EXPECT_TRUE(kopie[0].startsWith(mezi));
  // The names begin with the time and QDir sorts by name unless told otherwise, so the last entry
  // is the newest copy and must match the file just saved.
  EXPECT_EQ(readBytes(auto_ + "/" + kopie.back()), readBytes(file("vlastni.dtb")));
  EXPECT_TRUE(QFile::exists(auto_ + "/obaly_vlastni.dtb/" + obal));
  EXPECT_TRUE(dialogy.zpravy.empty());

  // The folder disappears: reported, and the copy switches itself off.
  QDir(auto_).removeRecursively();
  ASSERT_TRUE(db.UlozDatabazi(file("vlastni.dtb"), true, true));
  EXPECT_EQ(dialogy.posledni(),
            "Složka pro automatické zálohování databáze Orbenta Vitrolan neexistuje!\nAutomatické "
            "zálohování bude nyní vypnuto.");
  EXPECT_FALSE(setup.JeZapnuto("PovolitZalohovaniMediaListu"));
  EXPECT_FALSE(db.NeulozeneZmeny);  // the save itself stands

  // An empty folder is accepted by the page, and the next save reports it.
  ASSERT_TRUE(zalohovani::UlozAutomatickeZalohovani(dialogy, setup, 0, true, QString()));
  dialogy.zpravy.clear();
  ASSERT_TRUE(db.UlozDatabazi(file("vlastni.dtb"), true, true));
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_FALSE(setup.JeZapnuto("PovolitZalohovaniMediaListu"));
}

// Folders in the way of this minute's and the next minute's copies make every copy fail.
void zablokujKopie(const QString& slozka, const QString& soubor) {
  const QDateTime ted = QDateTime::currentDateTime();
  // A file cannot be written where a folder of the same name stands. Called at 14:59 on 9 February
  // 2024 for vlastni.dtb, this makes 20240209_1459_vlastni.dtb and 20240209_1500_vlastni.dtb.
  for (const QDateTime& t : {ted, ted.addSecs(60)})
    QDir().mkpath(slozka + "/" + t.toString("yyyyMMdd_HHmm_") + soubor);
}

TEST_F(Zalohy, AFailedAutomaticCopyIsReportedAndSwitchesItselfOff) {
  const QString auto_ = env.tmp.path() + "/auto";
  QDir().mkpath(auto_);
  zablokujKopie(auto_, "vlastni.dtb");
  ASSERT_TRUE(zalohovani::UlozAutomatickeZalohovani(dialogy, setup, 0, true, auto_));
  dialogy.zpravy.clear();
  ASSERT_TRUE(db.UlozDatabazi(file("vlastni.dtb"), true, true));
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(),
            "Automatické zálohování databáze Orbenta Vitrolan se nezdařilo!\nDisk může být plný "
            "nebo nemáte dostatečná přístupová práva do složky pro zálohování.Automatické "
            "zálohování bude nyní vypnuto.");
  EXPECT_EQ(dialogy.zpravy[0].titulek.utf8(), "Chyba");
  EXPECT_FALSE(setup.JeZapnuto("PovolitZalohovaniMediaListu"));
  EXPECT_FALSE(db.NeulozeneZmeny);  // the save itself stands

  TNKontakty kontakty(kontext);
  zablokujKopie(auto_, "k.dat");
  ASSERT_TRUE(zalohovani::UlozAutomatickeZalohovani(dialogy, setup, 1, true, auto_));
  dialogy.zpravy.clear();
  ASSERT_TRUE(kontakty.Uloz(file("k.dat"), true));
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(),
            "Automatické zálohování kontaktů se nezdařilo!\nDisk může být plný nebo nemáte "
            "dostatečná přístupová práva do složky pro zálohování.Automatické zálohování bude "
            "nyní vypnuto.");
  EXPECT_FALSE(setup.JeZapnuto("PovolitZalohovaniKontaktu"));
}

TEST_F(Zalohy, AOneOffContactsBackupAlsoLeavesAnAutomaticCopy) {
  const QString auto_ = env.tmp.path() + "/autok";
  QDir().mkpath(auto_);
  // Flips the switch and returns the new state: true here, false at the second call below.
  EXPECT_TRUE(zalohovani::PrepniAutomatickeZalohovani(setup, 1));
  ASSERT_TRUE(zalohovani::UlozAutomatickeZalohovani(dialogy, setup, 1, true, auto_));
  TNKontakty kontakty(kontext);
  dialogy.soubory = {zalohy + "/k.dat"};
  ASSERT_TRUE(zalohovani::ZalohovatKontakty(kontext, kontakty));
  const QStringList kopie = QDir(auto_).entryList({"*_k.dat"}, QDir::Files);
  ASSERT_EQ(kopie.size(), 1);
  EXPECT_EQ(readBytes(auto_ + "/" + kopie[0]), readBytes(zalohy + "/k.dat"));
  EXPECT_FALSE(zalohovani::PrepniAutomatickeZalohovani(setup, 1));
  EXPECT_FALSE(setup.JeZapnuto("PovolitZalohovaniKontaktu"));
}

}  // namespace

namespace {

TEST_F(Zalohy, ARestoredDatabaseWithoutAFileCopiesTheBackupItWrites) {
  const QString zaloha = zalohy + "/z.dtb";
  ASSERT_TRUE(db.UlozDatabazi(zaloha, true, false));
  dialogy.soubory = {zaloha};
  ASSERT_EQ(zalohovani::ObnovitDB(kontext, db, cekani), Obnoveni::Obnoveno);
  const QString auto_ = env.tmp.path() + "/auto";
  QDir().mkpath(auto_);
  ASSERT_TRUE(zalohovani::UlozAutomatickeZalohovani(dialogy, setup, 0, true, auto_));
  dialogy.zpravy.clear();
  // The restored database has no file, so the automatic copy takes its name from the backup being
  // written, druha.dtb. A copy that failed would add a second message and turn the switch off,
  // which the checks below rule out.
  dialogy.soubory = {zalohy + "/druha.dtb"};
  ASSERT_TRUE(zalohovani::ZalohovatDB(kontext, db));
  ASSERT_EQ(dialogy.zpravy.size(), 1u);  // only the success
  EXPECT_TRUE(setup.JeZapnuto("PovolitZalohovaniMediaListu"));
  EXPECT_EQ(QDir(auto_).entryList({"*_druha.dtb"}, QDir::Files).size(), 1);
}

}  // namespace
