/*
 * Runs PripravCollectorz on Collectorz XML and checks the records it prepares, without adding them
 * to a database. Two tests load a fixture file and compare one album's fields, discs and tracks,
 * while the last passes damaged or foreign XML as text and compares the whole Czech message. In
 * the tests that succeed, the return value and Pocet() are asserted before Zaznam(0) is read,
 * because the later checks rest on that record being there.
 */
#include "exchange/ImportCollectorz.h"

#include <gtest/gtest.h>

#include "core/FileIO.h"
#include "support/DatabazeFixture.h"

namespace {

// A failed read is recorded with EXPECT_TRUE, since the ASSERT macros return without a value and
// so cannot be used in a function that returns a string.
std::string fixtura(const char* nazev) {
  std::string data;
  EXPECT_TRUE(fileio::readWholeFile(QStringLiteral(VTLN_EXCHANGE_DATA "/") + nazev, data));
  return data;
}

class Collectorz : public DatabazeFixture {};

TEST_F(Collectorz, AlbumWithTheTracksOfEveryDisc) {
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(vymena::PripravCollectorz(fixtura("collectorz.xml"), imp, chyba, {})) << chyba;
  ASSERT_EQ(imp.Pocet(), 1u);
  const TNMediaItem a = imp.Zaznam(0).zaznam;
  EXPECT_EQ(a.Typ, 1);
  EXPECT_EQ(a.Nazev.utf8(), "Písně");
  EXPECT_EQ(a.Interpret.utf8(), "Marta Kubišová");
  EXPECT_EQ(a.DatumVydani.Rok, 1969);
  EXPECT_EQ(a.AudioInfo->Vydavatel.utf8(), "Supraphon");
  EXPECT_EQ(a.DatumPorizeni.Mesic, 12);  // m/d/yyyy
  EXPECT_EQ(a.DatumPorizeni.Den, 24);
  EXPECT_EQ(a.Hodnoceni, 80);
  ASSERT_EQ(a.AudioInfo->Media.Pocet(), 2);
  EXPECT_EQ(a.AudioInfo->Media[0].Typ, 1);
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy.Pocet(), 1);
  ASSERT_EQ(a.AudioInfo->Media[1].Stopy.Pocet(), 2);
  EXPECT_EQ(a.AudioInfo->Media[1].Stopy[1].Nazev.utf8(), "Tak dej se k nám");
  EXPECT_EQ(a.AudioInfo->Media[1].Stopy[1].DelkaSekundy, 5);
  // An element with no counterpart in the record is reported by name here, and the import still
  // succeeds.
  EXPECT_EQ(imp.vynechanaPole, std::vector<std::string>{"mood"});
}

// The newer export's discs and tracks as details, put in the order of their index.
TEST_F(Collectorz, AlbumWithTracksAsDetails) {
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(vymena::PripravCollectorz(fixtura("collectorz-details.xml"), imp, chyba, {}))
      << chyba;
  ASSERT_EQ(imp.Pocet(), 1u);
  const TNMediaItem a = imp.Zaznam(0).zaznam;
  EXPECT_EQ(a.Interpret.utf8(), "Olympic");
  ASSERT_EQ(a.AudioInfo->Media.Pocet(), 2);
  ASSERT_EQ(a.AudioInfo->Media[0].Stopy.Pocet(), 2);
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[0].Nazev.utf8(), "Jasná zpráva");
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[1].Nazev.utf8(), "Dej mi víc své lásky");
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[1].Interpret.utf8(), "Petr Janda");
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[1].DelkaMinuty, 3);
  ASSERT_EQ(a.AudioInfo->Media[1].Stopy.Pocet(), 1);
  EXPECT_EQ(a.AudioInfo->Media[1].Stopy[0].DelkaSekundy, 30);
  EXPECT_TRUE(imp.vynechanaPole.empty());
}

TEST_F(Collectorz, DamagedExportSaysWhere) {
  vymena::PripravenyImport imp;
  std::string chyba;
  EXPECT_FALSE(vymena::PripravCollectorz("<movieinfo>\n<movielist>\n<movie><title>A</title>", imp,
                                         chyba, {}));
  EXPECT_EQ(chyba, "Soubor je neúplný: končí na řádku 3 uprostřed exportu programu Collectorz.");
  // The same chyba is passed again, so the new message has to replace the old one.
  EXPECT_FALSE(vymena::PripravCollectorz("<gameinfo/>", imp, chyba, {}));
  EXPECT_EQ(chyba,
            "Soubor není export programu Collectorz: chybí prvek <bookinfo>, <movieinfo> nebo "
            "<musicinfo>.");
}

}  // namespace
