/*
 * Checks the figures behind the statistics charts on small hand-made data. The helpers of the
 * fixture append records or loans to the database and the loan list, and the tests compare the
 * label and value pairs computed from them, including their order.
 */
#include "exchange/Statistika.h"

#include <gtest/gtest.h>

#include "exchange/PoleZaznamu.h"
#include "support/DatabazeFixture.h"

namespace {

class Statistika : public DatabazeFixture {
 protected:
  int pridej(int typ, int rokVydani, int rokPorizeni, int cena,
             const std::vector<std::string>& kategorie = {}) {
    const int i = db.PridejZaznam(typ);
    db[i].DatumVydani.Rok = static_cast<uint16_t>(rokVydani);
    db[i].DatumPorizeni.Rok = static_cast<uint16_t>(rokPorizeni);
    db[i].PorizovaciCena = cena;
    vymena::PriradNazvy(db, db[i], kategorie, true);
    return i;
  }
  // Each loan is due on the 10th of its own month and `vracenoDen` is a day in that same month, so
  // 9 is in time and 11 is late.
  void pujcka(int rok, int mesic, bool vraceno, int vracenoDen) {
    const int i = pujcky.Pocet();
    ASSERT_TRUE(pujcky.ZmenPocet(i + 1));
    TNMediaPujcka& p = pujcky[i];
    p.PujcenoDne.Rok = static_cast<uint16_t>(rok);
    p.PujcenoDne.Mesic = static_cast<uint16_t>(mesic);
    p.MaVratitDne = p.PujcenoDne;
    p.MaVratitDne.Den = 10;
    p.Vraceno = vraceno;
    p.VracenoDne = p.PujcenoDne;
    p.VracenoDne.Den = static_cast<uint16_t>(vracenoDen);
  }
};

TEST_F(Statistika, RecordsByTypeDecadeCategoryAndPrice) {
  pridej(1, 1968, 2020, 10000, {"Pop", "Rock"});
  pridej(1, 1961, 2020, 2550, {"Rock"});
  pridej(2, 1999, 2021, 19900, {"Drama"});
  pridej(3, 0, 2021, 100, {"Rock"});
  db[pridej(3, 1970, 2021, 5000, {"Pop"})].Smazano = true;  // not counted
  db[pridej(2, 1970, 2021, 5000)].NaSeznamuPrani = true;    // not counted

  EXPECT_EQ(vymena::ZaznamyPodleTypu(db), (std::array<int, 3>{2, 1, 1}));
  // The record with year 0 has no decade, so only three of the four counted records appear here,
  // although it does count by type and category.
  EXPECT_EQ(vymena::ZaznamyPodleDekady(db), (vymena::Rada{{"1960–1969", 2}, {"1990–1999", 1}}));
  // Ordered by falling count; Drama and Pop tie at 1 and follow by name.
  EXPECT_EQ(vymena::ZaznamyPodleKategorie(db),
            (vymena::Rada{{"Rock", 3}, {"Drama", 1}, {"Pop", 1}}));
  EXPECT_EQ(vymena::ZaznamyPodleKategorie(db, 1), (vymena::Rada{{"Rock", 3}}));
  // Sums of the purchase prices by year of purchase: 10000 + 2550 = 12550 and 19900 + 100 = 20000.
  EXPECT_EQ(vymena::CenyPodleRoku(db), (vymena::Rada{{"2020", 12550}, {"2021", 20000}}));
}

TEST_F(Statistika, TopFifteenCategories) {
  for (int k = 0; k < 20; ++k) {
    // Category K(100 + k) gets k + 1 records, so K119 has 20. The fifteenth from the top is K105
    // with 6, and the five smaller ones are cut off.
    for (int n = 0; n <= k; ++n)
      pridej(1, 2000, 2000, 0, {"K" + std::to_string(100 + k)});
  }
  const vymena::Rada r = vymena::ZaznamyPodleKategorie(db);
  ASSERT_EQ(r.size(), 15u);
  EXPECT_EQ(r.front(), (std::pair<std::string, long long>{"K119", 20}));
  EXPECT_EQ(r.back(), (std::pair<std::string, long long>{"K105", 6}));
}

TEST_F(Statistika, LoansPerMonthAndLateReturns) {
  pujcka(2024, 3, true, 9);
  pujcka(2024, 3, true, 11);
  pujcka(2023, 12, true, 20);
  pujcka(2024, 1, false, 1);
  EXPECT_EQ(vymena::VypujckyPodleMesice(pujcky),
            (vymena::Rada{{"2023-12", 1}, {"2024-01", 1}, {"2024-03", 2}}));
  const vymena::VraceniVypujcek v = vymena::Vraceni(pujcky);
  EXPECT_EQ(v.vraceno, 3);
  // Days 11 and 20 are past the 10th. The loan of January is not returned, so it counts in neither
  // number.
  EXPECT_EQ(v.pozde, 2);
}

}  // namespace
