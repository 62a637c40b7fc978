/*
 * Checks the numbered name lists used for media, such as categories, regions, sounds and
 * subtitles: their built-in entries, lookup by name and ID, sorting, and the stored form. An entry
 * is known by its ID, which stays with it when sorting or swapping moves it to another index. New
 * IDs come from a counter that is stored with the list and is not wound back when entries are
 * replaced. Input bytes are put together by hand with RucniBajty, so reading is tested apart from
 * writing.
 */
#include "media/TNCiselnik.h"

#include <gtest/gtest.h>

#include "RucniBajty.h"
#include "core/Binary.h"
#include "core/TNCommon.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

class Ciselnik : public ::testing::Test {
 protected:
  // The built-in lists are sorted as they are filled, so the sort table must be in the shared
  // TNCommon object first.
  void SetUp() override {
    TNCommon::instance().NastavZnaky(readBytes(QStringLiteral(VTLN_RESOURCE_DIR "/znaky.dat")));
  }
  // Pairs each ID with its name in list order, so one comparison covers content and order.
  static std::vector<std::pair<int32_t, std::string>> entries(const TNCiselnik& c) {
    std::vector<std::pair<int32_t, std::string>> v;
    for (int i = 0; i < c.Pocet(); ++i)
      v.emplace_back(c[i].ID, c[i].Nazev.utf8());
    return v;
  }
  static std::string bytesOf(const TNCiselnik& c) {
    ByteWriter w;
    c.Uloz(w);
    return w.take();
  }
};

TEST_F(Ciselnik, FreshListsHoldTheBuiltInEntries) {
  FakeDialogy dialogy;
  TNMediaKategorie kategorie;
  kategorie.NastavVychozi(&dialogy);
  EXPECT_EQ(dialogy.hodiny, 0);
  ASSERT_EQ(kategorie.Pocet(), 77);
  EXPECT_EQ(kategorie.DalsiID(), 78);
  std::vector<int32_t> ids;
  std::vector<int32_t> sport;
  for (int i = 0; i < kategorie.Pocet(); ++i) {
    ids.push_back(kategorie[i].ID);
    if (kategorie[i].Nazev.utf8() == "Sport") sport.push_back(i);
    if (i > 0) {
      EXPECT_LE(TNCommon::instance().PorovnejAbecedne(kategorie[i - 1].Nazev, kategorie[i].Nazev),
                0)
          << i;
    }
  }
  // Sorted by name, the IDs are mixed; sorting the copy shows that 1 to 77 each occur once.
  std::sort(ids.begin(), ids.end());
  for (int i = 0; i < 77; ++i)
    EXPECT_EQ(ids[i], i + 1);
  // Three categories are called "Sport". They must be neighbours and keep their ID order, and a
  // lookup by name alone cannot tell them apart.
  ASSERT_EQ(sport.size(), 3u);
  EXPECT_EQ(sport[2] - sport[0], 2);
  EXPECT_EQ(kategorie[sport[0]].ID, 47);
  EXPECT_EQ(kategorie[sport[1]].ID, 69);
  EXPECT_EQ(kategorie[sport[2]].ID, 74);
  EXPECT_EQ(entries(kategorie).front(), std::make_pair(30, std::string("Akční")));
  EXPECT_EQ(entries(kategorie).back(), std::make_pair(54, std::string("Životopisný")));
  EXPECT_EQ(kategorie[kategorie.IndexID(1)].Nazev.utf8(), "Blues");
  EXPECT_EQ(kategorie[kategorie.IndexID(77)].Nazev, cz("Počítače"));

  TNMediaKeyWords slova;
  slova.NastavVychozi();
  EXPECT_EQ(slova.Pocet(), 0);

  TNMediaVideoRegiony regiony;
  regiony.NastavVychozi();
  ASSERT_EQ(regiony.Pocet(), 8);
  // The number in a region's text is one below its ID: ID 1 is region 0 and ID 3 is region 2.
  EXPECT_EQ(entries(regiony)[0], std::make_pair(1, std::string("0. Všechny")));
  EXPECT_EQ(entries(regiony)[2],
            std::make_pair(3, std::string("2. Západní Evropa, Japonsko, jižní Afrika")));
  EXPECT_EQ(entries(regiony)[7], std::make_pair(8, std::string("Bez regionů")));

  TNMediaVideoZvuky zvuky;
  zvuky.NastavVychozi();
  ASSERT_EQ(zvuky.Pocet(), 18);
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(zvuky[i].ID, i + 1);
  EXPECT_EQ(entries(zvuky)[0].second, "DTS česky");
  EXPECT_EQ(entries(zvuky)[10].second, "5.1 francouzsky");
  EXPECT_EQ(entries(zvuky)[17].second, "2ch polsky");

  TNMediaVideoTitulky titulky;
  titulky.NastavVychozi();
  const std::vector<std::pair<int32_t, std::string>> serazene = {
      {2, "anglické"}, {4, "bulharské"}, {1, "české"},  {5, "francouzské"},
      {8, "italské"},  {6, "německé"},   {7, "polské"}, {3, "slovenské"}};
  EXPECT_EQ(entries(titulky), serazene);
}

// Filling the list again replaces the eight entries but goes on counting, so the new ones get 9 to
// 16 and the next is 17. Old IDs thus do not come to mean other entries. Inicializuj also resets
// the counter.
TEST_F(Ciselnik, ResetKeepsCountingIds) {
  TNMediaVideoRegiony r;
  r.NastavVychozi();
  r.NastavVychozi();
  EXPECT_EQ(r.Pocet(), 8);
  EXPECT_EQ(r[0].ID, 9);
  EXPECT_EQ(r.DalsiID(), 17);
  r.Inicializuj();
  EXPECT_EQ(r.Pocet(), 0);
  EXPECT_EQ(r.DalsiID(), 1);
}

// The second argument decides what happens to a missing name: false returns -1, true adds the name
// and returns its index.
TEST_F(Ciselnik, NajdiNazevNeedsTheWholeNameFoldingOnlyAtoZ) {
  TNMediaKategorie k;
  k.NastavVychozi();
  const int rock = k.NajdiNazev(TNString("rock"), true);
  ASSERT_GE(rock, 0);
  EXPECT_EQ(k[rock].Nazev.utf8(), "Rock");
  EXPECT_EQ(k[k.NajdiNazev(TNString("ROCK&ROLL"), false)].Nazev.utf8(), "Rock&Roll");
  EXPECT_EQ(k.NajdiNazev(cz("český"), false), -1);
  EXPECT_EQ(k.NajdiNazev(TNString("Roc"), false), -1);
  EXPECT_EQ(k.Pocet(), 77);

  const int ambient = k.NajdiNazev(TNString("Ambient"), true);
  // The new name goes to the end, at index 77, without sorting the list.
  EXPECT_EQ(ambient, 77);
  EXPECT_EQ(k[ambient].ID, 78);
  EXPECT_EQ(k[ambient].Nazev.utf8(), "Ambient");
  EXPECT_EQ(k.NajdiNazev(TNString("ambient"), true), 77);
  EXPECT_EQ(k.Pocet(), 78);

  TNMediaKeyWords slova;
  EXPECT_EQ(slova.NajdiNazev(TNString("live"), false), -1);
  EXPECT_EQ(slova.NajdiNazev(TNString("live"), true), 0);
  EXPECT_EQ(slova[0].ID, 1);
}

TEST_F(Ciselnik, StoredFormReadsTheStoredEntriesInOrder) {
  RucniBajty b;
  // The layout is version, count, next ID, then an ID and a text for each entry. The names are
  // deliberately out of alphabetical order, since reading must keep the stored order.
  b.u16(1).u32(3).u32(121).u32(120).str8("Zzz").u32(7).str8("Čeština").u32(1).str8("Aaa");
  TNMediaKategorie k;
  k.NastavVychozi();
  ByteReader in(b.bytes());
  ASSERT_TRUE(k.Nacti(in));
  EXPECT_TRUE(in.atEnd());
  const std::vector<std::pair<int32_t, std::string>> stored = {
      {120, "Zzz"}, {7, "Čeština"}, {1, "Aaa"}};
  EXPECT_EQ(entries(k), stored);
  EXPECT_EQ(k.DalsiID(), 121);
  EXPECT_EQ(bytesOf(k), b.bytes());
  EXPECT_EQ(k[k.Pridej(TNString("Nova"))].ID, 121);
  EXPECT_EQ(k.DalsiID(), 122);
}

// The stored counter 5 is kept as read, but adding an entry goes past the highest ID in use: 120
// gives 121, and the counter moves to 122.
TEST_F(Ciselnik, ACounterBelowTheIdsInUseNeverRepeatsAnId) {
  RucniBajty b;
  b.u16(1).u32(2).u32(5).u32(5).str8("a").u32(120).str8("b");
  TNMediaKeyWords k;
  ByteReader in(b.bytes());
  ASSERT_TRUE(k.Nacti(in));
  EXPECT_EQ(k.DalsiID(), 5);  // as stored
  EXPECT_EQ(k[k.Pridej(TNString("c"))].ID, 121);
  EXPECT_EQ(k.DalsiID(), 122);
}

TEST_F(Ciselnik, BadInputFailsAndKeepsTheList) {
  // The cases are an unknown version, a count of 1000 with one entry present, a second entry that
  // ends after its ID, and a header without the counter.
  const std::string cases[] = {
      RucniBajty().u16(2).u32(0).u32(1).bytes(),
      RucniBajty().u16(1).u32(1000).u32(1).u32(1).str8("a").bytes(),
      RucniBajty().u16(1).u32(2).u32(9).u32(1).str8("a").u32(2).bytes(),
      RucniBajty().u16(1).u32(0).bytes(),
  };
  for (const std::string& c : cases) {
    TNMediaVideoZvuky z;
    z.NastavVychozi();
    TNMediaVideoZvuky pred;
    ASSERT_TRUE(pred.Kopiruj(z));
    ByteReader in(c);
    EXPECT_FALSE(z.Nacti(in));
    // The reader itself is left in the failed state, so the caller can see the failure there as
    // well.
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(z, pred);
  }
}

TEST_F(Ciselnik, IndexesIdsAndListOperations) {
  TNMediaVideoRegiony r;
  r.NastavVychozi();
  EXPECT_EQ(r.IDNaIndexu(-1), -1);
  EXPECT_EQ(r.IDNaIndexu(r.Pocet()), -1);
  EXPECT_EQ(r.IDNaIndexu(7), 8);
  EXPECT_EQ(r.IndexID(8), 7);
  EXPECT_EQ(r.IndexID(99), -1);
  // IDs 2 to 8 remain at indexes 0 to 6, so the swap below puts 8 first and 2 last.
  r.Smaz(0);
  EXPECT_EQ(r.IDNaIndexu(0), 2);
  r.Prohod(0, 6);
  EXPECT_EQ(r.IDNaIndexu(0), 8);
  EXPECT_EQ(r.IDNaIndexu(6), 2);
  EXPECT_FALSE(r.ZmenPocet(-1));
  // Growing from 7 to 9 adds entries with ID 0 and takes no numbers from the counter, so the copy
  // below still has 9 as its next ID.
  ASSERT_TRUE(r.ZmenPocet(9));
  EXPECT_EQ(r.IDNaIndexu(8), 0);

  TNMediaVideoRegiony kopie;
  ASSERT_TRUE(kopie.Kopiruj(r));
  EXPECT_EQ(kopie, r);
  EXPECT_EQ(kopie.DalsiID(), 9);
}

// Equal names keep the order of adding: "a" 2 before 4, "b" 1 before 6. "B" comes before "b"
// although it was added after the first one, so letter case does count in the order.
TEST_F(Ciselnik, SeradKeepsEqualNamesInTheirOrder) {
  TNMediaKeyWords k;
  for (const char* n : {"b", "a", "B", "a", "c", "b"})
    k.Pridej(TNString(n));
  k.Serad();
  const std::vector<std::pair<int32_t, std::string>> serazene = {{2, "a"}, {4, "a"}, {3, "B"},
                                                                 {1, "b"}, {6, "b"}, {5, "c"}};
  EXPECT_EQ(entries(k), serazene);
}

}  // namespace
