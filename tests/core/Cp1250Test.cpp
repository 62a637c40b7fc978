/*
 * Checks conversion between Windows-1250 bytes, Unicode and UTF-8, first over all 256 byte values,
 * then with single characters.
 */
#include "core/Cp1250.h"

#include <gtest/gtest.h>

#include "core/TNString.h"

TEST(Cp1250, EveryByteSurvivesUnicodeAndUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  EXPECT_EQ(cp1250::fromQString(cp1250::toQString(all)), all);
  EXPECT_EQ(cp1250::fromUtf8(cp1250::toUtf8(all)), all);
}

TEST(Cp1250, CzechLettersMapToTheirCodePoints) {
  EXPECT_EQ(cp1250::toUnicode(0x8A), U'Š');
  EXPECT_EQ(cp1250::toUnicode(0xF8), U'ř');
  EXPECT_EQ(cp1250::toUnicode(0x80), U'€');
  EXPECT_EQ(qs(cz("Žluťoučký")), QStringLiteral("Žluťoučký"));
  EXPECT_EQ(tn(QStringLiteral("Kč")), TNString(std::string_view("K\xE8", 2)));
  std::string out = "1\t";
  cp1250::appendUtf8(out, cz("Píseň €").view());
  EXPECT_EQ(out, "1\tPíseň €");
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // The euro sign has a place in the code page, 0x80; the other two have none and each becomes one
  // question mark.
  EXPECT_EQ(cp1250::fromQString(QStringLiteral("a€✓ж")), std::string("a\x80??"));
}
