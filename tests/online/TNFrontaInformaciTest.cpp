/*
 * Checks a notice queue: a repeated kNovaVerze gets the existing index back, kNarozeniny entries
 * each take a new one, and the newest is looked up by time, with -1 for an empty queue.
 */
#include "online/TNFrontaInformaci.h"

#include <gtest/gtest.h>

TEST(TNFrontaInformaci, UniqueKindsOnceAndNewestFirstWithTiesToTheEarlier) {
  TNFrontaInformaci f;
  EXPECT_EQ(f.Nejnovejsi(), -1);
  EXPECT_EQ(f.Pridej(TNString("verze"), {}, true, 0, TNFrontaInformaci::kNovaVerze, 100), 0);
  // The existing entry keeps time 100; had it taken 200, Nejnovejsi below would give 0.
  EXPECT_EQ(f.Pridej(TNString("verze 2"), {}, true, 0, TNFrontaInformaci::kNovaVerze, 200), 0);
  EXPECT_EQ(
      f.Pridej(TNString("Eva"), TNString("tip"), false, 3, TNFrontaInformaci::kNarozeniny, 150), 1);
  EXPECT_EQ(f.Pridej(TNString("Jan"), {}, false, 5, TNFrontaInformaci::kNarozeniny, 150), 2);
  EXPECT_EQ(f.Pocet(), 3);
  // Two birthdays of one scan: the first of equal times is the newest.
  EXPECT_EQ(f.Nejnovejsi(), 1);
  const auto i = f.Polozka(2);
  ASSERT_TRUE(i.has_value());
  EXPECT_EQ(i->Parametr, 5);
  EXPECT_EQ(i->Nadpis, TNString("Jan"));
  EXPECT_TRUE(f.Odeber(1));
  EXPECT_FALSE(f.Odeber(5));
  EXPECT_EQ(f.Nejnovejsi(), 1);
  EXPECT_EQ(f.Polozka(1)->Nadpis, TNString("Jan"));
  EXPECT_FALSE(f.Polozka(-1).has_value());
  f.Vymaz();
  EXPECT_EQ(f.Pocet(), 0);
}
