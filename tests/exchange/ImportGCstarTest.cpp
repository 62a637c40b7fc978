/*
 * Gives collection texts written in place to PripravGCstar and checks the PripravenyImport it
 * fills. The last argument is the path of the collection file; filmy.gcs itself is not written,
 * because the text arrives as a string and the path serves to find pictures near it. The first
 * test follows a film to its record, categories, cover and loan, and the second pairs refused
 * texts with the message expected and no records.
 */
#include "exchange/ImportGCstar.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/FileIO.h"
#include "support/DatabazeFixture.h"

namespace {

class GCstar : public DatabazeFixture {};

// A small film collection as GCstar writes it: attributes and <line><col> tables, the
// borrower as a loan, the cover in the "<name>_pictures" folder beside the file.
TEST_F(GCstar, FilmWithCastLoanAndCoverBesideTheFile) {
  const std::string jpeg = "\xFF\xD8\xFF obal";
  ASSERT_TRUE(QDir(env.tmp.path()).mkpath(QStringLiteral("filmy_pictures")));
  ASSERT_TRUE(fileio::writeFileAtomic(file("filmy_pictures/pelisky.jpg"), jpeg));
  // The image path points outside the temporary folder, so the cover can be found only by its last
  // part, pelisky.jpg, in the folder named after filmy.gcs.
  const std::string gcs =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<collection type=\"GCfilms\" items=\"99\" version=\"1.7.0\">\n"
      " <item id=\"1\" title=\"Pelíšky\" original=\"Cosy Dens\" date=\"01/04/1999\"\n"
      "  time=\"115 min\" director=\"Jan Hřebejk\" country=\"Česko\" rating=\"9\"\n"
      "  borrower=\"Jana Nováková\" lendDate=\"24/12/2024\" seen=\"1\"\n"
      "  image=\"/jinde/pelisky.jpg\">\n"
      "  <synopsis>Vánoce 1967.</synopsis>\n"
      "  <actors><line><col>Miroslav Donutil</col><col>Šebek</col></line></actors>\n"
      "  <genre><line><col>Komedie</col></line></genre>\n"
      " </item>\n"
      " <item id=\"2\" title=\"Bez obalu\" borrower=\"none\"/>\n"
      "</collection>\n";
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(vymena::PripravGCstar(gcs, imp, chyba, file("filmy.gcs"))) << chyba;
  ASSERT_EQ(imp.Pocet(), 2u);  // the item count in the header is not trusted
  const vymena::PripravenyZaznam f = imp.Zaznam(0);
  EXPECT_EQ(f.zaznam.Nazev.utf8(), "Pelíšky");
  EXPECT_EQ(f.zaznam.PuvodniNazev.utf8(), "Cosy Dens");
  EXPECT_EQ(f.zaznam.DatumVydani.Rok, 1999);
  EXPECT_EQ(f.zaznam.VideoInfo->Delka, 115);
  // The rating 9 is stored as 90, ten times the number in the file.
  EXPECT_EQ(f.zaznam.Hodnoceni, 90);
  EXPECT_EQ(f.zaznam.Popis.utf8(), "Vánoce 1967.");
  ASSERT_EQ(f.zaznam.VideoInfo->Postavy.Pocet(), 1);
  EXPECT_EQ(f.zaznam.VideoInfo->Postavy[0].Postava.utf8(), "Šebek");
  EXPECT_EQ(f.kategorie, std::vector<std::string>{"Komedie"});
  EXPECT_EQ(f.obrazek, jpeg);
  // Two items give one loan, since borrower "none" means nobody; the loan names its record by
  // index, here 0.
  ASSERT_EQ(imp.pujcky.size(), 1u);
  EXPECT_EQ(imp.pujcky[0].zaznam, 0u);
  EXPECT_EQ(imp.pujcky[0].jmeno, "Jana Nováková");
  ASSERT_TRUE(imp.pujcky[0].pujceno);
  // 24 cannot be a month, so this shows that lendDate is read day first.
  EXPECT_EQ(imp.pujcky[0].pujceno->Den, 24);
  EXPECT_TRUE(f.zaznam.MamShlednuto);  // seen="1"
  EXPECT_TRUE(imp.vynechanaPole.empty());
  EXPECT_TRUE(imp.upozorneni.empty());
}

TEST_F(GCstar, DamagedOrOtherKindsAreRefused) {
  const std::pair<std::string, std::string> pripady[] = {
      {"<collection type=\"GCcoins\"><item name=\"1 Kč\"/></collection>",
       "Sbírku GCstar druhu „mince“ nelze převzít: Vitrolan má záznamy jen pro hudbu, filmy a "
       "knihy."},
      {"<collection type=\"GCpokemon\"/>",
       "Sbírku GCstar druhu „GCpokemon“ nelze převzít: Vitrolan má záznamy jen pro hudbu, "
       "filmy a knihy."},
      {"<collection type=\"GCbooks\">\n<item title=\"A\">\n<authors><line>",
       "Soubor je neúplný: končí na řádku 3 uprostřed sbírky GCstar."},
  };
  for (const auto& [gcs, zprava] : pripady) {
    vymena::PripravenyImport imp;
    std::string chyba;
    EXPECT_FALSE(vymena::PripravGCstar(gcs, imp, chyba, {})) << gcs;
    EXPECT_EQ(chyba, zprava);
    EXPECT_TRUE(imp.Pocet() == 0);
  }
}

}  // namespace
