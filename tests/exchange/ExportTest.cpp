/*
 * Exports small handmade databases to CSV and JSON and checks the text directly, through Qt's JSON
 * parser, or through the project's own CSV reader and import. One fixture starts each test with
 * three records, one of each kind, chosen for awkward texts and dates; the other lets each test
 * add its own, because the kinds present decide which columns appear. Expected headers are put
 * together from the common fields followed by those of a kind, so the order of columns is part of
 * what is tested. Saving to disk is checked for progress, cancelling and failed writes.
 */
#include "exchange/ExportZaznamu.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "exchange/CteniCsv.h"
#include "exchange/ImportCsv.h"
#include "exchange/PoleZaznamu.h"
#include "listview/SestaveniSeznamu.h"
#include "media/TabulkyKodu.h"
#include "support/DatabazeFixture.h"

namespace {

// The records go in as album, book and film, and the tests count on that order: the book is the
// second element of the JSON array.
class Export : public DatabazeFixture {
 protected:
  Export() {
    const int a = db.PridejZaznam(1);
    db[a].Nazev = cz("Žluťoučký kůň; \"první\"");
    db[a].Interpret = cz("Řádek 1\nŘádek 2");
    db[a].PorizovaciCena = 12345;
    // Cleared first, so that nothing but the day, month and year set below remains in the date.
    db[a].DatumVydani = TNDatumCas{};
    db[a].DatumVydani.Rok = 1999;
    db[a].DatumVydani.Mesic = 2;
    db[a].DatumVydani.Den = 28;
    // The last argument makes these names categories; they reappear as the two entries of
    // Kategorie.
    vymena::PriradNazvy(db, db[a], {"Rock", "Čeština"}, true);
    const int b = db.PridejZaznam(3);
    db[b].Nazev = cz("Babička");
    // Year 0 stands for an unknown date, which JSON must give as null.
    db[b].DatumVydani.Rok = 0;
    db[b].NaSeznamuPrani = true;
    const int c = db.PridejZaznam(2);
    db[c].Nazev = cz("Alenka");
  }
  // The third option is left at its default, so a record takes one row whatever tracks or cast it
  // has.
  std::string csv(char oddelovac, bool bom = false) {
    std::string out;
    EXPECT_TRUE(vymena::ExportCsv(db, vymena::VsechnyZaznamy(db), {oddelovac, bom}, out));
    return out;
  }
};

TEST_F(Export, CsvHasHeaderRowQuotingAndChosenSeparator) {
  const std::string s = csv(';', true);
  // rfind with position 0 can match only at the start, so the result 0 means that the text begins
  // with the UTF-8 byte order mark and the header.
  ASSERT_EQ(s.rfind("\xEF\xBB\xBFID;Smazano;NaSeznamuPrani;Vytvoreno;", 0), 0u);
  // Quotes inside a field are doubled, a line break is kept inside the quotes, and the empty field
  // between the two stays unquoted.
  EXPECT_NE(s.find(";\"Žluťoučký kůň; \"\"první\"\"\";;\"Řádek 1\nŘádek 2\";"), std::string::npos)
      << s;
  EXPECT_NE(s.find(";12345;1999-02-28;"), std::string::npos);
  // Categories are joined by a semicolon and a space, so this field needs quotes here but not in
  // the comma variant below.
  EXPECT_NE(s.find(";\"Rock; Čeština\";"), std::string::npos);
  // With commas the title needs no quotes for the separator, only for its quotes.
  const std::string c = csv(',');
  EXPECT_EQ(c.rfind("ID,Smazano", 0), 0u);
  EXPECT_NE(c.find(",\"Žluťoučký kůň; \"\"první\"\"\","), std::string::npos);
  EXPECT_NE(c.find(",Rock; Čeština,"), std::string::npos);
  // Header and three records, each row ended by CRLF outside quotes.
  int radky = 0;
  // The line break inside the artist's name is a bare LF, so searching for CRLF finds only row
  // ends. Stepping by 2 moves past each match.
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
  // toInt() gives 0 for a JSON string, so this passes only when the price was written as a number.
  EXPECT_EQ(prvni["PorizovaciCena"].toInt(), 12345);
  EXPECT_EQ(prvni["DatumVydani"].toString(), "1999-02-28");
  EXPECT_EQ(prvni["Kategorie"].toArray().size(), 2);
  EXPECT_TRUE(a[1].toObject()["DatumVydani"].isNull());
  EXPECT_TRUE(a[1].toObject()["NaSeznamuPrani"].toBool());
  // Keys in the order of the columns.
  EXPECT_LT(out.find("\"ID\""), out.find("\"Smazano\""));
  // Checked in the raw text because QJsonObject sorts its keys and would hide the order in which
  // they were written.
  EXPECT_LT(out.find("\"Nazev\""), out.find("\"Umisteni\""));
  std::string prazdny;
  ASSERT_TRUE(vymena::ExportJson(db, {}, prazdny));
  EXPECT_EQ(prazdny, "[]\n");
}

TEST_F(Export, TabExportFollowsItsFiltersAndOrder) {
  // The tab's list is built before ZaznamyZalozky is asked for its records.
  seznam::SestavSeznam(db, db.Sloupce[0], dialogy);  // the database tab, sorted by title
  const std::vector<int> zalozka = vymena::ZaznamyZalozky(db, 0);
  ASSERT_EQ(zalozka.size(), 2u);  // the wish-list book is not on it
  std::string out;
  ASSERT_TRUE(vymena::ExportCsv(db, zalozka, {}, out));
  // Alenka was added last but must come first, which shows that rows follow the given list of
  // indexes and not the order in the database.
  EXPECT_LT(out.find("Alenka"), out.find("Žluťoučký"));
  EXPECT_EQ(out.find("Babička"), std::string::npos);
  EXPECT_TRUE(vymena::ZaznamyZalozky(db, 7).empty());
}

TEST_F(Export, ProgressCanCancelAndFailedWriteKeepsOldFile) {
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
  // Progress comes every 500 records. The call at 500 returns true and the one at 1000 returns
  // false, so none follows for the rest of the 1203 records.
  EXPECT_EQ(volani, (std::vector<int>{500, 1000}));
  EXPECT_FALSE(QFile::exists(cesta));
  ASSERT_EQ(vymena::UlozExport(cesta, true, db, vymena::VsechnyZaznamy(db), {}),
            vymena::Vysledek::Hotovo);
  std::string predtim;
  ASSERT_TRUE(fileio::readWholeFile(cesta, predtim));
  // This switch outlasts the call, so it must be turned off again before other writes. The check
  // in between is an EXPECT, not an ASSERT, so that the reset is reached even when it fails.
  fileio::failWritesForTests(true);
  EXPECT_EQ(vymena::UlozExport(cesta, false, db, vymena::VsechnyZaznamy(db), {}),
            vymena::Vysledek::ChybaZapisu);
  fileio::failWritesForTests(false);
  std::string potom;
  ASSERT_TRUE(fileio::readWholeFile(cesta, potom));
  // Comparing the whole content also rules out a file that was cut short or partly replaced.
  EXPECT_EQ(potom, predtim);
}

// The header row as a list of column names.
std::vector<std::string> hlavicka(const std::string& csv) {
  std::vector<vymena::RadekCsv> radky;
  std::string chyba;
  EXPECT_TRUE(vymena::CtiCsv(csv, ',', radky, chyba)) << chyba;
  // An empty result gives an empty header, so the caller's comparison fails without reading a
  // missing row.
  return radky.empty() ? std::vector<std::string>{} : radky[0].pole;
}

// Names of the fields that every kind shares, in column order; an expected header starts with
// them.
std::vector<std::string> spolecne() {
  std::vector<std::string> out;
  for (const vymena::PoleZaznamu& p : vymena::VsechnaPole())
    out.push_back(p.nazev);
  return out;
}

class CsvCasti : public DatabazeFixture {};

// Each kind's part: its fields as named columns after the common ones, none of another
// kind's, and back through the CSV import by the header alone.
TEST_F(CsvCasti, ColumnsOfEachKindImportBack) {
  const int a = db.PridejZaznam(1);
  db[a].AudioInfo->Vydavatel = cz("Supraphon");
  db[a].AudioInfo->OSA = cz("OSA 1");
  db[a].AudioInfo->OchranaProtiKopirovani = true;
  const int v = db.PridejZaznam(2);
  db[v].VideoInfo->Producent = cz("Jan Producent");
  db[v].VideoInfo->OSA = cz("OSA filmu");
  db[v].VideoInfo->Delka = 113;
  db[v].VideoInfo->FormatObrazu = 2;
  // Regions are stored as indexes into the database's own table, so the IDs 1 and 2 are translated
  // first.
  db[v].VideoInfo->Regiony = {db.SeznamRegionu.IDNaIndexu(1), db.SeznamRegionu.IDNaIndexu(2)};
  const int k = db.PridejZaznam(3);
  db[k].KnihaInfo->ISBN = cz("978-80-7185-001-1");
  db[k].KnihaInfo->Nakladatelstvi = cz("Odeon; \"Praha\"");
  db[k].KnihaInfo->PocetStran = 320;
  db[k].KnihaInfo->UdajeOAutorovi = cz("Řádek 1\r\nŘádek 2");
  db[k].KnihaInfo->Vazba = 3;
  // The parts are given as day, month and year, which is why the expected text is 1936-05-07.
  db[k].KnihaInfo->DatumVydaniOriginalu = TNDatumCas{7, 5, 1936};
  // sloupce must list the kind's columns completely and in order, while hodnoty holds only the
  // values worth checking, keyed by column name.
  const struct {
    int zaznam;
    std::vector<std::string> sloupce;  // the part's columns, in order
    std::map<std::string, std::string> hodnoty;
  } pripady[] = {
      {a,
       {"Vydavatel", "WwwStrankyVydavatele", "AudioOSA", "AudioOchranaProtiKopirovani"},
       {{"Vydavatel", "Supraphon"}, {"AudioOSA", "OSA 1"}, {"AudioOchranaProtiKopirovani", "1"}}},
      {v,
       {"Distributor",    "Producent",
        "Scenar",         "Hudba",
        "Kamera",         "Delka",
        "Namet",          "Zvuk",
        "VideoOSA",       "WwwStrankyDistributora",
        "WwwStrankyIMDB", "VideoOchranaProtiKopirovani",
        "Barevny",        "ObsahujeMenu",
        "NormaObrazu",    "FormatObrazu",
        "KvalitaObrazu",  "Regiony",
        "Zvuky",          "Titulky"},
       {{"Producent", "Jan Producent"},
        {"VideoOSA", "OSA filmu"},
        {"Delka", "113"},
        {"FormatObrazu", cp1250::toUtf8(NazevKodu(TabulkaKodu::FormatObrazu, 2).view())},
        {"Regiony", vymena::TextCasti(db, db[v], *vymena::NajdiPoleImportu("Regiony"))}}},
      {k,
       {"ISBN",
        "Nakladatelstvi",
        "JmenoPrekladatele",
        "JmenoIlustratora",
        "PocetStran",
        "CisloVydani",
        "PocetSvazku",
        "FormatKnihy",
        "NarodnostAutora",
        "DatumNarozeniAutora",
        "MistoNarozeniAutora",
        "UdajeOAutorovi",
        "WwwStrankyAutora",
        "WwwStrankyNakladatelstvi",
        "DatumVydaniOriginalu",
        "TypKnihy",
        "Desky",
        "Vazba",
        "Papir",
        "ObsahujeObrazky",
        "StavKnihy",
        "PapirovaObalka",
        "Zalozka",
        "ViceSvazkovaKniha",
        "KnihaJeBarevna"},
       {{"ISBN", "978-80-7185-001-1"},
        {"Nakladatelstvi", "Odeon; \"Praha\""},
        {"PocetStran", "320"},
        {"Vazba", "Brožovaná"},
        {"DatumVydaniOriginalu", "1936-05-07"},
        {"Zalozka", "0"},
        {"UdajeOAutorovi", "Řádek 1\r\nŘádek 2"}}},
  };
  // The separator appears only between names, so this confirms that both regions made it into the
  // expected text.
  EXPECT_NE(pripady[1].hodnoty.at("Regiony").find("; "), std::string::npos);
  for (const auto& p : pripady) {
    const int typ = db[p.zaznam].Typ;
    SCOPED_TRACE(typ);
    std::string csv;
    // Only this one record is exported, so the header may hold the common columns and those of its
    // kind. The exact comparison below also catches a column of another kind.
    ASSERT_TRUE(vymena::ExportCsv(db, {p.zaznam}, {','}, csv));
    std::vector<std::string> cekane = spolecne();
    cekane.insert(cekane.end(), p.sloupce.begin(), p.sloupce.end());
    EXPECT_EQ(hlavicka(csv), cekane);
    std::vector<vymena::RadekCsv> radky;
    std::string chyba;
    ASSERT_TRUE(vymena::CtiCsv(csv, ',', radky, chyba));
    vymena::PripravenyImport imp;
    // The mapping is made from the header row alone, so the exported column names have to be ones
    // the import recognises.
    ASSERT_TRUE(vymena::PripravCsv(radky, vymena::VychoziMapovani(radky[0].pole), imp, chyba))
        << chyba;
    ASSERT_EQ(imp.Pocet(), 1u);
    const vymena::PripravenyZaznam z = imp.Zaznam(0);
    for (const auto& [sloupec, hodnota] : p.hodnoty) {
      const vymena::PoleZaznamu& pole = *vymena::NajdiPoleImportu(sloupec);
      // The source record is checked first, so a wrong expectation shows up apart from a loss on
      // the way through CSV.
      EXPECT_EQ(vymena::TextCasti(db, db[p.zaznam], pole), hodnota) << sloupec;
      // Imported regions are kept beside the record, not in it, so they are counted there.
      if (sloupec == "Regiony")
        EXPECT_EQ(z.regiony.size(), 2u);
      else
        EXPECT_EQ(vymena::TextCasti(db, z.zaznam, pole), hodnota) << sloupec;
    }
  }
  // All three kinds: every part's columns, each row filling its own kind's.
  std::string csv;
  ASSERT_TRUE(vymena::ExportCsv(db, vymena::VsechnyZaznamy(db), {','}, csv));
  EXPECT_EQ(hlavicka(csv).size(), spolecne().size() + vymena::PoleCasti().size());
}

// A row for each track and cast member, the record's columns repeated; a record
// without any keeps its one row.
TEST_F(CsvCasti, RowPerTrackOrCastMember) {
  const int a = db.PridejZaznam(1);
  db[a].Nazev = cz("Album");
  for (int m = 0; m < 2; ++m) {
    // Pridej returns the index of the new item. The reference is taken anew in each pass, after
    // the medium has been added.
    TNMediaAudioMedium& medium = db[a].AudioInfo->Media[db[a].AudioInfo->Media.Pridej()];
    medium.Oznaceni = cz(m == 0 ? "CD 1" : "CD 2");
    for (int s = 0; s < 2; ++s) {
      TNMediaAudioStopa& t = medium.Stopy[medium.Stopy.Pridej()];
      t.Cislo = s + 1;
      // Titles run on across the media while Cislo starts again at 1: the second medium's first
      // track is 1 * 2 + 0 + 1 = 3.
      t.Nazev = cz("Píseň " + std::to_string(m * 2 + s + 1));
      t.DelkaMinuty = 3;
      // Gives lengths of 3:00 and 3:05, so the export has to pad the seconds to two digits.
      t.DelkaSekundy = 5 * s;
    }
  }
  const int v = db.PridejZaznam(2);
  db[v].Nazev = cz("Film");
  for (const char* herec : {"Herec A", "Herec B", "Herec C"}) {
    TNMediaVideoPostava& p = db[v].VideoInfo->Postavy[db[v].VideoInfo->Postavy.Pridej()];
    p.Herec = cz(herec);
    p.Postava = cz("Role");
  }
  const int k = db.PridejZaznam(3);
  db[k].Nazev = cz("Kniha");
  std::string csv;
  // The third option asks for a row per track or cast member.
  ASSERT_TRUE(vymena::ExportCsv(db, vymena::VsechnyZaznamy(db), {',', false, true}, csv));
  std::vector<vymena::RadekCsv> radky;
  std::string chyba;
  ASSERT_TRUE(vymena::CtiCsv(csv, ',', radky, chyba));
  const std::vector<std::string>& h = radky[0].pole;
  // Cells are found by column name, so the checks below don't depend on where the extra columns
  // stand.
  const auto sloupec = [&](const char* n) {
    return static_cast<size_t>(std::find(h.begin(), h.end(), n) - h.begin());
  };
  // The option adds seven columns for tracks and cast together, on top of those of all three
  // kinds.
  ASSERT_EQ(h.size(), spolecne().size() + vymena::PoleCasti().size() + 7);
  const struct {
    const char* nazev;
    const char* medium;
    const char* stopa;
    const char* delka;
    const char* herec;
  } cekane[] = {
      {"Album", "CD 1", "Píseň 1", "3:00", ""}, {"Album", "CD 1", "Píseň 2", "3:05", ""},
      {"Album", "CD 2", "Píseň 3", "3:00", ""}, {"Album", "CD 2", "Píseň 4", "3:05", ""},
      {"Film", "", "", "", "Herec A"},          {"Film", "", "", "", "Herec B"},
      {"Film", "", "", "", "Herec C"},          {"Kniha", "", "", "", ""},
  };
  // Four tracks, three actors and one book without either make 8 rows, and the header makes 9.
  ASSERT_EQ(radky.size(), std::size(cekane) + 1);
  for (size_t r = 0; r < std::size(cekane); ++r) {
    const std::vector<std::string>& b = radky[r + 1].pole;
    // Rows must be full width even where a record has no value for a column, as the lookups below
    // index into them.
    ASSERT_EQ(b.size(), h.size());
    EXPECT_EQ(b[sloupec("Nazev")], cekane[r].nazev);
    EXPECT_EQ(b[sloupec("Medium")], cekane[r].medium);
    EXPECT_EQ(b[sloupec("NazevStopy")], cekane[r].stopa);
    EXPECT_EQ(b[sloupec("DelkaStopy")], cekane[r].delka);
    EXPECT_EQ(b[sloupec("Herec")], cekane[r].herec);
  }
  // Without the option: one row per record, no track or cast columns.
  csv.clear();
  ASSERT_TRUE(vymena::ExportCsv(db, vymena::VsechnyZaznamy(db), {','}, csv));
  // Replaces the rows read before, so h and sloupec, which refer to the old header, must not be
  // used from here on.
  ASSERT_TRUE(vymena::CtiCsv(csv, ',', radky, chyba));
  // The header and one row for each of the three records.
  EXPECT_EQ(radky.size(), 4u);
  EXPECT_EQ(std::count(radky[0].pole.begin(), radky[0].pole.end(), "Herec"), 0);
}

}  // namespace
