#include "exchange/Prepis.h"

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace {

TEST(Prepis, LatinFormsWhereThereAreAndQuestionMarksNoted) {
  const struct {
    const char* text;
    const char* prepis;
    bool ztrata;
  } pripady[] = {
      {"Příliš žluťoučký kůň", "Příliš žluťoučký kůň", false},
      {"Après vous…", "Apres vous…", false},
      {"Straße, Ærø, Œuvre, ﬁ", "Straße, AEro, OEuvre, fi", false},
      {"Dvořák ǅ ŝ ǎ", "Dvořák Dž s a", false},
      {"Москва, Чайковский, Ёлка", "Moskva, Čajkovskij, Jolka", false},
      {"Ελλάδα", "Ellada", false},
      {"ひろみ きって カタカナ", "hiromi kitte katakana", false},
      {"上原ひろみ", "??hiromi", true},
      {"a?b", "a?b", false},
  };
  for (const auto& p : pripady) {
    bool ztrata = false;
    EXPECT_EQ(cp1250::toUtf8(vymena::DoCp1250(QString::fromUtf8(p.text), ztrata)), p.prepis)
        << p.text;
    EXPECT_EQ(ztrata, p.ztrata) << p.text;
  }
}

}  // namespace
