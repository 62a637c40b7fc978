#include "core/TNCommon.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "core/Binary.h"
#include "core/FileIO.h"
#include "core/TNString.h"
#include "support/TestFiles.h"

namespace {

class Collation : public ::testing::Test {
 protected:
  void SetUp() override {
    common.NastavZnaky(readBytes(QStringLiteral(VTLN_RESOURCE_DIR "/znaky.dat")));
  }
  int cmp(const char* a, const char* b) { return common.PorovnejAbecedne(cz(a), cz(b)); }
  TNCommon common;
};

TEST_F(Collation, CzechAlphabeticalOrder) {
  std::vector<TNString> names;
  for (const char* n :
       {"Žák", "zebra", "Čapek", "chata", "Cibulka", "ábel", "Abel", "Řehoř", "Rybář", "Šimon",
        "Sova", "1984", "Adam", "Zeman", "adam", "Úhel", "Uher"}) {
    names.push_back(cz(n));
  }
  std::stable_sort(names.begin(), names.end(), [&](const TNString& a, const TNString& b) {
    return common.PorovnejAbecedne(a, b) < 0;
  });
  std::vector<std::string> sorted;
  for (const auto& n : names)
    sorted.push_back(n.utf8());
  const std::vector<std::string> expected = {"1984",  "Abel",  "Adam",  "adam",  "ábel", "Cibulka",
                                             "chata", "Čapek", "Rybář", "Řehoř", "Sova", "Šimon",
                                             "Uher",  "Úhel",  "Zeman", "zebra", "Žák"};
  EXPECT_EQ(sorted, expected);
}

TEST_F(Collation, PrefixSortsFirstAndEqualTextsCompareEqual) {
  EXPECT_LT(cmp("abc", "abcd"), 0);
  EXPECT_GT(cmp("abcd", "abc"), 0);
  EXPECT_EQ(cmp("", ""), 0);
  EXPECT_EQ(cmp("Novák", "Novák"), 0);
  EXPECT_LT(cmp("", "a"), 0);
}

TEST_F(Collation, BytesMissingFromTheTableAreEqualAndSortFirst) {
  EXPECT_EQ(common.PorovnejAbecedne(std::string_view("\x01", 1), std::string_view("\x02", 1)), 0);
  EXPECT_LT(common.PorovnejAbecedne(std::string_view("\x01", 1), std::string_view(" ", 1)), 0);
}

TEST(TNCommon, WithoutZnakyDatEverythingComparesEqual) {
  TNCommon empty;
  empty.NastavZnaky({});
  EXPECT_EQ(empty.PorovnejAbecedne(std::string_view("b"), std::string_view("a")), 0);
}

TEST(TNCommon, CisloZTextuTakesOnlyDigits) {
  EXPECT_EQ(TNCommon::CisloZTextu("1 250,-"), 1250);
  EXPECT_EQ(TNCommon::CisloZTextu("-12a5"), 125);
  EXPECT_EQ(TNCommon::CisloZTextu(""), 0);
  EXPECT_EQ(TNCommon::CisloZTextu("abc"), 0);
}

TEST(TNCommon, MoneyInHundredths) {
  EXPECT_EQ(TNCommon::SlozCastku(3, 7), 307);
  int32_t cela = 0, setiny = 0;
  TNCommon::RozdelCastku(307, cela, setiny);
  EXPECT_EQ(cela, 3);
  EXPECT_EQ(setiny, 7);
  EXPECT_EQ(TNCommon::CastkaText(307), cz("3,07 Kč"));
  EXPECT_EQ(TNCommon::CastkaText(0), cz("0,00 Kč"));
  EXPECT_EQ(TNCommon::CastkaText(-150), cz("-1,50 Kč"));
}

TEST(TNCommon, NactiHlavickuChecksNameAndReadsVersion) {
  ByteWriter w;
  TNCommon::UlozHlavicku(w, "QalxMediaList", 2, 4);
  const std::string file = w.data() + "rest";
  EXPECT_EQ(file.substr(0, 19), std::string("\x0D\x00QalxMediaList\x02\x00\x04\x00", 19));

  ByteReader r(file);
  int extra = 0;
  EXPECT_EQ(TNCommon::NactiHlavicku(r, "QalxMediaList", &extra), 2);
  EXPECT_EQ(extra, 4);
  ByteReader other(file);
  EXPECT_EQ(TNCommon::NactiHlavicku(other, "QalxContacts"), 0);
  ByteReader wrongCase(file);
  EXPECT_EQ(TNCommon::NactiHlavicku(wrongCase, "qalxmedialist"), 0);
  const std::string cut = file.substr(0, 10);
  ByteReader shortFile(cut);
  EXPECT_EQ(TNCommon::NactiHlavicku(shortFile, "QalxMediaList"), 0);
  const std::string huge(
      "\xFF\xFF"
      "abc",
      5);
  ByteReader hugeName(huge);
  EXPECT_EQ(TNCommon::NactiHlavicku(hugeName, "abc"), 0);
}

TEST(TNCommon, FileHelpers) {
  QTemporaryDir tmp;
  const QString src = tmp.path() + "/a.bin";
  const QString dst = tmp.path() + "/b.bin";
  ASSERT_TRUE(writeBytes(src, std::string("x\0y", 3)));
  TNCommon common;
  EXPECT_TRUE(common.SouborExistuje(src));
  EXPECT_EQ(common.PosledniVelikost(), 3);
  EXPECT_FALSE(common.SouborExistuje(tmp.path() + "/missing"));
  EXPECT_EQ(TNCommon::VelikostSouboru(src), 3);
  EXPECT_EQ(TNCommon::VelikostSouboru(tmp.path() + "/missing"), 0);

  EXPECT_TRUE(TNCommon::KopirujSoubor(src, dst));
  EXPECT_EQ(readBytes(dst), std::string("x\0y", 3));
  EXPECT_FALSE(TNCommon::KopirujSoubor(tmp.path() + "/missing", dst));

  ASSERT_TRUE(writeBytes(dst, "previous"));
  fileio::failWritesForTests(true);
  EXPECT_FALSE(TNCommon::KopirujSoubor(src, dst));
  fileio::failWritesForTests(false);
  EXPECT_EQ(readBytes(dst), "previous");

  EXPECT_TRUE(TNCommon::VytvorSlozky(tmp.path(), "one\\two/three"));
  EXPECT_TRUE(QDir(tmp.path() + "/one/two/three").exists());
  EXPECT_TRUE(TNCommon::VytvorSlozky(tmp.path(), "?ignored"));
  EXPECT_FALSE(QDir(tmp.path() + "/?ignored").exists());
}

}  // namespace

namespace {

TEST_F(Collation, SortKeysOrderExactlyLikeTheCompare) {
  const std::vector<std::string> texts = {"",      "a",     "A",   "á",     "ab",   "abc",
                                          "Abc",   "čaj",   "Čaj", "cesta", "\x01", "a\x01",
                                          "a\x02", "zebra", "Žák", "1984",  " x",   "x "};
  std::vector<std::string> keys;
  for (const auto& t : texts) {
    std::string k;
    common.PridejKlicRazeni(k, cz(t).view());
    keys.push_back(k);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = 0; j < texts.size(); ++j) {
      const int expected = cmp(texts[i].c_str(), texts[j].c_str());
      const int got = TNCommon::PorovnejKlice(keys[i], keys[j]);
      EXPECT_EQ((expected > 0) - (expected < 0), got) << texts[i] << " vs " << texts[j];
    }
  }
}

}  // namespace
