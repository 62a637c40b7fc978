/*
 * Checks how records are exported to CSV and JSON text and to files on disk. The fixture fills a
 * database with three records whose texts force quoting, whose dates may be missing and one of
 * which is a wish-list item, and the tests compare exact pieces of the output. Choosing records
 * and writing them are separate steps: a list of indexes comes from the whole database or from one
 * tab, and the exporter writes that list.
 */
#include "exchange/ExportZaznamu.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/FileIO.h"
#include "exchange/PoleZaznamu.h"
#include "listview/SestaveniSeznamu.h"
#include "support/DatabazeFixture.h"

namespace {

class Export : public DatabazeFixture {
 protected:
  Export() {
    const int a = db.PridejZaznam(1);
    db[a].Nazev = cz("Žluťoučký kůň; \"první\"");
    db[a].Interpret = cz("Řádek 1\nŘádek 2");
    db[a].PorizovaciCena = 12345;
    // Starts from a fresh date value, so the three parts set below alone decide the exported
    // 1999-02-28.
    db[a].DatumVydani = TNDatumCas{};
    db[a].DatumVydani.Rok = 1999;
    db[a].DatumVydani.Mesic = 2;
    db[a].DatumVydani.Den = 28;
    vymena::PriradNazvy(db, db[a], {"Rock", "Čeština"}, true);
    const int b = db.PridejZaznam(3);
    db[b].Nazev = cz("Babička");
    // Year 0 means no date: the JSON test expects null for this record.
    db[b].DatumVydani.Rok = 0;
    db[b].NaSeznamuPrani = true;
    const int c = db.PridejZaznam(2);
    db[c].Nazev = cz("Alenka");
  }
  // Uses EXPECT_TRUE because the ASSERT macros only work in functions returning void.
  std::string csv(char oddelovac, bool bom = false) {
    std::string out;
    EXPECT_TRUE(vymena::ExportCsv(db, vymena::VsechnyZaznamy(db), {oddelovac, bom}, out));
    return out;
  }
};

TEST_F(Export, CsvHasHeaderRowQuotingAndChosenSeparator) {
  const std::string s = csv(';', true);
  ASSERT_EQ(s.rfind("\xEF\xBB\xBFID;Smazano;NaSeznamuPrani;Vytvoreno;", 0), 0u);
  // The title is quoted for its semicolon and its quotes, which are doubled; the artist is quoted
  // for its line break, which stays a bare LF.
  EXPECT_NE(s.find(";\"Žluťoučký kůň; \"\"první\"\"\";;\"Řádek 1\nŘádek 2\";"), std::string::npos)
      << s;
  EXPECT_NE(s.find(";12345;1999-02-28;"), std::string::npos);
  EXPECT_NE(s.find(";\"Rock; Čeština\";"), std::string::npos);
  // With commas the title needs no quotes for the separator, only for its quotes.
  const std::string c = csv(',');
  EXPECT_EQ(c.rfind("ID,Smazano", 0), 0u);
  EXPECT_NE(c.find(",\"Žluťoučký kůň; \"\"první\"\"\","), std::string::npos);
  EXPECT_NE(c.find(",Rock; Čeština,"), std::string::npos);
  // Header and three records, each row ended by CRLF outside quotes.
  int radky = 0;
  // Stepping by 2 moves past the CRLF just found, otherwise the same one would be found forever.
  // The LF inside the artist text does not count.
  for (size_t i = 0; (i = c.find("\r\n", i)) != std::string::npos; i += 2)
    ++radky;
  EXPECT_EQ(radky, 4);
}

TEST_F(Export, JsonHoldsTypedValuesInFieldOrder) {
  std::string out;
  ASSERT_TRUE(vymena::ExportJson(db, vymena::VsechnyZaznamy(db), out));
  QJsonParseError chyba{};
  const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(out), &chyba);
  ASSERT_EQ(chyba.error, QJsonParseError::NoError) << out;
  const QJsonArray a = d.array();
  ASSERT_EQ(a.size(), 3);
  const QJsonObject prvni = a[0].toObject();
  EXPECT_EQ(prvni["Nazev"].toString(), QString::fromUtf8("Žluťoučký kůň; \"první\""));
  EXPECT_EQ(prvni["PorizovaciCena"].toInt(), 12345);
  EXPECT_EQ(prvni["DatumVydani"].toString(), "1999-02-28");
  EXPECT_EQ(prvni["Kategorie"].toArray().size(), 2);
  EXPECT_TRUE(a[1].toObject()["DatumVydani"].isNull());
  EXPECT_TRUE(a[1].toObject()["NaSeznamuPrani"].toBool());
  // Keys in the order of the columns.
  EXPECT_LT(out.find("\"ID\""), out.find("\"Smazano\""));
  EXPECT_LT(out.find("\"Nazev\""), out.find("\"Umisteni\""));
  std::string prazdny;
  ASSERT_TRUE(vymena::ExportJson(db, {}, prazdny));
  EXPECT_EQ(prazdny, "[]\n");
}

TEST_F(Export, TabExportFollowsItsFiltersAndOrder) {
  // The tab's list has to be built first, because ZaznamyZalozky reads its records from it.
  seznam::SestavSeznam(db, db.Sloupce[0], dialogy);  // the database tab, sorted by title
  const std::vector<int> zalozka = vymena::ZaznamyZalozky(db, 0);
  ASSERT_EQ(zalozka.size(), 2u);  // the wish-list book is not on it
  std::string out;
  ASSERT_TRUE(vymena::ExportCsv(db, zalozka, {}, out));
  EXPECT_LT(out.find("Alenka"), out.find("Žluťoučký"));
  EXPECT_EQ(out.find("Babička"), std::string::npos);
  EXPECT_TRUE(vymena::ZaznamyZalozky(db, 7).empty());
}

TEST_F(Export, ProgressCanCancelAndFailedWriteKeepsOldFile) {
  // With the fixture's three records this makes 1203. Progress arrives at 500 and 1000, and the
  // callback returns false at 1000, so no later call follows.
  for (int i = 0; i < 1200; ++i)
    db.PridejZaznam(1);
  std::vector<int> volani;
  const auto zrus = [&](int hotovo, int celkem) {
    volani.push_back(hotovo);
    EXPECT_EQ(celkem, db.Pocet());
    return hotovo < 1000;
  };
  const QString cesta = file("export.csv");
  EXPECT_EQ(vymena::UlozExport(cesta, false, db, vymena::VsechnyZaznamy(db), {}, zrus),
            vymena::Vysledek::Zruseno);
  EXPECT_EQ(volani, (std::vector<int>{500, 1000}));
  EXPECT_FALSE(QFile::exists(cesta));
  ASSERT_EQ(vymena::UlozExport(cesta, true, db, vymena::VsechnyZaznamy(db), {}),
            vymena::Vysledek::Hotovo);
  std::string predtim;
  ASSERT_TRUE(fileio::readWholeFile(cesta, predtim));
  fileio::failWritesForTests(true);
  // Must stay an EXPECT: a failed ASSERT would leave the test before the next line turns writing
  // back on, and later tests would fail to write too.
  EXPECT_EQ(vymena::UlozExport(cesta, false, db, vymena::VsechnyZaznamy(db), {}),
            vymena::Vysledek::ChybaZapisu);
  fileio::failWritesForTests(false);
  std::string potom;
  ASSERT_TRUE(fileio::readWholeFile(cesta, potom));
  EXPECT_EQ(potom, predtim);
}

}  // namespace
