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
  ASSERT_EQ(imp.zaznamy.size(), 1u);
  const TNMediaItem& k = imp.zaznamy[0].zaznam;
  EXPECT_EQ(k.Nazev.utf8(), "Ostře sledované vlaky");
  EXPECT_EQ(k.Interpret.utf8(), "Bohumil Hrabal; Jiří Menzel");
  EXPECT_EQ(k.DatumVydani.Rok, 1965);
  EXPECT_EQ(k.PorizovaciCena, 8900);
  EXPECT_EQ(k.DatumPorizeni.Den, 24);
  EXPECT_EQ(k.Hodnoceni, 90);
  EXPECT_EQ(k.EAN.utf8(), "9788000000000");
  EXPECT_EQ(k.KnihaInfo->Desky, 2);
  EXPECT_EQ(k.Popis.utf8(), "Milošovo dospívání.\r\nDruhý řádek}");
  EXPECT_EQ(imp.upozorneni, std::vector<std::string>{"1 položka druhu „game“: Vitrolan má "
                                                     "záznamy jen pro hudbu, filmy a knihy."});
}

TEST_F(Delicious, RtfBecomesText) {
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
