// Switching the program between accounts without widgets: what is saved before the
// login page and what the new account brings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "app/Program.h"
#include "core/Cp1250.h"
#include "core/FileIO.h"
#include "core/TNCommon.h"
#include "support/FakeDialogy.h"
#include "support/RychlaHesla.h"
#include "support/TestFiles.h"
#include "users/SpravaUctu.h"

namespace {

class Prihlaseni : public ::testing::Test {
 protected:
  ~Prihlaseni() override { TNCommon::instance().NastavSlozkuProgramu({}); }
  QString slozka(const char* login) const {
    return env.appData + "/Halvorsk/Vitrolan 1/Users/vtln1_" + login;
  }
  TestProstredi env;
  FakeDialogy dialogy;
  Program p{dialogy, {env.program, env.appData, env.keyFile}};
};

TEST_F(Prihlaseni, EachAccountGetsItsOwnSettingsFilesAndProxy) {
  p.Spust();
  p.setup.NastavCislo("Proxy_Pouzivat", 1, typ::Bool);
  p.setup.NastavText("Proxy_Host", TNString("admin-proxy"), typ::Str16);
  p.web.NactiNastaveni(p.setup);
  ASSERT_TRUE(p.UlozPredPrihlasenim());
  EXPECT_TRUE(dialogy.zpravy.empty());
  EXPECT_TRUE(QFile::exists(slozka("admin") + "/vtln1.vitrolan.dtb"));
  EXPECT_TRUE(QFile::exists(slozka("admin") + "/vtln1.setup.dat"));

  const int eva = p.ucty.PridejUzivatele(TNString("eva"), {}, {}, {}, false, true);
  p.ucty.Aktualni = eva;
  p.PrihlasUzivatele();
  EXPECT_EQ(p.PocetPrihlaseni, 1);
  EXPECT_EQ(p.TitulekOkna(), QStringLiteral("Vitrolan 1.11 [eva]"));
  EXPECT_EQ(qs(p.setup.Text("SouborKontakty")), slozka("eva") + "/vtln1.kontakty.dat");
  EXPECT_FALSE(p.setup.JeZapnuto("Proxy_Pouzivat"));
  EXPECT_FALSE(p.web.Proxy().Pouzivat);  // the web layer follows the account
  EXPECT_FALSE(p.setup.Text("Homepage").empty());
  EXPECT_TRUE(QDir(slozka("eva")).exists());

  // The users file was written with eva current.
  TNUzivatele zpet;
  ASSERT_TRUE(zpet.Nacti(env.appData + "/Halvorsk/Vitrolan 1/Users"));
  EXPECT_EQ(zpet.AktualniLogin(), std::string_view("eva"));

  ASSERT_TRUE(p.UlozPredPrihlasenim());
  p.ucty.Aktualni = 0;
  p.PrihlasUzivatele();
  EXPECT_TRUE(p.setup.JeZapnuto("Proxy_Pouzivat"));
  EXPECT_EQ(p.web.Proxy().Host, std::string_view("admin-proxy"));
}

TEST_F(Prihlaseni, UnsavedChangesThatCannotBeSavedKeepTheLoginPageShut) {
  p.Spust();
  // A database without a file name: the save dialog is cancelled.
  p.setup.NastavText("SouborMediaList", {}, typ::Str16);
  p.databaze.OznacZmeny(false, true);
  p.kontakty.Zmeneno = false;
  dialogy.soubory = {QString()};
  EXPECT_FALSE(p.UlozPredPrihlasenim());
  EXPECT_TRUE(p.databaze.NeulozeneZmeny);

  // A write that fails is reported by the save and stops the switch as well.
  p.setup.NastavText("SouborMediaList", tn(slozka("admin") + "/vtln1.vitrolan.dtb"), typ::Str16);
  fileio::failWritesForTests(true);
  EXPECT_FALSE(p.UlozPredPrihlasenim());
  fileio::failWritesForTests(false);
  EXPECT_EQ(dialogy.zpravy.back().titulek, cz("Soubor nelze uložit"));
  EXPECT_TRUE(p.databaze.NeulozeneZmeny);
}

TEST_F(Prihlaseni, AfterTheAccountLoggedInIsDeletedTheNextLoginSavesAgain) {
  p.Spust();
  ASSERT_TRUE(p.UlozPredPrihlasenim());
  const int eva = p.ucty.PridejUzivatele(TNString("eva"), {}, {}, {}, false, true);
  p.ucty.Aktualni = eva;
  p.PrihlasUzivatele();
  ASSERT_TRUE(p.UlozPredPrihlasenim());
  dialogy.odpovedi = {Odpoved::Ano};
  ASSERT_TRUE(sprava_uctu::VymazatUcet(p.ucty, dialogy, eva, {}, p.slozky.SlozkaUzivatelu(), false)
                  .vymazano);
  // Without a display name the account is named by its login.
  EXPECT_EQ(dialogy.posledni(), "Lokální uživatelský účet \"eva\" byl úspěšně vymazán.");
  ASSERT_FALSE(QFileInfo::exists(slozka("eva")));
  // Ending the program now writes nothing of Eva's data anywhere.
  const std::string admin = readBytes(slozka("admin") + "/vtln1.setup.dat");
  p.setup.NastavText("Proxy_Host", TNString("eva-proxy"), typ::Str16);
  p.Ukonci();
  EXPECT_FALSE(QFileInfo::exists(slozka("eva")));
  EXPECT_EQ(readBytes(slozka("admin") + "/vtln1.setup.dat"), admin);

  // Logging in as admin brings his data, and his own changes are saved again.
  p.ucty.Aktualni = 0;
  p.PrihlasUzivatele();
  EXPECT_FALSE(p.ucty.VymazanPrihlaseny);
  p.setup.NastavText("Proxy_Host", TNString("admin-proxy"), typ::Str16);
  p.Ukonci();
  TNSetup ulozene;
  ASSERT_TRUE(ulozene.Nacti(slozka("admin") + "/vtln1.setup.dat"));
  EXPECT_EQ(ulozene.Text("Proxy_Host"), std::string_view("admin-proxy"));
}

}  // namespace
