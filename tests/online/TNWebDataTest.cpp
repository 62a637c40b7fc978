// The answer format as it arrives over HTTP, URL encoding, opening addresses and the
// server address setting.
#include <gtest/gtest.h>

#include "TestServers.h"
#include "core/Cp1250.h"
#include "core/TNSetup.h"
#include "online/AdresaServeru.h"
#include "online/WebAdresy.h"
#include "online/WebKlient.h"
#include "support/FakeDialogy.h"

namespace {

struct Item {
  std::string nazev, hodnota;
  int32_t cislo;
};

// Copies the list into plain values, so that a comparison covers the number of items, their order
// and all three fields.
std::vector<Item> items(const TNWebData& d) {
  std::vector<Item> out;
  for (int32_t i = 0; i < d.Pocet(); ++i)
    out.push_back({d.Polozka(i).Nazev.bytes(), d.Polozka(i).Hodnota.bytes(), d.Polozka(i).Cislo});
  return out;
}

struct AnswerCase {
  std::string body;
  std::vector<Item> expected;
};

// The name ends at the first colon and the value at the first ":]", so "[a:b:c:]" gives the value
// "b:c". Cislo is set only if the whole raw value is digits and fits 32 bits: 2147483647 passes,
// while 2147483648, "-5" and "12a" give 0. An item lacking either colon is skipped. A backslash
// does not protect a colon that stands right before the closing bracket.
const std::vector<AnswerCase> kAnswers = {
    {"[Login:1:][IDInstalace:1234:]", {{"Login", "1", 1}, {"IDInstalace", "1234", 1234}}},
    {"[a:b:c:]", {{"a", "b:c", 0}}},
    {"[x:12a:]", {{"x", "12a", 0}}},
    {"[x::]", {{"x", "", 0}}},
    {"[:5:]", {{"", "5", 5}}},
    {"[v:a\\]b\\\\c:]", {{"v", "a]b\\c", 0}}},
    // The number is read from the raw value, before the backslash goes.
    {"[n:1\\2:]", {{"n", "12", 0}}},
    {"[n:-5:]", {{"n", "-5", 0}}},
    {"[n:2147483647:]", {{"n", "2147483647", 2147483647}}},
    {"[n:2147483648:]", {{"n", "2147483648", 0}}},
    {"[bad text", {}},
    {"[no colon here] text", {}},
    {"[ab:]", {}},
    {"[::]", {}},  // four characters give nothing
    {"x[a:1:]between[b:2:]y", {{"a", "1", 1}, {"b", "2", 2}}},
    {"[x:a\\:]", {{"x", "a", 0}}},
    {std::string("[d:a\0b:]", 8), {{"d", std::string("a\0b", 3), 0}}},
    {"[x:open[y:1:]", {{"x", "open[y:1", 0}}},
};

// The comparison of the vectors finds this operator through Item's namespace, so it has to stay in
// the same unnamed namespace.
bool operator==(const Item& a, const Item& b) {
  return a.nazev == b.nazev && a.hodnota == b.hodnota && a.cislo == b.cislo;
}

}  // namespace

TEST(TNWebData, AnswerItemsArriveAsTheFormatSays) {
  std::vector<std::string> bodies;
  for (const AnswerCase& c : kAnswers)
    bodies.push_back(c.body);
  // Address i serves body i, which ties each request below to its row of the table.
  CannedServer server(bodies);
  FakeDialogy dialogy;
  WebKlient web(dialogy);
  for (size_t i = 0; i < kAnswers.size(); ++i) {
    TNWebData data;
    data.Pridej("stale", "x", 0);  // a parse replaces what the list held
    // The return value is the raw body, backslashes and NUL bytes included; only the items in data
    // are decoded.
    EXPECT_EQ(web.HttpSend(server.address(i), false, true, &data).bytes(), kAnswers[i].body);
    EXPECT_TRUE(items(data) == kAnswers[i].expected) << "answer " << kAnswers[i].body;
  }
}

TEST(TNWebData, EmptyBodyIsOkWithoutItems) {
  CannedServer server({""});
  FakeDialogy dialogy;
  WebKlient web(dialogy);
  TNWebData data;
  // An empty answer is turned into the text "OK", so the caller can tell it from a failed request,
  // and it adds no items.
  EXPECT_EQ(web.HttpSend(server.address(0), true, true, &data), std::string_view("OK"));
  EXPECT_EQ(data.Pocet(), 0);
  EXPECT_EQ(dialogy.hodiny, 0);  // the hourglass is taken back
}

TEST(TNWebData, NajdiFindsFromPosition) {
  TNWebData d;
  d.Rozeber("[a:1:][A:2:][a:3:][b:4:]");
  EXPECT_EQ(d.Najdi("a"), 0);
  EXPECT_EQ(d.Najdi("a", 1), 2);  // byte for byte: "A" is another name
  // A negative start is treated as the beginning.
  EXPECT_EQ(d.Najdi("b", -3), 3);
  // The start itself is included in the search, but the last "a" is at 2. A start of 4, equal to
  // the count, is out of range and simply finds nothing.
  EXPECT_EQ(d.Najdi("a", 3), -1);
  EXPECT_EQ(d.Najdi("a", 4), -1);
  EXPECT_EQ(d.Najdi("c"), -1);

  TNWebData copy;
  copy.Kopiruj(d);
  ASSERT_EQ(copy.Pocet(), 4);
  EXPECT_EQ(copy.Polozka(2).Cislo, 3);
}

TEST(ZakodujUrl, EncodesBytesOfTheText) {
  // Letters and digits pass, a space becomes "+", and the rest is written as % with two capital
  // hexadecimal digits, even "-", "." and "~". The bytes are those of code page 1250: "Ž" is one
  // byte, %8E, not the two of UTF-8.
  const std::pair<TNString, std::string> cases[] = {
      {cz("Žena a muž!"), "%8Eena+a+mu%9E%21"},
      {cz("á-b"), "%E1%2Db"},
      {TNString("AZaz09~._%+"), "AZaz09%7E%2E%5F%25%2B"},
      {TNString(""), ""},
  };
  for (const auto& [text, encoded] : cases)
    EXPECT_EQ(ZakodujUrl(text).bytes(), encoded) << text.utf8();
}

TEST(OtevriWeb, ReferrerAndServerAddresses) {
  FakeDialogy dialogy;
  WebKlient web(dialogy);
  web.NastavKodReferenta("42");
  // The referrer is joined with "&" when the address already has a query and with "?" otherwise;
  // false as the second argument leaves it out.
  EXPECT_TRUE(web.OtevriWeb("http://x.cz/a?id=5", true));
  EXPECT_TRUE(web.OtevriWeb("http://x.cz/a", true));
  EXPECT_TRUE(web.OtevriWeb("http://x.cz/b?c=1", false));
  // A server-supplied address opens only when it is a web page.
  for (const char* bad : {"file:///etc/passwd", "C:\\Windows\\calc.exe", "/usr/bin/xterm",
                          "javascript:alert(1)", "mailto:a@b.cz", "http://", ""})
    EXPECT_FALSE(web.OtevriWeb(bad, true, true)) << bad;
  // The scheme is compared without regard to case, and the address is passed on in its original
  // spelling.
  EXPECT_TRUE(web.OtevriWeb("HTTPS://x.cz/novinka", true, true));
  EXPECT_EQ(dialogy.adresy,
            (std::vector<QString>{"http://x.cz/a?id=5&rf=42", "http://x.cz/a?rf=42",
                                  "http://x.cz/b?c=1", "HTTPS://x.cz/novinka?rf=42"}));
}

TEST(AdresaServeru, DefaultsToTheVendorUntilSet) {
  TNSetup setup;
  EXPECT_EQ(AdresaServeru(setup).bytes(), "http://www.halvorsk.cz/produkty/software/vitrolan/app/");
  // Reading the default does not store it: the key appears in the setup only after
  // NastavAdresuServeru.
  EXPECT_EQ(setup.NajdiKlic("AdresaServeru"), -1);
  NastavAdresuServeru(setup, "http://127.0.0.1:8080/produkty/software/vitrolan/app/");
  EXPECT_EQ(setup.Polozka(setup.NajdiKlic("AdresaServeru")).Typ, 51);
  EXPECT_EQ(AdresaServeru(setup).bytes(), "http://127.0.0.1:8080/produkty/software/vitrolan/app/");
  // Only the scheme, host and port are taken over; the path of the application is replaced.
  EXPECT_EQ(AdresaTestuProxy(AdresaServeru(setup)).bytes(),
            "http://127.0.0.1:8080/system/funkce/test-proxy.php");
  // Setting empty text is the way back to the default address.
  NastavAdresuServeru(setup, "");
  EXPECT_EQ(AdresaServeru(setup), VychoziAdresaServeru());
}
