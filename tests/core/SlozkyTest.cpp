#include "core/Slozky.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "core/FileIO.h"
#include "core/TNCommon.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

class StubUcty : public UctyProSlozky {
 public:
  void ZajistiUcty(const QString& slozka) override {
    ++volani;
    videnaSlozka = slozka;
  }
  TNString AktualniLogin() const override { return login; }
  TNString login{"admin"};
  int volani = 0;
  QString videnaSlozka;
};

class SlozkyTest : public ::testing::Test {
 protected:
  SlozkyTest() {
    TNCommon::instance().NastavSlozkuProgramu(env.program);
    slozky.NastavAplikacniData(env.appData);
    slozky.NastavSlozkuAplikace("Vitrolan 1");
    slozky.NastavUcty(&ucty);
  }
  ~SlozkyTest() override { TNCommon::instance().NastavSlozkuProgramu({}); }

  TestProstredi env;
  FakeDialogy dialogy;
  StubUcty ucty;
  Slozky slozky{TNCommon::instance(), dialogy};
};

TEST_F(SlozkyTest, LocalModeCreatesTheWholeChain) {
  const QString dir = slozky.JdiDoDatoveSlozky();
  EXPECT_EQ(dir, env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1_admin");
  EXPECT_TRUE(QDir(dir).exists());
  EXPECT_EQ(ucty.volani, 1);
  EXPECT_EQ(ucty.videnaSlozka, env.appData + "/Halvorsk/Vitrolan 1/Users");
  EXPECT_EQ(slozky.SlozkaUzivatelu(), env.appData + "/Halvorsk/Vitrolan 1/Users");
  EXPECT_EQ(ucty.volani, 1);  // the accounts file itself is reached without loading
}

TEST_F(SlozkyTest, FlashDiskModeKeepsDataBesideTheProgram) {
  slozky.NastavRezim(FlashDisk);
  EXPECT_EQ(slozky.JdiDoDatoveSlozky(), env.program + "Users/vtln1_admin");
  ucty.login = TNString();
  EXPECT_EQ(slozky.JdiDoDatoveSlozky(), env.program + "Users");
}

TEST_F(SlozkyTest, FlashdiskDatByteDecidesTheMode) {
  struct Case {
    std::string bytes;
    int mode;
  };
  for (const Case& c :
       {Case{"\x01", FlashDisk}, Case{"\x02", Lokalni}, Case{"\x00", Lokalni}, Case{"", Lokalni}}) {
    ASSERT_TRUE(writeBytes(env.program + "flashdisk.dat", c.bytes));
    slozky.NactiRezimUkladani();
    EXPECT_EQ(slozky.Rezim(), c.mode) << int(c.bytes.empty() ? -1 : c.bytes[0]);
  }
  QFile::remove(env.program + "flashdisk.dat");
  slozky.NastavRezim(FlashDisk);
  slozky.NactiRezimUkladani();
  EXPECT_EQ(slozky.Rezim(), Lokalni);
}

TEST_F(SlozkyTest, UlozRezimUkladaniWritesOneByte) {
  slozky.NastavRezim(FlashDisk);
  ASSERT_TRUE(slozky.UlozRezimUkladani(true));
  EXPECT_EQ(readBytes(env.program + "flashdisk.dat"), std::string("\x01"));
  slozky.NastavRezim(Lokalni);
  ASSERT_TRUE(slozky.UlozRezimUkladani(true));
  EXPECT_EQ(readBytes(env.program + "flashdisk.dat"), std::string(1, '\0'));
  EXPECT_TRUE(dialogy.zpravy.empty());
}

TEST_F(SlozkyTest, UlozRezimUkladaniFailureMessage) {
  fileio::failWritesForTests(true);
  EXPECT_FALSE(slozky.UlozRezimUkladani(false));
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_FALSE(slozky.UlozRezimUkladani(true));
  fileio::failWritesForTests(false);
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(
      dialogy.posledni(),
      "Do soubor \"flashdisk.dat\" se nepodařilo zapsat informaci o nastavení!\nBuď není tato "
      "instalace programu umístěna na flash disku nebo nemáte právo zapisovat instalační "
      "složky " +
          QDir::toNativeSeparators(env.program).toStdString() + " nebo je disk plný.");
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Chyba"));
  EXPECT_EQ(dialogy.zpravy[0].ikona, Ikona::Chyba);
}

TEST_F(SlozkyTest, ReferentCodeIsTheDigitsOfTheFirstFourteenBytes) {
  EXPECT_TRUE(slozky.NactiKodReferenta().empty());
  ASSERT_TRUE(writeBytes(env.program + "referent.dat", "ab12-34x5"));
  EXPECT_EQ(slozky.NactiKodReferenta(), std::string_view("12345"));
  ASSERT_TRUE(writeBytes(env.program + "referent.dat", "12345678901234567890"));
  EXPECT_EQ(slozky.NactiKodReferenta(), std::string_view("12345678901234"));
}

TEST_F(SlozkyTest, TemporaryFileNameCarriesTheTime) {
  const QString path = slozky.DocasnySoubor("obal");
  const QString temp = env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1_admin/Temp/";
  EXPECT_TRUE(path.startsWith(temp)) << path.toStdString();
  EXPECT_TRUE(QRegularExpression("^obal_\\d{8,9}\\.tmp$").match(path.mid(temp.size())).hasMatch())
      << path.toStdString();
  EXPECT_TRUE(QDir(temp).exists());
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(dialogy.zpravy.empty());
}

TEST_F(SlozkyTest, TemporaryFolderThatCannotBeCreatedIsReported) {
  // A file named "Temp" stands where the folder should be.
  ASSERT_TRUE(writeBytes(slozky.JdiDoDatoveSlozky() + "/Temp", "x"));
  slozky.DocasnySoubor("websend");
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(
      dialogy.posledni(),
      "Nepodařilo se vytvořit dočasnou složku!\nProgram pravděpodobně nebude pracovat správně.");
}

TEST_F(SlozkyTest, WithoutApplicationFolderNothingIsCreated) {
  Slozky bare(TNCommon::instance(), dialogy);
  bare.NastavAplikacniData(env.appData);
  bare.JdiDoDatoveSlozky();
  EXPECT_FALSE(QDir(env.appData + "/Halvorsk").exists());
}

}  // namespace

namespace {

TEST_F(SlozkyTest, FlashDiskTrustsOnlyTheFileNameOfAStoredPath) {
  EXPECT_EQ(slozky.SkutecnaCesta("E:\\Vitrolan\\Users\\vtln1_admin\\moje.dtb"),
            "E:\\Vitrolan\\Users\\vtln1_admin\\moje.dtb");
  slozky.NastavRezim(FlashDisk);
  EXPECT_EQ(slozky.SkutecnaCesta("E:\\Vitrolan\\Users\\vtln1_admin\\moje.dtb"),
            env.program + "Users/vtln1_admin/moje.dtb");
  EXPECT_EQ(slozky.SkutecnaCesta("/media/usb/Users/vtln1_admin/moje.dtb"),
            env.program + "Users/vtln1_admin/moje.dtb");
}

}  // namespace
