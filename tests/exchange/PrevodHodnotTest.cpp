/*
 * Checks the converters that turn foreign text into record values: HTML into plain text, and
 * prices, dates, track lengths and media names into numbers. Prices, dates and lengths return
 * whether the text was understood and hand the value over through reference arguments. The first
 * three tests walk a table of cases and print the input of the case that fails.
 */
#include "exchange/PrevodHodnot.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(PrevodHodnot, HtmlBecomesPlainTextWithRecordLineBreaks) {
  const struct {
    const char* html;
    const char* text;
  } pripady[] = {
      {"Bez značek\na řádek", "Bez značek\r\na řádek"},
      {"<p>První</p><p>Druhý &amp; <b>tučný</b></p>", "První\r\n\r\nDruhý & tučný"},
      {"A<br/>B<br>C&nbsp;D &#233; &#x159;", "A\r\nB\r\nC D é ř"},
      {"1 < 2 a 3 > 2", "1  2"},  // a text that looks like a tag is taken as one
      {"x &neznama; y", "x &neznama; y"},
  };
  for (const auto& p : pripady)
    EXPECT_EQ(vymena::TextZHtml(QString::fromUtf8(p.html)).toStdString(), p.text) << p.html;
}

// A price needs Kč or CZK beside its number, so "250" alone is refused. "1 250,- Kč" gives 125000
// hellers; 99999999999 Kč would not fit into 32 bits.
TEST(PrevodHodnot, PricesInCrownsOnly) {
  const struct {
    const char* text;
    bool koruny;
    int32_t halere;
  } pripady[] = {
      {"120 Kč", true, 12000},   {"CZK 99,50", true, 9950}, {"1 250,- Kč", true, 125000},
      {"99.50 CZK", true, 9950}, {"$12.99", false, 0},      {"12,50 €", false, 0},
      {"250", false, 0},         {"Kč", false, 0},          {"99999999999 Kč", false, 0},
  };
  for (const auto& p : pripady) {
    int32_t h = 0;
    EXPECT_EQ(vymena::CenaVKorunach(QString::fromUtf8(p.text), h), p.koruny) << p.text;
    if (p.koruny) {
      EXPECT_EQ(h, p.halere) << p.text;
    }
  }
}

// A year alone becomes its first of January, the time after a date is ignored, and a day that does
// not exist, such as 30 February, is refused.
TEST(PrevodHodnot, DatesAsPeopleTypeThem) {
  const struct {
    const char* text;
    int rok, mesic, den;  // rok 0: refused
  } pripady[] = {
      {"2025-12-25", 2025, 12, 25},
      {"2025/12/25", 2025, 12, 25},
      {"25.12.2025", 2025, 12, 25},
      {"5. 1. 2024", 2024, 1, 5},
      {"1999", 1999, 1, 1},
      {"2025-02-30", 0, 0, 0},
      {"Dec 2001", 0, 0, 0},
      {"", 0, 0, 0},
      {"2007-12-19T08:00:00Z", 2007, 12, 19},
      {"2001-01-01 +1:00:00", 0, 0, 0},
  };
  for (const auto& p : pripady) {
    TNDatumCas d;
    const bool ok = vymena::CtiDatum(QString::fromUtf8(p.text), d);
    EXPECT_EQ(ok, p.rok != 0) << p.text;
    if (ok) {
      EXPECT_EQ((std::array<int, 3>{d.Rok, d.Mesic, d.Den}),
                (std::array<int, 3>{p.rok, p.mesic, p.den}))
          << p.text;
    }
  }
}

TEST(PrevodHodnot, TrackLengthsAndMedia) {
  int32_t m = 0, s = 0;
  EXPECT_TRUE(vymena::CtiDelku(u"9:58", m, s));
  // Both numbers are packed into one for the comparison: 9:58 gives 958. Hours turn into minutes
  // (1:02:03 is 6203) and a bare number is seconds (245 is 4:05).
  EXPECT_EQ(m * 100 + s, 958);
  EXPECT_TRUE(vymena::CtiDelku(u"4:60", m, s));
  EXPECT_EQ(m * 100 + s, 500);
  EXPECT_TRUE(vymena::CtiDelku(u"1:02:03", m, s));
  EXPECT_EQ(m * 100 + s, 6203);
  EXPECT_TRUE(vymena::CtiDelku(u"245", m, s));
  EXPECT_EQ(m * 100 + s, 405);
  EXPECT_FALSE(vymena::CtiDelku(u"dlouhá", m, s));
  EXPECT_EQ(vymena::KodMedia(u"Compact Disc"), 1);
  EXPECT_EQ(vymena::KodMedia(u"Blu-ray"), 6);
  EXPECT_EQ(vymena::KodMedia(u"VHS"), 10);
  EXPECT_EQ(vymena::KodMedia(u"Vinyl"), 12);
  // 0 means a medium that is not known.
  EXPECT_EQ(vymena::KodMedia(u"DivX"), 0);
}

}  // namespace
