/*
 * Checks how RozeberArgumenty turns the command line and a base folder into the file to open, the
 * first unknown option and the help and version flags.
 */
#include "app/Argumenty.h"

#include <gtest/gtest.h>

namespace {

TEST(Argumenty, TheFirstFileBecomesAnAbsolutePath) {
  struct Pripad {
    QStringList args;
    QString soubor;
  };
  // Relative names are joined to the base folder and cleaned up: "../x/./sbirka.dtb" from
  // /home/jana gives "/home/x/sbirka.dtb". A lone "-" counts as a file name.
  const Pripad pripady[] = {
      {{}, {}},
      {{"sbirka.dtb"}, "/home/jana/sbirka.dtb"},
      {{"../x/./sbirka.dtb"}, "/home/x/sbirka.dtb"},
      {{"/data/a b.dtb", "/data/druhy.dtb"}, "/data/a b.dtb"},
      {{"file:///data/Sb%C3%ADrka.dtb"}, QString::fromUtf8("/data/Sbírka.dtb")},
      {{"--", "-pomlcka.dtb"}, "/home/jana/-pomlcka.dtb"},
      {{"-"}, "/home/jana/-"},
  };
  for (const Pripad& p : pripady) {
    const Argumenty a = RozeberArgumenty(p.args, "/home/jana");
    EXPECT_EQ(a.soubor, p.soubor) << p.args.join(' ').toStdString();
    EXPECT_TRUE(a.chyba.isEmpty());
  }
}

TEST(Argumenty, OptionsAndUnknownOptions) {
  EXPECT_TRUE(RozeberArgumenty({"--help"}, "/").napoveda);
  EXPECT_TRUE(RozeberArgumenty({"-h"}, "/").napoveda);
  EXPECT_TRUE(RozeberArgumenty({"--version"}, "/").verze);
  // Of two unknown options chyba keeps the first, and the file between them is still found.
  const Argumenty a = RozeberArgumenty({"--nic", "a.dtb", "-x"}, "/d");
  EXPECT_EQ(a.chyba, QStringLiteral("--nic"));
  EXPECT_EQ(a.soubor, QStringLiteral("/d/a.dtb"));
  // After "--" nothing is an option.
  EXPECT_FALSE(RozeberArgumenty({"--", "--help"}, "/").napoveda);
  EXPECT_TRUE(TextNapovedy().startsWith(QStringLiteral("Použití: vitrolan [SOUBOR.dtb]")));
}

}  // namespace
