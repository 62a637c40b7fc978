/*
 * Tests the database as a whole: what a save writes, what an open accepts or refuses, and what
 * state each outcome leaves in the list, the settings and the message log. The usual path is to
 * fill the fixture's database, save it, open the file in a second list and compare records or raw
 * bytes. Other tests build the input themselves, as an old format version, a truncated copy, a
 * foreign header or a huge sparse file. Settings and recorded messages are shared by successive
 * opens within a test, so tests clear or reset them where the next step depends on it.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "GeneratorDatabaze.h"
#include "core/Binary.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/HesloHash.h"
#include "listview/VychoziSloupce.h"
#include "media/PlnyZaznam.h"
#include "support/DatabazeFixture.h"

namespace {

// Adds to the common fixture a filled database and a way to reduce a database to comparable bytes.
class Databaze : public DatabazeFixture {
 protected:
  // Three full records (one of each kind) and a lent one with its loan.
  void naplnDatabazi() {
    for (int typ : {1, 2, 3})
      db[db.PridejZaznam(typ)].Kopiruj(plnyZaznam(typ), false);
    db.NazevDatabaze = cz("Sbírka Jana Nováka");
    db.JmenoVlastnika = cz("Jan Novák");
    db.PoznamkaDatabaze = cz("Poznámka\r\nna dva řádky");
    db.SeznamKlicovychSlov.Pridej(cz("klasika"));
    // The loan and the record point to each other: the record keeps the loan's ID. The loan
    // therefore has to be added before the record can be marked as lent.
    const int p = pujcky.Pridej();
    pujcky[p].Nazev = db[1].Nazev;
    pujcky[p].CeleJmeno = cz("Eva Malá");
    db[1].Pujceno = true;
    db[1].IDPujcky = static_cast<int32_t>(pujcky[p].ID);
    db.Sloupce[2].KlikNaHlavicku(3);
  }
  std::string dump() {
    // The bytes a save writes, without the save time, for comparing two databases.
    EXPECT_TRUE(db.UlozDatabazi(file("cmp.dtb"), true, false));
    std::string b = readBytes(file("cmp.dtb"));
    // Offset of the save time: 2 + 13 bytes up to the version, 4 for the version fields, 8 for two
    // 32-bit numbers, 1 for the length of the application name, the name itself, and 7 for the
    // first date. With a 16-character name that is 51, so bytes 51 to 57 are cut out. A field
    // added before the save time must be added here as well.
    const size_t ulozeno = 2 + 13 + 4 + 8 + 1 + db.Aplikace.Delka() + 7;
    return b.erase(ulozeno, 7);
  }
};

TEST_F(Databaze, SaveThenOpenGivesTheSameDatabase) {
  naplnDatabazi();
  // Marked as changed first, so that the cleared flag below is the work of the save.
  db.OznacZmeny(true, true);
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  EXPECT_FALSE(db.NeulozeneZmeny);
  EXPECT_EQ(qs(setup.Text("SouborMediaList")), file());
  const std::string before = dump();

  TNMediaPujcky pujcky2;
  TNMediaList db2(kontext, pujcky2);
  ASSERT_TRUE(db2.OtevriDatabazi(file(), true));
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_FALSE(db2.NeulozeneZmeny);
  ASSERT_EQ(db2.Pocet(), 3);
  // The cast to the base class compares only the fields held there. The audio, video and book
  // parts are compared in the next test.
  EXPECT_EQ(static_cast<const TNMediaItemPole&>(db2[2]),
            static_cast<const TNMediaItemPole&>(db[2]));
  EXPECT_EQ(db2.NazevDatabaze, cz("Sbírka Jana Nováka"));
  // Looks the loan up by the record's ID, which shows that the link between the two survived the
  // save.
  EXPECT_EQ(db2.NajdiPujckuZaznamu(db2[1].ID), 0);
  EXPECT_EQ(pujcky2[0].CeleJmeno, cz("Eva Malá"));
  EXPECT_TRUE(setup.JeZapnuto("PrvniSouborMediaListUspesneOtevren"));
  // Saved again, it writes the same bytes.
  std::swap(db2.Ulozeno, db.Ulozeno);
  ASSERT_TRUE(db2.UlozDatabazi(file("cmp2.dtb"), true, false));
  std::string again = readBytes(file("cmp2.dtb"));
  // The same sum as in dump(), taken from the reopened database's own application name.
  const size_t ulozeno = 2 + 13 + 4 + 8 + 1 + db2.Aplikace.Delka() + 7;
  EXPECT_EQ(again.erase(ulozeno, 7), before);
}

// The open keeps texts and lists where the database owns them: what the program shows
// must be the saved record, a copy must live on after the database closes, and an edit
// to a list must reach the next save.
TEST_F(Databaze, OpenedRecordsKeepTheirPartsAndCopiesOutliveTheDatabase) {
  naplnDatabazi();
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  TNMediaPujcky pujcky2;
  TNMediaList db2(kontext, pujcky2);
  ASSERT_TRUE(db2.OtevriDatabazi(file(), true));
  ASSERT_EQ(db2.Pocet(), 3);
  EXPECT_EQ(*db2[0].AudioInfo, *db[0].AudioInfo);
  EXPECT_EQ(*db2[1].VideoInfo, *db[1].VideoInfo);
  EXPECT_EQ(*db2[2].KnihaInfo, *db[2].KnihaInfo);

  // Copied before the edit and before the database closes, so it must be independent of both: it
  // may neither show the new track name nor lose its texts.
  const TNMediaItem kopie = db2[0];
  db2[0].AudioInfo->Media[0].Stopy[0].Nazev = cz("Nová stopa");
  db2.OznacZmeny(true, true);
  ASSERT_TRUE(db2.UlozDatabazi(file(), true, true));
  // Drops the storage the opened records relied on. The two checks that follow read the copy after
  // that.
  db2.NovaDatabaze();
  EXPECT_EQ(kopie.Nazev, db[0].Nazev);
  // The original list was not edited, so its record still holds the state at the time of the copy.
  EXPECT_EQ(*kopie.AudioInfo, *db[0].AudioInfo);

  ASSERT_TRUE(db2.OtevriDatabazi(file(), true));
  EXPECT_EQ(db2[0].AudioInfo->Media[0].Stopy[0].Nazev, cz("Nová stopa"));
  // A neighbouring record that was not edited has to come through the second save unchanged.
  EXPECT_EQ(*db2[1].VideoInfo, *db[1].VideoInfo);
}

// Large files are read on two threads: the records must come out exactly as saved, and
// damage in the second thread's share must refuse the file as damage in the first does.
TEST_F(Databaze, ALargeFileReadsWholeAndRefusesDamageAnywhere) {
  GenerujDatabazi(db, {5000, 7, false});
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  const std::string saved = dump();
  TNMediaPujcky pujcky2;
  TNMediaList db2(kontext, pujcky2);
  ASSERT_TRUE(db2.OtevriDatabazi(file(), true));
  ASSERT_EQ(db2.Pocet(), 5000);
  // The last record is read with the second thread's share, so its title shows that this part
  // arrived in its place.
  EXPECT_EQ(db2[4999].Nazev, db[4999].Nazev);
  std::swap(db2.Ulozeno, db.Ulozeno);
  ASSERT_TRUE(db2.UlozDatabazi(file("again.dtb"), true, false));
  std::string again = readBytes(file("again.dtb"));
  EXPECT_EQ(again.erase(2 + 13 + 4 + 8 + 1 + db2.Aplikace.Delka() + 7, 7), saved);

  const std::string good = readBytes(file());
  // Cut short in the first thread's share, and in the second's only.
  for (const size_t at : {good.size() / 3, good.size() * 9 / 10}) {
    SCOPED_TRACE(at);
    const std::string bad = good.substr(0, at);
    ASSERT_TRUE(writeBytes(file("bad.dtb"), bad));
    dialogy.zpravy.clear();
    EXPECT_FALSE(db2.OtevriDatabazi(file("bad.dtb"), true));
    // One message is expected wherever the damage lies, and none of the records already read may
    // remain.
    EXPECT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(db2.Pocet(), 0);
  }
}

TEST_F(Databaze, ForeignHeaderIsRefusedWithTheVersionMessage) {
  ByteWriter w;
  // The header has the right layout but the name of another kind of file. The 100 zero bytes after
  // it keep the file from being refused merely for ending too early.
  TNCommon::UlozHlavicku(w, "QalxContacts", 1, 4);
  w.bytes(std::string(100, '\0'));
  ASSERT_TRUE(writeBytes(file("k.dat"), w.data()));
  // A record present beforehand shows that the refused open replaces the current content with a
  // new, empty database under its default name.
  db.PridejZaznam(1);
  EXPECT_FALSE(db.OtevriDatabazi(file("k.dat"), true));
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(),
            "Soubor " + file("k.dat").toStdString() +
                " je chybné verze.\nSoubor nelze otevřít v této verzi programu.\nSoubor může "
                "být poškozen nebo používáte zastaralou verzi aplikace.");
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Soubor nelze otevřít"));
  EXPECT_EQ(db.Pocet(), 0);
  EXPECT_EQ(db.NazevDatabaze, cz("Moje multimediální databáze"));
}

TEST_F(Databaze, DamagedFilesAreRefusedAndLeaveANewDatabase) {
  naplnDatabazi();
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  const std::string good = readBytes(file());
  std::string hugeCount = good;
  // The record count starts at offset 19, after 2 + 13 bytes and the 4 of the version fields, with
  // the lowest byte first: A0 86 01 00 is 0x000186A0.
  hugeCount.replace(19, 4, "\xA0\x86\x01\x00", 4);  // 100000 records in a small file
  // Three kinds of damage: the last 5 bytes missing, everything after byte 200 missing, and a
  // count the file cannot hold.
  for (const std::string& bad : {good.substr(0, good.size() - 5), good.substr(0, 200), hugeCount}) {
    ASSERT_TRUE(writeBytes(file("bad.dtb"), bad));
    dialogy.zpravy.clear();
    EXPECT_FALSE(db.OtevriDatabazi(file("bad.dtb"), true));
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(dialogy.posledni(), "Soubor " + file("bad.dtb").toStdString() +
                                      " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen.");
    EXPECT_EQ(db.Pocet(), 0);
    EXPECT_EQ(pujcky.Pocet(), 0);
    // The new database is no file's: nothing is saved over the damaged one unasked.
    EXPECT_TRUE(db.CestaSouboru.empty());
    EXPECT_TRUE(setup.Text("SouborMediaList").empty());
    // The refused open has just emptied this setting. Filling it again lets the next round prove
    // the clearing anew.
    setup.NastavText("SouborMediaList", tn(file()), typ::Str16);
  }
}

// What the system counts as read by this process so far.
uint64_t bajtuPrecteno() {
  QFile f(QStringLiteral("/proc/self/io"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& radek : f.readAll().split('\n')) {
    // mid(6) skips the six characters of "rchar:", and trimming removes the blanks around the
    // number.
    if (radek.startsWith("rchar:")) return radek.mid(6).trimmed().toULongLong();
  }
  return 0;
}

// The memory this process has in use now.
uint64_t pametVUzivani() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  // The second field of statm is the number of resident pages, counted here as 4096 bytes each:
  // 2560 pages give 10485760 bytes.
  return f.readAll().split(' ').value(1).toULongLong() * 4096;
}

// A sparse file: its first bytes, then zeros up to the size.
void vytvorRidkySoubor(const QString& cesta, std::string_view zacatek, int64_t velikost) {
  QFile f(cesta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(zacatek.data(), static_cast<qint64>(zacatek.size())),
            static_cast<qint64>(zacatek.size()));
  // Growing the file by resize writes no data, so on a file system with sparse files even
  // gigabytes take almost no time or disk space.
  ASSERT_TRUE(f.resize(velikost));
}

// A file of another kind (gigabytes of zeros named .dtb) or larger than any database can
// be is refused by its first bytes and its size, before the rest is read.
TEST_F(Databaze, AFileOfAnotherKindOrSizeIsRefusedBeforeItIsRead) {
  ByteWriter hlavicka;
  TNCommon::UlozHlavicku(hlavicka, "QalxMediaList", 2, 4);
  struct Case {
    const char* nazev;
    std::string zacatek;
    int64_t velikost;
    const char* zprava;
  };
  // The first file has no header, and its 2 GiB are below the size limit, so only its first bytes
  // can give it away. The second has a correct header and is one byte over the limit, so only its
  // size can.
  const Case cases[] = {
      {"nuly.dtb", "", int64_t{2} << 30,
       " je chybné verze.\nSoubor nelze otevřít v této verzi programu.\nSoubor může být "
       "poškozen nebo používáte zastaralou verzi aplikace."},
      {"obri.dtb", std::string(hlavicka.data()), TNMediaList::kNejvetsiSoubor + 1,
       " se nepodařilo otevřít.\nJe větší, než může být kterákoli databáze, a je "
       "pravděpodobně poškozen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nazev);
    vytvorRidkySoubor(file(c.nazev), c.zacatek, c.velikost);
    dialogy.zpravy.clear();
    const uint64_t pred = bajtuPrecteno();
    EXPECT_FALSE(db.OtevriDatabazi(file(c.nazev), true));
    // Less than 1 MiB may be read in the whole attempt, which leaves room for the header and small
    // reads but not for the content.
    EXPECT_LT(bajtuPrecteno() - pred, uint64_t{1} << 20);
    ASSERT_EQ(dialogy.zpravy.size(), 1u);
    EXPECT_EQ(dialogy.posledni(), "Soubor " + file(c.nazev).toStdString() + c.zprava);
    EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Soubor nelze otevřít"));
    EXPECT_EQ(db.Pocet(), 0);
    QFile::remove(file(c.nazev));
  }
  // The largest database there can be is far above what a full one takes.
  static_assert(TNMediaList::kNejvetsiSoubor > int64_t{100} << 30);
}

// A damaged file has to be read to be found damaged: its bytes go back before the
// message waits for the user.
TEST_F(Databaze, ADamagedFilesBytesAreGivenBackBeforeTheMessage) {
  // Measures at the moment the message would be on screen, then passes it on so that it is
  // recorded as usual. Measuring after the open returned would not tell whether the memory was
  // released before the message.
  struct Mereni : FakeDialogy {
    uint64_t pamet = 0;
    void Zprava(const TNString& text, const TNString& titulek, Ikona ikona) override {
      pamet = pametVUzivani();
      FakeDialogy::Zprava(text, titulek, ikona);
    }
  } mereni;
  // A context of its own routes this list's messages to the measuring dialogs, while the settings
  // and folders remain the fixture's.
  Kontext k{mereni, setup, slozky};
  TNMediaPujcky p2;
  TNMediaList db2(k, p2);
  ByteWriter hlavicka;
  TNCommon::UlozHlavicku(hlavicka, "QalxMediaList", 2, 4);
  // 256 MiB with a correct header passes the checks of kind and size, so the content has to be
  // read before the damage shows.
  constexpr int64_t kVelikost = int64_t{256} << 20;
  vytvorRidkySoubor(file("poskozeny.dtb"), hlavicka.data(), kVelikost);
  const uint64_t pred = pametVUzivani();
  EXPECT_FALSE(db2.OtevriDatabazi(file("poskozeny.dtb"), true));
  ASSERT_EQ(mereni.zpravy.size(), 1u);
  EXPECT_EQ(mereni.posledni(), "Soubor " + file("poskozeny.dtb").toStdString() +
                                   " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen.");
  // Allows 64 MiB of growth, a quarter of the file. Holding the file's bytes during the message
  // would exceed it.
  EXPECT_LT(mereni.pamet, pred + kVelikost / 4);
}

// A version-1 database built field by field: one column set, a version-1 loan section,
// two lookup lists and one record in its version-1 form with id 0.
std::string versionOneFile() {
  ByteWriter w;
  TNCommon::UlozHlavicku(w, "QalxMediaList", 1, 4);
  // One record follows, and 5 is the next free ID. The record with ID 0 will receive that 5 when
  // the file is opened.
  w.u32(1);
  w.u32(5);
  cz("Orbenta Vitrolan").Uloz(w, true, 8, true, true);
  TNDatumCas d;
  d.Uloz(w);
  d.Uloz(w);
  cz("Stará").Uloz(w, true, 8, true, true);
  TNString().Uloz(w, true, 8, true, true);
  w.bool8(false);
  TNString().Uloz(w, true, 8, true, true);
  TNString().Uloz(w, true, 16, true, true);
  // A single column set is written where the opened database has four.
  TNSloupce one;
  vychozi_sloupce::MediaList(one, 0);
  one.Uloz(w);
  // The loan section: version 1 and no loans.
  w.u16(1);
  w.u32(0);
  w.u32(1);
  TNMediaKategorie kategorie;
  kategorie.NastavVychozi();
  kategorie.Uloz(w);
  TNMediaKeyWords().Uloz(w);
  TNMediaItem z;
  z.Inicializuj();
  z.VytvorCast(2);
  z.ID = 0;
  z.Nazev = cz("Starý film");
  // The second argument selects the version-1 form of the record, which has to agree with the
  // version in the header.
  z.Uloz(w, 1);
  return w.take();
}

TEST_F(Databaze, VersionOneFileOpensWithDefaultsAndIsSavedAsVersionTwo) {
  ASSERT_TRUE(writeBytes(file("v1.dtb"), versionOneFile()));
  ASSERT_TRUE(db.OtevriDatabazi(file("v1.dtb"), true));
  EXPECT_TRUE(dialogy.zpravy.empty());
  ASSERT_EQ(db.Pocet(), 1);
  EXPECT_EQ(db[0].Nazev, cz("Starý film"));
  EXPECT_EQ(db[0].ID, 5);  // id 0 repaired from DalsiID
  EXPECT_EQ(db.DalsiID, 6);
  // Opening upgraded the data, so it differs from the file and counts as unsaved.
  EXPECT_TRUE(db.NeulozeneZmeny);
  EXPECT_EQ(db.VerzeSouboru, 1);
  // The file held one column set, yet each of the four must come out with the full 27 columns.
  for (int m = 0; m < 4; ++m)
    EXPECT_EQ(db.Sloupce[m].Pocet(), 27) << m;
  EXPECT_EQ(db.Sloupce[2][db.Sloupce[2].NajdiJmeno("slPujcujici")].Viditelny, true);
  TNMediaVideoRegiony regiony;
  regiony.NastavVychozi();
  EXPECT_TRUE(db.SeznamRegionu == regiony);

  ASSERT_TRUE(db.UlozDatabazi(file("v1.dtb"), true, true));
  // The version stands at offset 15, after 2 bytes and the 13 characters of the name, lowest byte
  // first.
  EXPECT_EQ(readBytes(file("v1.dtb")).substr(15, 2), std::string("\x02\x00", 2));
  TNMediaPujcky p2;
  TNMediaList again(kontext, p2);
  ASSERT_TRUE(again.OtevriDatabazi(file("v1.dtb"), true));
  EXPECT_EQ(again[0].ID, 5);
  // The second open finds nothing left to repair, so the database no longer counts as changed.
  EXPECT_FALSE(again.NeulozeneZmeny);
}

TEST_F(Databaze, FirstStartGetsTheSampleRecordsWithoutAMessage) {
  // Zero starts mark the first run. The open still returns false, since no file was read, even
  // though the list now holds three samples.
  setup.NastavCislo("PocetSpusteni", 0, typ::U32);
  EXPECT_FALSE(db.OtevriDatabazi(file("nikde.dtb"), true));
  EXPECT_TRUE(dialogy.zpravy.empty());
  ASSERT_EQ(db.Pocet(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(db[i].ID, i + 1);
    // The samples come one of each kind, so the type runs along with the ID.
    EXPECT_EQ(db[i].Typ, i + 1);
    EXPECT_FALSE(db[i].Nazev.empty());
  }
  EXPECT_EQ(db[1].DatumVydani.Rok, 2007);
  EXPECT_TRUE(db.NeulozeneZmeny);
  EXPECT_TRUE(db.CestaSouboru.empty());

  // A later start: no samples, and no message while no database was ever opened. The
  // empty database is nothing the user changed.
  setup.NastavCislo("PocetSpusteni", 1, typ::U32);
  EXPECT_FALSE(db.OtevriDatabazi(file("nikde.dtb"), true));
  EXPECT_EQ(db.Pocet(), 0);
  EXPECT_FALSE(db.NeulozeneZmeny);
  EXPECT_TRUE(dialogy.zpravy.empty());

  // Once some database has been opened successfully, a missing file is news to the user and is
  // reported.
  setup.NastavCislo("PrvniSouborMediaListUspesneOtevren", 1, typ::Bool);
  EXPECT_FALSE(db.OtevriDatabazi(file("nikde.dtb"), true));
  EXPECT_EQ(dialogy.posledni(),
            "Soubor " + file("nikde.dtb").toStdString() +
                " se nepodařilo otevřít!\nPříkazem menu Soubor - Otevřít... otevřete jiný "
                "soubor.\nNyní bude vytvořena nová databáze.");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Databázi nelze otevřít"));
  EXPECT_FALSE(db.NeulozeneZmeny);
  // Told once: the next start with the file still missing is quiet.
  EXPECT_FALSE(db.OtevriDatabazi(file("nikde.dtb"), true));
  // The messages are not cleared in this test, so a count of one means that this last open added
  // none.
  EXPECT_EQ(dialogy.zpravy.size(), 1u);
}

TEST_F(Databaze, ProtectedDatabaseWaitsForItsPassword) {
  naplnDatabazi();
  db.ChranitHeslem = true;
  db.HesloDatabaze = heslo::Zahashuj(TNString("Tajne1"));
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));

  // The open succeeds without the password, but only the data about the database is available: its
  // name is set while the records are held back.
  EXPECT_TRUE(db.OtevriDatabazi(file(), true));
  EXPECT_TRUE(db.CekaNaHeslo);
  EXPECT_EQ(db.Pocet(), 0);
  EXPECT_EQ(db.NazevDatabaze, cz("Sbírka Jana Nováka"));

  setup.NastavText("VlozeneHesloDB", TNString("tajne1"), typ::Str8);  // wrong case
  EXPECT_TRUE(db.OtevriDatabazi(file(), true));
  EXPECT_TRUE(db.CekaNaHeslo);

  setup.NastavText("VlozeneHesloDB", TNString("Tajne1"), typ::Str8);
  EXPECT_TRUE(db.OtevriDatabazi(file(), true));
  EXPECT_FALSE(db.CekaNaHeslo);
  EXPECT_EQ(db.Pocet(), 3);
  EXPECT_TRUE(setup.Text("VlozeneHesloDB").empty());  // it served one open

  // The entered password was used up by the last open, so this one has to rely on the remembered
  // password.
  setup.NastavCislo("PamatovatHesloDB", 1, typ::Bool);
  setup.NastavText("ZapamatovaneHesloDB", TNString("Tajne1"), typ::Str8);
  EXPECT_TRUE(db.OtevriDatabazi(file(), true));
  EXPECT_EQ(db.Pocet(), 3);
  EXPECT_TRUE(dialogy.zpravy.empty());
}

TEST_F(Databaze, OldPlainPasswordOpensAndIsSavedHashed) {
  db.ChranitHeslem = true;
  db.HesloDatabaze = TNString("Stare1");  // as an older version stored it
  db.PridejZaznam(1);
  {
    // Write the file without the hashing the save does.
    ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
    std::string bytes = readBytes(file());
    // Read after the save, because the save replaces the plain password in the database with its
    // hash.
    const TNString hash = db.HesloDatabaze;
    // Both passwords are written the way the file stores them, length included, so swapping the
    // whole field keeps the file readable although the two differ in length.
    ByteWriter old, now;
    TNString("Stare1").Uloz(old, true, 8, true, true);
    hash.Uloz(now, true, 8, true, true);
    bytes.replace(bytes.find(now.data()), now.size(), old.data());
    ASSERT_TRUE(writeBytes(file(), bytes));
  }
  setup.NastavText("VlozeneHesloDB", TNString("Stare1"), typ::Str8);
  ASSERT_TRUE(db.OtevriDatabazi(file(), true));
  EXPECT_FALSE(db.CekaNaHeslo);
  // Opening leaves the old password as it was; it is hashed by the next save.
  EXPECT_EQ(db.HesloDatabaze, std::string_view("Stare1"));
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  EXPECT_TRUE(heslo::JeHash(db.HesloDatabaze));
  EXPECT_EQ(readBytes(file()).find(std::string("\xAC\x8B\x9E\x8D\x9A\xCE", 6)), std::string::npos);
}

// The protection is switched on but no password was set, so there is nothing to wait for and the
// record is loaded at once.
TEST_F(Databaze, ProtectionWithAnEmptyPasswordOpensWithoutAsking) {
  db.ChranitHeslem = true;
  db.PridejZaznam(3);
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  EXPECT_TRUE(db.OtevriDatabazi(file(), true));
  EXPECT_FALSE(db.CekaNaHeslo);
  EXPECT_EQ(db.Pocet(), 1);
}

TEST_F(Databaze, RemovalFillsHolesFromTheEnd) {
  for (const char* n : {"A", "B", "C", "D", "E"})
    db[db.PridejZaznam(1)].Nazev = TNString(n);
  // Marks A and C. The last record, E, moves into A's place and gives E B C D, then D moves into
  // C's and gives E B D. Removal does not keep the order, so an index remembered from before it
  // may name another record.
  db[0].Oznaceno = db[2].Oznaceno = true;
  db.OdstranOznacene();
  ASSERT_EQ(db.Pocet(), 3);
  EXPECT_EQ(db[0].Nazev.utf8() + db[1].Nazev.utf8() + db[2].Nazev.utf8(), "EBD");
  // Here D, moved from the end into B's place, is marked itself, so the filled place has to be
  // examined again before going on.
  db[1].Oznaceno = db[2].Oznaceno = true;
  db.OdstranOznacene();
  ASSERT_EQ(db.Pocet(), 1);
  EXPECT_EQ(db[0].Nazev, std::string_view("E"));
}

TEST_F(Databaze, CodesAreUniqueExceptEmpty) {
  db[db.PridejZaznam(1)].Kod = TNString("A1");
  db.PridejZaznam(2);
  // The second argument is the index of the record asking. Its own code does not stand in its way,
  // so A1 is taken for record 1 but free for record 0, and the comparison is case-sensitive.
  EXPECT_FALSE(db.KodJeVolny(TNString("A1"), 1));
  EXPECT_TRUE(db.KodJeVolny(TNString("A1"), 0));
  EXPECT_TRUE(db.KodJeVolny(TNString("a1"), 1));
  EXPECT_TRUE(db.KodJeVolny(TNString(), 1));
}

TEST_F(Databaze, FailedSaveKeepsTheFileAndTheChanges) {
  db.PridejZaznam(1);
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  const std::string before = readBytes(file());
  db.PridejZaznam(2);
  db.OznacZmeny(true, true);
  // A switch shared by the whole test program. It is turned off before the next ASSERT, which
  // could otherwise leave the test with writes still failing for those that follow.
  fileio::failWritesForTests(true);
  EXPECT_FALSE(db.UlozDatabazi(file(), true, true));
  fileio::failWritesForTests(false);
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(),
            "Soubor \"" + file().toStdString() +
                "\" nelze otevřít pro zápis!\nDisk může být plný, chráněn proti zápisu nebo "
                "nemáte právo zápisu do dané složky.\n\nDoporučujeme uložit databázi do jiného "
                "souboru položkou menu Soubor - Uložit jako...");
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Soubor nelze uložit"));
  EXPECT_TRUE(db.NeulozeneZmeny);
  EXPECT_EQ(db.Pocet(), 2);
  EXPECT_EQ(readBytes(file()), before);
}

TEST_F(Databaze, UnboundOpenIsAModifiedCopyWithoutAFile) {
  db.PridejZaznam(1);
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  // Names another file first, so that the empty setting at the end shows the unbound open cleared
  // it.
  setup.NastavText("SouborMediaList", tn(file("jina.dtb")), typ::Str16);
  ASSERT_TRUE(db.OtevriDatabazi(file(), false));
  EXPECT_TRUE(db.NeulozeneZmeny);
  EXPECT_TRUE(db.OtevrenJakoKopie);
  EXPECT_EQ(qs(db.PuvodniSoubor), file());
  EXPECT_TRUE(db.CestaSouboru.empty());
  EXPECT_TRUE(setup.Text("SouborMediaList").empty());
}

TEST_F(Databaze, AutomaticBackupAfterASave) {
  db.PridejZaznam(1);
  const QString zalohy = env.tmp.path() + "/zalohy";
  QDir().mkpath(zalohy);
  setup.NastavCislo("PovolitZalohovaniMediaListu", 1, typ::Bool);
  setup.NastavText("SlozkaZalohovaniMediaListu", tn(zalohy), typ::Str16);
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  const QStringList copies = QDir(zalohy).entryList(QDir::Files);
  // One save makes exactly one copy. Its name ends with the database's own file name, and its
  // bytes equal the saved file, save time included.
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(copies[0].endsWith("_db.dtb"));
  EXPECT_EQ(readBytes(zalohy + "/" + copies[0]), readBytes(file()));

  // With the backup folder gone the save itself still succeeds; the user is told and automatic
  // backup is switched off.
  QDir(zalohy).removeRecursively();
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  EXPECT_EQ(dialogy.posledni(),
            "Složka pro automatické zálohování databáze Orbenta Vitrolan neexistuje!\nAutomatické "
            "zálohování "
            "bude nyní vypnuto.");
  EXPECT_FALSE(setup.JeZapnuto("PovolitZalohovaniMediaListu"));
}

TEST_F(Databaze, FlashDiskOpensTheFileNameInTheDataFolder) {
  slozky.NastavRezim(FlashDisk);
  db.PridejZaznam(1);
  // In this mode the drive and folders of the path are dropped and only moje.dtb is used, inside
  // Users under the program folder. The open under F: therefore finds what was saved under E:, as
  // when the disk gets another drive letter.
  ASSERT_TRUE(db.UlozDatabazi("E:\\Users\\vtln1\\moje.dtb", true, true));
  EXPECT_TRUE(QFile::exists(env.program + "Users/moje.dtb"));
  TNMediaPujcky p2;
  TNMediaList db2(kontext, p2);
  ASSERT_TRUE(db2.OtevriDatabazi("F:\\Users\\vtln1\\moje.dtb", true));
  EXPECT_EQ(db2.Pocet(), 1);
}

}  // namespace
