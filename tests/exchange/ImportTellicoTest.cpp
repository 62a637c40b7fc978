/*
 * Takes Tellico collections, as bare XML and as .tc archives, through PripravTellico into a
 * PripravenyImport and, in some tests, on into the database. PridejDoDatabaze adds the records
 * outright, while PotvrdAPridej first puts a question whose text and answer go through the
 * fixture's dialogs, so an answer has to be queued before the call. The helpers priprav and chyba
 * cover the two outcomes of reading: records, or a message and nothing prepared. Line numbers
 * expected for fixture files are counted from their text, so those files may change.
 */
#include "exchange/ImportTellico.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ZipFixtury.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/PocetTvaru.h"
#include "media/SkladObalu.h"
#include "support/DatabazeFixture.h"

namespace {

std::string fixtura(const char* nazev) {
  std::string data;
  EXPECT_TRUE(fileio::readWholeFile(QStringLiteral(VTLN_EXCHANGE_DATA "/") + nazev, data)) << nazev;
  return data;
}

class Tellico : public DatabazeFixture {
 protected:
  // Uses EXPECT because ASSERT cannot stand in a function that returns a value. A failed read
  // therefore still returns, and the tests check Pocet with ASSERT before they index into the
  // records.
  vymena::PripravenyImport priprav(const std::string& data) {
    vymena::PripravenyImport imp;
    std::string chyba;
    EXPECT_TRUE(vymena::JeTellico(data));
    EXPECT_TRUE(vymena::PripravTellico(data, imp, chyba)) << chyba;
    return imp;
  }
  // For input that must be refused: returns the message after checking that no record was left
  // behind. JeTellico is not asked, as some of these texts are not Tellico collections at all.
  std::string chyba(const std::string& data) {
    vymena::PripravenyImport imp;
    std::string text;
    EXPECT_FALSE(vymena::PripravTellico(data, imp, text));
    EXPECT_TRUE(imp.Pocet() == 0);
    return text;
  }
};

TEST_F(Tellico, BooksWithInlineCoverBecomeRecords) {
  vymena::PripravenyImport imp = priprav(fixtura("knihy.xml"));
  ASSERT_EQ(imp.Pocet(), 2u);
  const vymena::PripravenyZaznam b = imp.Zaznam(0);
  EXPECT_EQ(b.zaznam.Typ, 3);
  EXPECT_NE(b.zaznam.KnihaInfo, nullptr);
  EXPECT_EQ(b.zaznam.Nazev.utf8(), "Babička");
  EXPECT_EQ(b.zaznam.Interpret.utf8(), "Božena Němcová");
  EXPECT_EQ(b.zaznam.DatumVydani.Rok, 1855);
  EXPECT_EQ(b.zaznam.Jazyk.utf8(), "čeština");
  EXPECT_EQ(b.zaznam.Poznamka.utf8(), "Obrazy venkovského života & „příroda“");
  EXPECT_EQ(b.kategorie, (std::vector<std::string>{"Próza", "Klasika"}));
  EXPECT_EQ(b.klicovaSlova, (std::vector<std::string>{"venkov"}));
  EXPECT_EQ(b.obrazek, fixtura("obal.jpg"));
  EXPECT_TRUE(imp.Zaznam(1).obrazek.empty());

  ASSERT_EQ(vymena::PridejDoDatabaze(db, imp), 2);
  ASSERT_EQ(db[0].Obaly.Pocet(), 1);
  // A cover added to the database has two parts: a preview stays in the record as Nahled, and a
  // picture file lies in the cover folder under the name in Soubor.
  EXPECT_FALSE(db[0].Obaly[0].Nahled.empty());
  EXPECT_TRUE(QFile::exists(obaly::SlozkaObalu(db) + "/" + qs(db[0].Obaly[0].Soubor)));
  // Próza comes in as plain text; adding the records must put it in the category list, where a
  // negative result would mean not found.
  EXPECT_GE(db.SeznamKategorii.NajdiNazev(cz("Próza"), false), 0);
  EXPECT_EQ(db[1].Obaly.Pocet(), 0);
  EXPECT_TRUE(dialogy.zpravy.empty()) << dialogy.posledni();
}

TEST_F(Tellico, MusicTakesEveryArtistAsTellicoShowsThem) {
  vymena::PripravenyImport imp = priprav(fixtura("hudba.xml"));
  ASSERT_EQ(imp.Pocet(), 1u);
  const vymena::PripravenyZaznam a = imp.Zaznam(0);
  EXPECT_EQ(a.zaznam.Typ, 1);
  EXPECT_NE(a.zaznam.AudioInfo, nullptr);
  // More than one artist goes into the single Interpret field, joined by a semicolon and a space.
  EXPECT_EQ(a.zaznam.Interpret.utf8(), "Marta Kubišová; Václav Neckář");
  EXPECT_EQ(a.klicovaSlova, (std::vector<std::string>{"šedesátá léta", "vinyl"}));
}

TEST_F(Tellico, ArchiveWithPictureFolder) {
  const std::string tc = archiv(file("filmy.tc"), {{"tellico.xml", fixtura("filmy.xml")},
                                                   {"images/pelisky.jpeg", fixtura("obal.jpg")}});
  vymena::PripravenyImport imp = priprav(tc);
  ASSERT_EQ(imp.Pocet(), 2u);
  const vymena::PripravenyZaznam f = imp.Zaznam(0);
  EXPECT_EQ(f.zaznam.Typ, 2);
  EXPECT_EQ(f.zaznam.Nazev.utf8(), "Pelíšky");
  EXPECT_EQ(f.zaznam.PuvodniNazev.utf8(), "Cosy Dens");
  EXPECT_EQ(f.zaznam.Interpret.utf8(), "Jan Hřebejk");
  EXPECT_EQ(f.zaznam.ZemePuvodu.utf8(), "Česko");
  EXPECT_EQ(f.zaznam.Popis.utf8(), "Vánoce 1967 ve dvou rodinách.");
  EXPECT_EQ(f.zaznam.DatumVydani.Rok, 1999);
  EXPECT_EQ(f.obrazek, fixtura("obal.jpg"));
}

// One megabyte of picture named by 300 entries: a copy for each would hold 300 MB, and
// a file of a few kilobytes could ask for any amount.
TEST_F(Tellico, OnePictureNamedByManyEntriesTakesBoundedMemory) {
  const std::string obrazek(1u << 20, 'x');
  // Builds 300 entries that all name a.jpeg. Inline pictures are placed after the entries, so a
  // cover's bytes are not yet known when the entry naming it is read.
  const auto sbirka = [](const std::string& obrazky) {
    std::string xml = "<tellico><collection type=\"2\">";
    for (int i = 0; i < 300; ++i)
      xml += "<entry><title>F</title><cover>a.jpeg</cover></entry>";
    return xml + obrazky + "</collection></tellico>";
  };
  const std::string vlozeny = "<images><image id=\"a.jpeg\">" +
                              QByteArray::fromStdString(obrazek).toBase64().toStdString() +
                              "</image></images>";
  const struct {
    const char* jak;
    std::string data;
  } pripady[] = {
      {"in the archive",
       archiv(file("obal.tc"), {{"tellico.xml", sbirka("")}, {"images/a.jpeg", obrazek}})},
      {"inline", sbirka(vlozeny)},
  };
  for (const auto& p : pripady) {
    const vymena::PripravenyImport imp = priprav(p.data);
    ASSERT_EQ(imp.Pocet(), 300u) << p.jak;
    size_t celkem = 0;
    for (const vymena::PripravenyZaznam& z : imp.Zaznamy())
      celkem += z.obrazek.size();
    EXPECT_EQ(imp.Zaznam(0).obrazek, obrazek) << p.jak;
    // 300 pictures of 1 MiB exceed the 256 MiB limit, so at most 256 records can have one and at
    // least 44 stay bare. The first record gets its cover and the last does not.
    EXPECT_TRUE(imp.Zaznam(imp.Pocet() - 1).obrazek.empty()) << p.jak;
    EXPECT_LE(celkem, 256u << 20) << p.jak;
    // Every record left bare is named, and the question shows the first ten of them.
    const auto holych = std::count_if(imp.Zaznamy().begin(), imp.Zaznamy().end(),
                                      [](const auto& z) { return z.obrazek.empty(); });
    ASSERT_EQ(imp.upozorneni.size(), static_cast<size_t>(holych)) << p.jak;
    const std::string nevejde =
        "Řádek 1, záznam „F“: obal se už nevejde, obaly jednoho importu mohou mít nejvýše 256 MB.";
    EXPECT_EQ(imp.upozorneni.back(), nevejde) << p.jak;
    // The question repeats the warning ten times, then gives the total, the records by kind, the
    // number of covers kept, and five titles before the ellipsis.
    std::string otazka = "Některé části souboru nelze převzít:\n";
    for (int i = 0; i < 10; ++i)
      otazka += nevejde + "\n";
    otazka += "… a další (celkem " + std::to_string(holych) +
              ").\n\nDruhy záznamů: audio 0, video 0, kniha 300.\nDále: " +
              PocetTvaru(300 - holych, "obal", "obaly", "obalů") +
              ".\nPrvní záznamy: F; F; F; F; F; …\n\nPřidat 300 záznamů do databáze?";
    // The answer is queued first, since PotvrdAPridej asks during the call. After Ne it reports 0
    // records added.
    dialogy.odpovedi.push_back(Odpoved::Ne);
    // imp is const, so the call gets a copy it may change.
    vymena::PripravenyImport kopie = imp;
    EXPECT_EQ(vymena::PotvrdAPridej(db, dialogy, kopie), 0);
    EXPECT_EQ(dialogy.posledni(), otazka) << p.jak;
  }
}

// Tellico's DTD has no original title: our export writes it as the alternative titles,
// which a file's own original title, where it has one, goes before.
TEST_F(Tellico, OriginalTitleFromAlternativeTitlesUnlessTheFileHasOne) {
  const std::string alt =
      "<alttitles><alttitle><column>Cosy Dens</column></alttitle>"
      "<alttitle><column>Pelisky</column></alttitle></alttitles>";
  vymena::PripravenyImport imp = priprav(
      "<tellico><collection type=\"3\"><fields><field name=\"alttitle\" title=\"Jiné názvy\"/>"
      "</fields><entry><title>Pelíšky</title>" +
      alt +
      "<url>http://pelisky.cz</url></entry><entry><title>Obecná škola</title>"
      "<origtitle>The Elementary School</origtitle>" +
      alt + "</entry></collection></tellico>");
  ASSERT_EQ(imp.Pocet(), 2u);
  EXPECT_EQ(imp.Zaznam(0).zaznam.PuvodniNazev.utf8(), "Cosy Dens; Pelisky");
  EXPECT_EQ(imp.Zaznam(0).zaznam.Homepage.utf8(), "http://pelisky.cz");
  EXPECT_EQ(imp.Zaznam(1).zaznam.PuvodniNazev.utf8(), "The Elementary School");
  // The second film already has an origtitle, so its alternative titles find no place. They are
  // listed as left out under the title that the fields element gives them, not under alttitle.
  EXPECT_EQ(imp.vynechanaPole, std::vector<std::string>{"Jiné názvy"});
}

// A cover whose member in the archive is damaged leaves its record bare, and before
// anything is added the question says which record lost its cover and why.
TEST_F(Tellico, DamagedCoverIsNamedAndItsRecordAddedBare) {
  const std::string xml = fixtura("filmy.xml");
  const std::string jpeg = fixtura("obal.jpg");
  // The member is stored without compression, so its compressed length is simply the number of
  // bytes to read. Set to 0, it yields no data while the recorded size stays that of the picture,
  // and the two numbers appear in the warning.
  const std::string tc = prepis(
      archiv(file("filmy.tc"), {{"tellico.xml", xml}, {"images/pelisky.jpeg", jpeg}}, ZIP_CM_STORE),
      "images/pelisky.jpeg", PoleHlavicky::Komprimovana, 0);
  vymena::PripravenyImport imp = priprav(tc);
  ASSERT_EQ(imp.Pocet(), 2u);
  EXPECT_TRUE(imp.Zaznam(0).obrazek.empty());
  const auto radek = std::count(xml.begin(), xml.begin() + xml.find("<entry"), '\n') + 1;
  const std::string upozorneni =
      "Řádek " + std::to_string(radek) +
      ", záznam „Pelíšky“: obal nelze přečíst. Soubor images/pelisky.jpeg v archivu je "
      "poškozený: podle archivu má " +
      std::to_string(jpeg.size()) + " B, jeho data mají 0 B.";
  EXPECT_EQ(imp.upozorneni, std::vector<std::string>{upozorneni});

  dialogy.odpovedi.push_back(Odpoved::Ano);
  // A lost cover does not hold back its record: after Ano both films are added.
  EXPECT_EQ(vymena::PotvrdAPridej(db, dialogy, imp), 2);
  EXPECT_EQ(dialogy.posledni(), "Některé části souboru nelze převzít:\n" + upozorneni +
                                    "\n\nDruhy záznamů: audio 0, video 2, kniha 0.\nPrvní "
                                    "záznamy: Pelíšky (1999); Obecná škola (1991).\n\nPřidat 2 "
                                    "záznamy do databáze?");
  EXPECT_EQ(db[0].Obaly.Pocet(), 0);
  EXPECT_EQ(db[0].Nazev.utf8(), "Pelíšky");
}

TEST_F(Tellico, DamagedInputSaysWhereAndGivesNothing) {
  const std::string tc = archiv(file("filmy.tc"), {{"tellico.xml", fixtura("filmy.xml")}});
  // A zip archive keeps its directory at the end, so half a file has lost it.
  EXPECT_EQ(chyba(tc.substr(0, tc.size() / 2)), "Archiv .tc je poškozený nebo neúplný.");
  EXPECT_EQ(chyba(archiv(file("jiny.tc"), {{"data.xml", "<tellico/>"}})),
            "Archiv neobsahuje soubor tellico.xml.");
  // The size recorded in the archive is set to 10 while the data stay whole; the mismatch is
  // refused rather than the text cut to the recorded size.
  EXPECT_EQ(chyba(prepis(tc, "tellico.xml", PoleHlavicky::Velikost, 10)),
            "Soubor tellico.xml v archivu je poškozený: podle archivu má 10 B, jeho data mají " +
                std::to_string(fixtura("filmy.xml").size()) + " B.");
  std::string xml = fixtura("knihy.xml");
  xml.replace(xml.find("</title>"), 8, "");  // the first entry's title left open
  // The reader notices at the entry's end tag, which does not close the title.
  const auto radek = std::count(xml.begin(), xml.begin() + xml.find("</entry>"), '\n') + 1;
  EXPECT_EQ(chyba(xml).rfind("Soubor vypadá jako sbírka Tellico, ale je poškozený: chyba XML na "
                             "řádku " +
                                 std::to_string(radek) + ", sloupci ",
                             0),
            0u)
      << chyba(xml);
  EXPECT_EQ(chyba("<?xml version=\"1.0\"?><sbirka/>"),
            "Soubor není sbírka Tellico: chybí prvek <tellico>.");
  EXPECT_EQ(chyba("<tellico syntaxVersion=\"13\"><collection type=\"2\"/></tellico>"),
            "Soubor zapsala novější verze programu Tellico (verze formátu 13), Vitrolan přečte "
            "verze nejvýše 12.");
  EXPECT_EQ(chyba("<?xml version=\"1.0\"?>\n<tellico syntaxVersion=\"11\">\n<collection "
                  "type=\"2\">\n<entry><title>A</title>"),
            "Soubor je neúplný: končí na řádku 4 uprostřed sbírky Tellico.");
  // More entries than a database holds are refused while reading, not once prepared.
  std::string mnoho = "<tellico><collection type=\"2\">";
  // The <= makes one entry more than kKapacita allows.
  for (int i = 0; i <= TNMediaList::kKapacita; ++i)
    mnoho += "<entry><title>A</title></entry>";
  EXPECT_EQ(chyba(mnoho + "</collection></tellico>"),
            "Záznamy se do databáze nevejdou: databáze pojme nejvýše 100000 záznamů.");
  EXPECT_FALSE(vymena::JeTellico("Nazev,Typ\nA,1\n"));
}

// Tellico's types: 1 custom, 2 books, 3 videos, 4 music; every other kind is refused by
// its name rather than dropped.
TEST_F(Tellico, CollectionTypesGiveTheirRecordTypeOrAreRefusedByName) {
  const auto sbirka = [](int typ) {
    return "<tellico syntaxVersion=\"11\"><collection type=\"" + std::to_string(typ) +
           "\"><entry><title>A</title></entry></collection></tellico>";
  };
  // Left is Tellico's type number, right the Typ of the record made from it: books go from 2 to 3,
  // videos from 3 to 2, music from 4 to 1, so the numbers must be mapped and not copied.
  const std::pair<int, int> typy[] = {{2, 3}, {3, 2}, {4, 1}};
  for (const auto& [tellico, nas] : typy) {
    const vymena::PripravenyImport imp = priprav(sbirka(tellico));
    ASSERT_EQ(imp.Pocet(), 1u) << tellico;
    EXPECT_EQ(imp.Zaznam(0).zaznam.Typ, nas) << tellico;
  }
  // Kinds with a name are refused by it; 99 has none, so the message carries the number.
  const std::pair<int, const char*> odmitnute[] = {{1, "vlastní sbírka"},
                                                   {6, "komiksy"},
                                                   {8, "mince"},
                                                   {11, "videohry"},
                                                   {99, "neznámého druhu 99"}};
  for (const auto& [tellico, druh] : odmitnute) {
    EXPECT_EQ(chyba(sbirka(tellico)), std::string("Sbírku Tellico druhu „") + druh +
                                          "“ nelze převzít: Vitrolan má záznamy jen pro hudbu, "
                                          "filmy a knihy.");
  }
}

// What Tellico itself takes is taken: an entry without a title, a year that is not a
// number (kept in the note), a missing namespace, a control character; the year comes
// from the year field and never from the created or modified date.
TEST_F(Tellico, ToleratesWhatTellicoTolerates) {
  // The form feed in the comments is a character XML 1.0 forbids, which a strict parser would stop
  // at. Both entries have a wine field, and the cdate and mdate of the second contain year
  // elements of their own that must not be taken for the year of issue.
  const vymena::PripravenyImport imp = priprav(
      "<tellico syntaxVersion=\"10\"><collection type=\"3\"><fields>"
      "<field name=\"year\" type=\"6\" title=\"Year\"/>"
      "<field name=\"wine\" type=\"1\" title=\"Víno\"/></fields>"
      "<entry><year>MCM</year><comments>a\x0c b</comments><wine>Ryzlink</wine></entry>"
      "<entry><title>B</title><cdate><year>2011</year><month>5</month><day>2</day></cdate>"
      "<mdate><year>2026</year><month>1</month><day>3</day></mdate><wine>Frankovka</wine>"
      "</entry></collection></tellico>");
  ASSERT_EQ(imp.Pocet(), 2u);
  EXPECT_TRUE(imp.Zaznam(0).zaznam.Nazev.empty());
  // The oldest files, written when the program was called Bookcase.
  EXPECT_EQ(priprav("<bookcase syntaxVersion=\"5\"><collection type=\"2\"><entry><title>A"
                    "</title></entry></collection></bookcase>")
                .Pocet(),
            1u);
  EXPECT_EQ(imp.Zaznam(0).zaznam.DatumVydani.Rok, 0);
  // The form feed becomes a space, so with the one after it a and b stand two apart. The unusable
  // year follows after a blank line, behind its label.
  EXPECT_EQ(imp.Zaznam(0).zaznam.Poznamka.utf8(), "a  b\r\n\r\nRok: MCM");
  EXPECT_EQ(imp.Zaznam(1).zaznam.DatumVydani.Rok, 0);
  EXPECT_EQ(imp.Zaznam(1).zaznam.Vytvoreno.Rok, 2011);
  EXPECT_EQ(imp.Zaznam(1).zaznam.Vytvoreno.Mesic, 5);
  EXPECT_EQ(imp.vynechanaPole, std::vector<std::string>{"Víno"});
  dialogy.odpovedi.push_back(Odpoved::Ne);
  vymena::PripravenyImport kopie = imp;
  EXPECT_EQ(vymena::PotvrdAPridej(db, dialogy, kopie), 0);
  // A record with an empty Nazev is shown as (bez názvu), and no year follows a title when the
  // record has none.
  EXPECT_EQ(dialogy.posledni(),
            "Tyto položky souboru nemají v záznamech místo a nebudou převzaty: Víno.\n\n"
            "Druhy záznamů: audio 0, video 2, kniha 0.\nPrvní záznamy: (bez názvu); B.\n\n"
            "Přidat 2 záznamy do databáze?");
}

// Prices in crowns become the purchase price; others, and dates that are no date, stay
// in the note as written.
TEST_F(Tellico, PriceAndPurchaseDate) {
  const vymena::PripravenyImport imp = priprav(
      "<tellico><collection type=\"2\"><entry><title>A</title><pur_price>199,90 Kč</pur_price>"
      "<pur_date>2020-03-04</pur_date></entry><entry><title>B</title>"
      "<pur_price>$12.99</pur_price><pur_date>někdy</pur_date><comments>Pěkná</comments>"
      "</entry></collection></tellico>");
  ASSERT_EQ(imp.Pocet(), 2u);
  // Prices are kept in hundredths of a crown: 199,90 Kč becomes 19990.
  EXPECT_EQ(imp.Zaznam(0).zaznam.PorizovaciCena, 19990);
  EXPECT_EQ(imp.Zaznam(0).zaznam.DatumPorizeni.Rok, 2020);
  EXPECT_EQ(imp.Zaznam(0).zaznam.DatumPorizeni.Mesic, 3);
  EXPECT_EQ(imp.Zaznam(1).zaznam.PorizovaciCena, 0);
  // The file's own comment comes first, then a blank line, then a labelled line for each value
  // that could not be converted; the lines are parted by CR LF.
  EXPECT_EQ(imp.Zaznam(1).zaznam.Poznamka.utf8(),
            "Pěkná\r\n\r\nDatum pořízení: někdy\r\nPořizovací cena: $12.99");
}

// Covers kept beside the file: Tellico's "<name>_files" folder, or a path relative to it.
TEST_F(Tellico, CoversBesideTheFile) {
  const std::string jpeg = fixtura("obal.jpg");
  // The folder name comes from sbirka.xml, the path passed below, which is not written itself.
  ASSERT_TRUE(QDir(env.tmp.path()).mkpath(QStringLiteral("sbirka_files")));
  ASSERT_TRUE(QDir(env.tmp.path()).mkpath(QStringLiteral("obrazky")));
  ASSERT_TRUE(fileio::writeFileAtomic(file("sbirka_files/a.jpeg"), jpeg));
  ASSERT_TRUE(fileio::writeFileAtomic(file("obrazky/b.jpeg"), jpeg));
  vymena::PripravenyImport imp;
  std::string text;
  // Called directly because priprav passes no path, and without one there is no folder to search.
  ASSERT_TRUE(vymena::PripravTellico(
      "<tellico><collection type=\"2\"><entry><title>A</title><cover>a.jpeg</cover></entry>"
      "<entry><title>B</title><cover>obrazky/b.jpeg</cover></entry></collection></tellico>",
      imp, text, file("sbirka.xml")))
      << text;
  ASSERT_EQ(imp.Pocet(), 2u);
  // a.jpeg is found in sbirka_files, obrazky/b.jpeg from the folder that would hold the collection
  // file.
  EXPECT_EQ(imp.Zaznam(0).obrazek, jpeg);
  EXPECT_EQ(imp.Zaznam(1).obrazek, jpeg);
  EXPECT_TRUE(imp.upozorneni.empty());
}

}  // namespace
