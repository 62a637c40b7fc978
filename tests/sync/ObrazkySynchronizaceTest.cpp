/*
 * Tests the picture side of the sync, which ties file names in a database's cover folder to the
 * SHA-256 of their bytes and back. Otisk goes from a name to the hash and Soubor from the hash to
 * a name, while Pridej stores fetched bytes. Size and modification time stand in for the contents,
 * so the tests set both deliberately. Hashes worked out on the way are collected by VezmiNove for
 * the sync state, from which a later run starts through Otevri.
 */
#include "sync/ObrazkySynchronizace.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/FileIO.h"
#include "exchange/JsonZaznamu.h"

namespace {

class ObrazkySynchronizaceTest : public ::testing::Test {
 protected:
  void SetUp() override { obrazky.Otevri(slozka(), {}, {}); }
  QString slozka() const { return dir.filePath("obaly_sbirka.dtb"); }
  QString cesta(const QString& nazev) const { return slozka() + "/" + nazev; }
  // The time is set after the write, because writing the file would replace it with the current
  // one. ReadWrite opens the file without truncating it.
  void zapis(const QString& nazev, const std::string& bajty, const QDateTime& cas) {
    QDir().mkpath(slozka());
    ASSERT_TRUE(fileio::writeFileAtomic(cesta(nazev), bajty));
    QFile f(cesta(nazev));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(cas, QFileDevice::FileModificationTime));
  }
  std::vector<QString> soubory() const {
    std::vector<QString> v;
    for (const QString& n : QDir(slozka()).entryList(QDir::Files))
      v.push_back(n);
    return v;
  }

  QTemporaryDir dir;
  ObrazkySynchronizace obrazky;
  const QDateTime cas = QDateTime::fromSecsSinceEpoch(1'700'000'000);
};

}  // namespace

TEST_F(ObrazkySynchronizaceTest, AFileIsReadAgainOnlyWhenItsSizeOrTimeChanged) {
  zapis("a.jpg", "prvni", cas);
  EXPECT_EQ(obrazky.Otisk("a.jpg"), vymena::Sha256Hex("prvni"));
  // The same size and time: taken from what is known, the file is not read.
  zapis("a.jpg", "druhy", cas);
  EXPECT_EQ(obrazky.Otisk("a.jpg"), vymena::Sha256Hex("prvni"));
  // Both texts are five bytes long, so only the time, one second later, gives this change away.
  zapis("a.jpg", "druhy", cas.addSecs(1));
  EXPECT_EQ(obrazky.Otisk("a.jpg"), vymena::Sha256Hex("druhy"));
  // Both reads are for the sync state, the last one per file.
  const auto nove = obrazky.VezmiNove();
  ASSERT_EQ(nove.size(), 1u);
  EXPECT_EQ(nove[0].sha256, vymena::Sha256Hex("druhy"));
  EXPECT_TRUE(obrazky.VezmiNove().empty());

  // A later run starts from the sync state: an unchanged file is not read then either.
  const QFileInfo f(cesta("a.jpg"));
  ObrazkySynchronizace dalsi;
  // "ulozeny" is no real hash: getting it back below proves that the stored value was used, since
  // reading the file would give the hash of "druhy".
  dalsi.Otevri(slozka(), {{"a.jpg", f.size(), f.lastModified().toMSecsSinceEpoch(), "ulozeny"}},
               {"a.jpg"});
  dalsi.Dopln();
  EXPECT_TRUE(dalsi.VezmiNove().empty());
  EXPECT_EQ(dalsi.Otisk("a.jpg"), "ulozeny");
  EXPECT_EQ(dalsi.Soubor("ulozeny"), "a.jpg");
}

TEST_F(ObrazkySynchronizaceTest, PicturesThatCannotTravelSayWhy) {
  zapis("velky.jpg", std::string(ObrazkySynchronizace::kMaxBajtu + 1, 'x'), cas);
  zapis("nejvetsi.jpg", std::string(ObrazkySynchronizace::kMaxBajtu, 'x'), cas);
  struct Pripad {
    const char* nazev;
    ObrazkySynchronizace::Duvod duvod;
  };
  // The limit itself still passes and one byte more does not. The "../" name leads to a file that
  // exists, yet it counts as missing, as does an empty name.
  for (const Pripad& p :
       {Pripad{"nejvetsi.jpg", ObrazkySynchronizace::Duvod::Ok},
        Pripad{"velky.jpg", ObrazkySynchronizace::Duvod::Velky},
        Pripad{"chybi.jpg", ObrazkySynchronizace::Duvod::Chybi},
        Pripad{"../obaly_sbirka.dtb/nejvetsi.jpg", ObrazkySynchronizace::Duvod::Chybi},
        Pripad{"", ObrazkySynchronizace::Duvod::Chybi}}) {
    SCOPED_TRACE(p.nazev);
    // Starts as Ok, so a refused case passes only if Otisk writes its reason.
    ObrazkySynchronizace::Duvod duvod = ObrazkySynchronizace::Duvod::Ok;
    const QString hash = obrazky.Otisk(p.nazev, &duvod);
    EXPECT_EQ(duvod, p.duvod);
    EXPECT_EQ(hash.isEmpty(), p.duvod != ObrazkySynchronizace::Duvod::Ok);
  }
}

TEST_F(ObrazkySynchronizaceTest, AFetchedPictureGetsANameOfItsOwnAndIsStoredOnce) {
  // The explicit length keeps the zero byte in the middle, where a plain C string would end.
  const std::string bajty("\xff\xd8 obrazek\0s nulou", 19);
  const QString hash = vymena::Sha256Hex(bajty);
  EXPECT_FALSE(obrazky.Pridej(vymena::Sha256Hex("jine"), bajty));  // not the bytes named
  EXPECT_TRUE(soubory().empty());
  ASSERT_TRUE(obrazky.Pridej(hash, bajty));
  ASSERT_TRUE(obrazky.Pridej(hash, bajty));
  ASSERT_EQ(soubory().size(), 1u);
  const QString nazev = obrazky.Soubor(hash);
  EXPECT_EQ(nazev, soubory()[0]);
  EXPECT_TRUE(nazev.startsWith("img") && nazev.endsWith(".jpg")) << nazev.toStdString();
  EXPECT_EQ(obrazky.Bajty(hash), bajty);
  // A file changed behind the program's back no longer has those bytes.
  zapis(nazev, "prepsany", cas);
  // The new text has 8 bytes instead of 19, so the remembered hash no longer fits the file.
  EXPECT_EQ(obrazky.Soubor(hash), QString());
  EXPECT_EQ(obrazky.Bajty(hash), std::nullopt);
}
