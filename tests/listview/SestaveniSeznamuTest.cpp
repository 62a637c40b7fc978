/*
 * Checks how records become the rows of a list and how one record becomes the text of a cell. The
 * list tests add records, have the list built for a tab and compare the titles found through the
 * stored indexes. A built list keeps its rows until it is marked invalid, so a test that changes
 * data, filter or sorting after a build has to mark it before looking again. The cell tests skip
 * the list and ask for one record and one column directly.
 */
#include "listview/SestaveniSeznamu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/TNCommon.h"

#include "support/DatabazeFixture.h"

namespace {

class Seznam : public DatabazeFixture {
 protected:
  int pridej(int typ, const char* nazev, int rok = 0) {
    const int i = db.PridejZaznam(typ);
    db[i].Nazev = cz(nazev);
    db[i].DatumVydani.Rok = static_cast<uint16_t>(rok);
    return i;
  }
  // Builds with column set 0 whichever tab is asked for, so sorting set up there applies to every
  // tab a test looks at. Titles are returned in row order.
  std::vector<std::string> zobraz(int zalozka) {
    db.Zalozka = zalozka;
    seznam::SestavSeznam(db, db.Sloupce[0], dialogy);
    std::vector<std::string> out;
    for (const TNJedenFiltr& e : db.Filtry[static_cast<size_t>(zalozka)].Polozky)
      out.push_back(db[e.Index].Nazev.utf8());
    return out;
  }
  // Marks the lists for rebuilding. Without it a second zobraz of the same tab gives the old rows.
  void prestav() { db.OznacZmeny(true, false); }
};

TEST_F(Seznam, TabsTakeTheirRecords) {
  pridej(1, "Běžný");
  db[pridej(2, "Přání")].NaSeznamuPrani = true;
  const int smazane = pridej(3, "Smazané přání");
  // With both flags set the record belongs to tab 2 alone: deletion outranks the wish list.
  db[smazane].NaSeznamuPrani = db[smazane].Smazano = true;
  // A search hit stays on its own tab as well, so this record is expected on tab 0 and on tab 3.
  db[pridej(1, "Nalezený")].VyhovujeHledani = true;
  EXPECT_EQ(zobraz(0), (std::vector<std::string>{"Běžný", "Nalezený"}));
  EXPECT_EQ(zobraz(1), (std::vector<std::string>{"Přání"}));
  EXPECT_EQ(zobraz(2), (std::vector<std::string>{"Smazané přání"}));
  EXPECT_TRUE(zobraz(3).empty());  // no search is active
  db.HledaniAktivni = true;
  // Tab 3 has already been built, empty, so switching the search on does not show there until the
  // list is marked.
  prestav();
  EXPECT_EQ(zobraz(3), (std::vector<std::string>{"Nalezený"}));
}

TEST_F(Seznam, FiltersBelongToTheirTab) {
  pridej(1, "Album");
  const int film = pridej(2, "Film");
  db[pridej(2, "Přání film")].NaSeznamuPrani = true;
  db[pridej(3, "Kniha")].Pujceno = true;
  db[film].Pujceno = true;
  db.Filtry[0].Audio = db.Filtry[0].Knihy = false;  // "Video" on the database tab
  EXPECT_EQ(zobraz(0), (std::vector<std::string>{"Film"}));
  EXPECT_EQ(zobraz(1), (std::vector<std::string>{"Přání film"}));  // the wish list is unfiltered
  // A newly made filter counts as not built yet, so replacing the whole object needs no mark. The
  // later change of a single field does, and sets Neplatny itself.
  db.Filtry[0] = TNFiltr();
  // 2 keeps the lent records and 1, used below, those that are not lent.
  db.Filtry[0].FiltrPujcene = 2;
  EXPECT_EQ(zobraz(0), (std::vector<std::string>{"Film", "Kniha"}));
  db.Filtry[0].FiltrPujcene = 1;
  db.Filtry[0].Neplatny = true;
  EXPECT_EQ(zobraz(0), (std::vector<std::string>{"Album"}));
}

TEST_F(Seznam, SortByYearPutsNoYearFirstAndKeepsEqualYearsInOrder) {
  pridej(1, "B", 2001);
  pridej(1, "A", 0);
  pridej(1, "C", 1999);
  pridej(1, "D", 2001);
  TNSloupce& s = db.Sloupce[0];
  s.KlikNaHlavicku(4);  // "Rok"
  ASSERT_EQ(s[s.TridiciSloupec()].Jmeno, std::string_view("slRokVydani"));
  EXPECT_EQ(zobraz(0), (std::vector<std::string>{"A", "C", "B", "D"}));
  // The second click on the same header turns the direction round. Only the years are reversed: B
  // and D, both 2001, stay in the order they were added.
  s.KlikNaHlavicku(4);
  prestav();
  EXPECT_EQ(zobraz(0), (std::vector<std::string>{"B", "D", "C", "A"}));
}

TEST_F(Seznam, DefaultOrderIsTheTitleInCzechCollation) {
  // The expected order puts Č after every C and Ž after Z, and the capital first where only the
  // case differs. Sorting by bytes would not give this.
  for (const char* n : {"Čaj", "cesta", "Cesta", "Žena", "Zeď"})
    pridej(1, n);
  EXPECT_EQ(zobraz(0), (std::vector<std::string>{"Cesta", "cesta", "Čaj", "Zeď", "Žena"}));
  // A rebuilt list is not walked again until marked.
  db[0].Nazev = cz("Aaa");
  // Record 0 was "Čaj" and would now come first, so "Cesta" at the front shows that the old rows
  // were kept.
  EXPECT_EQ(zobraz(0).front(), "Cesta");
}

// Long lists are keyed and sorted in two halves at once: the order must be the one a
// single stable sort gives, equal titles in the order the list was built, both ways.
TEST_F(Seznam, LongListsSortAsOneStableSortDoes) {
  const char* nazvy[] = {"Čaj", "cibule", "Ábel",  "abel", "Zebra",
                         "Šíp", "šíp",    "Chata", "hrad", ""};
  const int n = 20000;
  // 7919 ends in 9, so the remainder runs 0, 9, 8, ... 1 and each of the ten titles occurs 2000
  // times. That leaves long runs of equal keys, where a wrong merge of the halves would show. The
  // largest product, about 158 million, fits an int.
  for (int i = 0; i < n; ++i)
    pridej(1 + i % 3, nazvy[(i * 7919) % 10]);
  const TNCommon& c = TNCommon::instance();
  std::vector<std::string> klice(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    c.PridejKlicRazeni(klice[static_cast<size_t>(i)], db[i].Nazev.view());
  TNSloupce& s = db.Sloupce[0];
  for (const bool vzestupne : {true, false}) {
    SCOPED_TRACE(vzestupne);
    s.NastavTrideni("slNazev");
    s[s.NajdiJmeno("slNazev")].Vzestupne = vzestupne;
    prestav();
    zobraz(0);
    std::vector<int> ocekavane(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      ocekavane[static_cast<size_t>(i)] = i;
    // Descending order swaps the operands instead of reversing the result. Equal keys then still
    // compare as equal and keep their ascending indexes, while a reversed list would turn them
    // round.
    std::stable_sort(ocekavane.begin(), ocekavane.end(), [&](int a, int b) {
      const auto& x = klice[static_cast<size_t>(vzestupne ? a : b)];
      const auto& y = klice[static_cast<size_t>(vzestupne ? b : a)];
      return TNCommon::PorovnejKlice(x, y) < 0;
    });
    std::vector<int> serazene;
    for (const TNJedenFiltr& e : db.Filtry[0].Polozky)
      serazene.push_back(e.Index);
    EXPECT_EQ(serazene, ocekavane);
  }
}

TEST_F(Seznam, ASetWithoutSortColumnGetsTheTitle) {
  pridej(1, "B");
  pridej(1, "A");
  for (int i = 0; i < db.Sloupce[0].Pocet(); ++i)
    db.Sloupce[0][i].TriditPodle = false;
  EXPECT_EQ(zobraz(0), (std::vector<std::string>{"A", "B"}));
  // Building the list repairs the column set it was given: the title becomes the sort column in
  // the set itself, not just for this one sort.
  EXPECT_TRUE(db.Sloupce[0][db.Sloupce[0].NajdiJmeno("slNazev")].TriditPodle);
}

}  // namespace

#include "core/TNDatumCas.h"
#include "listview/ObsahBunky.h"

namespace {

TEST_F(Seznam, CellsShowTheirFields) {
  const int i = pridej(3, "Krakatit", 1924);
  TNMediaItem& z = db[i];
  z.PuvodniNazev = cz("Krakatit (orig.)");
  z.Kod = TNString("K7");
  // Prices are kept in hundredths: 12345 is shown as 123,45.
  z.PorizovaciCena = 12345;
  z.Original = 2;
  z.Hodnoceni = 90;
  z.Vytvoreno.Den = 3, z.Vytvoreno.Mesic = 4, z.Vytvoreno.Rok = 2026, z.Vytvoreno.Hodina = 9,
  z.Vytvoreno.Minuta = 5;
  const TNSloupce& s = db.Sloupce[0];
  // Reads the record anew at each call, so the year changed further down is seen without any
  // refresh.
  const auto obsah = [&](const char* jmeno) {
    return UrciObsahBunky(db, i, s[s.NajdiJmeno(jmeno)]);
  };
  EXPECT_EQ(obsah("slNazev").radek1, cz("Krakatit"));
  EXPECT_EQ(obsah("slNazev").radek2, cz("Krakatit (orig.)"));
  EXPECT_TRUE(obsah("slNazev").tucne);
  EXPECT_TRUE(obsah("slNazev2").radek2.empty());  // a one-line column in this mode
  EXPECT_TRUE(obsah("slKod").tucne);
  EXPECT_EQ(obsah("slRokVydani").radek1, std::string_view("1924"));
  EXPECT_EQ(obsah("slPorizovaciCena").radek1, cz("123,45 Kč"));
  EXPECT_EQ(obsah("slOriginal").radek1, cz("Kopie"));
  EXPECT_EQ(obsah("slHodnoceni").radek1, std::string_view("90 %"));
  EXPECT_EQ(obsah("slVytvoreno").radek1, std::string_view("3.4.2026 09:05"));
  EXPECT_EQ(obsah("slTyp").druh, ObsahBunky::IkonaTypu);
  EXPECT_EQ(obsah("slTyp").typ, 3);
  // Year 0 stands for no year and gives an empty cell, not "0".
  z.DatumVydani.Rok = 0;
  EXPECT_TRUE(obsah("slRokVydani").radek1.empty());
  // A screen reader hears both lines, the type's name for the icon, nothing for the cover.
  EXPECT_EQ(CtenyText(obsah("slNazev")), cz("Krakatit, Krakatit (orig.)"));
  EXPECT_EQ(CtenyText(obsah("slNazev2")), cz("Krakatit"));
  EXPECT_EQ(CtenyText(obsah("slTyp")), std::string_view("Kniha"));
  EXPECT_TRUE(CtenyText(obsah("slNahled")).empty());
}

TEST_F(Seznam, ALentFlagWithoutItsLoanIsRepairedWhenShown) {
  const int i = pridej(1, "Album");
  const int p = pujcky.Pridej();
  pujcky[p].CeleJmeno = cz("Eva Malá");
  db[i].Pujceno = true;
  // The record points to its loan by number, not by position in the loan list.
  db[i].IDPujcky = static_cast<int32_t>(pujcky[p].ID);
  const TNSloupce& s = db.Sloupce[2];
  EXPECT_EQ(UrciObsahBunky(db, i, s[s.NajdiJmeno("slPujcujici")]).radek1, cz("Eva Malá"));
  pujcky[p].PujcenoDne.NastavDatum(QDate(2026, 3, 4));
  // The system's date format differs between machines, so the text is read back with that same
  // format and compared as a date. The prefix "Od: " takes the first four bytes.
  const std::string od = UrciObsahBunky(db, i, s[s.NajdiJmeno("slPujceno")]).radek1.utf8();
  ASSERT_TRUE(od.starts_with("Od: "));
  // Written in the system's short form with the whole year, never with a month's name.
  const QString datum = QString::fromStdString(od.substr(4));
  EXPECT_EQ(QDate::fromString(datum, KratkyFormatData()), QDate(2026, 3, 4)) << od;
  EXPECT_TRUE(datum.contains(QLatin1String("2026"))) << od;

  pujcky.Vymaz();  // the loan was deleted in the overview
  // Asking for the cell's text also changes the record: its loan is not found, so the lent flag is
  // cleared and the number set to -1. The order matters, as the two checks below rely on this
  // call.
  EXPECT_EQ(UrciObsahBunky(db, i, s[s.NajdiJmeno("slPujceno")]).radek1, std::string_view("NE"));
  EXPECT_FALSE(db[i].Pujceno);
  EXPECT_EQ(db[i].IDPujcky, -1);
}

}  // namespace
