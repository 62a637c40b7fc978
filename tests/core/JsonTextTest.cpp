#include "core/JsonText.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "core/Cp1250.h"

namespace {

// The string a JSON reader makes of one written value.
QString precti(const std::string& hodnota) {
  QJsonParseError chyba{};
  const QJsonDocument d =
      QJsonDocument::fromJson(QByteArray::fromStdString("[" + hodnota + "]"), &chyba);
  EXPECT_EQ(chyba.error, QJsonParseError::NoError) << hodnota;
  return d.array().at(0).toString();
}

}  // namespace

TEST(JsonText, EveryByteReadsBackAsTheSameText) {
  std::string vsechny;
  for (int b = 0; b < 256; ++b)
    vsechny += static_cast<char>(b);
  std::string cp1250;
  json::appendCp1250String(cp1250, vsechny);
  EXPECT_EQ(precti(cp1250), cp1250::toQString(vsechny));
  std::string utf8;
  json::appendString(utf8, cp1250::toUtf8(vsechny));
  EXPECT_EQ(utf8, cp1250);
}

TEST(JsonText, EscapesTakeTheirShortFormsWhereJsonHasThem) {
  const struct {
    std::string_view vstup, vystup;
  } pripady[] = {
      {"", R"("")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"1\n2\r3\t4", R"("1\n2\r3\t4")"},
      {std::string_view("\0\x1f/", 3), R"("\u0000\u001f/")"},
      {"Píseň", R"("Píseň")"},
  };
  for (const auto& p : pripady) {
    std::string out = "x";
    json::appendString(out, p.vstup);
    EXPECT_EQ(out, "x" + std::string(p.vystup)) << p.vstup;
  }
}
