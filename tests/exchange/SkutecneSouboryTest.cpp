// The import on files that other catalogue programs really wrote (../shared/peers beside
// the source tree). A clone without that folder skips these tests.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "contacts/TNKontakty.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "exchange/ImportSouboru.h"
#include "exchange/ImportTellico.h"
#include "support/DatabazeFixture.h"

namespace {

// VTLN_PEERS is a string literal set by the build, joined with the slash at compile time; the path
// has to be a constant there, not a variable.
QString cesta(const char* nazev) {
  return QStringLiteral(VTLN_PEERS "/") + QString::fromUtf8(nazev);
}

// The helpers read a file and prepare its import, and the tests then look at the prepared records
// or add them to the db of the base fixture. The helpers return values, where ASSERT macros cannot
// be used, so they note a failure with EXPECT and go on. That is why the tests assert the count
// before they take a record.
class SkutecneSoubory : public DatabazeFixture {
 protected:
  // A skip in SetUp keeps the test body from running. Just the folder is looked for: if it is
  // there and one file is missing, the test fails in data() instead of being skipped.
  void SetUp() override {
    if (!QFileInfo(QStringLiteral(VTLN_PEERS)).isDir())
      GTEST_SKIP() << "Soubory jiných programů nejsou k dispozici: " << VTLN_PEERS;
  }
  // Takes the bare file name and gives the file's bytes. A failed read is reported under that
  // name.
  std::string data(const char* nazev) {
    std::string out;
    EXPECT_TRUE(fileio::readWholeFile(cesta(nazev), out)) << nazev;
    return out;
  }
  // The direct way into the Tellico import, past the choice of format, with a check that the data
  // are recognised as Tellico first. The path goes along because a cover may lie beside the file
  // instead of inside it.
  vymena::PripravenyImport tellico(const char* nazev) {
    vymena::PripravenyImport imp;
    std::string chyba;
    const std::string d = data(nazev);
    EXPECT_TRUE(vymena::JeTellico(d)) << nazev;
    EXPECT_TRUE(vymena::PripravTellico(d, imp, chyba, cesta(nazev))) << nazev << ": " << chyba;
    return imp;
  }
  // The way a user's file takes: PripravSoubor finds out the format from the data itself and has
  // to end with a prepared import. The message of a failed one is printed with the file name.
  vymena::PripravenyImport pripravSoubor(const char* nazev) {
    vymena::PripravenyImport imp;
    std::string chyba;
    EXPECT_EQ(vymena::PripravSoubor(data(nazev), cesta(nazev), imp, chyba),
              vymena::Priprava::Pripraveno)
        << nazev << ": " << chyba;
    return imp;
  }
  // For files that must be refused. Besides the result it checks that no records were left
  // prepared, and it returns the message so that the test can compare its wording.
  std::string chybaSouboru(const char* nazev) {
    vymena::PripravenyImport imp;
    std::string chyba;
    EXPECT_EQ(vymena::PripravSoubor(data(nazev), cesta(nazev), imp, chyba), vymena::Priprava::Chyba)
        << nazev;
    EXPECT_TRUE(imp.Pocet() == 0);
    return chyba;
  }
  // The same for a refusal by the Tellico import called directly, which answers with false and not
  // with a Priprava value.
  std::string chybaTellico(const char* nazev) {
    vymena::PripravenyImport imp;
    std::string chyba;
    EXPECT_FALSE(vymena::PripravTellico(data(nazev), imp, chyba, cesta(nazev))) << nazev;
    EXPECT_TRUE(imp.Pocet() == 0);
    return chyba;
  }
};

TEST_F(SkutecneSoubory, TellicoBookWithCoverInTheArchive) {
  const vymena::PripravenyImport imp = tellico("with-image.tc");
  // An ASSERT and not an EXPECT: with no record prepared, the lines below would read one that does
  // not exist.
  ASSERT_EQ(imp.Pocet(), 1u);
  const vymena::PripravenyZaznam k = imp.Zaznam(0);
  EXPECT_EQ(k.zaznam.Typ, 3);
  // The details of a book hang on a pointer of their own, so it is checked before the many lines
  // that go through it.
  ASSERT_NE(k.zaznam.KnihaInfo, nullptr);
  EXPECT_EQ(k.zaznam.Nazev.utf8(), "Catching Fire (The Second Book of the Hunger Games)");
  EXPECT_EQ(k.zaznam.Interpret.utf8(), "Collins, Suzanne");
  // The publication year, not the years of the created and modified dates.
  EXPECT_EQ(k.zaznam.DatumVydani.Rok, 2009);
  EXPECT_EQ(k.zaznam.Vytvoreno.Rok, 2012);
  EXPECT_EQ(k.zaznam.KnihaInfo->ISBN.utf8(), "0-439-02349-1");
  EXPECT_EQ(k.zaznam.KnihaInfo->Nakladatelstvi.utf8(), "Scholastic Press");
  EXPECT_EQ(k.zaznam.KnihaInfo->PocetStran, 391);
  EXPECT_EQ(k.zaznam.KnihaInfo->CisloVydani, 1);
  EXPECT_EQ(k.zaznam.KnihaInfo->Desky, 1);  // Hardback
  EXPECT_EQ(k.zaznam.Jazyk.utf8(), "English");
  EXPECT_EQ(k.zaznam.Hodnoceni, 60);  // 3 of 5
  // The note is long, so just its beginning is compared: rfind from position 0 gives 0 only for a
  // text that begins so.
  EXPECT_EQ(k.zaznam.Poznamka.utf8().rfind("Against all odds, Katniss Everdeen", 0), 0u);
  EXPECT_EQ(k.obrazek.substr(0, 3), "\xFF\xD8\xFF");  // the JPEG of images/
  EXPECT_TRUE(imp.upozorneni.empty());
  // Fields that have no place in the record are not dropped in silence: their titles are
  // collected, and the test looks for two of them without minding their order or what else is
  // listed.
  EXPECT_NE(std::find(imp.vynechanaPole.begin(), imp.vynechanaPole.end(), "Gift"),
            imp.vynechanaPole.end());
  EXPECT_NE(std::find(imp.vynechanaPole.begin(), imp.vynechanaPole.end(), "Amazon Link"),
            imp.vynechanaPole.end());
}

TEST_F(SkutecneSoubory, TellicoVideosWithCastAndLoans) {
  const vymena::PripravenyImport imp = tellico("movies-many.tc");
  ASSERT_EQ(imp.Pocet(), 82u);
  // Each of the 82 records must be a video with its details; the title in the message tells which
  // one is not.
  for (const vymena::PripravenyZaznam& z : imp.Zaznamy()) {
    EXPECT_EQ(z.zaznam.Typ, 2) << z.zaznam.Nazev.utf8();
    EXPECT_NE(z.zaznam.VideoInfo, nullptr);
  }
  const vymena::PripravenyZaznam f = imp.Zaznam(0);
  EXPECT_EQ(f.zaznam.Nazev.utf8(), "Kate & Leopold");
  EXPECT_EQ(f.zaznam.Interpret.utf8(), "James Mangold");
  EXPECT_EQ(f.zaznam.DatumVydani.Rok, 2001);
  EXPECT_EQ(f.zaznam.ZemePuvodu.utf8(), "USA");
  // Several languages share the one text field, parted by a comma, while the genres below stay
  // separate entries of a list. Persons are joined by semicolons, as in the script of this film.
  EXPECT_EQ(f.zaznam.Jazyk.utf8(), "English, French");
  EXPECT_EQ(f.kategorie, (std::vector<std::string>{"Romance", "Comedy"}));
  const TNMediaVideo& v = *f.zaznam.VideoInfo;
  // The count comes first because the cast is then read by position; the actors keep the order in
  // which they are expected here.
  ASSERT_EQ(v.Postavy.Pocet(), 2);
  EXPECT_EQ(v.Postavy[0].Herec.utf8(), "Meg Ryan");
  EXPECT_EQ(v.Postavy[0].Postava.utf8(), "Kate");
  EXPECT_EQ(v.Postavy[1].Herec.utf8(), "Hugh Jackman");
  EXPECT_EQ(v.Delka, 118);
  EXPECT_EQ(v.Producent.utf8(), "Cathy Konrad");
  EXPECT_EQ(v.Scenar.utf8(), "James Mangold; Steven Rogers");
  EXPECT_EQ(v.Hudba.utf8(), "Rolfe Kent");
  // Regions and subtitles are still plain names beside the record here. They become entries of the
  // database when the import is added, which the last check of this test looks at.
  EXPECT_EQ(f.regiony, std::vector<std::string>{"Region 1"});
  EXPECT_EQ(f.titulky, (std::vector<std::string>{"English", "Spanish"}));
  ASSERT_EQ(v.Media.Pocet(), 1);
  EXPECT_EQ(v.Media[0].Typ, 4);  // DVD

  // Loans are kept in a list of the import, not inside the records. Two films lent to one person
  // make two loans and, further down, one contact.
  ASSERT_EQ(imp.pujcky.size(), 2u);
  for (const vymena::PripravenaPujcka& p : imp.pujcky)
    EXPECT_EQ(p.jmeno, "Robby");
  // The summary before adding: kinds, loans, the borrower not yet in the address book.
  TNKontakty kontakty(kontext);
  // The address book is still empty, so Robby counts as one new contact. The summary names the
  // first five of the 82 records and ends the list with "…".
  EXPECT_EQ(vymena::ShrnutiImportu(imp, &kontakty),
            "Druhy záznamů: audio 0, video 82, kniha 0.\nDále: 2 výpůjčky, 1 nový kontakt.\n"
            "První záznamy: Kate & Leopold (2001); Spider-Man (2002); 8 Femmes (2002); The Man "
            "from Snowy River (1982); Killing Zoe (1994); …\n\n");
  // The adding gets a copy, so imp stays as it was read from the file.
  vymena::PripravenyImport kopie = imp;
  ASSERT_EQ(vymena::PridejDoDatabaze(db, kopie, &kontakty), 82);
  EXPECT_EQ(db.Pujcky().Pocet(), 2);
  EXPECT_EQ(kontakty.Pocet(), 1);  // one borrower, one contact
  EXPECT_EQ(kontakty[0].CeleJmeno.utf8(), "Robby");
  EXPECT_TRUE(db[0].Pujceno);
  // The record keeps the number of its loan, not a position, so NajdiPujcku has to turn the number
  // into an index first. The title found there shows that the loan belongs to the right film.
  EXPECT_EQ(db.Pujcky()[db.Pujcky().NajdiPujcku(db[0].IDPujcky)].Nazev.utf8(), "Kate & Leopold");
  EXPECT_EQ(db[0].VideoInfo->Regiony.size(), 1u);
}

TEST_F(SkutecneSoubory, TellicoAlbumWithTracksAndLoan) {
  const vymena::PripravenyImport imp = tellico("album-multi-disc.tc");
  ASSERT_EQ(imp.Pocet(), 1u);
  const TNMediaItem a = imp.Zaznam(0).zaznam;
  EXPECT_EQ(a.Typ, 1);
  ASSERT_NE(a.AudioInfo, nullptr);
  EXPECT_EQ(a.Nazev.utf8(), "Silver Lining Suite");
  EXPECT_EQ(a.DatumVydani.Rok, 2021);
  EXPECT_EQ(a.AudioInfo->Vydavatel.utf8(), "Concord Records");
  // 上原ひろみ: the kana in romaji; the kanji have no reading we could give (not the
  // Chinese one), so they are lost, and the summary says where.
  EXPECT_EQ(a.Interpret.utf8(), "?? hiromi");
  // One warning serves the whole record and names the fields concerned, with the tracks together
  // under one word however many of them lost letters.
  EXPECT_EQ(imp.upozorneni,
            std::vector<std::string>{"Záznam „Silver Lining Suite“: znaky, které databáze "
                                     "neumí uložit, jsou nahrazeny otazníkem (Interpret, "
                                     "Stopy)."});
  // The album comes as one medium that holds all nine tracks, so the tracks are looked for in
  // Media[0] alone.
  ASSERT_EQ(a.AudioInfo->Media.Pocet(), 1);
  const TNMediaAudioStopy& stopy = a.AudioInfo->Media[0].Stopy;
  ASSERT_EQ(stopy.Pocet(), 9);
  EXPECT_EQ(stopy[0].Nazev.utf8(), "Silver Lining Suite: Isolation");
  EXPECT_EQ(stopy[0].Interpret.utf8(), "?? hiromi");
  EXPECT_EQ(stopy[0].DelkaMinuty, 9);
  EXPECT_EQ(stopy[0].DelkaSekundy, 58);
  // Sixty seconds carry over into the minutes: 4:60 is kept as 5 minutes and 0 seconds.
  EXPECT_EQ(stopy[6].DelkaMinuty, 5);  // "4:60"
  EXPECT_EQ(stopy[6].DelkaSekundy, 0);
  ASSERT_EQ(imp.pujcky.size(), 1u);
  EXPECT_EQ(imp.pujcky[0].jmeno, "Robby");
  EXPECT_EQ(imp.pujcky[0].poznamka, "loan note");
  // The date of a loan can be absent, so its presence is asserted before it is read through the
  // arrow.
  ASSERT_TRUE(imp.pujcky[0].pujceno);
  EXPECT_EQ(imp.pujcky[0].pujceno->Rok, 2026);
}

TEST_F(SkutecneSoubory, TellicoBooksWithTheSameLoanWrittenTwice) {
  const vymena::PripravenyImport imp = tellico("duplicate_loan.xml");
  // Four books and, below, a single loan: the loan that the file holds twice must be taken once.
  ASSERT_EQ(imp.Pocet(), 4u);
  EXPECT_EQ(imp.Zaznam(3).zaznam.Nazev.utf8(), "book4");
  for (const vymena::PripravenyZaznam& z : imp.Zaznamy())
    EXPECT_EQ(z.zaznam.DatumVydani.Rok, 0) << "a created date is no release date";
  ASSERT_EQ(imp.pujcky.size(), 1u);
  // A prepared loan points to its record by position in the import, so 0 is the first book.
  EXPECT_EQ(imp.pujcky[0].zaznam, 0u);
  EXPECT_EQ(imp.pujcky[0].jmeno, "Ashley Stephenson");
  // An existing contact of the borrower's name gives the loan its address.
  TNKontakty kontakty(kontext);
  // The contact is in the address book before the import is added. It is found by the borrower's
  // name, so the count stays at 1 and the loan takes over its town, Brno.
  const int i = kontakty.PridejKontakt(cz("Ashley Stephenson"));
  kontakty[i].Obec = cz("Brno");
  vymena::PripravenyImport kopie = imp;
  ASSERT_EQ(vymena::PridejDoDatabaze(db, kopie, &kontakty), 4);
  EXPECT_EQ(kontakty.Pocet(), 1);
  ASSERT_EQ(db.Pujcky().Pocet(), 1);
  EXPECT_EQ(db.Pujcky()[0].Obec.utf8(), "Brno");
}

TEST_F(SkutecneSoubory, TellicoToleratesWhatTellicoToleratesAndRefusesTheRest) {
  const vymena::PripravenyImport imp = tellico("bug443845.xml");
  ASSERT_EQ(imp.Pocet(), 1u);
  EXPECT_EQ(imp.Zaznam(0).zaznam.Nazev.utf8(), "Control Character");
  EXPECT_EQ(imp.Zaznam(0).zaznam.Popis.utf8(), "This has a controol character in it");

  // A cover that cannot be found is no reason to refuse the file: the book is prepared and one
  // warning gives the line, the record and the picture.
  const vymena::PripravenyImport obr = tellico("image_test.xml");
  ASSERT_EQ(obr.Pocet(), 1u);
  EXPECT_EQ(obr.upozorneni,
            std::vector<std::string>{
                "Řádek 9, záznam „book1“: obal %COVER% soubor neobsahuje a vedle souboru není."});

  // The version is 99 where 12 is the highest that can be read. The helper also checks that
  // nothing was prepared from such a file.
  EXPECT_EQ(chybaTellico("future_version.xml"),
            "Soubor zapsala novější verze programu Tellico (verze formátu 99), Vitrolan přečte "
            "verze nejvýše 12.");
}

// GCstar: films, books and an album, the kind without records refused by name.
TEST_F(SkutecneSoubory, GCstarFilmsBooksAndMusic) {
  // The three GCstar files go through PripravSoubor, so the kind of the records has to come from
  // the file itself: 2 for films, 3 for books and 1 for music.
  vymena::PripravenyImport filmy = pripravSoubor("test-video.gcs");
  ASSERT_EQ(filmy.Pocet(), 3u);
  const TNMediaItem f = filmy.Zaznam(0).zaznam;
  EXPECT_EQ(f.Typ, 2);
  EXPECT_EQ(f.Nazev.utf8(), "The Man from Snowy River");
  EXPECT_EQ(f.Interpret.utf8(), "George Miller");
  EXPECT_EQ(f.DatumVydani.Rok, 1982);
  EXPECT_EQ(f.VideoInfo->Delka, 102);
  EXPECT_EQ(f.Hodnoceni, 70);  // 7 of 10
  EXPECT_EQ(f.Poznamka.utf8(), "My favorite comments");
  // The cast is asserted before it is read by position. In the third entry the role "Harrison /
  // Spur" has to stay whole: the slash does not part it in two.
  ASSERT_EQ(f.VideoInfo->Postavy.Pocet(), 10);
  EXPECT_EQ(f.VideoInfo->Postavy[2].Herec.utf8(), "Kirk Douglas");
  EXPECT_EQ(f.VideoInfo->Postavy[2].Postava.utf8(), "Harrison / Spur");
  EXPECT_EQ(filmy.Zaznam(0).kategorie,
            (std::vector<std::string>{"Drama", "Family", "Romance", "Western"}));
  EXPECT_EQ(filmy.Zaznam(0).klicovaSlova, (std::vector<std::string>{"tag2", "tag1"}));
  // The cast in one attribute, as older versions wrote it.
  const TNMediaItem s = filmy.Zaznam(2).zaznam;
  ASSERT_EQ(s.VideoInfo->Postavy.Pocet(), 11);
  EXPECT_EQ(s.VideoInfo->Postavy[0].Herec.utf8(), "Famke Janssen");
  EXPECT_EQ(s.VideoInfo->Postavy[0].Postava.utf8(), "Marnie Watson");
  EXPECT_EQ(s.Umisteni.utf8(), "On Hard Drive");

  vymena::PripravenyImport knihy = pripravSoubor("test-book.gcs");
  ASSERT_EQ(knihy.Pocet(), 2u);
  const TNMediaItem k = knihy.Zaznam(0).zaznam;
  EXPECT_EQ(k.Typ, 3);
  // Two authors share the one field and are joined by "; ", the same way as the people of a film.
  EXPECT_EQ(k.Interpret.utf8(), "Timothy Keller; author2");
  EXPECT_EQ(k.KnihaInfo->ISBN.utf8(), "978-0-525-95049-3");
  EXPECT_EQ(k.KnihaInfo->PocetStran, 320);
  EXPECT_EQ(k.DatumVydani.Rok, 2008);
  // The day on which the book was acquired is a date of its own, 2 September 2013, and must not be
  // mixed up with the year of publication, 2008.
  EXPECT_EQ(k.DatumPorizeni.Rok, 2013);
  EXPECT_EQ(k.DatumPorizeni.Mesic, 9);
  EXPECT_EQ(k.DatumPorizeni.Den, 2);
  // The user's own fields are listed by their labels.
  EXPECT_NE(std::find(knihy.vynechanaPole.begin(), knihy.vynechanaPole.end(), "New boolean"),
            knihy.vynechanaPole.end());

  vymena::PripravenyImport hudba = pripravSoubor("test-music.gcs");
  ASSERT_EQ(hudba.Pocet(), 1u);
  const TNMediaItem a = hudba.Zaznam(0).zaznam;
  EXPECT_EQ(a.Typ, 1);
  EXPECT_EQ(a.Interpret.utf8(), "Casting Crowns");
  EXPECT_EQ(a.DatumVydani.Rok, 2005);
  EXPECT_EQ(a.AudioInfo->Vydavatel.utf8(), "Beach Street Records");
  ASSERT_EQ(a.AudioInfo->Media.Pocet(), 1);
  EXPECT_EQ(a.AudioInfo->Media[0].Typ, 1);  // CD
  ASSERT_EQ(a.AudioInfo->Media[0].Stopy.Pocet(), 11);
  // Position 10 is the last of the 11 tracks, so a list that was cut short or shifted would show
  // here. Its length is 4:03.
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[10].Nazev.utf8(), "And Now My Lifesong Sings");
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[10].DelkaMinuty, 4);
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[10].DelkaSekundy, 3);

  // A collection of a kind that has no record type is refused as a whole, and the message names
  // the kind in Czech.
  EXPECT_EQ(chybaSouboru("test-videogame.gcs"),
            "Sbírku GCstar druhu „videohry“ nelze převzít: Vitrolan má záznamy jen pro hudbu, "
            "filmy a knihy.");
}

// GCstar's links ("address##site") and its read and seen marks.
TEST_F(SkutecneSoubory, GCstarLinksAndDoneMarks) {
  const vymena::PripravenyImport filmy = pripravSoubor("test-video.gcs");
  ASSERT_EQ(filmy.Pocet(), 3u);
  const TNMediaItem f = filmy.Zaznam(0).zaznam;
  // The address of a film's page on IMDb goes to the field meant for it, and the general Homepage
  // then stays empty.
  EXPECT_EQ(f.VideoInfo->WwwStrankyIMDB.utf8(), "http://www.imdb.com/title/tt0084296/");
  EXPECT_TRUE(f.Homepage.empty());
  EXPECT_TRUE(f.MamShlednuto);
  // An IMDb search is no film's page.
  const TNMediaItem f2 = filmy.Zaznam(1).zaznam;
  EXPECT_EQ(f2.Homepage.utf8(), "http://www.imdb.com/find?q=Return+to+Snowy+River;tt=on;mx=20");
  EXPECT_TRUE(f2.VideoInfo->WwwStrankyIMDB.empty());
  EXPECT_FALSE(f2.MamShlednuto);

  const vymena::PripravenyImport knihy = pripravSoubor("test-book.gcs");
  ASSERT_EQ(knihy.Pocet(), 2u);
  EXPECT_TRUE(knihy.Zaznam(0).zaznam.MamShlednuto);
  // The address is long, so its first 52 characters are compared. The next check makes sure that
  // it was cut before "##" and the site name did not stay in it.
  EXPECT_EQ(knihy.Zaznam(0).zaznam.Homepage.utf8().substr(0, 52),
            "http://www.amazon.com/Reason-God-Belief-Age-Skeptici");
  EXPECT_EQ(knihy.Zaznam(0).zaznam.Homepage.utf8().find("##"), std::string::npos);
  EXPECT_FALSE(knihy.Zaznam(1).zaznam.MamShlednuto);

  const vymena::PripravenyImport hudba = pripravSoubor("test-music.gcs");
  ASSERT_EQ(hudba.Pocet(), 1u);
  EXPECT_EQ(hudba.Zaznam(0).zaznam.Homepage.utf8(),
            "http://www.discogs.com/release/873151?f=xml&api_key=e8f5ae8ba2");
}

// Data Crow: a book, a film and an album, each with its front picture beside the file.
TEST_F(SkutecneSoubory, DataCrowBooksMoviesAndMusic) {
  const vymena::PripravenyImport knihy = pripravSoubor("datacrow_books.xml");
  ASSERT_EQ(knihy.Pocet(), 1u);
  // The whole prepared record is kept, not just its zaznam, because the keywords, categories and
  // picture lie beside that part until the import is added.
  const vymena::PripravenyZaznam k = knihy.Zaznam(0);
  EXPECT_EQ(k.zaznam.Typ, 3);
  EXPECT_EQ(k.zaznam.Nazev.utf8(), "1632");
  EXPECT_EQ(k.zaznam.Interpret.utf8(), "Eric Flint");
  EXPECT_EQ(k.zaznam.DatumVydani.Rok, 2013);
  EXPECT_EQ(k.zaznam.KnihaInfo->ISBN.utf8(), "9781625790705");
  EXPECT_EQ(k.zaznam.KnihaInfo->Nakladatelstvi.utf8(), "Baen Publishing");
  EXPECT_EQ(k.zaznam.KnihaInfo->PocetStran, 329);
  EXPECT_EQ(k.zaznam.Hodnoceni, 70);
  EXPECT_EQ(k.klicovaSlova, std::vector<std::string>{"favorite"});
  EXPECT_EQ(k.kategorie, std::vector<std::string>{"Fiction"});
  EXPECT_EQ(k.obrazek.substr(0, 4), "\x89PNG");  // a PNG, whatever its name says
  // No warnings means that the picture was found: a missing one would have left its message here.
  EXPECT_TRUE(knihy.upozorneni.empty());

  const vymena::PripravenyImport filmy = pripravSoubor("datacrow_movies.xml");
  ASSERT_EQ(filmy.Pocet(), 1u);
  const TNMediaItem f = filmy.Zaznam(0).zaznam;
  EXPECT_EQ(f.Typ, 2);
  EXPECT_EQ(f.Nazev.utf8(), "Spider-Man: Homecoming");
  EXPECT_EQ(f.Interpret.utf8(), "Jon Watts");
  EXPECT_EQ(f.DatumVydani.Rok, 2017);
  EXPECT_EQ(f.VideoInfo->Delka, 133);  // 2:13:00
  EXPECT_EQ(f.VideoInfo->FormatObrazu, 2);
  // Just a lower bound, for the cast is long; the first entry is then checked by name.
  EXPECT_GT(f.VideoInfo->Postavy.Pocet(), 40);
  EXPECT_EQ(f.VideoInfo->Postavy[0].Herec.utf8(), "Abraham Attah");
  // It is enough here that a picture was loaded; its content is not compared.
  EXPECT_FALSE(filmy.Zaznam(0).obrazek.empty());

  const vymena::PripravenyImport hudba = pripravSoubor("datacrow_music.xml");
  ASSERT_EQ(hudba.Pocet(), 1u);
  const TNMediaItem a = hudba.Zaznam(0).zaznam;
  EXPECT_EQ(a.Typ, 1);
  EXPECT_EQ(a.Interpret.utf8(), "Andrew Peterson");
  EXPECT_EQ(a.AudioInfo->Vydavatel.utf8(), "Essential");
  EXPECT_EQ(a.Umisteni.utf8(), "container1");
  ASSERT_EQ(a.AudioInfo->Media.Pocet(), 1);
  // The medium and its tracks are asserted one after the other, since the first has to exist
  // before its list can be asked.
  ASSERT_EQ(a.AudioInfo->Media[0].Stopy.Pocet(), 2);
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[1].Nazev.utf8(), "Let There Be Light");
  // The performer is kept with each track as well as with the album, here the same name in both.
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[1].Interpret.utf8(), "Andrew Peterson");
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[1].DelkaMinuty, 3);
  EXPECT_EQ(a.AudioInfo->Media[0].Stopy[1].DelkaSekundy, 56);
  EXPECT_FALSE(hudba.Zaznam(0).obrazek.empty());
}

// Collectorz: books with their people by role, films with cast and crew.
TEST_F(SkutecneSoubory, CollectorzBooksAndMovies) {
  const vymena::PripravenyImport knihy = pripravSoubor("collectorz_books.xml");
  // The record checked below is the second one, position 1; the first serves as the counterexample
  // for the read mark.
  ASSERT_EQ(knihy.Pocet(), 33u);
  const TNMediaItem k = knihy.Zaznam(1).zaznam;
  EXPECT_EQ(k.Typ, 3);
  EXPECT_EQ(k.Nazev.utf8(), "1812: The Rivers of War (Trail of Glory #1)");
  EXPECT_EQ(k.Interpret.utf8(), "Eric Flint");
  EXPECT_EQ(k.DatumVydani.Rok, 2006);
  EXPECT_EQ(k.KnihaInfo->Nakladatelstvi.utf8(), "Del Rey Book");
  EXPECT_EQ(k.KnihaInfo->Desky, 2);  // Paperback
  EXPECT_EQ(k.Umisteni.utf8(), "Library");
  EXPECT_EQ(knihy.Zaznam(1).kategorie, std::vector<std::string>{"Alternate History"});
  // The one real cover lies beside the file; the generic placeholders are no covers.
  size_t obalu = 0;
  for (const vymena::PripravenyZaznam& z : knihy.Zaznamy())
    obalu += z.obrazek.empty() ? 0 : 1;
  EXPECT_EQ(obalu, 1u);
  // The message after << is built only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(knihy.upozorneni.empty()) << knihy.upozorneni.front();
  // Books read and films seen: 7 and 4 of them say "Yes".
  const auto hotovych = [](const vymena::PripravenyImport& imp) {
    // Counts the records marked as read or seen, which shows that the mark is taken from its
    // value: a mark set wherever the element appears would give more than 7 books and 4 films.
    int n = 0;
    for (const vymena::PripravenyZaznam& z : imp.Zaznamy())
      n += z.zaznam.MamShlednuto ? 1 : 0;
    return n;
  };
  EXPECT_TRUE(k.MamShlednuto);
  EXPECT_FALSE(knihy.Zaznam(0).zaznam.MamShlednuto);
  EXPECT_EQ(hotovych(knihy), 7);

  const vymena::PripravenyImport filmy = pripravSoubor("collectorz_movies.xml");
  EXPECT_EQ(hotovych(filmy), 4);
  ASSERT_EQ(filmy.Pocet(), 14u);
  const TNMediaItem f = filmy.Zaznam(0).zaznam;
  EXPECT_EQ(f.Typ, 2);
  EXPECT_EQ(f.Nazev.utf8(), "A Funny Thing Happened On The Way To The Forum");
  EXPECT_EQ(f.Interpret.utf8(), "Richard Lester");
  EXPECT_EQ(f.DatumVydani.Rok, 1966);
  EXPECT_EQ(f.VideoInfo->Delka, 97);
  // The writers are joined by "; " while the producer has a field of his own. Melvin Frank stands
  // in both, so one role must not push out the other.
  EXPECT_EQ(f.VideoInfo->Scenar.utf8(), "Melvin Frank; Larry Gelbart");
  EXPECT_EQ(f.VideoInfo->Producent.utf8(), "Melvin Frank");
  EXPECT_EQ(f.VideoInfo->FormatObrazu, 2);
  ASSERT_EQ(f.VideoInfo->Postavy.Pocet(), 6);
  EXPECT_EQ(f.VideoInfo->Postavy[4].Herec.utf8(), "Zero Mostel");
  EXPECT_EQ(f.VideoInfo->Postavy[4].Postava.utf8(), "Pseudolus");
  EXPECT_EQ(filmy.Zaznam(0).titulky, (std::vector<std::string>{"English", "French", "Spanish"}));
  // The cast is added up over all 14 films, so a name lost anywhere in the file changes the sum of
  // 140 even where no film is checked by itself.
  int obsazeni = 0;
  for (const vymena::PripravenyZaznam& z : filmy.Zaznamy())
    obsazeni += z.zaznam.VideoInfo->Postavy.Pocet();
  EXPECT_EQ(obsazeni, 140);
  // The distributor has its field; the studio beside it goes to the note.
  const TNMediaItem avatar = filmy.Zaznam(2).zaznam;
  EXPECT_EQ(avatar.VideoInfo->Distributor.utf8(), "Paramount");
  EXPECT_NE(avatar.Poznamka.utf8().find("Studio: Paramount Pictures"), std::string::npos);
  EXPECT_EQ(f.VideoInfo->Distributor.utf8(), "MGM/UA");
  // A field that found its place must not be reported among the left out ones at the same time.
  EXPECT_EQ(std::count(filmy.vynechanaPole.begin(), filmy.vynechanaPole.end(), "distributor"), 0);
}

// Griffith: films with cast "Actor as Role" and genres split at slashes; the posters the
// export names are not beside it, and each record that stays bare is named.
TEST_F(SkutecneSoubory, GriffithFilms) {
  // The import has to succeed although the pictures are missing: pripravSoubor reports any other
  // result as a failure.
  const vymena::PripravenyImport filmy = pripravSoubor("griffith.xml");
  ASSERT_EQ(filmy.Pocet(), 5u);
  const TNMediaItem f = filmy.Zaznam(0).zaznam;
  EXPECT_EQ(f.Typ, 2);
  EXPECT_EQ(f.Nazev.utf8(), "Serendipity");
  EXPECT_EQ(f.Interpret.utf8(), "Peter Chelsom");
  EXPECT_EQ(f.DatumVydani.Rok, 2001);
  EXPECT_EQ(f.VideoInfo->Delka, 90);
  // <seen> 1, 0, 1, 0, 1
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(filmy.Zaznam(i).zaznam.MamShlednuto, i % 2 == 0) << i;
  EXPECT_EQ(f.Hodnoceni, 60);
  // The genre is one text in the file, parted by slashes, and becomes three categories.
  EXPECT_EQ(filmy.Zaznam(0).kategorie, (std::vector<std::string>{"Comedy", "Romance", "Fantasy"}));
  ASSERT_EQ(f.VideoInfo->Postavy.Pocet(), 15);
  EXPECT_EQ(f.VideoInfo->Postavy[0].Herec.utf8(), "John Cusack");
  EXPECT_EQ(f.VideoInfo->Postavy[0].Postava.utf8(), "Jonathan Trager");
  // As many warnings as records, one for each film. The first is compared in full, since it
  // carries the line in the file, the title and the path of the picture.
  ASSERT_EQ(filmy.upozorneni.size(), 5u);
  EXPECT_EQ(filmy.upozorneni[0],
            "Řádek 3, záznam „Serendipity“: obal ./posters/be02386a421d424f1cc21c4c06d37d65.jpg "
            "soubor neobsahuje a vedle souboru není.");
}

// Delicious Library 1 (attributes, RTF descriptions) and 2 (a property list).
TEST_F(SkutecneSoubory, DeliciousLibraryOneAndTwo) {
  const vymena::PripravenyImport jedna = pripravSoubor("delicious1_books.xml");
  ASSERT_EQ(jedna.Pocet(), 6u);  // five books, and a film outside <items>
  const TNMediaItem k = jedna.Zaznam(0).zaznam;
  EXPECT_EQ(k.Typ, 3);
  EXPECT_EQ(k.Nazev.utf8(), "Lost in Translation");
  // Two authors again become one text with "; " between them.
  EXPECT_EQ(k.Interpret.utf8(), "Nicole Mones; Robby Stephenson");
  EXPECT_EQ(k.DatumVydani.Rok, 1998);
  EXPECT_EQ(k.DatumPorizeni.Mesic, 8);
  EXPECT_EQ(k.KnihaInfo->PocetStran, 384);
  EXPECT_EQ(k.KnihaInfo->Nakladatelstvi.utf8(), "Delacorte Press");
  // The description is RTF in the file. Its text has to begin with the first real words, and
  // "fonttbl", a control word of the RTF header, must not be left in it.
  EXPECT_EQ(k.Popis.utf8().rfind("Nicole Mones doesn't waste any time", 0), 0u);
  EXPECT_EQ(k.Popis.utf8().find("fonttbl"), std::string::npos);
  EXPECT_EQ(jedna.Zaznam(0).kategorie,
            (std::vector<std::string>{"United States", "Contemporary & Robby"}));
  // The film outside <items> comes after the five books, so it is at position 5.
  const TNMediaItem f = jedna.Zaznam(5).zaznam;
  EXPECT_EQ(f.Typ, 2);
  EXPECT_EQ(f.Nazev.utf8(), "Romper Stomper");
  EXPECT_EQ(f.DatumVydani.Rok, 1993);
  EXPECT_EQ(f.VideoInfo->Delka, 93);
  ASSERT_EQ(f.VideoInfo->Postavy.Pocet(), 5);
  EXPECT_EQ(f.VideoInfo->Postavy[0].Herec.utf8(), "Russell Crowe");

  // The second version writes a property list instead of attributes, yet the same call reads both,
  // as the format is told by content.
  const vymena::PripravenyImport dva = pripravSoubor("delicious2_movies.xml");
  ASSERT_EQ(dva.Pocet(), 4u);
  const TNMediaItem m = dva.Zaznam(1).zaznam;
  EXPECT_EQ(m.Typ, 2);
  EXPECT_EQ(m.Nazev.utf8(), "2001 - A Space Odyssey");
  EXPECT_EQ(m.Interpret.utf8(), "Stanley Kubrick");
  EXPECT_EQ(m.DatumVydani.Rok, 1968);
  EXPECT_EQ(m.VideoInfo->Delka, 148);
  EXPECT_EQ(m.EAN.utf8(), "9780790760117");
  ASSERT_EQ(dva.Zaznam(3).zaznam.VideoInfo->Postavy.Pocet(), 5);  // one actor a line
  // The cast is one text with a line for each actor; the first line has to give just the name.
  EXPECT_EQ(dva.Zaznam(3).zaznam.VideoInfo->Postavy[0].Herec.utf8(), "Denise Poirier");
}

// Every file is told apart by its content; the damaged one gets a message saying what it
// looked like and where it ends, and no file reaches the CSV mapping but the CSV texts.
TEST_F(SkutecneSoubory, EveryFileIsRecognisedByContent) {
  // Recognition is apart from reading: future_version.xml counts as Tellico and test-videogame.gcs
  // as GCstar here, although the import refuses both. The refusal can then name the program and
  // the reason.
  const std::pair<const char*, vymena::Format> soubory[] = {
      {"with-image.tc", vymena::Format::Tellico},
      {"movies-many.tc", vymena::Format::Tellico},
      {"album-multi-disc.tc", vymena::Format::Tellico},
      {"image_test.xml", vymena::Format::Tellico},
      {"duplicate_loan.xml", vymena::Format::Tellico},
      {"bug443845.xml", vymena::Format::Tellico},
      {"future_version.xml", vymena::Format::Tellico},
      {"truncated.xml", vymena::Format::VadneXml},
      {"test-book.gcs", vymena::Format::GCstar},
      {"test-video.gcs", vymena::Format::GCstar},
      {"test-music.gcs", vymena::Format::GCstar},
      {"test-videogame.gcs", vymena::Format::GCstar},
      {"datacrow_books.xml", vymena::Format::DataCrow},
      {"datacrow_movies.xml", vymena::Format::DataCrow},
      {"datacrow_music.xml", vymena::Format::DataCrow},
      {"collectorz_books.xml", vymena::Format::Collectorz},
      {"collectorz_movies.xml", vymena::Format::Collectorz},
      {"griffith.xml", vymena::Format::Griffith},
      {"delicious1_books.xml", vymena::Format::Delicious},
      {"delicious2_movies.xml", vymena::Format::Delicious},
      {"test-book.csv", vymena::Format::Csv},
      {"test-date.csv", vymena::Format::Csv},
  };
  for (const auto& [nazev, format] : soubory)
    EXPECT_EQ(vymena::RozpoznejFormat(data(nazev)), format) << nazev;
  vymena::PripravenyImport imp;
  std::string chyba;
  // Damaged XML ends as an error and is not passed on as if it were a CSV text, which could
  // otherwise offer its lines for mapping.
  EXPECT_EQ(vymena::PripravSoubor(data("truncated.xml"), cesta("truncated.xml"), imp, chyba),
            vymena::Priprava::Chyba);
  // The file breaks off before its first element, so no program can be named; the message says
  // what the file looks like and where it ends.
  EXPECT_EQ(chyba,
            "Soubor vypadá jako XML, ale je neúplný: končí na řádku 1 dřív, než začne první "
            "prvek.");
}

}  // namespace
