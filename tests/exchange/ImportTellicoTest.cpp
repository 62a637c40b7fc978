/*
 * Checks the import of Tellico collections, given either as plain XML or as a .tc zip archive with
 * pictures beside the XML. Bytes come from fixture files, from archives built on the spot or from
 * text written in the test, and go through one preparing call that yields records or a message.
 * The fixture has one helper for each outcome: priprav expects success and hands over the records,
 * chyba expects refusal and hands over the text. The database changes only where a test adds the
 * prepared records itself.
 */
#include "exchange/ImportTellico.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "media/SkladObalu.h"
#include "support/DatabazeFixture.h"

namespace {

// VTLN_EXCHANGE_DATA is a string literal macro, joined with the slash at compile time. A failed
// read is reported with the file name and the test goes on, since a function returning a value
// cannot use ASSERT.
std::string fixtura(const char* nazev) {
  std::string data;
  EXPECT_TRUE(fileio::readWholeFile(QStringLiteral(VTLN_EXCHANGE_DATA "/") + nazev, data)) << nazev;
  return data;
}

// A .tc archive made with libzip from the given members.
std::string archiv(const QString& cesta,
                   const std::vector<std::pair<std::string, std::string>>& cleny) {
  int chyba = 0;
  zip_t* z = zip_open(cesta.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &chyba);
  EXPECT_NE(z, nullptr);
  for (const auto& [nazev, data] : cleny) {
    // The last argument 0 means libzip neither copies nor frees the buffer. The data must
    // therefore live until zip_close, which it does because cleny belongs to the caller.
    zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
    EXPECT_GE(zip_file_add(z, nazev.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
  }
  // The archive is written to disk only here, so the file can be read back only afterwards.
  EXPECT_EQ(zip_close(z), 0);
  std::string out;
  EXPECT_TRUE(fileio::readWholeFile(cesta, out));
  return out;
}

class Tellico : public DatabazeFixture {
 protected:
  // Format detection is checked on the same bytes, so both plain XML and archives have to be
  // recognised as Tellico. The local chyba hides the method of that name.
  vymena::PripravenyImport priprav(const std::string& data) {
    vymena::PripravenyImport imp;
    std::string chyba;
    EXPECT_TRUE(vymena::JeTellico(data));
    EXPECT_TRUE(vymena::PripravTellico(data, imp, chyba)) << chyba;
    return imp;
  }
  // A refused input must leave no prepared records behind, not even the valid entries read before
  // the fault.
  std::string chyba(const std::string& data) {
    vymena::PripravenyImport imp;
    std::string text;
    EXPECT_FALSE(vymena::PripravTellico(data, imp, text));
    EXPECT_TRUE(imp.zaznamy.empty());
    return text;
  }
};

TEST_F(Tellico, BooksWithInlineCoverBecomeRecords) {
  vymena::PripravenyImport imp = priprav(fixtura("knihy.xml"));
  ASSERT_EQ(imp.zaznamy.size(), 2u);
  const vymena::PripravenyZaznam& b = imp.zaznamy[0];
  EXPECT_EQ(b.zaznam.Typ, 3);
  EXPECT_NE(b.zaznam.KnihaInfo, nullptr);
  EXPECT_EQ(b.zaznam.Nazev.utf8(), "Babička");
  EXPECT_EQ(b.zaznam.Interpret.utf8(), "Božena Němcová");
  EXPECT_EQ(b.zaznam.DatumVydani.Rok, 1855);
  EXPECT_EQ(b.zaznam.Jazyk.utf8(), "čeština");
  EXPECT_EQ(b.zaznam.Poznamka.utf8(), "Obrazy venkovského života & „příroda“");
  EXPECT_EQ(b.kategorie, (std::vector<std::string>{"Próza", "Klasika"}));
  EXPECT_EQ(b.klicovaSlova, (std::vector<std::string>{"venkov"}));
  // The inline picture must decode to exactly the bytes of the file.
  EXPECT_EQ(b.obrazek, fixtura("obal.jpg"));
  EXPECT_TRUE(imp.zaznamy[1].obrazek.empty());

  // Adding the records is what stores the cover: a preview is kept in the record and the picture
  // becomes a file in the cover folder.
  ASSERT_EQ(vymena::PridejDoDatabaze(db, imp), 2);
  ASSERT_EQ(db[0].Obaly.Pocet(), 1);
  EXPECT_FALSE(db[0].Obaly[0].Nahled.empty());
  EXPECT_TRUE(QFile::exists(obaly::SlozkaObalu(db) + "/" + qs(db[0].Obaly[0].Soubor)));
  EXPECT_GE(db.SeznamKategorii.NajdiNazev(cz("Próza"), false), 0);
  EXPECT_EQ(db[1].Obaly.Pocet(), 0);
  EXPECT_TRUE(dialogy.zpravy.empty()) << dialogy.posledni();
}

TEST_F(Tellico, MusicTakesEveryArtistAndLeavesOtherKindsOut) {
  vymena::PripravenyImport imp = priprav(fixtura("hudba.xml"));
  ASSERT_EQ(imp.zaznamy.size(), 1u);
  const vymena::PripravenyZaznam& a = imp.zaznamy[0];
  EXPECT_EQ(a.zaznam.Typ, 1);
  EXPECT_NE(a.zaznam.AudioInfo, nullptr);
  // Several artists go into the single Interpret field, joined by a comma and a space.
  EXPECT_EQ(a.zaznam.Interpret.utf8(), "Marta Kubišová, Václav Neckář");
  EXPECT_EQ(a.klicovaSlova, (std::vector<std::string>{"šedesátá léta", "vinyl"}));
}

TEST_F(Tellico, ArchiveWithPictureFolder) {
  // The cover is a separate member under images/ and not part of the XML.
  const std::string tc = archiv(file("filmy.tc"), {{"tellico.xml", fixtura("filmy.xml")},
                                                   {"images/pelisky.jpeg", fixtura("obal.jpg")}});
  vymena::PripravenyImport imp = priprav(tc);
  ASSERT_EQ(imp.zaznamy.size(), 2u);
  const vymena::PripravenyZaznam& f = imp.zaznamy[0];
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
  // The pictures come after the entries, so in the inline case a cover is named 300 times before
  // its data is read.
  const auto sbirka = [](const std::string& obrazky) {
    std::string xml = "<tellico><collection type=\"2\">";
    for (int i = 0; i < 300; ++i)
      xml += "<entry><title>F</title><cover>a.jpeg</cover></entry>";
    return xml + obrazky + "</collection></tellico>";
  };
  // Base64 turns the 1048576 bytes into 1398104 characters of text.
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
    ASSERT_EQ(imp.zaznamy.size(), 300u) << p.jak;
    size_t celkem = 0;
    for (const vymena::PripravenyZaznam& z : imp.zaznamy)
      celkem += z.obrazek.size();
    // The limit cuts off covers, not records: 300 entries of 1 MiB would need 300 MiB, so the
    // first gets its picture, the last gets none, and the sum stays within 256 MiB.
    EXPECT_EQ(imp.zaznamy.front().obrazek, obrazek) << p.jak;
    EXPECT_TRUE(imp.zaznamy.back().obrazek.empty()) << p.jak;
    EXPECT_LE(celkem, 256u << 20) << p.jak;
  }
}

TEST_F(Tellico, DamagedInputSaysWhereAndGivesNothing) {
  const std::string tc = archiv(file("filmy.tc"), {{"tellico.xml", fixtura("filmy.xml")}});
  // A zip file keeps its directory at the end, so half of the file has lost it.
  EXPECT_EQ(chyba(tc.substr(0, tc.size() / 2)), "Archiv .tc je poškozený nebo neúplný.");
  EXPECT_EQ(chyba(archiv(file("jiny.tc"), {{"data.xml", "<tellico/>"}})),
            "Archiv neobsahuje soubor tellico.xml.");
  std::string xml = fixtura("knihy.xml");
  // The 8 is the length of the removed end tag.
  xml.replace(xml.find("</title>"), 8, "");  // the first entry's title left open
  // The reader notices at the entry's end tag, which does not close the title.
  const auto radek = std::count(xml.begin(), xml.begin() + xml.find("</entry>"), '\n') + 1;
  // rfind with position 0 tests for a prefix, so the column number stays open.
  EXPECT_EQ(chyba(xml).rfind("Chyba XML na řádku " + std::to_string(radek) + ", sloupci ", 0), 0u)
      << chyba(xml);
  EXPECT_EQ(chyba("<?xml version=\"1.0\"?><sbirka/>"),
            "Soubor není sbírka Tellico: chybí prvek <tellico>.");
  EXPECT_EQ(chyba("<tellico><collection type=\"2\">\n<entry><year>1999</year></entry>"
                  "</collection></tellico>"),
            "Řádek 2, prvek <entry>: záznam nemá název.");
  EXPECT_EQ(chyba("<tellico><collection type=\"3\"><entry>\n<title>A</title><year>MCM</year>"
                  "</entry></collection></tellico>"),
            "Řádek 1, prvek <entry>: rok „MCM“ není číslo.");
  // More entries than a database holds are refused while reading, not once prepared.
  std::string mnoho = "<tellico><collection type=\"1\">";
  // The <= gives one entry more than the capacity, 100001 in all.
  for (int i = 0; i <= TNMediaList::kKapacita; ++i)
    mnoho += "<entry><title>A</title></entry>";
  EXPECT_EQ(chyba(mnoho + "</collection></tellico>"),
            "Záznamy se do databáze nevejdou: databáze pojme nejvýše 100000 záznamů.");
  EXPECT_FALSE(vymena::JeTellico("Nazev,Typ\nA,1\n"));
}

}  // namespace
