/*
 * Checks the sync state kept in a file beside the database: document versions with their merge
 * bases, the removal journal, conflicts with their thumbnails, picture records and the login
 * token. Most tests open the state with creation allowed, write through its setters and read back,
 * some after closing and reopening the file. Others cover rolling back a run, moving a document to
 * another local id and journalling removals by database path. The last test fixes the text form of
 * a record's creation mark.
 */
#include "sync/StavSynchronizace.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "core/OchranaDat.h"
#include "media/TNMediaItem.h"
#include "sync/Synchronizace.h"
#include "sync/UcetSynchronizace.h"

namespace {

// Each test gets a fresh fixture and so an empty temporary folder. The tests do not create
// sbirka.dtb themselves; its path serves to derive the path of the state file.
class StavTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString dtb() const { return dir.filePath("sbirka.dtb"); }
  QString soubor() const { return StavSynchronizace::SouborStavu(dtb()); }
};

// Only the ids and the version vary. The accented title in the base lets the reopening test notice
// text damaged on its way through the file.
StavSynchronizace::Dokument dokument(const char* globalni, int32_t mistni, int64_t verze) {
  StavSynchronizace::Dokument d;
  d.druh = "zaznam";
  d.globalni = globalni;
  d.mistni = mistni;
  d.verze = verze;
  d.zaklad = QJsonObject{{"nazev", QString::fromUtf8("Žluťoučký kůň")}};
  d.otisk = "2024-01-01";
  return d;
}

}  // namespace

TEST_F(StavTest, NoFileNoState) {
  EXPECT_FALSE(StavSynchronizace::Existuje(dtb()));
  StavSynchronizace s;
  // The second argument says whether a missing file may be created; with false, opening fails
  // instead.
  EXPECT_FALSE(s.Otevri(soubor(), false));
  EXPECT_FALSE(QFile::exists(soubor()));  // looking does not create it
  EXPECT_EQ(soubor(), dir.filePath("sbirka.dtb.sync"));
}

TEST_F(StavTest, EverythingSurvivesReopening) {
  OchranaDat ochrana(dir.filePath("klic"));
  {
    // This scope closes the state before it is opened again below, so the later checks read what
    // reached the file and not this object's memory.
    StavSynchronizace s;
    ASSERT_TRUE(s.Otevri(soubor(), true));
    EXPECT_TRUE(s.NastavHodnotu("server", "http://127.0.0.1:1"));
    EXPECT_TRUE(s.NastavPosledniSeq(42));
    EXPECT_TRUE(s.NastavToken(ochrana, "tajny-token"));
    EXPECT_TRUE(s.UlozDokument(dokument("aa", 7, 3)));
    // The repeated 9 must be journalled once: the list read back is {9, 11}.
    EXPECT_TRUE(s.PridejOdstranene({9, 11, 9}));
    StavSynchronizace::Rozpor r;
    r.druh = "zaznam";
    r.globalni = "aa";
    r.nazev = "Kytice";
    r.pole = "nazev";
    r.pouzita = "A";
    // A number here and a string above show that a conflict keeps the JSON type of its values, so
    // 5 does not come back as "5".
    r.odlozena = 5;
    EXPECT_TRUE(s.PridejRozpor(r));
    EXPECT_TRUE(s.UlozObrazek({"img1.jpg", 10, 20, "ab"}));
    // Pictures are keyed by file name, so this replaces the first entry and one row with size 11
    // remains.
    EXPECT_TRUE(s.UlozObrazek({"img1.jpg", 11, 21, "cd"}));  // the file changed since
  }
  ASSERT_TRUE(StavSynchronizace::Existuje(dtb()));
  StavSynchronizace s;
  ASSERT_TRUE(s.Otevri(soubor(), false));
  EXPECT_EQ(s.Server(), "http://127.0.0.1:1");
  EXPECT_EQ(s.PosledniSeq(), 42);
  EXPECT_EQ(s.Token(ochrana), "tajny-token");
  const auto* d = s.NajdiMistni("zaznam", 7);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->globalni, "aa");
  EXPECT_EQ(d->verze, 3);
  EXPECT_EQ(d->zaklad, dokument("aa", 7, 3).zaklad);
  EXPECT_EQ(s.Odstranene(), (std::vector<int32_t>{9, 11}));
  const auto rozpory = s.Rozpory();
  ASSERT_EQ(rozpory.size(), 1u);
  EXPECT_EQ(rozpory[0].pouzita, QJsonValue("A"));
  EXPECT_EQ(rozpory[0].odlozena, QJsonValue(5));
  const auto obrazky = s.Obrazky();
  ASSERT_EQ(obrazky.size(), 1u);
  EXPECT_EQ(obrazky[0].soubor, "img1.jpg");
  EXPECT_EQ(obrazky[0].velikost, 11);
  EXPECT_EQ(obrazky[0].zmeneno, 21);
  EXPECT_EQ(obrazky[0].sha256, "cd");
}

TEST_F(StavTest, TokenIsNeverInTheFilePlain) {
  OchranaDat ochrana(dir.filePath("klic"));
  StavSynchronizace s;
  ASSERT_TRUE(s.Otevri(soubor(), true));
  ASSERT_TRUE(s.NastavToken(ochrana, "tajny-token-123"));
  QFile f(soubor());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().contains("tajny-token-123"));
  // A plain value written into the file by someone else is not taken as a token.
  ASSERT_TRUE(s.NastavHodnotu("token", "podvrzeny"));
  // An empty token is what makes Pocitac::sync log in again.
  EXPECT_EQ(s.Token(ochrana), "");
}

TEST_F(StavTest, RolledBackRunLeavesTheFileAsItWas) {
  StavSynchronizace s;
  ASSERT_TRUE(s.Otevri(soubor(), true));
  ASSERT_TRUE(s.UlozDokument(dokument("aa", 7, 1)));
  ASSERT_TRUE(s.Zacni());
  ASSERT_TRUE(s.UlozDokument(dokument("aa", 8, 2)));
  ASSERT_TRUE(s.UlozDokument(dokument("bb", 9, 1)));
  ASSERT_TRUE(s.NastavPosledniSeq(10));
  // Undoes everything since Zacni, in lookups by global id and by local id alike: "aa" is back at
  // local id 7, "bb" is gone, and the sequence number is 0 again because it was not set before the
  // run.
  s.Zrus();
  EXPECT_EQ(s.Najdi("zaznam", "aa")->mistni, 7);
  EXPECT_EQ(s.NajdiMistni("zaznam", 8), nullptr);
  EXPECT_EQ(s.Najdi("zaznam", "bb"), nullptr);
  EXPECT_EQ(s.PosledniSeq(), 0);
}

TEST_F(StavTest, RemappingMovesTheLocalId) {
  StavSynchronizace s;
  ASSERT_TRUE(s.Otevri(soubor(), true));
  ASSERT_TRUE(s.UlozDokument(dokument("aa", 7, 1)));
  // The same kind and global id mean the same document, so this moves it from local id 7 to 12.
  // The old local id must stop finding it, or a record that later got number 7 would be taken for
  // this one.
  ASSERT_TRUE(s.UlozDokument(dokument("aa", 12, 2)));
  EXPECT_EQ(s.NajdiMistni("zaznam", 7), nullptr);
  ASSERT_NE(s.NajdiMistni("zaznam", 12), nullptr);
  ASSERT_TRUE(s.OdeberDokument("zaznam", "aa"));
  EXPECT_EQ(s.NajdiMistni("zaznam", 12), nullptr);
  EXPECT_TRUE(s.Dokumenty("zaznam").empty());
}

TEST_F(StavTest, AConflictFoundAgainIsKeptOnceAndOthersStay) {
  StavSynchronizace s;
  ASSERT_TRUE(s.Otevri(soubor(), true));
  // The leading 0 is a placeholder id; the ids used for removal below come from Rozpory().
  StavSynchronizace::Rozpor r{0, "zaznam", "aa", "Kytice", "nazev", "A", "B"};
  ASSERT_TRUE(s.PridejRozpor(r));
  ASSERT_TRUE(s.PridejRozpor(r));
  r.odlozena = "C";  // another value lost in the same field: both stay
  ASSERT_TRUE(s.PridejRozpor(r));
  // The lost value is still "C", so this conflict differs from the previous one by its field alone
  // and makes the third entry.
  r.pole = "rok";
  ASSERT_TRUE(s.PridejRozpor(r));
  auto v = s.Rozpory();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].odlozena, QJsonValue("B"));
  EXPECT_EQ(v[1].odlozena, QJsonValue("C"));
  ASSERT_TRUE(s.OdeberRozpor(v[0].id));
  EXPECT_EQ(s.Rozpory().size(), 2u);
  ASSERT_TRUE(s.OdeberRozporyDokumentu("zaznam", "aa"));
  EXPECT_TRUE(s.Rozpory().empty());
}

// The thumbnails a lost value names stay (bytes as they are) while a conflict names them.
TEST_F(StavTest, ThumbnailsOfALostValueStayWhileAConflictNamesThem) {
  StavSynchronizace s;
  ASSERT_TRUE(s.Otevri(soubor(), true));
  const QString a(64, 'a'), b(64, 'b');
  // The length is given because the bytes include a zero, at which a plain C string would end
  // after two of the seven.
  const std::string bajty("\xff\xd8\0obal", 7);
  ASSERT_TRUE(s.UlozNahledRozporu(a, bajty));
  ASSERT_TRUE(s.UlozNahledRozporu(b, "jiny"));
  const QJsonArray obalyA{QJsonObject{{"Nahled", a}}}, obalyB{QJsonObject{{"Nahled", b}}};
  ASSERT_TRUE(s.PridejRozpor({0, "zaznam", "aa", "Kytice", "Obaly", QJsonArray(), obalyA}));
  ASSERT_TRUE(s.PridejRozpor({0, "zaznam", "bb", "Máj", "Obaly", QJsonArray(), obalyB}));
  EXPECT_EQ(s.NahledRozporu(a), bajty);
  // Index 1 is the conflict of "bb", the only one naming thumbnail b, so removing it drops b while
  // a stays.
  ASSERT_TRUE(s.OdeberRozpor(s.Rozpory()[1].id));
  EXPECT_FALSE(s.NahledRozporu(b));
  EXPECT_EQ(s.NahledRozporu(a), bajty);
  ASSERT_TRUE(s.OdeberRozporyDokumentu("zaznam", "aa"));
  EXPECT_FALSE(s.NahledRozporu(a));
}

TEST_F(StavTest, RemovalsGoToTheJournalOnlyOfASyncedDatabase) {
  ucet_synchronizace::ZaznamenejOdstranene(dtb(), {4});
  EXPECT_FALSE(StavSynchronizace::Existuje(dtb()));  // an unsynced database stays so
  {
    // Creating the state file is what marks the database as synced. It is closed again before the
    // journal call, which is given only the database path.
    StavSynchronizace s;
    ASSERT_TRUE(s.Otevri(soubor(), true));
  }
  ucet_synchronizace::ZaznamenejOdstranene(dtb(), {4, 6});
  StavSynchronizace s;
  ASSERT_TRUE(s.Otevri(soubor(), false));
  // The 4 reported before the state file existed was not kept for later; this one comes from the
  // second call.
  EXPECT_EQ(s.Odstranene(), (std::vector<int32_t>{4, 6}));
}

namespace {

// The creation mark is stored in every state file: its form never changes.
TEST(OtiskZaznamu, KeepsTheFormStatesHoldAlready) {
  // Numbers are written without leading zeros: 5 January 2024, 09:00:59 becomes "2024-1-5 9:0:59".
  // The second row has two-digit values, with a zero second at the end.
  const struct {
    int rok, mesic, den, hodina, minuta, sekunda;
    const char* otisk;
  } pripady[] = {{2024, 1, 5, 9, 0, 59, "2024-1-5 9:0:59"},
                 {1999, 12, 31, 23, 59, 0, "1999-12-31 23:59:0"}};
  for (const auto& p : pripady) {
    TNMediaItem z;
    TNDatumCas& v = z.Vytvoreno;
    v.Rok = p.rok, v.Mesic = p.mesic, v.Den = p.den;
    v.Hodina = p.hodina, v.Minuta = p.minuta, v.Sekunda = p.sekunda;
    EXPECT_EQ(Synchronizace::Otisk(z), QString::fromLatin1(p.otisk));
  }
}

}  // namespace
