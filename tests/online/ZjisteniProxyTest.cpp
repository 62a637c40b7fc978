// The proxy page's detection: the system's proxy, the tests through it and what is
// stored, against real loopback servers.
#include "online/ZjisteniProxy.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TestServers.h"
#include "core/Cp1250.h"
#include "core/TNSetup.h"
#include "online/WebKlient.h"
#include "support/FakeDialogy.h"

namespace {

// A loopback port nobody listens on: connections to it are refused at once.
int zavrenyPort() {
  // The zeroed sin_port asks the system for any free port, and getsockname then reads back which
  // one it chose. listen() is not called and the socket is closed again, so the number returned
  // has no server behind it.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), len);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  const int port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// A proxy that answers the vendor's proxy test itself, whatever server it is asked for:
// the vendor is reachable only through it.
class OdpovidajiciProxy : public ThreadedServer {
 public:
  OdpovidajiciProxy() {
    server.Get(".*", [](const httplib::Request& req, httplib::Response& res) {
      if (req.target.find("/system/funkce/test-proxy.php") != std::string::npos)
        res.set_content("[ProxyTest:1:]", "text/plain");
      else
        res.status = 404;
    });
    // The route has to be registered first, because start() returns with the server already taking
    // requests.
    start();
  }
};

class ZjisteniProxy : public ::testing::Test {
 protected:
  // Points the client at a closed port, so the direct test fails and ZjistiProxy has to go on to
  // the system's proxy.
  void bezPrimehoSpojeni() {
    web.NastavZakladniAdresu(
        TNString("http://127.0.0.1:" + std::to_string(zavrenyPort()) + "/app/"));
  }
  // Stands in for the lookup of the system's proxy; nullopt means that none is set. The lambda
  // holds its own copy of the text because it outlives the parameter.
  ZdrojSystemoveProxy system(std::optional<std::string> text) {
    return [text]() -> std::optional<TNString> {
      if (!text) return std::nullopt;
      return TNString(*text);
    };
  }

  FakeDialogy dialogy;
  // Built from dialogy, so it must stay declared after it.
  WebKlient web{dialogy};
  TNSetup setup;
};

TEST(ProxyServerText, SplitsAtTheLastColon) {
  struct Pripad {
    const char *text, *host, *port;
  };
  // In "host:port:8080" the host keeps its own colon and only 8080 is the port. No colon, or
  // nothing after it, gives an empty port.
  for (const Pripad& p : {Pripad{"proxy.firma.cz:3128", "proxy.firma.cz", "3128"},
                          Pripad{"host:port:8080", "host:port", "8080"},
                          Pripad{"proxy", "proxy", ""}, Pripad{"proxy:", "proxy", ""}}) {
    const ProxyServer s = RozdelProxyServer(TNString(p.text));
    EXPECT_EQ(s.host, std::string_view(p.host)) << p.text;
    EXPECT_EQ(s.port, std::string_view(p.port)) << p.text;
  }
}

TEST_F(ZjisteniProxy, NoProxyIsNeededWhenTheServerAnswersDirectly) {
  ThreadedServer vyrobce;
  // The base address ends in /app/, yet the script answers at the root of the host. The dot is
  // escaped because httplib reads the route as a regular expression.
  vyrobce.server.Get(R"(/system/funkce/test-proxy\.php)",
                     [](const httplib::Request&, httplib::Response& res) {
                       res.set_content("[ProxyTest:1:]", "text/plain");
                     });
  vyrobce.start();
  web.NastavZakladniAdresu(TNString(vyrobce.host() + "/app/"));
  // Both switches start on, so that their being turned off can be seen.
  setup.NastavCislo("Proxy_Pouzivat", 1, typ::Bool);
  setup.NastavCislo("Proxy_Overovat", 1, typ::Bool);
  // The two flags ask for the test and for storing. Code 3 means that the direct way works,
  // whatever proxy the system names.
  EXPECT_EQ(ZjistiProxy(web, setup, true, false, system("10.1.1.1:80")), 3);
  EXPECT_TRUE(setup.JeZapnuto("Proxy_Pouzivat"));  // without store nothing changes
  EXPECT_EQ(ZjistiProxy(web, setup, true, true, system("10.1.1.1:80")), 3);
  EXPECT_FALSE(setup.JeZapnuto("Proxy_Pouzivat"));
  EXPECT_FALSE(setup.JeZapnuto("Proxy_Overovat"));
  // With a direct answer the system's proxy is not even noted under the temporary keys.
  EXPECT_EQ(setup.NajdiKlic("Docasne_Proxy_Host"), -1);
}

TEST_F(ZjisteniProxy, TheSystemsProxyIsFoundTestedAndStoredOnlyWhenAsked) {
  bezPrimehoSpojeni();
  // Code 0: no direct way and no proxy to try.
  EXPECT_EQ(ZjistiProxy(web, setup, true, true, system(std::nullopt)), 0);

  const OdpovidajiciProxy proxy;
  const std::string text = "127.0.0.1:" + std::to_string(proxy.port);
  EXPECT_EQ(ZjistiProxy(web, setup, false, true, system(text)), 1);  // found, not tested
  EXPECT_EQ(setup.Text("Docasne_Proxy_Host"), std::string_view("127.0.0.1"));
  EXPECT_EQ(setup.Text("Docasne_Proxy_Port"), TNString(std::to_string(proxy.port)));

  // Code 2 says that the proxy passed the test, but without the store flag Proxy_Pouzivat stays
  // off.
  EXPECT_EQ(ZjistiProxy(web, setup, true, false, system(text)), 2);
  EXPECT_FALSE(setup.JeZapnuto("Proxy_Pouzivat"));
  // Switched on so that the next call can be seen to clear it: a proxy that passed without a login
  // is stored without one.
  setup.NastavCislo("Proxy_Overovat", 1, typ::Bool);
  EXPECT_EQ(ZjistiProxy(web, setup, true, true, system(text)), 2);
  EXPECT_TRUE(setup.JeZapnuto("Proxy_Pouzivat"));
  EXPECT_FALSE(setup.JeZapnuto("Proxy_Overovat"));
  EXPECT_EQ(setup.Text("Proxy_Host"), std::string_view("127.0.0.1"));
  EXPECT_EQ(setup.Text("Proxy_Port"), TNString(std::to_string(proxy.port)));

  // A proxy that does not answer is found but not taken.
  TNSetup jine;
  // Uses a fresh TNSetup, since the other one already holds a working proxy that would hide a
  // wrong store. The result is 1, as for an untested proxy, and the temporary keys are still
  // filled.
  const std::string mrtva = "127.0.0.1:" + std::to_string(zavrenyPort());
  EXPECT_EQ(ZjistiProxy(web, jine, true, true, system(mrtva)), 1);
  EXPECT_FALSE(jine.JeZapnuto("Proxy_Pouzivat"));
  EXPECT_EQ(jine.Text("Docasne_Proxy_Host"), std::string_view("127.0.0.1"));
}

TEST(ProxySettings, AllSixAreStoredAndReadBack) {
  TNSetup setup;
  ProxyNastaveni p;
  // The four texts differ from one another, so two fields swapped on the way out or back would
  // show.
  p.Pouzivat = true;
  p.Host = TNString("proxy.local");
  p.Port = TNString("8080");
  p.Overovat = true;
  p.User = cz("uživatel");
  p.Pass = TNString("tajne");
  UlozNastaveniProxy(setup, p);
  const ProxyNastaveni zpet = ProxyNastaveni::ZNastaveni(setup);
  EXPECT_TRUE(zpet.Pouzivat);
  EXPECT_EQ(zpet.Host, p.Host);
  EXPECT_EQ(zpet.Port, p.Port);
  EXPECT_TRUE(zpet.Overovat);
  EXPECT_EQ(zpet.User, p.User);
  EXPECT_EQ(zpet.Pass, p.Pass);
}

}  // namespace
