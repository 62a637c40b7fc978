/*
 * Covers the cover pictures kept in a folder beside the database file: inserting them with a
 * thumbnail, naming them, copying them along with backups, bringing them back on a restore and
 * deleting them once unused. The fixture saves a one-record database first, because the folder
 * takes its name from the database file, so db.dtb has obaly_db.dtb. Pictures are generated and
 * encoded on the spot, and each test then looks at the files on disk, the record's fields and the
 * messages collected by the fake dialogs.
 */
#include "media/SkladObalu.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>

#include "core/Cp1250.h"
#include "support/DatabazeFixture.h"

namespace {

// Fills the picture with a byte pattern that repeats every 251 bytes, for example byte 36 gives
// 252 % 251 = 1, so the same size gives the same content each time.
std::string obrazekJpeg(int w, int h) {
  jpeg::Obrazek o;
  o.sirka = w;
  o.vyska = h;
  // The cast comes first so that the whole product is computed as size_t and not as int.
  o.rgb.resize(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < o.rgb.size(); ++i)
    o.rgb[i] = static_cast<char>((i * 7) % 251);
  return jpeg::Koduj(o, 90);
}

class Obaly : public DatabazeFixture {
 protected:
  Obaly() {
    db.PridejZaznam(1);
    EXPECT_TRUE(db.UlozDatabazi(file(), true, true));
  }
  // Adds a cover to the first record only when it has none, so repeated calls in a test reach the
  // same cover. After that cover is deleted, a further call would make a new one.
  TNMediaObal& obal() {
    TNMediaObaly& o = db[0].Obaly;
    return o[o.Pocet() > 0 ? 0 : o.Pridej()];
  }
};

TEST_F(Obaly, ThumbnailsKeepTheAspectWithTheLongerSide135) {
  struct Case {
    int w, h, tw, th;
  };
  // The shorter side is scaled by 135 over the longer one and cut down: 500 * 135 / 1000 = 67.5
  // gives 67. The 100 x 20 picture shows that small ones are enlarged too: 20 * 135 / 100 = 27.
  for (const Case& c : {Case{1000, 500, 135, 67}, Case{500, 1000, 67, 135},
                        Case{640, 640, 135, 135}, Case{100, 20, 135, 27}}) {
    const QString src = env.tmp.path() + QStringLiteral("/p%1x%2.jpg").arg(c.w).arg(c.h);
    ASSERT_TRUE(writeBytes(src, obrazekJpeg(c.w, c.h)));
    TNMediaObal o;
    ASSERT_TRUE(obaly::VlozObrazek(db, o, src)) << dialogy.posledni();
    EXPECT_TRUE(o.Soubor.utf8().starts_with("img"));
    EXPECT_TRUE(QFile::exists(file("obaly_db.dtb/") + qs(o.Soubor)));
    // The size is read back from the stored JPEG thumbnail, not from the source picture.
    const auto r = jpeg::RozmerObrazku(o.Nahled.view());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->sirka, c.tw);
    EXPECT_EQ(r->vyska, c.th);
    const auto maly = obaly::NahledObalu(dialogy, o, obaly::kMaly);
    ASSERT_TRUE(maly);
    EXPECT_EQ(std::max(maly->sirka, maly->vyska), 40);
  }
  EXPECT_TRUE(dialogy.zpravy.empty());
}

// Many pictures in a row (an import) take the names after the last one taken, each a free
// one, instead of trying every name of the second again for each picture.
TEST_F(Obaly, PicturesInARowTakeTheNextNamesAfterTheLast) {
  const QString src = env.tmp.path() + QStringLiteral("/p.jpg");
  ASSERT_TRUE(writeBytes(src, obrazekJpeg(40, 30)));
  const qint64 od = QDateTime::currentSecsSinceEpoch() + 1000;
  // Occupies the second name in the row, so the import has to step over it.
  ASSERT_TRUE(writeBytes(file("obaly_db.dtb/") + QStringLiteral("img%1.jpg").arg(od + 1), "x"));
  qint64 dalsi = od;
  std::vector<std::string> nazvy;
  // dalsi goes in as the first number to try and comes back as the one after the name taken. The
  // first picture gets od, the second finds od + 1 occupied and gets od + 2, the third gets od +
  // 3, which leaves od + 4.
  for (int i = 0; i < 3; ++i) {
    TNMediaObal o;
    ASSERT_TRUE(obaly::VlozObrazek(db, o, src, dalsi)) << dialogy.posledni();
    nazvy.push_back(o.Soubor.utf8());
  }
  const auto jmeno = [](qint64 n) { return "img" + std::to_string(n) + ".jpg"; };
  EXPECT_EQ(nazvy, (std::vector<std::string>{jmeno(od), jmeno(od + 2), jmeno(od + 3)}));
  EXPECT_EQ(dalsi, od + 4);
}

TEST_F(Obaly, APictureThatIsNotAJpegIsRefused) {
  const QString src = env.tmp.path() + "/fake.jpg";
  // A bitmap signature under a .jpg name: the content decides, not the extension. The explicit
  // length 14 is needed because the literal contains zero bytes, at which a plain conversion would
  // stop.
  ASSERT_TRUE(
      writeBytes(src, std::string("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00", 14) +
                          std::string(64, '\x10')));
  TNMediaObal o;
  EXPECT_FALSE(obaly::VlozObrazek(db, o, src));
  EXPECT_TRUE(o.Soubor.empty());
  EXPECT_TRUE(o.Nahled.empty());
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(),
            "Chyba při načítání obrázku!\nObrázek není v podporovaném formátu JPG.");
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("CHYBA"));
}

TEST_F(Obaly, MissingPictureFileIsReported) {
  TNMediaObal o;
  // The name is set by hand and no such file is put into the cover folder.
  o.Soubor = TNString("img1.jpg");
  EXPECT_FALSE(obaly::VytvorNahled(db, o, 135));
  EXPECT_EQ(dialogy.posledni(), "Chyba při načítání obalu!\nSoubor img1.jpg neexistuje!");
  EXPECT_FALSE(obaly::NahledObalu(dialogy, o, 40));  // no thumbnail: nothing drawn
}

TEST_F(Obaly, BackupsTakeEachPictureOnceAndRestoresBringThemBack) {
  const QString src = env.tmp.path() + "/p.jpg";
  ASSERT_TRUE(writeBytes(src, obrazekJpeg(50, 40)));
  ASSERT_TRUE(obaly::VlozObrazek(db, obal(), src));
  const QString nazev = qs(obal().Soubor);
  const QString zalohy = env.tmp.path() + "/zalohy";
  QDir().mkpath(zalohy);
  ASSERT_TRUE(db.UlozDatabazi(zalohy + "/z1.dtb", true, false));
  const QString vedle = zalohy + "/obaly_db.dtb/" + nazev;
  ASSERT_TRUE(QFile::exists(vedle));
  // A marker in place of the picture: it would be lost if the second backup copied the picture
  // again under the same name.
  ASSERT_TRUE(writeBytes(vedle, "kept"));  // the second backup does not overwrite it
  ASSERT_TRUE(db.UlozDatabazi(zalohy + "/z2.dtb", true, false));
  EXPECT_EQ(readBytes(vedle), "kept");

  // Restore: the bound database lost its picture; an unbound open of the backup and
  // the next save bring it back.
  ASSERT_TRUE(writeBytes(vedle, obrazekJpeg(50, 40)));
  QFile::remove(file("obaly_db.dtb/") + nazev);
  const QString vlastni = file();
  ASSERT_TRUE(db.OtevriDatabazi(zalohy + "/z1.dtb", false));
  // The unbound open leaves the database without a path. Giving it the original one makes the next
  // save the restore, which must fetch the picture from the folder beside the backup.
  db.CestaSouboru = tn(vlastni);
  ASSERT_TRUE(db.UlozDatabazi(vlastni, true, true));
  EXPECT_TRUE(QFile::exists(file("obaly_db.dtb/") + nazev));
  EXPECT_FALSE(db.OtevrenJakoKopie);
}

TEST_F(Obaly, ARemovedCoverLeavesWhenNoRecordNamesIt) {
  const QString src = env.tmp.path() + "/p.jpg";
  ASSERT_TRUE(writeBytes(src, obrazekJpeg(30, 30)));
  ASSERT_TRUE(obaly::VlozObrazek(db, obal(), src));
  const TNString soubor = obal().Soubor;
  const int druhy = db.PridejZaznam(2);
  db[druhy].Obaly[db[druhy].Obaly.Pridej()].Soubor = soubor;  // a duplicate names it too
  db[0].Obaly.Smaz(0);
  // The name is reported as removed while the second record still uses it, so the save has to keep
  // the file.
  db.OdebranyObal(soubor);
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  EXPECT_TRUE(QFile::exists(file("obaly_db.dtb/") + qs(soubor)));

  // Now the last record naming the file lets go of it. The name is reported again before the save,
  // and this time the file has to disappear.
  db[druhy].Obaly.Smaz(0);
  db.OdebranyObal(soubor);
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  EXPECT_FALSE(QFile::exists(file("obaly_db.dtb/") + qs(soubor)));
}

TEST_F(Obaly, NamesReachingOutsideTheFolderAreIgnored) {
  ASSERT_TRUE(writeBytes(env.tmp.path() + "/tajne.txt", "secret"));
  obal().Soubor = TNString("../tajne.txt");
  db.OdebranyObal(TNString("../tajne.txt"));
  ASSERT_TRUE(db.UlozDatabazi(file(), true, true));
  QDir().mkpath(env.tmp.path() + "/kopie");
  // Joined to the copy's cover folder, kopie/obaly_k.dtb, the name would lead to kopie/tajne.txt,
  // which is why that path is checked below.
  ASSERT_TRUE(db.UlozDatabazi(env.tmp.path() + "/kopie/k.dtb", true, false));
  EXPECT_TRUE(QFile::exists(env.tmp.path() + "/tajne.txt"));
  EXPECT_FALSE(QFile::exists(env.tmp.path() + "/kopie/tajne.txt"));
  EXPECT_FALSE(obaly::PlatnyNazev("a/b.jpg"));
  EXPECT_FALSE(obaly::PlatnyNazev(".."));
  EXPECT_TRUE(obaly::PlatnyNazev("img123.jpg"));
}

}  // namespace

namespace {

// The record exists but has no cover. Both kinds of save are tried, a copy and a save under a new
// name, and neither may leave an empty folder behind.
TEST_F(Obaly, SavesWithoutPicturesMakeNoCoverFolders) {
  QDir().mkpath(env.tmp.path() + "/kopie");
  ASSERT_TRUE(db.UlozDatabazi(env.tmp.path() + "/kopie/k.dtb", true, false));
  ASSERT_TRUE(db.UlozDatabazi(file("jiny.dtb"), true, true));
  EXPECT_FALSE(QDir(env.tmp.path() + "/kopie/obaly_db.dtb").exists());
  EXPECT_FALSE(QDir(file("obaly_jiny.dtb")).exists());
}

}  // namespace
