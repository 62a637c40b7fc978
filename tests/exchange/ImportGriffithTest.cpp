/*
 * Reads a Griffith export from the test data with PripravGriffith and checks the one film it
 * gives. The export lies elsewhere, but the path passed with it is export.xml in the temporary
 * folder, so the poster is looked for under posters there. A text cut short is then refused.
 */
#include "exchange/ImportGriffith.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/FileIO.h"
#include "support/DatabazeFixture.h"

namespace {

std::string fixtura(const char* nazev) {
  std::string data;
  // A failed read is reported here but the function still returns, as ASSERT needs a function
  // without a return value.
  EXPECT_TRUE(fileio::readWholeFile(QStringLiteral(VTLN_EXCHANGE_DATA "/") + nazev, data));
  return data;
}

class Griffith : public DatabazeFixture {};

TEST_F(Griffith, FilmWithCastAndPosterBesideTheExport) {
  ASSERT_TRUE(QDir(env.tmp.path()).mkpath(QStringLiteral("posters")));
  ASSERT_TRUE(fileio::writeFileAtomic(file("posters/obecna.jpg"), "\xFF\xD8\xFF plakát"));
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(vymena::PripravGriffith(fixtura("griffith.xml"), imp, chyba, file("export.xml")))
      << chyba;
  ASSERT_EQ(imp.Pocet(), 1u);
  const TNMediaItem f = imp.Zaznam(0).zaznam;
  EXPECT_EQ(f.Nazev.utf8(), "Obecná škola");
  EXPECT_EQ(f.PuvodniNazev.utf8(), "The Elementary School");
  EXPECT_EQ(f.Interpret.utf8(), "Jan Svěrák");
  EXPECT_EQ(f.DatumVydani.Rok, 1991);
  EXPECT_EQ(f.Hodnoceni, 80);
  EXPECT_EQ(imp.Zaznam(0).kategorie, (std::vector<std::string>{"Komedie", "Drama"}));
  ASSERT_EQ(f.VideoInfo->Postavy.Pocet(), 2);
  EXPECT_EQ(f.VideoInfo->Postavy[1].Herec.utf8(), "Zdeněk Svěrák");
  EXPECT_EQ(f.VideoInfo->Postavy[1].Postava.utf8(), "Souček");
  EXPECT_EQ(imp.Zaznam(0).obrazek, "\xFF\xD8\xFF plakát");
  EXPECT_EQ(imp.vynechanaPole, std::vector<std::string>{"classification"});
  EXPECT_FALSE(vymena::PripravGriffith("<root>\n<movie><title>A", imp, chyba, {}));
  EXPECT_EQ(chyba, "Soubor je neúplný: končí na řádku 2 uprostřed exportu programu Griffith.");
}

}  // namespace
