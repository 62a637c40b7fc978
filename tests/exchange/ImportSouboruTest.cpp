/*
 * Checks how PripravSoubor tells the kind of a file from its bytes and which Priprava it answers:
 * Csv, Chyba with a message, Pripraveno or Zruseno. The first test runs a table of short texts and
 * one zip archive; the second reads a collection large enough to call the progress callback
 * several times, then reads it again with a callback that cancels. The path argument stays empty,
 * so nothing can be told from a file name.
 */
#include "exchange/ImportSouboru.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ZipFixtury.h"
#include "support/DatabazeFixture.h"

namespace {

class ImportSouboru : public DatabazeFixture {};

// A file that is none of the formats, or that fails before its first element, is
// refused with what it looked like; only a text goes on to the CSV mapping.
TEST_F(ImportSouboru, UnknownAndDamagedFilesSayWhatTheyLookedLike) {
  // A null chyba marks the case whose message is compared only at its start. The binary case gives
  // its length, 3, because a string made from the literal alone would end at the zero byte.
  const struct {
    std::string data;
    vymena::Priprava priprava;
    const char* chyba;
  } pripady[] = {
      {"Nazev;Typ\nA;1\n", vymena::Priprava::Csv, ""},
      {"\xEF\xBB\xBF  <?xml version=\"1.0\"?>\n<katalog><a/></katalog>", vymena::Priprava::Chyba,
       "Soubor je XML s prvkem <katalog>, ale není to žádný ze známých formátů (Tellico, "
       "GCstar, Data Crow, Collectorz, Griffith, Delicious Library)."},
      {"<?xml version=\"1.0\"?>\n<!-- jen komentář", vymena::Priprava::Chyba,
       "Soubor vypadá jako XML, ale je neúplný: končí na řádku 2 dřív, než začne první "
       "prvek."},
      {"<?xml version=\"1.0\"?>\n<a b=>", vymena::Priprava::Chyba, nullptr},
      {"", vymena::Priprava::Chyba, "Soubor je prázdný."},
      {"[{\"Nazev\": \"A\"}]", vymena::Priprava::Chyba,
       "Soubor vypadá jako JSON, ale není to úplný export Vitrolanu; jiný JSON Vitrolan převzít "
       "neumí."},
      {std::string("\x01\x00\x02", 3), vymena::Priprava::Chyba,
       "Soubor nemá žádný známý formát: není to text CSV ani XML žádného ze známých programů."},
  };
  for (const auto& p : pripady) {
    vymena::PripravenyImport imp;
    std::string chyba;
    EXPECT_EQ(vymena::PripravSoubor(p.data, {}, imp, chyba), p.priprava) << p.data;
    if (p.chyba) {
      EXPECT_EQ(chyba, p.chyba) << p.data;
    } else {
      // rfind with position 0 tests for a prefix; what follows, from the column number on, is left
      // open.
      EXPECT_EQ(chyba.rfind("Soubor vypadá jako XML, ale je poškozený na řádku 2, sloupci ", 0), 0u)
          << chyba;
    }
  }
  const std::string zip = archiv(file("jiny.zip"), {{"obsah.txt", "nic"}});
  vymena::PripravenyImport imp;
  std::string chyba;
  EXPECT_EQ(vymena::PripravSoubor(zip, {}, imp, chyba), vymena::Priprava::Chyba);
  EXPECT_EQ(chyba,
            "Soubor je archiv zip, ale není to sbírka Tellico: chybí v něm soubor tellico.xml.");
}

// A large file reports how far the read is and can be cancelled; a cancelled read
// prepares nothing.
TEST_F(ImportSouboru, ProgressAndCancel) {
  std::string xml = "<tellico syntaxVersion=\"11\"><collection type=\"2\">";
  for (int i = 0; i < 3000; ++i)
    xml += "<entry><title>Kniha " + std::to_string(i) + "</title></entry>";
  xml += "</collection></tellico>";
  std::vector<int> hlaseni;
  vymena::PripravenyImport imp;
  std::string chyba;
  EXPECT_EQ(vymena::PripravSoubor(xml, {}, imp, chyba,
                                  [&](int hotovo, int celkem) {
                                    // Progress is counted out of 1000, not in bytes or entries.
                                    EXPECT_EQ(celkem, 1000);
                                    hlaseni.push_back(hotovo);
                                    return true;
                                  }),
            vymena::Priprava::Pripraveno);
  EXPECT_EQ(imp.Pocet(), 3000u);
  // 3000 / 512 is 5.86, so five full steps are reported and the remaining 440 entries are not.
  ASSERT_EQ(hlaseni.size(), 5u);  // every 512 entries
  EXPECT_TRUE(std::is_sorted(hlaseni.begin(), hlaseni.end()));
  EXPECT_GT(hlaseni.front(), 0);
  EXPECT_LE(hlaseni.back(), 1000);
  // imp still holds the 3000 records of the first read, so the zero below shows that cancelling
  // also empties what was there.
  EXPECT_EQ(vymena::PripravSoubor(xml, {}, imp, chyba, [](int, int) { return false; }),
            vymena::Priprava::Zruseno);
  EXPECT_TRUE(imp.Pocet() == 0);
}

}  // namespace
