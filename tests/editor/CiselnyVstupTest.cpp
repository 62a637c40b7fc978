/*
 * Tests the checking of numeric input and of the limits that the database file's widths set. The
 * field tests hand texts to CiselnyVstup and compare its result, the ok flag,
 * PosledniPlatnaHodnota and the messages FakeDialogy has recorded. The limit test asks
 * limity::MezPole whether numbers fit and compares its hint and message texts. Each test builds
 * its own objects, so the tests can run in any order.
 */
#include "editor/CiselnyVstup.h"

#include <gtest/gtest.h>

#include "editor/LimityZaznamu.h"
#include "support/FakeDialogy.h"

namespace {

// The maximum is inclusive. The message repeats both the name and the maximum as literal text, so
// a change to either needs the same change in zprava.
struct Pole {
  int32_t maximum;
  const char* nazev;
  FormatCisla format;
  const char* zprava;
};

// The six digit fields of the record dialog with their exact messages.
const Pole kPole[] = {
    {99999, "Pořizovací cena", FormatCisla::Desitkove,
     "Hodnota položky Pořizovací cena musí být mezi 0 a 99999!\nHodnota bude automaticky "
     "nastavena na 0."},
    {99, "Pořizovací cena - haléře", FormatCisla::DveCislice,
     "Hodnota položky Pořizovací cena - haléře musí být mezi 0 a 99!\nHodnota bude automaticky "
     "nastavena na 0."},
    {99999, "Půjčovné", FormatCisla::Desitkove,
     "Hodnota položky Půjčovné musí být mezi 0 a 99999!\nHodnota bude automaticky nastavena na "
     "0."},
    {99, "Půjčovné - haléře", FormatCisla::DveCislice,
     "Hodnota položky Půjčovné - haléře musí být mezi 0 a 99!\nHodnota bude automaticky nastavena "
     "na 0."},
    {100, "Hodnocení", FormatCisla::Desitkove,
     "Hodnota položky Hodnocení musí být mezi 0 a 100!\nHodnota bude automaticky nastavena na 0."},
    {9999, "Rok vydání", FormatCisla::PrazdnaNula,
     "Hodnota položky Rok vydání musí být mezi 0 a 9999!\nHodnota bude automaticky nastavena na "
     "0."},
};

TEST(CiselnyVstup, EachFieldReportsItsRangeWithItsOwnMessageAndBecomesZero) {
  for (const Pole& p : kPole) {
    SCOPED_TRACE(p.nazev);
    // A new recorder and field for every row keep the count of one message below independent of
    // earlier rows.
    FakeDialogy d;
    CiselnyVstup v(p.maximum, p.nazev, p.format);
    bool ok = false;
    EXPECT_EQ(v.Opusteni(std::to_string(p.maximum), d, &ok), p.maximum);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(d.zpravy.empty());
    // One above the maximum is refused: for 99 the text "100" gives 0 and one error.
    EXPECT_EQ(v.Opusteni(std::to_string(p.maximum + 1), d, &ok), 0);
    EXPECT_FALSE(ok);
    // Stops the test here on a wrong count, because zpravy[0] is read below.
    ASSERT_EQ(d.zpravy.size(), 1u);
    EXPECT_EQ(d.posledni(), p.zprava);
    EXPECT_EQ(d.zpravy[0].titulek, cz("Chyba"));
    EXPECT_EQ(d.zpravy[0].ikona, Ikona::Chyba);
    EXPECT_EQ(v.PosledniPlatnaHodnota, 0);
  }
}

TEST(CiselnyVstup, OnlyDigitsChangeTheLastValidValue) {
  CiselnyVstup v(100, "Hodnocení", FormatCisla::Desitkove);
  EXPECT_TRUE(v.Zmena("85"));
  EXPECT_EQ(v.PosledniPlatnaHodnota, 85);
  // A text with a foreign character is refused whole, so 85 stays; Hodnota instead skips such
  // characters.
  EXPECT_FALSE(v.Zmena("8a5"));
  EXPECT_FALSE(v.Zmena("-5"));
  EXPECT_FALSE(v.Zmena(" 5"));
  EXPECT_EQ(v.PosledniPlatnaHodnota, 85);
  EXPECT_TRUE(v.Zmena(""));  // an emptied field is 0
  EXPECT_EQ(v.PosledniPlatnaHodnota, 0);
}

TEST(CiselnyVstup, TextsOfTheThreeFormats) {
  const CiselnyVstup halere(99, "x", FormatCisla::DveCislice);
  EXPECT_EQ(halere.Text(5), TNString("05"));
  EXPECT_EQ(halere.Text(0), TNString("00"));
  EXPECT_EQ(halere.Text(50), TNString("50"));
  const CiselnyVstup rok(9999, "x", FormatCisla::PrazdnaNula);
  // Zero is shown as an empty text, which Zmena reads back as 0.
  EXPECT_EQ(rok.Text(0), TNString());
  EXPECT_EQ(rok.Text(1999), TNString("1999"));
  const CiselnyVstup koruny(99999, "x", FormatCisla::Desitkove);
  EXPECT_EQ(koruny.Text(0), TNString("0"));
  EXPECT_EQ(koruny.Text(12), TNString("12"));
}

TEST(CiselnyVstup, AValueIsTheNumberOfItsDigits) {
  EXPECT_EQ(CiselnyVstup::Hodnota("12 a"), 12);
  // Reading goes on past the letter, so the result is 12 and not 1.
  EXPECT_EQ(CiselnyVstup::Hodnota("1a2"), 12);
  EXPECT_EQ(CiselnyVstup::Hodnota("abc"), 0);
  EXPECT_EQ(CiselnyVstup::Hodnota(""), 0);
  EXPECT_EQ(CiselnyVstup::Hodnota("007"), 7);
  EXPECT_EQ(CiselnyVstup::Hodnota("99999999999999"), INT32_MAX);  // no overflow
}

// The limits the database file's widths set, with the texts that name them.
TEST(MezPole, TheFilesWidthLimitsAFieldAndTheTextsNameIt) {
  // The lambda holds this by reference, so a later change alters the answers of the same koruny
  // object.
  int32_t halere = 35;  // the other box of the amount
  const limity::MezPole koruny("Pořizovací cena", limity::kNejvyssiCastka, true,
                               [&halere](int32_t k) { return int64_t{k} * 100 + halere; });
  // 655 * 100 + 35 = 65535 still fits, while 656 gives 65635.
  EXPECT_TRUE(koruny.Povoleno(655));
  EXPECT_FALSE(koruny.Povoleno(656));
  EXPECT_FALSE(koruny.Povoleno(INT32_MAX));  // no overflow on the way to hellers
  // One heller more makes 655 come to 65536, just over the limit; 654 gives 65436.
  halere = 36;
  EXPECT_FALSE(koruny.Povoleno(655));
  EXPECT_TRUE(koruny.Povoleno(654));
  // The hint names the limit of the whole amount, whatever halere holds now.
  EXPECT_EQ(koruny.Napoveda().utf8(), "Nejvýše 655,35 Kč");
  EXPECT_EQ(koruny.Zprava().utf8(),
            "Hodnota položky Pořizovací cena může být nejvýše 655,35 Kč.\nVětší hodnotu soubor "
            "databáze neumí uložit.");

  const struct {
    const char* nazev;
    int32_t nejvic;
    // Written as a plain number, so the test also checks the constant in nejvic.
    int32_t nejvetsi;  // the largest allowed value
    const char* napoveda;
  } pocty[] = {{"Počet stran", limity::kNejvic16, 65535, "Nejvýše 65535"},
               {"Délka stopy - minuty", limity::kNejvic8, 255, "Nejvýše 255"}};
  for (const auto& p : pocty) {
    // Without a conversion function the value itself is compared, and the texts carry no currency.
    const limity::MezPole m(p.nazev, p.nejvic);
    EXPECT_TRUE(m.Povoleno(p.nejvetsi)) << p.nazev;
    EXPECT_FALSE(m.Povoleno(p.nejvetsi + 1)) << p.nazev;
    EXPECT_EQ(m.Napoveda().utf8(), p.napoveda);
    EXPECT_EQ(m.Zprava().utf8(), std::string("Hodnota položky ") + p.nazev + " může být nejvýše " +
                                     std::to_string(p.nejvetsi) +
                                     ".\nVětší hodnotu soubor databáze neumí uložit.");
  }
}

}  // namespace
