/*
 * Builds small archives with libzip and reads their members back through vymena::ZipArchiv,
 * checking the result, the bytes and the exact Czech message of each refusal. The fixture makes a
 * well-formed archive; prepis then overwrites header fields in its bytes, so wrong sizes and
 * checksums can be set up one by one. The reader works on the caller's string, so each test keeps
 * that string alive as long as the reader.
 */
#include "exchange/ZipArchiv.h"

#include <QTemporaryDir>

#include "ZipFixtury.h"

namespace {

// 100 repeats of 8 bytes make 800, the true size behind the 799 B and 800 B in the expected
// messages.
const std::string kObrazek = [] {
  std::string s;
  for (int i = 0; i < 100; ++i)
    s += "JPEGDATA";
  return s;
}();
const std::string kClen = "images/a.jpeg";

class Zip : public ::testing::Test {
 protected:
  std::string dobry(zip_int32_t metoda) {
    return archiv(tmp.filePath(QStringLiteral("a.zip")),
                  {{"tellico.xml", "<tellico/>"}, {kClen, kObrazek}}, metoda);
  }
  QTemporaryDir tmp;
};

TEST_F(Zip, GoodMembersReadWholeUpToTheLimit) {
  for (const zip_int32_t metoda : {ZIP_CM_STORE, ZIP_CM_DEFLATE}) {
    SCOPED_TRACE(metoda);
    const std::string data = dobry(metoda);
    const vymena::ZipArchiv a(data);
    std::string obsah, chyba;
    ASSERT_TRUE(a.cti(kClen, obsah, kObrazek.size(), chyba)) << chyba;
    EXPECT_EQ(obsah, kObrazek);
    EXPECT_TRUE(chyba.empty());
    // The limit is inclusive: 800 bytes pass with a limit of 800 and are refused with 799, and the
    // refusal also empties the output filled by the read before.
    EXPECT_FALSE(a.cti(kClen, obsah, kObrazek.size() - 1, chyba));
    EXPECT_TRUE(obsah.empty());
    EXPECT_EQ(chyba, "Soubor images/a.jpeg v archivu je větší než 799 B.");
    EXPECT_FALSE(a.cti("images/b.jpeg", obsah, 1u << 20, chyba));
    EXPECT_EQ(chyba, "Archiv neobsahuje soubor images/b.jpeg.");
  }
  const std::string prazdny = archiv(tmp.filePath(QStringLiteral("p.zip")), {{"prazdny", ""}});
  // Starts as "x" so that the empty result shows the read cleared it.
  std::string obsah = "x", chyba;
  EXPECT_TRUE(vymena::ZipArchiv(prazdny).cti("prazdny", obsah, 10, chyba)) << chyba;
  EXPECT_TRUE(obsah.empty());
}

// A member whose bytes disagree with the size or sum its headers give is refused with
// the member's name, also where libzip itself reads it without a word.
TEST_F(Zip, MemberNotMatchingItsHeadersIsRefused) {
  const std::string kratky = "Soubor images/a.jpeg v archivu je poškozený: ";
  const struct {
    const char* jak;
    zip_int32_t metoda;
    // Applied in order. With the compressed and the full size both set to 0 the sizes agree, so
    // only the checksum of the 800 original bytes still gives the member away.
    std::vector<std::pair<PoleHlavicky, uint32_t>> pole;
    std::string chyba;
  } pripady[] = {
      {"stored without bytes (read as empty by libzip)",
       ZIP_CM_STORE,
       {{PoleHlavicky::Komprimovana, 0}},
       kratky + "podle archivu má 800 B, jeho data mají 0 B."},
      {"compressed, smaller size given (read whole by libzip)",
       ZIP_CM_DEFLATE,
       {{PoleHlavicky::Velikost, 10}},
       kratky + "podle archivu má 10 B, jeho data mají 800 B."},
      {"compressed, larger size given",
       ZIP_CM_DEFLATE,
       {{PoleHlavicky::Velikost, 9000}},
       kratky + "podle archivu má 9000 B, jeho data mají 800 B."},
      {"stored, smaller size given",
       ZIP_CM_STORE,
       {{PoleHlavicky::Velikost, 10}},
       kratky + "podle archivu má 10 B, jeho data mají 800 B."},
      {"no bytes and no size, but a sum",
       ZIP_CM_STORE,
       {{PoleHlavicky::Komprimovana, 0}, {PoleHlavicky::Velikost, 0}},
       kratky + "nesouhlasí kontrolní součet."},
      {"wrong sum",
       ZIP_CM_DEFLATE,
       {{PoleHlavicky::Soucet, 12345}},
       kratky + "nesouhlasí kontrolní součet."},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.jak);
    std::string data = dobry(p.metoda);
    for (const auto& [pole, hodnota] : p.pole)
      data = prepis(data, kClen, pole, hodnota);
    const vymena::ZipArchiv a(data);
    ASSERT_TRUE(a.otevreny());
    std::string obsah = "x", chyba;
    EXPECT_FALSE(a.cti(kClen, obsah, 1u << 20, chyba));
    EXPECT_TRUE(obsah.empty());
    EXPECT_EQ(chyba, p.chyba);
    // The other members read as before.
    EXPECT_TRUE(a.cti("tellico.xml", obsah, 1u << 20, chyba)) << chyba;
    EXPECT_EQ(obsah, "<tellico/>");
  }
  // A member that inflates past the limit, whatever size it claims.
  // The archive reads from the caller's bytes, which must outlive it.
  const std::string velky = prepis(dobry(ZIP_CM_DEFLATE), kClen, PoleHlavicky::Velikost, 10);
  // The header's 10 B is under the limit of 100, yet the data inflates to 800 B, so the limit has
  // to be held against the real output.
  const vymena::ZipArchiv a(velky);
  std::string obsah, chyba;
  EXPECT_FALSE(a.cti(kClen, obsah, 100, chyba));
  EXPECT_EQ(chyba, "Soubor images/a.jpeg v archivu je větší než 100 B.");
}

}  // namespace
