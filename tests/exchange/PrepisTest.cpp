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
      // A Japanese text (one with kana) gives its kanji no Chinese reading: they are lost.
      {"上原ひろみ", "?? hiromi", true},
      {"上原 ひろみ", "?? hiromi", true},
      {"Hiromi 上原ひろみ trio", "Hiromi ?? hiromi trio", true},
      {"東京タワー", "?? tawa-", true},
      {"ひろみ🎹上原", "hiromi???", true},
      {"a?b", "a?b", false},
      // What our own tables do not know goes through ICU: Chinese without kana as pinyin,
      // Korean, Arabic, Hebrew; Czech letters stay.
      {"周杰伦", "zhou jie lun", false},
      {"Koncert v 北京", "Koncert v bei jing", false},
      {"黒澤明の映画", "??? no ??", true},
      {"北京 上海", "bei jing shang hai", false},
      {"방탄소년단", "bangtansonyeondan", false},
      {"Čaj 김정은", "Čaj gimjeong-eun", false},
      {"أم كلثوم", "am klthwm", false},
      {"שלום עליכם", "slwm 'lykm", false},
      {"Žluťoučký Ελλάδα 서울", "Žluťoučký Ellada seoul", false},
      {"Smích 😀", "Smích ?", true},
  };
  for (const auto& p : pripady) {
    bool ztrata = false;
    EXPECT_EQ(cp1250::toUtf8(vymena::DoCp1250(QString::fromUtf8(p.text), ztrata)), p.prepis)
        << p.text;
    EXPECT_EQ(ztrata, p.ztrata) << p.text;
  }
}

}  // namespace
