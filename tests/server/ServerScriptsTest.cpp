// The stand-in server's scripts, asked through the program's own request layer.
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "TestDatabases.h"
#include "core/Cp1250.h"
#include "online/TestServers.h"
#include "online/WebAdresy.h"
#include "online/WebKlient.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

// Bytes that the answer format has to escape, and some that it need not.
std::string updateBytes(size_t n) {
  // The generator starts from a fixed value and has no outside input, so the same n gives the same
  // bytes on each run. About a quarter of the output comes from the six special characters, NUL
  // among them, which is why the result has to be handled by length and not as a C string.
  std::string out;
  uint32_t x = 12345;
  const char special[] = {']', '\\', ':', '[', '\0', '\n'};
  for (size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, which the sequence depends on; a signed x would
    // overflow with undefined behaviour.
    x = x * 1103515245 + 12345;
    out += (x >> 16) % 4 == 0 ? special[(x >> 8) % 6] : static_cast<char>(x >> 24);
  }
  return out;
}

std::string value(const TNWebData& d, std::string_view name) {
  const TNWebDataItem* i = d.NajdiPolozku(name);
  return i == nullptr ? "<none>" : i->Hodnota.utf8();
}

}  // namespace

class ServerScripts : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    const QString data = dir_.path() + "/data";
    // The first line of a news file is the heading, the second the link and the rest the text.
    // NewsOnlyUntilDelivered reads these back, so a change here must be repeated there.
    writeBytes(data + "/novinky/7.txt",
               "Nová verze je tu\nhttp://www.halvorsk.cz/novinka\nŘádek 1\nŘádek 2\n");
    writeBytes(data + "/novinky/3.txt", "Stará\nhttp://x.cz\ntext\n");
    // The explicit length 10 keeps the embedded NUL and the x after it; built from the bare
    // literal, the string would stop after eight bytes.
    writeBytes(data + "/aktualizace/112/a.exe", std::string("ab]c\\d:]\0x", 10));
    // With portions of 65536 bytes this size takes three requests: 65536, 65536 and the remaining
    // 18928.
    writeBytes(data + "/aktualizace/112/Plugins/b.dll", updateBytes(150000));
    // These flags make mode 750 for a.exe, and the next call makes 640 for b.dll. Both come back
    // as text in SeznamPrav, so they must be set before the lists are requested.
    QFile::setPermissions(data + "/aktualizace/112/a.exe", QFile::ReadOwner | QFile::WriteOwner |
                                                               QFile::ExeOwner | QFile::ReadGroup |
                                                               QFile::ExeGroup);
    QFile::setPermissions(data + "/aktualizace/112/Plugins/b.dll",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // A version whose folder leads outside itself is not published at all.
    writeBytes(dir_.path() + "/tajne.txt", "heslo");
    // The folder has to exist before a link can be created in it.
    QDir().mkpath(data + "/aktualizace/113");
    QFile::link(dir_.path() + "/tajne.txt", data + "/aktualizace/113/tajne.txt");
    // The data folder is complete before the server starts. A fatal failure here makes gtest skip
    // the test body, so no test goes on to send requests to a server that did not come up.
    ASSERT_TRUE(server_.start(
        data, QStringList{"--homepage", "https://www.halvorsk.cz/vitrolan"} + db_.serverArgs()));
  }

  // Tests pass the same TNWebData to several calls and then expect items of the earlier answer to
  // be gone, so each answer has to replace the contents and not add to them.
  TNString send(const std::string& scriptAndQuery, TNWebData& data) const {
    return web_.HttpSend(server_.base() + TNString(scriptAndQuery), false, true, &data);
  }
  // Goes straight to the database, past the server, to check or change what no answer shows. A row
  // comes back as one string with its columns joined by "|".
  std::vector<std::string> query(const std::string& sql) const { return db_.query(sql); }

  // Declaration order matters: db_ is built from the path of dir_, and web_ from dialogy_.
  // Destruction runs in reverse, so the server object goes before the database and the folder it
  // works with.
  QTemporaryDir dir_;
  ScratchDatabase db_{GetParam(), dir_.path() + "/data"};
  ServerProcess server_;
  FakeDialogy dialogy_;
  WebKlient web_{dialogy_};
};

// Each TEST_P above this fixture's name runs once per store, so the expected answers must hold for
// both SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Store, ServerScripts,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

TEST_P(ServerScripts, LoginAssignsAndKeepsInstallationIds) {
  TNWebData d;
  // idinst=-1 stands for an installation that has no id yet; the answer brings one, which the next
  // request sends back.
  send("login.php?appid=4&appprefix=vtln1&idinst=-1&verze=111", d);
  EXPECT_EQ(value(d, "Login"), "1");
  EXPECT_EQ(value(d, "Verze"), "112");  // version 113 is not served
  EXPECT_EQ(value(d, "Homepage"), "https://www.halvorsk.cz/vitrolan");
  const int32_t id = d.NajdiPolozku("IDInstalace")->Cislo;
  ASSERT_GT(id, 0);

  send("login.php?appid=4&appprefix=vtln1&idinst=" + std::to_string(id) + "&verze=111", d);
  EXPECT_EQ(d.NajdiPolozku("IDInstalace")->Cislo, id);
  send("login.php?appid=4&appprefix=vtln1&idinst=999999&verze=111", d);
  EXPECT_NE(d.NajdiPolozku("IDInstalace")->Cislo, 999999);  // ids are the server's to give
  // An unknown prefix is a refused login: Login is 0 and no id is given out. The malformed idinst
  // further down is a bad request instead, answered by ErrorCode with no Login at all.
  send("login.php?appid=4&appprefix=xx&idinst=-1&verze=111", d);
  EXPECT_EQ(value(d, "Login"), "0");
  EXPECT_EQ(value(d, "IDInstalace"), "<none>");
  send("login.php?appid=4&appprefix=vtln1&idinst=abc&verze=111", d);
  EXPECT_EQ(value(d, "Login"), "<none>");
  EXPECT_EQ(value(d, "ErrorCode"), "Položka idinst nemá platnou číselnou hodnotu.");
}

TEST_P(ServerScripts, NewsOnlyUntilDelivered) {
  TNWebData d;
  // Both cas and id are -1 when nothing has been received yet. Of the two items on disk only the
  // one with the higher number, 7, is sent.
  send("novinky.php?appid=4&idinst=1&verze=111&cas=-1&id=-1", d);
  ASSERT_EQ(d.Pocet(), 5);
  EXPECT_EQ(value(d, "Novinky_ID"), "7");
  EXPECT_EQ(value(d, "Novinky_Nadpis"), "Nová verze je tu");
  // Line ends arrive as CR LF although the file has bare LF, and the newline that closes the file
  // is dropped.
  EXPECT_EQ(value(d, "Novinky_Text"), "Řádek 1\r\nŘádek 2");
  EXPECT_EQ(value(d, "Novinky_Odkaz"), "http://www.halvorsk.cz/novinka");
  // The time is kept as text so that it goes back to the server exactly as it came.
  const std::string cas = value(d, "Novinky_Cas");
  EXPECT_GT(d.NajdiPolozku("Novinky_Cas")->Cislo, 0);

  // With the current item's id and time the answer is empty; the older item 3 is not offered in
  // its place.
  send("novinky.php?appid=4&idinst=1&verze=111&cas=" + cas + "&id=7", d);
  EXPECT_EQ(d.Pocet(), 0);
  // The same item changed since it was received comes again.
  send("novinky.php?appid=4&idinst=1&verze=111&cas=1000&id=7", d);
  EXPECT_EQ(value(d, "Novinky_ID"), "7");
}

TEST_P(ServerScripts, UpdateListsAreSignedFileByFile) {
  TNWebData d;
  send("aktualizace.php?verze=111", d);
  EXPECT_EQ(value(d, "NovaVerze"), "112");
  // The lists run in parallel: position i in each of them describes the same file, and every entry
  // ends with a semicolon. A file directly in the version's folder has "?" as its folder.
  EXPECT_EQ(value(d, "SeznamSouboru"), "b.dll;a.exe;");
  EXPECT_EQ(value(d, "SeznamSlozek"), "Plugins;?;");
  EXPECT_EQ(value(d, "SeznamPrav"), "640;750;");

  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  // The key is published as hex digits, while the verification below needs the raw bytes.
  ASSERT_EQ(sodium_hex2bin(pk, sizeof pk, server_.publicKey.data(), server_.publicKey.size(),
                           nullptr, nullptr, nullptr),
            0);
  const std::string sigs = value(d, "SeznamPodpisu");
  const QString root = dir_.path() + "/data/aktualizace/112/";
  // The order must be that of SeznamSouboru, because signatures are picked by position.
  const std::tuple<std::string, std::string, QString> files[] = {
      {"Plugins", "b.dll", root + "Plugins/b.dll"}, {"?", "a.exe", root + "a.exe"}};
  // A signature is 64 bytes, so 128 hex digits, and one separator makes 129 characters. The check
  // is fatal because the loop reads at offsets i * 129.
  ASSERT_EQ(sigs.size(), 2u * 129u);
  for (size_t i = 0; i < 2; ++i) {
    const auto& [folder, name, path] = files[i];
    const std::string content = readBytes(path);
    unsigned char hash[crypto_hash_sha256_BYTES], sig[crypto_sign_BYTES];
    char hex[2 * crypto_hash_sha256_BYTES + 1];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(content.data()),
                       content.size());
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    sodium_hex2bin(sig, sizeof sig, sigs.data() + i * 129, 128, nullptr, nullptr, nullptr);
    // This has to match the server's signed text byte for byte. For a.exe the lines are
    // vitrolan-update-v1, 112, ?, a.exe, 10 and the hash. With version, folder and name inside, a
    // signature does not fit the same content under another name or in another version.
    std::string statement = "vitrolan-update-v1\n112\n" + folder + "\n" + name + "\n" +
                            std::to_string(content.size()) + "\n" + hex + "\n";
    EXPECT_EQ(
        crypto_sign_verify_detached(sig, reinterpret_cast<const unsigned char*>(statement.data()),
                                    statement.size(), pk),
        0)
        << name;
    // The last character is the newline, so size() - 2 is the final hex digit of the hash.
    // Flipping one bit of it must make the same signature fail.
    statement[statement.size() - 2] ^= 1;  // another content
    EXPECT_NE(
        crypto_sign_verify_detached(sig, reinterpret_cast<const unsigned char*>(statement.data()),
                                    statement.size(), pk),
        0);
  }
  // An installation that already has the newest published version gets no NovaVerze.
  send("aktualizace.php?verze=112", d);
  EXPECT_EQ(value(d, "NovaVerze"), "<none>");
}

TEST_P(ServerScripts, DownloadInPortionsRebuildsTheFile) {
  const std::string expected = readBytes(dir_.path() + "/data/aktualizace/112/Plugins/b.dll");
  std::string staged;
  bool done = false;
  // Three rounds are enough for 150000 bytes; the limit of ten ends the loop if StazenoVse never
  // turns nonzero.
  for (int i = 0; i < 10 && !done; ++i) {
    TNWebData d;
    // The number of bytes collected so far is the offset of the next portion, so the server needs
    // to remember nothing between requests.
    send("download.php?soubor=b.dll&verze=112&odkud=" + std::to_string(staged.size()) +
             "&maxlength=65536",
         d);
    // Velikost is the size of the whole file, Delka below that of this portion.
    ASSERT_EQ(d.NajdiPolozku("Velikost")->Cislo, 150000);
    const TNWebDataItem* data = d.NajdiPolozku("Data");
    ASSERT_NE(data, nullptr);
    // The limit applies to the decoded bytes; the escaped form on the wire may be longer.
    EXPECT_LE(data->Hodnota.Delka(), 65536);
    EXPECT_EQ(d.NajdiPolozku("Delka")->Cislo, data->Hodnota.Delka());
    // The raw bytes are taken, since utf8() would convert binary content as if it were text.
    staged += data->Hodnota.bytes();
    done = d.NajdiPolozku("StazenoVse")->Cislo != 0;
    // The end must be reported with the portion that brings the last byte, neither earlier nor in
    // an extra empty answer.
    EXPECT_EQ(done, staged.size() == expected.size());
  }
  EXPECT_TRUE(done);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing 150000 bytes of binary data.
  EXPECT_TRUE(staged == expected);

  TNWebData d;
  // Offset 2 and length 3 in ab]c\d… select ], c and \, two of which are characters of the answer
  // format. Five of ten bytes are then passed, so StazenoVse is still 0.
  send("download.php?soubor=a.exe&verze=112&odkud=2&maxlength=3", d);
  EXPECT_EQ(value(d, "Data"), "]c\\");
  EXPECT_EQ(value(d, "StazenoVse"), "0");
}

TEST_P(ServerScripts, DownloadRefusesWhatIsNotPublished) {
  // soubor is matched as a bare file name: Plugins/b.dll is refused although b.dll alone is
  // served. Position 11 lies past the ten bytes of a.exe, whereas -1 is already rejected as a
  // number, hence the different messages.
  const std::pair<std::string, std::string> cases[] = {
      {"soubor=../../tajne.txt&verze=112&odkud=0&maxlength=65536",
       "Požadovaný soubor aktualizace nebyl nalezen."},
      {"soubor=Plugins/b.dll&verze=112&odkud=0&maxlength=65536",
       "Požadovaný soubor aktualizace nebyl nalezen."},
      {"soubor=tajne.txt&verze=113&odkud=0&maxlength=65536",
       "Požadovaná verze aktualizace není k dispozici."},
      {"soubor=a.exe&verze=112&odkud=11&maxlength=65536",
       "Požadovaná pozice leží za koncem souboru."},
      {"soubor=a.exe&verze=112&odkud=-1&maxlength=65536",
       "Položka odkud nemá platnou číselnou hodnotu."},
      {"soubor=a.exe&verze=112&odkud=0", "Chybí položka maxlength."},
  };
  for (const auto& [q, error] : cases) {
    TNWebData d;
    send("download.php?" + q, d);
    EXPECT_EQ(value(d, "ErrorCode"), error) << q;
    EXPECT_EQ(value(d, "Data"), "<none>");
  }
}

TEST_P(ServerScripts, UploadedRecordsAnswerAutoFill) {
  const std::string common = "uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=5&verze=111";
  // IDZaznamu and Popis are left out so that each upload below can supply its own.
  const std::string record =
      "&Typ=2&Nazev=" + ZakodujUrl(cz("Pelíšky")).bytes() +
      "&PuvodniNazev=&Interpret=" + ZakodujUrl(cz("Jan Hřebejk")).bytes() +
      "&DatumVydaniDen=0&Kategorie=" + ZakodujUrl(cz("Komedie;Drama;")).bytes() +
      "&Delka=115&Barevny=1&Vydavatel=nepatri+sem";
  TNWebData d;
  // %2D1 decodes to -1, which asks for a new record; the answer carries the id it was given.
  send(common + "&IDZaznamu=%2D1" + record + "&Popis=Prvni", d);
  const int32_t id = d.NajdiPolozku("IDZaznamu")->Cislo;
  ASSERT_GT(id, 0);

  // Ends at Nazev= so that the title, and after it the remaining keys, can be appended.
  const std::string fill = "automaticky-vyplnit.php?idinst=9&OdPozice=-1&Typ=2&Nazev=";
  const std::string tail = "&appid=4&appprefix=vtln1&idinst=9&verze=111";
  // The search ignores case and accents: pelisky finds Pelíšky. Installation 9 also gets a record
  // uploaded by 5 and not yet approved, marked by Schvaleno 0.
  send(fill + "pelisky&PuvodniNazev=&Interpret=" + tail, d);
  EXPECT_EQ(value(d, "PocetNalezenych"), "1");
  EXPECT_EQ(value(d, "Schvaleno"), "0");
  EXPECT_EQ(value(d, "HledanoPodle"), "Název");
  EXPECT_EQ(value(d, "Nazev"), "Pelíšky");
  EXPECT_EQ(value(d, "Interpret"), "Jan Hřebejk");
  EXPECT_EQ(value(d, "Kategorie"), "Komedie;Drama;");
  EXPECT_EQ(d.NajdiPolozku("Delka")->Cislo, 115);
  EXPECT_EQ(value(d, "Barevny"), "1");
  EXPECT_EQ(value(d, "Vydavatel"), "<none>");  // an audio key of a video record

  // A second upload of the same record by its installation replaces it.
  send(common + "&IDZaznamu=" + std::to_string(id) + record + "&Popis=Druhy", d);
  EXPECT_EQ(d.NajdiPolozku("IDZaznamu")->Cislo, id);
  // Approval is set directly in the table, so that the next search can show it in Schvaleno.
  query("UPDATE zaznamy SET schvaleno = 1 WHERE id = " + std::to_string(id));
  // The one-letter title x finds nothing, so the match comes from Interpret, where hřebej is only
  // a part of Jan Hřebejk. For this type of record the answer names that field Režie.
  send(fill + "x&PuvodniNazev=&Interpret=" + ZakodujUrl(cz("hřebej")).bytes() + tail, d);
  EXPECT_EQ(value(d, "HledanoPodle"), "Režie");
  EXPECT_EQ(value(d, "Schvaleno"), "1");
  EXPECT_EQ(value(d, "Popis"), "Druhy");
  // Another installation cannot overwrite it.
  send("uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=6&verze=111&IDZaznamu=" +
           std::to_string(id) + record,
       d);
  EXPECT_NE(d.NajdiPolozku("IDZaznamu")->Cislo, id);

  // Not found: the request is kept for the database's keeper.
  send("automaticky-vyplnit.php?idinst=9&OdPozice=-1&Typ=1&Nazev=pelisky&PuvodniNazev=&Interpret=" +
           tail,
       d);
  // The stored record has Typ 2 and the request Typ 1, so the same title does not match across
  // types.
  EXPECT_EQ(value(d, "PocetNalezenych"), "0");
  // The row holds the asking installation, the type and the title as it was typed.
  EXPECT_EQ(db_.queryUntil("SELECT idinst, typ, nazev FROM nenalezeno", {"9|1|pelisky"}),
            std::vector<std::string>{"9|1|pelisky"});
}

// A book with every text at the width its file stores, long category and keyword lists,
// each byte percent-encoded: about as long as an upload can be (libcurl sends at most
// 1 MiB). Every key comes back from the auto-fill, found by a title typed in
// capitals with its accents.
TEST_P(ServerScripts, LongestRecordGoesThroughWithEveryBookKey) {
  // Repeats the pattern until it covers n bytes and cuts it to exactly n. An empty pattern would
  // never end the loop.
  const auto fill = [](size_t n, std::string_view one) {
    std::string s;
    while (s.size() < n)
      s += one;
    return s.substr(0, n);
  };
  // The opening words take 14 bytes in CP1250, and 241 more make 255. They stay at the front so
  // that the search below has something to find.
  const std::string title = cp1250::fromUtf8("Šťastný konec ") + fill(241, "\xe8");
  // Each accented letter is one byte in CP1250, so the lengths here count characters and bytes
  // alike.
  const std::string wide = fill(65535, cp1250::fromUtf8("č"));
  const std::string narrow = fill(255, cp1250::fromUtf8("ř"));
  std::vector<std::pair<std::string, std::string>> keys;
  // Plain numeric keys take consecutive values, so two of them swapped in storage would show up in
  // the comparison at the end.
  int n = 0;
  for (const char* k : {"Nazev",
                        "PuvodniNazev",
                        "Interpret",
                        "DatumVydaniDen",
                        "DatumVydaniMesic",
                        "DatumVydaniRok",
                        "Jazyk",
                        "ZemePuvodu",
                        "Poznamka",
                        "Popis",
                        "Homepage",
                        "FanClubHomepage",
                        "Kategorie",
                        "Keywords",
                        "TypKnihy",
                        "WwwStrankyAutora",
                        "NarodnostAutora",
                        "DatumNarozeniAutoraDen",
                        "DatumNarozeniAutoraMesic",
                        "DatumNarozeniAutoraRok",
                        "UdajeOAutorovi",
                        "JmenoPrekladatele",
                        "JmenoIlustratora",
                        "Nakladatelstvi",
                        "WwwStrankyNakladatelstvi",
                        "ISBN",
                        "CisloVydani",
                        "DatumVydaniOriginaluDen",
                        "DatumVydaniOriginaluMesic",
                        "DatumVydaniOriginaluRok",
                        "FormatKnihy",
                        "PocetStran",
                        "Desky",
                        "Vazba",
                        "Papir",
                        "PapirovaObalka",
                        "Zalozka",
                        "ViceSvazkovaKniha",
                        "PocetSvazku",
                        "ObsahujeObrazky",
                        "KnihaJeBarevna"}) {
    // As a string_view the key is compared by its text; == between a const char* and a literal
    // would compare addresses.
    const std::string_view key = k;
    std::string v;
    // The first matching branch decides. Among the numeric keys years get 2024, yes/no keys 1 and
    // the others the next n: DatumVydaniDen 1, DatumVydaniMesic 2, TypKnihy 3. The months come out
    // as 2, 5 and 8; keys added or moved in the list shift these values, and a month must not pass
    // 12.
    if (key == "Nazev")
      v = title;
    else if (key == "Poznamka" || key == "Popis" || key == "UdajeOAutorovi" ||
             key == "WwwStrankyNakladatelstvi")
      v = wide;
    else if (key == "Kategorie" || key == "Keywords")
      v = fill(30000, cp1250::fromUtf8("Žánr;"));
    else if (key.find("Datum") == 0 || key == "PapirovaObalka" || key == "Zalozka" ||
             key == "ViceSvazkovaKniha" || key == "KnihaJeBarevna" || key == "TypKnihy" ||
             key == "CisloVydani" || key.find("Pocet") == 0 || key == "Desky" || key == "Vazba" ||
             key == "Papir" || key == "ObsahujeObrazky")
      v = std::to_string(key.find("Rok") != std::string_view::npos ? 2024
                         : key == "PapirovaObalka" || key == "Zalozka" ||
                                 key == "ViceSvazkovaKniha" || key == "KnihaJeBarevna"
                             ? 1
                             : ++n);
    else
      v = narrow;
    keys.emplace_back(k, v);
  }
  std::string q =
      "uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=5&verze=111&IDZaznamu=%2D1"
      "&Typ=3";
  for (const auto& [k, v] : keys)
    q += "&" + k + "=" + ZakodujUrl(TNString(v)).bytes();
  // The four wide texts alone give 4 × 65535 × 3 = 786420 characters once encoded. The check keeps
  // the request near the limit even if the values above are changed.
  ASSERT_GT(q.size(), 900000u);
  TNWebData d;
  send(q, d);
  // Fatal, because the next line dereferences the item; on refusal the server's reason is printed.
  ASSERT_NE(d.NajdiPolozku("IDZaznamu"), nullptr) << value(d, "ErrorCode");
  EXPECT_GT(d.NajdiPolozku("IDZaznamu")->Cislo, 0);

  // The 13 characters typed are only the beginning of the 255-byte title, so this also relies on a
  // partial match.
  send("automaticky-vyplnit.php?idinst=9&OdPozice=-1&Typ=3&Nazev=" +
           ZakodujUrl(cz("ŠŤASTNÝ KONEC")).bytes() +
           "&PuvodniNazev=&Interpret=&appid=4&appprefix=vtln1&idinst=9&verze=111",
       d);
  EXPECT_EQ(value(d, "PocetNalezenych"), "1");
  for (const auto& [k, v] : keys) {
    const TNWebDataItem* item = d.NajdiPolozku(k);
    ASSERT_NE(item, nullptr) << k;
    // Compares raw bytes, and without printing up to 65535 of them on a mismatch.
    EXPECT_TRUE(item->Hodnota.bytes() == v) << k;
  }
}

TEST_P(ServerScripts, MalformedRecordRequestsAreRefused) {
  // Each request is meant to fail at one check only, so its other values are valid. In the
  // auto-fill case Interpret decodes to a single c between spaces; the spaces do not count, which
  // leaves all three fields below two characters.
  const std::pair<std::string, std::string> cases[] = {
      {"uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=5&verze=111&IDZaznamu=1&Typ=5&Nazev=a",
       "Položka Typ nemá platnou číselnou hodnotu."},
      {"uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=5&verze=111&IDZaznamu=1&Typ=2",
       "Chybí položka Nazev."},
      {"uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=5&verze=111&IDZaznamu=1&Typ=2&Nazev=a"
       "&Barevny=2",
       "Položka Barevny nemá platnou číselnou hodnotu."},
      {"uloz-mediaitem.php?appid=4&appprefix=vtln1&idinst=5&verze=111&IDZaznamu=1&Typ=2&Nazev=a"
       "&Popis=x%00y",
       "Položka Popis obsahuje nepovolený znak."},
      {"automaticky-vyplnit.php?idinst=1&OdPozice=-1&Typ=1&Nazev=a&PuvodniNazev=b&Interpret=+c+"
       "&appid=4&appprefix=vtln1&verze=111",
       "Vyplňte alespoň dva znaky názvu, původního názvu či interpreta."},
      {"nic.php", "Neznámý skript."},
  };
  for (const auto& [q, error] : cases) {
    TNWebData d;
    send(q, d);
    EXPECT_EQ(value(d, "ErrorCode"), error) << q;
  }
  // Only the first case carries Typ=5, so this confirms that its refusal came before anything was
  // stored.
  EXPECT_EQ(query("SELECT count(*) FROM zaznamy WHERE idinst = 5 AND nahrano > 0 AND typ = 5"),
            std::vector<std::string>{"0"});
}

TEST_P(ServerScripts, RecommendationIsStoredAndAnswered) {
  // Ends at email_prijemce= so that each case can append its recipient, followed by the message
  // part.
  const std::string q =
      "odeslat-doporuceni.php?idinst=3&email=" + ZakodujUrl(cz("já@example.cz")).bytes() +
      "&email_prijemce=";
  const std::string text = "&zprava=" + ZakodujUrl("Ahoj, ctete tohle prosim").bytes();
  // One request with the code HttpReturn must give and the message the user must be shown. Among
  // the cases, 1 means accepted, 2 an entry the user can correct and 0 a malformed request.
  struct Case {
    std::string to, text;
    int32_t code;
    const char* answer;
  };
  // In the third case %0D%0A decodes to a line break inside the address, which makes the whole
  // address invalid. An empty text leaves zprava out altogether, which is a different answer from
  // one that is too short.
  const Case cases[] = {
      {"b%40example.cz", text, 1, "Doporučení bylo odesláno. Děkujeme."},
      {"b%40example", text, 2, "E-mailová adresa známého není platná."},
      {"b%40example.cz%0D%0ABcc%3A+c%40example.cz", text, 2,
       "E-mailová adresa známého není platná."},
      {"b%40example.cz", "&zprava=kratky", 2, "Text zprávy musí být nejméně 20 znaků dlouhý."},
      {"b%40example.cz", "", 0, "Chybný požadavek: Chybí položka zprava."},
      // Sent twice with one request key: stored once, answered alike.
      {"c%40example.cz", text + "&IDPozadavku=7f3a-01", 1, "Doporučení bylo odesláno. Děkujeme."},
      {"c%40example.cz", text + "&IDPozadavku=7f3a-01", 1, "Doporučení bylo odesláno. Děkujeme."},
      {"c%40example.cz", text + "&IDPozadavku=a%20b", 0,
       "Chybný požadavek: Položka IDPozadavku nemá platnou hodnotu."},
  };
  for (const Case& c : cases) {
    // A new dialog object for each case, so posledni() cannot return the message of the case
    // before. It is declared before the client that uses it and therefore outlives it.
    FakeDialogy dialogy;
    WebKlient web(dialogy);
    EXPECT_EQ(web.HttpReturn(server_.base() + TNString(q + c.to + c.text), true, true), c.code);
    EXPECT_EQ(dialogy.posledni(), c.answer);
  }
  // Three of the eight requests are accepted but two rows remain, because the repeated key adds
  // none. The values are stored decoded.
  EXPECT_EQ(query("SELECT idinst, email, email_prijemce, zprava FROM doporuceni ORDER BY id"),
            (std::vector<std::string>{"3|já@example.cz|b@example.cz|Ahoj, ctete tohle prosim",
                                      "3|já@example.cz|c@example.cz|Ahoj, ctete tohle prosim"}));
}

TEST_P(ServerScripts, ProxyTestScriptAnswersExactly) {
  // The path starts at the host and not at base(). No TNWebData is passed, so the raw answer is
  // compared and even an added newline would fail.
  EXPECT_EQ(web_.HttpSend(TNString(server_.host() + "/system/funkce/test-proxy.php"), false, false),
            std::string_view("[ProxyTest:1:]"));
}

TEST(ServerKey, CreatedForTheOwnerOnlyAndKeptAcrossStarts) {
  // Uses its own folder and no fixture, because the server has to be started several times over
  // the same data.
  QTemporaryDir dir;
  const QString data = dir.path() + "/data";
  std::string first;
  {
    // The inner scope destroys this process object before the next start on the same folder.
    ServerProcess s;
    ASSERT_TRUE(s.start(data));
    first = s.publicKey;
  }
  struct stat st {};
  ASSERT_EQ(::stat((data + "/signing.key").toStdString().c_str(), &st), 0);
  // The mask removes the file type bits that st_mode also holds; 0600 leaves reading and writing
  // to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  {
    ServerProcess s;
    ASSERT_TRUE(s.start(data));
    // The same public key after a restart shows that the stored key was read again and not
    // replaced; installed programs could not verify updates signed with a new one.
    EXPECT_EQ(s.publicKey, first);
    EXPECT_EQ(first.size(), 64u);
  }
  ::chmod((data + "/signing.key").toStdString().c_str(), 0644);
  // With the key file now readable by others (0644), the server must exit with code 1 instead of
  // starting, so start() returns false.
  ServerProcess refused;
  EXPECT_FALSE(refused.start(data));
  EXPECT_EQ(refused.exitCode(), 1);
}
