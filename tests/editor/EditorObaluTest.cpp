// The covers editor's rules: eight covers at most, a failed picture leaving the cover
// as it was, pictures of other formats converted to JPEG, and the clean-up of pictures
// the editor put into the covers folder that no record keeps.
#include "editor/EditorObalu.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "media/Jpeg.h"
#include "media/SkladObalu.h"
#include "support/DatabazeFixture.h"
#include "support/VelkeObrazky.h"

namespace {

// The left half is opaque red and the right half stays transparent, which shows what the
// conversion to JPEG, a format without transparency, does with such pixels. The image format needs
// an alpha channel for this.
QImage obrazek(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w / 2; ++x)
      img.setPixelColor(x, y, QColor(200, 30, 30));
  return img;
}

// The editor works on the covers of the active record, while the clean-up compares with the
// records stored in db, so tests must keep the two apart. The database is saved first so that it
// has a file for the covers folder to belong to. The constructor uses EXPECT because gtest's
// ASSERT macros return from the function, which a constructor does not allow.
class Obaly : public DatabazeFixture {
 protected:
  Obaly() {
    db.PridejZaznam(1);
    EXPECT_TRUE(db.UlozDatabazi(file(), true, true));
    e.Nastav(&db.AktivniZaznam.Obaly);
  }
  // Sorting by name lets two listings be compared directly. A folder that does not exist gives an
  // empty list.
  QStringList slozka() const {
    return QDir(file("obaly_db.dtb")).entryList(QDir::Files, QDir::Name);
  }
  // The picture is written outside the covers folder, so it never counts in slozka(). A subfolder
  // in the name must exist already, because saving does not create it.
  QString ulozObrazek(const QString& nazev, const char* format) {
    const QString cesta = env.tmp.path() + "/" + nazev;
    EXPECT_TRUE(obrazek(300, 150).save(cesta, format));
    return cesta;
  }
  EditorObalu e{db, dialogy};
};

TEST_F(Obaly, EightCoversAtMost) {
  // Each add selects the new cover, so eight adds end at index 7 without a message; the ninth is
  // refused and changes nothing.
  for (int i = 0; i < 8; ++i)
    ASSERT_TRUE(e.Pridej());
  EXPECT_EQ(e.Vybrany(), 7);
  EXPECT_EQ(db.AktivniZaznam.Obaly[7].Nazev, cz("Název obalu"));
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_FALSE(e.Pridej());
  EXPECT_EQ(db.AktivniZaznam.Obaly.Pocet(), 8);
  EXPECT_EQ(dialogy.posledni(),
            "Nelze přidat další obal, databáze je plná!\nMaximální počet obalů u jednoho "
            "záznamu je 8.\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou "
            "podporu.");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Nelze přidat další obal"));
  EXPECT_EQ(dialogy.zpravy.back().ikona, Ikona::Informace);
}

TEST_F(Obaly, ASelectionIsMadeWhenTheListHasNone) {
  e.VyberPlatny();
  // An empty list has nothing to select, so the selection stays at -1.
  EXPECT_EQ(e.Vybrany(), -1);
  e.Pridej();
  e.Pridej();
  e.Vyber(-1);
  // With two covers present and the selection cleared, the first cover is chosen, not the one
  // added last.
  e.VyberPlatny();
  EXPECT_EQ(e.Vybrany(), 0);
}

TEST_F(Obaly, PicturesOfOtherFormatsBecomeJpegAndAPasteToo) {
  const QString png = ulozObrazek("obal.png", "PNG");
  const QString bmp = ulozObrazek("obal.bmp", "BMP");
  e.Pridej();
  ASSERT_TRUE(e.VlozSoubor(png)) << dialogy.posledni();
  // The reference is read only before the next cover is added.
  const TNMediaObal& o = db.AktivniZaznam.Obaly[0];
  std::string ulozeny;
  ASSERT_TRUE(fileio::readWholeFile(e.CestaObrazku(), ulozeny));
  const auto r = jpeg::RozmerObrazku(ulozeny);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->sirka, 300);
  EXPECT_EQ(r->vyska, 150);
  // The transparent half lies on white.
  const auto dekod = jpeg::Dekoduj(ulozeny);
  ASSERT_TRUE(dekod);
  // Row 75, column 280 of a picture 300 pixels wide with three bytes a pixel: (75 * 300 + 280) * 3
  // = 68340. Columns from 150 on are the transparent half.
  const size_t vpravo = (static_cast<size_t>(75) * 300 + 280) * 3;
  // The cast is needed because char may be signed and a bright value would then read as negative.
  // JPEG is lossy, so the check asks for nearly white instead of exactly 255.
  EXPECT_GT(static_cast<uchar>(dekod->rgb[vpravo]), 240);
  const auto nahled = jpeg::RozmerObrazku(o.Nahled.view());
  ASSERT_TRUE(nahled);
  // The longer side of the preview is 135 and the other keeps the proportion, rounded down: 150 *
  // 135 / 300 = 67.5 gives 67.
  EXPECT_EQ(nahled->sirka, 135);
  EXPECT_EQ(nahled->vyska, 67);

  e.Pridej();
  ASSERT_TRUE(e.VlozSoubor(bmp)) << dialogy.posledni();
  e.Pridej();
  ASSERT_TRUE(e.VlozObrazek(obrazek(40, 80)));
  // This picture is upright, 40 by 80, so here the height is the side that becomes 135.
  EXPECT_EQ(jpeg::RozmerObrazku(db.AktivniZaznam.Obaly[2].Nahled.view())->vyska, 135);
  EXPECT_EQ(slozka().size(), 3);
  for (const QString& f : slozka())
    EXPECT_TRUE(f.startsWith("img") && f.endsWith(".jpg")) << f.toStdString();
  EXPECT_TRUE(dialogy.zpravy.empty());
  // No temporary file is left behind.
  EXPECT_TRUE(QDir(slozky.DocasnaSlozka()).entryList(QDir::Files).isEmpty());
}

TEST_F(Obaly, APictureThatDoesNotDecodeAddsNothing) {
  e.Pridej();
  ASSERT_TRUE(e.VlozSoubor(ulozObrazek("dobry.png", "PNG")));
  const TNMediaObal pred = db.AktivniZaznam.Obaly[0];
  const QString spatny = env.tmp.path() + "/spatny.png";
  ASSERT_TRUE(writeBytes(spatny, std::string("\x89PNG\r\n\x1a\n garbage", 17)));
  const QStringList vSlozce = slozka();
  EXPECT_FALSE(e.VlozSoubor(spatny));
  EXPECT_EQ(dialogy.posledni(),
            "Chyba při načítání obrázku!\nObrázek „spatny.png“ (PNG) je poškozený nebo neúplný.");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Chyba"));
  EXPECT_EQ(db.AktivniZaznam.Obaly[0], pred);
  EXPECT_EQ(slozka(), vSlozce);
  EXPECT_FALSE(e.VlozObrazek(QImage()));
  EXPECT_EQ(dialogy.zpravy.size(), 2u);
  EXPECT_EQ(db.AktivniZaznam.Obaly[0], pred);
  // Without a selected cover nothing happens at all.
  e.Vyber(-1);
  EXPECT_FALSE(e.VlozSoubor(ulozObrazek("jiny.png", "PNG")));
  EXPECT_EQ(dialogy.zpravy.size(), 2u);
}

// Pictures of any size go in at most 2000 pixels on their longer side; large ones are
// decoded at that size where the reader can, and a JPEG that fits goes in as it is.
TEST_F(Obaly, LargePicturesAreStoredAtASensibleSize) {
  const struct {
    const char* nazev;
    bool png;
    bool prokladany;
    int w, h;
    int sirka, vyska;  // of the stored picture
  } pripady[] = {
      {"png6000.png", true, false, 6000, 6000, 2000, 2000},
      {"png8000.png", true, false, 8000, 8000, 2000, 2000},
      // Qt's PNG reader needs the whole of an interlaced picture: 144 MB.
      {"prokladany.png", true, true, 6000, 6000, 2000, 2000},
      {"velky.jpg", false, false, 8000, 8000, 2000, 2000},
      {"siroky.jpg", false, false, 4000, 1000, 2000, 500},
      {"maly.png", true, false, 1200, 2400, 1000, 2000},
  };
  const int limitQt = QImageReader::allocationLimit();
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.nazev);
    const QString cesta = env.tmp.path() + "/" + p.nazev;
    ASSERT_TRUE(p.png ? velke_obrazky::Png(cesta, p.w, p.h, p.prokladany)
                      : velke_obrazky::Jpeg(cesta, p.w, p.h));
    ASSERT_TRUE(e.Pridej());
    ASSERT_TRUE(e.VlozSoubor(cesta)) << dialogy.posledni();
    std::string ulozeny;
    ASSERT_TRUE(fileio::readWholeFile(e.CestaObrazku(), ulozeny));
    const auto r = jpeg::RozmerObrazku(ulozeny);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->sirka, p.sirka);
    EXPECT_EQ(r->vyska, p.vyska);
    // The bands of colour are where they were.
    const auto dekod = jpeg::Dekoduj(ulozeny);
    ASSERT_TRUE(dekod);
    const auto bod = [&](int x, int y) {
      return static_cast<uchar>(dekod->rgb[(static_cast<size_t>(y) * dekod->sirka + x) * 3 + 2]);
    };
    EXPECT_LT(bod(5, 5), 100);
    EXPECT_GT(bod(p.sirka * 750 / p.w, 5), 150);
    EXPECT_EQ(QImageReader::allocationLimit(), limitQt);
    QFile::remove(cesta);
  }
  // A JPEG within the size is the chosen file itself.
  const QString maly = env.tmp.path() + "/maly.jpg";
  ASSERT_TRUE(velke_obrazky::Jpeg(maly, 1500, 800));
  ASSERT_TRUE(e.Pridej());
  ASSERT_TRUE(e.VlozSoubor(maly));
  EXPECT_EQ(readBytes(e.CestaObrazku()), readBytes(maly));
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_EQ(jpeg::RozmerObrazku(db.AktivniZaznam.Obaly[0].Nahled.view())->sirka, 135);
}

// What cannot be read says what is wrong with it, and leaves the cover as it was.
TEST_F(Obaly, APictureThatCannotBeReadIsReportedForWhatItIs) {
  const QString tmp = env.tmp.path();
  ASSERT_TRUE(writeBytes(tmp + "/text.png", "just some text, no picture at all"));
  ASSERT_TRUE(velke_obrazky::Png(tmp + "/obri.png", 20000, 20000, false, true));
  ASSERT_TRUE(writeBytes(tmp + "/useknuty.png", "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"));
  const struct {
    const char* soubor;
    const char* zprava;
  } pripady[] = {
      {"nic.png", "Soubor „nic.png“ nebyl nalezen."},
      {"text.png", "Soubor „text.png“ není obrázek ve formátu, který program umí načíst."},
      {"useknuty.png", "Obrázek „useknuty.png“ (PNG) je poškozený nebo neúplný."},
      {"obri.png",
       "Obrázek „obri.png“ je příliš velký (20000 × 20000 pixelů), program jej nedokáže načíst."},
  };
  e.Pridej();
  const TNMediaObal pred = db.AktivniZaznam.Obaly[0];
  for (const auto& p : pripady) {
    EXPECT_FALSE(e.VlozSoubor(tmp + "/" + p.soubor));
    EXPECT_EQ(dialogy.posledni(), std::string("Chyba při načítání obrázku!\n") + p.zprava);
    EXPECT_EQ(dialogy.zpravy.back().ikona, Ikona::Chyba);
    EXPECT_EQ(db.AktivniZaznam.Obaly[0], pred);
  }
  EXPECT_FALSE(e.VlozObrazek(QImage()));
  EXPECT_EQ(dialogy.posledni(), "Chyba při načítání obrázku!\nVložená data nejsou obrázek.");
  EXPECT_TRUE(slozka().isEmpty());
}

TEST_F(Obaly, TheCleanUpDeletesOnlyPicturesNoStoredRecordNames) {
  e.Pridej();
  ASSERT_TRUE(e.VlozSoubor(ulozObrazek("a.png", "PNG")));
  // The name is copied now because the second insert replaces it in the cover.
  const TNString prvni = db.AktivniZaznam.Obaly[0].Soubor;
  // The record is stored with the first picture; then the cover gets a second one.
  db[0].Obaly.Kopiruj(db.AktivniZaznam.Obaly);
  // Replacing a picture does not delete the earlier file at once, so the folder holds two until
  // the clean-up.
  ASSERT_TRUE(e.VlozSoubor(ulozObrazek("b.bmp", "BMP")));
  EXPECT_EQ(slozka().size(), 2);
  // The second picture is named only by the active record, which does not count as stored, so it
  // goes. The first one is named by db[0] and stays, although the editor put it there.
  e.Uklid();
  EXPECT_EQ(slozka(), QStringList{qs(prvni)});
  // A picture of a stored record never goes, even when the editor had put it in.
  e.Uklid();
  EXPECT_EQ(slozka(), QStringList{qs(prvni)});
}

TEST_F(Obaly, ACoversFolderTheEditorMadeGoesWhenItIsEmptyAgain) {
  const QString f = file("obaly_db.dtb");
  // The folder must be missing at the start, or the last check would not show that the editor
  // removed a folder of its own making.
  ASSERT_FALSE(QDir(f).exists());
  e.Pridej();
  ASSERT_TRUE(e.VlozSoubor(ulozObrazek("a.png", "PNG")));
  EXPECT_TRUE(QDir(f).exists());
  // The cover was never copied to a stored record, so its picture is deleted, and the folder left
  // empty goes with it.
  e.Uklid();
  EXPECT_FALSE(QDir(f).exists());
}

}  // namespace

namespace {

TEST_F(Obaly, TheOpenDialogStartsInTheRememberedFolderAndCancelChangesNothing) {
  e.Pridej();
  setup.NastavText("ObalyOpenDir", TNString("/nikde/"), typ::Str16);
  // An empty path from the file dialog stands for Cancel: the remembered folder and the cover must
  // both stay as they were.
  dialogy.soubory = {QString()};
  EXPECT_FALSE(e.VlozZDisku());
  EXPECT_EQ(setup.Text("ObalyOpenDir"), TNString("/nikde/"));
  EXPECT_TRUE(db.AktivniZaznam.Obaly[0].Soubor.empty());

  // ulozObrazek does not create folders, so this one is made first.
  QDir().mkpath(env.tmp.path() + "/obrazky");
  const QString png = ulozObrazek("obrazky/titul.png", "PNG");
  dialogy.soubory = {png};
  EXPECT_TRUE(e.VlozZDisku());
  // Only the folder of the chosen file is remembered, with a closing slash and without the file
  // name.
  EXPECT_EQ(qs(setup.Text("ObalyOpenDir")), env.tmp.path() + "/obrazky/");
  EXPECT_FALSE(db.AktivniZaznam.Obaly[0].Nahled.empty());
  EXPECT_EQ(dialogy.hodiny, 0);
}

}  // namespace
