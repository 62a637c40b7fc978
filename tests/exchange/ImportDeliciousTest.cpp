/*
 * Exercises PripravDelicious, which turns a Delicious Library XML file into prepared records, and
 * TextZRtf, which reduces RTF to plain text. One test reads a fixture file; the others build small
 * libraries in place so that a single rule can be seen, such as rating limits, track lists or
 * shelves. Nothing here is added to the database: the checks stop at the prepared import and its
 * messages.
 */
#include "exchange/ImportDelicious.h"

#include <gtest/gtest.h>

#include "core/FileIO.h"
#include "support/DatabazeFixture.h"

namespace {

std::string fixtura(const char* nazev) {
  std::string data;
  EXPECT_TRUE(fileio::readWholeFile(QStringLiteral(VTLN_EXCHANGE_DATA "/") + nazev, data));
  return data;
}

class Delicious : public DatabazeFixture {};

TEST_F(Delicious, BookTakenAndOtherKindsCounted) {
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(vymena::PripravDelicious(fixtura("delicious.xml"), imp, chyba)) << chyba;
  ASSERT_EQ(imp.Pocet(), 1u);
  const TNMediaItem k = imp.Zaznam(0).zaznam;
  EXPECT_EQ(k.Nazev.utf8(), "Ostře sledované vlaky");
  EXPECT_EQ(k.Interpret.utf8(), "Bohumil Hrabal; Jiří Menzel");
  EXPECT_EQ(k.DatumVydani.Rok, 1965);
  EXPECT_EQ(k.PorizovaciCena, 8900);
  EXPECT_EQ(k.DatumPorizeni.Den, 24);
  EXPECT_EQ(k.Hodnoceni, 90);
  EXPECT_EQ(k.EAN.utf8(), "9788000000000");
  EXPECT_EQ(k.KnihaInfo->Desky, 2);
  EXPECT_EQ(k.Popis.utf8(), "Milošovo dospívání.\r\nDruhý řádek}");
  // An item of a kind without a place in the records does not fail the import. Such items are
  // counted by kind and reported in one warning.
  EXPECT_EQ(imp.upozorneni, std::vector<std::string>{"1 položka druhu „game“: Vitrolan má "
                                                     "záznamy jen pro hudbu, filmy a knihy."});
}

// A rating of any size the file writes is a share of the maximum, never an overflow
// (the fuzzer found 400000000 half stars).
TEST_F(Delicious, RatingsOfAnySizeStayInRange) {
  // The rating is out of five, so 4.5 gives 90. Larger values are capped at 100, and a negative or
  // unreadable one gives 0. The value 2147483647 is the largest 32-bit signed integer, which
  // doubling into half stars would overflow.
  const std::pair<const char*, int> pripady[] = {
      {"4.5", 90}, {"400000000", 100}, {"2147483647", 100}, {"-3", 0}, {"x", 0}};
  for (const auto& [hodnoceni, ocekavane] : pripady) {
    // Adds the rating to failure messages, which would otherwise not tell which pair was being
    // tried.
    SCOPED_TRACE(hodnoceni);
    const std::string xml = std::string(
                                "<library uuid=\"2\" version=\"1\"><items>"
                                "<book title=\"A\" uuid=\"2\" netrating=\"") +
                            hodnoceni + "\"/></items></library>";
    vymena::PripravenyImport imp;
    std::string chyba;
    ASSERT_TRUE(vymena::PripravDelicious(xml, imp, chyba)) << chyba;
    ASSERT_EQ(imp.Pocet(), 1u);
    EXPECT_EQ(imp.Zaznam(0).zaznam.Hodnoceni, ocekavane);
  }
}

// An album's track list: one title a line.
TEST_F(Delicious, AlbumTracksFromTheTrackList) {
  // The line breaks are written as character references because an XML parser turns a plain line
  // break in an attribute into a space. The one at the end must not produce a third, empty track.
  const std::string xml =
      "<library uuid=\"1\" version=\"1\"><items>"
      "<music title=\"Bílé Vánoce\" artist=\"Waldemar Matuška\" uuid=\"3\" "
      "tracklisting=\"Sněhulák&#10;Rolničky&#10;\"/></items></library>";
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(vymena::PripravDelicious(xml, imp, chyba)) << chyba;
  ASSERT_EQ(imp.Pocet(), 1u);
  const TNMediaItem a = imp.Zaznam(0).zaznam;
  ASSERT_EQ(a.AudioInfo->Media.Pocet(), 1);
  ASSERT_EQ(a.AudioInfo->Media[0].Stopy.Pocet(), 2);
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[1].Nazev.utf8(), "Rolničky");
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[1].Cislo, 2);
  EXPECT_TRUE(imp.vynechanaPole.empty());
}

// The shelves after the items: each item takes the names of the shelves it is on.
TEST_F(Delicious, ShelvesBecomeKeywords) {
  // Shelves point back to items by uuid, so the names have to be matched to records already read.
  // B2 is linked from two shelves and gets both names in shelf order; the empty shelf adds
  // nothing.
  const std::string xml =
      "<library uuid=\"1\" version=\"1\"><items>"
      "<book title=\"Babička\" uuid=\"A1\"/><book title=\"Krakatit\" uuid=\"B2\"/>"
      "</items><shelves>"
      "<shelf name=\"Klasika\" uuid=\"S1\"><linkto uuid=\"A1\"/><linkto uuid=\"B2\"/></shelf>"
      "<shelf name=\"Půjčit &amp; vrátit\" uuid=\"S2\"><linkto uuid=\"B2\"/></shelf>"
      "<shelf name=\"Prázdná\" uuid=\"S3\"/>"
      "</shelves></library>";
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(vymena::PripravDelicious(xml, imp, chyba)) << chyba;
  ASSERT_EQ(imp.Pocet(), 2u);
  EXPECT_EQ(imp.Zaznam(0).klicovaSlova, std::vector<std::string>{"Klasika"});
  EXPECT_EQ(imp.Zaznam(1).klicovaSlova, (std::vector<std::string>{"Klasika", "Půjčit & vrátit"}));
}

TEST_F(Delicious, RtfBecomesText) {
  // The colour table and the group marked with \* give no text, \par and a backslash before a line
  // break both become a line break, and escaped braces stay as characters.
  EXPECT_EQ(vymena::TextZRtf(QStringLiteral("{\\rtf1{\\colortbl;\\red0;}{\\*\\x skryto}A\\par "
                                            "B\\\nC \\{D\\}}"))
                .toStdString(),
            "A\r\nB\r\nC {D}");
}

TEST_F(Delicious, DamagedLibrarySaysWhere) {
  vymena::PripravenyImport imp;
  std::string chyba;
  EXPECT_FALSE(vymena::PripravDelicious("<plist>\n<array><dict><key>title", imp, chyba));
  EXPECT_EQ(chyba, "Soubor je neúplný: končí na řádku 2 uprostřed knihovny Delicious Library.");
}

}  // namespace
