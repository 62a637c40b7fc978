/*
 * Checks the list of local accounts in TNUzivatele, both in memory and through the users file that
 * Uloz writes and Nacti reads. Accounts are addressed by their position in Ucty, so Aktualni has
 * to stay valid when one is deleted or a file is read. ZajistiUcty covers a folder without a
 * usable file and leaves a single admin account. oldUsersFile builds a file field by field, and
 * later tests change its bytes at fixed offsets.
 */
#include "users/TNUzivatele.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/Binary.h"
#include "core/HesloHash.h"
#include "core/TNCommon.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

class Ucty : public ::testing::Test {
 protected:
  // Uloz, Nacti and ZajistiUcty take the folder; this is the file inside it, for tests that handle
  // the bytes themselves. Each test gets a fresh fixture and so an empty folder.
  QString file() const { return tmp.path() + "/vtln1.users.dat"; }
  QTemporaryDir tmp;
};

TEST_F(Ucty, FirstStartCreatesAdminWithoutPassword) {
  TNUzivatele u;
  u.ZajistiUcty(tmp.path());
  ASSERT_EQ(u.Pocet(), 1);
  EXPECT_EQ(u.Aktualni, 0);
  EXPECT_TRUE(u.Nacteno);
  EXPECT_EQ(u.AktualniLogin(), std::string_view("admin"));
  EXPECT_EQ(u.Ucty[0].Jmeno, std::string_view("Admin"));
  EXPECT_TRUE(u.Ucty[0].PamatovatHeslo);
  EXPECT_TRUE(u.Ucty[0].Autologin);
  EXPECT_TRUE(u.OverHeslo(0, TNString()));
  EXPECT_FALSE(u.OverHeslo(0, TNString("x")));
  EXPECT_EQ(u.IDInstalace, -1);
}

TEST_F(Ucty, LoginsAreUniqueWithoutRegardToCase) {
  TNUzivatele u;
  u.VytvorVychoziUcet();
  // The default account is already called admin, so this login is refused with -2 instead of a
  // position. Nothing is added, which is why the next account gets position 1.
  EXPECT_EQ(u.PridejUzivatele(TNString("Admin"), {}, {}, {}, false, true), -2);
  EXPECT_EQ(u.PridejUzivatele(TNString("Pavel.N"), cz("Pavel Novák"), TNString("abc"), cz("kočka"),
                              false, true),
            1);
  EXPECT_EQ(u.Ucty[1].Login, std::string_view("pavel.n"));
  EXPECT_EQ(u.Najdi(TNString("PAVEL.n")), 1);
  EXPECT_EQ(u.Najdi(TNString("nikdo")), -1);
  EXPECT_TRUE(heslo::JeHash(u.Ucty[1].Heslo));
  EXPECT_TRUE(u.OverHeslo(1, TNString("abc")));
  EXPECT_FALSE(u.OverHeslo(1, TNString("ABC")));
  EXPECT_FALSE(u.OverHeslo(7, TNString("abc")));
}

TEST_F(Ucty, FileRoundTripCarriesEveryField) {
  TNUzivatele a;
  a.VytvorVychoziUcet();
  // The last two arguments differ so that PamatovatHeslo and Autologin exchanged on the way
  // through the file would be noticed.
  a.PridejUzivatele(TNString("eva"), cz("Eva Černá"), TNString("heslo1"), cz("pes"), true, false);
  a.Aktualni = 1;
  a.IDInstalace = 4711;
  ASSERT_TRUE(a.Uloz(tmp.path()));
  const std::string first = readBytes(file());
  // The header is a two-byte length (14), the 14 characters of the name and a two-byte version, 18
  // bytes in all. The literal contains zero bytes, so its length must be given.
  EXPECT_EQ(first.substr(0, 18), std::string("\x0E\x00Qalx_UsersFile\x01\x00", 18));

  TNUzivatele b;
  ASSERT_TRUE(b.Nacti(tmp.path()));
  ASSERT_EQ(b.Pocet(), 2);
  EXPECT_EQ(b.Aktualni, 1);
  EXPECT_EQ(b.IDInstalace, 4711);
  EXPECT_EQ(b.Ucty[1].Jmeno, cz("Eva Černá"));
  EXPECT_EQ(b.Ucty[1].NavodnyText, cz("pes"));
  EXPECT_TRUE(b.Ucty[1].PamatovatHeslo);
  EXPECT_FALSE(b.Ucty[1].Autologin);
  EXPECT_TRUE(b.OverHeslo(1, TNString("heslo1")));
  ASSERT_TRUE(b.Uloz(tmp.path()));
  // Saving a loaded list must reproduce the file exactly, so a password that is already a hash
  // must not be hashed again.
  EXPECT_EQ(readBytes(file()), first);
}

// A users file as an older version wrote it: the password stored as itself and
// reserved fields with values of their own.
std::string oldUsersFile() {
  ByteWriter w;
  TNCommon::UlozHlavicku(w, "Qalx_UsersFile", 1);
  // The current position lies at offset 18, right after the header, and the number of accounts at
  // offset 22. Tests below overwrite both by offset and depend on this layout.
  w.i32(0);
  w.u32(1);
  TNUzivatel u;
  u.Login = TNString("jan");
  u.Jmeno = TNString("Jan");
  u.Heslo = TNString("Tajne1");
  u.Uloz(w);
  w.i32(99);
  w.bool8(true);
  TNString("rezerva").Uloz(w, true, 8, true, true);
  w.i32(7);
  w.bool8(true);
  w.i32(12345);
  return w.take();
}

TEST_F(Ucty, OldPlainPasswordLogsInAndIsWrittenBackHashed) {
  const std::string old = oldUsersFile();
  ASSERT_TRUE(writeBytes(file(), old));
  TNUzivatele u;
  ASSERT_TRUE(u.Nacti(tmp.path()));
  EXPECT_TRUE(u.OverHeslo(0, TNString("Tajne1")));
  EXPECT_FALSE(u.OverHeslo(0, TNString("tajne1")));
  ASSERT_TRUE(u.Uloz(tmp.path()));
  const std::string now = readBytes(file());
  // Reserved fields are carried unchanged: the last 18 bytes are the same.
  EXPECT_EQ(now.substr(now.size() - 18), old.substr(old.size() - 18));
  TNUzivatele back;
  ASSERT_TRUE(back.Nacti(tmp.path()));
  EXPECT_TRUE(heslo::JeHash(back.Ucty[0].Heslo));
  EXPECT_TRUE(back.OverHeslo(0, TNString("Tajne1")));
}

TEST_F(Ucty, DamagedOrForeignFileChangesNothing) {
  const std::string old = oldUsersFile();
  std::string hugeCount = old;
  // Read low byte first, the count becomes 268435455 accounts in a file that holds one.
  hugeCount.replace(22, 4, "\xFF\xFF\xFF\x0F", 4);
  std::string wrongVersion = old;
  wrongVersion[16] = 2;
  // The cut at 30 falls inside the first account, which starts at 18 + 4 + 4 = 26.
  for (const std::string& bytes : {old.substr(0, old.size() - 1), old.substr(0, 30), hugeCount,
                                   wrongVersion, std::string("\x04\x00Qalx\x01\x00", 8)}) {
    ASSERT_TRUE(writeBytes(file(), bytes));
    TNUzivatele u;
    EXPECT_FALSE(u.Nacti(tmp.path()));
    EXPECT_FALSE(u.Nacteno);
    u.ZajistiUcty(tmp.path());
    ASSERT_EQ(u.Pocet(), 1);
    EXPECT_EQ(u.AktualniLogin(), std::string_view("admin"));
  }
}

TEST_F(Ucty, StaleCurrentPositionFromTheFileIsKeptValid) {
  std::string bytes = oldUsersFile();
  // Position 5 does not exist in a list of one account; the file is still accepted and the
  // position becomes 0.
  bytes.replace(18, 4, "\x05\x00\x00\x00", 4);
  ASSERT_TRUE(writeBytes(file(), bytes));
  TNUzivatele u;
  ASSERT_TRUE(u.Nacti(tmp.path()));
  EXPECT_EQ(u.Aktualni, 0);
}

TEST_F(Ucty, DeletingMovesTheLaterAccountsUpAndKeepsTheCurrentOneValid) {
  // Each case starts with admin, eva and petr at positions 0, 1 and 2. In {2, 1} petr is current
  // and moves up to 1, so Aktualni has to follow. prihlasenyVymazan is true exactly where pozice
  // equals aktualni.
  struct Case {
    int aktualni;
    int pozice;
    const char* current;  // login after the deletion
    bool prihlasenyVymazan;
  };
  const Case cases[] = {
      {2, 1, "petr", false},   // before the current one
      {0, 1, "admin", false},  // after it
      {1, 1, "petr", true},    // the current one: the next takes its place
      {2, 2, "eva", true},     // the current last one: the one before
  };
  for (const Case& c : cases) {
    TNUzivatele u;
    u.VytvorVychoziUcet();
    u.PridejUzivatele(TNString("eva"), {}, {}, {}, false, true);
    u.PridejUzivatele(TNString("petr"), {}, {}, {}, false, true);
    u.Aktualni = c.aktualni;
    FakeDialogy d;
    ASSERT_TRUE(u.VymazUzivatele(c.pozice, d));
    EXPECT_EQ(u.Pocet(), 2);
    EXPECT_EQ(u.AktualniLogin(), std::string_view(c.current)) << c.aktualni << c.pozice;
    EXPECT_EQ(u.VymazanPrihlaseny, c.prihlasenyVymazan) << c.aktualni << c.pozice;
    EXPECT_TRUE(d.zpravy.empty());
  }
  // The last account: none is current any more.
  TNUzivatele u;
  u.VytvorVychoziUcet();
  FakeDialogy d;
  ASSERT_TRUE(u.VymazUzivatele(0, d));
  EXPECT_EQ(u.Aktualni, -1);
  EXPECT_TRUE(u.AktualniLogin().empty());
}

TEST_F(Ucty, DeletingAnUnknownPositionIsReported) {
  TNUzivatele u;
  u.VytvorVychoziUcet();
  FakeDialogy d;
  EXPECT_FALSE(u.VymazUzivatele(3, d));
  ASSERT_EQ(d.zpravy.size(), 1u);
  EXPECT_EQ(d.posledni(),
            "Lokální uživatelský účet nemohl být vymazán, protože ID účtu nebylo nalezeno!\n");
  EXPECT_EQ(d.zpravy[0].titulek, cz("Chyba"));
  EXPECT_EQ(u.Pocet(), 1);
}

TEST_F(Ucty, ChangedPasswordRefusesTheOldOne) {
  TNUzivatele u;
  u.VytvorVychoziUcet();
  u.NastavHeslo(0, TNString("nove1"));
  EXPECT_FALSE(u.OverHeslo(0, TNString()));
  EXPECT_TRUE(u.OverHeslo(0, TNString("nove1")));
  u.NastavHeslo(0, TNString());
  EXPECT_TRUE(u.OverHeslo(0, TNString()));
}

}  // namespace
