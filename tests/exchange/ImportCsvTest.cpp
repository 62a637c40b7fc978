/*
 * Follows CSV data from raw bytes to database records: TextCsvVUtf8 fixes the encoding, CtiCsv
 * splits the text into rows, a MapovaniCsv ties columns to record fields, PripravCsv builds a
 * PripravenyImport, and PridejDoDatabaze or PotvrdAPridej adds it to the database. The fixture's
 * priprav chains the steps from text to prepared import, so many tests give it a short table and
 * inspect the result or the exact Czech message. The preparing steps are not given the database,
 * so a refused or unconfirmed import can be checked by an unchanged record count. Exports made by
 * ExportCsv are read back to compare the fields both ways.
 */
#include "exchange/ImportCsv.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "GeneratorDatabaze.h"
#include "contacts/TNKontakty.h"
#include "exchange/ExportZaznamu.h"
#include "support/DatabazeFixture.h"

namespace {

using vymena::RadekCsv;

// Repeats a row to build a file one record over the capacity without a huge literal. A count of
// zero gives an empty string.
std::string opakovane(const std::string& text, int kolikrat) {
  std::string out;
  for (int i = 0; i < kolikrat; ++i)
    out += text;
  return out;
}

// Drops the line number of each row, so that the cells can be compared with one nested literal.
// Tests that care about the line read radek themselves.
std::vector<std::vector<std::string>> pole(const std::vector<RadekCsv>& radky) {
  std::vector<std::vector<std::string>> out;
  for (const RadekCsv& r : radky)
    out.push_back(r.pole);
  return out;
}

TEST(CteniCsv, QuotesLineBreaksSeparatorsAndBom) {
  std::vector<RadekCsv> radky;
  std::string chyba;
  // The byte order mark stands in a literal of its own because a hex escape swallows the hex
  // digits that follow it: written together, \xBF and the letter a would be read as one number.
  const std::string text =
      "\xEF\xBB\xBF"
      "a;b;c\r\n\"x;y\";\"ř\"\"á\ndek\";\r\n\r\nposlední;;z";
  EXPECT_EQ(vymena::UhodniOddelovac(text), ';');
  ASSERT_TRUE(vymena::CtiCsv(text, ';', radky, chyba)) << chyba;
  // The mark is gone from the first cell, the doubled quote became a single one, the blank line
  // gave no row, and the separator at the end of the second row left an empty last cell.
  EXPECT_EQ(pole(radky), (std::vector<std::vector<std::string>>{
                             {"a", "b", "c"}, {"x;y", "ř\"á\ndek", ""}, {"poslední", "", "z"}}));
  EXPECT_EQ(radky[2].radek, 5);  // the quoted line break counts
  EXPECT_EQ(vymena::UhodniOddelovac("a\tb\tc\n"), '\t');
  // A separator inside quotes does not count for the guess, so the comma wins over the semicolon
  // here.
  EXPECT_EQ(vymena::UhodniOddelovac("\"a;b\",c\n"), ',');
}

TEST(CteniCsv, DamagedTextNamesTheLine) {
  const struct {
    std::string text;
    std::string chyba;
  } pripady[] = {
      {"a,b\n1,\"neuzavřené\n2,3\n", "Řádek 2: uvozovky nejsou uzavřené."},
      {"a,b\n1,2\n\"x\"y,3\n", "Řádek 3: za uzavírací uvozovkou pokračuje text."},
      {"a,b\n\xC8\xE1p,1\n", "Soubor není v kódování UTF-8."},
      {"a,b\n1,\xC5", "Soubor není v kódování UTF-8."},  // the last character cut off
      {std::string("a,b\n\"1\n\0\",2\n", 12), "Řádek 3: text obsahuje nulový bajt."},
  };
  for (const auto& p : pripady) {
    std::vector<RadekCsv> radky;
    std::string chyba;
    EXPECT_FALSE(vymena::CtiCsv(p.text, ',', radky, chyba));
    EXPECT_EQ(chyba, p.chyba);
  }
}

class ImportCsv : public DatabazeFixture {
 protected:
  // Guesses the separator, reads the rows, takes a mapping from the header names, lets the mapping
  // file change it if one is given, and prepares the records. The first step that fails ends the
  // chain, and its message is what the test finds in chyba.
  bool priprav(const std::string& text, vymena::PripravenyImport& imp, std::string& chyba,
               const std::string& mapovani = {}) {
    std::vector<RadekCsv> radky;
    if (!vymena::CtiCsv(text, vymena::UhodniOddelovac(text), radky, chyba)) return false;
    // The first row has to exist, as the mapping is made from it. For text without rows at()
    // throws, which fails the test instead of reading past the vector.
    vymena::MapovaniCsv m = vymena::VychoziMapovani(radky.at(0).pole);
    if (!mapovani.empty() && !vymena::CtiMapovani(mapovani, radky[0].pole, m, chyba)) return false;
    return vymena::PripravCsv(radky, m, imp, chyba);
  }
};

TEST_F(ImportCsv, ExportThenImportGivesTheSameFields) {
  const int a = db.PridejZaznam(1);
  // The values are chosen to need quoting: the title has a semicolon and quotes, the artist a line
  // break, and the location of the second record a comma. Whichever separator is used below, the
  // file has a cell that would fall apart if it were written bare.
  db[a].Nazev = cz("Má vlast; \"Vltava\"");
  db[a].Interpret = cz("Smetana\nBedřich");
  db[a].PorizovaciCena = -250;
  db[a].DatumVydani.Rok = 1990;
  db[a].Hodnoceni = 80;
  db[a].Smazano = true;
  vymena::PriradNazvy(db, db[a], {"Klasika", "Česká hudba"}, true);
  vymena::PriradNazvy(db, db[a], {"léto"}, false);
  const int b = db.PridejZaznam(3);
  db[b].Nazev = cz("Babička");
  db[b].DatumVydani.Rok = 0;
  db[b].NaSeznamuPrani = true;
  db[b].Umisteni = cz("Police 3, vlevo");
  const int pocet = db.Pocet();

  // Each pass exports the same two records and adds them again, so three separators give six new
  // records. The originals stay in place for the comparison.
  for (char oddelovac : {',', ';', '\t'}) {
    std::string csv, chyba;
    ASSERT_TRUE(vymena::ExportCsv(db, {a, b}, {oddelovac, true}, csv));
    vymena::PripravenyImport imp;
    ASSERT_TRUE(priprav(csv, imp, chyba)) << chyba;
    ASSERT_EQ(vymena::PridejDoDatabaze(db, imp), 2);
  }
  ASSERT_EQ(db.Pocet(), pocet + 6);
  for (int i = pocet; i < db.Pocet(); ++i) {
    // The new records alternate in the order of the export. With two originals they take indexes 2
    // to 7, the even ones copied from a and the odd ones from b.
    const TNMediaItem& puvodni = db[i % 2 == pocet % 2 ? a : b];
    for (const vymena::PoleZaznamu& p : vymena::VsechnaPole()) {
      // Fields the import does not take cannot match the original, so they are left out of the
      // comparison.
      if (!p.importovat) continue;
      EXPECT_EQ(vymena::Text(db, db[i], p), vymena::Text(db, puvodni, p)) << p.nazev;
    }
    // Imported records get new identifiers above the existing ones, so a copy does not clash with
    // its original.
    EXPECT_GT(db[i].ID, db[b].ID);
    // The part belonging to a kind exists exactly when the record is of that kind, and code that
    // follows these pointers relies on it.
    EXPECT_EQ(db[i].Typ == 1, db[i].AudioInfo != nullptr);
    EXPECT_EQ(db[i].Typ == 3, db[i].KnihaInfo != nullptr);
  }
  EXPECT_EQ(db.SeznamKategorii.NajdiNazev(cz("Klasika"), false) >= 0, true);
  EXPECT_TRUE(db.NeulozeneZmeny);
}

// The generator makes records without a title, as the program allows: its export must
// come back whole, with the same value in every field the import takes.
TEST_F(ImportCsv, RecordsWithoutTitleComeBackFromTheirExport) {
  // Of the generator's extreme records, those up to its impossible dates.
  VolbyGeneratoru volby{50, 3, false};
  volby.extremniTexty = true;
  GenerujDatabazi(db, volby);
  int bezNazvu = 0;
  for (int i = 0; i < db.Pocet(); ++i)
    bezNazvu += db[i].Nazev.empty();
  // Guards the test itself: if the generator made no untitled record, the comparison below would
  // pass without trying the case it is for.
  ASSERT_GT(bezNazvu, 0);

  std::string csv, chyba;
  ASSERT_TRUE(vymena::ExportCsv(db, vymena::VsechnyZaznamy(db), {';', true}, csv));
  vymena::PripravenyImport imp;
  ASSERT_TRUE(priprav(csv, imp, chyba)) << chyba;
  // The second database needs a loan list of its own. It is declared first, so it is destroyed
  // after the list that was built with it.
  TNMediaPujcky pujcky2;
  TNMediaList db2(kontext, pujcky2);
  // The counts must agree before the loop, because records are paired by index: an untitled record
  // dropped on the way would shift those after it.
  ASSERT_EQ(vymena::PridejDoDatabaze(db2, imp), db.Pocet());
  for (int i = 0; i < db.Pocet(); ++i) {
    for (const vymena::PoleZaznamu& p : vymena::VsechnaPole()) {
      if (p.importovat) {
        EXPECT_EQ(vymena::Text(db2, db2[i], p), vymena::Text(db, db[i], p)) << i << " " << p.nazev;
      }
    }
  }
}

TEST_F(ImportCsv, MappingFileAndTypeForTheWholeFile) {
  const std::string csv = "Titul,Rok,Cena,Žánr,Nic\nDuna,1965-01-01,199,Sci-fi; Klasika,x\n";
  // A line starting with # is a comment, *typ sets one kind for the whole file, and the other
  // lines read column = field. A column with nothing after the sign, like Nic, is left out of the
  // import.
  const std::string mapovani =
      "# knihy z tabulky\n*typ = kniha\nTitul = Nazev\nRok = DatumVydani\nCena = "
      "PorizovaciCena\nŽánr = Kategorie\nNic =\n";
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(priprav(csv, imp, chyba, mapovani)) << chyba;
  ASSERT_EQ(imp.Pocet(), 1u);
  const TNMediaItem z = imp.Zaznam(0).zaznam;
  EXPECT_EQ(z.Typ, 3);
  EXPECT_NE(z.KnihaInfo, nullptr);
  EXPECT_EQ(z.Nazev.utf8(), "Duna");
  EXPECT_EQ(z.DatumVydani.Rok, 1965);
  EXPECT_EQ(z.PorizovaciCena, 199);
  // One cell holds several categories separated by semicolons, and the space after the semicolon
  // is trimmed. They stay plain names in the prepared record.
  EXPECT_EQ(imp.Zaznam(0).kategorie, (std::vector<std::string>{"Sci-fi", "Klasika"}));
}

TEST_F(ImportCsv, BadInputNamesRowAndAddsNothing) {
  const struct {
    std::string csv, mapovani, chyba;
  } pripady[] = {
      {"Nazev,Typ\nA,1\nB\n", "", "Řádek 3: má 1 pole, záhlaví má 2."},
      {"Nazev,Typ\nA,1\nB,7\n", "", "Řádek 3: hodnota „7“ nepatří do položky Typ (sloupec 2)."},
      {"Nazev,DatumVydani,Typ\nA,2001-02-30,2\n", "",
       "Řádek 2: hodnota „2001-02-30“ nepatří do položky DatumVydani (sloupec 2)."},
      {"Nazev\nA\n", "", "Chybí druh záznamů: přiřaďte sloupec k položce Typ nebo zvolte druh."},
      {"Titul,Typ\nA,1\n", "", "Žádný sloupec není přiřazen k položce Nazev."},
      {"Nazev,Typ,DatumVydani\nA,1,-990-01-01\n", "",
       "Řádek 2: hodnota „-990-01-01“ nepatří do položky DatumVydani (sloupec 3)."},
      {"Nazev,Typ,Vytvoreno\nA,1,2001-01-01 +1:00:00\n", "",
       "Řádek 2: hodnota „2001-01-01 +1:00:00“ nepatří do položky Vytvoreno (sloupec 3)."},
      {"Nazev,Typ\nA,1\n", "Autor = Interpret\n", "Řádek 1: soubor CSV nemá sloupec „Autor“."},
      {"Nazev,Typ\nA,1\n", "Nazev = ID\n", "Řádek 1: neznámá položka záznamu „ID“."},
      {"Nazev,Typ\nA,1\n", "\n*typ = desky\n", "Řádek 2: neznámý druh „desky“."},
      // Refused before any record is prepared: at a few bytes a row, a file of megabytes
      // would take gigabytes.
      {"Nazev,Typ\n" + opakovane("A,1\n", TNMediaList::kKapacita + 1), "",
       "Záznamy se do databáze nevejdou: databáze pojme nejvýše 100000 záznamů."},
  };
  for (const auto& p : pripady) {
    vymena::PripravenyImport imp;
    std::string chyba;
    // The text is cut to 100 characters so that a failure of the last case does not print its
    // hundred thousand rows.
    EXPECT_FALSE(priprav(p.csv, imp, chyba, p.mapovani)) << p.csv.substr(0, 100);
    EXPECT_EQ(chyba, p.chyba);
    // Refusal covers the whole file: in the first two cases row 2 is good, yet it is not left
    // behind in the prepared import.
    EXPECT_TRUE(imp.Pocet() == 0);
  }
  EXPECT_EQ(db.Pocet(), 0);
}

// The fields of a kind's part: taken for the records of that kind, empty for the others.
TEST_F(ImportCsv, KindSpecificFields) {
  vymena::PripravenyImport imp;
  std::string chyba;
  // The rows leave the cells of the other kind empty. An empty PocetStran for a film or an empty
  // Delka for a book is accepted and is not taken as a bad number.
  ASSERT_TRUE(priprav("Nazev;Typ;Isbn;Stran;Delka\nDuna;3;80-123;412;\nAlien;2;;;117\n", imp, chyba,
                      "Nazev = Nazev\nTyp = Typ\nIsbn = ISBN\nStran = PocetStran\n"
                      "Delka = Delka\n"))
      << chyba;
  ASSERT_EQ(imp.Pocet(), 2u);
  EXPECT_EQ(imp.Zaznam(0).zaznam.KnihaInfo->ISBN.utf8(), "80-123");
  EXPECT_EQ(imp.Zaznam(0).zaznam.KnihaInfo->PocetStran, 412);
  EXPECT_EQ(imp.Zaznam(1).zaznam.VideoInfo->Delka, 117);
  // No mapping file is given here, so the column is matched because its header is the field name
  // itself.
  EXPECT_FALSE(priprav("Nazev,Typ,PocetStran\nDuna,3,mnoho\n", imp, chyba));
  EXPECT_EQ(chyba, "Řádek 2: hodnota „mnoho“ nepatří do položky PocetStran (sloupec 3).");
}

TEST_F(ImportCsv, ConfirmationCountsAndCapacity) {
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(priprav("Nazev,Typ\nA,1\nB,2\n", imp, chyba)) << chyba;
  dialogy.odpovedi.push_back(Odpoved::Ne);
  // The refusal leaves the prepared import as it was, which lets the same object be confirmed a
  // few lines later.
  EXPECT_EQ(vymena::PotvrdAPridej(db, dialogy, imp), 0);
  EXPECT_EQ(dialogy.posledni(),
            "Druhy záznamů: audio 1, video 1, kniha 0.\nPrvní záznamy: A; B.\n\nPřidat 2 záznamy "
            "do databáze?");
  EXPECT_EQ(db.Pocet(), 0);
  dialogy.odpovedi.push_back(Odpoved::Ano);
  EXPECT_EQ(vymena::PotvrdAPridej(db, dialogy, imp), 2);
  EXPECT_EQ(db.Pocet(), 2);
  // Czech has three forms after a number: one for 1, another for 2 to 4, and a third from 5 up.
  // The three calls check one number from each group.
  EXPECT_EQ(vymena::PocetZaznamu(1), "1 záznam");
  EXPECT_EQ(vymena::PocetZaznamu(4), "4 záznamy");
  EXPECT_EQ(vymena::PocetZaznamu(5), "5 záznamů");
}

}  // namespace

namespace {

// What Czech spreadsheet programs write: Windows-1250, dates as people type them, and
// files whose first row is already data.
TEST(CteniCsv, WindowsTextDatesAsTypedAndNoHeaderRow) {
  // The bytes C8, E1 and E8 are Č, á and č in Windows-1250, and where they stand here they do not
  // form valid UTF-8, so the text has to be converted before CtiCsv, which refuses other
  // encodings.
  const std::string text = vymena::TextCsvVUtf8(
      "\xC8\xE1p;1999\n"
      "Ko\xE8ka;25.12.2025\n"
      "Pes;2025/12/24\n");
  std::vector<RadekCsv> radky;
  std::string chyba;
  ASSERT_TRUE(vymena::CtiCsv(text, ';', radky, chyba)) << chyba;
  // Without a header there are no names to match, so the mapping is filled by hand: sloupce holds
  // the field for each column in order, typ makes each row a book, and bezHlavicky turns the first
  // row into data. That is why three lines give three records.
  vymena::MapovaniCsv m;
  m.sloupce = {vymena::NajdiPole("Nazev"), vymena::NajdiPole("DatumVydani")};
  m.typ = 3;
  m.bezHlavicky = true;
  vymena::PripravenyImport imp;
  ASSERT_TRUE(vymena::PripravCsv(radky, m, imp, chyba)) << chyba;
  ASSERT_EQ(imp.Pocet(), 3u);
  EXPECT_EQ(imp.Zaznam(0).zaznam.Nazev.utf8(), "Čáp");
  // The rows use three ways of writing a date: a bare year, day.month.year with dots, and
  // year/month/day with slashes.
  EXPECT_EQ(imp.Zaznam(0).zaznam.DatumVydani.Rok, 1999);
  EXPECT_EQ(imp.Zaznam(1).zaznam.Nazev.utf8(), "Kočka");
  EXPECT_EQ(imp.Zaznam(1).zaznam.DatumVydani.Den, 25);
  EXPECT_EQ(imp.Zaznam(2).zaznam.DatumVydani.Mesic, 12);
  // Text that is already UTF-8 must pass unchanged, as converting it a second time would garble
  // the accents.
  EXPECT_EQ(vymena::TextCsvVUtf8("již UTF-8"), "již UTF-8");
  EXPECT_EQ(vymena::CislaSloupcu(3), (std::vector<std::string>{"1", "2", "3"}));
}

// The remaining texts of the parts and a video's lookup lists, the lists by name like
// the categories; a field of another kind's part stays empty.
TEST_F(ImportCsv, MorePartFieldsAndVideoLookupLists) {
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(
      priprav("Nazev,Typ,FormatKnihy,PocetSvazku,AudioOSA,WwwStrankyIMDB,Namet,Regiony,Zvuky,"
              "Titulky\n"
              "Duna,3,A5,2,,,,,,\n"
              "Album,1,,,OSA 12,,,,,\n"
              "Pelíšky,2,,,,https://imdb.com/t,Petr Šabach,Region 2,"
              "čeština; angličtina,angličtina\n",
              imp, chyba))
      << chyba;
  ASSERT_EQ(imp.Pocet(), 3u);
  EXPECT_EQ(imp.Zaznam(0).zaznam.KnihaInfo->FormatKnihy.utf8(), "A5");
  EXPECT_EQ(imp.Zaznam(0).zaznam.KnihaInfo->PocetSvazku, 2);
  EXPECT_EQ(imp.Zaznam(1).zaznam.AudioInfo->OSA.utf8(), "OSA 12");
  // The reference v points into this copy, so the copy has to live as long as v is used.
  const vymena::PripravenyZaznam pelisky = imp.Zaznam(2);
  const TNMediaVideo& v = *pelisky.zaznam.VideoInfo;
  EXPECT_EQ(v.WwwStrankyIMDB.utf8(), "https://imdb.com/t");
  EXPECT_EQ(v.Namet.utf8(), "Petr Šabach");
  EXPECT_EQ(imp.Zaznam(2).regiony, std::vector<std::string>{"Region 2"});
  EXPECT_EQ(imp.Zaznam(2).zvuky, (std::vector<std::string>{"čeština", "angličtina"}));
  EXPECT_EQ(imp.Zaznam(2).titulky, std::vector<std::string>{"angličtina"});
  EXPECT_TRUE(imp.Zaznam(0).regiony.empty());
  ASSERT_EQ(vymena::PridejDoDatabaze(db, imp), 3);
  // In the prepared import the sound tracks are names; after the records are added, the two names
  // have become two entries of the film's own list.
  EXPECT_EQ(db[2].VideoInfo->Zvuky.size(), 2u);
}

// The coded fields of the parts by their code or the name the editor shows, their yes/no
// fields, the two dates of a book; the audio's and the video's OSA and copy protection by
// names of their own.
TEST_F(ImportCsv, CodesFlagsAndDatesOfTheParts) {
  // The return type is spelled out because a lambda with a deduced type would return a copy of the
  // part instead of a reference.
  const auto kniha = [](const TNMediaItem& z) -> const TNMediaKniha& { return *z.KnihaInfo; };
  const auto video = [](const TNMediaItem& z) -> const TNMediaVideo& { return *z.VideoInfo; };
  const auto audio = [](const TNMediaItem& z) -> const TNMediaAudio& { return *z.AudioInfo; };
  const auto datum = [](const TNDatumCas& d) { return vymena::DatumText(d.Rok, d.Mesic, d.Den); };
  // Each row writes one cell and reads one field back through cti, which turns numbers, flags,
  // texts and dates into a string so that one comparison serves them all. Vazba is given once by
  // name and once by code, a bare year becomes 1 January, and an empty Barevny gives 1, so an
  // empty cell keeps that flag set while 0 clears it.
  const struct {
    const char* pole;
    int typ;
    const char* hodnota;
    std::function<std::string(const TNMediaItem&)> cti;
    std::string ocekavano;
  } pripady[] = {
      {"TypKnihy", 3, "Román", [&](auto& z) { return std::to_string(kniha(z).TypKnihy); }, "2"},
      {"Vazba", 3, "brožovaná", [&](auto& z) { return std::to_string(kniha(z).Vazba); }, "3"},
      {"Vazba", 3, "4", [&](auto& z) { return std::to_string(kniha(z).Vazba); }, "4"},
      {"Desky", 3, "Měkké", [&](auto& z) { return std::to_string(kniha(z).Desky); }, "2"},
      {"Papir", 3, "Křídový", [&](auto& z) { return std::to_string(kniha(z).Papir); }, "3"},
      {"ObsahujeObrazky", 3, "Uprostřed, barevné",
       [&](auto& z) { return std::to_string(kniha(z).ObsahujeObrazky); }, "5"},
      {"StavKnihy", 3, "Dobrý stav", [&](auto& z) { return std::to_string(kniha(z).StavKnihy); },
       "3"},
      {"PapirovaObalka", 3, "1", [&](auto& z) { return std::to_string(kniha(z).PapirovaObalka); },
       "1"},
      {"Zalozka", 3, "1", [&](auto& z) { return std::to_string(kniha(z).Zalozka); }, "1"},
      {"ViceSvazkovaKniha", 3, "1",
       [&](auto& z) { return std::to_string(kniha(z).ViceSvazkovaKniha); }, "1"},
      {"KnihaJeBarevna", 3, "1", [&](auto& z) { return std::to_string(kniha(z).KnihaJeBarevna); },
       "1"},
      {"DatumNarozeniAutora", 3, "12.3.1920",
       [&](auto& z) { return datum(kniha(z).DatumNarozeniAutora); }, "1920-03-12"},
      {"DatumVydaniOriginalu", 3, "1965",
       [&](auto& z) { return datum(kniha(z).DatumVydaniOriginalu); }, "1965-01-01"},
      {"AudioOSA", 1, "OSA 12", [&](auto& z) { return audio(z).OSA.utf8(); }, "OSA 12"},
      {"AudioOchranaProtiKopirovani", 1, "1",
       [&](auto& z) { return std::to_string(audio(z).OchranaProtiKopirovani); }, "1"},
      {"VideoOSA", 2, "OSA 7", [&](auto& z) { return video(z).OSA.utf8(); }, "OSA 7"},
      {"VideoOchranaProtiKopirovani", 2, "1",
       [&](auto& z) { return std::to_string(video(z).OchranaProtiKopirovani); }, "1"},
      {"Barevny", 2, "0", [&](auto& z) { return std::to_string(video(z).Barevny); }, "0"},
      {"ObsahujeMenu", 2, "0", [&](auto& z) { return std::to_string(video(z).ObsahujeMenu); }, "0"},
      {"Barevny", 2, "", [&](auto& z) { return std::to_string(video(z).Barevny); }, "1"},
      {"NormaObrazu", 2, "SECAM", [&](auto& z) { return std::to_string(video(z).NormaObrazu); },
       "2"},
      {"FormatObrazu", 2, "16:9", [&](auto& z) { return std::to_string(video(z).FormatObrazu); },
       "2"},
      {"KvalitaObrazu", 2, "80%", [&](auto& z) { return std::to_string(video(z).KvalitaObrazu); },
       "3"},
  };
  for (const auto& p : pripady) {
    vymena::PripravenyImport imp;
    std::string chyba;
    // The value is put in quotes because one of them, the placement of pictures, contains a comma
    // and would otherwise make a fourth cell.
    const std::string csv = std::string("Nazev,Typ,") + p.pole + "\nA," + std::to_string(p.typ) +
                            ",\"" + p.hodnota + "\"\n";
    ASSERT_TRUE(priprav(csv, imp, chyba)) << p.pole << ": " << chyba;
    ASSERT_EQ(imp.Pocet(), 1u);
    EXPECT_EQ(p.cti(imp.Zaznam(0).zaznam), p.ocekavano) << p.pole << " = " << p.hodnota;
  }
}

TEST_F(ImportCsv, PartValuesOutsideTheirFieldNameTheRow) {
  // These values are near misses: a name that is not in the list, codes outside the range, a flag
  // given as a word or as 2, a day that February does not have, a percentage that is not one of
  // the offered steps, and a negative page count. A refusal is expected rather than a silent
  // default.
  const struct {
    const char* pole;
    int typ;
    const char* hodnota;
  } pripady[] = {
      {"Vazba", 3, "Kroužková"},   {"Vazba", 3, "6"},       {"StavKnihy", 3, "-1"},
      {"Zalozka", 3, "ano"},       {"Barevny", 2, "2"},     {"DatumNarozeniAutora", 3, "31.2.1920"},
      {"KvalitaObrazu", 2, "85%"}, {"PocetStran", 3, "-5"},
  };
  for (const auto& p : pripady) {
    vymena::PripravenyImport imp;
    std::string chyba;
    EXPECT_FALSE(priprav(std::string("Nazev,Typ,") + p.pole + "\nA," + std::to_string(p.typ) + "," +
                             p.hodnota + "\n",
                         imp, chyba));
    EXPECT_EQ(chyba, std::string("Řádek 2: hodnota „") + p.hodnota + "“ nepatří do položky " +
                         p.pole + " (sloupec 3).");
  }
}

// Every field the mapping offers has a name and a caption of its own, so that choosing one
// never picks another.
TEST(PoleImportu, NamesAndCaptionsAreDistinct) {
  // Both sets live outside the loops, so a name or caption used in one list and again in the other
  // is caught as well.
  std::set<std::string> nazvy, popisky;
  for (const auto& pole : {vymena::VsechnaPole(), vymena::PoleCasti()}) {
    for (const vymena::PoleZaznamu& p : pole) {
      EXPECT_TRUE(nazvy.insert(p.nazev).second) << p.nazev;
      EXPECT_TRUE(popisky.insert(p.popisek).second) << p.popisek;
      // Addresses are compared, which shows that the lookup returns this very entry and not
      // another one with an equal name.
      EXPECT_EQ(vymena::NajdiPoleImportu(p.nazev), &p);
    }
  }
}

// A CSV value the code page cannot hold is written in Latin letters where it can be;
// what still became "?" is named by row, record and field, once per field.
TEST_F(ImportCsv, TextOutsideTheCodePageIsTransliteratedAndLossesNoted) {
  vymena::PripravenyImport imp;
  std::string chyba;
  ASSERT_TRUE(
      priprav("Nazev,PuvodniNazev,Interpret,Typ,Kategorie\n"
              "Москва,ひろみ,Ærø,1,Джаз\n"
              "Koncert,上原ひろみ 🎹,上原ひろみ🎷,1,Jazz\n"
              "Trio,上原ひろみ,Hiromi,1,Jazz\n",
              imp, chyba))
      << chyba;
  ASSERT_EQ(imp.Pocet(), 3u);
  EXPECT_EQ(imp.Zaznam(0).zaznam.Nazev.utf8(), "Moskva");
  EXPECT_EQ(imp.Zaznam(0).zaznam.PuvodniNazev.utf8(), "hiromi");
  EXPECT_EQ(imp.Zaznam(0).zaznam.Interpret.utf8(), "AEro");
  EXPECT_EQ(imp.Zaznam(0).kategorie, std::vector<std::string>{"Džaz"});
  // Each of the two kanji becomes a question mark, the kana after them are spelled in Latin
  // letters with a space put between, and the emoji gives a single question mark although it takes
  // four bytes in UTF-8.
  EXPECT_EQ(imp.Zaznam(1).zaznam.PuvodniNazev.utf8(), "?? hiromi ?");
  EXPECT_EQ(imp.Zaznam(1).zaznam.Interpret.utf8(), "?? hiromi?");
  EXPECT_EQ(imp.Zaznam(2).zaznam.PuvodniNazev.utf8(), "?? hiromi");
  // The header is row 1, so the second record is in row 3. The first record is missing from the
  // list because its letters could be transliterated without loss, and fields are named by their
  // captions and not by the column headers.
  EXPECT_EQ(imp.upozorneni,
            (std::vector<std::string>{"Řádek 3, záznam „Koncert“: znaky, které databáze neumí "
                                      "uložit, jsou nahrazeny otazníkem (Původní název, "
                                      "Interpret / režie / autor).",
                                      "Řádek 4, záznam „Trio“: znaky, které databáze neumí "
                                      "uložit, jsou nahrazeny otazníkem (Původní název)."}));
}

// The summary window's texts come from the model; the window's answer decides alone,
// without a question through the dialogs.
TEST_F(ImportCsv, SummaryBeforeAddingAndItsAnswer) {
  vymena::PripravenyImport csv, imp;
  std::string chyba;
  ASSERT_TRUE(
      priprav("Nazev,PuvodniNazev,Interpret,Typ\nPelíšky,,Jan Hřebejk,2\nA,B,C,3\n", csv, chyba))
      << chyba;
  // The first record with a year and a cover, which the file does not give.
  vymena::PripravenyZaznam prvni = csv.Zaznam(0);
  prvni.zaznam.DatumVydani.Rok = 1999;
  prvni.obrazek = "x";
  imp.Pridej(prvni);
  imp.Pridej(csv.Zaznam(1));
  // The contact list made below is new and has no Jana, so this one loan is counted both as a loan
  // and as a new contact.
  imp.pujcky.push_back({1, "Jana", {}, {}, ""});
  imp.upozorneni = {"Řádek 3, záznam „A“: obal nelze přečíst."};
  imp.vynechanaPole = {"rating", "seen"};
  TNKontakty kontakty(kontext);
  const vymena::SouhrnImportu s = vymena::SouhrnPredPridanim(imp, &kontakty);
  EXPECT_EQ(s.druhy, "Druhy záznamů: audio 0, video 1, kniha 1.");
  EXPECT_EQ(s.dalsi, "Dále: 1 obal, 1 výpůjčka, 1 nový kontakt.");
  EXPECT_EQ(s.vynechana,
            "Tyto položky souboru nemají v záznamech místo a nebudou převzaty: rating, seen.");
  EXPECT_EQ(s.upozorneni, imp.upozorneni);
  ASSERT_EQ(s.prvni.size(), 2u);
  // Puts the preview's columns into one vector, so that a single comparison covers the row and
  // prints it whole on failure. A record without a year shows an empty text there.
  const auto radek = [](const vymena::RadekNahledu& r) {
    return std::vector<std::string>{r.nazev, r.originalniNazev, r.osoby, r.rok, r.druh};
  };
  EXPECT_EQ(radek(s.prvni[0]),
            (std::vector<std::string>{"Pelíšky", "", "Jan Hřebejk", "1999", "video"}));
  EXPECT_EQ(radek(s.prvni[1]), (std::vector<std::string>{"A", "B", "C", "", "kniha"}));
  EXPECT_EQ(s.otazka, "Přidat 2 záznamy do databáze?");

  imp.Zaznam(0).obrazek.clear();
  std::vector<std::string> videno;
  // Makes a callback that notes the question and gives a fixed answer. The answer is captured by
  // value because the parameter is gone by the time the callback runs, while videno outlives both
  // calls.
  const auto odpoved = [&videno](bool pridat) {
    return [&videno, pridat](const vymena::SouhrnImportu& souhrn) {
      videno.push_back(souhrn.otazka);
      return pridat;
    };
  };
  EXPECT_EQ(vymena::PotvrdAPridej(db, dialogy, imp, &kontakty, odpoved(false)), 0);
  EXPECT_EQ(db.Pocet(), 0);
  EXPECT_EQ(vymena::PotvrdAPridej(db, dialogy, imp, &kontakty, odpoved(true)), 2);
  EXPECT_EQ(db.Pocet(), 2);
  // Two equal entries show that the callback ran once for each call, for the refusal as well as
  // for the consent.
  EXPECT_EQ(videno, std::vector<std::string>(2, "Přidat 2 záznamy do databáze?"));
  EXPECT_TRUE(dialogy.zpravy.empty());
}

}  // namespace
