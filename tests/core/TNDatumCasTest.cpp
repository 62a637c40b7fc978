#include "core/TNDatumCas.h"

#include <gtest/gtest.h>

#include "core/Binary.h"

namespace {

TNDatumCas dc(int d, int m, int r, int h = 12, int mi = 0, int s = 0) {
  TNDatumCas x;
  x.Den = d, x.Mesic = m, x.Rok = r, x.Hodina = h, x.Minuta = mi, x.Sekunda = s;
  return x;
}

TEST(TNDatumCas, DefaultIs1980Noon) {
  TNDatumCas x = dc(5, 5, 5);
  x.NastavVychozi();
  EXPECT_EQ(x, dc(1, 1, 1980, 12, 0, 0));
}

TEST(TNDatumCas, PorovnejNamesTheFirstDifferingField) {
  EXPECT_EQ(TNDatumCas::Porovnej(dc(1, 2, 2000, 12), dc(1, 1, 2000, 23, 59, 59)), 2);
  EXPECT_EQ(TNDatumCas::Porovnej(dc(1, 1, 1999), dc(1, 1, 2000)), -1);
  EXPECT_EQ(TNDatumCas::Porovnej(dc(1, 1, 2000, 1, 1, 2), dc(1, 1, 2000, 1, 1, 1)), 6);
  TNDatumCas a = dc(1, 1, 2000);
  TNDatumCas b = a;
  b.Milisekunda = 500;
  EXPECT_EQ(TNDatumCas::Porovnej(a, b), 0);
}

TEST(TNDatumCas, OpravDatumTable) {
  struct Case {
    TNDatumCas in, out;
  };
  const Case cases[] = {
      {dc(31, 2, 2001), dc(1, 2, 2001)},    {dc(29, 2, 2000), dc(29, 2, 2000)},
      {dc(29, 2, 1900), dc(1, 2, 1900)},    {dc(0, 0, 0), dc(1, 1, 1980)},
      {dc(31, 13, 10000), dc(31, 1, 1980)}, {dc(31, 4, 2020), dc(1, 4, 2020)},
  };
  for (const auto& c : cases) {
    TNDatumCas x = c.in;
    x.OpravDatum();
    EXPECT_EQ(x, c.out) << c.in.Den << "." << c.in.Mesic << "." << c.in.Rok;
  }
}

TEST(TNDatumCas, OpravCasResetsOutOfRangeFields) {
  TNDatumCas x = dc(1, 1, 2000, 24, 60, 61);
  x.Milisekunda = 5000;
  x.OpravCas();
  EXPECT_EQ(x.Hodina, 12);
  EXPECT_EQ(x.Minuta, 0);
  EXPECT_EQ(x.Sekunda, 0);
  EXPECT_EQ(x.Milisekunda, 5000);
}

TEST(TNDatumCas, DatumCas7HasSevenBytesAndNoMilliseconds) {
  TNDatumCas x = dc(24, 12, 2026, 18, 30, 15);
  x.Milisekunda = 999;
  ByteWriter w;
  x.Uloz(w);
  EXPECT_EQ(w.data(), std::string("\x18\x0C\xEA\x07\x12\x1E\x0F", 7));
  ByteReader r(w.data());
  TNDatumCas back;
  ASSERT_TRUE(back.Nacti(r));
  EXPECT_EQ(back, dc(24, 12, 2026, 18, 30, 15));
}

TEST(TNDatumCas, CutShortDateLeavesTheValue) {
  const std::string bytes("\x18\x0C\xEA", 3);
  ByteReader r(bytes);
  TNDatumCas x = dc(2, 3, 2004);
  EXPECT_FALSE(x.Nacti(r));
  EXPECT_EQ(x, dc(2, 3, 2004));
}

TEST(TNDatumCas, DatumJakoHodnotaRepairsFirst) {
  TNDatumCas x = dc(30, 2, 2024);
  EXPECT_EQ(x.DatumJakoHodnota(), QDate(2024, 2, 1));
  EXPECT_EQ(x.Den, 1);
}

}  // namespace
