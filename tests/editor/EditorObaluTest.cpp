// The covers editor's rules: eight covers at most, a failed picture leaving the cover
// as it was, pictures of other formats converted to JPEG, and the clean-up of pictures
// the editor put into the covers folder that no record keeps.
#include "editor/EditorObalu.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "media/Jpeg.h"
#include "media/SkladObalu.h"
#include "support/DatabazeFixture.h"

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
  // A copy and not a reference, since it has to keep the state from before the failed inserts.
  const TNMediaObal pred = db.AktivniZaznam.Obaly[0];
  const QString spatny = env.tmp.path() + "/spatny.png";
  // The bytes begin with the PNG signature but no image follows, so the picture can only be
  // refused when it is decoded. The length is given explicitly; 17 includes the literal's closing
  // zero.
  ASSERT_TRUE(writeBytes(spatny, std::string("\x89PNG\r\n\x1a\n garbage", 17)));
  const QStringList vSlozce = slozka();
  EXPECT_FALSE(e.VlozSoubor(spatny));
  EXPECT_EQ(dialogy.posledni(),
            "Chyba při načítání obrázku!\nObrázek není v podporovaném formátu JPG.");
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("CHYBA"));
  EXPECT_EQ(db.AktivniZaznam.Obaly[0], pred);
  EXPECT_EQ(slozka(), vSlozce);
  // An empty image is refused with a message too, the second one in this test.
  EXPECT_FALSE(e.VlozObrazek(QImage()));
  EXPECT_EQ(dialogy.zpravy.size(), 2u);
  EXPECT_EQ(db.AktivniZaznam.Obaly[0], pred);
  // Without a selected cover nothing happens at all.
  e.Vyber(-1);
  // With no cover selected the call returns false silently, so the count of messages stays at two.
  EXPECT_FALSE(e.VlozSoubor(ulozObrazek("jiny.png", "PNG")));
  EXPECT_EQ(dialogy.zpravy.size(), 2u);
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
