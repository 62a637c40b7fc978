#include "core/Instalace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/TestFiles.h"

namespace {

class InstalaceTest : public ::testing::Test {
 protected:
  QString slozka(const QString& rel) {
    const QString s = QDir::cleanPath(tmp.path() + "/" + rel);
    QDir().mkpath(s);
    return s + "/";
  }
  void znaky(const QString& dir) { ASSERT_TRUE(writeBytes(dir + "znaky.dat", "abc")); }

  QTemporaryDir tmp;
};

TEST_F(InstalaceTest, FilesBesideTheProgramMakeASelfContainedFolder) {
  const QString bin = slozka("prenosny");
  znaky(bin);
  // A data folder below a prefix does not count while the program's own folder has them.
  znaky(slozka("prenosny/" + instalace::RelativniCestaDat()));
  const instalace::Umisteni u = instalace::Najdi(bin);
  EXPECT_EQ(u.slozkaProgramu, bin);
  EXPECT_FALSE(u.nainstalovano);
}

TEST_F(InstalaceTest, AnInstalledProgramFindsItsFilesBelowThePrefix) {
  EXPECT_EQ(instalace::RelativniCestaDat(), QStringLiteral("../share/vitrolan"));
  const QString bin = slozka("usr/bin");
  const QString data = slozka("usr/share/vitrolan");
  znaky(data);
  const instalace::Umisteni u = instalace::Najdi(bin);
  EXPECT_EQ(u.slozkaProgramu, data);
  EXPECT_TRUE(u.nainstalovano);
  // Without a trailing separator the same.
  EXPECT_EQ(instalace::Najdi(tmp.path() + "/usr/bin").slozkaProgramu, data);
}

TEST_F(InstalaceTest, WithoutAnyDeliveredFilesTheProgramFolderStaysItsOwn) {
  const QString bin = slozka("prazdny/bin");
  const instalace::Umisteni u = instalace::Najdi(bin);
  EXPECT_EQ(u.slozkaProgramu, bin);
  EXPECT_FALSE(u.nainstalovano);
}

TEST_F(InstalaceTest, AutomaticUpdateNeedsAWritableSelfContainedFolder) {
  const QString dir = slozka("program");
  EXPECT_TRUE(instalace::LzeZapisovat(dir));
  EXPECT_FALSE(instalace::JeNainstalovano(dir));
  EXPECT_TRUE(instalace::AutomatickaAktualizaceMozna(dir));
  EXPECT_FALSE(instalace::LzeZapisovat(tmp.path() + "/chybi"));
  EXPECT_FALSE(instalace::AutomatickaAktualizaceMozna(tmp.path() + "/chybi"));
  // The test's own executable lies in the build tree: a self-contained layout.
  EXPECT_FALSE(instalace::Vychozi().nainstalovano);
  EXPECT_FALSE(instalace::JeNainstalovano(instalace::Vychozi().slozkaProgramu));
  if (geteuid() != 0) {  // permissions do not stop the superuser
    ASSERT_TRUE(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(instalace::LzeZapisovat(dir));
    EXPECT_FALSE(instalace::AutomatickaAktualizaceMozna(dir));
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

}  // namespace
