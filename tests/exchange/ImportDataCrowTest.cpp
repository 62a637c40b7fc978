/*
 * Checks PripravDataCrow on a fixture with one book and on two inputs it must refuse. The first
 * test follows the book and its loan further, through PridejDoDatabaze into the database and its
 * loan list. The second compares the complete messages.
 */
#include "exchange/ImportDataCrow.h"

#include <gtest/gtest.h>

#include "core/FileIO.h"
#include "support/DatabazeFixture.h"

namespace {

std::string fixtura(const char* nazev) {
  std::string data;
  EXPECT_TRUE(fileio::readWholeFile(QStringLiteral(VTLN_EXCHANGE_DATA "/") + nazev, data));
  return data;
}

class DataCrow : public DatabazeFixture {};

TEST_F(DataCrow, BookWithPeopleAndLoan) {
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(vymena::PripravDataCrow(fixtura("datacrow.xml"), imp, chyba, {})) << chyba;
  ASSERT_EQ(imp.Pocet(), 1u);
  const TNMediaItem k = imp.Zaznam(0).zaznam;
  EXPECT_EQ(k.Nazev.utf8(), "Povídky z jedné kapsy");
  EXPECT_EQ(k.Interpret.utf8(), "Karel Čapek; Josef Čapek");
  EXPECT_EQ(k.KnihaInfo->ISBN.utf8(), "8000012345");  // ISBN-10 when there is no other
  EXPECT_EQ(k.KnihaInfo->PocetStran, 180);
  EXPECT_EQ(k.Hodnoceni, 60);
  EXPECT_EQ(imp.vynechanaPole, std::vector<std::string>{"edition-comment"});
  ASSERT_EQ(imp.pujcky.size(), 1u);
  EXPECT_EQ(imp.pujcky[0].jmeno, "Jana Nováková");
  // The return date is optional, so it is asserted before it is dereferenced.
  ASSERT_TRUE(imp.pujcky[0].vratit);
  EXPECT_EQ(imp.pujcky[0].vratit->Mesic, 6);
  vymena::PripravenyImport kopie = imp;
  ASSERT_EQ(vymena::PridejDoDatabaze(db, kopie), 1);
  // The loan is prepared apart from the record and reaches the loan list when the import is added.
  ASSERT_EQ(db.Pujcky().Pocet(), 1);
  EXPECT_EQ(db.Pujcky()[0].CeleJmeno.utf8(), "Jana Nováková");
}

TEST_F(DataCrow, OtherModulesAndDamageAreRefused) {
  const std::pair<std::string, std::string> pripady[] = {
      {"<data-crow-objects><software><title>A</title></software></data-crow-objects>",
       "Položky Data Crow druhu „software“ nelze převzít: Vitrolan má záznamy jen pro hudbu, "
       "filmy a knihy."},
      {"<data-crow-objects>\n<book><title>A</title>",
       "Soubor je neúplný: končí na řádku 2 uprostřed exportu programu Data Crow."},
  };
  for (const auto& [xml, zprava] : pripady) {
    vymena::PripravenyImport imp;
    std::string chyba;
    EXPECT_FALSE(vymena::PripravDataCrow(xml, imp, chyba, {}));
    EXPECT_EQ(chyba, zprava);
  }
}

}  // namespace
