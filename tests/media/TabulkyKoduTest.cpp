/*
 * Checks the tables that turn numeric codes into Czech texts and into the items of a selection
 * box. One test calls single name functions with chosen codes and compares the exact text. The
 * other goes through the listed tables and requires each combo item to match the name of the code
 * equal to its index, apart from two special rows, so a selected index can be used directly as the
 * code.
 */
#include "media/TabulkyKodu.h"

#include <gtest/gtest.h>

namespace {

TEST(TabulkyKodu, NamesOfCodes) {
  struct Case {
    TNString (*nazev)(int);
    int kod;
    const char* text;
  };
  // Codes outside a table, such as 0, -1 or one past the last, must give an empty text and not a
  // neighbouring name. Code 7 of NazevTypuPostavy is empty too, although 8 and 14 have names.
  const Case cases[] = {
      {NazevTypuMedia, 1, "CD"},
      {NazevTypuMedia, 9, "Paměťová karta"},
      {NazevTypuMedia, 12, "Gramofonová deska"},
      {NazevTypuMedia, 13, ""},
      {NazevTypuMedia, 0, ""},
      {NazevTypuStopy, 1, "Stopa Video CD"},
      {NazevTypuStopy, 13, "Jiný typ"},
      {NazevTypuPostavy, 5, "Kaskadér/Dublér"},
      {NazevTypuPostavy, 7, ""},
      {NazevTypuPostavy, 8, "Režie"},
      {NazevTypuPostavy, 14, "Jiný typ postavy"},
      {NazevTypuPostavy, 15, ""},
      {NazevTypuKnihy, 1, "Povídkova kniha"},
      {NazevTypuKnihy, 16, "Ostatní"},
      {NazevTypuKnihy, -1, ""},
      {NazevVazby, 3, "Brožovaná"},
      {NazevVazby, 5, "Jiná"},
      {NazevDesek, 2, "Měkké"},
      {NazevDesek, 4, ""},
      {NazevPapiru, 3, "Křídový"},
      {NazevPapiru, 6, "Jiný"},
      {NazevObrazku, 4, "Po celém obsahu, černobílé"},
      {NazevObrazku, 8, "Jinde, černobílé"},
      {NazevStavuKnihy, 7, "Salátové vydání"},
      {NazevStavuKnihy, 10, "Jiný stav"},
      {NazevNormyObrazu, 2, "SECAM"},
      {NazevFormatuObrazu, 3, "16:10"},
      {NazevKvalityObrazu, 1, "100%"},
      {NazevKvalityObrazu, 7, "40%"},
      {NazevKvalityObrazu, 10, "10%"},
      {NazevOriginalu, 1, "Originál"},
      {NazevOriginalu, 2, "Kopie"},
      {NazevOriginalu, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Several rows expect the empty text, so the trace alone can't tell them apart; the streamed
    // code helps to find the failing one.
    EXPECT_EQ(c.nazev(c.kod), cz(c.text)) << c.kod;
  }
}

TEST(TabulkyKodu, ComboItemsIndexedByCode) {
  struct Case {
    TabulkaKodu tabulka;
    int pocet;
  };
  const Case cases[] = {
      {TabulkaKodu::TypMedia, 12},    {TabulkaKodu::TypStopy, 13},
      {TabulkaKodu::TypPostavy, 14},  {TabulkaKodu::TypKnihy, 16},
      {TabulkaKodu::Vazba, 5},        {TabulkaKodu::Desky, 3},
      {TabulkaKodu::Papir, 6},        {TabulkaKodu::ObsahujeObrazky, 8},
      {TabulkaKodu::StavKnihy, 10},   {TabulkaKodu::NormaObrazu, 3},
      {TabulkaKodu::FormatObrazu, 4}, {TabulkaKodu::KvalitaObrazu, 10},
      {TabulkaKodu::Original, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tabulka));
    const std::vector<TNString> combo = PolozkyComba(c.tabulka);
    // Item 0 is the prompt, so 12 codes make 13 items. The assertion ends the test here because
    // the loop below would index past a shorter vector.
    ASSERT_EQ(static_cast<int>(combo.size()), c.pocet + 1);
    EXPECT_EQ(PocetKodu(c.tabulka), c.pocet);
    EXPECT_EQ(combo[0].utf8(), "VYBERTE");
    for (int kod = 1; kod <= c.pocet; ++kod) {
      // These two items differ from their names on purpose of the list: 7 is a separator line with
      // no name, and 14 is shorter than "Jiný typ postavy". Both are checked after the loop.
      if (c.tabulka == TabulkaKodu::TypPostavy && (kod == 7 || kod == 14)) continue;
      EXPECT_EQ(combo[kod], NazevKodu(c.tabulka, kod)) << kod;
    }
  }
  const std::vector<TNString> role = PolozkyComba(TabulkaKodu::TypPostavy);
  EXPECT_EQ(role[7].utf8(), "-----");
  EXPECT_EQ(role[14], cz("Jiný typ"));
}

}  // namespace
