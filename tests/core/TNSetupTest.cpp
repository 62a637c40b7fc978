#include "core/TNSetup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QTemporaryDir>

#include "core/Binary.h"
#include "core/FileIO.h"
#include "core/OchranaDat.h"
#include "core/TNCommon.h"
#include "support/TestFiles.h"

namespace {

class TNSetupFile : public ::testing::Test {
 protected:
  QString file() const { return tmp.path() + "/vtln1.setup.dat"; }
  // Saves `a` and loads the file into a fresh store.
  TNSetup roundTrip(const TNSetup& a) {
    EXPECT_TRUE(a.Uloz(file()));
    TNSetup b;
    b.NastavOchranu(&ochrana);
    EXPECT_TRUE(b.Nacti(file()));
    return b;
  }
  QTemporaryDir tmp;
  OchranaDat ochrana{tmp.path() + "/key/ochrana.key"};
};

TEST_F(TNSetupFile, FreshStoreWritesFiftyItemsInCreationOrder) {
  TNSetup s;
  ASSERT_TRUE(s.Uloz(file()));
  const std::string bytes = readBytes(file());
  ByteReader r(bytes);
  ASSERT_EQ(TNCommon::NactiHlavicku(r, "QalxMediaList_SetupFile"), 1);
  int32_t n = 0;
  ASSERT_TRUE(r.u32(n));
  ASSERT_EQ(n, 50);
  std::vector<std::string> keys;
  int nonEmptyTexts = 0;
  for (int i = 0; i < n; ++i) {
    TNSetupItem item;
    ASSERT_TRUE(item.Nacti(r));
    keys.push_back(std::string(item.Klic.view()));
    if (!item.Text.empty()) {
      ++nonEmptyTexts;
      EXPECT_EQ(keys.back(), "TextDoporuceni");
    }
  }
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(nonEmptyTexts, 1);
  const std::vector<std::string> some = {keys[0], keys[7], keys[16], keys[21], keys[35], keys[49]};
  EXPECT_EQ(some,
            (std::vector<std::string>{"PocetSpusteni", "Proxy_AutomatickyZjisteno", "OknoX", "ID",
                                      "Sirka0Kontaktu", "PovolitAutomatickouAktualizaci"}));
}

TEST_F(TNSetupFile, DefaultsAndTypes) {
  TNSetup s;
  EXPECT_EQ(s.Cislo("OknoX"), -1);
  EXPECT_EQ(s.Cislo("SirkaOkna"), 790);
  EXPECT_EQ(s.Cislo("VyskaNahledu"), 145);
  EXPECT_TRUE(s.JeZapnuto("PovolitAutomatickouAktualizaci"));
  EXPECT_EQ(s.Polozka(s.NajdiKlic("SirkaSidebaru")).Typ, typ::U16);
  EXPECT_EQ(s.Polozka(s.NajdiKlic("TextDoporuceni")).Typ, typ::Str16);
  EXPECT_TRUE(s.Text("TextDoporuceni").utf8().starts_with("Ahoj,\r\nvyzkoušel jsem nový program"));
  EXPECT_TRUE(s.Text("TextDoporuceni")
                  .utf8()
                  .ends_with("/produkty/software/vitrolan\r\n\r\nPřeji Ti hezký den..."));
}

TEST_F(TNSetupFile, IntegersKeepOnlyTheBitsOfTheirType) {
  TNSetup s;
  s.NastavCislo("OknoX", -5, typ::U32);
  s.NastavCislo("OknoY", 70000, typ::U16);
  s.NastavCislo("SirkaSidebaru", 300, typ::U8);
  TNSetup b = roundTrip(s);
  EXPECT_EQ(b.Cislo("OknoX"), -5);
  EXPECT_EQ(b.Cislo("OknoY"), 4464);
  EXPECT_EQ(b.Cislo("SirkaSidebaru"), 44);
  EXPECT_EQ(b.Polozka(b.NajdiKlic("OknoY")).Typ, typ::U16);
}

TEST_F(TNSetupFile, UnknownKeysSurviveAtTheEndAndStoredTypesWin) {
  TNSetup s;
  s.NastavText("MujKlic", cz("hodnota č"), typ::Str32);
  s.NastavCislo("PoziceZalozek", 3, typ::U32);
  TNSetup b = roundTrip(s);
  ASSERT_EQ(b.Pocet(), 51);
  EXPECT_EQ(b.Polozka(50).Klic, std::string_view("MujKlic"));
  EXPECT_EQ(b.Text("MujKlic"), cz("hodnota č"));
  EXPECT_EQ(b.Polozka(b.NajdiKlic("PoziceZalozek")).Typ, typ::U32);
  b.NastavCislo("PoziceZalozek", 1, typ::U8);
  EXPECT_EQ(b.Polozka(b.NajdiKlic("PoziceZalozek")).Typ, typ::U8);
  TNSetup c = roundTrip(b);
  EXPECT_EQ(c.Polozka(c.NajdiKlic("PoziceZalozek")).Typ, typ::U8);
}

TEST_F(TNSetupFile, MissingKeysReadAsEmpty) {
  TNSetup s;
  EXPECT_TRUE(s.Text("NicTakoveho").empty());
  EXPECT_FALSE(s.JeZapnuto("NicTakoveho"));
  EXPECT_EQ(s.Cislo("NicTakoveho"), 0);
  EXPECT_EQ(s.DelkaTextu("NicTakoveho"), 0);
  EXPECT_EQ(s.NajdiKlic("nictakoveho"), -1);
}

TEST_F(TNSetupFile, EveryTypeRoundTrips) {
  TNSetup s;
  TNDatumCas when;
  when.Den = 24, when.Mesic = 12, when.Rok = 2026, when.Hodina = 18, when.Minuta = 5,
  when.Sekunda = 9;
  for (int t : {typ::Datum, typ::Cas, typ::DatumCas}) {
    const int i = s.NastavCislo("d" + std::to_string(t), 0, t);
    s.Polozka(i).DatumCas = when;
  }
  for (int t : {typ::PoleU32, typ::PoleU8, typ::PoleU16}) {
    const int i = s.NastavCislo("a" + std::to_string(t), 3, t);
    s.Polozka(i).Cisla = {1, 200, -1};
  }
  for (int t : {typ::PoleStr32, typ::PoleStr8, typ::PoleStr16}) {
    const int i = s.NastavCislo("t" + std::to_string(t), 2, t);
    s.Polozka(i).Texty = {cz("první"), TNString()};
  }
  s.NastavCislo("x77", 5, 77);  // an unknown type code carries no value
  s.NastavText("s52", cz("dlouhý text"), typ::Str32);
  TNSetup b = roundTrip(s);
  EXPECT_EQ(b.Polozka(b.NajdiKlic("d92")).DatumCas, when);
  TNDatumCas date = when;
  date.Hodina = 12, date.Minuta = 0, date.Sekunda = 0;
  EXPECT_EQ(b.Polozka(b.NajdiKlic("d90")).DatumCas, date);
  EXPECT_EQ(b.Polozka(b.NajdiKlic("d91")).DatumCas.Minuta, 5);
  EXPECT_EQ(b.Polozka(b.NajdiKlic("a100")).Cisla, (std::vector<int32_t>{1, 200, -1}));
  EXPECT_EQ(b.Polozka(b.NajdiKlic("a101")).Cisla, (std::vector<int32_t>{1, 200, 255}));
  EXPECT_EQ(b.Polozka(b.NajdiKlic("a102")).Cisla, (std::vector<int32_t>{1, 200, 65535}));
  EXPECT_EQ(b.Cislo("a101"), 3);
  for (const char* k : {"t110", "t111", "t112"}) {
    EXPECT_EQ(b.Polozka(b.NajdiKlic(k)).Texty, (std::vector<TNString>{cz("první"), TNString()}));
  }
  EXPECT_EQ(b.Polozka(b.NajdiKlic("x77")).Typ, 77);
  EXPECT_EQ(b.Cislo("x77"), 0);
  EXPECT_EQ(b.Text("s52"), cz("dlouhý text"));
}

TEST_F(TNSetupFile, DamagedOrForeignFilesChangeNothing) {
  TNSetup good;
  good.NastavCislo("SirkaOkna", 1000, typ::U32);
  ASSERT_TRUE(good.Uloz(file()));
  const std::string bytes = readBytes(file());

  std::string wrongVersion = bytes;
  wrongVersion[2 + 23] = 2;
  std::string hugeCount = bytes;
  hugeCount.replace(27, 4, "\xFF\xFF\xFF\x7F", 4);
  const std::string cases[] = {bytes.substr(0, bytes.size() - 3),
                               bytes.substr(0, 20),
                               wrongVersion,
                               hugeCount,
                               "\x0C\x00QalxContacts\x01\x00",
                               ""};
  for (const std::string& c : cases) {
    ASSERT_TRUE(writeBytes(file(), c));
    TNSetup s;
    s.NastavCislo("SirkaOkna", 123, typ::U32);
    EXPECT_FALSE(s.Nacti(file()));
    EXPECT_EQ(s.Cislo("SirkaOkna"), 123);
    EXPECT_EQ(s.Pocet(), 50);
  }
  TNSetup s;
  EXPECT_FALSE(s.Nacti(tmp.path() + "/missing.dat"));
}

TEST_F(TNSetupFile, FailedWriteKeepsThePreviousFile) {
  TNSetup s;
  ASSERT_TRUE(s.Uloz(file()));
  const std::string before = readBytes(file());
  s.NastavCislo("SirkaOkna", 1000, typ::U32);
  fileio::failWritesForTests(true);
  EXPECT_FALSE(s.Uloz(file()));
  fileio::failWritesForTests(false);
  EXPECT_EQ(readBytes(file()), before);
}

TEST_F(TNSetupFile, RememberedPasswordsAreNeverWrittenPlain) {
  TNSetup s;
  s.NastavOchranu(&ochrana);
  s.NastavText("ZapamatovaneHesloDB", TNString("tajne123"), typ::Str8);
  s.NastavText("Proxy_Pass", TNString("proxyHeslo"), typ::Str16);
  TNSetup b = roundTrip(s);
  const std::string bytes = readBytes(file());
  for (const char* secret : {"tajne123", "proxyHeslo"}) {
    std::string complemented(secret);
    for (char& c : complemented)
      c = static_cast<char>(255 - static_cast<unsigned char>(c));
    EXPECT_EQ(bytes.find(secret), std::string::npos);
    EXPECT_EQ(bytes.find(complemented), std::string::npos);
  }
  EXPECT_EQ(b.Text("ZapamatovaneHesloDB"), std::string_view("tajne123"));
  EXPECT_EQ(b.Text("Proxy_Pass"), std::string_view("proxyHeslo"));
  EXPECT_EQ(b.Polozka(b.NajdiKlic("Proxy_Pass")).Typ, typ::Str16);

  // Another account's key cannot open them.
  OchranaDat cizi(tmp.path() + "/other/ochrana.key");
  TNSetup c;
  c.NastavOchranu(&cizi);
  ASSERT_TRUE(c.Nacti(file()));
  EXPECT_TRUE(c.Text("ZapamatovaneHesloDB").empty());
}

TEST_F(TNSetupFile, OldPlainPasswordIsAcceptedAndProtectedAtTheNextSave) {
  TNSetup old;  // no protection: writes the value the way older files hold it
  const int i = old.NastavText("Proxy_Pass", {}, typ::Str16);
  old.Polozka(i).Text = TNString("stareHeslo");
  ByteWriter w;
  TNCommon::UlozHlavicku(w, "QalxMediaList_SetupFile", 1);
  w.u32(1);
  old.Polozka(i).Uloz(w);
  ASSERT_TRUE(writeBytes(file(), w.data()));

  TNSetup s;
  s.NastavOchranu(&ochrana);
  ASSERT_TRUE(s.Nacti(file()));
  EXPECT_EQ(s.Text("Proxy_Pass"), std::string_view("stareHeslo"));
  ASSERT_TRUE(s.Uloz(file()));
  std::string complemented("stareHeslo");
  for (char& c : complemented)
    c = static_cast<char>(255 - static_cast<unsigned char>(c));
  EXPECT_EQ(readBytes(file()).find(complemented), std::string::npos);
}

TEST_F(TNSetupFile, WithoutProtectionPasswordsAreLeftOut) {
  TNSetup s;
  s.NastavText("ZapamatovaneHesloDB", TNString("tajne123"), typ::Str8);
  TNSetup b = roundTrip(s);
  EXPECT_TRUE(b.Text("ZapamatovaneHesloDB").empty());
}

TEST(OchranaDat, KeyFileIsReadableOnlyByItsOwner) {
  QTemporaryDir tmp;
  OchranaDat o(tmp.path() + "/k/ochrana.key");
  const TNString sealed = o.Chran(TNString("x"));
  EXPECT_TRUE(OchranaDat::JeChraneno(sealed));
  struct stat st {};
  ASSERT_EQ(::stat(QString(tmp.path() + "/k/ochrana.key").toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(o.Odkryj(sealed), std::string_view("x"));
  EXPECT_NE(o.Chran(TNString("x")), sealed);  // a fresh nonce each time
  EXPECT_TRUE(o.Odkryj(TNString(std::string(OchranaDat::kZnacka) + "!!")).empty());
}

}  // namespace
