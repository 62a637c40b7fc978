/*
 * Checks the loan list itself: its stored section in the current and the oldest form, refused
 * input, the limit on amounts, removal of marked loans, and the sorted and filtered overview.
 * SestavSeznam builds the overview as indexes in Filtr.Polozky and leaves the loans in their
 * stored order. Sorting follows the sort column of Sloupce, so the tests change it by header
 * clicks and mark the loans as changed before building again.
 */
#include "loans/TNMediaPujcky.h"

#include <gtest/gtest.h>

#include "core/Binary.h"
#include "core/TNCommon.h"
#include "listview/VychoziSloupce.h"
#include "support/TestFiles.h"

namespace {

// Takes day, month, year and sets the fields directly, without checking that the date exists.
TNDatumCas den(int d, int m, int r) {
  TNDatumCas x;
  x.Den = d, x.Mesic = m, x.Rok = r;
  return x;
}

// Returns the titles in displayed order by following the filter's indexes, so it reflects the last
// SestavSeznam and not later changes.
std::vector<std::string> nazvy(const TNMediaPujcky& p) {
  std::vector<std::string> out;
  for (const TNJedenFiltr& e : p.Filtr.Polozky)
    out.push_back(p[e.Index].Nazev.utf8());
  return out;
}

TEST(TNMediaPujcky, SectionRoundTripsAndWritesVersionThree) {
  TNMediaPujcky a;
  for (const char* n : {"Krakatit", "Babička"}) {
    TNMediaPujcka& p = a[a.Pridej()];
    p.Typ = 3;
    p.Kod = TNString("K1");
    p.Nazev = cz(n);
    p.CeleJmeno = cz("Jan Novák");
    p.Poznamka = cz("vrátit včas");
    p.Pujcovne = 2550;
    p.Splaceno = 1000;
    p.Vraceno = true;
    p.VracenoDne = den(3, 4, 2026);
  }
  a.Sloupce.KlikNaHlavicku(2);  // a changed column set is stored too
  ByteWriter w;
  a.Uloz(w);
  EXPECT_EQ(w.data().substr(0, 2), std::string("\x03\x00", 2));
  ByteReader r(w.data());
  TNMediaPujcky b;
  ASSERT_TRUE(b.Nacti(r, 2));
  EXPECT_TRUE(r.atEnd());
  ASSERT_EQ(b.Pocet(), 2);
  // Two loans took the numbers 1 and 2, so 3 is the next one stored.
  EXPECT_EQ(b.DalsiID, 3);
  EXPECT_EQ(b[1].ID, 2u);
  EXPECT_EQ(b[1].Nazev, cz("Babička"));
  EXPECT_EQ(b[1].Pujcovne, 2550);
  EXPECT_TRUE(b[1].Vraceno);
  EXPECT_EQ(b[1].VracenoDne, den(3, 4, 2026));
  ByteWriter again;
  b.Uloz(again);
  EXPECT_EQ(again.data(), w.data());
}

// A version-1 loan section built byte by byte: no code, no returned flag, long titles.
std::string versionOneSection() {
  ByteWriter w;
  w.u16(1);
  w.u32(1);
  w.u32(8);
  w.u32(7);                                             // loan number
  w.u16(2);                                             // video
  cz("Pelíšky").Uloz(w, true, 16, true, true);          // title, Str16
  TNString("Cozy Dens").Uloz(w, true, 16, true, true);  // original title, Str16
  cz("Hřebejk, Jan").Uloz(w, true, 8, true, true);
  // The four dates run from 1 to 4 February 2020. Being different, they show which one is read as
  // the return date: the fourth.
  for (int i = 0; i < 4; ++i)
    den(1 + i, 2, 2020).Uloz(w);
  w.u16(5000);
  w.u16(0);
  cz("Eva Malá").Uloz(w, true, 16, true, true);
  // Eleven short texts close the record; the ninth is the one that must come back as Telefon.
  for (int i = 0; i < 11; ++i)
    TNString(i == 8 ? "777123456" : "").Uloz(w, true, 8, true, true);
  return w.take();
}

TEST(TNMediaPujcky, VersionOneSectionReadsWithEmptyCodeAndNotReturned) {
  const std::string bytes = versionOneSection();
  ByteReader r(bytes);
  TNMediaPujcky p;
  ASSERT_TRUE(p.Nacti(r, 2));
  EXPECT_TRUE(r.atEnd());
  ASSERT_EQ(p.Pocet(), 1);
  EXPECT_EQ(p[0].ID, 7u);
  EXPECT_EQ(p[0].Typ, 2);
  EXPECT_TRUE(p[0].Kod.empty());
  EXPECT_FALSE(p[0].Vraceno);
  EXPECT_EQ(p[0].Nazev, cz("Pelíšky"));
  EXPECT_EQ(p[0].Interpret, cz("Hřebejk, Jan"));
  EXPECT_EQ(p[0].VracenoDne, den(4, 2, 2020));
  EXPECT_EQ(p[0].Telefon, std::string_view("777123456"));
  EXPECT_EQ(p.Sloupce.Pocet(), 26);  // the default loan columns
  EXPECT_EQ(p.DalsiID, 8);
}

TEST(TNMediaPujcky, BadSectionsFailAndKeepTheList) {
  const std::string good = versionOneSection();
  std::string version4 = good;
  version4[0] = 4;
  std::string hugeCount = good;
  // The count at bytes 2 to 5 becomes 16,777,215, while the data holds a single loan.
  hugeCount.replace(2, 4, "\xFF\xFF\xFF\x00", 4);
  for (const std::string& bad : {version4, hugeCount, good.substr(0, good.size() - 1)}) {
    TNMediaPujcky p;
    p.Pridej();
    ByteReader r(bad);
    EXPECT_FALSE(p.Nacti(r, 2));
    EXPECT_EQ(p.Pocet(), 1);
  }
}

TEST(TNMediaPujcky, LargeFeesAreKeptAtTheLargestTheFileHolds) {
  TNMediaPujcky a;
  // The amount must be limited, not cut to its low 16 bits, which would turn 9999999 into a
  // plausible but wrong 38527.
  a[a.Pridej()].Pujcovne = 9999999;
  ByteWriter w;
  a.Uloz(w);
  ByteReader r(w.data());
  TNMediaPujcky b;
  ASSERT_TRUE(b.Nacti(r, 2));
  EXPECT_EQ(b[0].Pujcovne, TNMediaPujcka::kMaxCastka);
}

// Holes are filled from the end, which changes the order: E moves into A's place, then D into C's,
// giving E, B, D. Loan indexes taken before the call are therefore no longer valid.
TEST(TNMediaPujcky, RemovingMarkedLoansFillsHolesFromTheEnd) {
  TNMediaPujcky p;
  for (const char* n : {"A", "B", "C", "D", "E"})
    p[p.Pridej()].Nazev = TNString(n);
  p[0].Vymazat = p[2].Vymazat = true;
  p.OdstranOznacene();
  ASSERT_EQ(p.Pocet(), 3);
  EXPECT_EQ(p[0].Nazev.utf8() + p[1].Nazev.utf8() + p[2].Nazev.utf8(), "EBD");
  // Here the loan at the end is marked itself and must not be moved into the hole before it.
  p[1].Vymazat = p[2].Vymazat = true;  // the last two
  p.OdstranOznacene();
  ASSERT_EQ(p.Pocet(), 1);
  EXPECT_EQ(p[0].Nazev, std::string_view("E"));
}

TEST(TNMediaPujcky, OverviewSortsStablyByTheChosenColumn) {
  TNCommon::instance().NastavZnaky(readBytes(QStringLiteral(VTLN_RESOURCE_DIR "/znaky.dat")));
  TNMediaPujcky p;
  const struct {
    const char* nazev;
    TNDatumCas vraceno;
  } loans[] = {{"Čapek", den(1, 1, 2021)},
               {"Adam", den(5, 5, 2020)},
               {"Cyril", den(1, 1, 2021)},
               {"Ábel", den(2, 2, 2019)}};
  for (const auto& l : loans) {
    TNMediaPujcka& x = p[p.Pridej()];
    x.Nazev = cz(l.nazev);
    x.VracenoDne = l.vraceno;
  }
  p.SestavSeznam();
  // The sort table ranks Á after A and Č after C as letters of their own, so "Adam" comes before
  // "Ábel".
  EXPECT_EQ(nazvy(p), (std::vector<std::string>{"Adam", "Ábel", "Cyril", "Čapek"}));
  // Eight sections give 8 - 1 - 3 = 4, the fifth section; the check below confirms the column.
  p.Sloupce.KlikNaHlavicku(p.Sloupce.NastavHlavicku().size() - 1 - 3);  // "Vráceno dne"
  ASSERT_EQ(p.Sloupce[p.Sloupce.TridiciSloupec()].Jmeno, std::string_view("slVracenoDne"));
  p.OznacZmenu(true);
  p.SestavSeznam();
  // Čapek and Cyril share a date and appear in the order they were added, not in that of the title
  // sort before.
  EXPECT_EQ(nazvy(p), (std::vector<std::string>{"Ábel", "Adam", "Čapek",
                                                "Cyril"}));  // equal dates keep order

  p.Filtr.FiltrPujcene = 2;  // only returned
  p[1].Vraceno = true;
  p.OznacZmenu(true);
  p.SestavSeznam();
  EXPECT_EQ(nazvy(p), (std::vector<std::string>{"Adam"}));
}

// The flag must be set and the return date must be later than the due date; a return on the due
// day is in time.
TEST(TNMediaPujcka, ReturnedLateComparesDueAndReturnDates) {
  TNMediaPujcka p;
  p.Pripravit();
  EXPECT_FALSE(p.VracenoPozde());
  p.Vraceno = true;
  p.MaVratitDne = den(1, 3, 2026);
  p.VracenoDne = den(2, 3, 2026);
  EXPECT_TRUE(p.VracenoPozde());
  p.VracenoDne = den(1, 3, 2026);
  EXPECT_FALSE(p.VracenoPozde());
}

}  // namespace
