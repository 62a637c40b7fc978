/*
 * Builds Tellico collections from a database, reads them back through the project's own import and
 * compares both sides field by field. A fixture fills the database from a seeded generator, and a
 * test then takes either TellicoXml, which gives the XML as a string, or SouboryTellico followed
 * by UlozTellico, which plans the files and then writes them. Kinds 1, 2 and 3 are audio, video
 * and book, while 0 asks for a file for each kind that has records. Further tests cover the
 * installed DTD, escaping, the summary of lost data, and the rule that a cancelled or failed
 * export leaves the earlier files alone.
 */
#include "exchange/ExportTellico.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "GeneratorDatabaze.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "exchange/ImportTellico.h"
#include "exchange/PoleZaznamu.h"
#include "media/SkladObalu.h"
#include "support/DatabazeFixture.h"

namespace {

// When this path can't be read, xmllint() gives nullopt and the DTD test is skipped instead of
// failing.
constexpr const char* kDtd = "/usr/share/tellico/tellico.dtd";

class ExportTellico : public DatabazeFixture {
 protected:
  // A generated database bound to a file, so that its cover pictures lie beside it.
  void generuj(int pocet, bool extremni = false) {
    db.CestaSouboru = tn(file());
    VolbyGeneratoru v;
    v.pocet = pocet;
    // The seed is fixed so that a failing record can be met again on the next run.
    v.seed = 31;
    v.obaly = true;
    v.extremniTexty = extremni;
    GenerujDatabazi(db, v);
  }
  // Hands back only the XML and, through souhrn, the summary; the list of pictures is dropped. The
  // EXPECT doesn't stop the test, so after a failure the caller goes on with whatever text was
  // made.
  std::string xml(int typ, vymena::SouhrnTellico& souhrn) {
    std::string out;
    std::vector<vymena::ObrazekTellico> obrazky;
    EXPECT_TRUE(vymena::TellicoXml(db, vymena::VsechnyZaznamy(db), typ, out, obrazky, souhrn));
    return out;
  }
  // The file written for one kind and read back by our own Tellico import.
  vymena::PripravenyImport zpet(int typ) {
    // With a single kind chosen the file keeps the given name, which is why the same name can be
    // read below. The kind needs at least one record, as otherwise no file is planned and there is
    // nothing to read.
    std::vector<vymena::SouborTellico> soubory =
        vymena::SouboryTellico(db, vymena::VsechnyZaznamy(db), file("zpet.tc"), typ);
    EXPECT_EQ(vymena::UlozTellico(db, soubory), vymena::Vysledek::Hotovo);
    std::string data, chyba;
    EXPECT_TRUE(fileio::readWholeFile(file("zpet.tc"), data));
    vymena::PripravenyImport imp;
    EXPECT_TRUE(vymena::PripravTellico(data, imp, chyba)) << chyba;
    return imp;
  }
  // Gives indexes into db in ascending order. The round trip test pairs the k-th of them with the
  // k-th imported record, so it also relies on the export keeping that order.
  std::vector<int> zaznamyDruhu(int typ) const {
    std::vector<int> out;
    for (int i = 0; i < db.Pocet(); ++i) {
      if (db[i].Typ == typ) out.push_back(i);
    }
    return out;
  }
};

// xmllint's complaints about the file against the DTD, with `doplnek` added to the DTD;
// nullopt when xmllint or the DTD is not installed.
std::optional<QString> xmllint(const std::string& xml, const QString& slozka,
                               const std::string& doplnek = {}) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  std::string dtd;
  // Reading the DTD doubles as the test for its presence, and the text is needed anyway for the
  // extended copy.
  if (program.isEmpty() || !fileio::readWholeFile(QString::fromLatin1(kDtd), dtd))
    return std::nullopt;
  const QString soubor = slozka + QStringLiteral("/tellico.xml");
  const QString upravene = slozka + QStringLiteral("/tellico.dtd");
  EXPECT_TRUE(fileio::writeFileAtomic(soubor, xml));
  // XML merges several ATTLIST declarations of one element, so text appended to a copy can declare
  // more attributes while the installed DTD stays as it is.
  EXPECT_TRUE(fileio::writeFileAtomic(upravene, dtd + doplnek));
  QProcess p;
  // --dtdvalid checks against the given copy instead of the DTD named by the document, and --noout
  // keeps the parsed tree from being printed.
  p.start(program, {QStringLiteral("--nonet"), QStringLiteral("--noout"),
                    QStringLiteral("--dtdvalid"), upravene, soubor});
  EXPECT_TRUE(p.waitForFinished(60000));
  // The DOCTYPE names Tellico's address of the DTD, which --nonet does not fetch.
  QStringList chyby;
  for (const QString& r : QString::fromUtf8(p.readAllStandardError()).split(u'\n')) {
    // xmllint also echoes the source line and a marker under it, which this filter drops. Cutting
    // at the first colon removes the file's path, so a complaint begins with its line number.
    if (r.contains(QStringLiteral("validity error")) || r.contains(QStringLiteral("parser error")))
      chyby << r.section(u':', 1);
  }
  // An empty string means that no complaint was found, which callers must tell apart from nullopt,
  // where no check took place.
  return chyby.join(u'\n');
}

// Tellico writes borrowers with a name and a uid, which its DTD of syntax 11 does not
// declare: its own files fail the DTD there, and nowhere else may ours.
const std::string kJmenoVypujcitele =
    "<!ATTLIST borrower name CDATA #REQUIRED uid CDATA #IMPLIED>\n";

TEST_F(ExportTellico, GeneratedDatabaseFollowsTellicosDtd) {
  generuj(150, true);
  for (int typ = 1; typ <= 3; ++typ) {
    vymena::SouhrnTellico s;
    const std::string x = xml(typ, s);
    const auto chyby = xmllint(x, env.tmp.path(), kJmenoVypujcitele);
    if (!chyby) GTEST_SKIP() << "xmllint or " << kDtd << " is not installed";
    EXPECT_EQ(chyby->toStdString(), "") << "kind " << typ;
    // Against the DTD as Tellico ships it, only the borrowers' two attributes fail.
    ASSERT_GT(s.pujcek, 0);
    // The optional can be dereferenced because the call above has shown that the tool and the DTD
    // are there. An empty answer would split into one empty line and fail below, so the complaints
    // are also required to appear.
    for (const QString& r : xmllint(x, env.tmp.path())->split(u'\n')) {
      EXPECT_TRUE(r.contains(QStringLiteral("attribute name of element borrower")) ||
                  r.contains(QStringLiteral("attribute uid of element borrower")))
          << r.toStdString();
    }
  }
}

TEST_F(ExportTellico, GeneratedDatabaseComesBackWithTheSameFacts) {
  generuj(240);
  for (int typ = 1; typ <= 3; ++typ) {
    SCOPED_TRACE(typ);
    const vymena::PripravenyImport imp = zpet(typ);
    const std::vector<int> puvodni = zaznamyDruhu(typ);
    // Has to stop the test on a mismatch, since the loops below use k for both sides.
    ASSERT_EQ(imp.Pocet(), puvodni.size());
    int obalu = 0;
    for (size_t k = 0; k < puvodni.size(); ++k) {
      const TNMediaItem& a = db[puvodni[k]];
      const vymena::PripravenyZaznam p = imp.Zaznam(k);
      const TNMediaItem& b = p.zaznam;
      EXPECT_EQ(b.Typ, typ);
      // Only the first pair spells out its type: the list's element type is deduced from it and
      // the other braces convert to it.
      for (const auto& [x, y] : {std::pair{&a.Nazev, &b.Nazev},
                                 {&a.PuvodniNazev, &b.PuvodniNazev},
                                 {&a.Interpret, &b.Interpret},
                                 {&a.Jazyk, &b.Jazyk},
                                 {&a.ZemePuvodu, &b.ZemePuvodu},
                                 {&a.Popis, &b.Popis},
                                 {&a.Poznamka, &b.Poznamka},
                                 {&a.Umisteni, &b.Umisteni}})
        EXPECT_EQ(x->utf8(), y->utf8());
      // Only the year is compared here, whereas the purchase date below is compared as a whole.
      EXPECT_EQ(b.DatumVydani.Rok, a.DatumVydani.Rok);
      EXPECT_EQ(b.PorizovaciCena, a.PorizovaciCena);
      // Compared as text, so two dates that DatumText writes alike count as equal.
      EXPECT_EQ(vymena::DatumText(b.DatumPorizeni.Rok, b.DatumPorizeni.Mesic, b.DatumPorizeni.Den),
                vymena::DatumText(a.DatumPorizeni.Rok, a.DatumPorizeni.Mesic, a.DatumPorizeni.Den));
      // Ratings come back rounded to the nearest ten, but a rated record never drops to 0, which
      // stays for the unrated. So 73 gives 78 / 10 = 7 and then 70, while 3 gives 8 / 10 = 0, is
      // raised to 1 and ends as 10.
      EXPECT_EQ(b.Hodnoceni, a.Hodnoceni == 0 ? 0 : std::clamp((a.Hodnoceni + 5) / 10, 1, 10) * 10);
      EXPECT_EQ(p.kategorie, vymena::Nazvy(db, a, true));
      EXPECT_EQ(p.klicovaSlova, vymena::Nazvy(db, a, false));
      if (a.AudioInfo) {
        EXPECT_EQ(b.AudioInfo->Vydavatel, a.AudioInfo->Vydavatel);
        // Tracks of all media are joined into one list per side, so their order and content are
        // checked but not how they are divided among media. The local zpet hides the fixture's
        // method of that name in this block.
        std::vector<std::string> stopy, zpet;
        for (const TNMediaAudioMedium& m : a.AudioInfo->Media) {
          for (const TNMediaAudioStopa& s : m.Stopy)
            stopy.push_back(s.Nazev.utf8() + "|" + s.Interpret.utf8() + "|" +
                            std::to_string(s.DelkaMinuty * 60 + s.DelkaSekundy));
        }
        for (const TNMediaAudioMedium& m : b.AudioInfo->Media) {
          // Each imported medium is expected to have the type of the original's first one, so the
          // original needs at least one medium.
          EXPECT_EQ(m.Typ, a.AudioInfo->Media[0].Typ);
          for (const TNMediaAudioStopa& s : m.Stopy)
            zpet.push_back(s.Nazev.utf8() + "|" + s.Interpret.utf8() + "|" +
                           std::to_string(s.DelkaMinuty * 60 + s.DelkaSekundy));
        }
        // Two empty lists would be equal too, so the original must have tracks for the comparison
        // to mean anything.
        EXPECT_FALSE(stopy.empty());
        EXPECT_EQ(zpet, stopy);
      }
      if (a.VideoInfo) {
        const TNMediaVideo &v = *a.VideoInfo, &w = *b.VideoInfo;
        ASSERT_EQ(w.Postavy.Pocet(), v.Postavy.Pocet());
        for (int i = 0; i < v.Postavy.Pocet(); ++i) {
          EXPECT_EQ(w.Postavy[i].Herec, v.Postavy[i].Herec);
          EXPECT_EQ(w.Postavy[i].Postava, v.Postavy[i].Postava);
        }
        EXPECT_EQ(w.Delka, v.Delka);
        EXPECT_EQ(w.Scenar, v.Scenar);
        EXPECT_EQ(w.Hudba, v.Hudba);
        EXPECT_EQ(w.Distributor, v.Distributor);
        // For regions and sounds only the counts are compared, not which ones they are.
        EXPECT_EQ(p.regiony.size(), v.Regiony.size());
        EXPECT_EQ(p.zvuky.size(), v.Zvuky.size());
      }
      if (a.KnihaInfo) {
        const TNMediaKniha &x = *a.KnihaInfo, &y = *b.KnihaInfo;
        EXPECT_EQ(y.ISBN, x.ISBN);
        EXPECT_EQ(y.Nakladatelstvi, x.Nakladatelstvi);
        EXPECT_EQ(y.PocetStran, x.PocetStran);
        EXPECT_EQ(y.CisloVydani, x.CisloVydani);
        EXPECT_EQ(b.MamShlednuto, a.MamShlednuto);
      }
      // The first cover's picture, byte for byte.
      std::string obrazek;
      // Without a cover file obrazek stays empty, and the comparison below then requires that the
      // import found no picture either.
      if (a.Obaly.Pocet() > 0 && !a.Obaly[0].Soubor.empty()) {
        ++obalu;
        ASSERT_TRUE(fileio::readWholeFile(
            obaly::SlozkaObalu(db, false) + "/" + qs(a.Obaly[0].Soubor), obrazek));
      }
      EXPECT_EQ(p.obrazek, obrazek);
    }
    // Makes sure that at least one picture of this kind was really compared.
    EXPECT_GT(obalu, 0);
    // Loans not returned, to the same records and borrowers on the same days.
    size_t pujcek = 0;
    // Walks the records in export order and takes the next imported loan for each one lent, so
    // imp.pujcky must follow the same order. A negative index means that the record has no loan.
    for (size_t k = 0; k < puvodni.size(); ++k) {
      const int l = db.NajdiPujckuZaznamu(db[puvodni[k]]);
      if (l < 0) continue;
      const TNMediaPujcka& a = db.Pujcky()[l];
      ASSERT_LT(pujcek, imp.pujcky.size());
      const vymena::PripravenaPujcka& b = imp.pujcky[pujcek++];
      EXPECT_EQ(b.zaznam, k);
      EXPECT_EQ(b.jmeno, a.CeleJmeno.utf8());
      // Both dates must be present before they are dereferenced; of vratit only the presence is
      // checked.
      ASSERT_TRUE(b.pujceno && b.vratit);
      // Packs the day into one number, so that 5 March 2024 becomes 20240305 and a single
      // comparison covers all three parts.
      EXPECT_EQ(b.pujceno->Rok * 10000 + b.pujceno->Mesic * 100 + b.pujceno->Den,
                a.PujcenoDne.Rok * 10000 + a.PujcenoDne.Mesic * 100 + a.PujcenoDne.Den);
    }
    // Catches imported loans left over after the last expected one.
    EXPECT_EQ(pujcek, imp.pujcky.size());
    EXPECT_GT(pujcek, 0u);
  }
}

// Texts that break a careless writer: markup characters, quotes, line breaks, control
// characters, the code page's letters and signs. The file must be well-formed UTF-8 XML
// and give back each text (control characters, which XML cannot carry, left out).
TEST_F(ExportTellico, TextsAreEscapedAndWrittenAsUtf8) {
  // The first two texts go in and the last two are expected back; they differ only in the row with
  // control characters.
  const struct {
    const char* nazev;
    const char* poznamka;
    const char* nazevZpet;
    const char* poznamkaZpet;
  } pripady[] = {
      {"Tom & Jerry <3", "a < b && c > d", "Tom & Jerry <3", "a < b && c > d"},
      {"\"Uvozovky\" a 'apostrofy'", "<b>ne tučně</b> &amp;", "\"Uvozovky\" a 'apostrofy'",
       "<b>ne tučně</b> &amp;"},
      {"Řádek 1\r\nřádek 2\ttab", "První řádek\r\nDruhý řádek", "Řádek 1\r\nřádek 2\ttab",
       "První řádek\r\nDruhý řádek"},
      {"Řídicí\x01\x02 znaky\x1F", "\x07zvonek", "Řídicí znaky", "zvonek"},
      {"Žluťoučký kůň úpěl ďábelské ódy – „€“ §", "ĚŠČŘŽÝÁÍÉŮÚ ěščřžýáíéůú ×÷",
       "Žluťoučký kůň úpěl ďábelské ódy – „€“ §", "ĚŠČŘŽÝÁÍÉŮÚ ěščřžýáíéůú ×÷"},
      {"]]> <![CDATA[ x", "&lt;není entita&gt;", "]]> <![CDATA[ x", "&lt;není entita&gt;"},
  };
  for (const auto& p : pripady) {
    const int i = db.PridejZaznam(3);
    db[i].Nazev = cz(p.nazev);
    db[i].Interpret = cz(p.nazev);
    db[i].Poznamka = cz(p.poznamka);
  }
  db.NazevDatabaze = cz("Sbírka \"<&>\"");
  vymena::SouhrnTellico s;
  const std::string x = xml(3, s);
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The decoder converts only when its result becomes a QString, so the type is spelled out and
  // hasError() is asked afterwards.
  const QString text = utf8(QByteArray::fromStdString(x));
  EXPECT_FALSE(utf8.hasError());
  QXmlStreamReader cteni(text);
  int titulu = 0;
  // atEnd() is also true after a parse error, so the loop ends on malformed text and the error is
  // checked behind it.
  while (!cteni.atEnd()) {
    if (cteni.readNext() == QXmlStreamReader::StartElement && cteni.name() == u"title") ++titulu;
  }
  EXPECT_FALSE(cteni.hasError()) << cteni.errorString().toStdString();
  // One title element per book shows that no text with markup in it has turned into elements of
  // its own.
  EXPECT_EQ(titulu, static_cast<int>(std::size(pripady)));
  // The database name lands in an attribute, where the quotes must be escaped as well as the
  // markup characters.
  EXPECT_NE(x.find("title=\"Sbírka &quot;&lt;&amp;&gt;&quot; – Knihy\""), std::string::npos);

  const vymena::PripravenyImport imp = zpet(3);
  ASSERT_EQ(imp.Pocet(), std::size(pripady));
  for (size_t k = 0; k < std::size(pripady); ++k) {
    EXPECT_EQ(imp.Zaznam(k).zaznam.Nazev.utf8(), pripady[k].nazevZpet);
    EXPECT_EQ(imp.Zaznam(k).zaznam.Interpret.utf8(), pripady[k].nazevZpet);
    EXPECT_EQ(imp.Zaznam(k).zaznam.Poznamka.utf8(), pripady[k].poznamkaZpet);
  }
  // Losses are counted by record: the one book with control characters has them in title, author
  // and note, yet the count is 1.
  ASSERT_EQ(s.ztraty.size(), 1u);
  EXPECT_EQ(s.ztraty[0], std::pair(std::string("Řídicí znaky v textech (XML je nepřipouští)"), 1));
}

TEST_F(ExportTellico, SummaryNamesEachFileAndWhatTellicoCannotHold) {
  const int a = db.PridejZaznam(1);
  db[a].Nazev = cz("Album");
  db[a].Kod = cz("A1");
  db[a].EAN = cz("8590000000001");
  const int b = db.PridejZaznam(1);
  db[b].Nazev = cz("Druhé album");
  db[b].Kod = cz("A2");
  const int k = db.PridejZaznam(3);
  db[k].Nazev = cz("Kniha");
  db[k].KnihaInfo->Kapitoly.Pridej(cz("První kapitola"));
  std::vector<vymena::SouborTellico> soubory =
      vymena::SouboryTellico(db, vymena::VsechnyZaznamy(db), file("sbirka.tc"), 0);
  // Kind 2 has no record here and so gets no entry, which leaves the book at index 1.
  ASSERT_EQ(soubory.size(), 2u);
  EXPECT_EQ(soubory[0].cesta, file("sbirka-audio.tc"));
  EXPECT_EQ(soubory[1].cesta, file("sbirka-kniha.tc"));
  ASSERT_EQ(vymena::UlozTellico(db, soubory), vymena::Vysledek::Hotovo);
  // The message is asked for after saving and with the same kind as the plan, so that it can name
  // a kind that got no file. Two albums have Kod set but only one has EAN, hence the counts 2 and
  // 1, each with its own Czech plural form.
  EXPECT_EQ(vymena::ZpravaTellico(soubory, 0),
            "Soubor sbirka-audio.tc: 2 záznamy, 0 obalů, 0 výpůjček.\n"
            "Soubor sbirka-kniha.tc: 1 záznam, 0 obalů, 0 výpůjček.\n"
            "Druh video nemá žádné záznamy, jeho soubor nebyl zapsán.\n"
            "\n"
            "Tellico nemá místo pro tyto údaje, v exportu chybějí:\n"
            "Označení (2 záznamy)\n"
            "EAN (1 záznam)\n"
            "Kapitoly (1 záznam)\n");
  EXPECT_TRUE(QFile::exists(file("sbirka-audio.tc")));
  EXPECT_FALSE(QFile::exists(file("sbirka-video.tc")));

  // One chosen kind goes to the name as given; a kind without records writes nothing.
  soubory = vymena::SouboryTellico(db, vymena::VsechnyZaznamy(db), file("filmy.tc"), 2);
  EXPECT_TRUE(soubory.empty());
  EXPECT_EQ(vymena::ZpravaTellico(soubory, 2),
            "Druh video nemá žádné záznamy, jeho soubor nebyl zapsán.\n");
  soubory = vymena::SouboryTellico(db, vymena::VsechnyZaznamy(db), file("knihy.tc"), 3);
  ASSERT_EQ(soubory.size(), 1u);
  EXPECT_EQ(soubory[0].cesta, file("knihy.tc"));
}

TEST_F(ExportTellico, CancelOrFailedWriteKeepsThePreviousFiles) {
  generuj(1200);
  ASSERT_TRUE(fileio::writeFileAtomic(file("x-audio.tc"), "předchozí"));
  std::vector<vymena::SouborTellico> soubory =
      vymena::SouboryTellico(db, vymena::VsechnyZaznamy(db), file("x.tc"), 0);
  ASSERT_EQ(soubory.size(), 3u);
  int hlaseni = 0;
  // Cancelled while the last kind is made: no file is written, the first not either.
  const auto zrus = [&](int hotovo, int celkem) {
    ++hlaseni;
    // The total covers the records of all three files together, not those of the file being made.
    EXPECT_EQ(celkem, 1200);
    return hotovo < 1000;
  };
  EXPECT_EQ(vymena::UlozTellico(db, soubory, zrus), vymena::Vysledek::Zruseno);
  EXPECT_GE(hlaseni, 1);
  std::string data;
  ASSERT_TRUE(fileio::readWholeFile(file("x-audio.tc"), data));
  EXPECT_EQ(data, "předchozí");
  EXPECT_FALSE(QFile::exists(file("x-kniha.tc")));
  // Unfinished output would show up as *.part files beside the targets.
  EXPECT_EQ(QDir(env.tmp.path()).entryList({QStringLiteral("*.part")}), QStringList());

  // The folder chybi doesn't exist, so just the first file fails while the other two targets
  // remain writable.
  soubory[0].cesta = file("chybi/x-audio.tc");
  QString chybny;
  EXPECT_EQ(vymena::UlozTellico(db, soubory, {}, &chybny), vymena::Vysledek::ChybaZapisu);
  EXPECT_EQ(chybny, file("chybi/x-audio.tc"));
  // The kinds that could be written are not either: the export is all or nothing.
  ASSERT_TRUE(fileio::readWholeFile(file("x-audio.tc"), data));
  EXPECT_EQ(data, "předchozí");
  EXPECT_FALSE(QFile::exists(file("x-video.tc")));
  EXPECT_EQ(QDir(env.tmp.path()).entryList({QStringLiteral("*.part")}), QStringList());
}

}  // namespace
