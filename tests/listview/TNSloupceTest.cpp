/*
 * Checks the column sets behind the list headers: their defaults, clicks on the header, widths and
 * the stored form. A set holds hidden columns too, while header sections count just the visible
 * ones, so a section number and a column index are different things and the tests go from one to
 * the other by column name. The stored form is written by one set and read into another, and a
 * failed read must leave the reading set as it was.
 */
#include "listview/TNSloupce.h"

#include <gtest/gtest.h>

#include "core/Binary.h"
#include "listview/VychoziSloupce.h"

namespace {

// Gives the header texts of the visible columns in order. The sort column carries a + or - at the
// end, so comparing captions also checks which column sorts and in which direction.
std::vector<std::string> captions(const TNSloupce& s) {
  std::vector<std::string> out;
  for (const SekceHlavicky& h : s.NastavHlavicku())
    out.push_back(h.text.utf8());
  return out;
}

TEST(VychoziSloupce, ModeZeroHeaderAndSortColumn) {
  TNSloupce s;
  vychozi_sloupce::MediaList(s, 0);
  ASSERT_EQ(s.Pocet(), 27);
  EXPECT_EQ(s[26].Jmeno, std::string_view("slZmeneno"));
  // Column numbers start at 1, so the one at index 26 has the number 27.
  EXPECT_EQ(s[26].ID, 27u);
  EXPECT_EQ(captions(s), (std::vector<std::string>{"", "Náhled", "Název/Původní+", "Interpret",
                                                   "Rok", "Orig.", "Hodnocení", "Půjčeno"}));
  // Type and title can both be clicked but only the title can be resized; the preview allows
  // neither. Clicking and resizing are separate properties.
  const auto sekce = s.NastavHlavicku();
  EXPECT_TRUE(sekce[0].klikaci && sekce[0].pevnaSirka);   // type
  EXPECT_TRUE(!sekce[1].klikaci && sekce[1].pevnaSirka);  // preview
  EXPECT_TRUE(sekce[2].klikaci && !sekce[2].pevnaSirka);  // title
  EXPECT_FALSE(sekce[7].klikaci);                         // loan state
  EXPECT_EQ(sekce[1].sirka, 44);
}

TEST(VychoziSloupce, ModesDifferOnlyWhereTheyShould) {
  TNSloupce m0, m1, m2, m3;
  vychozi_sloupce::MediaList(m0, 0);
  vychozi_sloupce::MediaList(m1, 1);
  vychozi_sloupce::MediaList(m2, 2);
  vychozi_sloupce::MediaList(m3, 3);
  EXPECT_EQ(captions(m3), captions(m0));
  EXPECT_EQ(captions(m1), (std::vector<std::string>{"", "Náhled", "Název+", "Interpret", "Rok",
                                                    "Orig.", "Hodnocení", "Půjčeno"}));
  EXPECT_EQ(m1[m1.NajdiJmeno("slNazev2")].PocetRadku, 2);
  EXPECT_EQ(m1[m1.NajdiJmeno("slPujceno2")].Popis, cz("Půjčeno od - do"));
  EXPECT_EQ(captions(m2), (std::vector<std::string>{"", "Náhled", "Název/Původní+", "Interpret",
                                                    "Rok", "Půjčeno", "Půjčovné", "Půjčující"}));
}

TEST(VychoziSloupce, LoanColumns) {
  TNSloupce s;
  vychozi_sloupce::Pujcky(s);
  ASSERT_EQ(s.Pocet(), 26);
  EXPECT_EQ(captions(s),
            (std::vector<std::string>{"", "Název+", "Půjčeno dne", "Má vrátit", "Vráceno dne",
                                      "Půjčovné", "Celé jméno", "Průkaz č."}));
}

TEST(TNSloupce, HeaderClicksToggleAndMoveTheSortColumn) {
  TNSloupce s;
  vychozi_sloupce::MediaList(s, 0);
  // Set while another column sorts, so it has no effect until the sort moves here.
  s[s.NajdiJmeno("slInterpret")].Vzestupne = false;  // its remembered direction
  EXPECT_TRUE(s.KlikNaHlavicku(2));
  EXPECT_EQ(captions(s)[2], "Název/Původní-");
  EXPECT_TRUE(s.KlikNaHlavicku(2));
  EXPECT_EQ(captions(s)[2], "Název/Původní+");
  // Moving the sort to another column takes over that column's stored direction without turning
  // it; only a click on the current sort column does that.
  EXPECT_TRUE(s.KlikNaHlavicku(3));
  EXPECT_EQ(captions(s)[2], "Název/Původní");
  EXPECT_EQ(captions(s)[3], "Interpret-");
  EXPECT_EQ(s.TridiciSloupec(), s.NajdiJmeno("slInterpret"));
  // Preview and loan state are not sortable; a section past the end is nothing.
  EXPECT_FALSE(s.KlikNaHlavicku(1));
  EXPECT_FALSE(s.KlikNaHlavicku(7));
  // Eight sections are visible, numbered 0 to 7, so 8 is the first one past the end.
  EXPECT_FALSE(s.KlikNaHlavicku(8));
  EXPECT_EQ(s.TridiciSloupec(), s.NajdiJmeno("slInterpret"));
}

TEST(TNSloupce, StretchFillsTheHeaderAndWidthsComeBack) {
  TNSloupce s;
  vychozi_sloupce::MediaList(s, 0);
  s.RoztahniSloupec(800);
  int sum = 0;
  for (const SekceHlavicky& h : s.NastavHlavicku())
    sum += h.sirka;
  EXPECT_EQ(sum + 17, 800);
  // The other visible columns take 421 and 17 is held back, which leaves 800 - 17 - 421 = 362 for
  // the title.
  EXPECT_EQ(s[s.NajdiJmeno("slNazev")].Sirka, 800 - 17 - (22 + 44 + 100 + 40 + 50 + 70 + 95));
  // The same sum gives 100 - 17 - 421 = -338, so the lower limit has to step in.
  s.RoztahniSloupec(100);  // narrower than the other columns
  EXPECT_EQ(s[s.NajdiJmeno("slNazev")].Sirka, TNSloupce::kMinSirka);

  // A damaged set: the other columns together are wider than an int can count.
  TNSloupce siroka;
  // 40000 columns of 65535 make about 2.6 thousand million, above the int limit of about 2.1. A
  // sum that wrapped to a negative number would make the column huge instead of minimal.
  for (int i = 0; i < 40000; ++i)
    siroka.PridejSloupec(TNString("c"), {}, {}, 65535, true, true, true, 0, 1, true);
  siroka.RoztahniSloupec(800);
  EXPECT_EQ(siroka[0].Sirka, TNSloupce::kMinSirka);

  // Widths are matched to header sections, not to column indexes. The list may be shorter than the
  // header: these four reach the title and the column after it.
  s.PrevezmiSirky({22, 44, 200, 90});
  EXPECT_EQ(s[s.NajdiJmeno("slNazev")].Sirka, 200);
  EXPECT_EQ(s[s.NajdiJmeno("slInterpret")].Sirka, 90);
  EXPECT_EQ(s[s.NajdiJmeno("slID")].Sirka, 60);  // hidden columns keep theirs
}

TEST(TNSloupce, StretchWithoutResizableColumnsChangesNothing) {
  TNSloupce s;
  s.PridejSloupec(TNString("a"), {}, {}, 30, true, false, true, 0, 1, true);
  s.RoztahniSloupec(500);
  EXPECT_EQ(s[0].Sirka, 30);
}

TEST(TNSloupce, StoredFormRoundTripsEveryField) {
  TNSloupce s;
  vychozi_sloupce::MediaList(s, 2);
  s.KlikNaHlavicku(3);
  // The first click moves the sort, the second turns its direction, so what is stored differs from
  // the defaults in both.
  s.KlikNaHlavicku(3);
  ByteWriter w;
  s.Uloz(w);
  ByteReader r(w.data());
  TNSloupce b;
  ASSERT_TRUE(b.Nacti(r));
  EXPECT_TRUE(r.atEnd());
  ASSERT_EQ(b.Pocet(), s.Pocet());
  // The next free number is stored with the set: 27 columns used 1 to 27.
  EXPECT_EQ(b.DalsiID(), 28);
  ByteWriter again;
  b.Uloz(again);
  // Comparing the bytes of a second save covers each stored field without naming it.
  EXPECT_EQ(again.data(), w.data());
}

TEST(TNSloupce, VersionOneRecordKeepsTheNewerDefaults) {
  // version 1, one column, next id 9: id 5, "slKod", "K", "", width 70, visible, fixed, right
  const std::string bytes(
      "\x01\x00"
      "\x01\x00\x00\x00"
      "\x09\x00\x00\x00"
      "\x05\x00\x00\x00"
      "\x05\x8C\x93\xB4\x90\x9B"
      "\x01\xB4"
      "\x00"
      "\x46\x00"
      "\x01\x00\x00",
      28);
  ByteReader r(bytes);
  TNSloupce s;
  ASSERT_TRUE(s.Nacti(r));
  EXPECT_TRUE(r.atEnd());
  ASSERT_EQ(s.Pocet(), 1);
  // 9 can only come from the record, as the one column has number 5. It must not be worked out
  // from the highest number in use.
  EXPECT_EQ(s.DalsiID(), 9);
  const TNSloupec& c = s[0];
  EXPECT_EQ(c.ID, 5u);
  EXPECT_EQ(c.Jmeno, std::string_view("slKod"));
  EXPECT_EQ(c.Titulek, std::string_view("K"));
  EXPECT_EQ(c.Sirka, 70);
  EXPECT_TRUE(c.Viditelny);
  EXPECT_FALSE(c.MenitelnaSirka);
  EXPECT_FALSE(c.ZarovnatVlevo);
  // From here on the values are not in a version 1 record and have to come from the defaults.
  EXPECT_EQ(c.MinVyskaRadku, 0);
  EXPECT_EQ(c.PocetRadku, 0);
  EXPECT_TRUE(c.Tridici);
  EXPECT_FALSE(c.TriditPodle);
  EXPECT_TRUE(c.Vzestupne);
}

TEST(TNSloupce, BadSetsFailAndLeaveTheSetUnchanged) {
  TNSloupce good;
  vychozi_sloupce::Pujcky(good);
  ByteWriter w;
  good.Uloz(w);
  const std::string bytes = w.data();
  std::string version3 = bytes;
  version3[0] = 3;
  std::string hugeCount = bytes;
  // Bytes 2 to 5 hold the count, lowest byte first, so this claims 268435456 columns in a record
  // that has 26.
  hugeCount.replace(2, 4, "\x00\x00\x00\x10", 4);
  for (const std::string& bad :
       {version3, hugeCount, bytes.substr(0, bytes.size() - 1), bytes.substr(0, 3)}) {
    TNSloupce s;
    vychozi_sloupce::MediaList(s, 0);
    ByteReader r(bad);
    EXPECT_FALSE(s.Nacti(r));
    // The stored set has 26 columns and this one 27, so a read that had replaced the set before
    // failing would show in the count.
    EXPECT_EQ(s.Pocet(), 27);
  }
}

}  // namespace
