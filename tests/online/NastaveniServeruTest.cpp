// The server address setting: a typed address made into the scripts' base address or
// refused, saving it as "AdresaServeru", and the connection test through the web layer
// against the real server, a foreign web server, a closed port and the test proxy.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestServers.h"
#include "core/Cp1250.h"
#include "core/TNSetup.h"
#include "online/AdresaServeru.h"
#include "online/NastaveniServeru.h"
#include "online/WebKlient.h"
#include "support/FakeDialogy.h"
#include "support/TestFiles.h"

namespace {

constexpr const char* kNeplatna =
    "Adresa serveru není platná.\nZadejte ji ve tvaru https://server/cesta/ nebo "
    "http://server/cesta/.";

}  // namespace

TEST(AdresaServeru, TypedAddressesBecomeBaseAddressesOrAreRefused) {
  const std::pair<const char*, const char*> platne[] = {
      {"https://server.cz/produkty/software/vitrolan/app/",
       "https://server.cz/produkty/software/vitrolan/app/"},
      {"  http://127.0.0.1:8091/produkty/software/vitrolan/app  ",
       "http://127.0.0.1:8091/produkty/software/vitrolan/app/"},
      {"http://server.cz", "http://server.cz/"},
      {"HTTPS://Server.CZ/App/", "https://server.cz/App/"},
      {"http://[::1]:8091/app/", "http://[::1]:8091/app/"},
  };
  for (const auto& [vstup, vystup] : platne) {
    const std::optional<TNString> a = UpravAdresuServeru(QString::fromUtf8(vstup));
    ASSERT_TRUE(a) << vstup;
    EXPECT_EQ(*a, std::string_view(vystup)) << vstup;
  }
  for (const char* vstup :
       {"", "   ", "server.cz/app/", "ftp://server.cz/", "http:///app/",
        "http://server.cz/app/?x=1", "http://server.cz/app/#a", "http://jana:heslo@server.cz/",
        "http://ser ver.cz/", "file:///etc/passwd", "javascript:alert(1)",
        "http://server.cz:99999/", "http://"}) {
    EXPECT_FALSE(UpravAdresuServeru(QString::fromUtf8(vstup))) << vstup;
  }
}

TEST(AdresaServeru, SavingStoresTheSettingAndHandsItToTheWebLayer) {
  TNSetup setup;
  FakeDialogy dialogy;
  WebKlient web(dialogy);
  EXPECT_TRUE(
      UlozAdresuServeru(setup, web, dialogy, QStringLiteral(" http://127.0.0.1:8091/app ")));
  EXPECT_EQ(setup.Text("AdresaServeru"), std::string_view("http://127.0.0.1:8091/app/"));
  EXPECT_EQ(web.ZakladniAdresa(), std::string_view("http://127.0.0.1:8091/app/"));
  EXPECT_TRUE(dialogy.zpravy.empty());
  // A refused address changes nothing and says why.
  EXPECT_FALSE(UlozAdresuServeru(setup, web, dialogy, QStringLiteral("ftp://127.0.0.1/app/")));
  ASSERT_EQ(dialogy.zpravy.size(), 1u);
  EXPECT_EQ(dialogy.posledni(), kNeplatna);
  EXPECT_EQ(dialogy.zpravy[0].titulek, cz("Chyba"));
  EXPECT_EQ(dialogy.zpravy[0].ikona, Ikona::Chyba);
  EXPECT_EQ(setup.Text("AdresaServeru"), std::string_view("http://127.0.0.1:8091/app/"));
  // An empty field brings the vendor's server back.
  EXPECT_TRUE(UlozAdresuServeru(setup, web, dialogy, QStringLiteral("  ")));
  EXPECT_EQ(AdresaServeru(setup), VychoziAdresaServeru());
  EXPECT_EQ(web.ZakladniAdresa(), VychoziAdresaServeru());
}

class OvereniServeru : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.start(dir_.path() + "/data")); }

  QTemporaryDir dir_;
  ServerProcess server_;
  FakeDialogy dialogy_;
  WebKlient web_{dialogy_};
};

TEST_F(OvereniServeru, TheConnectionTestTellsEachOutcome) {
  const std::string zaklad = server_.base().bytes();
  struct Pripad {
    std::string adresa;
    StavServeru stav;
    std::string text;
    const char* titulek;
    Ikona ikona;
  };
  const Pripad pripady[] = {
      {zaklad.substr(0, zaklad.size() - 1), StavServeru::Odpovida,
       "Spojení se serverem proběhlo úspěšně.", "Úspěšné spojení", Ikona::Informace},
      {server_.host() + "/jinde/", StavServeru::ChybaHttp,
       "Server odpověděl chybou HTTP 404.\nNeznámý skript.\nOvěřte adresu serveru: obvykle končí "
       "/produkty/software/vitrolan/app/.",
       "Chyba", Ikona::Chyba},
      {"http://127.0.0.1:1/app/", StavServeru::BezSpojeni,
       "Spojení se serverem se nepodařilo navázat.\nOvěřte adresu serveru a připojení k "
       "internetu, případně nastavení proxy serveru.",
       "Chyba", Ikona::Chyba},
      {"ftp://127.0.0.1/app/", StavServeru::NeplatnaAdresa, kNeplatna, "Chyba", Ikona::Chyba},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.adresa);
    dialogy_.zpravy.clear();
    EXPECT_EQ(OverServer(web_, dialogy_, QString::fromStdString(p.adresa), 7), p.stav);
    ASSERT_EQ(dialogy_.zpravy.size(), 1u);
    EXPECT_EQ(dialogy_.posledni(), p.text);
    EXPECT_EQ(dialogy_.zpravy[0].titulek, cz(p.titulek));
    EXPECT_EQ(dialogy_.zpravy[0].ikona, p.ikona);
    EXPECT_EQ(dialogy_.hodiny, 0);
  }
}

TEST_F(OvereniServeru, AWebServerThatIsNotTheProgramsIsRecognised) {
  // Any path answers 200 with a page of its own.
  ThreadedServer cizi;
  cizi.server.Get(".*", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>Vítejte</body></html>", "text/html");
  });
  cizi.start();
  EXPECT_EQ(OverServer(web_, dialogy_, QString::fromStdString(cizi.host() + "/app/"), 7),
            StavServeru::CiziOdpoved);
  EXPECT_EQ(dialogy_.posledni(),
            "Na zadané adrese neodpovídají online služby programu.\nOvěřte adresu serveru.");
}

TEST_F(OvereniServeru, TheTestGoesThroughTheProxySettingsOfTheWebLayer) {
  TinyProxy proxy;
  ProxyNastaveni p;
  p.Pouzivat = true;
  p.Host = "127.0.0.1";
  p.Port = TNString(std::to_string(proxy.port));
  web_.NastavProxy(p);
  EXPECT_EQ(OverServer(web_, dialogy_, qs(server_.base()), 7), StavServeru::Odpovida);
  ASSERT_EQ(proxy.seen().size(), 1u);
  EXPECT_EQ(proxy.seen()[0].target,
            server_.base().bytes() + "novinky.php?appid=4&idinst=7&verze=111&cas=-1&id=-1");
}
