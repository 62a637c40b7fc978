// The automatic update: splitting the server's lists (and refusing names that lead out
// of the program folder), update.dat, the portion and resume rules with scripted
// answers, and the whole path against the real server: download in portions, a
// download stopped half-way resumed by the next run, installation at exit only with
// valid signatures.
#include <gtest/gtest.h>
#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>

#include "TestServers.h"
#include "core/Cp1250.h"
#include "core/Identita.h"
#include "online/PodpisAktualizace.h"
#include "online/TAktualizace.h"
#include "online/TNFrontaInformaci.h"
#include "online/TNUpdate.h"
#include "online/TNWebData.h"
#include "online/WebKlient.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

// Repeatable test bytes: the same n and seed x give the same string, so expected contents can be
// compared later. Unsigned arithmetic wraps, which keeps the generator well defined.
std::string bajty(size_t n, uint32_t x = 7) {
  std::string out;
  const char special[] = {']', '\\', ':', '[', '\0', '\n'};
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245 + 12345;
    // About one byte in four is drawn from special, so that the data holds the characters the
    // answer format uses as delimiters, as well as NUL and newline.
    out += (x >> 16) % 4 == 0 ? special[(x >> 8) % 6] : static_cast<char>(x >> 24);
  }
  return out;
}

// Answers for download.php given by the test, one per request; the requests are kept.
struct Skript {
  std::deque<std::string> odpovedi;
  std::vector<std::string> pozadavky;
  // The callbacks capture this, so the Skript has to outlive the TNUpdate that gets them; the
  // tests declare s before u for that reason.
  TNUpdate::Okoli okoli() {
    TNUpdate::Okoli o;
    o.posli = [this](const TNString& adresa, TNWebData& data) {
      pozadavky.emplace_back(adresa.view());
      // Once the script has run out, the answer is empty text, which is also how the tests play a
      // lost connection.
      std::string a = odpovedi.empty() ? std::string() : odpovedi.front();
      if (!odpovedi.empty()) odpovedi.pop_front();
      const TNString odpoved(a.empty() ? std::string() : a);
      data.Rozeber(odpoved);
      return odpoved;
    };
    o.upozorni = [this] { ++upozorneni; };
    // Repeated attempts follow each other at once; a real pause would only slow the tests.
    o.pauza = std::chrono::milliseconds(0);
    return o;
  }
  int upozorneni = 0;
};

// Puts a backslash before the characters that could end an item. The bytes ":]" become "\:\]", so
// the closing pair ":]" no longer occurs inside the data, and the parser drops the backslashes
// again.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ':' || c == ']' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Builds one download answer. Delka counts the bytes before escaping, so it matches what has to
// land in the file. For example porce(4, "abcd", true) gives
// "[Velikost:4:][Delka:4:][StazenoVse:1:][Data:abcd:]"; with delka false the length item is left
// out.
std::string porce(int velikost, const std::string& data, bool vse, bool delka = true) {
  return "[Velikost:" + std::to_string(velikost) + ":]" +
         (delka ? "[Delka:" + std::to_string(data.size()) + ":]" : "") +
         "[StazenoVse:" + (vse ? "1" : "0") + ":][Data:" + escape(data) + ":]";
}

}  // namespace

TEST(TNUpdate, ListsAreSplitIntoFilesAndTheirFolders) {
  struct Pripad {
    const char* soubory;
    const char* slozky;
    std::vector<std::pair<std::string, std::string>> ocekavane;
  };
  // Names and folders are paired by position, and a semicolon ends an entry. In "a;b" the b has no
  // semicolon and is dropped. Folders beyond the last file are ignored, and a file without a
  // folder entry keeps an empty one.
  const Pripad pripady[] = {
      {"a.exe;b.dll;", "?;Plugins;", {{"a.exe", "?"}, {"b.dll", "Plugins"}}},
      {"a;b", "", {{"a", ""}}},
      {"a;", "?;X;Y;", {{"a", "?"}}},
      {"a;b;", "Plugins\\Sub;", {{"a", "Plugins\\Sub"}, {"b", ""}}},
      {"", "", {}},
  };
  for (const Pripad& p : pripady) {
    TNUpdate u(QStringLiteral("/tmp/x"), {});
    u.SeznamSouboru = p.soubory;
    u.SeznamSlozek = p.slozky;
    // Files are split first because the folders are then assigned to the entries already in
    // Soubory; && keeps that order.
    ASSERT_TRUE(u.RozdelSoubory() && u.RozdelSlozky()) << p.soubory;
    std::vector<std::pair<std::string, std::string>> dostal;
    for (const TNSouborAktualizace& s : u.Soubory)
      dostal.emplace_back(s.Nazev.bytes(), s.Slozka.bytes());
    EXPECT_EQ(dostal, p.ocekavane) << p.soubory;
  }
}

TEST(TNUpdate, NamesAndFoldersLeadingOutOfTheProgramFolderAreRefused) {
  // A file name must be a plain name: both kinds of slash, a drive letter, "." and ".." are
  // refused on every platform. So is the empty name between the two semicolons of "a;;", and
  // "sub/a.exe" although it stays inside, since folders travel in their own list.
  for (const char* nazev : {"..;", "../a.exe;", "..\\a.exe;", "/etc/passwd;", "C:\\a.exe;",
                            "sub/a.exe;", "a;;", ".;"}) {
    TNUpdate u(QStringLiteral("/tmp/x"), {});
    u.SeznamSouboru = nazev;
    EXPECT_FALSE(u.RozdelSoubory()) << nazev;
  }
  // Folders may be nested, as "Plugins\Sub" above, but not absolute, on a drive or share, or
  // climbing with "..". "Plugins/../../x" shows that a harmless beginning does not help.
  for (const char* slozka :
       {"..;", "a\\..\\..;", "/usr/bin;", "\\\\server\\share;", "D:;", "Plugins/../../x;"}) {
    TNUpdate u(QStringLiteral("/tmp/x"), {});
    u.SeznamSouboru = "a.dll;";
    u.SeznamSlozek = slozka;
    // The file list is valid here, so the refusal that follows can come from the folder alone.
    ASSERT_TRUE(u.RozdelSoubory());
    EXPECT_FALSE(u.RozdelSlozky()) << slozka;
  }
}

TEST(TNUpdate, StateFileRoundTripAndForeignFilesAreIgnored) {
  QTemporaryDir dir;
  TNUpdate u(dir.path(), {});
  u.Verze = 112;
  u.Pripraveno = true;
  u.Adresa = "http://h/app/";
  u.SeznamSouboru = "a.exe;b.dll;";
  u.SeznamSlozek = "?;Plugins;";
  ASSERT_TRUE(u.RozdelSoubory() && u.RozdelSlozky());
  // Gives the two files different states, so that a mix-up of entries or fields would show in the
  // comparison after loading.
  u.Soubory[0].Stazen = true;
  u.Soubory[0].Velikost = 10;
  u.Soubory[0].StazenoBajtu = 10;
  ASSERT_TRUE(u.Uloz());
  TNUpdate v(dir.path(), {});
  ASSERT_TRUE(v.Nacti());
  // The qualified call takes the serialised state from the base class instead of writing
  // update.dat, so one comparison covers the whole saved state.
  EXPECT_EQ(v.TNUpdateStav::Uloz(), u.TNUpdateStav::Uloz());
  EXPECT_EQ(v.Soubory[1].Slozka, std::string_view("Plugins"));
  // Another header leaves the state as it was.
  ASSERT_TRUE(writeBytes(dir.path() + "/update.dat", "Qalx_Other"));
  // A failed load must not touch the object: version 112 from the earlier load is still there.
  EXPECT_FALSE(v.Nacti());
  EXPECT_EQ(v.Verze, 112);
}

TEST(TNUpdate, APartlyStagedFileResumesFromItsSize) {
  QTemporaryDir dir;
  Skript s;
  TNUpdate u(dir.path(), s.okoli());
  // Verze is set before anything is staged because the staging folder carries it, as in
  // Update/112/ under the program folder.
  u.Verze = 112;
  u.PridejSoubor("a.bin");
  const std::string obsah = bajty(100);
  // The 30 bytes are put on disk behind the object's back; StazenoBajtu knows nothing of them, so
  // the offset in the first request must come from the size of the staged file.
  ASSERT_TRUE(writeBytes(u.StagingSlozka() + "a.bin", obsah.substr(0, 30)));
  // Complete, but still short: the next request continues from the new size.
  s.odpovedi = {porce(100, obsah.substr(30, 40), true), porce(100, obsah.substr(70), true)};
  EXPECT_TRUE(u.StahniSoubor(0));
  ASSERT_EQ(s.pozadavky.size(), 2u);
  // Offsets follow the staged size: 30 at first, then 30 + 40 = 70. The first answer claims
  // StazenoVse, but 70 of 100 bytes do not end the loop. The dot in the name is sent as %2E.
  EXPECT_EQ(s.pozadavky[0], "download.php?soubor=a%2Ebin&verze=112&odkud=30&maxlength=65536");
  EXPECT_EQ(s.pozadavky[1], "download.php?soubor=a%2Ebin&verze=112&odkud=70&maxlength=65536");
  EXPECT_EQ(readBytes(u.StagedSoubor(0)), obsah);
  EXPECT_TRUE(u.Soubory[0].Stazen);
  EXPECT_EQ(u.Soubory[0].StazenoBajtu, 100);
  EXPECT_EQ(u.Soubory[0].Velikost, 100);
}

TEST(TNUpdate, IncompleteAnswersAppendNothingAndAreRepeated) {
  QTemporaryDir dir;
  Skript s;
  TNUpdate u(dir.path(), s.okoli());
  u.Verze = 5;
  u.PridejSoubor("a");
  // Five unusable answers and then a good one. Each bad one costs a request and must leave the
  // staged file alone; had one of them been appended, the final content would not be exactly
  // "abcd".
  s.odpovedi = {porce(4, "abcd", true, false),            // no "Delka"
                "",                                       // no connection
                "[ErrorCode:Soubor nenalezen.:]",         // the notice
                std::string(TNUpdate::kPorce + 1, 'x'),   // no items at all
                porce(4, std::string(65537, 'y'), true),  // a portion longer than asked
                porce(4, "abcd", true)};
  EXPECT_TRUE(u.StahniSoubor(0));
  EXPECT_EQ(s.pozadavky.size(), 6u);
  // Of the six answers, only the one with an ErrorCode raises the notice; the lost connection and
  // the malformed answers are repeated silently.
  EXPECT_EQ(s.upozorneni, 1);
  EXPECT_EQ(readBytes(u.StagedSoubor(0)), "abcd");
}

TEST(TNUpdate, AnEndWithoutDataMarksTheFileButFailsTheDownload) {
  QTemporaryDir dir;
  Skript s;
  TNUpdate u(dir.path(), s.okoli());
  s.odpovedi = {"[Velikost:10:][Delka:0:][StazenoVse:1:]"};
  // The last argument is the file list. File a is reported as finished with 0 of 10 bytes, so it
  // is marked Stazen, yet the run ends with false before b is requested.
  EXPECT_FALSE(u.Stahni(7, "http://h/", "", "a;b;"));
  EXPECT_EQ(s.pozadavky.size(), 1u);  // b waits for the next run
  EXPECT_TRUE(u.Soubory[0].Stazen);
  EXPECT_FALSE(u.Soubory[1].Stazen);
}

TEST(TNUpdate, ACompleteDownloadInTheStateFileIsNotFetchedAgain) {
  QTemporaryDir dir;
  {
    // The first object lives in its own scope, so update.dat is the only thing that passes to the
    // second one.
    TNUpdate u(dir.path(), {});
    u.Verze = 112;
    u.Pripraveno = u.Dokonceno = true;
    ASSERT_TRUE(u.Uloz());
  }
  Skript s;
  TNUpdate u(dir.path(), s.okoli());
  // The stored state is for the same version 112 and is marked Dokonceno, so the call succeeds
  // without a request, even though its list names a file.
  EXPECT_TRUE(u.Stahni(112, "http://h/", "", "a;"));
  EXPECT_TRUE(s.pozadavky.empty());
}

TEST(TNUpdate, ARunWithoutADownloadDeletesTheStateFileAndCopiesNothing) {
  QTemporaryDir dir;
  {
    TNUpdate u(dir.path(), {});
    u.Verze = 112;
    u.Pripraveno = true;
    u.PridejSoubor("a.exe");
    ASSERT_TRUE(u.Uloz());
    ASSERT_TRUE(writeBytes(u.StagedSoubor(0), "new"));
  }
  TNUpdate u(dir.path(), {});
  // This object has neither loaded the state nor downloaded anything. The Pripraveno flag left on
  // disk by the earlier one is therefore not enough to install the staged a.exe; having nothing to
  // do still counts as success.
  EXPECT_TRUE(u.Dokonci());
  EXPECT_FALSE(QFile::exists(dir.path() + "/update.dat"));
  EXPECT_FALSE(QFile::exists(dir.path() + "/a.exe"));
}

TEST(PodpisAktualizace, KeyFilesAreReadAsHexadecimalOnly) {
  // A key is 32 bytes, so exactly 64 hexadecimal digits, and a newline at the end of the text is
  // accepted. The text of 66 digits is valid hexadecimal but one byte too long.
  EXPECT_TRUE(podpis_aktualizace::KlicZTextu(std::string(64, 'a') + "\n"));
  EXPECT_FALSE(podpis_aktualizace::KlicZTextu(std::string(63, 'a')));
  EXPECT_FALSE(podpis_aktualizace::KlicZTextu(std::string(64, 'g')));
  EXPECT_FALSE(podpis_aktualizace::KlicZTextu(std::string(66, 'a')));
}

// The real server publishes version 112 with a small file in the program folder and a
// larger one in Plugins; the program folder is a temporary one.
class UpdateFromServer : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString data = dir_.path() + "/data";
    // The length is passed because the text contains a NUL: built from the literal alone, the
    // string would stop after eight bytes.
    maly_ = std::string("ab]c\\d:]\0x", 10);
    // 150000 = 2 * 65536 + 18928, so this file needs three portions, the last one short.
    velky_ = bajty(150000);
    ASSERT_TRUE(writeBytes(data + "/aktualizace/112/a.exe", maly_));
    ASSERT_TRUE(writeBytes(data + "/aktualizace/112/Plugins/b.dll", velky_));
    ASSERT_TRUE(server_.start(data));
    web_.NastavZakladniAdresu(server_.base());
    program_ = dir_.path() + "/program/";
    QDir().mkpath(program_);
    // The key is read only after the server has started, and the reading is checked: without a key
    // Dokonci would refuse everything and the tests would fail for the wrong reason.
    klic_ = podpis_aktualizace::KlicZTextu(server_.publicKey);
    ASSERT_TRUE(klic_);
  }

  // One run's update: its own TNUpdate, requests recorded, the given closing flag.
  std::unique_ptr<TNUpdate> beh(std::atomic<bool>& zavirani) {
    // The lambda runs work meant for the user-interface thread at once in the caller, so the
    // notice is already in fronta_ when the check returns.
    TNUpdate::Okoli o = OkoliAktualizace(web_, spojeni_, fronta_, [](auto f) { f(); }, {}, {});
    o.pauza = std::chrono::milliseconds(0);
    // Only a pointer to the flag is kept; the caller's flag must live as long as the returned
    // TNUpdate.
    o.zavirani = &zavirani;
    // The original sender is copied into the wrapper first. Calling o.posli from inside its own
    // replacement would recurse.
    auto posli = o.posli;
    o.posli = [this, posli](const TNString& a, TNWebData& d) {
      pozadavky_.emplace_back(a.view());
      return posli(a, d);
    };
    auto u = std::make_unique<TNUpdate>(program_, o);
    u->Klic = klic_;
    return u;
  }
  // Does the whole check and download synchronously. The TAktualizace is temporary, so what
  // survives for a later Dokonci is held by u and the program folder.
  bool zkontroluj(TNUpdate& u) {
    TAktualizace a(web_, u, spojeni_, fronta_, dialogy_, [](auto f) { f(); }, {});
    return a.ZkontrolujAktualizaci();
  }

  // Declared first and so destroyed last: the folder with the server's data is removed only after
  // server_ is gone.
  QTemporaryDir dir_;
  ServerProcess server_;
  // Has to stand before web_, whose initialiser refers to it.
  FakeDialogy dialogy_;
  WebKlient web_{dialogy_};
  SpojeniSeServerem spojeni_;
  TNFrontaInformaci fronta_;
  QString program_;
  std::optional<TNUpdate::VerejnyKlic> klic_;
  std::string maly_, velky_;
  std::vector<std::string> pozadavky_;
};

TEST_F(UpdateFromServer, DownloadsInPortionsAndInstallsAtExit) {
  std::atomic<bool> zavirani{false};
  auto u = beh(zavirani);
  ASSERT_TRUE(zkontroluj(*u));
  // The server's file order; each file from 0 on in portions of 65536 bytes.
  std::sort(pozadavky_.begin(), pozadavky_.end());
  // The requests are sorted as text, so the check does not depend on which file the server lists
  // first, and 131072 comes before 65536. The small a.exe fits into one portion.
  EXPECT_EQ(pozadavky_, (std::vector<std::string>{
                            "download.php?soubor=a%2Eexe&verze=112&odkud=0&maxlength=65536",
                            "download.php?soubor=b%2Edll&verze=112&odkud=0&maxlength=65536",
                            "download.php?soubor=b%2Edll&verze=112&odkud=131072&maxlength=65536",
                            "download.php?soubor=b%2Edll&verze=112&odkud=65536&maxlength=65536"}));
  ASSERT_EQ(fronta_.Pocet(), 1);
  EXPECT_EQ(fronta_.Polozka(0)->Typ, TNFrontaInformaci::kAktualizace);
  EXPECT_EQ(fronta_.Polozka(0)->Nadpis,
            cz("Byla stažena data pro aktualizaci aplikace. Při ukončení bude program "
               "aktualizován."));
  EXPECT_EQ(fronta_.Polozka(0)->Napoveda, cz("Kliknutím získáte více informací."));
  EXPECT_FALSE(QFile::exists(program_ + "a.exe"));  // nothing before the exit
  EXPECT_TRUE(u->Dokonci());
  EXPECT_EQ(readBytes(program_ + "a.exe"), maly_);
  EXPECT_EQ(readBytes(program_ + "Plugins/b.dll"), velky_);
  // The state file goes once the copies are in place, so the next start finds no update waiting.
  EXPECT_FALSE(QFile::exists(program_ + "update.dat"));
  EXPECT_TRUE(dialogy_.zpravy.empty());
}

TEST_F(UpdateFromServer, ADownloadStoppedHalfWayResumesInTheNextRunFromTheStagedSize) {
  std::atomic<bool> zavirani{false};
  {
    // The program closes after the first portion of b.dll has arrived.
    TNUpdate::Okoli o = OkoliAktualizace(web_, spojeni_, fronta_, [](auto f) { f(); }, {}, {});
    auto posli = o.posli;
    // The flag is raised after the answer has been fetched, so the first portion of b.dll is still
    // staged and the loop stops before asking for the second.
    o.posli = [&, posli](const TNString& a, TNWebData& d) {
      const TNString odpoved = posli(a, d);
      if (a.view().find("b%2Edll") != std::string_view::npos) zavirani = true;
      return odpoved;
    };
    o.zavirani = &zavirani;
    o.pauza = std::chrono::milliseconds(0);
    TNUpdate prerusena(program_, o);
    prerusena.Klic = klic_;
    // An interrupted download is not a success, and the user gets no notice about an update that
    // is not complete.
    EXPECT_FALSE(zkontroluj(prerusena));
    EXPECT_EQ(fronta_.Pocet(), 0);
    // Killed here: update.dat and the staged copies stay as they are.
  }
  EXPECT_TRUE(QFile::exists(program_ + "update.dat"));
  EXPECT_EQ(readBytes(program_ + "Update/112/b.dll").size(), 65536u);
  // Left at true, the flag would stop the second run as well.
  zavirani = false;
  auto u = beh(zavirani);
  ASSERT_TRUE(zkontroluj(*u));
  // b.dll goes on from the staged size; nothing already staged is fetched again.
  ASSERT_FALSE(pozadavky_.empty());
  // pozadavky_ holds requests of the second run only, as the first used its own wrapper. Whether
  // a.exe stands before or after b.dll in the list, b.dll comes first here: a.exe was either
  // finished earlier or is still to come.
  EXPECT_EQ(pozadavky_[0], "download.php?soubor=b%2Edll&verze=112&odkud=65536&maxlength=65536");
  EXPECT_EQ(std::count(pozadavky_.begin(), pozadavky_.end(),
                       "download.php?soubor=b%2Edll&verze=112&odkud=0&maxlength=65536"),
            0);
  EXPECT_TRUE(u->Dokonci());
  EXPECT_EQ(readBytes(program_ + "Plugins/b.dll"), velky_);
  EXPECT_EQ(readBytes(program_ + "a.exe"), maly_);
}

TEST_F(UpdateFromServer, ATamperedFileOrAnotherKeyInstallsNothing) {
  std::atomic<bool> zavirani{false};
  auto u = beh(zavirani);
  ASSERT_TRUE(zkontroluj(*u));
  const QString staged = program_ + "Update/112/b.dll";
  std::string zmeneny = readBytes(staged);
  // One flipped bit leaves the length as it was, so comparing sizes cannot reveal the change; the
  // signature has to.
  zmeneny[100000] = static_cast<char>(zmeneny[100000] ^ 1);
  ASSERT_TRUE(writeBytes(staged, zmeneny));
  // Although only b.dll is damaged, the intact a.exe is not copied either: the files are checked
  // before the first one is installed, so a mixed set never arises.
  EXPECT_FALSE(u->Dokonci());
  EXPECT_FALSE(QFile::exists(program_ + "a.exe"));
  EXPECT_FALSE(QFile::exists(program_ + "Plugins/b.dll"));
  // After a refusal the state stays on disk, which lets Dokonci be called again below.
  EXPECT_TRUE(QFile::exists(program_ + "update.dat"));
  // The right files with a key the program does not trust, or with no key at all.
  ASSERT_TRUE(writeBytes(staged, velky_));
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pk, sk);
  // Overwrites the key inside u only; klic_ is a separate copy and is used to restore it.
  std::copy(std::begin(pk), std::end(pk), u->Klic->begin());
  EXPECT_FALSE(u->Dokonci());
  u->Klic.reset();
  EXPECT_FALSE(u->Dokonci());
  EXPECT_FALSE(QFile::exists(program_ + "a.exe"));
  // With the proper key the same object installs, so the refusals before it left both the staged
  // files and the state usable.
  u->Klic = klic_;
  EXPECT_TRUE(u->Dokonci());
  EXPECT_EQ(readBytes(program_ + "Plugins/b.dll"), velky_);
}

TEST(TAktualizace, AServerErrorIsShownInAMessageBox) {
  ThreadedServer server;
  // Every path gives the same error, so it does not matter which script the check asks for.
  server.server.Get(".*", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(cz("[ErrorCode:Server je v údržbě.:]").bytes(), "text/plain");
  });
  server.start();
  QTemporaryDir dir;
  FakeDialogy dialogy;
  WebKlient web(dialogy);
  web.NastavZakladniAdresu(TNString(server.host() + "/app/"));
  SpojeniSeServerem spojeni;
  TNFrontaInformaci fronta;
  // An empty environment is enough, because the error answer ends the check before a download
  // could start.
  TNUpdate u(dir.path(), {});
  TAktualizace a(web, u, spojeni, fronta, dialogy, [](auto f) { f(); }, {});
  EXPECT_FALSE(a.ZkontrolujAktualizaci());
  // Exactly one box: the error is not reported a second time on the way out.
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.zpravy[0].text, cz("Server je v údržbě."));
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Chyba Automatické aktualizace"));
  EXPECT_EQ(dialogy.zpravy[0].ikona, Ikona::Chyba);
}
