/*
 * Checks the deletion of an account's folder and its stored record of file locations, on real
 * files in a temporary directory. VymazaniUctu::Zjisti first finds out what belongs to the
 * account, Otazka turns that into the question for the user, and Proved then deletes; an empty
 * result from Proved means success. The tests compare the question with what is really gone
 * afterwards, and above all check that files outside the folder survive.
 */
#include "users/VymazaniUctu.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "core/Cp1250.h"
#include "support/TestFiles.h"
#include "users/TNUzivatele.h"

namespace {

class Vymazani : public ::testing::Test {
 protected:
  Vymazani() {
    // Gives admin, eva and petr the positions 0, 1 and 2, which the tests pass to Zjisti. No
    // folder or record exists until a test creates it.
    u.VytvorVychoziUcet();
    u.PridejUzivatele(TNString("eva"), cz("Eva"), {}, {}, false, true);
    u.PridejUzivatele(TNString("petr"), cz("Petr"), {}, {}, false, true);
  }
  QString users() const { return env.tmp.path() + "/Users"; }
  QString slozka(const char* login) const { return users() + "/vtln1_" + login; }
  QString jinde(const char* name) const { return env.tmp.path() + "/jinde/" + name; }
  static QString zaznam(const char* login, const QString& databaze, const QString& kontakty) {
    // The settings object writes its values out when it is destroyed at the end of this function,
    // so the record is stored before Zjisti looks for it.
    QSettings reg(QSettings::NativeFormat, QSettings::UserScope, "Halvorsk",
                  QStringLiteral("Vitrolan 1 [%1]").arg(QLatin1String(login)));
    reg.setValue("MediaListFile", databaze);
    reg.setValue("ContactsFile", kontakty);
    return reg.fileName();
  }

  TestProstredi env;
  TNUzivatele u;
};

TEST_F(Vymazani, FilesBoundFromOutsideTheFolderStayAndTheQuestionSaysSo) {
  for (const char* f : {"moje.dtb", "obaly_moje.dtb/1.jpg", "k.dat"})
    ASSERT_TRUE(writeBytes(jinde(f), "x"));
  ASSERT_TRUE(writeBytes(slozka("eva") + "/vtln1.setup.dat", "x"));
  const QString reg = zaznam("eva", jinde("moje.dtb"), jinde("k.dat"));

  const VymazaniUctu v = VymazaniUctu::Zjisti(u, 1, users(), false);
  // The folder holds one file, hence "1 soubor"; the database, its cover and the contacts file lie
  // in a sibling of the users folder and are named as kept.
  EXPECT_EQ(v.Otazka(cz("Eva"), false).utf8(),
            "Opravdu si přejete vymazat lokální uživatelský účet \"Eva\"?\n\nVymaže se složka účtu "
            "se vším, co obsahuje (1 soubor):\n" +
                slozka("eva").toStdString() +
                "\n- nastavení: vtln1.setup.dat\nVymaže se záznam o umístění souborů účtu:\n" +
                reg.toStdString() + "\n\nDatabáze " + jinde("moje.dtb").toStdString() +
                " a její obaly leží mimo složku účtu: nepatří mu a zůstanou zachovány.\n\nSoubor "
                "kontaktů " +
                jinde("k.dat").toStdString() +
                " leží mimo složku účtu: nepatří mu a zůstane zachován.\n\nVeškeré nastavení a "
                "data ve složce tohoto uživatelského účtu budou ztracena!");
  EXPECT_TRUE(v.Proved().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(slozka("eva")));
  EXPECT_FALSE(QFile::exists(reg));
  for (const char* f : {"moje.dtb", "obaly_moje.dtb/1.jpg", "k.dat"})
    EXPECT_TRUE(QFile::exists(jinde(f))) << f;
}

TEST_F(Vymazani, FlashDiskTakesOnlyTheNameOfAStoredPath) {
  // The disk was drive E on another computer: the file is the one in the account's folder.
  ASSERT_TRUE(writeBytes(slozka("eva") + "/moje.dtb", "x"));
  // With the last argument of Zjisti true, only moje.dtb is taken from this path and looked for in
  // the account's folder. It is found there, so databazeVenku stays empty.
  zaznam("eva", "E:\\Users\\vtln1_eva\\moje.dtb", {});
  const VymazaniUctu v = VymazaniUctu::Zjisti(u, 1, users(), true);
  EXPECT_TRUE(v.databazeVenku.isEmpty());
  ASSERT_EQ(v.polozky.size(), 1u);
  EXPECT_EQ(v.polozky[0].nazev, QStringLiteral("moje.dtb"));
}

TEST_F(Vymazani, LinksAreRemovedAsLinksAndNeverFollowed) {
  ASSERT_TRUE(writeBytes(jinde("cizi/dulezite.txt"), "x"));
  ASSERT_TRUE(writeBytes(jinde("soubor.txt"), "x"));
  ASSERT_TRUE(writeBytes(slozka("eva") + "/vtln1.setup.dat", "x"));
  ASSERT_TRUE(QFile::link(jinde("cizi"), slozka("eva") + "/odkaz"));
  ASSERT_TRUE(QFile::link(jinde("soubor.txt"), slozka("eva") + "/soubor.txt"));
  // A database reached through the link lies outside, whatever its path says.
  zaznam("eva", slozka("eva") + "/odkaz/dulezite.txt", {});

  const VymazaniUctu v = VymazaniUctu::Zjisti(u, 1, users(), false);
  // The stored path begins with the account's folder, so comparing the text alone would take the
  // database for an inner one. The link has to be resolved to see that it lies outside.
  EXPECT_EQ(v.databazeVenku, slozka("eva") + "/odkaz/dulezite.txt");
  // The setup file and the two links count as one each: 1 + 2 = 3.
  EXPECT_EQ(v.souboru, 3);
  const std::string otazka = v.Otazka(cz("Eva"), false).utf8();
  EXPECT_NE(otazka.find("\n- odkaz (jen odkaz, ne to, na co ukazuje)\n- soubor.txt (jen odkaz, "
                        "ne to, na co ukazuje)\n"),
            std::string::npos)
      << otazka;
  EXPECT_TRUE(v.Proved().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(slozka("eva")));
  EXPECT_TRUE(QFile::exists(jinde("cizi/dulezite.txt")));
  EXPECT_TRUE(QFile::exists(jinde("soubor.txt")));

  // A folder that is itself a link: only the link goes.
  ASSERT_TRUE(QFile::link(jinde("cizi"), slozka("petr")));
  const VymazaniUctu p = VymazaniUctu::Zjisti(u, 2, users(), false);
  EXPECT_EQ(p.Otazka(cz("Petr"), false).utf8(),
            "Opravdu si přejete vymazat lokální uživatelský účet \"Petr\"?\n\nVymaže se odkaz na "
            "složku účtu:\n" +
                slozka("petr").toStdString() +
                "\nSložka, na kterou ukazuje, zůstane zachována.\n\nVeškeré nastavení a data ve "
                "složce tohoto uživatelského účtu budou ztracena!");
  EXPECT_TRUE(p.Proved().isEmpty());
  // QFileInfo::exists follows a link and would also be false for one left behind without its
  // target, so the link itself is asked about. The next check shows that the target is still
  // there.
  EXPECT_FALSE(QFileInfo(slozka("petr")).isSymLink());
  EXPECT_TRUE(QFile::exists(jinde("cizi/dulezite.txt")));
}

TEST_F(Vymazani, ALoginThatCouldLeadOutOfTheUsersFolderNamesNoFolderAndNoRecord) {
  ASSERT_TRUE(writeBytes(env.tmp.path() + "/obet/data.txt", "x"));
  // This makes the folder vtln1_x exist, so that vtln1_x/../../obet really resolves: one step up
  // to the users folder, another to the temporary directory, then into obet.
  ASSERT_TRUE(writeBytes(users() + "/vtln1_x/obet/data.txt", "x"));
  // The login "a b" leads nowhere outside, yet it is refused as well.
  for (const char* login : {"x/../../obet", "../obet", "x\\..\\..\\obet", "a b"}) {
    // Set directly in the list, so the value does not pass through PridejUzivatele.
    u.Ucty[1].Login = TNString(login);  // as a foreign users file could hold it
    const VymazaniUctu v = VymazaniUctu::Zjisti(u, 1, users(), false);
    EXPECT_TRUE(v.slozka.isEmpty()) << login;
    EXPECT_TRUE(v.zaznam.isEmpty()) << login;
    EXPECT_TRUE(v.Proved().isEmpty());
  }
  EXPECT_TRUE(QFile::exists(env.tmp.path() + "/obet/data.txt"));
  EXPECT_TRUE(QFile::exists(users() + "/vtln1_x/obet/data.txt"));
}

TEST_F(Vymazani, AFileAnotherAccountWorksWithIsNamed) {
  ASSERT_TRUE(writeBytes(slozka("eva") + "/vtln1.vitrolan.dtb", "x"));
  // Only petr's database lies in eva's folder; his contacts file is in his own, so cizi gets one
  // entry.
  zaznam("petr", slozka("eva") + "/vtln1.vitrolan.dtb", slozka("petr") + "/vtln1.kontakty.dat");
  const VymazaniUctu v = VymazaniUctu::Zjisti(u, 1, users(), false);
  ASSERT_EQ(v.cizi.size(), 1u);
  const std::string otazka = v.Otazka(cz("Eva"), false).utf8();
  EXPECT_NE(otazka.find("\n\nPozor: účet \"petr\" používá soubor " + slozka("eva").toStdString() +
                        "/vtln1.vitrolan.dtb z této složky. Vymaže se i jemu.\n\n"),
            std::string::npos)
      << otazka;
}

TEST_F(Vymazani, ManyEntriesAreNamedUpToTenAndCounted) {
  // Padding to two digits gives f00.txt to f11.txt, whose alphabetical order matches their
  // numbers. The first ten, up to f09.txt, are named, and 12 - 10 = 2 remain for the closing
  // count.
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(
        writeBytes(slozka("eva") + QStringLiteral("/f%1.txt").arg(i, 2, 10, QChar('0')), "x"));
  const VymazaniUctu v = VymazaniUctu::Zjisti(u, 1, users(), false);
  const std::string otazka = v.Otazka(cz("Eva"), false).utf8();
  EXPECT_NE(otazka.find("(12 souborů):"), std::string::npos) << otazka;
  EXPECT_NE(otazka.find("\n- f09.txt\n- a další položky: 2\n\n"), std::string::npos) << otazka;
  EXPECT_EQ(otazka.find("f10.txt"), std::string::npos);
}

}  // namespace
