/*
 * Checks when a loan counts as overdue, how the count is worded, how the loan list is narrowed to
 * overdue loans, and how new loans get their numbers. Today's date is handed to the functions as a
 * parameter, so the results do not depend on the clock. The list test also sets up the shared
 * TNCommon object, because titles are compared through its sort table.
 */
#include "loans/PoTerminu.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/TNCommon.h"
#include "loans/TNMediaPujcky.h"
#include "support/TestFiles.h"

namespace {

TNDatumCas den(const QDate& d) {
  TNDatumCas x;
  x.NastavDatum(d);
  return x;
}

const QDate kDnes(2026, 3, 10);

}  // namespace

// A loan is overdue when its due date lies strictly before today and its returned flag is clear.
// Two of the five cases qualify, so the count over the whole list must be 2.
TEST(PoTerminu, OnlyLoansNotReturnedAndDueBeforeTodayAreOverdue) {
  struct Pripad {
    const char* nazev;
    QDate termin;
    bool vraceno;
    bool poTerminu;
  };
  const Pripad pripady[] = {
      {"due today", kDnes, false, false},
      {"due yesterday", kDnes.addDays(-1), false, true},
      {"due tomorrow", kDnes.addDays(1), false, false},
      {"due a year ago", kDnes.addYears(-1), false, true},
      {"returned late", kDnes.addDays(-5), true, false},
  };
  TNMediaPujcky pujcky;
  int ocekavano = 0;
  for (const Pripad& c : pripady) {
    TNMediaPujcka& p = pujcky[pujcky.Pridej()];
    p.MaVratitDne = den(c.termin);
    p.MaVratitDne.Hodina = 23;  // the time of day does not count
    p.Vraceno = c.vraceno;
    // The return date is filled in for loans still out as well, so the flag alone must decide
    // whether a loan is back.
    p.VracenoDne = den(kDnes);
    EXPECT_EQ(JePoTerminu(p, kDnes), c.poTerminu) << c.nazev;
    ocekavano += c.poTerminu ? 1 : 0;
  }
  EXPECT_EQ(PocetPoTerminu(pujcky, kDnes), ocekavano);
  // A damaged date is never overdue.
  TNMediaPujcka vadna;
  vadna.MaVratitDne.Mesic = 14;
  EXPECT_FALSE(JePoTerminu(vadna, kDnes));
}

// 1 takes "výpůjčka", 2 to 4 take "výpůjčky", and the other numbers here take "výpůjček". The last
// digit does not decide: 21 and 22 are worded like 5.
TEST(PoTerminu, CountIsWordedWithTheCzechPlural) {
  const std::pair<int, const char*> pripady[] = {
      {0, "0 výpůjček"},   {1, "1 výpůjčka"},    {2, "2 výpůjčky"},   {3, "3 výpůjčky"},
      {4, "4 výpůjčky"},   {5, "5 výpůjček"},    {11, "11 výpůjček"}, {21, "21 výpůjček"},
      {22, "22 výpůjček"}, {100, "100 výpůjček"}};
  for (const auto& [n, text] : pripady)
    EXPECT_EQ(PocetVypujcek(n).toStdString(), text) << n;
  EXPECT_EQ(TextPoTerminu(3).toStdString(), "Po termínu: 3 výpůjčky");
  EXPECT_EQ(TextPoTerminu(1).toStdString(), "Po termínu: 1 výpůjčka");
}

TEST(PoTerminu, OverviewFilterKeepsOnlyOverdueLoansInSortOrder) {
  TestProstredi env;  // titles sort in the collation of znaky.dat
  TNCommon::instance().NastavSlozkuProgramu(env.program);
  TNCommon::instance().NactiZnaky();
  TNMediaPujcky pujcky;
  const std::pair<const char*, int> pujcene[] = {
      {"Cesta", -3}, {"Babička", 0}, {"Audit", -1}, {"Zahrada", 4}};
  for (const auto& [nazev, dny] : pujcene) {
    TNMediaPujcka& p = pujcky[pujcky.Pridej()];
    p.Nazev = cz(nazev);
    p.MaVratitDne = den(kDnes.addDays(dny));
  }
  pujcky.JenPoTerminu = true;
  pujcky.SestavSeznam(kDnes);
  ASSERT_EQ(pujcky.Filtr.Pocet(), 2);
  // Filter entries hold indexes into the loan list, not loans. Here they are 2 and then 0, since
  // "Audit" sorts before "Cesta".
  EXPECT_EQ(pujcky[pujcky.Filtr.Polozky[0].Index].Nazev, cz("Audit"));
  EXPECT_EQ(pujcky[pujcky.Filtr.Polozky[1].Index].Nazev, cz("Cesta"));
  pujcky.JenPoTerminu = false;
  // The loans are marked as changed before the list is built again with the new setting.
  pujcky.OznacZmenu(true);
  pujcky.SestavSeznam(kDnes);
  EXPECT_EQ(pujcky.Filtr.Pocet(), 4);
  TNCommon::instance().NastavSlozkuProgramu({});
}

// A new number is the larger of DalsiID and the highest number in use plus one. With 7 in use and
// a counter of 2 the loan gets 8 and the counter moves to 9; a counter of -40 then gives 9.
TEST(TNMediaPujcky, NewLoanNumbersNeverRepeatANumberInUse) {
  // A section whose next number lies below numbers in use (damaged or foreign).
  TNMediaPujcky pujcky;
  pujcky[pujcky.Pridej()].ID = 7;
  pujcky[pujcky.Pridej()].ID = 3;
  pujcky.DalsiID = 2;
  const int i = pujcky.Pridej();
  EXPECT_EQ(pujcky[i].ID, 8u);
  EXPECT_EQ(pujcky.DalsiID, 9);
  pujcky.DalsiID = -40;
  EXPECT_EQ(pujcky[pujcky.Pridej()].ID, 9u);

  // The last number records can hold is given once; after it no loan can be added.
  pujcky.DalsiID = INT32_MAX;
  EXPECT_EQ(pujcky[pujcky.Pridej()].ID, static_cast<uint32_t>(INT32_MAX));
  EXPECT_EQ(pujcky.Pridej(), -1);
  EXPECT_EQ(pujcky.Pocet(), 5);
}
